// The screens as an accountant types in them all day, in the real main window: what may be
// posted, dates, what is shown against what is saved, focus and the keyboard.
#include "app/core/commandmap.h"
#include "app/widgets/datefield.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "assets/core/assetregister.h"
#include "assets/core/departments.h"
#include "assets/core/depreciationrates.h"
#include "assets/ui/rowsavinggrid.h"
#include "books/core/periodlock.h"
#include "books/core/postingaccounts.h"
#include "tests/app/screenworktest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

namespace {

class ScreenWork : public ScreenWorkTest
{
protected:
    // A journal line typed as the operator types it: amount, Enter, account, Enter, then F8/F9
    // from the field named.
    void typeLine(QWidget *journal, const QString &amount, const QString &account, int addKey, const char *from = "E3")
    {
        // Relies on Enter moving the focus from the amount to the account field. The focus is then
        // put on `from` (E3 by default) before the add key, so the same helper tests F8 or F9
        // pressed from either field.
        focus(child<QWidget>(journal, "E2"));
        type(amount);
        key(Qt::Key_Return);
        type(account);
        key(Qt::Key_Return);
        focus(child<QWidget>(journal, from));
        key(addKey);
    }

    // Row count of the screen's DBGrid1 model: journal lines or listed assets.
    static int gridRows(QWidget *screen) { return child<ResultGrid>(screen, "DBGrid1")->resultModel()->rowCount(); }
};

TEST_F(ScreenWork, TheJournalRefusesASummaryAccountAndAnOverflowingLineWithTheGridAsItWas)
{
    QWidget *journal = open("entries.journal");
    MessageWatcher messages;
    // 1201 is refused as a posting account. Neither grid nor tempentity gains a row, and the focus
    // stays on E3 for correction.
    typeLine(journal, QStringLiteral("100"), QStringLiteral("1201"), Qt::Key_F8);
    EXPECT_EQ(messages.texts(), QStringList{PostingAccounts::refusal(QStringLiteral("1201"))});
    EXPECT_EQ(gridRows(journal), 0);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from tempentity")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(focusedName(), QStringLiteral("E3"));

    messages.clear();
    // The largest amount with 15 integer and 3 decimal digits. One line of it is accepted; a
    // second on the debit side would overflow the debit total. That line is refused with a message
    // naming the debit side, and the grid, the total in Edit1 and tempentity stay as they were.
    const QString largest = QStringLiteral("999999999999999.999");
    typeLine(journal, largest, QStringLiteral("120101001"), Qt::Key_F8);
    ASSERT_EQ(gridRows(journal), 1);
    const QString total = child<QLineEdit>(journal, "Edit1")->text();
    typeLine(journal, largest, QStringLiteral("120101002"), Qt::Key_F8);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("المدين"))) << messages.last().toStdString();
    EXPECT_EQ(gridRows(journal), 1);
    EXPECT_EQ(child<QLineEdit>(journal, "Edit1")->text(), total);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from tempentity")), QStringList{QStringLiteral("1")});
    // The other side still takes it.
    typeLine(journal, largest, QStringLiteral("410101001"), Qt::Key_F9);
    EXPECT_EQ(gridRows(journal), 2);
}

TEST_F(ScreenWork, LinesAreAddedWithF8AndF9FromTheAmountFieldToo)
{
    QWidget *journal = open("entries.journal");
    MessageWatcher messages;
    // Added from the amount field E2, F8 puts the amount in madeen and F9 in daeen, each saved
    // with three decimals.
    typeLine(journal, QStringLiteral("25"), QStringLiteral("120101001"), Qt::Key_F8, "E2");
    typeLine(journal, QStringLiteral("25"), QStringLiteral("410101001"), Qt::Key_F9, "E2");
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(rows(QStringLiteral("select accno, madeen, daeen from tempentity order by sn")),
              (QStringList{QStringLiteral("120101001|25.000|0.000"), QStringLiteral("410101001|0.000|25.000")}));
}

