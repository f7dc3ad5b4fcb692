/*
 * Drives the entry maintenance screens (modify, delete, adjusting, unbalanced list, search)
 * through their widgets against a seeded company database, and checks what they show, the messages
 * they raise and the rows they leave. The fixture opens a workstation context set to March 2019,
 * empties the tables in kLedger, seeds the chart and one balanced entry number 3, and builds a
 * MainWindow on first use as the host that screens ask for the chart and other screens. Widgets
 * are reached by object name through child. MessageWatcher records the message boxes raised and
 * answers them with the replies it is given. Each test types, presses Enter, clicks buttons or
 * emits grid signals, then compares widget state and Rows_Of query results.
 */
#include "accounts/ui/ttvacc_chart.h"
#include "app/core/appcontext.h"
#include "shell/ui/mainbackground.h"
#include "shell/ui/mainwindow.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "books/core/entrynumbering.h"
#include "entries/ui/tcomplex_entity.h"
#include "entries/ui/tcomplex_entity2.h"
#include "entries/ui/tdelete_entry.h"
#include "entries/ui/tmodify_entry.h"
#include "entries/ui/tsearch_entry.h"
#include "entries/ui/tunbalanceentity.h"
#include "reports/ui/reportpreview.h"
#include "store/amountwords.h"
#include "tests/entries/entrytestdata.h"
#include "tests/entries/ledgerseed.h"
#include "tests/support/screentesting.h"
#include "tests/support/companydatabasetest.h"
#include "tests/support/guiapplication.h"
#include "tests/support/messagewatcher.h"
#include "tests/support/workstation.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include <memory>

namespace {


// Tables emptied before every test, so the seeds below are the whole ledger; thismonth is among
// them, so the stored-period tests insert their own row.
const QStringList kLedger = {QStringLiteral("details"), QStringLiteral("analysis"), QStringLiteral("balancesheet"),
                             QStringLiteral("entitydesc"), QStringLiteral("tempentity"), QStringLiteral("tempentity2"),
                             QStringLiteral("sermethod"), QStringLiteral("thismonth")};

class MaintenanceScreensTest : public CompanyDatabaseTest
{
protected:
    // The order matters: the base setup first, then the GUI application before any widget, then
    // the workstation before the context fields, and the working month before anything is seeded.
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // A fatal failure in the base setup leaves no usable database, so nothing further is
        // seeded.
        if (HasFatalFailure())
            return;
        (void)kDeviceListFirst;
        Gui_Application();
        Open_Test_Workstation(context, db().settings());
        context.GenOpName = QStringLiteral("ali");
        context.GenCompName = QStringLiteral("شركة التجربة");
        // March 2019 is the period every screen starts from; the screens show it as SE1 = 3 and
        // SE2 = 2019.
        context.setWorkingMonth(QDate(2019, 3, 1));
        db().empty(kLedger);
        Seed_Chart(conn());
        // Entry 3, dated 15 March, with 111 debit 100 and 411 credit 100; every test starts from
        // this one balanced entry.
        Seed_Entry(conn(), 3, QDate(2019, 3, 15), {{"111", "100", "0"}, {"411", "0", "100"}}, QStringLiteral("قيد الاختبار"));
    }

    template <typename W>
    static W *child(QWidget *screen, const char *name) { return Screen_Child<W>(screen, name); }
    static QString text(QWidget *screen, const char *name) { return child<QLineEdit>(screen, name)->text(); }
    static void type(QWidget *screen, const char *name, const QString &value) { child<QLineEdit>(screen, name)->setText(value); }
    static void click(QWidget *screen, const char *name) { child<QPushButton>(screen, name)->click(); }
    // The Base colour of a total field is the balance indicator the tests read: green (0, 255, 0)
    // when both sides agree.
    static QColor base(QWidget *screen, const char *name) { return child<QLineEdit>(screen, name)->palette().color(QPalette::Base); }

