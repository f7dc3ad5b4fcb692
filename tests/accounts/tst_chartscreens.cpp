/*
 * Drives the chart-of-accounts screen (TtvAcc_Chart) and the account-types screen (TAccTyp)
 * through their named child widgets, against a company test database, and checks both what the
 * screens show and the rows they write. SetUp empties the account, detail and type tables and
 * inserts eleven accounts, two of them at levels 0 and 7, which the tree leaves out while the list
 * page still shows them. Each test then calls open() to build a fresh chart in Browse or Pick
 * mode, optionally with an AccountReceiver. Mouse helpers send press and release events straight
 * to the tree's viewport, and MessageWatcher collects message-box texts and answers their buttons
 * in the order it is given.
 */
#include "accounts/core/accountsearch.h"
#include "accounts/ui/charticons.h"
#include "accounts/ui/tacctyp.h"
#include "accounts/ui/ttvacc_chart.h"
#include "app/core/appcontext.h"
#include "shell/ui/mainwindow.h"
#include "app/widgets/accountreceiver.h"
#include "app/widgets/resultgrid.h"
#include "store/query.h"
#include "tests/support/companydatabasetest.h"
#include "tests/support/guiapplication.h"
#include "tests/support/messagewatcher.h"
#include "tests/support/workstation.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

#include <memory>

namespace {

// Stands for an entry screen that opened the picker.
struct TestReceiver : AccountReceiver
{
    // Stores "number:name" for each hand-over, so one comparison checks both values and the list
    // length counts the calls.
    void receiveAccount(const QString &ano, const QString &name) override { received.append(ano + QLatin1Char(':') + name); }
    QStringList received;
};

// Also being a QWidget lets a test destroy this opener while the picker is still open, or pass it
// as the parent of the modal picker.
class ReceiverScreen : public QWidget, public AccountReceiver
{
public:
    // Keeps only the account number, and a later hand-over overwrites an earlier one.
    void receiveAccount(const QString &ano, const QString &) override { received = ano; }
    QString received;
};

class ChartScreenTest : public CompanyDatabaseTest
{
protected:
    // The seeded rows are what the exact counts below rely on: 11 rows in the list page and 9
    // nodes in the tree (11 minus the level-0 and level-7 accounts).
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // A fatal failure in the base SetUp leaves no usable database, so seeding is skipped.
        if (HasFatalFailure())
            return;
        // Widgets need the application object, so it must exist before any screen is built.
        Gui_Application();
        Open_Test_Workstation(context, db().settings());
        // Emptying details as well keeps the delete test's single movement row the only one that
        // blocks a deletion.
        db().empty({QStringLiteral("acclist"), QStringLiteral("details"), QStringLiteral("acctypes")});
        Query q(conn());
        // A single prepared insert is rebound and run once per row of the table below.
        q.add(QStringLiteral("insert into acclist (ano, aname, acclevel) values (:x1, :x2, :x3)"));
        // Account 12's name contains the tree's own separator, and accounts 0 and 99 lie outside
        // the levels the tree shows.
        const struct {
            const char *ano;
            const char *name;
            int level;
        } accounts[] = {
            {"1", "الأصول", 1},
            {"11", "الأصول الثابتة", 2},
            {"1101", "الأراضي", 3},
            {"110101", "أرض المخزن", 4},
            {"110101001", "القطعة الأولى", 5},
            {"110101002", "القطعة الثانية", 5},
            {"12", "النقدية <== والمصارف", 2},
            {"2", "الخصوم", 1},
            {"21", "القروض", 2},
            {"0", "حساب بلا مستوى", 0},
            {"99", "مستوى سابع", 7},
        };
        for (const auto &a : accounts) {
            q.bindText(QStringLiteral("x1"), QString::fromUtf8(a.ano));
            q.bindText(QStringLiteral("x2"), QString::fromUtf8(a.name));
            q.bindInt(QStringLiteral("x3"), a.level);
            q.exec();
        }
    }

