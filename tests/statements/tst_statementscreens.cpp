// The trial balance, assignment and closing-stock screens as an operator meets them in the
// main window.
#include "app/core/appcontext.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "reports/ui/reportpreview.h"
#include "shell/ui/mainbackground.h"
#include "shell/ui/mainwindow.h"
#include "statements/core/trialbalance.h"
#include "statements/ui/tbalance_sheet.h"
#include "store/amountwords.h"
#include "tests/statements/statementstest.h"
#include "tests/support/mainwindowshown.h"
#include "tests/support/screentesting.h"
#include "tests/support/gridrows.h"
#include "tests/support/guiapplication.h"
#include "tests/support/messagewatcher.h"
#include "tests/support/workstation.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {


QDate d(int y, int m, int day) { return QDate(y, m, day); }

// Opens the main window on a test workstation whose working month is March 2024, so each test
// meets the screens as an operator does.
class StatementScreensTest : public StatementsTest
{
protected:
    void SetUp() override
    {
        StatementsTest::SetUp();
        if (HasFatalFailure())
            return;
        (void)kDeviceListFirst;
        Gui_Application();
        // thismonth is emptied and given the single row 3/2024 before the workstation opens.
        db().empty({QStringLiteral("thismonth")});
        conn().execute(QStringLiteral("insert into thismonth (xmonth, xyear) values (3, 2024)"));
        Open_Test_Workstation(m_context, db().settings());
        m_context.GenOpName = QStringLiteral("clerk");
        m_context.GenCompName = QStringLiteral("شركة التجربة");
        // The working month sets the screens' defaults, such as 1 March 2024 in the closing-stock
        // date.
        m_context.setWorkingMonth(QDate(2024, 3, 1));
        m_window = Show_Main_Window(m_context);
        // Focus checks need the window active, so the set-up waits for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        settle();
    }

    // Closes the window SetUp opened.
    void TearDown() override { Close_Main_Window(m_window); }

    static void settle() { Settle_Events(); }

    QWidget *open(const char *id) { return Open_Command(*m_window, id); }

    template <typename W>
    static W *child(QWidget *screen, const char *name) { return Screen_Child<W>(screen, name); }
    // Whether the field holds the focus once the main window is active again after a message
    // (the offscreen platform gives the activation back to nobody).
    bool hasFocusAgain(QWidget *field)
    {
        settle();
        QApplication::setActiveWindow(m_window.get());
        settle();
        return field->hasFocus();
    }
    static QString text(QWidget *screen, const char *name) { return child<QLineEdit>(screen, name)->text(); }
    static void click(QWidget *screen, const char *name) { child<QPushButton>(screen, name)->click(); }
    // The Base colour is where the screens show their green or red.
    static QColor base(QWidget *screen, const char *name) { return child<QLineEdit>(screen, name)->palette().color(QPalette::Base); }

    static QStringList gridRows(QWidget *screen, const char *name) { return Grid_Rows(*child<ResultGrid>(screen, name)->resultModel()); }

    // Fills from, to and level, then presses B1 to compute.
    void computeTrialBalance(QWidget *screen, int level, const QDate &from, const QDate &to)
    {
        child<QDateEdit>(screen, "dtp1")->setDate(from);
        child<QDateEdit>(screen, "dtp2")->setDate(to);
        child<QSpinBox>(screen, "se1")->setValue(level);
        click(screen, "B1");
    }

    // March 2024 balanced, with one line before it that has no opposite line.
    void seedBooks()
    {
        Seed_Entry(conn(), 1, d(2024, 2, 28), {{"121", "100", "0"}, {"211", "0", "100"}}, QStringLiteral("قبل"));
        // This one-sided line of 7.5 on 13 leaves the figures before March unbalanced: 107.5 debit
        // against 100 credit.
        Seed_Entry(conn(), 2, d(2024, 2, 28), {{"13", "7.5", "0"}}, QStringLiteral("طرف واحد"));
        // Entry numbers 1 and 2 are used again in March; the two March entries balance.
        Seed_Entry(conn(), 1, d(2024, 3, 1), {{"1201", "1250.125", "0"}, {"21", "0", "1250.125"}}, QStringLiteral("اول يوم"));
        Seed_Entry(conn(), 2, d(2024, 3, 31), {{"21", "150", "0"}, {"12", "0", "150"}}, QStringLiteral("اخر يوم"));
    }

