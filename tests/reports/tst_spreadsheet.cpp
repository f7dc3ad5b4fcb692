/*
 * Tests the spreadsheet reader, the writer, the xlsx package helpers and the file dialogs end to
 * end, using real files in a temporary folder. Test files come from four sources:
 * SpreadsheetWriter, direct libxlsxwriter calls, zip archives that a python3 child process builds
 * or patches, and committed fixtures in the test data folder. Each test reads its file with
 * SpreadsheetReader::read and compares the resulting Block, which is rows of cell texts. Other
 * tests check the InputError message that read throws. The dialog tests drive the modal file
 * dialog from a polling timer, so they set up the GUI application first.
 */
#include "reports/spreadsheet/spreadsheetreader.h"
#include "reports/spreadsheet/spreadsheetwriter.h"
#include "reports/spreadsheet/xlsxpackage.h"
#include "reports/ui/spreadsheetdialogs.h"
#include "store/amount.h"
#include "store/inputerror.h"
#include "tests/support/guiapplication.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <xlsxwriter.h>

namespace {

using Block = std::vector<QStringList>;

// Committed fixture; tests/reports/data/make_chart_xls.py made it.
QString Fixture(const QString &name)
{
    // Not __FILE__: a compiler cache with a base folder makes it relative to the build.
    return QDir(QStringLiteral(SIJALLAN_REPORT_TEST_DATA)).filePath(name);
}

// Looks up python3 on the PATH on every call. Without it the zip helpers cannot work, so it throws
// rather than handing QProcess an empty program name.
QString Python()
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        throw std::runtime_error("python3 is needed to build and open zip files in these tests");
    return python;
}

// Runs the script through python3 -c, so the script sees the given arguments from sys.argv[1] on,
// and returns its standard output as raw bytes. Any failure throws and ends the calling test.
QByteArray Run_Python(const QString &script, const QStringList &arguments)
{
    QProcess process;
    process.start(Python(), QStringList{QStringLiteral("-c"), script} + arguments);
    // waitForFinished returns false both when the 60-second limit passes and when the process
    // never starts, so both cases are reported like a script error, with whatever the child wrote
    // to stderr.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        throw std::runtime_error("python3 failed: " + process.readAllStandardError().toStdString());
    return process.readAllStandardOutput();
}

// Members in order; "mimetype" is stored uncompressed, as OpenDocument wants it first and plain.
void Make_Zip(const QString &zipPath, const std::vector<std::pair<QString, QByteArray>> &members)
{
    // The script takes file paths, not data, so each member's bytes go first to a numbered file in
    // a temporary folder. That folder and its files are removed when parts goes out of scope,
    // after the script has run.
    QTemporaryDir parts;
    QStringList arguments{zipPath};
    int n = 0;
    for (const auto &[name, bytes] : members) {
        const QString part = parts.filePath(QString::number(n++));
        QFile file(part);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write zip member");
        // Arguments pair up as name then path, and the script walks them in steps of two from
        // index 2. For example, two members give zipPath, name0, file0, name1, file1.
        arguments << name << part;
    }
    // Members are written in the order given. Each is deflated, except the one named mimetype.
    Run_Python(QStringLiteral(
                   "import sys, zipfile\n"
                   "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                   "    for i in range(2, len(sys.argv), 2):\n"
                   "        z.write(sys.argv[i + 1], sys.argv[i], zipfile.ZIP_STORED if sys.argv[i] == 'mimetype' else zipfile.ZIP_DEFLATED)\n"),
               arguments);
}

// Returns one member of a zip as UTF-8 text, read out by python. A missing member makes the script
// exit non-zero, so Run_Python throws.
QString Zip_Member(const QString &zipPath, const QString &member)
{
    return QString::fromUtf8(Run_Python(
        QStringLiteral("import sys, zipfile\nsys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))\n"),
        {zipPath, member}));
}