    // The grid row of that account on that side.
    static int rowOf(QWidget *screen, const char *grid, const QString &accNo, bool debit)
    {
        // Returns the first row whose accno matches and whose chosen side (madeen for debit, daeen
        // for credit) is non-zero, so an account on both sides is told apart by side.
        ResultTableModel *model = child<ResultGrid>(screen, grid)->resultModel();
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->field(r, QStringLiteral("accno")).toString() == accNo
                && !model->field(r, debit ? QStringLiteral("madeen") : QStringLiteral("daeen")).toAmount().isZero())
                return r;
        }
        // A missing row is a non-fatal failure; the -1 then reaches clickRow as an invalid model
        // index.
        ADD_FAILURE() << "no row " << accNo.toStdString();
        return -1;
    }
    // Sets the current index before emitting clicked, so handlers that read the grid's current row
    // see this one; with twice it also emits doubleClicked, which removes a line on the modify
    // screen and opens the entry from the unbalanced list.
    static void clickRow(QWidget *screen, const char *grid, int row, bool twice)
    {
        ResultGrid *g = child<ResultGrid>(screen, grid);
        const QModelIndex index = g->model()->index(row, 0);
        g->setCurrentIndex(index);
        emit g->clicked(index);
        if (twice)
            emit g->doubleClicked(index);
    }

    // The window the screens ask for the account chart and for other screens.
    ScreenHost &host()
    {
        // Built on the first call only; a test that never calls host() creates no MainWindow here,
        // and one that does gets the same window for every screen.
        if (!m_window)
            m_window = std::make_unique<MainWindow>(context);
        return *m_window;
    }

    // Shared by the fixture and every screen it builds, so changes made to it during a test
    // (working month, operator) are what the screens read.
    AppContext context;
    // Owned by the fixture and destroyed with it, after the screens that test bodies create on the
    // stack.
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(MaintenanceScreensTest, ModifyEntryLoadsChangesAndSavesAnEntry)
{
    TModify_Entry screen(context, host());
    screen.show();
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("تعديل بيانات قيد"));
    EXPECT_EQ(screen.layoutDirection(), Qt::RightToLeft);
    auto *se1 = child<QSpinBox>(&screen, "SE1");
    auto *se2 = child<QSpinBox>(&screen, "SE2");
    // Month and year start from the working month; SE1 is enabled because numbering here is per
    // month.
    EXPECT_EQ(se1->value(), 3);
    EXPECT_EQ(se2->value(), 2019);
    EXPECT_TRUE(se1->isEnabled());
    // The year box is limited to 2000 through 2099.
    EXPECT_EQ(se2->minimum(), 2000);
    EXPECT_EQ(se2->maximum(), 2099);

    type(&screen, "E1", QStringLiteral("3"));
    // Enter in E1 loads entry 3 from the month and year boxes: two grid rows and both totals at
    // 100, shown with three decimals.
    Press_Enter(child<QLineEdit>(&screen, "E1"));
    EXPECT_EQ(child<ResultGrid>(&screen, "DBGrid1")->model()->rowCount(), 2);
    EXPECT_EQ(text(&screen, "Edit1"), QStringLiteral("100.000"));
    EXPECT_EQ(text(&screen, "Edit2"), QStringLiteral("100.000"));
    EXPECT_EQ(child<QPlainTextEdit>(&screen, "E7")->toPlainText(), QStringLiteral("قيد الاختبار"));
    EXPECT_EQ(child<QDateEdit>(&screen, "E8")->date(), QDate(2019, 3, 15));
    // The description is one line of the ledger: Enter adds no line break to it.
    Press_Enter(child<QPlainTextEdit>(&screen, "E7"));
    EXPECT_EQ(child<QPlainTextEdit>(&screen, "E7")->toPlainText(), QStringLiteral("قيد الاختبار"));

    // The watcher answers Yes, which is what lets the line removal further down go through.
    MessageWatcher watcher({QStringLiteral("Yes")});
    // The debit line to 150: the sides differ and saving is refused.
    clickRow(&screen, "DBGrid1", rowOf(&screen, "DBGrid1", QStringLiteral("111"), true), false);
    EXPECT_EQ(text(&screen, "E2"), QStringLiteral("100.000"));
    EXPECT_EQ(text(&screen, "E3"), QStringLiteral("111"));
    EXPECT_EQ(text(&screen, "E4"), QStringLiteral("صندوق"));
    // Changing the selected debit line from 100 to 150 with B1 makes the debit total 150 against a
    // credit total of 100, so Edit1 loses its balanced colour.
    type(&screen, "E2", QStringLiteral("150"));
    click(&screen, "B1");
    EXPECT_EQ(text(&screen, "Edit1"), QStringLiteral("150.000"));
    EXPECT_EQ(text(&screen, "Edit2"), QStringLiteral("100.000"));
    EXPECT_NE(base(&screen, "Edit1"), QColor(0, 128, 128));
    // Saving with B2 and printing with BitBtn4 are both refused while the sides differ.
    click(&screen, "B2");
    EXPECT_EQ(watcher.last(), QStringLiteral("الجانب الدائن لا يساوي الجانب المدين"));
    click(&screen, "BitBtn4");
    EXPECT_EQ(watcher.last(), QStringLiteral("لا يمكن طباعة قيد غير متساوي الطرفين"));

    // The credit line goes and comes back at 150: balanced again, green after an addition.
    clickRow(&screen, "DBGrid1", rowOf(&screen, "DBGrid1", QStringLiteral("411"), false), true);
    EXPECT_EQ(watcher.last(), QStringLiteral("هل ترغب في حذف الحساب رقم 411 من القيد"));
    EXPECT_EQ(child<ResultGrid>(&screen, "DBGrid1")->model()->rowCount(), 1);
    type(&screen, "E3", QStringLiteral("411"));
    child<QLineEdit>(&screen, "E4")->setText(QStringLiteral("مبيعات"));
    type(&screen, "E2", QStringLiteral("150"));
    // BitBtn2 adds 411 back as a credit of 150, so both totals are 150 and Edit1 turns green.
    click(&screen, "BitBtn2");
    EXPECT_EQ(text(&screen, "Edit2"), QStringLiteral("150.000"));
    EXPECT_EQ(base(&screen, "Edit1"), QColor(0, 255, 0));

    // The voucher numbers the entry with the month as the month field showed it.
    click(&screen, "BitBtn4");
    // The preview is created as a child of the screen and deleted here.
    ReportPreview *preview = screen.findChild<ReportPreview *>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->document().title, QStringLiteral("سند قيد يومية رقم 03 / 3"));
    EXPECT_EQ(preview->document().pageCount(), 1);
    delete preview;

    // A successful save clears the form: Edit1 goes back to 0.000 and E1 is emptied.
    click(&screen, "B2");
    EXPECT_EQ(watcher.last(), QStringLiteral("تم تعديل القيد بنجاح"));
    EXPECT_EQ(text(&screen, "Edit1"), QStringLiteral("0.000"));
    EXPECT_TRUE(text(&screen, "E1").isEmpty());
    // Both lines now carry 150, keep the entry's description, and store the month as "03".
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entityno, mon, accno, madeen, daeen, description from details order by accno")),
              (QStringList{QStringLiteral("3|03|111|150.000|0.000|قيد الاختبار"), QStringLiteral("3|03|411|0.000|150.000|قيد الاختبار")}));
}

