// The operator and company screens as an administrator meets them in the main window.
#include "access/core/operatorrights.h"
#include "access/core/passwordhash.h"
#include "access/core/sqlconsole.h"
#include "accounts/core/accountchart.h"
#include "access/ui/consoleresultmodel.h"
#include "access/ui/tportfolio.h"
#include "access/ui/tportfoliolist.h"
#include "access/ui/tsqlconsole.h"
#include "app/core/appcontext.h"
#include "shell/ui/mainbackground.h"
#include "shell/ui/mainwindow.h"
#include "store/dberror.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "store/rightsgate.h"
#include "shell/ui/mainstatusbar.h"
#include "tests/entries/entrytestdata.h"
#include "tests/support/screentesting.h"
#include "tests/support/companydatabasetest.h"
#include "tests/support/guiapplication.h"
#include "tests/support/messagewatcher.h"
#include "tests/support/testcentral.h"
#include "tests/support/workstation.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace {

// The group the workstation is opened with and the group of the company added in SetUp. A company
// added under kGroup + 1 is expected to stay off the company list.
constexpr int kGroup = 3;
// The refusal text that every test expects when a command is opened without the needed right or
// level.
const QString kNoRight = QStringLiteral("لا تملك صلاحية استخدام هذا الامر");

class AccessScreensTest : public CompanyDatabaseTest
{
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // The application object has to exist before the MainWindow below is built.
        Gui_Application();
        // With these tables empty the clerk holds no right until a test saves one, and no
        // company-operator row is left from an earlier test.
        db().empty({QStringLiteral("Rights"), QStringLiteral("usersComp"), QStringLiteral("thismonth")});
        Open_Test_Workstation(m_context, db().settings(), Test_Workstation_Config(m_central.name(), kGroup, true));
        // Makes the test's own company database the context's current company.
        m_context.GenDataBase = db().name();
        m_central.addCompany(kGroup, QStringLiteral("الاولى"), db().name());
        m_central.addOperator(QStringLiteral("clerk"), QStringLiteral("c1"), 1);
        m_central.addOperator(QStringLiteral("chief"), QStringLiteral("c3"), 3);
        // m_window is still null at this point, so signInAs only sets the name and level. The
        // rights are loaded once the window exists.
        signInAs(QStringLiteral("clerk"), 1);
        m_window = std::make_unique<MainWindow>(m_context);
        m_window->show();
        m_window->loadRights();
    }

    void TearDown() override { Close_Main_Window(m_window); }

    // Switches the signed-in operator without going through sign-in. Only the context's name and
    // level change, and the window reloads its rights so its commands follow the new operator.
    void signInAs(const QString &name, int level)
    {
        m_context.GenOpName = name;
        m_context.OperatorLevel = level;
        if (m_window)
            m_window->loadRights();
    }

    static void settle() { Settle_Events(); }

    template <typename T>
    static T *child(QWidget *screen, const char *name)
    {
        // Uses EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function
        // that returns a value. The caller gets null and the missing object name is recorded.
        T *w = screen->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    int centralCount(const QString &sql)
    {
        // The caller's SQL has to name its count column n.
        Query q(m_central.connection());
        q.add(sql).open();
        return q.field(QStringLiteral("n")).toInt();
    }

    TestCentralDatabase m_central;
    AppContext m_context;
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(AccessScreensTest, TheConsoleNeedsItsRightAndBelowLevelThreeARightsRow)
{
    {
        MessageWatcher ok;
        // A level 1 clerk with no rights row is refused and sees exactly one message.
        EXPECT_EQ(m_window->openCommand(QStringLiteral("access.sqlConsole")), nullptr);
        EXPECT_EQ(ok.texts(), QStringList{kNoRight});
    }
    // With M29 saved the console opens. The window only sees the change after loadRights.
    OperatorRights(conn()).save(QStringLiteral("clerk"), {QStringLiteral("M29")});
    m_window->loadRights();
    EXPECT_NE(m_window->openCommand(QStringLiteral("access.sqlConsole")), nullptr);

    // Saving again replaces the clerk's set. With only M3 he loses the console.
    OperatorRights(conn()).save(QStringLiteral("clerk"), {QStringLiteral("M3")});
    m_window->loadRights();
    EXPECT_EQ(m_window->openCommand(QStringLiteral("access.sqlConsole")), nullptr);

    // Level 3 opens it with no rights row saved for chief.
    signInAs(QStringLiteral("chief"), 3);
    EXPECT_NE(m_window->openCommand(QStringLiteral("access.sqlConsole")), nullptr);
}

// What is taken from an operator on another workstation is gone at his next command: the
// register's status and level and the company's rights are read again as a command opens, and
// the writes he reaches afterwards refuse him too.
TEST_F(AccessScreensTest, AnOperatorLoweredOrRemovedElsewhereLosesItAtHisNextCommand)
{
    Query id(m_central.connection());
    id.add(QStringLiteral("select id from users where username = 'chief'")).open();
    // The context gets chief's real id from the central users table and acts for him, so the
    // checks made as commands open concern this operator's row.
    m_context.GenOpID = id.field(QStringLiteral("id")).toString();
    m_context.actFor(ActingOperator::signedIn(QStringLiteral("chief"), 3, true, db().name()));
    signInAs(QStringLiteral("chief"), 3);
    // Level 3 plus a single saved right. After he drops to level 1, the chart is refused while
    // journal books still opens on that right alone.
    OperatorRights(conn()).save(QStringLiteral("chief"), {Right::JournalBooks});
    QWidget *chart = m_window->openCommand(QStringLiteral("accounts.chart"));
    EXPECT_NE(chart, nullptr);

    // The level is changed straight in the central table, as another workstation would change it.
    // The window is not told.
    m_central.connection().execute(QStringLiteral("update users set OperatorLevel = 1 where username = 'chief'"));
    {
        MessageWatcher refused;
        EXPECT_EQ(m_window->openCommand(QStringLiteral("accounts.chart")), nullptr);
        EXPECT_EQ(refused.texts(), QStringList{kNoRight});
    }
    // The refused command also brought the context's level down to the central value.
    EXPECT_EQ(m_context.OperatorLevel, 1);
    EXPECT_EQ(m_window->statusPanels()->panelText(9), QStringLiteral("1"));
    // The chart screen opened before he was lowered cannot write either.
    EXPECT_THROW(AccountChart(m_context.companyConnection).rename(QStringLiteral("1"), QStringLiteral("x")), InputError);
    // Lowered but still active, he keeps what JournalBooks grants.
    EXPECT_NE(m_window->openCommand(QStringLiteral("ledgers.journalBooks")), nullptr);

    // Status 0 marks him as removed in the register.
    m_central.connection().execute(QStringLiteral("update users set status = 0 where username = 'chief'"));
    {
        MessageWatcher refused;
        EXPECT_EQ(m_window->openCommand(QStringLiteral("ledgers.journalBooks")), nullptr);
        ASSERT_EQ(refused.texts().size(), 1);
        EXPECT_TRUE(refused.texts().first().contains(QStringLiteral("لم يعد المشغل chief فعالاً")));
    }
    // The action itself is disabled, and is not only refused when triggered.
    EXPECT_FALSE(m_window->action(QStringLiteral("ledgers.journalBooks"))->isEnabled());
    // The gate on the company connection refuses as well, so a write reached from a screen that is
    // already open fails too.
    EXPECT_THROW(RightsGate::require(m_context.companyConnection, Right::JournalBooks), InputError);
}

// LOAD DATA LOCAL would let the console read any file of the workstation, info.txt included.
TEST_F(AccessScreensTest, TheConsoleCannotLoadALocalFile)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("info.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("db_password=secret\n");
    file.close();
    // The target table exists and is empty, so a refused load can be told apart from one that put
    // rows in.
    conn().execute(QStringLiteral("create table if not exists loaded (line varchar(100))"));
    conn().execute(QStringLiteral("delete from loaded"));
    // Built from the company database's settings instead of being handed the shared connection.
    SqlConsole console(db().settings());
    // The server error ends the statement, and the zero count then confirms that no line of the
    // file arrived.
    EXPECT_THROW(console.run(QStringLiteral("load data local infile '%1' into table loaded").arg(file.fileName())), DbError);
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select count(*) from loaded")), QStringList{QStringLiteral("0")});
}

TEST_F(AccessScreensTest, TheConsoleRunsOnItsOwnSessionAndReadsLargeResultsInPages)
{
    signInAs(QStringLiteral("chief"), 3);
    auto *console = qobject_cast<TSqlConsole *>(m_window->openCommand(QStringLiteral("access.sqlConsole")));
    ASSERT_NE(console, nullptr);
    auto *memo = child<QPlainTextEdit>(console, "Memo1");
    auto *run = child<QPushButton>(console, "Button1");
    auto *grid = child<QTableView>(console, "DBGrid1");
    MessageWatcher ok;

    // seq_1_to_1200 is a MariaDB sequence-engine table with 1200 rows. The grid first holds
    // kPageRows of them, and fetchMore brings in the rest.
    memo->setPlainText(QStringLiteral("select seq, 'سطر' as label from seq_1_to_1200"));
    run->click();
    EXPECT_EQ(ok.last(), QStringLiteral("Ok"));
    EXPECT_EQ(grid->model()->columnCount(), 2);
    EXPECT_EQ(grid->model()->rowCount(), SqlConsole::kPageRows);
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, 1)).toString(), QStringLiteral("سطر"));
    // Fetches until the model reports nothing left, so all 1200 rows must arrive through paging.
    while (grid->model()->canFetchMore({}))
        grid->model()->fetchMore({});
    EXPECT_EQ(grid->model()->rowCount(), 1200);

    // What the console's session does stays in it.
    for (const char *sql : {"use information_schema", "set autocommit=0", "create temporary table acclist (x int)"}) {
        memo->setPlainText(QString::fromLatin1(sql));
        run->click();
    }
    // Read on the company connection, this must still report the company database and autocommit
    // 1, and must still find acclist.
    Query current(m_context.companyConnection);
    current.add(QStringLiteral("select database() as db, @@autocommit as ac, (select count(*) from acclist) as n")).open();
    EXPECT_EQ(current.field(QStringLiteral("db")).toString(), db().name());
    EXPECT_EQ(current.field(QStringLiteral("ac")).toInt(), 1);

    // The console returns to the company database and fills the grid with one row, so the next
    // check shows that a failed statement empties it.
    memo->setPlainText(QStringLiteral("use %1").arg(db().name()));
    run->click();
    memo->setPlainText(QStringLiteral("select 1 as one"));
    run->click();
    ASSERT_EQ(grid->model()->rowCount(), 1);
    ok.clear();
    memo->setPlainText(QStringLiteral("Select * From  Movement"));
    run->click();
    ASSERT_EQ(ok.texts().size(), 1);
    // The server's own error text is shown as it stands.
    EXPECT_TRUE(ok.last().contains(QStringLiteral("doesn't exist"))) << ok.last().toStdString();
    EXPECT_EQ(grid->model()->rowCount(), 0);

    ok.clear();
    memo->setPlainText(QStringLiteral("select 1 as one"));
    run->click();
    // An update returns no result set. It is still answered with Ok, and the grid is left with no
    // columns.
    memo->setPlainText(QStringLiteral("update sermethod set SerMethod = SerMethod"));
    run->click();
    EXPECT_EQ(ok.texts(), (QStringList{QStringLiteral("Ok"), QStringLiteral("Ok")}));
    EXPECT_EQ(grid->model()->columnCount(), 0);
}