// The ASSERT macros only return from this void helper. A failed open or short write ends the
// helper, but the calling test goes on and later reads whatever reached the disk.
void Write_File(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Returns the InputError message that read produces. If the read succeeds, it returns a marker
// text instead, so the caller's prefix check fails visibly. Exceptions of other types pass through
// to gtest.
QString Refusal(const QString &path)
{
    try {
        SpreadsheetReader::read(path);
    } catch (const InputError &e) {
        return e.message();
    }
    return QStringLiteral("<read without complaint>");
}

// The chart sheet every format below holds: heading, accounts with and without a level, a
// blank row, then a decimal, a negative and a date.
const Block kChart = {
    {QStringLiteral("المستوى"), QStringLiteral("رقم الحساب"), QStringLiteral("اسم الحساب")},
    {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("الأصول")},
    {QStringLiteral("2"), QStringLiteral("11"), QStringLiteral("الأصول الثابتة")},
    {QStringLiteral("3"), QStringLiteral("1101"), QStringLiteral("الأراضي")},
    {QString(), QStringLiteral("1102"), QStringLiteral("المباني")},
    {QString(), QString(), QString()},
    {QStringLiteral("1234.5"), QStringLiteral("-0.25"), QStringLiteral("2026-12-13")},
};

// Puts the value both in the float attribute and in the shown paragraph, so the reader gets the
// same text whichever one it uses. The value is inserted without XML escaping, so callers pass
// only digits, a sign and a point.
QByteArray Ods_Cell(const QString &value)
{
    return QStringLiteral("<table:table-cell office:value-type=\"float\" office:value=\"%1\"><text:p>%1</text:p></table:table-cell>")
        .arg(value).toUtf8();
}

// A string-typed cell. The text goes in unescaped, so it must hold no markup characters.
QByteArray Ods_Text(const QString &text)
{
    return QStringLiteral("<table:table-cell office:value-type=\"string\"><text:p>%1</text:p></table:table-cell>")
        .arg(text).toUtf8();
}

// A cell with no value, used where a chart row has no level.
const QByteArray kOdsEmpty = "<table:table-cell/>";

// Declared ahead so that Make_Chart_Ods can call it. The default for otherTables is given only
// here, not at the definition.
void Make_Ods(const QString &path, const QByteArray &rows, const QByteArray &otherTables = {});

// Writes kChart as OpenDocument, padded the way a spreadsheet program pads a sheet. The last real
// row ends with 1020 repeated empty cells, and 1000 repeated rows of 1024 empty cells follow.
// kChart still has seven rows of three cells, so the reader must drop trailing empty cells and
// rows rather than expand the repeats. A second table named Other comes after Sheet1, and its text
// must not appear in the result.
void Make_Chart_Ods(const QString &path)
{
    // The date cell shows 13/12/2026, but its typed date-value is ISO. kChart expects 2026-12-13,
    // so the reader must take the typed value over the shown text. The blank row is a single cell
    // repeated three times.
    const QByteArray rows =
        "<table:table-row>" + Ods_Text(kChart[0][0]) + Ods_Text(kChart[0][1]) + Ods_Text(kChart[0][2]) + "</table:table-row>"
        "<table:table-row>" + Ods_Cell("1") + Ods_Cell("1") + Ods_Text(kChart[1][2]) + "</table:table-row>"
        "<table:table-row>" + Ods_Cell("2") + Ods_Cell("11") + Ods_Text(kChart[2][2]) + "</table:table-row>"
        "<table:table-row>" + Ods_Cell("3") + Ods_Cell("1101") + Ods_Text(kChart[3][2]) + "</table:table-row>"
        "<table:table-row>" + kOdsEmpty + Ods_Cell("1102") + Ods_Text(kChart[4][2]) + "</table:table-row>"
        "<table:table-row><table:table-cell table:number-columns-repeated=\"3\"/></table:table-row>"
        "<table:table-row>" + Ods_Cell("1234.5") + Ods_Cell("-0.25")
        + "<table:table-cell office:value-type=\"date\" office:date-value=\"2026-12-13\"><text:p>13/12/2026</text:p></table:table-cell>"
          "<table:table-cell table:number-columns-repeated=\"1020\"/></table:table-row>"
          "<table:table-row table:number-rows-repeated=\"1000\"><table:table-cell table:number-columns-repeated=\"1024\"/></table:table-row>";
    Make_Ods(path, rows, "<table:table table:name=\"Other\"><table:table-row>" + Ods_Text(QStringLiteral("not read"))
                             + "</table:table-row></table:table>");
}

// An OpenDocument sheet "Sheet1" of those rows, then the other tables given.
void Make_Ods(const QString &path, const QByteArray &rows, const QByteArray &otherTables)
{
    // The content part holds only the three namespaces and the body, and the package has no styles
    // part. The test expectations therefore rest on content.xml alone.
    const QByteArray content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<office:document-content"
        " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
        " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
        " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
        "<office:body><office:spreadsheet>"
        "<table:table table:name=\"Sheet1\">" + rows + "</table:table>" + otherTables +
        "</office:spreadsheet></office:body></office:document-content>";
    const QByteArray manifest =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\">"
        "<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
        "</manifest:manifest>";
    // mimetype is listed first and Make_Zip stores it uncompressed. The manifest names the package
    // root and content.xml.
    Make_Zip(path, {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
                    {QStringLiteral("META-INF/manifest.xml"), manifest},
                    {QStringLiteral("content.xml"), content}});
}

// Writes kChart through SpreadsheetWriter, using 1-based coordinates: the header at row 1, column
// 1, and the rows from row 2. Levels and account numbers go in as integers, and the last row as
// two Amounts and a text. Read back, they must still equal kChart's strings; for example, Amount
// 1234.500 reads as 1234.5. The empty braces are the blank row.
void Make_Chart_Xlsx(const QString &path)
{
    SpreadsheetWriter writer(path);
    writer.writeHeader(1, 1, kChart[0]);
    writer.writeRows(2, 1, {
        {1, 1, kChart[1][2]},
        {2, 11, kChart[2][2]},
        {3, 1101, kChart[3][2]},
        {SpreadsheetCell(), 1102, kChart[4][2]},
        {},
        {Amount::parse(QStringLiteral("1234.500")), Amount::parse(QStringLiteral("-0.250")), QStringLiteral("2026-12-13")},
    });
    // Nothing reaches the disk before save, as UnsavedWriterLeavesNoFile checks.
    writer.save();
}

// Gives each test its own temporary folder, which is deleted together with the fixture. path()
// names files inside that folder.
class SpreadsheetTest : public ::testing::Test
{
protected:
    // If the folder cannot be created, the test stops before any file is written.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

// The same chart, stored in each readable format, must give an identical Block. The xls case uses
// a committed binary fixture because nothing here writes that format.
TEST_F(SpreadsheetTest, TheSameChartReadsAlikeFromEveryFormat)
{
    struct Case { const char *format; std::function<QString()> make; };
    const Case cases[] = {
        {"xlsx written here", [this] { const QString p = path(QStringLiteral("chart.xlsx")); Make_Chart_Xlsx(p); return p; }},
        {"ods", [this] { const QString p = path(QStringLiteral("chart.ods")); Make_Chart_Ods(p); return p; }},
        {"xls (BIFF8 fixture)", [] { return Fixture(QStringLiteral("chart.xls")); }},
    };
    for (const Case &c : cases) {
        // Names the format in any failure message, since all three cases share one assertion.
        SCOPED_TRACE(c.format);
        EXPECT_EQ(SpreadsheetReader::read(c.make()), kChart);
    }
}

// Checks that reading always starts at A1. A header written at row 5, column 2 comes back after
// four rows of empty cells, and every row comes back led by one empty cell. An empty Amount()
// reads as 0, while an empty QString reads as an empty cell.
TEST_F(SpreadsheetTest, ExportedListingReadsBackFromA1WithItsOffset)
{
    // A listing's shape: captions at row 5 from column 2, lines from row 6, Arabic text.
    const QString file = path(QStringLiteral("ledger.xlsx"));
    SpreadsheetWriter writer(file);
    writer.writeHeader(5, 2, {QStringLiteral("رقم القيد"), QStringLiteral("التاريخ"), QStringLiteral("مدين"),
                              QStringLiteral("دائن"), QStringLiteral("الوصف")});
    writer.writeRows(6, 2, {
        {17, QStringLiteral("01/12/2026"), Amount::parse(QStringLiteral("1234.500")), Amount(), QStringLiteral("قيد افتتاحي")},
        {18, QStringLiteral("02/12/2026"), Amount(), Amount::parse(QStringLiteral("250.125")), QString()},
    });
    writer.save();

    // The four leading rows have six empty cells each, as wide as the widest row. This shows the
    // reader pads every row to one common width.
    Block expected(4, QStringList(6));
    expected.push_back({QString(), QStringLiteral("رقم القيد"), QStringLiteral("التاريخ"), QStringLiteral("مدين"),
                        QStringLiteral("دائن"), QStringLiteral("الوصف")});
    expected.push_back({QString(), QStringLiteral("17"), QStringLiteral("01/12/2026"), QStringLiteral("1234.5"),
                        QStringLiteral("0"), QStringLiteral("قيد افتتاحي")});
    expected.push_back({QString(), QStringLiteral("18"), QStringLiteral("02/12/2026"), QStringLiteral("0"),
                        QStringLiteral("250.125"), QString()});
    EXPECT_EQ(SpreadsheetReader::read(file), expected);
}

// Each value goes in column A of its own row and must read back as a plain decimal, with no
// trailing zeros and no exponent. For Amounts, parseRounded of that text must also give the
// original back; for example, 0.300 is written, reads as 0.3 and parses to 0.300.
TEST_F(SpreadsheetTest, NumbersReadBackAsPlainDecimalsThatParseToTheSameAmount)
{
    struct Case { SpreadsheetCell written; const char *read; };
    const Case cases[] = {
        {Amount::parse(QStringLiteral("1234.500")), "1234.5"},
        {Amount::parse(QStringLiteral("0.001")), "0.001"},
        {Amount::parse(QStringLiteral("-250.250")), "-250.25"},
        {Amount::parse(QStringLiteral("0.000")), "0"},
        {Amount::parse(QStringLiteral("100000.000")), "100000"},
        {Amount::parse(QStringLiteral("999999999999.999")), "999999999999.999"},
        {Amount::parse(QStringLiteral("0.300")), "0.3"},
        {1101, "1101"},
        {-5, "-5"},
        {std::int64_t(123456789012), "123456789012"},
    };
    const QString file = path(QStringLiteral("numbers.xlsx"));
    SpreadsheetWriter writer(file);
    int row = 1;
    for (const Case &c : cases)
        writer.writeCell(row++, 1, c.written);
    writer.save();

    const Block block = SpreadsheetReader::read(file);
    // The size is checked first because the loop below indexes cases by the block's row index.
    ASSERT_EQ(block.size(), std::size(cases));
    for (std::size_t i = 0; i < block.size(); ++i) {
        SCOPED_TRACE(cases[i].read);
        EXPECT_EQ(block[i], QStringList{QString::fromLatin1(cases[i].read)});
        // Only Amount cells return an amount(). The integer cases check their text only.
        if (const Amount *amount = cases[i].written.amount()) {
            EXPECT_EQ(Amount::parseRounded(block[i].at(0)), *amount);
        }
    }
}

// Opens the package parts directly. It checks for a sheet named Sheet1, no second sheet,
// right-to-left layout and a three-decimal number format among the styles.
TEST_F(SpreadsheetTest, WorkbookHasOneRightToLeftSheet1WithThreeDecimalAmounts)
{
    const QString file = path(QStringLiteral("layout.xlsx"));
    SpreadsheetWriter writer(file);
    writer.writeCell(1, 1, Amount::parse(QStringLiteral("5")));
    writer.save();

    EXPECT_TRUE(Zip_Member(file, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("name=\"Sheet1\"")));
    // The absence of sheet2 in the content types is the test for a single worksheet.
    EXPECT_FALSE(Zip_Member(file, QStringLiteral("[Content_Types].xml")).contains(QStringLiteral("sheet2")));
    EXPECT_TRUE(Zip_Member(file, QStringLiteral("xl/worksheets/sheet1.xml")).contains(QStringLiteral("rightToLeft=\"1\"")));
    EXPECT_TRUE(Zip_Member(file, QStringLiteral("xl/styles.xml")).contains(QStringLiteral("formatCode=\"0.000\"")));
}

TEST_F(SpreadsheetTest, WriterRefusesWhatItCannotWrite)
{
    const QString missingFolder = path(QStringLiteral("no such folder/ميزان.xlsx"));
    // The constructor, writeCell or save may throw here, and any of them passes. The message must
    // begin with the fixed prefix and name the path with native separators.
    try {
        SpreadsheetWriter writer(missingFolder);
        writer.writeCell(1, 1, QStringLiteral("x"));
        writer.save();
        FAIL() << "saved into a missing folder";
    } catch (const InputError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("تعذر إنشاء الملف"))) << e.what();
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(missingFolder))) << e.what();
    }

    SpreadsheetWriter writer(path(QStringLiteral("bounds.xlsx")));
    // Rows and columns are 1-based, so zero is a programming error thrown as std::out_of_range.
    // One past the largest row, 1048576, or past the largest column, 16384, throws InputError
    // instead, as does a text longer than 32767 characters.
    EXPECT_THROW(writer.writeCell(0, 1, 1), std::out_of_range);
    EXPECT_THROW(writer.writeCell(1, 0, 1), std::out_of_range);
    EXPECT_THROW(writer.writeCell(1048577, 1, 1), InputError);
    EXPECT_THROW(writer.writeCell(1, 16385, 1), InputError);
    EXPECT_THROW(writer.writeCell(1, 1, QString(32768, QLatin1Char('x'))), InputError);
}