TEST_F(MaintenanceScreensTest, ModifyEntryAsAWholeUnderOneSequenceAYear)
{
    // Under whole-ledger numbering SE1 is disabled and its value is ignored, so setting it to 9
    // still loads entry 3.
    EntryNumbering::saveMethod(conn(), EntryNumbering::kWholeLedger);
    TModify_Entry screen(context, host());
    screen.show();
    EXPECT_FALSE(child<QSpinBox>(&screen, "SE1")->isEnabled());
    child<QSpinBox>(&screen, "SE1")->setValue(9);   // plays no part
    type(&screen, "E1", QStringLiteral("3"));
    Press_Enter(child<QLineEdit>(&screen, "E1"));
    ASSERT_EQ(child<ResultGrid>(&screen, "DBGrid1")->model()->rowCount(), 2);

    // With no account in hand "تعديل" changes the entry's date and description.
    MessageWatcher watcher;
    // With no line selected, B1 applies the new date and description to the whole entry, and B2
    // saves them.
    child<QDateEdit>(&screen, "E8")->setDate(QDate(2019, 4, 10));
    child<QPlainTextEdit>(&screen, "E7")->setPlainText(QStringLiteral("منقول"));
    click(&screen, "B1");
    click(&screen, "B2");
    EXPECT_EQ(watcher.texts(), QStringList{QStringLiteral("تم تعديل القيد بنجاح")});
    // Every line moves to month 04 with the new date and description, and the entitydesc row
    // follows with month 4.
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select distinct mon, xdate, description from details")),
              QStringList{QStringLiteral("04|2019-04-10|منقول")});
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entitymonth, entitydesc from entitydesc")), QStringList{QStringLiteral("4|منقول")});

    // The save cleared the screen, so printing asks for an entry number first.
    click(&screen, "BitBtn4");   // nothing loaded any more
    EXPECT_EQ(watcher.last(), QStringLiteral("يجب تحديد رقم القيد"));
}

