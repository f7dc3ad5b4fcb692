/*
 * Exercises ResultTableModel and ResultGrid over rows read back from the TempEntity table. Each
 * test starts from the same five rows: four lines written through Insert_TempEntity_Line and a
 * fifth of NULLs inserted directly. The model is built from declared columns, each with a field
 * name, caption, and optionally a format or width. It then receives a ResultSet whose field names
 * differ in letter case from the declarations. The tests check captions and formatted cell texts,
 * debit-row colouring, case-insensitive field reads, and refusal of a result that lacks a declared
 * field. A last test paints the grid on screen.
 */
#include "app/widgets/balancecolours.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "store/amountformat.h"
#include "store/dberror.h"
#include "store/ledger/entrybuffer.h"
#include "store/query.h"
#include "tests/support/companydatabasetest.h"
#include "tests/support/guiapplication.h"
#include "tests/support/qtprinters.h"
#include "tests/support/screentesting.h"
#include "tests/widgets/widgettesting.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <ostream>

namespace {

class ResultGridTest : public CompanyDatabaseTest
{
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // If the database fixture failed to set up, there is no connection to fill, so the rest of
        // SetUp is skipped.
        if (HasFatalFailure())
            return;
        Gui_Application();
        // Both tables are emptied first, so each test sees exactly the rows added here and nothing
        // left by earlier tests.
        db().empty({QStringLiteral("tempentity"), QStringLiteral("acclist")});
        addLine(true, "1500.250", "1101", "الصندوق");
        addLine(false, "0.5", "2101", "الموردون");
        addLine(false, "1234567.5", "3101", "رأس المال");
        addLine(true, "0", "1102", "المصرف");   // a debit line of nothing is no debit row
        Query q(conn());
        // This row has no amounts and no date, so the model has to show NULL as empty text rather
        // than as zero.
        q.add(QStringLiteral("insert into TempEntity (entityno, madeen, daeen, xdate) values (9, NULL, NULL, NULL)"));
        q.exec();
    }

    static void addLine(bool debit, const char *amount, const char *accNo, const char *name)
    {
        BufferLine line;
        line.entityNo = QStringLiteral("7");
        line.mon = QStringLiteral("03");
        line.yr = QStringLiteral("2024");
        line.description = QStringLiteral("قيد افتتاحي");
        line.moreDesc = QStringLiteral("رصيد");
        line.docNo = QStringLiteral("15");
        line.amount = Amount::parse(QString::fromUtf8(amount));
        line.accNo = QString::fromUtf8(accNo);
        line.aName = QString::fromUtf8(name);
        line.date = QDate(2024, 3, 5);
        // The flag picks the column the amount goes into. The expected texts show the other column
        // holding zero, not NULL: row 0, a debit, shows ".000" as its credit.
        Insert_TempEntity_Line(conn(), line, debit);
    }

    // The statement names its columns in other letters than the screen declares them.
    static ResultSet lines()
    {
        Query q(conn());
        q.add(QStringLiteral("SELECT SN, MADEEN, Daeen, AccNo, ANAME, XDATE From TempEntity order by sn"));
        q.open();
        return q.result();
    }

    static QList<ResultTableModel::Column> columns()
    {
        using C = ResultTableModel::Column;
        // The debit column uses the default amount format, so zero shows as "0.000". The credit
        // column's '#' pattern drops the leading zero, giving ".000" and ".500". The widths 70 and
        // 160 are what the on-screen test reads back as column widths.
        return {C::amount(QStringLiteral("madeen"), QStringLiteral("مدين")),
                C::amount(QStringLiteral("daeen"), QStringLiteral("دائن"), QStringLiteral("###,###,###.000")),
                C::text(QStringLiteral("accno"), QStringLiteral("ر.الحساب"), 70),
                C::text(QStringLiteral("Aname"), QStringLiteral("اسم الحســــــــاب"), 160),
                C::date(QStringLiteral("xDate"), QStringLiteral("التاريخ"))};
    }

    static QStringList rowTexts(const ResultTableModel &model, int row)
    {
        QStringList texts;
        for (int c = 0; c < model.columnCount(); ++c)
            texts.append(model.index(row, c).data().toString());
        return texts;
    }
};

TEST_F(ResultGridTest, ShowsDeclaredColumnsWithCaptionsAndFormats)
{
    ResultTableModel model(columns());
    model.setResult(lines());
    // The four written lines plus the NULL row make five.
    ASSERT_EQ(model.rowCount(), 5);
    QStringList captions;
    for (int c = 0; c < model.columnCount(); ++c)
        captions.append(model.headerData(c, Qt::Horizontal).toString());
    EXPECT_EQ(captions, (QStringList{"مدين", "دائن", "ر.الحساب", "اسم الحســــــــاب", "التاريخ"}));

    // The worked values follow the formats. 1500.250 becomes "1,500.250" with grouping, and 0.5
    // under the '#' pattern becomes ".500". The date column shows day, month and year with leading
    // zeros and slashes.
    const QList<QStringList> expected = {
        {"1,500.250", ".000", "1101", "الصندوق", "05/03/2024"},
        {"0.000", ".500", "2101", "الموردون", "05/03/2024"},
        {"0.000", "1,234,567.500", "3101", "رأس المال", "05/03/2024"},
        {"0.000", ".000", "1102", "المصرف", "05/03/2024"},
        {"", "", "", "", ""},   // NULLs show as nothing, not as zero
    };
    for (int row = 0; row < expected.size(); ++row)
        EXPECT_EQ(rowTexts(model, row), expected.at(row)) << "row " << row;
}