TEST_F(ScreenWork, MistakesAreCaughtInTheFieldWhereTheyAreTyped)
{
    // Locks the period up to 2025-01-31.
    PeriodLock::set(conn(), QDate(2025, 1, 31), false);
    const QString unknown = QStringLiteral("الحساب 120109 غير موجود في الدليل");
    const QString tooLarge = QStringLiteral("المبلغ خارج الحدود المسموح بها");
    const struct {
        const char *what;
        const char *command;
        const char *field;
        QString typed;
        QString message;
    } cases[] = {
        {"an unknown account in the journal", "entries.journal", "E3", QStringLiteral("120109"), unknown},
        {"an unknown account in the adjusting entry", "entries.adjusting", "E3", QStringLiteral("120109"), unknown},
        {"an unknown account in the modification", "entries.modify", "E3", QStringLiteral("120109"), unknown},
        {"an amount too large in the journal", "entries.journal", "E2", QStringLiteral("9999999999999999"), tooLarge},
        {"an amount too large in the adjusting entry", "entries.adjusting", "E2", QStringLiteral("9999999999999999"),
         tooLarge},
        {"a new entry in the locked period", "entries.journal", "E8", QStringLiteral("15012025"),
         PeriodLock::refusal(QDate(2025, 1, 31), QDate(2025, 1, 15))},
        {"an adjusting entry in the locked period", "entries.adjusting", "E8", QStringLiteral("31012025"),
         PeriodLock::refusal(QDate(2025, 1, 31), QDate(2025, 1, 31))},
    };
    // Typing alone raises nothing; only Enter brings exactly the case's message, and the focus
    // stays in the field. Every subwindow is closed so the next case opens its screen fresh.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MessageWatcher messages;
        QWidget *screen = open(c.command);
        ASSERT_NE(screen, nullptr);
        focus(child<QWidget>(screen, c.field));
        type(c.typed);
        ASSERT_EQ(messages.texts(), QStringList());
        key(Qt::Key_Return);
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        EXPECT_EQ(focusedName(), QLatin1String(c.field));
        m_window->background()->closeAllSubWindows();
        settle();
    }
    // Left by Tab, an amount the books cannot hold is said once and the focus comes back.
    MessageWatcher messages;
    QWidget *journal = open("entries.journal");
    focus(child<QWidget>(journal, "E2"));
    type(QStringLiteral("9999999999999999"));
    ASSERT_EQ(messages.texts(), QStringList());
    // Leaving by Tab goes through the same check: one message, and the focus returns to E2.
    key(Qt::Key_Tab);
    settle();
    EXPECT_EQ(messages.texts(), QStringList{tooLarge});
    EXPECT_EQ(focusedName(), QStringLiteral("E2"));
}

TEST_F(ScreenWork, ArrowsAndEnterChooseAGridRowAsADoubleClickDoes)
{
    // Two assets give the disposal grid two rows, to match the journal's two lines.
    AssetRegister(conn()).add({QStringLiteral("Car"), QStringLiteral("110102001"), QStringLiteral("1"),
                               QDate(2026, 3, 1), QStringLiteral("100"), QString(), 1});
    AssetRegister(conn()).add({QStringLiteral("Van"), QStringLiteral("110102001"), QStringLiteral("2"),
                               QDate(2026, 3, 2), QStringLiteral("300"), QString(), 1});
    QWidget *journal = open("entries.journal");
    {
        MessageWatcher quiet;
        typeLine(journal, QStringLiteral("25"), QStringLiteral("120101001"), Qt::Key_F8);
        typeLine(journal, QStringLiteral("25"), QStringLiteral("410101001"), Qt::Key_F9);
    }
    ASSERT_EQ(gridRows(journal), 2);
    QWidget *disposal = open("assets.dispose");
    ASSERT_EQ(gridRows(disposal), 2);

    const struct {
        const char *what;
        QWidget *screen;
        QString question;   // what a double-click on the second row asks
    } cases[] = {
        {"a journal line to correct", journal, QStringLiteral("هل ترغب في حذف الحساب رقم 410101001 من القيد")},
        {"an asset to dispose of", disposal, QStringLiteral("هل ترغب في استبعاد Van من قائمة الاصول")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each screen is made active, its grid focused on row 0, and Down/Up move the current row.
        // Return on row 1 must then ask what a double-click would; the No answer leaves everything
        // unchanged.
        m_window->background()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(c.screen->parentWidget()));
        settle();
        auto *grid = child<ResultGrid>(c.screen, "DBGrid1");
        focus(grid);
        grid->setCurrentIndex(grid->model()->index(0, 0));
        key(Qt::Key_Down);
        EXPECT_EQ(grid->currentRow(), 1);
        key(Qt::Key_Up);
        EXPECT_EQ(grid->currentRow(), 0);
        key(Qt::Key_Down);
        MessageWatcher messages({QStringLiteral("No")});
        key(Qt::Key_Return);
        EXPECT_EQ(messages.texts(), QStringList{c.question});
    }
}