// A writer destroyed without save must leave no file behind, not even an empty one.
TEST_F(SpreadsheetTest, UnsavedWriterLeavesNoFile)
{
    const QString file = path(QStringLiteral("abandoned.xlsx"));
    {
        SpreadsheetWriter writer(file);
        writer.writeCell(1, 1, QStringLiteral("x"));
    }
    EXPECT_FALSE(QFile::exists(file));
}

// Built with libxlsxwriter directly so that the formulas carry cached results, 4 and x1101. The
// reader must return those cached values, not the formula text.
TEST_F(SpreadsheetTest, FormulaCellsReadTheirSavedResult)
{
    const QString file = path(QStringLiteral("formula.xlsx"));
    lxw_workbook *book = workbook_new(QFile::encodeName(file).constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    worksheet_write_string(sheet, 0, 0, "1101", nullptr);
    worksheet_write_formula_num(sheet, 0, 1, "=LEN(A1)", nullptr, 4);
    worksheet_write_formula_str(sheet, 0, 2, "=\"x\"&A1", nullptr, "x1101");
    // workbook_close is the step that writes the file. It is asserted because a failed close
    // leaves nothing to read.
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);

    EXPECT_EQ(SpreadsheetReader::read(file),
              (Block{{QStringLiteral("1101"), QStringLiteral("4"), QStringLiteral("x1101")}}));
}