TEST_F(MaintenanceScreensTest, UnbalancedEntriesListsAndOpensOneForCorrection)
{
    // Entry 4 is unbalanced: 70 debit against 60 credit, a difference of 10.
    Seed_Entry(conn(), 4, QDate(2019, 3, 20), {{"111", "70", "0"}, {"411", "0", "60"}}, QStringLiteral("ناقص"));
    MainWindow window(context);
    // Opened by command id through the window, so the screen lives in the window's MDI area
    // returned by background().
    auto *screen = qobject_cast<TUnBalanceEntity *>(window.openCommand(QStringLiteral("entries.unbalanced")));
    ASSERT_NE(screen, nullptr);
    auto &area = *window.background();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("قيود غير متوازنة"));
    EXPECT_TRUE(child<QCheckBox>(screen, "CheckBox1")->isChecked());
    // The end date defaults to thirty days after today.
    EXPECT_EQ(child<QDateEdit>(screen, "DTP2")->date(), QDate::currentDate().addDays(30));
    auto *grid = child<ResultGrid>(screen, "DBGrid2");

    MessageWatcher watcher;
    // B1 runs no query while neither radio button is chosen.
    click(screen, "B1");   // neither check chosen: nothing runs, nothing is said
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_TRUE(watcher.texts().isEmpty());

    // With CheckBox1 still checked, rb1 searches only today's month, where the seeded March 2019
    // entries are not found.
    child<QRadioButton>(screen, "rb1")->setChecked(true);
    click(screen, "B1");   // today's month holds nothing, and the screen says so
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(watcher.texts(), QStringList{QStringLiteral("لم يتم العثور على اي بيانات")});
    // Unchecking CheckBox1 widens the search, so entry 4 is found as the single unbalanced entry.
    child<QCheckBox>(screen, "CheckBox1")->setChecked(false);
    click(screen, "B1");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    // The grid headers are the raw column names, with the difference in column 5.
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("entityno"));
    EXPECT_EQ(grid->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("diff"));
    EXPECT_EQ(grid->horizontalHeader()->cursor().shape(), Qt::PointingHandCursor);

    // A double click opens entry 4 for correction in a second MDI subwindow: a TComplex_Entity in
    // Modify mode, with its two lines loaded.
    clickRow(screen, "DBGrid2", 0, true);
    ASSERT_EQ(area.subWindowList().size(), 2);
    auto *journal = area.subWindowList().last()->findChild<TComplex_Entity *>();
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(journal->mode(), TComplex_Entity::Mode::Modify);
    EXPECT_EQ(text(journal, "E1"), QStringLiteral("4"));
    EXPECT_EQ(child<ResultGrid>(journal, "DBGrid1")->model()->rowCount(), 2);

    // rb2 finds nothing and raises one more message, for two in all.
    child<QRadioButton>(screen, "rb2")->setChecked(true);
    click(screen, "B1");
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(watcher.texts().size(), 2);
}

TEST_F(MaintenanceScreensTest, DeleteEntryAsksThenDeletesAndNamesAMissingEntry)
{
    // The delete screen takes no host; its month and year boxes start from the working month.
    TDelete_Entry screen(context);
    screen.show();
    EXPECT_EQ(child<QSpinBox>(&screen, "SE2")->value(), 2019);
    EXPECT_EQ(child<QSpinBox>(&screen, "SE1")->value(), 3);
    MessageWatcher watcher({QStringLiteral("Yes")});
    type(&screen, "E1", QStringLiteral("3"));
    // The question carries a leading space as the screen raises it; after Yes the lines are gone
    // from details and E1 is cleared.
    click(&screen, "B1");
    EXPECT_EQ(watcher.texts(), (QStringList{QStringLiteral(" هل ترغب فعلاً في حذف هذا القيد"), QStringLiteral("تم حذف هذا القيد")}));
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select count(*) from details")), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(text(&screen, "E1").isEmpty());

    watcher.clear();
    type(&screen, "E1", QStringLiteral("3"));
    // A second deletion of number 3 is answered with the no-such-entry message, whose text ends
    // with a space.
    click(&screen, "B1");
    EXPECT_EQ(watcher.texts(), QStringList{QStringLiteral("لا يوجد قيد بهذا الرقم ")});
}