    AppContext m_context;
    std::unique_ptr<MainWindow> m_window;
};

const QColor kGreen(0, 255, 0), kRed(255, 0, 0);

TEST_F(StatementScreensTest, TrialBalanceShowsTheComputedFiguresTotalsAndColours)
{
    seedBooks();
    QWidget *screen = open("statements.trialBalance");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("التقارير/ميزان المراجعة بالمجاميع والارصدة"));
    EXPECT_TRUE(child<QCheckBox>(screen, "chk1")->isChecked());
    // Levels run from 1 to 5.
    EXPECT_EQ(child<QSpinBox>(screen, "se1")->maximum(), 5);
    for (const char *box : {"Edit1", "Edit2", "Edit3", "Edit5"})
        EXPECT_TRUE(text(screen, box).isEmpty()) << box;

    // Nothing prints before a first computation.
    click(screen, "B3");
    // Pressing B3 before any computation opens no preview.
    EXPECT_EQ(screen->findChild<ReportPreview *>(), nullptr);

    computeTrialBalance(screen, 2, d(2024, 3, 1), d(2024, 3, 31));
    // Row 12 opens with 100 from 121 in February, debits 1,250.125 from 1201 and credits 150,
    // ending at 100 + 1,250.125 - 150 = 1,200.125; 21 mirrors it on the credit side; 13 carries
    // only its earlier 7.5.
    EXPECT_EQ(gridRows(screen, "DBGrid2"),
              (QStringList{QStringLiteral("12|النقدية|100.000|0.000|1,250.125|150.000|1,200.125|0.000"),
                           QStringLiteral("13|المدينون|7.500|0.000|0.000|0.000|7.500|0.000"),
                           QStringLiteral("21|الدائنون|0.000|100.000|150.000|1,250.125|0.000|1,200.125")}));
    const QStringList boxes = {text(screen, "edt1"), text(screen, "edt2"), text(screen, "Edit1"),
                               text(screen, "Edit2"), text(screen, "Edit3"), text(screen, "Edit5")};
    // Earlier totals 107.5 and 100; period totals 1,250.125 + 150 = 1,400.125 on each side;
    // closing totals 1,200.125 + 7.5 = 1,207.625 against 1,200.125.
    EXPECT_EQ(boxes, (QStringList{"107.500", "100.000", "1,400.125", "1,400.125", "1,207.625", "1,200.125"}));
    // Equal period totals turn green, while the unequal closing and earlier totals turn red.
    EXPECT_EQ(base(screen, "Edit1"), kGreen);
    EXPECT_EQ(base(screen, "Edit2"), kGreen);
    EXPECT_EQ(child<QLineEdit>(screen, "Edit1")->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(base(screen, "Edit3"), kRed);
    EXPECT_EQ(child<QLineEdit>(screen, "Edit5")->palette().color(QPalette::Text), QColor(255, 255, 0));
    EXPECT_EQ(base(screen, "edt1"), kRed);

    // Rows with a period debit stand out; 13 has none.
    ResultTableModel *model = child<ResultGrid>(screen, "DBGrid2")->resultModel();
    // Row 0 (12) has a period debit, so its background is pink.
    EXPECT_EQ(model->data(model->index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(255, 204, 204));
    EXPECT_FALSE(model->isDebitRow(1));
    EXPECT_TRUE(model->isDebitRow(2));

    // The same figures as the computation, labelled with the inputs they came from.
    click(screen, "B3");
    // Once computed, B3 opens a preview over the result the screen keeps; deleting the preview
    // closes it.
    ReportPreview *preview = screen->findChild<ReportPreview *>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->document().title, QStringLiteral("ميزان المراجعة بالمجاميع والارصدة"));
    delete preview;
    auto *balance = qobject_cast<TBalance_Sheet *>(screen);
    ASSERT_NE(balance, nullptr);
    ASSERT_TRUE(balance->result().has_value());
    const TrialBalance::Result expected = TrialBalance::compute(conn(), {2, true, d(2024, 3, 1), d(2024, 3, 31)});
    EXPECT_EQ(rowsText(balance->result()->rows), rowsText(expected.rows));

    // A level without lines: an empty grid and equal zero totals.
    computeTrialBalance(screen, 5, d(2024, 3, 1), d(2024, 3, 31));
    // Level 5 holds no account with lines, so the grid is empty and both totals are 0.000, equal
    // and therefore green.
    EXPECT_TRUE(gridRows(screen, "DBGrid2").isEmpty());
    EXPECT_EQ(text(screen, "Edit1"), QStringLiteral("0.000"));
    EXPECT_EQ(base(screen, "Edit3"), kGreen);

    // Enter from the to-date reaches the level, and from the level "عرض".
    Press_Enter(child<QDateEdit>(screen, "dtp2"));
    // Enter in the to-date moves on to the level box.
    EXPECT_TRUE(child<QSpinBox>(screen, "se1")->hasFocus());
}