// A spreadsheet program stores a typed date as a day number under a date format, and a sum
// as its binary result: each reads as the sheet shows it. Files written by libxlsxwriter, one
// of them switched to the 1904 date system, one in its streaming mode that writes every text as
// an inline string, and an OpenDocument sheet.
TEST_F(SpreadsheetTest, DatesSumsAndInlineStringsReadAsTheSheetShowsThem)
{
    // A null format writes the cell with no number format. read is the text the reader must return
    // for it.
    struct Cell { const char *format; double value; const char *read; };
    const Cell cells[] = {
        {"dd/mm/yyyy", 45757, "2025-04-10"},
        {"d/m/yy", 45717, "2025-03-01"},
        {"[$-1010401]dd/mm/yyyy", 45757, "2025-04-10"},
        {"yyyy-mm-dd hh:mm", 45757.5, "2025-04-10 12:00:00"},
        {"mmm-yy", 45748, "2025-04-01"},
        {"hh:mm", 0.75, "18:00:00"},
        // The 1900 system counts a 29 February 1900 that never was: it reads from 1 March on.
        {"dd/mm/yyyy", 61.5, "1900-03-01 12:00:00"},
        {"dd/mm/yyyy", 59, "1900-02-28"},
        {nullptr, 45757, "45757"},
        {"#,##0.000", 12.5, "12.5"},
        {"0.000 \"يوم\"", 3, "3"},
        {"[Red]0.00;[Blue]-0.00", 7, "7"},
        {"0.00E+00", 1500, "1500"},
        {nullptr, 0.1 + 0.2, "0.3"},
        {nullptr, 0.3004, "0.3004"},
        {nullptr, 1234.0000000001, "1234.0000000001"},
        {nullptr, 999999999999.999, "999999999999.999"},
    };
    // Writes one workbook: two fixed rows, then one row per cell, with the value in column A and
    // column B left empty. dayShift is subtracted from date values so that the 1904 file holds the
    // same calendar days. For example, 45757 - 1462 = 44295 in that file still reads as
    // 2025-04-10.
    const auto write = [&](const QString &file, bool streaming, int dayShift) {
        lxw_workbook_options options{};
        // In streaming mode libxlsxwriter writes texts as inline strings instead of shared ones;
        // the assertion after the second write confirms this.
        options.constant_memory = streaming ? LXW_TRUE : LXW_FALSE;
        lxw_workbook *book = workbook_new_opt(QFile::encodeName(file).constData(), &options);
        lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
        lxw_format *builtIn = workbook_add_format(book);
        // The format is chosen by built-in index, with no format code stored in the file. The
        // expected first row reads it as a date, so the reader must know what the built-in indexes
        // mean.
        format_set_num_format_index(builtIn, 14);
        int row = 0;
        worksheet_write_string(sheet, row, 0, "نص", nullptr);
        worksheet_write_number(sheet, row++, 1, 45757 - dayShift, builtIn);
        lxw_datetime date{2025, 4, 10, 0, 0, 0};
        // worksheet_write_datetime works out its own day number and takes no dayShift. In the 1904
        // file this cell therefore moves by four years, as expected1904 records.
        worksheet_write_datetime(sheet, row, 0, &date, builtIn);
        // The cached result is the double 0.1 + 0.2. The python patch below looks for it written
        // as 0.3 and replaces it with the full double text.
        worksheet_write_formula_num(sheet, row++, 1, "=0.1+0.2", nullptr, 0.1 + 0.2);
        for (const Cell &c : cells) {
            lxw_format *format = nullptr;
            if (c.format) {
                format = workbook_add_format(book);
                format_set_num_format(format, c.format);
            }
            // Only formats containing y are shifted, and only values above dayShift. So hh:mm 0.75
            // and, in the 1904 file, the small days 61.5 and 59 go in unchanged, which is why they
            // read differently there.
            const bool day = c.format && QByteArray(c.format).contains('y') && c.value > dayShift;
            worksheet_write_number(sheet, row++, 0, day ? c.value - dayShift : c.value, format);
        }
        EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
    };
    // The first two rows are the fixed ones. Each cell row expects its text in column A and an
    // empty column B, because every row is padded to the width of the widest row, which is two.
    Block expected{{QStringLiteral("نص"), QStringLiteral("2025-04-10")}, {QStringLiteral("2025-04-10"), QStringLiteral("0.3")}};
    for (const Cell &c : cells)
        expected.push_back({QString::fromUtf8(c.read), QString()});

    const QString plain = path(QStringLiteral("dates.xlsx"));
    write(plain, false, 0);
    const QString streamed = path(QStringLiteral("streamed.xlsx"));
    write(streamed, true, 0);
    // Confirms the streaming file really uses inline strings, so the second case tests that path.
    ASSERT_TRUE(Zip_Member(streamed, QStringLiteral("xl/worksheets/sheet1.xml")).contains(QStringLiteral("inlineStr")));
    // The same days counted from 1904, as the file says; its cached sum as Excel writes it.
    const QString from1904 = path(QStringLiteral("dates1904.xlsx"));
    write(from1904, false, 1462);
    // Copies every part into a new .patched archive, since a zip member cannot be rewritten in
    // place. Both edits are plain byte replacements that silently do nothing if the text is
    // missing, so the assertion after checks the sum edit took effect.
    Run_Python(QStringLiteral("import sys, zipfile\n"
                              "src = zipfile.ZipFile(sys.argv[1])\n"
                              "with zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                              "    for item in src.infolist():\n"
                              "        data = src.read(item.filename)\n"
                              "        if item.filename == 'xl/workbook.xml':\n"
                              "            data = data.replace(b'<workbookPr ', b'<workbookPr date1904=\"1\" ')\n"
                              "        if item.filename == 'xl/worksheets/sheet1.xml':\n"
                              "            data = data.replace(b'<v>0.3</v>', b'<v>0.30000000000000004</v>')\n"
                              "        z.writestr(item, data)\n"),
               {from1904, from1904 + QStringLiteral(".patched")});
    ASSERT_TRUE(Zip_Member(from1904 + QStringLiteral(".patched"), QStringLiteral("xl/worksheets/sheet1.xml"))
                    .contains(QStringLiteral("0.30000000000000004")));
    Block expected1904 = expected;
    // A day number libxlsxwriter worked out for the 1900 system, and small ones written
    // unshifted, count from 1904 there.
    expected1904[1][0] = QStringLiteral("2029-04-11");
    // Row 2 + k holds cells[k]. Cells 6 and 7 were written unshifted, so in the 1904 file they
    // count from 1904: 61.5 lands on 2 March 1904 at noon, and 59 on 29 February 1904, a real day
    // in that system.
    expected1904[2 + 6][0] = QStringLiteral("1904-03-02 12:00:00");
    expected1904[2 + 7][0] = QStringLiteral("1904-02-29");

    // Each entry holds its expected Block by reference; both Blocks outlive the loop.
    const struct { const char *what; QString file; const Block &block; } files[] = {
        {"xlsx", plain, expected},
        {"xlsx with inline strings", streamed, expected},
        {"xlsx of the 1904 system", from1904 + QStringLiteral(".patched"), expected1904},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.what);
        const Block block = SpreadsheetReader::read(f.file);
        // The size is asserted first, and rows are then compared one by one, so a failure names
        // the row that differs.
        ASSERT_EQ(block.size(), f.block.size());
        for (std::size_t r = 0; r < block.size(); ++r)
            EXPECT_EQ(block[r], f.block[r]) << "row " << r + 1;
    }

    // OpenDocument types its dates itself; its sums are stored as doubles all the same.
    const QString ods = path(QStringLiteral("dates.ods"));
    // The second date shows only "x" but carries a typed date and time, so the typed value must be
    // read. As floats, 0.30000000000000004 must read as 0.3, while 0.3004 keeps all its digits.
    Make_Ods(ods, "<table:table-row>"
                  "<table:table-cell office:value-type=\"date\" office:date-value=\"2025-04-10\"><text:p>10/04/2025</text:p></table:table-cell>"
                  "<table:table-cell office:value-type=\"date\" office:date-value=\"2025-04-10T12:30:00\"><text:p>x</text:p></table:table-cell>"
                  + Ods_Cell(QStringLiteral("0.30000000000000004")) + Ods_Cell(QStringLiteral("0.3004")) + "</table:table-row>");
    EXPECT_EQ(SpreadsheetReader::read(ods), (Block{{QStringLiteral("2025-04-10"), QStringLiteral("2025-04-10 12:30:00"),
                                                    QStringLiteral("0.3"), QStringLiteral("0.3004")}}));
}