TEST_F(ResultGridTest, DebitRowsArePinkWithBlueText)
{
    ResultTableModel model(columns());
    model.setDebitField(QStringLiteral("MaDeEn"));
    model.setResult(lines());
    // Only row 0 counts as a debit row. Row 3 has a debit of zero and row 4 a NULL debit, and
    // neither is coloured.
    const bool debit[] = {true, false, false, false, false};
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int c = 0; c < model.columnCount(); ++c) {
            const QVariant background = model.index(row, c).data(Qt::BackgroundRole);
            const QVariant text = model.index(row, c).data(Qt::ForegroundRole);
            if (debit[row]) {
                EXPECT_EQ(background.value<QColor>(), QColor(255, 204, 204)) << "row " << row;
                EXPECT_EQ(text.value<QColor>(), QColor(0, 0, 255)) << "row " << row;
            } else {
                EXPECT_FALSE(background.isValid()) << "row " << row;
                EXPECT_FALSE(text.isValid()) << "row " << row;
            }
        }
    }
}

TEST_F(ResultGridTest, FieldsAreReadInAnyLetterCase)
{
    ResultTableModel model(columns());
    model.setResult(lines());
    EXPECT_EQ(model.field(0, QStringLiteral("aname")).toString(), QStringLiteral("الصندوق"));
    EXPECT_EQ(model.field(2, QStringLiteral("DAEEN")).toAmount(), Amount::parse(QStringLiteral("1234567.5")));
    // The query orders by sn, so the second row's sn must be larger. This holds whether the name
    // is written "sn" or "Sn".
    EXPECT_GT(model.field(1, QStringLiteral("sn")).toInt(), model.field(0, QStringLiteral("Sn")).toInt());
    EXPECT_THROW(model.field(0, QStringLiteral("nosuch")), DbError);
}

TEST_F(ResultGridTest, ResultWithoutADeclaredFieldIsRefusedAndTheGridKeepsItsRows)
{
    ResultTableModel model(columns());
    model.setResult(lines());
    Query q(conn());
    q.add(QStringLiteral("SELECT AccNo, Aname From TempEntity"));
    q.open();
    // A failed setResult must leave the earlier rows in place. The next two checks read the old
    // row count and a cell of the old first row.
    EXPECT_THROW(model.setResult(q.result()), DbError);
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.index(0, 3).data().toString(), QStringLiteral("الصندوق"));
    // The debit field is checked against the declared or loaded fields, so an unknown name throws
    // instead of colouring nothing.
    EXPECT_THROW(model.setDebitField(QStringLiteral("madeen_x")), DbError);
}

TEST_F(ResultGridTest, GridPaintsDebitRowsAndTheirCurrentCell)
{
    QWidget screen;
    screen.setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(&screen);
    auto *grid = new ResultGrid;
    grid->setObjectName(QStringLiteral("DBGrid1"));
    layout->addWidget(grid);
    ResultTableModel model(columns(), grid);
    model.setDebitField(QStringLiteral("madeen"));
    grid->setResultModel(&model);
    model.setResult(lines());
    screen.resize(700, 260);
    // The window must be shown and active before the grid is painted and before it can take the
    // focus below.
    ASSERT_TRUE(activate(&screen));

    EXPECT_EQ(grid->columnWidth(2), 70);
    EXPECT_EQ(grid->columnWidth(3), 160);
    // With no selection and no current index, each row is painted in its plain or debit colour
    // only.
    grid->clearSelection();
    grid->setCurrentIndex(QModelIndex());
    // The account-number column is narrow text at the right; its left end shows the row colour.
    auto rowColour = [&](int row) {
        const QRect cell = grid->visualRect(model.index(row, 2));
        const QImage image = grid->viewport()->grab().toImage();
        return image.pixelColor(cell.left() + 8, cell.center().y());
    };
    EXPECT_EQ(rowColour(0), QColor(255, 204, 204));
    EXPECT_NE(rowColour(1), QColor(255, 204, 204));
    EXPECT_NE(rowColour(3), QColor(255, 204, 204));

    ASSERT_TRUE(focusOn(grid));
    grid->setCurrentIndex(model.index(0, 2));
    EXPECT_EQ(grid->currentRow(), 0);
    // Once the grid has the focus and the current cell is in the pink debit row, the sampled point
    // is expected to be black rather than pink.
    EXPECT_EQ(rowColour(0), QColor(Qt::black));
}

} // namespace