// Two screens of one operator share one connection, yet each keeps the rows of its own last
// computation for its grid and its report.
TEST_F(StatementScreensTest, TwoTrialBalanceScreensKeepTheirOwnRows)
{
    seedBooks();
    QWidget *first = open("statements.trialBalance");
    QWidget *second = open("statements.trialBalance");
    QWidget *period = open("statements.periodTrial");
    ASSERT_TRUE(first && second && period && first != second);
    // Level 1 over March on one screen, level 3 from January to 28 February on another screen of
    // the same command.
    computeTrialBalance(first, 1, d(2024, 3, 1), d(2024, 3, 31));
    computeTrialBalance(second, 3, d(2024, 1, 1), d(2024, 2, 28));
    // The period screen takes its year from the working month.
    EXPECT_EQ(child<QSpinBox>(period, "SE2")->value(), 2024);
    child<QDateEdit>(period, "DTP1")->setDate(d(2024, 2, 28));
    click(period, "B1");

    EXPECT_EQ(gridRows(first, "DBGrid2"),
              (QStringList{QStringLiteral("1|الاصول|107.500|0.000|1,250.125|150.000|1,207.625|0.000"),
                           QStringLiteral("2|الخصوم|0.000|100.000|150.000|1,250.125|0.000|1,200.125")}));
    // Everything from 1 January to 28 February falls inside the range, so the earlier columns are
    // 0.
    EXPECT_EQ(gridRows(second, "DBGrid2"),
              (QStringList{QStringLiteral("121|الصندوق|0.000|0.000|100.000|0.000|100.000|0.000"),
                           QStringLiteral("211|المورد|0.000|0.000|0.000|100.000|0.000|100.000")}));
    // The period screen's six columns keep the one-sided 7.5 on 13, so its debit total of 107.500
    // and its balance turn red.
    EXPECT_EQ(gridRows(period, "DBGrid2"),
              (QStringList{QStringLiteral("121|الصندوق|100.000|0.000|100.000|0.000"),
                           QStringLiteral("13|المدينون|7.500|0.000|7.500|0.000"),
                           QStringLiteral("211|المورد|0.000|100.000|0.000|100.000")}));
    EXPECT_EQ(text(period, "Edit1"), QStringLiteral("107.500"));
    EXPECT_EQ(base(period, "Edit1"), kRed);
    EXPECT_EQ(base(period, "Edit3"), kRed);

    click(first, "B3");
    ReportPreview *preview = first->findChild<ReportPreview *>();
    ASSERT_NE(preview, nullptr);
    // The first screen's report still carries level 1, though the second computed level 3 after
    // it.
    EXPECT_EQ(qobject_cast<TBalance_Sheet *>(first)->result()->inputs.level, 1);
    delete preview;
}