TEST_F(ScreenWork, AJournalDateThatIsNotThereIsRefusedNotCorrected)
{
    QWidget *journal = open("entries.journal");
    auto *date = child<DateField>(journal, "E8");
    // 31/02/2026 does not exist. The field refuses it, naming the typed date, keeps 2026-02-20 and
    // the focus, and the proposed entry number is untouched.
    date->setDate(QDate(2026, 2, 20));
    auto *number = child<QLineEdit>(journal, "E1");
    const QString proposed = number->text();
    MessageWatcher messages;
    focus(date);
    type(QStringLiteral("31022026"));
    key(Qt::Key_Return);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("31/02/2026"))) << messages.last().toStdString();
    EXPECT_EQ(focusedName(), QStringLiteral("E8"));
    EXPECT_EQ(date->date(), QDate(2026, 2, 20));
    EXPECT_EQ(number->text(), proposed);
    // Typed over what it shows, from the day, the date the operator meant.
    type(QStringLiteral("31122026"));
    key(Qt::Key_Return);
    EXPECT_EQ(date->date(), QDate(2026, 12, 31));
    // Once a valid date is accepted, Enter moves on to the entry number E1.
    EXPECT_EQ(focusedName(), QStringLiteral("E1"));
}

TEST_F(ScreenWork, TabAndShiftTabLeaveEveryDateFieldOfEveryScreen)
{
    MessageWatcher messages;
    int fields = 0;
    for (const CommandSpec &c : CommandMap::commands()) {
        if (c.opens != CommandSpec::Opens::Child)
            continue;
        QWidget *screen = m_window->openCommand(c.id);
        settle();
        if (!screen)
            continue;
        // Every focusable, editable date field of every Child screen: Tab must leave it, and
        // Shift+Tab from wherever Tab landed must bring the focus back.
        for (DateField *date : screen->findChildren<DateField *>()) {
            // A date shown for reading only takes no focus.
            if (!date->isVisible() || !date->isEnabled() || date->isReadOnly() || date->focusPolicy() == Qt::NoFocus)
                continue;
            SCOPED_TRACE((c.id + QLatin1Char(' ') + date->objectName()).toStdString());
            ++fields;
            focus(date);
            ASSERT_EQ(QApplication::focusWidget(), date);
            key(Qt::Key_Tab);
            QWidget *next = QApplication::focusWidget();
            EXPECT_NE(next, date);
            // Sent straight to the widget that now holds the focus, as a real key press would be.
            QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
            settle();
            EXPECT_EQ(QApplication::focusWidget(), date)
                << "after " << qPrintable(next->objectName()) << " came " << qPrintable(focusedName());
        }
        m_window->background()->closeAllSubWindows();
        Settle_Events();
    }
    // Proves the loop checked at least one field, not zero.
    EXPECT_GT(fields, 0);
}

