/*
 * Writes one right-to-left worksheet through libxlsxwriter into a ReplacingFile's writing path,
 * and on save commits it over the target path. The constructor creates the workbook, the sheet and
 * a "0.000" format for amounts. writeCell, writeHeader and writeRows take 1-based positions and
 * may be called in any order until save. After save m_workbook is null, so any further write or
 * save throws logic_error. Library errors and a failed commit are turned by fail into
 * InputError::fileNotCreated naming the target path.
 */
#include "reports/spreadsheet/spreadsheetwriter.h"

#include "store/inputerror.h"
#include "store/replacingfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <xlsxwriter.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The library tells a failed write on standard error as well as in its result; the refusal is
// said once, by the caller.
class QuietStandardError
{
public:
    // Standard error is redirected only when both dup and open succeed; otherwise it is left as it
    // is.
    QuietStandardError() : m_saved(dup(STDERR_FILENO))
    {
        const int null = open("/dev/null", O_WRONLY);
        if (m_saved >= 0 && null >= 0)
            dup2(null, STDERR_FILENO);
        if (null >= 0)
            close(null);
    }
    ~QuietStandardError()
    {
        // Restores the saved descriptor only when dup succeeded, so a failed dup leaves standard
        // error untouched.
        if (m_saved >= 0) {
            dup2(m_saved, STDERR_FILENO);
            close(m_saved);
        }
    }
    QuietStandardError(const QuietStandardError &) = delete;
    QuietStandardError &operator=(const QuietStandardError &) = delete;

private:
    int m_saved;
};

} // namespace

SpreadsheetWriter::SpreadsheetWriter(const QString &path)
    : m_path(path), m_output(std::make_unique<ReplacingFile>(path))
{
    // The library writes to the writing path; the target itself changes only through commit in
    // save.
    m_workbook = workbook_new(QFile::encodeName(m_output->writingPath()).constData());
    if (!m_workbook)
        fail(QString());
    m_sheet = workbook_add_worksheet(m_workbook, "Sheet1");
    m_amountFormat = workbook_add_format(m_workbook);
    if (!m_sheet || !m_amountFormat) {
        // Freed here by hand because a constructor that throws does not run the destructor.
        lxw_workbook_free(m_workbook);
        m_workbook = nullptr;
        fail(QString());
    }
    format_set_num_format(m_amountFormat, "0.000");
    worksheet_right_to_left(m_sheet);
}

SpreadsheetWriter::~SpreadsheetWriter()
{
    if (m_workbook)
        lxw_workbook_free(m_workbook);
}

void SpreadsheetWriter::writeCell(int row, int column, const SpreadsheetCell &cell)
{
    if (!m_workbook)
        throw std::logic_error("SpreadsheetWriter: workbook already saved");
    if (row < 1 || column < 1)
        throw std::out_of_range("SpreadsheetWriter: rows and columns count from 1");
    const lxw_row_t r = lxw_row_t(row - 1);
    const lxw_col_t c = lxw_col_t(column - 1);

    lxw_error error = LXW_NO_ERROR;
    if (const QString *text = cell.text()) {
        // An empty text is left as a blank cell and writes nothing.
        if (text->isEmpty())
            return;
        error = worksheet_write_string(m_sheet, r, c, text->toUtf8().constData(), nullptr);
    } else if (const Amount *amount = cell.amount()) {
        // Thousandths are exact in a double; the division gives the double nearest the decimal.
        error = worksheet_write_number(m_sheet, r, c, double(amount->thousandths()) / 1000.0, m_amountFormat);
    } else if (const std::int64_t *integer = cell.integer()) {
        error = worksheet_write_number(m_sheet, r, c, double(*integer), nullptr);
    }

    // A blank cell leaves error at LXW_NO_ERROR and passes every check below.
    if (error == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)
        fail(QStringLiteral("عدد الصفوف أو الأعمدة أكبر مما تتسع له ورقة الجدول"));
    if (error == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
        fail(QStringLiteral("نص أطول مما تتسع له خلية الجدول"));
    if (error != LXW_NO_ERROR)
        fail(QString::fromUtf8(lxw_strerror(error)));
}

void SpreadsheetWriter::writeHeader(int row, int column, const QStringList &captions)
{
    // Caption i goes to column + i: three captions from column 2 fill columns 2, 3 and 4.
    for (qsizetype i = 0; i < captions.size(); ++i)
        writeCell(row, column + int(i), captions.at(i));
}

void SpreadsheetWriter::writeRows(int firstRow, int column, const std::vector<std::vector<SpreadsheetCell>> &rows)
{
    // rows[r] goes to row firstRow + r; a shorter row simply leaves its remaining cells unwritten.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto &cells = rows[r];
        for (std::size_t c = 0; c < cells.size(); ++c)
            writeCell(firstRow + int(r), column + int(c), cells[c]);
    }
}

void SpreadsheetWriter::save()
{
    if (!m_workbook)
        throw std::logic_error("SpreadsheetWriter: workbook already saved");
    // The library would tell a folder it cannot write to on standard error as well: the
    // refusal is said once, here.
    const QFileInfo target(m_path);
    const QFileInfo folder(target.absolutePath());
    // Checked before closing so an unwritable place is refused without the library's own message.
    if (!folder.isDir() || !folder.isWritable() || (target.exists() && !target.isWritable())) {
        // Nulled before fail so the destructor does not free again and later calls throw
        // logic_error.
        lxw_workbook_free(m_workbook);
        m_workbook = nullptr;
        m_sheet = nullptr;
        m_amountFormat = nullptr;
        fail(QString());
    }
    // workbook_close frees the workbook whatever it returns.
    lxw_error error = LXW_NO_ERROR;
    {
        // Standard error is silenced only for the close and is restored on leaving the block.
        const QuietStandardError quiet;
        error = workbook_close(m_workbook);
    }
    // Nulled whatever the result, since the close has already freed the workbook.
    m_workbook = nullptr;
    m_sheet = nullptr;
    m_amountFormat = nullptr;
    // The commit is skipped when the close failed, because || stops at the first true test.
    if (error != LXW_NO_ERROR || !m_output->commit())
        fail(QString());
}

void SpreadsheetWriter::fail(const QString &reason) const
{
    // An empty reason is passed on as it is for the failures that name no cause.
    throw InputError::fileNotCreated(m_path, reason);
}