TEST_F(StatementScreensTest, AssignmentAddsRefusesAndRemovesWithoutTouchingTheLedger)
{
    seedBooks();
    QWidget *screen = open("statements.assignMOTAJ");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("ضبط الحسابات"));
    EXPECT_EQ(child<QLabel>(screen, "lblTitle")->text(), QStringLiteral("ضبط حساب المتاجرة"));
    auto *e3 = child<QLineEdit>(screen, "E3");

    // Digits and one point, ten characters at most.
    e3->setFocus();
    // The letter and the second point are refused, leaving 12.34.
    QTest::keyClicks(e3, QStringLiteral("12a.3.4"));
    EXPECT_EQ(e3->text(), QStringLiteral("12.34"));
    e3->clear();
    // Twelve digits are cut at ten.
    QTest::keyClicks(e3, QStringLiteral("123456789012"));
    EXPECT_EQ(e3->text(), QStringLiteral("1234567890"));

    // The watcher answers No to any question and records every message shown.
    auto watcher = std::make_unique<MessageWatcher>(QStringList{QStringLiteral("No")});
    struct Case
    {
        const char *field, *account, *button;
        QString message;   // empty: accepted
    };
    // 121 goes to the debit side by Enter, is refused there a second time, 999 is refused, then
    // 121 and 41 go to the credit side by button and by Enter.
    const Case cases[] = {
        {"E3", "121", nullptr, {}},
        {"E3", "121", "B1", QStringLiteral("هذا الحساب موجود سابقاً")},
        {"E3", "999", "B1", QStringLiteral("يجب تحديد رقم واسم الحساب")},
        {"Edit1", "121", "B2", {}},
        {"Edit1", "41", nullptr, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.account);
        watcher->clear();
        auto *field = child<QLineEdit>(screen, c.field);
        field->setFocus();
        field->setText(QString::fromLatin1(c.account));
        if (c.button)
            click(screen, c.button);
        else
            Press_Enter(field);
        EXPECT_EQ(watcher->last(), c.message);
        // An accepted account clears its field; a refused one stays, and the field gets the focus
        // back.
        EXPECT_EQ(field->text().isEmpty(), c.message.isEmpty());
        if (!c.message.isEmpty())
            EXPECT_TRUE(hasFocusAgain(field));
    }
    EXPECT_EQ(gridRows(screen, "DBGrid1"), QStringList{QStringLiteral("121|الصندوق")});
    EXPECT_EQ(gridRows(screen, "DBGrid2"), (QStringList{QStringLiteral("121|الصندوق"), QStringLiteral("41|المبيعات")}));

    // The same account under another code.
    QWidget *other = open("statements.assignERAD");
    // Duplicates are judged within one code, so 121 goes under ERAD though MOTAJ already has it.
    child<QLineEdit>(other, "E3")->setText(QStringLiteral("121"));
    click(other, "B1");
    EXPECT_EQ(gridRows(other, "DBGrid1"), QStringList{QStringLiteral("121|الصندوق")});

    // A double click asks; "No" keeps the row, "Yes" takes off only that side of that code.
    auto *grid = child<ResultGrid>(screen, "DBGrid1");
    watcher->clear();
    // The watcher answers No, so the row stays.
    emit grid->doubleClicked(grid->model()->index(0, 0));
    EXPECT_EQ(watcher->texts(), QStringList{QStringLiteral("هل ترغب فعلاً في حذف هذا البند")});
    EXPECT_EQ(gridRows(screen, "DBGrid1").size(), 1);
    // The No watcher goes before a Yes one is made, so only one of them answers.
    watcher.reset();
    MessageWatcher yes({QStringLiteral("Yes")});
    emit grid->doubleClicked(grid->model()->index(0, 0));
    EXPECT_TRUE(gridRows(screen, "DBGrid1").isEmpty());
    // Only MOTAJ's debit row went; ERAD's 121 and MOTAJ's credit rows remain.
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select rep, accno from madeen order by rep")), QStringList{QStringLiteral("ERAD|121")});
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select rep, accno from daeen order by accno")),
              (QStringList{QStringLiteral("MOTAJ|121"), QStringLiteral("MOTAJ|41")}));
    // seedBooks wrote 2 + 1 + 2 + 2 = 7 lines, and the assignment screens changed none of them.
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select count(*) from details")), QStringList{QStringLiteral("7")});
}

