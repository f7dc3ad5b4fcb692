// The asset screens as an operator meets them in the main window.
#include "app/core/appcontext.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "assets/ui/rowsavinggrid.h"
#include "reports/ui/reportpreview.h"
#include "shell/ui/mainbackground.h"
#include "shell/ui/mainwindow.h"
#include "store/query.h"
#include "tests/assets/assetseed.h"
#include "tests/support/mainwindowshown.h"
#include "tests/support/screentesting.h"
#include "tests/support/companydatabasetest.h"
#include "tests/support/guiapplication.h"
#include "tests/support/messagewatcher.h"
#include "tests/support/queryrows.h"
#include "tests/support/workstation.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {


// Each test starts from a company database whose asset, cancelled, depts, percentage and acclist
// tables hold only two level-3 accounts (111 and 112) and two departments (1 and 2). The main
// window is shown and active, and the working month is March 2019. The helpers find a screen's
// widgets by object name and drive them as an operator would. They settle events wherever a screen
// reacts to focus or to leaving a grid row.
class AssetScreensTest : public CompanyDatabaseTest
{
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // A fatal failure in the base set-up leaves no database to seed, so the rest is skipped
        // rather than failing again on every statement.
        if (HasFatalFailure())
            return;
        (void)kDeviceListFirst;
        // Called before any widget below is built.
        Gui_Application();
        // Emptied first so rows left by another test cannot change the row counts, sums and
        // register contents asserted later.
        db().empty({QStringLiteral("asset"), QStringLiteral("cancelled"), QStringLiteral("depts"),
                    QStringLiteral("percentage"), QStringLiteral("acclist")});
        // The add, rates and schedule screens look these names up when the account field is left,
        // and the tests check the name in E22 or E4.
        conn().execute(QStringLiteral("INSERT INTO acclist (ano, aname, acclevel) VALUES "
                                      "('111', 'سيارات', 3), ('112', 'اثاث', 3)"));
        // The add screen's department combo lists these, so index 1 there is stored as deptno 2.
        conn().execute(QStringLiteral("INSERT INTO depts (deptid, deptname) VALUES (1, 'المالية'), (2, 'المخازن')"));
        Open_Test_Workstation(m_context, db().settings());
        m_context.GenCompName = QStringLiteral("شركة التجربة");
        m_context.setWorkingMonth(QDate(2019, 3, 1));
        m_window = Show_Main_Window(m_context);
        // Fatal here, because the later focusWidget checks only mean something once the window is
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        settle();
        // After the window read the stored period: the screens take the working date as they open.
        m_context.setWorkingMonth(QDate(2019, 3, 1));
    }

    void TearDown() override { Close_Main_Window(m_window); }

    // Runs pending events so that focus moves, row-leave saves and a report preview have all
    // happened before the next check.
    static void settle() { Settle_Events(); }

    QWidget *open(const char *id) { return Open_Command(*m_window, id); }

    template <typename W>
    static W *child(QWidget *screen, const char *name) { return Screen_Child<W>(screen, name); }
    static QLineEdit *edit(QWidget *s, const char *name) { return child<QLineEdit>(s, name); }
    static QString text(QWidget *s, const char *name) { return edit(s, name)->text(); }
    static void type(QWidget *s, const char *name, const QString &value) { edit(s, name)->setText(value); }
    static void click(QWidget *s, const char *name) { child<QPushButton>(s, name)->click(); }
    // The screens act when a field loses focus: an account number fills its name, an amount gets
    // three decimals, a total is worked out. So the tests move focus instead of only setting text,
    // and settle lets that reaction finish.
    static void focus(QWidget *s, const char *name)
    {
        QWidget *w = child<QWidget>(s, name);
        w->setFocus(Qt::OtherFocusReason);
        settle();
    }
    // Reads the model behind the DBGrid1 result grid. The cell helper returns displayed text, so
    // it carries the grid's formatting, such as thousands separators.
    static ResultTableModel *grid(QWidget *s) { return child<ResultGrid>(s, "DBGrid1")->resultModel(); }
    static QString cell(QWidget *s, int row, int column) { return grid(s)->displayText(row, column); }

    // Each database row comes back as one string of its columns joined by '|', as the expected
    // lists in the tests show.
    static QStringList rows(const QString &sql) { return Rows_Of(conn(), sql); }

    // Settles first because the preview exists only once the print command's events have run, then
    // takes any ReportPreview under the main window. The check is non-fatal, so callers follow it
    // with ASSERT_NE. Callers delete the preview so a later call cannot find the old one.
    ReportPreview *takePreview() const
    {
        settle();
        auto *preview = m_window->findChild<ReportPreview *>();
        EXPECT_NE(preview, nullptr);
        return preview;
    }

    // Declared before m_window, so the window is destroyed before the context it was shown with.
    AppContext m_context;
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(AssetScreensTest, AnAddedAssetIsInTheRegisterAndItsGridRowIsSavedOnLeaving)
{
    // Records each message text shown and is given Yes as its answer; the deletion at the end of
    // this test needs that Yes.
    MessageWatcher watcher({QStringLiteral("Yes")});
    QWidget *add = open("assets.add");
    // The date opens on the working month set again at the end of SetUp.
    EXPECT_EQ(child<QDateEdit>(add, "E4")->date(), QDate(2019, 3, 1));
    type(add, "E1", QStringLiteral("سيارة نقل"));
    focus(add, "E2");
    type(add, "E2", QStringLiteral("111"));
    // Leaving E2 fills E22 with the account's name from acclist.
    focus(add, "E3");
    EXPECT_EQ(text(add, "E22"), QStringLiteral("سيارات"));
    type(add, "E3", QStringLiteral("2.5"));
    focus(add, "E5");
    type(add, "E5", QStringLiteral("100"));
    // Leaving E5 formats the price and works out the total: 2.5 × 100 = 250.000 in E6.
    focus(add, "E8");
    EXPECT_EQ(text(add, "E5"), QStringLiteral("100.000"));
    EXPECT_EQ(text(add, "E6"), QStringLiteral("250.000"));
    // Leaving E8 empty puts 0.000 in it, and that value is stored as previnterset.
    focus(add, "E9");
    EXPECT_EQ(text(add, "E8"), QStringLiteral("0.000"));

    // No department chosen: refused, and the department is where the operator goes next.
    click(add, "B1");
    EXPECT_EQ(watcher.last(), QStringLiteral("يجب تحديد الجهة بصورة صحيحة"));
    EXPECT_EQ(m_window->focusWidget(), child<QComboBox>(add, "E9"));
    // Nothing is written when the check refuses.
    EXPECT_TRUE(rows(QStringLiteral("select sn from asset")).isEmpty());

    // Index 1 is department 2, the deptno that appears in the stored row below.
    child<QComboBox>(add, "E9")->setCurrentIndex(1);
    click(add, "B1");
    EXPECT_EQ(watcher.last(), QStringLiteral("تم تسجيل هذا الأصل بنجاح"));
    // The stored row carries the working date as xdate and three-decimal amounts.
    EXPECT_EQ(rows(QStringLiteral("select name, accno, xdate, qty, uprice, total, previnterset, deptno from asset")),
              QStringList{QStringLiteral("سيارة نقل|111|2019-03-01|2.500|100.000|250.000|0.000|2")});
    // After a successful save every field is cleared and the combo has no choice, ready for the
    // next asset.
    for (const char *name : {"E1", "E2", "E22", "E3", "E5", "E6", "E8"})
        EXPECT_TRUE(text(add, name).isEmpty()) << name;
    EXPECT_EQ(child<QComboBox>(add, "E9")->currentIndex(), -1);

    // The edit grid: a changed quantity is saved when the row is left, with its total again.
    Seed_Asset(conn(), QStringLiteral("مكتب"), QStringLiteral("112"), QDate(2019, 1, 5), QStringLiteral("1"),
               QStringLiteral("40"), QStringLiteral("40"));
    // The asset seeded above has quantity 1, unit price 40 and total 40. After B1 the modify
    // screen lists it beside the one just added.
    QWidget *modify = open("assets.modify");
    click(modify, "B1");
    // In this grid column 4 is the quantity and column 6 the total, as the checks below show.
    auto *table = child<RowSavingGrid>(modify, "DBGrid1");
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->text(0, 0), QStringLiteral("سيارة نقل"));
    EXPECT_EQ(table->text(0, 6), QStringLiteral("250.000"));
    // Editing row 0's quantity does not save by itself. Moving the current cell to row 1 leaves
    // the row, which saves it and recomputes the total: 4 × 100 = 400.000.
    table->setCurrentCell(0, 4);
    table->item(0, 4)->setText(QStringLiteral("4"));
    table->setCurrentCell(1, 4);
    settle();
    EXPECT_EQ(table->text(0, 6), QStringLiteral("400.000"));
    EXPECT_EQ(rows(QStringLiteral("select qty, total from asset where name = 'سيارة نقل'")),
              QStringList{QStringLiteral("4.000|400.000")});

    // A quantity that is no number is refused and the row comes back as stored.
    watcher.clear();
    // B2 saves the edited row. "x" is refused with exactly one message, and the cell shows the
    // stored 1.000 again.
    table->item(1, 4)->setText(QStringLiteral("x"));
    click(modify, "B2");
    settle();
    EXPECT_EQ(watcher.texts().size(), 1);
    EXPECT_EQ(table->text(1, 4), QStringLiteral("1.000"));

    watcher.clear();
    // The current row decides what B3 deletes. The first message is the question naming that
    // asset; the last is the confirmation shown after the Yes.
    table->setCurrentCell(1, 0);
    click(modify, "B3");
    EXPECT_EQ(watcher.texts().value(0), QStringLiteral("هل ترغب في  حذف مكتب من سجل الاصول"));
    EXPECT_EQ(watcher.last(), QStringLiteral("تم حذف هذا الاصل من قائمة الاصول"));
    EXPECT_EQ(table->rowCount(), 1);
    EXPECT_EQ(rows(QStringLiteral("select name from asset")), QStringList{QStringLiteral("سيارة نقل")});
}