TEST_F(ScreenWork, TheAddAssetScreenSavesWhatItShows)
{
    QWidget *screen = open("assets.add");
    EXPECT_EQ(focusedName(), QStringLiteral("E1"));
    type(QStringLiteral("Truck"));
    child<QLineEdit>(screen, "E2")->setText(QStringLiteral("110102001"));
    auto *quantity = child<QLineEdit>(screen, "E3");
    auto *price = child<QLineEdit>(screen, "E5");
    auto *total = child<QLineEdit>(screen, "E6");
    quantity->setText(QStringLiteral("3"));
    price->setText(QStringLiteral("3500.5"));
    // 3 × 3500.5 = 10,501.500; with the quantity retyped as 2, the total becomes 7,001.000.
    EXPECT_EQ(total->text(), QStringLiteral("10,501.500"));
    // The quantity changed after the price: the total follows.
    focus(quantity);
    quantity->selectAll();
    type(QStringLiteral("2"));
    EXPECT_EQ(total->text(), QStringLiteral("7,001.000"));
    // A purchase of 1995, long before the years of the books.
    auto *purchase = child<DateField>(screen, "E4");
    focus(purchase);
    type(QStringLiteral("15031995"));
    key(Qt::Key_Tab);
    EXPECT_EQ(purchase->date(), QDate(1995, 3, 15));
    child<QComboBox>(screen, "E9")->setCurrentIndex(0);
    MessageWatcher messages;
    child<QPushButton>(screen, "B1")->click();
    settle();
    EXPECT_EQ(messages.texts(), QStringList{AssetRegister::savedMessage()});
    // The saved row matches what was shown: purchase date 1995-03-15, quantity 2.000, total
    // 7001.000.
    EXPECT_EQ(rows(QStringLiteral("select xdate, qty, total from asset")),
              QStringList{QStringLiteral("1995-03-15|2.000|7001.000")});
}

TEST_F(ScreenWork, EveryScreenOpensWithTheFocusInItsFirstField)
{
    // Where the Parts name the first field, it is that one.
    const struct { const char *command; const char *field; } named[] = {
        {"entries.journal", "E8"},   {"assets.add", "E1"},       {"assets.schedule", "E3"},
        {"assets.rates", "E3"},      {"assets.list", "DTP1"},      {"statements.closingStock", "E3"},
        {"ledgers.analytical", "E1"}, {"search.byNumber", "E1"}, {"entries.adjusting", "E1"},
        {"entries.delete", "E1"},
    };
    for (const auto &c : named) {
        SCOPED_TRACE(c.command);
        QWidget *screen = open(c.command);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(focusedName(), QLatin1String(c.field));
        // Closing the main window and rerunning SetUp gives each named case a new window, so no
        // earlier screen affects where the focus lands.
        Close_Main_Window(m_window);
        SetUp();
    }
    // Every other screen inside the window: the focus is in it, not on its frame. (The
    // operator screens say the central database is out of reach here.)
    MessageWatcher messages;
    for (const CommandSpec &c : CommandMap::commands()) {
        if (c.opens != CommandSpec::Opens::Child)
            continue;
        SCOPED_TRACE(c.id.toStdString());
        QWidget *screen = m_window->openCommand(c.id);
        settle();
        ASSERT_NE(screen, nullptr);
        QWidget *focused = QApplication::focusWidget();
        // The focus must be inside the screen's widget, not on its subwindow frame or elsewhere.
        EXPECT_TRUE(focused && screen->isAncestorOf(focused)) << (focused ? focused->metaObject()->className() : "none");
        m_window->background()->closeAllSubWindows();
        Settle_Events();
    }
}

