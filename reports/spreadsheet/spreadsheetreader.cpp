/*
 * Reads the first worksheet of a spreadsheet file into a text block, choosing the reader from the
 * file's leading bytes rather than its extension. A compound document goes to freexl and a zip
 * package to the orcus .xlsx or .ods filter; anything else is refused. Every failure ends in
 * Refuse, which throws InputError with the path and the reason for its Failure kind. The orcus
 * path fills an OrcusWorkbook and, for .xlsx, applies the cell formats. The freexl path walks the
 * active sheet's dimensions cell by cell into SheetCells.
 */
#include "reports/spreadsheet/spreadsheetreader.h"

#include "reports/spreadsheet/orcusworkbook.h"
#include "reports/spreadsheet/sheetcells.h"
#include "reports/spreadsheet/xlsxpackage.h"
#include "store/inputerror.h"

#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <freexl.h>
#include <memory>

namespace {

enum class Failure { Missing, Unreadable, NotSpreadsheet, Damaged, Protected };

// Marked noreturn because it always throws, so callers such as the last line of read need no
// return after it.
[[noreturn]] void Refuse(const QString &path, Failure failure)
{
    QString reason;
    switch (failure) {
    case Failure::Missing: reason = QStringLiteral("الملف غير موجود"); break;
    case Failure::Unreadable: reason = QStringLiteral("لا يمكن فتح الملف"); break;
    case Failure::NotSpreadsheet: reason = QStringLiteral("ليس ملف جداول بصيغة xlsx أو ods أو xls"); break;
    case Failure::Damaged: reason = QStringLiteral("الملف تالف أو بصيغة غير مدعومة"); break;
    case Failure::Protected: reason = QStringLiteral("الملف محمي بكلمة مرور"); break;
    }
    throw InputError(QStringLiteral("تعذر قراءة الملف %1: %2").arg(QDir::toNativeSeparators(path), reason));
}

template <typename Filter>
std::vector<QStringList> Read_With_Orcus(const QString &path, const QByteArray &content, bool xlsx)
{
    // Declared before the filter, which keeps its address, so it outlives the filter; the block is
    // built after the try, so an exception from the block passes through without becoming a
    // Damaged refusal.
    OrcusWorkbook workbook;
    OrcusSheet *sheet = nullptr;
    try {
        // The filter follows a relationship only as a path from its source's folder.
        const QByteArray package = xlsx ? XlsxPackage::withRelativeTargets(content) : content;
        // Called before read_stream so it is in force while the filter hands over strings.
        if (xlsx)
            workbook.strings().decodeEscapes();
        Filter filter(&workbook);
        filter.read_stream(std::string_view(package.constData(), std::size_t(package.size())));
        sheet = workbook.firstSheet();
        // A file with no sheet gives an empty block, not a refusal.
        if (!sheet)
            return {};
        // OpenDocument types its dates itself; only an .xlsx stores them as formatted numbers.
        if (xlsx) {
            const QDate stated = XlsxPackage::readOmitted(package, sheet->cells());
            // A valid date from readOmitted overrides the settings' origin; without one, origin()
            // falls back to 30 December 1899 when the filter set none.
            sheet->applyFormats(workbook.styles(), stated.isValid() ? stated : workbook.origin());
        }
    } catch (const std::exception &) {
        // Any std::exception from the package rewrite or the filter is reported as a damaged file.
        Refuse(path, Failure::Damaged);
    }
    return sheet->cells().block(path);
}

struct Xls_Closer
{
    void operator()(const void *handle) const { freexl_close(handle); }
};

std::vector<QStringList> Read_With_Freexl(const QString &path)
{
    const void *raw = nullptr;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &raw);
    // Owned before the result is checked, so each later Refuse, which throws, still closes the
    // file; a null handle calls no closer.
    std::unique_ptr<const void, Xls_Closer> handle(raw);
    // Existence was already checked in read, so not finding the file here counts as unreadable.
    if (opened == FREEXL_FILE_NOT_FOUND)
        Refuse(path, Failure::Unreadable);
    if (opened != FREEXL_OK)
        Refuse(path, Failure::Damaged);

    unsigned int info = 0;
    if (freexl_get_info(raw, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        Refuse(path, Failure::Protected);
    if (freexl_get_info(raw, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK)
        Refuse(path, Failure::Damaged);
    if (info == 0)
        return {};

    unsigned int rows = 0;
    unsigned short columns = 0;
    // Only worksheet 0 is selected, matching the orcus path's first sheet.
    if (freexl_select_active_worksheet(raw, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(raw, &rows, &columns) != FREEXL_OK)
        Refuse(path, Failure::Damaged);

    SheetCells cells;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            // A single unreadable cell refuses the whole file.
            if (freexl_get_cell_value(raw, r, c, &value) != FREEXL_OK)
                Refuse(path, Failure::Damaged);
            switch (value.type) {
            case FREEXL_CELL_INT:
                cells.set(int(r), c, QString::number(value.value.int_value));
                break;
            case FREEXL_CELL_DOUBLE:
                cells.set(int(r), c, SheetCells::numberText(value.value.double_value));
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            // Dates and times are taken as the text freexl gives them.
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                cells.set(int(r), c, QString::fromUtf8(value.value.text_value));
                break;
            // Other types set nothing, so they do not widen the block.
            default:
                break;
            }
        }
    }
    return cells.block(path);
}

bool Starts_With(const QByteArray &content, const char *magic, qsizetype length)
{
    // The size test comes first so std::equal never reads past the content.
    return content.size() >= length && std::equal(magic, magic + length, content.constData());
}

}

std::vector<QStringList> SpreadsheetReader::read(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        Refuse(path, Failure::Missing);
    QFile file(path);
    // An existing folder is refused as unreadable, not as missing.
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        Refuse(path, Failure::Unreadable);
    const QByteArray content = file.readAll();
    file.close();

    static const char zip[] = "PK\x03\x04";
    static const char compoundDocument[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    // The content is used only for this test; freexl opens the file again by its path.
    if (Starts_With(content, compoundDocument, 8))
        return Read_With_Freexl(path);
    if (!Starts_With(content, zip, 4))
        Refuse(path, Failure::NotSpreadsheet);

    const auto *bytes = reinterpret_cast<const unsigned char *>(content.constData());
    const auto size = std::size_t(content.size());
    bool xlsx = false;
    bool ods = false;
    try {
        xlsx = orcus::orcus_xlsx::detect(bytes, size);
        // The .ods test runs only when .xlsx fails; either test throwing counts as damage.
        ods = !xlsx && orcus::orcus_ods::detect(bytes, size);
    } catch (const std::exception &) {
        Refuse(path, Failure::Damaged);
    }
    if (xlsx)
        return Read_With_Orcus<orcus::orcus_xlsx>(path, content, true);
    if (ods)
        return Read_With_Orcus<orcus::orcus_ods>(path, content, false);
    // A zip package that neither filter recognises is refused as not a spreadsheet.
    Refuse(path, Failure::NotSpreadsheet);
}