TEST_F(AssetScreensTest, DisposalWithinAndBeyondTheHeldQuantityAndTheDisposalsList)
{
    // Five units at 10 each, 50 in all, so 5 is the held quantity that limits a disposal.
    Seed_Asset(conn(), QStringLiteral("حاسوب"), QStringLiteral("112"), QDate(2018, 5, 1), QStringLiteral("5"),
               QStringLiteral("10"), QStringLiteral("50"));
    MessageWatcher watcher({QStringLiteral("Yes")});
    QWidget *screen = open("assets.dispose");
    EXPECT_EQ(child<QDateEdit>(screen, "DTP1")->date(), QDate(2019, 3, 1));
    ASSERT_EQ(grid(screen)->rowCount(), 1);
    // Double-clicking the first row chooses the asset. The screen asks whether to dispose of it
    // (answered Yes), then fills the name into E2 and the held quantity into E3.
    auto choose = [&] {
        ResultGrid *g = child<ResultGrid>(screen, "DBGrid1");
        emit g->doubleClicked(g->model()->index(0, 0));
        settle();
    };
    choose();
    EXPECT_EQ(watcher.last(), QStringLiteral("هل ترغب في استبعاد حاسوب من قائمة الاصول"));
    EXPECT_EQ(text(screen, "E2"), QStringLiteral("حاسوب"));
    EXPECT_EQ(text(screen, "E3"), QStringLiteral("5.000"));
    // E1 is filled by choosing an asset and cannot be typed into.
    EXPECT_TRUE(edit(screen, "E1")->isReadOnly());

    // 7 is more than the 5 held, so the disposal is refused, focus goes back to E5 and nothing is
    // written to cancelled.
    type(screen, "E5", QStringLiteral("7"));
    type(screen, "E6", QStringLiteral("تلف"));
    click(screen, "B1");
    EXPECT_EQ(watcher.last(), QStringLiteral("الكمية المراد استبعادها اكبر من الكمية الكلية للأصل"));
    EXPECT_EQ(m_window->focusWidget(), edit(screen, "E5"));
    EXPECT_TRUE(rows(QStringLiteral("select sn from cancelled")).isEmpty());

    // Disposing of 2 of the 5 leaves quantity 3.000 while the stored total stays 50.000. The
    // fields clear for the next choice, and the grid shows the new quantity in column 3.
    type(screen, "E5", QStringLiteral("2"));
    click(screen, "B1");
    EXPECT_EQ(watcher.last(), QStringLiteral("تم استبعاد هذا الأصل بنجاح"));
    EXPECT_EQ(rows(QStringLiteral("select qty, total from asset")), QStringList{QStringLiteral("3.000|50.000")});
    EXPECT_TRUE(text(screen, "E2").isEmpty());
    EXPECT_EQ(cell(screen, 0, 3), QStringLiteral("3.000"));

    // The rest leaves the register.
    choose();
    // Disposing of all 3 remaining units, dated the end of March, removes the asset from the
    // register and from the grid.
    type(screen, "E5", QStringLiteral("3"));
    type(screen, "E6", QStringLiteral("بيع"));
    child<QDateEdit>(screen, "DTP1")->setDate(QDate(2019, 3, 31));
    click(screen, "B1");
    EXPECT_TRUE(rows(QStringLiteral("select sn from asset")).isEmpty());
    EXPECT_EQ(grid(screen)->rowCount(), 0);
    // Each disposal keeps the quantity held before it (5, then 3) beside the quantity disposed,
    // its date and its reason.
    EXPECT_EQ(rows(QStringLiteral("select qty, cancelqty, canceldate, cancelpurpose from cancelled order by canceldate")),
              (QStringList{QStringLiteral("5.000|2.000|2019-03-01|تلف"), QStringLiteral("3.000|3.000|2019-03-31|بيع")}));

    // The list: the to-date is the working date + 30 days, and a disposal on it is listed.
    QWidget *list = open("assets.disposals");
    EXPECT_EQ(child<QDateEdit>(list, "DTP2")->date(), QDate(2019, 3, 31));
    // Printing stays disabled until B1 has shown the list.
    EXPECT_FALSE(child<QPushButton>(list, "B2")->isEnabled());
    click(list, "B1");
    EXPECT_EQ(grid(list)->rowCount(), 2);
    // EE1 totals the amounts of both listed disposals.
    EXPECT_EQ(text(list, "EE1"), QStringLiteral("80.000"));
}