TEST_F(ScreenWork, EnterOnAFocusedButtonPressesIt)
{
    const struct {
        const char *what;
        const char *command;   // none: the main window's own
        const char *button;
        int key;
    } cases[] = {
        {"the end of a ledger's Enter order", "ledgers.analytical", "B1", Qt::Key_Return},
        {"a kit button outside any Enter order", "assets.rates", "B2", Qt::Key_Enter},
        {"the books check's own button", "entries.booksCheck", "B1", Qt::Key_Return},
        {"the books check's close", "entries.booksCheck", "B3", Qt::Key_Enter},
        {"the period bar's update", nullptr, "UpdateDate", Qt::Key_Return},
    };
    MessageWatcher messages;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A null command means the button belongs to the main window itself, as the period bar's
        // update does.
        QWidget *owner = c.command ? open(c.command) : static_cast<QWidget *>(m_window.get());
        ASSERT_NE(owner, nullptr);
        auto *button = child<QPushButton>(owner, c.button);
        // One key press, whether Return or the keypad Enter, must click the focused button exactly
        // once.
        QSignalSpy pressed(button, &QPushButton::clicked);
        focus(button);
        ASSERT_EQ(QApplication::focusWidget(), button);
        key(c.key);
        EXPECT_EQ(pressed.count(), 1);
        m_window->background()->closeAllSubWindows();
        settle();
    }
}

TEST_F(ScreenWork, ListsAreReadAgainWhenTheirScreenComesBack)
{
    QWidget *disposal = open("assets.dispose");
    QWidget *custody = open("assets.byDepartment");
    QWidget *rates = open("assets.rates");
    const int assetsBefore = gridRows(disposal);
    const int departmentsBefore = child<QComboBox>(custody, "CB1")->count();
    const int ratesBefore = child<RowSavingGrid>(rates, "DBGrid1")->rowCount();

    // Meanwhile, on other screens or workstations.
    AssetInput input{QStringLiteral("Car"), QStringLiteral("110102001"), QStringLiteral("1"), QDate(2026, 3, 1),
                     QStringLiteral("100"), QString(), 1};
    // One asset, one department and one rate are added behind the open screens. Making each
    // subwindow active again must reread its list, adding one row or item to each.
    AssetRegister(conn()).add(input);
    Departments(conn()).add(QStringLiteral("3"), QStringLiteral("الادارة"));
    DepreciationRates(conn()).add(QStringLiteral("110102001"), QStringLiteral("سيارات"), QStringLiteral("20"));

    for (QWidget *screen : {disposal, custody, rates}) {
        auto *sub = qobject_cast<QMdiSubWindow *>(screen->parentWidget());
        ASSERT_NE(sub, nullptr);
        m_window->background()->setActiveSubWindow(sub);
        settle();
    }
    EXPECT_EQ(gridRows(disposal), assetsBefore + 1);
    EXPECT_EQ(child<QComboBox>(custody, "CB1")->count(), departmentsBefore + 1);
    EXPECT_EQ(child<RowSavingGrid>(rates, "DBGrid1")->rowCount(), ratesBefore + 1);
}

TEST_F(ScreenWork, TheRatesAreReadAgainWhenTheWindowComesBackFromAnother)
{
    QWidget *rates = open("assets.rates");
    auto *grid = child<RowSavingGrid>(rates, "DBGrid1");
    const int before = grid->rowCount();
    // Where the operator's focus may be when he leaves for another window: a field, or the list.
    const struct { const char *what; QWidget *focused; } cases[] = {
        {"the focus in the account", child<QWidget>(rates, "E3")},
        {"the focus in the list", grid},
    };
    int added = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        focus(c.focused);
        // When the list has rows, a current cell is set so the list holds a selection when the
        // window is left.
        if (c.focused == grid && grid->rowCount() > 0)
            grid->setCurrentCell(0, 0);
        // Another top-level window takes activation, a rate is added meanwhile, and the main
        // window is activated again; the grid must reread. The ids 110102001 and then 110102002,
        // from ++added, keep the two cases' rates distinct.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        DepreciationRates(conn()).add(QStringLiteral("11010200%1").arg(++added), QStringLiteral("سيارات"), QStringLiteral("20"));
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        settle();
        EXPECT_EQ(grid->rowCount(), before + added);
    }
}

} // namespace