// Workbooks as other programs write them read as the sheet shows them: openpyxl names its
// sheet from the package root and writes inline strings, its ISO dates as t="d" cells;
// LibreOffice escapes a typed "_x" as "_x005F_x". Hand-made ones name every part in each way
// the package format allows and escape characters as "_xHHHH_".
TEST_F(SpreadsheetTest, WorkbooksOfOtherProgramsReadAsTheSheetShowsThem)
{
    // The same header and rows are expected from every committed fixture. Only the statement text
    // of the last row differs between fixtures.
    const QStringList header{QStringLiteral("entry"), QStringLiteral("date"), QStringLiteral("account"), QStringLiteral("debit"),
                             QStringLiteral("credit"), QStringLiteral("statement"), QStringLiteral("description"),
                             QStringLiteral("document")};
    const auto rows = [&](const QString &statement) {
        return Block{header,
                     {QStringLiteral("a"), QStringLiteral("2019-03-15"), QStringLiteral("110101001"), QStringLiteral("100.25"),
                      QString(), QStringLiteral("نقدية"), QStringLiteral("مبيعات اليوم"), QStringLiteral("ف-1")},
                     {QStringLiteral("a"), QStringLiteral("2019-03-15"), QStringLiteral("410101001"), QString(),
                      QStringLiteral("100.25"), statement, QString(), QStringLiteral("ف-1")}};
    };
    const struct
    {
        const char *file;
        QString statement;
    } fixtures[] = {
        {"openpyxl.xlsx", QStringLiteral("ايراد")},
        {"openpyxl-isodates.xlsx", QStringLiteral("ايراد")},
        {"libreoffice.xlsx", QStringLiteral("رمز_x0041_")},
    };
    // Each committed workbook must read exactly as rows() builds it. For LibreOffice, the escaped
    // underscore turns back into the literal text rmz_x0041_, which the reader must not unescape a
    // second time.
    for (const auto &f : fixtures) {
        SCOPED_TRACE(f.file);
        EXPECT_EQ(SpreadsheetReader::read(Fixture(QString::fromLatin1(f.file))), rows(f.statement));
    }

    // The chart, its parts named from the root, from their own folder with "." and "..", and its
    // texts escaped: shared strings, styles (the date) and the sheet all have to be found.
    const QString plain = path(QStringLiteral("named.xlsx"));
    Make_Chart_Xlsx(plain);
    const struct
    {
        const char *how;
        const char *root;        // _rels/.rels: the workbook
        const char *workbook;    // xl/_rels/workbook.xml.rels: sheet, styles, shared strings
    } namings[] = {
        {"from the root", "/xl/workbook.xml", "/xl/"},
        {"through dot segments", "./xl/../xl/workbook.xml", "./worksheets/../"},
    };
    // For each way of naming parts, the plain chart is rewritten into a new archive and read back.
    // The sheet, styles and shared strings must all still resolve.
    for (const auto &n : namings) {
        SCOPED_TRACE(n.how);
        // left(4) gives two distinct file names, from and thro.
        const QString named = path(QStringLiteral("named-%1.xlsx").arg(QLatin1String(n.how).left(4)));
        // The rewrite edits three parts. The root relationship points at the workbook by the given
        // target. The workbook relationships prefix each of three part targets with the given
        // folder. Two shared strings get escapes: _x0069_ must decode to i, and _x005F_ is an
        // escaped underscore, so _x005F_x0646_ must read as the literal text _x0646_.
        Run_Python(QStringLiteral("import sys, re, zipfile\n"
                                  "src = zipfile.ZipFile(sys.argv[1])\n"
                                  "with zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                                  "    for item in src.infolist():\n"
                                  "        data = src.read(item.filename)\n"
                                  "        if item.filename == '_rels/.rels':\n"
                                  "            data = data.replace(b'Target=\"xl/workbook.xml\"', b'Target=\"' + sys.argv[3].encode() + b'\"')\n"
                                  "        if item.filename == 'xl/_rels/workbook.xml.rels':\n"
                                  "            for part in (b'worksheets/sheet1.xml', b'styles.xml', b'sharedStrings.xml'):\n"
                                  "                data = data.replace(b'Target=\"' + part, b'Target=\"' + sys.argv[4].encode() + part)\n"
                                  "        if item.filename == 'xl/sharedStrings.xml':\n"
                                  "            data = data.replace('الأراضي'.encode(), 'الأرا_x0636__x0069_'.encode())\n"
                                  "            data = data.replace('المباني'.encode(), 'المبا_x005F_x0646_'.encode())\n"
                                  "        z.writestr(item, data)\n"),
                   {plain, named, QLatin1String(n.root), QLatin1String(n.workbook)});
        // Checks the relationship rewrite actually happened, so a silent no-op replace cannot pass
        // as success.
        ASSERT_TRUE(Zip_Member(named, QStringLiteral("xl/_rels/workbook.xml.rels")).contains(QLatin1String(n.workbook)));
        Block expected = kChart;
        expected[3][2] = QStringLiteral("الأراضi");
        expected[4][2] = QStringLiteral("المبا_x0646_");
        EXPECT_EQ(SpreadsheetReader::read(named), expected);
    }

    // partName resolves a target against the folder of the source part, and .. climbs out of it.
    // An empty source stands for the package root, and a leading slash is dropped.
    EXPECT_EQ(XlsxPackage::partName(QStringLiteral("xl/worksheets/sheet1.xml"), QStringLiteral("../drawings/d1.xml")),
              QStringLiteral("xl/drawings/d1.xml"));
    EXPECT_EQ(XlsxPackage::partName(QString(), QStringLiteral("/xl/workbook.xml")), QStringLiteral("xl/workbook.xml"));
    // Only complete _xHHHH_ escapes are decoded, with lower-case hex allowed. Traced: _x0041_
    // gives A; _x005f_ gives _, leaving x0041_ as literal text; _xZZZZ_ and the cut-off _x004 stay
    // as they are.
    EXPECT_EQ(XlsxPackage::unescaped(u"_x0041__x005f_x0041__xZZZZ_ _x004"), QStringLiteral("A_x0041__xZZZZ_ _x004"));
}