TEST_F(AssetScreensTest, TheScheduleShowsTheWorkedExampleAndPrintsWhatItShowed)
{
    // 10 % a year on account 111.
    Seed_Rate(conn(), QStringLiteral("111"), QStringLiteral("10"));
    Seed_Asset(conn(), QStringLiteral("شاحنة"), QStringLiteral("111"), QDate(2018, 7, 1), QStringLiteral("1"),
               QStringLiteral("10000"), QStringLiteral("10000"));
    // Bought after the calculation date used below, so it must not appear; the grid holds one row.
    Seed_Asset(conn(), QStringLiteral("بعد الاحتساب"), QStringLiteral("111"), QDate(2020, 1, 1), QStringLiteral("1"),
               QStringLiteral("500"), QStringLiteral("500"));
    QWidget *screen = open("assets.schedule");
    // Printing stays disabled until the schedule has been shown.
    EXPECT_FALSE(child<QPushButton>(screen, "B2")->isEnabled());
    focus(screen, "E3");
    type(screen, "E3", QStringLiteral("111"));
    child<QDateEdit>(screen, "DTP1")->setDate(QDate(2019, 12, 31));
    // Focusing the date leaves E3, which fills E4 with the account's name.
    focus(screen, "DTP1");
    EXPECT_EQ(text(screen, "E4"), QStringLiteral("سيارات"));
    click(screen, "B1");
    ASSERT_EQ(grid(screen)->rowCount(), 1);
    EXPECT_EQ(cell(screen, 0, 0), QStringLiteral("شاحنة"));
    // Column 5 is the year's depreciation: 10 % of 10000 for all of 2019.
    EXPECT_EQ(cell(screen, 0, 5), QStringLiteral("1,000.000"));
    // EE1 to EE5 hold the total value, this year's depreciation, the previous depreciation, the
    // accumulated depreciation and the book value. Previous: 1 July to 31 December 2018 is 184
    // days, and 10000 × 10 % × 184 / 365 = 504.1096, shown as 504.110. Accumulated is 1000 +
    // 504.110 = 1504.110, and book value is 10000 − 1504.110 = 8495.890.
    const QStringList sums = {text(screen, "EE1"), text(screen, "EE2"), text(screen, "EE3"), text(screen, "EE4"),
                              text(screen, "EE5")};
    // With separators, as the grid shows its amounts.
    EXPECT_EQ(sums, (QStringList{QStringLiteral("10,000.000"), QStringLiteral("1,000.000"), QStringLiteral("504.110"),
                                 QStringLiteral("1,504.110"), QStringLiteral("8,495.890")}));

    // Another account typed afterwards does not change what prints.
    type(screen, "E3", QStringLiteral("112"));
    // B2 prints the schedule that was shown. The page therefore still names account 111 and its
    // asset, although E3 now says 112.
    click(screen, "B2");
    ReportPreview *preview = takePreview();
    ASSERT_NE(preview, nullptr);
    const QStringList printed = preview->document().pages.at(0).texts();
    EXPECT_TRUE(printed.contains(QStringLiteral("شاحنة")));
    EXPECT_TRUE(printed.contains(QStringLiteral("رقم الحساب 111")));
    // Either way of writing the book value is accepted.
    EXPECT_TRUE(printed.contains(QStringLiteral("8495.890")) || printed.contains(QStringLiteral("8,495.890")));
    // The test owns the preview; deleting it also keeps takePreview from finding it again.
    delete preview;
}