    // Assigning to screen destroys any chart from an earlier open() before the new one takes its
    // place.
    void open(TtvAcc_Chart::Mode mode = TtvAcc_Chart::Mode::Browse, AccountReceiver *receiver = nullptr)
    {
        screen = std::make_unique<TtvAcc_Chart>(context);
        screen->setMode(mode, receiver);
        screen->show();
        // The window is made active so that focus changes take effect; the search test relies on
        // the tree's focus. processEvents lets showing and layout finish before the first click.
        QApplication::setActiveWindow(screen.get());
        QApplication::processEvents();
    }

    template <typename W>
    W *child(const char *name) const
    {
        // findChild searches all descendants by object name; a missing widget is reported with its
        // name.
        W *w = screen->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QTreeWidget *tree() const { return child<QTreeWidget>("tv1"); }
    QString text(const char *name) const { return child<QLineEdit>(name)->text(); }
    void type(const char *name, const QString &value) const { child<QLineEdit>(name)->setText(value); }
    void press(const char *name) const { child<QPushButton>(name)->click(); }
    // Goes from account number to tree item through the chart's own tree model, so accounts the
    // tree omits (0 and 99) give nullptr.
    QTreeWidgetItem *item(const char *ano) const { return screen->itemOf(screen->tree().find(QString::fromLatin1(ano))); }

    // Sends synthetic events to the viewport rather than using QTest, with positions in viewport
    // coordinates.
    void mouse(QTreeWidgetItem *target, bool twice) const
    {
        // An item scrolled out of view would have no usable rectangle, so it is brought into view
        // and the scroll is processed first.
        tree()->scrollToItem(target);
        QApplication::processEvents();
        QWidget *viewport = tree()->viewport();
        // visualItemRect goes wrong in a right-to-left tree without a header; the cell does not.
        const QPointF at = tree()->visualRect(tree()->indexFromItem(target)).center();
        const QPointF global = viewport->mapToGlobal(at);
        const auto send = [&](QEvent::Type type) {
            // A release reports no buttons still held, while a press or double-click reports the
            // left button held.
            QMouseEvent event(type, at, global, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        };
        send(QEvent::MouseButtonPress);
        send(QEvent::MouseButtonRelease);
        // Press, release, double-click, release is the sequence a real double click delivers to a
        // view.
        if (twice) {
            send(QEvent::MouseButtonDblClick);
            send(QEvent::MouseButtonRelease);
        }
    }
    void click(const char *ano) const { mouse(item(ano), false); }
    void doubleClick(const char *ano) const { mouse(item(ano), true); }

    // Joins the three read-only fields as "number:level:name"; with nothing selected this is "::".
    QString selected() const
    {
        return text("lbledtaccno") + QLatin1Char(':') + text("lbledtacclevel") + QLatin1Char(':') + text("lbledtaccname");
    }

    // Reads the table directly, so it shows what was saved rather than what the screen displays.
    static bool accountExists(const QString &ano)
    {
        Query q(conn());
        q.add(QStringLiteral("select ano from acclist where ano = :x1")).bindText(QStringLiteral("x1"), ano).open();
        return !q.isEmpty();
    }

    // Declared before screen, so it is destroyed after the chart that uses it.
    AppContext context;
    std::unique_ptr<TtvAcc_Chart> screen;
};

TEST_F(ChartScreenTest, ShowsTheChartAsATreeAndAsAList)
{
    open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("شجرة الحسابات"));
    EXPECT_EQ(screen->layoutDirection(), Qt::RightToLeft);
    // Only accounts 1 and 2 are roots; account 0 at level 0 is not listed even though its number
    // would sort first.
    EXPECT_EQ(tree()->topLevelItemCount(), 2);
    // Node text is the name, then " <== ", then the number.
    EXPECT_EQ(item("1101")->text(0), QStringLiteral("الأراضي <== 1101"));
    EXPECT_EQ(item("1101")->parent(), item("11"));
    EXPECT_EQ(item("0"), nullptr);
    EXPECT_EQ(item("99"), nullptr);
    // Colour and icon follow each node's level in the tree model, and every node starts collapsed.
    for (const char *ano : {"1", "11", "1101", "110101", "110101001"}) {
        const int level = screen->tree().node(screen->tree().find(QString::fromLatin1(ano))).level;
        EXPECT_EQ(item(ano)->foreground(0).color(), ChartIcons::colourOfLevel(level)) << ano;
        EXPECT_FALSE(item(ano)->icon(0).isNull()) << ano;
        EXPECT_FALSE(item(ano)->isExpanded()) << ano;
    }
    EXPECT_EQ(ChartIcons::colourOfLevel(1), QColor(255, 0, 0));
    EXPECT_EQ(ChartIcons::colourOfLevel(5), QColor(50, 205, 50));
    EXPECT_EQ(ChartIcons::colourOfLevel(3), QColor(Qt::black));
    EXPECT_FALSE(child<QCheckBox>("chk1")->isChecked());

    // The list page holds every row, also those the tree leaves out.
    EXPECT_EQ(child<ResultGrid>("DBGrid1")->model()->rowCount(), 11);

    // Captions and tooltips are compared exactly, including empty tooltips and trailing spaces.
    const struct {
        const char *name;
        const char *caption;
        const char *hint;
    } buttons[] = {
        {"btnAdd", "اضافة", "اضافة حساب رئيسي"},
        {"btnUpdate", "تعديل", "اضافة حساب رئيسي"},
        {"btnDelete", "حذف", "حذف حساب"},
        {"btnPrint", "طباعة", ""},
        {"btnExporttoExcel", "الى الاكسل", ""},
        {"btnimportExcel", "استيراد", "تصدير دليل الحسابات الى ملف اكسل "},
        {"btnExit", "خروج", "اغلاق دليل الحسابات"},
        {"btn1", "", "بحث في الدليل"},
    };
    for (const auto &b : buttons) {
        EXPECT_EQ(child<QPushButton>(b.name)->text(), QString::fromUtf8(b.caption)) << b.name;
        EXPECT_EQ(child<QPushButton>(b.name)->toolTip(), QString::fromUtf8(b.hint)) << b.name;
    }
}

TEST_F(ChartScreenTest, ClickFillsTheReadOnlyFieldsFromTheNode)
{
    open();
    // Clicking 1 first makes its child 11 reachable for the second click.
    click("1");
    click("11");
    EXPECT_EQ(selected(), QStringLiteral("11:2:الأصول الثابتة"));
    // A name holding the separator stays whole and the number stays the number.
    click("12");
    EXPECT_EQ(selected(), QStringLiteral("12:2:النقدية <== والمصارف"));
    // The expected value is exactly as the screen shows it after selecting account 12.
    EXPECT_EQ(text("lbledt3"), QStringLiteral("1"));
    EXPECT_TRUE(child<QLineEdit>("lbledtaccno")->isReadOnly());
}

// Without a selection, an add shows no message at all. Under 11, whose only child is 1101, an
// empty name is refused and then two adds make 1102 and 1103. The new-number field then shows
// 1103, the selection stays on 11 and 11 is left expanded.
TEST_F(ChartScreenTest, AddingKeepsTheParentSelectedForTheNext)
{
    open();
    MessageWatcher watcher;
    type("lbledtNewAccName", QStringLiteral("بلا حساب محدد"));
    press("btnAdd");
    EXPECT_TRUE(watcher.texts().isEmpty());

    click("1");
    click("11");
    type("lbledtNewAccName", QString());
    press("btnAdd");
    type("lbledtNewAccName", QStringLiteral("المباني"));
    press("btnAdd");
    press("btnAdd");
    EXPECT_EQ(watcher.texts(), (QStringList{"يجب تحديد اسم الحساب", "تم اضافةالحساب بنجاح", "تم اضافةالحساب بنجاح"}));
    EXPECT_EQ(text("lbledtNewAccNo"), QStringLiteral("1103"));
    EXPECT_TRUE(accountExists(QStringLiteral("1102")));
    EXPECT_EQ(selected(), QStringLiteral("11:2:الأصول الثابتة"));
    ASSERT_NE(item("1103"), nullptr);
    EXPECT_EQ(item("1103")->parent(), item("11"));
    EXPECT_TRUE(item("11")->isExpanded());

    watcher.clear();
    click("110101");
    click("110101001");
    // Account 110101001 is at level 5, the deepest, so it cannot take a child.
    press("btnAdd");
    EXPECT_EQ(watcher.texts(), QStringList{"لايمكن اضافة حساب فرعي  في هذا المستوى"});
}

TEST_F(ChartScreenTest, RenameAsksAndChangesOnlyTheNode)
{
    open();
    click("1");
    click("11");
    type("lbledtNewAccName", QStringLiteral("الموجودات الثابتة"));
    // The answers are used in order: the first confirmation gets No and changes nothing, the
    // second gets Yes.
    MessageWatcher watcher({"No", "Yes"});
    press("btnUpdate");
    EXPECT_EQ(item("11")->text(0), QStringLiteral("الأصول الثابتة <== 11"));
    press("btnUpdate");
    EXPECT_EQ(watcher.texts(), (QStringList{"هل ترغب فعلاً في تغيير اسم الحساب الى الموجودات الثابتة",
                                            "هل ترغب فعلاً في تغيير اسم الحساب الى الموجودات الثابتة"}));
    EXPECT_EQ(item("11")->text(0), QStringLiteral("الموجودات الثابتة <== 11"));
    // The read-only name field keeps the old name until the node is clicked again, while the node
    // text changes at once.
    EXPECT_EQ(text("lbledtaccname"), QStringLiteral("الأصول الثابتة"));
    // The renamed node keeps its place as the first child of the first root, so the rename does
    // not rebuild the tree.
    EXPECT_EQ(tree()->topLevelItem(0)->child(0), item("11"));
    click("11");
    EXPECT_EQ(text("lbledtaccname"), QStringLiteral("الموجودات الثابتة"));
    // A rename changes one row and adds none, so there are still eleven.
    EXPECT_EQ(AccountChart(conn()).list().rowCount(), 11);
}

TEST_F(ChartScreenTest, DeleteRefusesAsksAndRebuilds)
{
    // One detail row that posts to account 21 is what makes its deletion refused.
    Query(conn()).add(QStringLiteral("insert into details (docxtype, docxprefix, entityno, accno) values ('MJ', '', 1, '21')")).exec();
    open();
    // Three OKs close the three refusals (level-1 account 1, account 21 with a posting, account 11
    // with children), then No and Yes answer the two delete confirmations for account 12.
    MessageWatcher watcher({"OK", "OK", "OK", "No", "Yes"});
    for (const char *ano : {"1", "21", "11"}) {
        click(ano);
        press("btnDelete");
    }
    EXPECT_EQ(watcher.texts(), (QStringList{"لايمكن حذف حساب في هذا المستوى", "توجد حركة سابقة على هذا الحساب ، لذلك لا يمكن حذفه",
                                            "لا يمكن حذف حساب له حسابات فرعية"}));
    watcher.clear();
    click("12");
    press("btnDelete");
    EXPECT_TRUE(accountExists(QStringLiteral("12")));
    // After Yes the row is gone, the tree no longer has the node and the selection fields are
    // cleared.
    press("btnDelete");
    EXPECT_EQ(watcher.texts(), (QStringList{"هل ترغب في حذف هذا الحساب", "هل ترغب في حذف هذا الحساب"}));
    EXPECT_FALSE(accountExists(QStringLiteral("12")));
    EXPECT_EQ(item("12"), nullptr);
    EXPECT_EQ(selected(), QStringLiteral("::"));
    // Nothing selected: a further click does nothing.
    press("btnDelete");
    EXPECT_EQ(watcher.texts().size(), 2);
}

TEST_F(ChartScreenTest, SearchFindsTheNextMatchAndLeavingTheFieldRestarts)
{
    open();
    auto *field = child<QLineEdit>("lbledtSrch");
    field->setFocus();
    // "11010100" matches 110101001 and 110101002. The third press finds no further match, shows
    // the not-found message once and leaves the last match selected with its parent expanded.
    type("lbledtSrch", QStringLiteral("11010100"));
    MessageWatcher watcher;
    QStringList found;
    for (int i = 0; i < 3; ++i) {
        press("btn1");
        found.append(text("lbledtaccno"));
    }
    EXPECT_EQ(found, (QStringList{"110101001", "110101002", "110101002"}));
    EXPECT_EQ(watcher.texts(), QStringList{"لم يتم العثور على اي بيانات"});
    EXPECT_EQ(tree()->currentItem(), item("110101002"));
    EXPECT_TRUE(item("110101")->isExpanded());

    // The search moved the focus to the tree without restarting; going back and leaving does.
    EXPECT_GT(screen->search().searchIndex(), 0);
    // Focus can be checked only while the window is active, and the message box may have taken
    // activation away.
    QApplication::setActiveWindow(screen.get());
    EXPECT_TRUE(tree()->hasFocus());
    field->setFocus();
    // Leaving the search field resets the position to 0, so the next press starts again from the
    // first match.
    child<QLineEdit>("lbledtNewAccName")->setFocus();
    EXPECT_EQ(screen->search().searchIndex(), 0);
    press("btn1");
    EXPECT_EQ(text("lbledtaccno"), QStringLiteral("110101001"));

    // A match on the tree's last node: further clicks do nothing at all.
    watcher.clear();
    // This name belongs to account 21, the tree's last node.
    type("lbledtSrch", QStringLiteral("القروض"));
    press("btn1");
    press("btn1");
    EXPECT_EQ(text("lbledtaccno"), QStringLiteral("21"));
    EXPECT_TRUE(watcher.texts().isEmpty());
}

TEST_F(ChartScreenTest, OpenByLevelAndShowAll)
{
    open();
    // Opening by level 3 expands the nodes above level 3 (1, 11 and 2) and leaves level-3 node
    // 1101 collapsed.
    child<QSpinBox>("se1")->setValue(3);
    press("btn2");
    for (const auto &[ano, open] : {std::pair{"1", true}, {"11", true}, {"1101", false}, {"2", true}})
        EXPECT_EQ(item(ano)->isExpanded(), open) << ano;
    // Checking chk1 expands every node, and unchecking it collapses them all again.
    child<QCheckBox>("chk1")->setChecked(true);
    EXPECT_TRUE(item("110101")->isExpanded());
    child<QCheckBox>("chk1")->setChecked(false);
    EXPECT_FALSE(item("1")->isExpanded());
    EXPECT_FALSE(item("110101")->isExpanded());
}

TEST_F(ChartScreenTest, PickerHandsTheDeepestAccountToItsOpenerAndCloses)
{
    TestReceiver receiver;
    open(TtvAcc_Chart::Mode::Pick, &receiver);
    // Expanding everything first makes the level-4 and level-5 items visible for the mouse.
    child<QCheckBox>("chk1")->setChecked(true);
    // 110101 has children, so a double-click on it hands nothing over and keeps the picker open.
    doubleClick("110101");
    EXPECT_TRUE(receiver.received.isEmpty());
    EXPECT_TRUE(screen->isVisible());
    doubleClick("110101002");
    EXPECT_EQ(receiver.received, QStringList{"110101002:القطعة الثانية"});
    EXPECT_FALSE(screen->isVisible());
    // After a hand-over the picker hides and falls back to Browse mode.
    EXPECT_EQ(screen->mode(), TtvAcc_Chart::Mode::Browse);
}

TEST_F(ChartScreenTest, PickerTakesTheAccountTheArrowsReachOnEnter)
{
    TestReceiver receiver;
    open(TtvAcc_Chart::Mode::Pick, &receiver);
    child<QCheckBox>("chk1")->setChecked(true);
    // This local press sends keys to the tree and hides the fixture's press for the rest of this
    // test.
    const auto press = [this](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(tree(), &event);
        QApplication::processEvents();
    };
    tree()->setFocus();
    click("110101");
    press(Qt::Key_Return);
    EXPECT_TRUE(receiver.received.isEmpty());
    EXPECT_TRUE(screen->isVisible());
    // From 110101, the first Down reaches 110101001 and the second 110101002, since all nodes are
    // expanded.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(selected(), QStringLiteral("110101002:5:القطعة الثانية"));
    press(Qt::Key_Return);
    EXPECT_EQ(receiver.received, QStringList{"110101002:القطعة الثانية"});
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(ChartScreenTest, BrowsingReturnsNothing)
{
    TestReceiver receiver;
    // In Browse mode a receiver is given but never called, and the screen stays open.
    open(TtvAcc_Chart::Mode::Browse, &receiver);
    child<QCheckBox>("chk1")->setChecked(true);
    doubleClick("110101001");
    EXPECT_TRUE(receiver.received.isEmpty());
    EXPECT_TRUE(screen->isVisible());
}

TEST_F(ChartScreenTest, PickerWhoseOpenerClosedJustCloses)
{
    auto opener = std::make_unique<ReceiverScreen>();
    open(TtvAcc_Chart::Mode::Pick, opener.get());
    // The opener is destroyed before the pick; the picker still closes on a double-click at a
    // leaf.
    opener.reset();
    child<QCheckBox>("chk1")->setChecked(true);
    doubleClick("110101001");
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(ChartScreenTest, ModalPickerFreesItselfWhenClosed)
{
    ReceiverScreen opener;
    // openModal creates the chart itself, and the QPointer shows when it is deleted.
    QPointer<TtvAcc_Chart> chart = TtvAcc_Chart::openModal(context, &opener, TtvAcc_Chart::Mode::Pick, &opener);
    ASSERT_FALSE(chart.isNull());
    EXPECT_TRUE(chart->isModal());
    chart->findChild<QCheckBox *>(QStringLiteral("chk1"))->setChecked(true);
    // Clearing the fixture's screen keeps any chart made by open() out of this test.
    screen.reset();
    QTreeWidgetItem *leaf = chart->itemOf(chart->tree().find(QStringLiteral("110101001")));
    // Emitting the signal directly stands in for a mouse double-click on the modal dialog.
    emit chart->findChild<QTreeWidget *>(QStringLiteral("tv1"))->itemDoubleClicked(leaf, 0);
    EXPECT_EQ(opener.received, QStringLiteral("110101001"));
    // The chart goes away only when deferred deletes run, which is why the QPointer is checked
    // after this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(chart.isNull());
}

TEST_F(ChartScreenTest, MainWindowOpensTheChartForBrowsing)
{
    MainWindow window(context);
    window.show();
    for (const char *command : {"accounts.chart", "accounts.chartSearch"}) {
        auto *chart = qobject_cast<TtvAcc_Chart *>(window.openCommand(QString::fromLatin1(command)));
        ASSERT_NE(chart, nullptr) << command;
        EXPECT_EQ(chart->mode(), TtvAcc_Chart::Mode::Browse);
        // Both commands build a chart over the seeded data: nine tree nodes, the eleven rows minus
        // levels 0 and 7.
        EXPECT_EQ(chart->tree().size(), 9);
    }
    EXPECT_NE(qobject_cast<TAccTyp *>(window.openCommand(QStringLiteral("accounts.types"))), nullptr);
}

class AccountTypesScreenTest : public ChartScreenTest
{
protected:
    // Returns nullptr when no line edit has that name.
    QLineEdit *field(const char *name) const { return types->findChild<QLineEdit *>(QString::fromLatin1(name)); }

    std::unique_ptr<TAccTyp> types;
};

TEST_F(AccountTypesScreenTest, AddsListsAndRefusesANumberThatIsNoWholeNumber)
{
    types = std::make_unique<TAccTyp>(context);
    types->show();
    EXPECT_EQ(types->windowTitle(), QStringLiteral("اضافة تصنيف حساب"));
    auto *grid = types->findChild<ResultGrid *>(QStringLiteral("DBGrid1"));
    MessageWatcher watcher;
    // The same id 4 is accepted twice and "x4" is refused, so the grid ends with two rows. The
    // fields are not cleared, so the last values typed remain.
    for (const char *id : {"4", "4", "x4"}) {
        field("E1")->setText(QString::fromLatin1(id));
        field("E2")->setText(QStringLiteral("نقدية"));
        types->findChild<QPushButton *>(QStringLiteral("B1"))->click();
    }
    ASSERT_EQ(watcher.texts().size(), 3);
    EXPECT_EQ(watcher.texts().mid(0, 2), (QStringList{"تم الاضافة بنجاح", "تم الاضافة بنجاح"}));
    EXPECT_TRUE(watcher.texts().at(2).startsWith(QStringLiteral("رقم التصنيف")));
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("الرمز"));
    EXPECT_EQ(field("E2")->text(), QStringLiteral("نقدية"));
    EXPECT_EQ(field("E1")->text(), QStringLiteral("x4"));
}

} // namespace