// Each file carries the extension of a different format. All three must still read as kChart, so
// the format is taken from the file's bytes.
TEST_F(SpreadsheetTest, ContentDecidesTheFormatNotTheExtension)
{
    const QString xlsxAsXls = path(QStringLiteral("chart.xls"));
    Make_Chart_Xlsx(xlsxAsXls);
    const QString odsAsXlsx = path(QStringLiteral("chart.xlsx"));
    Make_Chart_Ods(odsAsXlsx);
    const QString xlsAsOds = path(QStringLiteral("chart.ods"));
    ASSERT_TRUE(QFile::copy(Fixture(QStringLiteral("chart.xls")), xlsAsOds));

    for (const QString &file : {xlsxAsXls, odsAsXlsx, xlsAsOds}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(SpreadsheetReader::read(file), kChart);
    }
}

// A writer saved with no cells still produces a file, and that file reads as zero rows.
TEST_F(SpreadsheetTest, EmptySheetReadsAsNoRows)
{
    const QString file = path(QStringLiteral("empty.xlsx"));
    SpreadsheetWriter(file).save();
    EXPECT_TRUE(SpreadsheetReader::read(file).empty());
}

TEST_F(SpreadsheetTest, UnreadableFilesAreRefusedWithTheirName)
{
    // The noise is filled from a fixed seed, so every run gets the same bytes.
    QByteArray noise(4096, '\0');
    QRandomGenerator random(1256);
    for (char &byte : noise)
        byte = char(random.bounded(256));

    const QString realXlsx = path(QStringLiteral("real.xlsx"));
    Make_Chart_Xlsx(realXlsx);
    QFile real(realXlsx);
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    const QByteArray whole = real.readAll();

    // A well-formed zip that holds no workbook parts.
    const QString notSheets = path(QStringLiteral("archive.xlsx"));
    Make_Zip(notSheets, {{QStringLiteral("readme.txt"), "just a zip"}});
    QFile zipFile(notSheets);
    ASSERT_TRUE(zipFile.open(QIODevice::ReadOnly));
    const QByteArray zipBytes = zipFile.readAll();

    // create is false for paths that must not be written: the missing file and the folder, which
    // is made below. Every case must be refused with the fixed prefix and the file's native path.
    struct Case { const char *name; QByteArray content; bool create; };
    const Case cases[] = {
        {"missing.xlsx", {}, false},
        {"noise.xlsx", noise, true},
        {"empty.xlsx", {}, true},
        {"notes.xls", "level,number,name\n1,1,assets\n", true},
        {"notes.ods", "just text", true},
        {"first half.xlsx", whole.left(whole.size() / 2), true},
        {"damaged middle.xlsx", whole.left(200) + noise + whole.mid(200 + noise.size()), true},
        {"just a zip.xlsx", zipBytes, true},
        {"compound noise.xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + noise, true},
        {"a folder.xlsx", {}, false},
    };
    // Created before the loop. Its case has create set to false, so the loop does not try to write
    // over a directory.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("a folder.xlsx")));

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromUtf8(c.name));
        if (c.create)
            Write_File(file, c.content);
        const QString message = Refusal(file);
        EXPECT_TRUE(message.startsWith(QStringLiteral("تعذر قراءة الملف"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(file))) << message.toStdString();
    }
}