TEST_F(AssetScreensTest, ListsPrintTheRowsTheyShowed)
{
    // The last argument is the department: 1 for this asset, 2 for the next.
    Seed_Asset(conn(), QStringLiteral("مكتب"), QStringLiteral("112"), QDate(2019, 3, 1), QStringLiteral("2"),
               QStringLiteral("40"), QStringLiteral("80"), 1);
    Seed_Asset(conn(), QStringLiteral("خزانة"), QStringLiteral("112"), QDate(2019, 3, 31), QStringLiteral("1"),
               QStringLiteral("25"), QStringLiteral("25"), 2);
    MessageWatcher watcher;
    QWidget *list = open("assets.list");
    click(list, "B1");
    // Showing the list without an account is refused.
    EXPECT_EQ(watcher.last(), QStringLiteral("يجب تحديد الحساب المطلوب"));
    type(list, "E3", QStringLiteral("112"));
    click(list, "B1");
    ASSERT_EQ(grid(list)->rowCount(), 2);
    // 80 + 25 over both assets of account 112.
    EXPECT_EQ(text(list, "EE1"), QStringLiteral("105.000"));

    // An asset registered after the list was shown is not printed with it.
    Seed_Asset(conn(), QStringLiteral("لاحق"), QStringLiteral("112"), QDate(2019, 3, 10), QStringLiteral("1"),
               QStringLiteral("5"), QStringLiteral("5"), 1);
    // B2 prints the rows kept from the last B1 rather than running the query again. So the page
    // has two detail rows and not the later asset.
    click(list, "B2");
    ReportPreview *preview = takePreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->document().pages.at(0).detailRows().size(), 2u);
    EXPECT_FALSE(preview->document().pages.at(0).texts().contains(QStringLiteral("لاحق")));
    delete preview;

    QWidget *owner = open("assets.byDepartment");
    auto *names = child<QComboBox>(owner, "CB1");
    // The combo lists both seeded departments.
    ASSERT_EQ(names->count(), 2);
    click(owner, "B1");
    // Showing without a chosen department is refused.
    EXPECT_EQ(watcher.last(), QStringLiteral("يجب تحديد الجهة بصورة صحيحة"));
    names->setCurrentIndex(names->findText(QStringLiteral("المخازن")));
    // CB2 follows CB1 and holds the chosen department's number.
    EXPECT_EQ(child<QComboBox>(owner, "CB2")->currentText(), QStringLiteral("2"));
    click(owner, "B1");
    ASSERT_EQ(grid(owner)->rowCount(), 1);
    // Only the asset in department 2 is listed, at 25.000.
    EXPECT_EQ(text(owner, "EE1"), QStringLiteral("25.000"));
    click(owner, "B2");
    preview = takePreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->document().pages.at(0).texts().contains(QStringLiteral("المخازن")));
    delete preview;
}