TEST_F(AccessScreensTest, AddingChangingAndRemovingOperatorsThroughTheirScreens)
{
    signInAs(QStringLiteral("chief"), 3);
    QWidget *add = m_window->openCommand(QStringLiteral("access.newOperator"));
    ASSERT_NE(add, nullptr);
    auto *password = child<QLineEdit>(add, "E3");
    {
        MessageWatcher ok;
        password->setFocus();
        // A space typed into the password is dropped, with one warning, and the rest of the text
        // is kept.
        QTest::keyClicks(password, QStringLiteral("a b"));
        EXPECT_EQ(password->text(), QStringLiteral("ab"));
        EXPECT_EQ(ok.texts(), QStringList{QStringLiteral("الفراغ غير مقبول")});
    }
    {
        MessageWatcher ok;
        child<QLineEdit>(add, "E2")->setText(QStringLiteral("نادية"));
        child<QLineEdit>(add, "E4")->setText(QStringLiteral("ab"));
        child<QPushButton>(add, "AddButton")->click();
        EXPECT_EQ(ok.texts(), QStringList{QStringLiteral("تمت عملية الاضافة بنجاح")});
        // A successful add clears the name so that the next operator can be entered.
        EXPECT_TRUE(child<QLineEdit>(add, "E2")->text().isEmpty());
    }
    // An operator added through this screen is stored at level 1.
    EXPECT_EQ(centralCount(QStringLiteral("select count(*) as n from users where username = 'نادية' and OperatorLevel = 1")), 1);

    // The password screen lists her now; level 3 sets it without the old one.
    QWidget *change = m_window->openCommand(QStringLiteral("access.changePassword"));
    ASSERT_NE(change, nullptr);
    auto *names = child<QComboBox>(change, "ACB1");
    names->setCurrentIndex(names->findText(QStringLiteral("نادية")));
    // The new password and its confirmation. At level 3 the old password is not asked for.
    child<QLineEdit>(change, "E2")->setText(QStringLiteral("new1"));
    child<QLineEdit>(change, "E3")->setText(QStringLiteral("new1"));
    {
        MessageWatcher ok;
        child<QPushButton>(change, "ChangeButton")->click();
        EXPECT_EQ(ok.texts(), QStringList{QStringLiteral("تم تغيير كلمة المرور بنجاح")});
    }
    // The stored value is the hash of the new password, not the password as typed.
    EXPECT_EQ(centralCount(QStringLiteral("select count(*) as n from users where username = 'نادية' and password1 = '%1'")
                               .arg(Password_Hash(QStringLiteral("new1")))), 1);

    QWidget *remove = m_window->openCommand(QStringLiteral("access.deleteOperator"));
    ASSERT_NE(remove, nullptr);
    auto *list = child<QComboBox>(remove, "CB1");
    list->setCurrentIndex(list->findText(QStringLiteral("نادية")));
    {
        // The two answers go to the confirmation and then to the notice.
        MessageWatcher yes({QStringLiteral("Yes"), QStringLiteral("OK")});
        child<QPushButton>(remove, "DeleteButton")->click();
        EXPECT_EQ(yes.texts(), (QStringList{QStringLiteral("هل أنت متأكد من إجراء عملية الحذف"), QStringLiteral("تم الغاء هذا المشغل بنجاح")}));
    }
    // The removed name also leaves the screen's list.
    EXPECT_EQ(list->findText(QStringLiteral("نادية")), -1);
    // Removal keeps her row and sets its status to 0.
    EXPECT_EQ(centralCount(QStringLiteral("select count(*) as n from users where username = 'نادية' and status = 0")), 1);
}