TEST_F(MaintenanceScreensTest, DeletionShowsTheEntryBeforeAskingAndDeletesOnlyThatEntry)
{
    // Entry 7 is dated first: renumbered from 1 it becomes 1, and number 3 goes to entry 5.
    Seed_Entry(conn(), 5, QDate(2019, 3, 16), {{"111", "50", "0"}, {"411", "0", "50"}}, QStringLiteral("الخامس"));
    // Entry 7 has three lines: 7 and 3 debit against 10 credit.
    Seed_Entry(conn(), 7, QDate(2019, 3, 1), {{"111", "7", "0"}, {"1101", "3", "0"}, {"411", "0", "10"}},
               QStringLiteral("السابع"));
    // One row per entry with its description, in number order, to see which number belongs to
    // which entry.
    const QString descriptions = QStringLiteral("select entityno, description from details group by entityno, description "
                                                "order by entityno");
    TDelete_Entry screen(context);
    screen.show();
    auto *grid = child<ResultGrid>(&screen, "DBGrid1");

    // Typed and answered no: the entry stands in the grid with its totals, and stays in the books.
    {
        // Answering No keeps the entry, but it stays shown: three grid rows and totals of 10.000
        // on each side.
        MessageWatcher watcher({QStringLiteral("No")});
        type(&screen, "E1", QStringLiteral("7"));
        click(&screen, "B1");
        EXPECT_EQ(watcher.texts(), QStringList{QStringLiteral(" هل ترغب فعلاً في حذف هذا القيد")});
        EXPECT_EQ(grid->model()->rowCount(), 3);
        EXPECT_EQ(text(&screen, "Edit1"), QStringLiteral("10.000"));
        EXPECT_EQ(text(&screen, "Edit2"), QStringLiteral("10.000"));
        EXPECT_EQ(text(&screen, "E7"), QStringLiteral("السابع"));
    }

    // Shown by Enter; another workstation then renumbers the month.
    type(&screen, "E1", QStringLiteral("3"));
    EXPECT_EQ(grid->model()->rowCount(), 0);
    {
        MessageWatcher watcher;
        // Enter shows entry 3 without raising any message.
        Press_Enter(child<QLineEdit>(&screen, "E1"));
        EXPECT_TRUE(watcher.texts().isEmpty());
    }
    EXPECT_EQ(text(&screen, "E7"), QStringLiteral("قيد الاختبار"));
    EXPECT_EQ(text(&screen, "Edit1"), QStringLiteral("100.000"));
    // A second connection plays the other workstation. Renumbering March 2019 from 1 in date order
    // gives 7 (1 March) the number 1, 3 (15 March) the number 2 and 5 (16 March) the number 3.
    Connection other(db().settings());
    other.open();
    EntryNumbering::renumber(other, EntryNumbering::kPerMonth, 3, 2019, true);
    const QStringList renumbered = Rows_Of(conn(), descriptions);
    ASSERT_EQ(renumbered, (QStringList{QStringLiteral("1|السابع"), QStringLiteral("2|قيد الاختبار"),
                                       QStringLiteral("3|الخامس")}));

    // Number 3 now names another entry: refused, nothing deleted, and what it names is shown.
    MessageWatcher watcher({QStringLiteral("Yes")});
    // Although the answer is Yes, the deletion is refused with kChangedSinceShown because number 3
    // names another entry now. The books are unchanged, and the screen reloads to show entry 5
    // with its 50.000 total.
    click(&screen, "B1");
    EXPECT_EQ(watcher.texts(), (QStringList{QStringLiteral(" هل ترغب فعلاً في حذف هذا القيد"), EntryDeletion::kChangedSinceShown}));
    EXPECT_EQ(Rows_Of(conn(), descriptions), renumbered);
    EXPECT_EQ(text(&screen, "E7"), QStringLiteral("الخامس"));
    EXPECT_EQ(text(&screen, "Edit1"), QStringLiteral("50.000"));

    // Asked again about the entry now shown, it goes.
    watcher.clear();
    // The second attempt deletes what number 3 now names, the former entry 5, and the grid
    // empties.
    click(&screen, "B1");
    EXPECT_EQ(watcher.texts(), (QStringList{QStringLiteral(" هل ترغب فعلاً في حذف هذا القيد"), QStringLiteral("تم حذف هذا القيد")}));
    EXPECT_EQ(Rows_Of(conn(), descriptions), (QStringList{QStringLiteral("1|السابع"), QStringLiteral("2|قيد الاختبار")}));
    EXPECT_EQ(grid->model()->rowCount(), 0);
}

