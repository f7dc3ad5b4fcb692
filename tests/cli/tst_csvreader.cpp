// A comma-separated file is read as a spreadsheet program wrote it: what it cannot read it
// refuses, and no text is changed on the way.
#include "cli/core/csvreader.h"
#include "store/inputerror.h"
#include "tests/support/qtprinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Writes the bytes to rows.csv in the directory, truncating it, so each case overwrites the last;
// a failed open or short write records a non-fatal failure but still returns the path, so the read
// that follows still runs.
QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("rows.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

// One read case: the raw file bytes and the rows Read_Csv must return for them, cell by cell.
struct ReadCase
{
    const char *name;
    QByteArray bytes;
    std::vector<QStringList> rows;
};

TEST(CsvReader, FieldsComeBackAsWritten)
{
    // A quote closing a cell joins the text after it to the cell, so "ا" then ب reads as اب; CR
    // before LF is dropped, a last row without a line end still counts, and the byte order mark
    // does not reach the first cell.
    const ReadCase cases[] = {
        {"plain cells", "1,2026-01-05,نقدية\n", {{"1", "2026-01-05", "نقدية"}}},
        {"quoted comma and doubled quote", "\"أ، ب,ج\",\"قال \"\"نعم\"\"\"\n", {{"أ، ب,ج", "قال \"نعم\""}}},
        {"quotes inside an unquoted cell", "قيد \"مستورد\",5\n", {{"قيد \"مستورد\"", "5"}}},
        {"a quote closing a cell and text after it", "\"ا\"ب,5\n", {{"اب", "5"}}},
        {"line break inside quotes", "\"سطر\nثان\",1\n", {{"سطر\nثان", "1"}}},
        {"windows line ends and no final line end", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"empty cells", ",,\n", {{"", "", ""}}},
        {"byte order mark", "\xEF\xBB\xBF" "رقم,مبلغ\n", {{"رقم", "مبلغ"}}},
    };
    QTemporaryDir dir;
    // Every case reuses the same path, and SCOPED_TRACE names the case whose rows differ.
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read_Csv(writeFile(dir, c.bytes)), c.rows);
    }
}

TEST(CsvReader, BlankLinesAreKeptOnlyWhenRowNumbersMatter)
{
    QTemporaryDir dir;
    // With the second argument true, the blank middle line comes back as an empty row, so b stays
    // the third row as in the file.
    const QString path = writeFile(dir, "a\n\nb\n");
    EXPECT_EQ(Read_Csv(path), (std::vector<QStringList>{{"a"}, {"b"}}));
    EXPECT_EQ(Read_Csv(path, true), (std::vector<QStringList>{{"a"}, {}, {"b"}}));
}

TEST(CsvReader, UnreadableFilesAreRefusedInArabic)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString message;
    };
    const Case cases[] = {
        // Without the refusal the open quote took every later row into one cell.
        {"quote left open", "1,ok\n2,\"قيد\n3,x\n4,y\n", QStringLiteral("في السطر 2 من الملف")},
        {"Windows Arabic code page", "\xE4\xDE\xCF\xED\xC9,5\n", QStringLiteral("ليس بترميز UTF-8")},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A read that returns is a failure; only InputError is caught, so any other exception
        // fails the test.
        try {
            Read_Csv(writeFile(dir, c.bytes));
            ADD_FAILURE() << "read without complaint";
        } catch (const InputError &e) {
            EXPECT_TRUE(e.message().contains(c.message)) << e.message().toStdString();
        }
    }
    // A file that does not exist is refused with the same InputError.
    EXPECT_THROW(Read_Csv(dir.filePath(QStringLiteral("missing.csv"))), InputError);
}

} // namespace