TEST_F(AccessScreensTest, CompanyOperatorsSaveTheCollectedCompaniesInOrder)
{
    m_central.addCompany(kGroup, QStringLiteral("الثانية"), QStringLiteral("second_db"));
    m_central.addCompany(kGroup, QStringLiteral("الثالثة"), QStringLiteral("third_db"));
    // A company of another group, which is expected to be left out of the three listed.
    m_central.addCompany(kGroup + 1, QStringLiteral("غريبة"), QStringLiteral("foreign_db"));
    QWidget *screen = m_window->openCommand(QStringLiteral("access.companyOperators"));
    ASSERT_NE(screen, nullptr);
    auto *companies = child<QComboBox>(screen, "CB1");
    auto *operators = child<QComboBox>(screen, "EE1");
    EXPECT_EQ(companies->count(), 3);
    // The two operators added in SetUp.
    EXPECT_EQ(operators->count(), 2);
    // Collects all three companies in list order.
    for (int i = 0; i < 3; ++i) {
        companies->setCurrentIndex(i);
        child<QPushButton>(screen, "SpeedButton1")->click();
    }
    auto *collected = child<QListWidget>(screen, "LB1");
    ASSERT_EQ(collected->count(), 3);
    // A double-click drops the middle entry, so chief is saved with the first and third companies
    // only, in the order they were collected.
    emit collected->itemDoubleClicked(collected->item(1));
    operators->setCurrentIndex(operators->findText(QStringLiteral("chief")));
    child<QPushButton>(screen, "BitBtn1")->click();

    Query q(conn());
    q.add(QStringLiteral("select Name, Company, PathComp from usersComp")).open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.field(QStringLiteral("Company")).toString(), QStringLiteral("الاولى"));
    EXPECT_EQ(q.field(QStringLiteral("PathComp")).toString(), db().name());
    q.next();
    EXPECT_EQ(q.field(QStringLiteral("Name")).toString(), QStringLiteral("chief"));
    EXPECT_EQ(q.field(QStringLiteral("PathComp")).toString(), QStringLiteral("third_db"));
}