TEST_F(AssetScreensTest, TypedDatesSurviveASwitchOfWindows)
{
    // Each case names a screen, one of its date fields and the date that field should open on.
    struct Case { const char *id; const char *field; QDate opening; };
    const Case cases[] = {{"assets.list", "DTP1", QDate(2019, 3, 1)},
                          {"assets.list", "DTP2", QDate(2019, 3, 31)},
                          {"assets.disposals", "DTP1", QDate(2019, 3, 1)},
                          {"assets.schedule", "DTP1", QDate(2019, 3, 1)},
                          {"assets.dispose", "DTP1", QDate(2019, 3, 1)},
                          {"assets.add", "E4", QDate(2019, 3, 1)}};
    for (const Case &c : cases) {
        QWidget *screen = open(c.id);
        auto *date = child<QDateEdit>(screen, c.field);
        EXPECT_EQ(date->date(), c.opening) << c.id << " " << c.field;
        // A date unlike any opening value, so a reset would show.
        date->setDate(QDate(2018, 6, 15));
        // Taken right after opening, while this screen's frame is current, so it can be brought
        // back after the departments screen takes the front.
        QMdiSubWindow *frame = m_window->background()->currentSubWindow();
        open("assets.departments");
        m_window->background()->setActiveSubWindow(frame);
        settle();
        // Coming back to the frame keeps the typed date rather than taking the working date again.
        EXPECT_EQ(date->date(), QDate(2018, 6, 15)) << c.id << " " << c.field;
        // Closed between cases so each open builds a fresh screen.
        m_window->background()->closeAllSubWindows();
        settle();
    }
}