// The title is trimmed and its inner runs of whitespace become single spaces. Slashes, colons and
// quotes become dashes, then a space, the ISO day and .xlsx follow. So 1/2: "x" turns into 1-2-
// -x-, and an empty title leaves only the date.
TEST(SpreadsheetExportName, IsTheTitleAndTheDay)
{
    struct Case { const char *title; const char *name; };
    const Case cases[] = {
        {"ميزان المراجعة", "ميزان المراجعة 2026-12-13.xlsx"},
        {"كشف حساب 1/2: \"نقدي\"", "كشف حساب 1-2- -نقدي- 2026-12-13.xlsx"},
        {"  الميزانية \t العمومية ", "الميزانية العمومية 2026-12-13.xlsx"},
        {"", "2026-12-13.xlsx"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Export_File_Name(QString::fromUtf8(c.title), QDate(2026, 12, 13)), QString::fromUtf8(c.name));
}

// Runs action on the file dialog once it is up; the dialog is modal, so it is reached by polling.
// Any other modal window afterwards (the dialog's own complaints) fails the test and is closed,
// rather than leaving the test waiting.
class FileDialogDriver
{
public:
    // The timer fires every 10 ms. Because the dialog is modal, its own event loop delivers these
    // timeouts while Ask_* is still blocked. The driver must live until that call returns;
    // destroying it stops the timer.
    explicit FileDialogDriver(std::function<void(QFileDialog &)> action) : m_action(std::move(action))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            // m_done limits the action to the first matching dialog. A file dialog with another
            // object name is neither acted on nor failed.
            if (dialog && dialog->objectName() == QLatin1String("SpreadsheetFileDialog") && !m_done) {
                m_done = true;
                m_action(*dialog);
            } else if (modal && !dialog) {
                ADD_FAILURE() << "unexpected window: " << modal->windowTitle().toStdString();
                modal->close();
            }
        });
        m_timer.start();
    }