TEST_F(MaintenanceScreensTest, AdjustingEntryWritesTheWordsAndTakesItsPlace)
{
    Seed_Entry(conn(), 4, QDate(2019, 3, 16), {{"111", "1", "0"}, {"411", "0", "1"}}, QStringLiteral("الرابع"));
    TComplex_Entity2 screen(context, host());
    screen.show();
    // The adjusting entry is dated 15 March under number 3, the number the seeded entry already
    // holds.
    child<QDateEdit>(&screen, "E8")->setDate(QDate(2019, 3, 15));
    type(&screen, "E1", QStringLiteral("3"));
    type(&screen, "E2", QStringLiteral("25"));
    // Enter in E2 formats 25 as 25.000 and fills Edit3 with Amount_In_Words of that text.
    Press_Enter(child<QLineEdit>(&screen, "E2"));
    EXPECT_EQ(text(&screen, "E2"), QStringLiteral("25.000"));
    EXPECT_EQ(text(&screen, "Edit3"), Amount_In_Words(QStringLiteral("25.000")));

    MessageWatcher watcher;
    // Adds 1101 as a debit (BitBtn1) and 111 as a credit (BitBtn2) at 25 each, so the sides
    // balance and Edit1 turns green.
    for (const auto &[acc, debit] : {std::pair{"1101", true}, std::pair{"111", false}}) {
        type(&screen, "E2", QStringLiteral("25"));
        type(&screen, "E3", QString::fromLatin1(acc));
        child<QLineEdit>(&screen, "E4")->setText(QStringLiteral("اسم"));
        click(&screen, debit ? "BitBtn1" : "BitBtn2");
    }
    EXPECT_EQ(base(&screen, "Edit1"), QColor(0, 255, 0));
    // Registering takes number 3 with an empty description, and the entries that held 3 and 4 move
    // up to 4 and 5.
    click(&screen, "B1");
    EXPECT_EQ(watcher.texts(), QStringList{QStringLiteral("تم تسجيل القيد بنجاح")});
    EXPECT_EQ(text(&screen, "E1"), QStringLiteral("3"));
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entityno, description from details group by entityno, description order by entityno")),
              (QStringList{QStringLiteral("3|"), QStringLiteral("4|قيد الاختبار"), QStringLiteral("5|الرابع")}));

    // B2 ends with the Finish message and leaves six rows in balancesheet.
    click(&screen, "B2");
    EXPECT_EQ(watcher.last(), QStringLiteral("Finish"));
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select count(*) from balancesheet")), QStringList{QStringLiteral("6")});
}

TEST_F(MaintenanceScreensTest, ChartButtonsOpenThePickerOrTheChartThroughTheHost)
{
    // Returns the first visible top-level TtvAcc_Chart, or nullptr when none is shown.
    const auto shownChart = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *c = qobject_cast<TtvAcc_Chart *>(w); c && c->isVisible())
                return c;
        return static_cast<TtvAcc_Chart *>(nullptr);
    };
    TComplex_Entity2 adjusting(context, host());
    TModify_Entry modify(context, host());
    // The adjusting entry takes the account back; the modification screen only looks it up.
    for (const auto &[screen, mode] : {std::pair<QWidget *, TtvAcc_Chart::Mode>{&adjusting, TtvAcc_Chart::Mode::Pick},
                                       std::pair<QWidget *, TtvAcc_Chart::Mode>{&modify, TtvAcc_Chart::Mode::Browse}}) {
        screen->show();
        // The same SpeedButton1 opens the chart through the host, in Pick mode for the adjusting
        // screen and Browse mode for the modify screen.
        child<QToolButton>(screen, "SpeedButton1")->click();
        TtvAcc_Chart *chart = shownChart();
        ASSERT_NE(chart, nullptr) << screen->objectName().toStdString();
        EXPECT_EQ(chart->mode(), mode) << screen->objectName().toStdString();
        // The chart is closed and pending events are processed before the next screen clicks, so
        // the search finds only the chart that click opened.
        chart->close();
        QApplication::processEvents();
    }
}