TEST_F(AccessScreensTest, CreationAsksForTheStoredPasswordThenCreatesAndTheListEdits)
{
    {
        MessageWatcher ok;
        // Without a stored master password the creation screen refuses to open and returns null.
        EXPECT_EQ(TPortfolio::open(m_context, m_window.get()), nullptr);
        EXPECT_EQ(ok.texts(), QStringList{QStringLiteral("لم يتم تحديد كلمة المرور الرئيسية لقاعدة البيانات")});
    }
    QWidget *dlg = m_window->openCommand(QStringLiteral("access.masterPassword"));
    ASSERT_NE(dlg, nullptr);
    // The server's real password is stored as the master password, so the creation below can log
    // in with it.
    child<QLineEdit>(dlg, "E1")->setText(Test_Server_Settings().password);
    {
        MessageWatcher ok;
        child<QPushButton>(dlg, "OKBtn")->click();
        EXPECT_EQ(ok.texts(), QStringList{QStringLiteral("root password has been saved successfully")});
    }

    // The caller owns the screen that TPortfolio::open returns.
    std::unique_ptr<TPortfolio> screen(TPortfolio::open(m_context, m_window.get()));
    ASSERT_NE(screen, nullptr);
    child<QComboBox>(screen.get(), "CCB1")->setCurrentIndex(0);
    child<QLineEdit>(screen.get(), "EE2")->setText(QStringLiteral("سنة جديدة"));
    // The new database is named after the company database plus the next sn. Only the company from
    // SetUp is registered, so that sn is 2.
    const QString made = db().name() + QStringLiteral("2");
    {
        MessageWatcher ok;
        child<QPushButton>(screen.get(), "SB1")->click();
        EXPECT_EQ(ok.texts(), QStringList{QStringLiteral("تم انشاء جهة جديدة بنجاح")});
    }
    // Dropped at once so the made database does not outlive the test. Its register row and list
    // entry are still checked below.
    m_central.connection().execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(made));
    EXPECT_EQ(child<QComboBox>(screen.get(), "CCB1")->count(), 2);
    EXPECT_EQ(centralCount(QStringLiteral("select count(*) as n from portfolio where compdata = '%1' and compid = 2").arg(made)), 1);

    TPortfolioList list(m_context);
    auto *grid = child<QTableWidget>(&list, "DBGrid1");
    ASSERT_EQ(grid->rowCount(), 2);
    // Column 3 holds the footer. An edited cell is written to the register without any other step.
    grid->item(1, 3)->setText(QStringLiteral("تذييل معدل"));
    EXPECT_EQ(centralCount(QStringLiteral("select count(*) as n from portfolio where cfooter = 'تذييل معدل' and compdata = '%1'").arg(made)), 1);
}

} // namespace