TEST_F(AssetScreensTest, RatesAndDepartmentsAreAddedChangedInTheGridAndDeleted)
{
    // A rate of 10 on account 112 exists before the screen opens, so the grid has two rows once
    // 111 is added.
    Seed_Rate(conn(), QStringLiteral("112"), QStringLiteral("10"));
    MessageWatcher watcher({QStringLiteral("Yes")});
    QWidget *rates = open("assets.rates");
    EXPECT_EQ(child<QLabel>(rates, "Label1")->text(),
              QStringLiteral("تحسب نسب الاستهلاك وفقاً للمادة 32 من اللائحة التنفيذية لقانون الضرائب"));
    focus(rates, "E3");
    type(rates, "E3", QStringLiteral("111"));
    // Leaving E3 fills E4 with the account name.
    focus(rates, "E2");
    EXPECT_EQ(text(rates, "E4"), QStringLiteral("سيارات"));
    type(rates, "E2", QStringLiteral("20"));
    click(rates, "B1");
    EXPECT_EQ(watcher.last(), QStringLiteral("تمت عملية تحديد نسبة اللاستهلاك"));
    // A successful save clears the fields.
    EXPECT_TRUE(text(rates, "E3").isEmpty());
    type(rates, "E3", QStringLiteral("111"));
    type(rates, "E4", QStringLiteral("سيارات"));
    type(rates, "E2", QStringLiteral("5"));
    click(rates, "B1");
    EXPECT_EQ(watcher.last(), QStringLiteral("تم تحديد نسبة اللاستهلاك لهذا الحساب سابقاً"));
    // A second rate for 111 is refused, and focus returns to E3.
    EXPECT_EQ(m_window->focusWidget(), edit(rates, "E3"));

    // Changed in the grid, saved on leaving the row; a refused change comes back as stored.
    auto *table = child<RowSavingGrid>(rates, "DBGrid1");
    ASSERT_EQ(table->rowCount(), 2);
    // Row 0 is account 111, as the query below shows. Changing its rate to 25 and moving to row 1
    // saves it.
    table->setCurrentCell(0, 2);
    table->item(0, 2)->setText(QStringLiteral("25"));
    table->setCurrentCell(1, 2);
    settle();
    EXPECT_EQ(rows(QStringLiteral("select accno, percentage from percentage order by accno")),
              (QStringList{QStringLiteral("111|25.000"), QStringLiteral("112|10.000")}));
    // Changing row 1's account to 111 would give that account two rates. Leaving the row refuses
    // the change and puts 112 back.
    table->item(1, 0)->setText(QStringLiteral("111"));
    table->setCurrentCell(0, 2);
    settle();
    EXPECT_EQ(watcher.last(), QStringLiteral("تم تحديد نسبة اللاستهلاك لهذا الحساب سابقاً"));
    EXPECT_EQ(table->text(1, 0), QStringLiteral("112"));

    // BitBtn1 deletes the current row after its question, leaving only 111.
    table->setCurrentCell(1, 0);
    click(rates, "BitBtn1");
    EXPECT_EQ(watcher.last(), QStringLiteral("هل انت متأكد من اجراء عملية الحذف ؟"));
    EXPECT_EQ(rows(QStringLiteral("select accno from percentage")), QStringList{QStringLiteral("111")});

    // Departments: a used number is refused; "تعديل" says so only when the change went through.
    QWidget *depts = open("assets.departments");
    // Department number 2 is already taken.
    type(depts, "E1", QStringLiteral("2"));
    type(depts, "E2", QStringLiteral("الصيانة"));
    click(depts, "B1");
    EXPECT_EQ(watcher.last(), QStringLiteral("يوجد قسم سابق بنفس الرقم"));
    type(depts, "E1", QStringLiteral("3"));
    click(depts, "B1");
    auto *deptGrid = child<RowSavingGrid>(depts, "DBGrid1");
    ASSERT_EQ(deptGrid->rowCount(), 3);
    // Row 0 is department 1, and its number is edited to the taken 2.
    deptGrid->setCurrentCell(0, 1);
    deptGrid->item(0, 0)->setText(QStringLiteral("2"));
    watcher.clear();
    click(depts, "B2");
    settle();
    // The duplicate is reported first, and no success message follows it.
    EXPECT_EQ(watcher.texts().value(0), QStringLiteral("يوجد قسم سابق بنفس الرقم"));
    EXPECT_FALSE(watcher.texts().contains(QStringLiteral("تمت عملية التعديل")));
    // The name change goes through with B2. The stored rows show that department 1 kept its
    // number, so the refused number edit did not stick.
    deptGrid->item(0, 1)->setText(QStringLiteral("الحسابات"));
    click(depts, "B2");
    EXPECT_EQ(watcher.last(), QStringLiteral("تمت عملية التعديل"));
    EXPECT_EQ(rows(QStringLiteral("select deptid, deptname from depts order by deptid")),
              (QStringList{QStringLiteral("1|الحسابات"), QStringLiteral("2|المخازن"), QStringLiteral("3|الصيانة")}));
    // Row 2 is department 3, the one added above.
    deptGrid->setCurrentCell(2, 0);
    click(depts, "B3");
    EXPECT_EQ(watcher.last(), QStringLiteral("هل انت متأكد من إجراء عملية الحذف"));
    EXPECT_EQ(rows(QStringLiteral("select deptid from depts order by deptid")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

} // namespace