private:
    std::function<void(QFileDialog &)> m_action;
    QTimer m_timer;
    bool m_done = false;
};

// As the operator types a whole path into the name field and presses the accept button.
void Choose(QFileDialog &dialog, const QString &path)
{
    // The name field is looked up by its object name. The ASSERT only returns from this helper, so
    // a missing field leaves the dialog open.
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(path);
    // accept() is virtual, so the file dialog's own accept still runs through the cast and handles
    // the typed path.
    static_cast<QDialog &>(dialog).accept();
}

TEST(SpreadsheetDialogs, ExportProposesTitleAndTodayAndAddsTheSuffix)
{
    // Sets up the GUI application, which the dialogs and the driver's timer need.
    Gui_Application();
    QTemporaryDir dir;
    QStringList filters;
    QString proposed;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    {
        // The first driver only records the filters, the layout direction and the proposed name,
        // then cancels. Its scope ends before the second driver is made.
        FileDialogDriver driver([&](QFileDialog &dialog) {
            filters = dialog.nameFilters();
            direction = dialog.layoutDirection();
            if (auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                proposed = edit->text();
            dialog.reject();
        });
        // A cancelled dialog returns an empty path.
        EXPECT_EQ(Ask_Export_Path(nullptr, QStringLiteral("ميزان المراجعة")), QString());
    }
    EXPECT_EQ(filters, QStringList{QStringLiteral("Excel (*.xlsx)")});
    // The proposed name must be the export name for the given title and today's date.
    EXPECT_EQ(proposed, Export_File_Name(QStringLiteral("ميزان المراجعة"), QDate::currentDate()));
    EXPECT_EQ(direction, Qt::RightToLeft);

    FileDialogDriver driver([&](QFileDialog &dialog) {
        Choose(dialog, dir.filePath(QStringLiteral("ميزان")));
    });
    // The name was typed without a suffix, and the returned path has .xlsx added.
    EXPECT_EQ(Ask_Export_Path(nullptr, QStringLiteral("ميزان المراجعة")), dir.filePath(QStringLiteral("ميزان.xlsx")));
}

TEST(SpreadsheetDialogs, ImportOffersExcelAndOpenDocument)
{
    Gui_Application();
    QTemporaryDir dir;
    const QString chart = dir.filePath(QStringLiteral("chart.xls"));
    // Copies a real file so that choosing it names a file that exists.
    ASSERT_TRUE(QFile::copy(Fixture(QStringLiteral("chart.xls")), chart));

    QStringList filters;
    {
        FileDialogDriver driver([&](QFileDialog &dialog) {
            filters = dialog.nameFilters();
            dialog.reject();
        });
        EXPECT_EQ(Ask_Import_Path(nullptr), QString());
    }
    // Both Excel suffixes share one filter, with OpenDocument as a second filter.
    EXPECT_EQ(filters, (QStringList{QStringLiteral("Excel (*.xls *.xlsx)"), QStringLiteral("OpenDocument (*.ods)")}));

    FileDialogDriver driver([&](QFileDialog &dialog) {
        Choose(dialog, chart);
    });
    // The chosen path comes back exactly as typed.
    EXPECT_EQ(Ask_Import_Path(nullptr), chart);
}

}