TEST_F(MaintenanceScreensTest, ScreensReadTheMethodAndThePeriodAgainWhenActivated)
{
    // The stored period that the search screen reads.
    conn().execute(QStringLiteral("insert into thismonth (xmonth, xyear) values (3, 2019)"));
    TModify_Entry modify(context, host());
    TDelete_Entry deletion(context);
    TSearch_Entry search(context, host());
    const QList<QWidget *> screens{&modify, &deletion, &search};
    for (QWidget *w : screens)
        w->show();
    EXPECT_TRUE(child<QSpinBox>(&modify, "SE1")->isEnabled());

    // Meanwhile the company goes over to one sequence a year and the working period moves on;
    // on the deletion screen the operator has chosen a month of their own.
    EntryNumbering::saveMethod(conn(), EntryNumbering::kWholeLedger);
    context.setWorkingMonth(QDate(2020, 5, 1));
    conn().execute(QStringLiteral("update thismonth set xmonth = 5, xyear = 2020"));
    child<QSpinBox>(&deletion, "SE1")->setValue(7);
    // A WindowActivate event sent straight to each screen triggers its rereading.
    for (QWidget *w : screens) {
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(w, &activation);
    }

    // Modify rereads the numbering method (SE1 disabled) and takes the year from the context.
    // Search takes both fields from thismonth, 5/2020. Deletion keeps the operator's month 7 and
    // its year 2019.
    EXPECT_FALSE(child<QSpinBox>(&modify, "SE1")->isEnabled());
    EXPECT_EQ(child<QSpinBox>(&modify, "SE2")->value(), 2020);
    EXPECT_EQ(child<QSpinBox>(&search, "SE1")->value(), 5);
    EXPECT_EQ(child<QSpinBox>(&search, "SE2")->value(), 2020);
    EXPECT_EQ(child<QSpinBox>(&deletion, "SE1")->value(), 7);
    EXPECT_EQ(child<QSpinBox>(&deletion, "SE2")->value(), 2019);
}

TEST_F(MaintenanceScreensTest, SearchByNumberTotalsTheEntryFromTheStoredPeriod)
{
    conn().execute(QStringLiteral("insert into thismonth (xmonth, xyear) values (3, 2019)"));
    TSearch_Entry screen(context, host());
    screen.show();
    // Search takes its month from thismonth, not from the context.
    EXPECT_EQ(child<QSpinBox>(&screen, "SE1")->value(), 3);
    type(&screen, "E1", QStringLiteral("3"));
    Press_Enter(child<QLineEdit>(&screen, "E1"));
    EXPECT_EQ(child<ResultGrid>(&screen, "DBGrid1")->model()->rowCount(), 2);
    EXPECT_EQ(text(&screen, "Edit1"), QStringLiteral("100.000"));
    // The entry is balanced, so Edit2 is green.
    EXPECT_EQ(base(&screen, "Edit2"), QColor(0, 255, 0));
    EXPECT_EQ(child<QPlainTextEdit>(&screen, "E7")->toPlainText(), QStringLiteral("قيد الاختبار"));
}

TEST_F(MaintenanceScreensTest, TheMainWindowRefreshesTheBalanceCopyBeforeModification)
{
    // Clears the month and year of the balance copy so that the refresh shows up in the check
    // below.
    conn().execute(QStringLiteral("update balancesheet set mon = null, yr = null"));
    MainWindow window(context);
    window.applyRights(true, {});
    // Opening the modify screen rewrites the balance copy's month and year from the working month
    // as 03/2019.
    QWidget *screen = window.openCommand(QStringLiteral("entries.modify"));
    ASSERT_NE(qobject_cast<TModify_Entry *>(screen), nullptr);
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select distinct mon, yr from balancesheet")), QStringList{QStringLiteral("03|2019")});
    // With the rights applied as given, each of these command ids also opens a screen.
    for (const char *id : {"entries.adjusting", "entries.delete", "search.byNumber", "search.byDate", "search.byAccount",
                           "search.byAmount", "entries.unbalanced"})
        EXPECT_NE(window.openCommand(QString::fromLatin1(id)), nullptr) << id;
}

} // namespace