TEST_F(StatementScreensTest, ClosingStockIsSavedAfterTheQuestionThenListedAndRemoved)
{
    // A sale line of entity 5 in December 2024 puts a credit of 40 on 15011.
    Seed_Entry(conn(), 5, d(2024, 12, 1), {{"15011", "0", "40"}, {"121", "40", "0"}}, QStringLiteral("بيع"));
    QWidget *stock = open("statements.closingStock");
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->windowTitle(), QStringLiteral("تسجيل قيمة بضاعة آخر المدة"));
    auto *date = child<QDateEdit>(stock, "E8");
    EXPECT_EQ(date->date(), d(2024, 3, 1));
    // LB1 shows the month's next entity number: 1 for a March without entries, 6 in December after
    // entity 5.
    EXPECT_EQ(child<QLabel>(stock, "LB1")->text(), QStringLiteral("1"));
    date->setDate(d(2024, 12, 31));
    EXPECT_EQ(child<QLabel>(stock, "LB1")->text(), QStringLiteral("6"));

    // The value is rewritten and read out in words when the field is left.
    auto *value = child<QLineEdit>(stock, "E2");
    value->setFocus();
    QTest::keyClicks(value, QStringLiteral("12.5"));
    // Leaving the field formats the value to three decimals and writes it out in words.
    child<QLineEdit>(stock, "E3")->setFocus();
    EXPECT_EQ(value->text(), QStringLiteral("12.500"));
    EXPECT_EQ(text(stock, "Edit2"), Amount_In_Words(QStringLiteral("12.500")));

    auto watcher = std::make_unique<MessageWatcher>(QStringList{QStringLiteral("No")});
    // Saving without an account is refused, and the account field gets the focus back.
    click(stock, "B1");
    EXPECT_EQ(watcher->last(), QStringLiteral("يجب تحديد الحساب"));
    EXPECT_TRUE(hasFocusAgain(child<QLineEdit>(stock, "E3")));
    child<QLineEdit>(stock, "E3")->setText(QStringLiteral("15011"));
    watcher->clear();
    // With an account, saving asks first, naming the date and the value; No leaves details with
    // the sale line only.
    click(stock, "B1");
    ASSERT_EQ(watcher->texts().size(), 1);
    EXPECT_TRUE(watcher->last().contains(QStringLiteral("31/12/2024")));
    EXPECT_TRUE(watcher->last().contains(QStringLiteral("12.500")));
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select count(*) from details where accno = '15011'")), QStringList{QStringLiteral("1")});
    watcher = std::make_unique<MessageWatcher>(QStringList{QStringLiteral("Yes")});
    click(stock, "B1");
    EXPECT_EQ(watcher->last(), QStringLiteral("تمت عملية الحفظ"));
    watcher.reset();
    // Yes saves a debit of 12.5 on 15011 as entity 6 of period 12/2024, with a matching analysis
    // row.
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entityno, mon, yr, madeen, daeen from details where accno = '15011' and madeen > 0")),
              QStringList{QStringLiteral("6|12|2024|12.500|0.000")});
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select count(*) from analysis where accno = '15011' and madeen = 12.5")),
              QStringList{QStringLiteral("1")});
    // The fields clear, the date stays, and the next number moves on to 7.
    EXPECT_TRUE(text(stock, "E3").isEmpty());
    EXPECT_TRUE(text(stock, "E2").isEmpty());
    EXPECT_EQ(date->date(), d(2024, 12, 31));
    EXPECT_EQ(child<QLabel>(stock, "LB1")->text(), QStringLiteral("7"));

    // The removal lists the value apart from the sale's line, asks, and deletes the value only.
    QWidget *removal = open("statements.closingStockDelete");
    ASSERT_NE(removal, nullptr);
    child<QLineEdit>(removal, "E1")->setText(QStringLiteral("15011"));
    // BitBtn3 lists the account's lines: the saved value in DBGrid1, the sale line in DBGrid2.
    click(removal, "BitBtn3");
    EXPECT_EQ(gridRows(removal, "DBGrid1"), QStringList{QStringLiteral("31/12/2024|6|12.500|0.000|بضاعة آخر المدة")});
    EXPECT_EQ(gridRows(removal, "DBGrid2"), QStringList{QStringLiteral("01/12/2024|5|0.000|40.000|بضاعة آخر المدة")});
    MessageWatcher answers({QStringLiteral("Yes")});
    // BitBtn1 asks, naming the account, then reports one line deleted.
    click(removal, "BitBtn1");
    ASSERT_EQ(answers.texts().size(), 2);
    EXPECT_TRUE(answers.texts().at(0).contains(QStringLiteral("15011")));
    EXPECT_EQ(answers.texts().at(1), QStringLiteral("تم حذف 1 سطر"));
    EXPECT_TRUE(gridRows(removal, "DBGrid1").isEmpty());
    // Only the sale line of entity 5 is left on 15011.
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entityno, madeen, daeen from details where accno = '15011'")),
              QStringList{QStringLiteral("5|0.000|40.000")});
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select count(*) from balancesheet where accno = '15011'")), QStringList{QStringLiteral("1")});
}

} // namespace
