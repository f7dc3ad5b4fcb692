// Reaching things from the main window and what the screens say: signing out, the program's
// icon, the balance sheet's sides, the working month, searches and the asset screens' words.
#include "access/ui/tauthenitication.h"
#include "app/core/commandmap.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "assets/core/assetdisposal.h"
#include "assets/core/assetregister.h"
#include "assets/core/depreciationrates.h"
#include "assets/ui/rowsavinggrid.h"
#include "entries/core/entryregistration.h"
#include "statements/core/statementassignment.h"
#include "store/usererror.h"
#include "tests/app/screenworktest.h"
#include "tests/support/testcentral.h"
#include "tests/support/workstation.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

namespace {

class ScreenReach : public ScreenWorkTest
{
protected:
    // A registered entry of two lines, debit first.
    void registerEntry(int no, const QDate &date, const char *debitAcc, const char *creditAcc, const char *amount)
    {
        // One Line value serves both sides: only the account and the debit flag change between the
        // two addLine calls, so both lines share number, date, text and amount, and registerNew
        // posts them as one entry.
        EntryRegistration reg(conn(), QStringLiteral("seed"));
        EntryRegistration::Line l;
        l.entityNo = QString::number(no);
        l.date = date;
        l.description = QStringLiteral("قيد %1").arg(no);
        l.amount = Amount::parse(QLatin1String(amount));
        l.accNo = QLatin1String(debitAcc);
        l.accName = QStringLiteral("اسم");
        reg.addLine(EntryRegistration::Buffer::New, true, l);
        l.accNo = QLatin1String(creditAcc);
        reg.addLine(EntryRegistration::Buffer::New, false, l);
        reg.registerNew(l.entityNo, date, l.description);
    }

    // Reads column c of every row as display text, i.e. formatted as the grid shows it.
    static QStringList column(QWidget *screen, const char *grid, int c)
    {
        ResultTableModel *model = child<ResultGrid>(screen, grid)->resultModel();
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out.append(model->displayText(r, c));
        return out;
    }
};

TEST_F(ScreenReach, EveryScreenCarriesTheProgramsIcon)
{
    // The main window's icon is the reference. Each Child screen's subwindow must carry the same
    // icon, compared by cacheKey rather than by look.
    const QIcon icon = m_window->windowIcon();
    ASSERT_FALSE(icon.isNull());
    MessageWatcher messages;
    for (const CommandSpec &c : CommandMap::commands()) {
        if (c.opens != CommandSpec::Opens::Child)
            continue;
        SCOPED_TRACE(c.id.toStdString());
        QWidget *screen = m_window->openCommand(c.id);
        ASSERT_NE(screen, nullptr);
        QMdiSubWindow *sub = m_window->background()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->windowIcon().cacheKey(), icon.cacheKey());
        // Closing every subwindow and settling events before the next command keeps
        // activeSubWindow pointing at the screen just opened.
        m_window->background()->closeAllSubWindows();
        Settle_Events();
    }
}

// At 1366×768, in the font the program uses, every screen opens whole in the work area,
// without scroll bars and with each of its buttons in sight.
TEST_F(ScreenReach, EveryScreenFitsA1366By768WindowWithItsButtonsInSight)
{
    // The application font is saved here and set back at the end so later tests run in the font
    // they expect.
    const QFont before = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("Noto Sans Arabic"), 10));
    m_window->resize(1366, 768);
    Settle_Events();
    // The MDI viewport is the work area; button rectangles are mapped into its coordinates.
    QWidget *area = m_window->background()->viewport();
    MessageWatcher messages;
    for (const CommandSpec &c : CommandMap::commands()) {
        if (c.opens != CommandSpec::Opens::Child)
            continue;
        SCOPED_TRACE(c.id.toStdString());
        QWidget *screen = m_window->openCommand(c.id);
        Settle_Events();
        ASSERT_NE(screen, nullptr);
        QMdiSubWindow *sub = m_window->background()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        // A screen wrapped in a QScrollArea did not fit its window.
        EXPECT_EQ(qobject_cast<QScrollArea *>(sub->widget()), nullptr) << "scrolled";
        for (QAbstractButton *b : screen->findChildren<QAbstractButton *>()) {
            // A grid's own corner button is the grid's business.
            if (b->isVisibleTo(screen) && !qobject_cast<QAbstractItemView *>(b->parentWidget()))
                EXPECT_TRUE(area->rect().contains(QRect(b->mapTo(area, QPoint(0, 0)), b->size()))) << b->text().toStdString();
        }
        m_window->background()->closeAllSubWindows();
        Settle_Events();
    }
    QApplication::setFont(before);
}

TEST_F(ScreenReach, SigningOutClosesEveryScreenAndSignsInToAnotherCompany)
{
    // The central database registers a company in group 7 that points at the other test database,
    // plus a level-3 operator. The workstation is reopened against central and that group so
    // sign-in can list them.
    constexpr int kGroup = 7;
    TestCentralDatabase central;
    TestCompanyDatabase other;
    central.addCompany(kGroup, QStringLiteral("الشركة الجديدة"), other.name());
    central.addOperator(QStringLiteral("سالم"), QStringLiteral("سر"), 3);
    Open_Test_Workstation(m_context, db().settings(), Test_Workstation_Config(central.name(), kGroup));
    open("entries.journal");
    open("assets.add");

    // The sign-in window comes; the operator signs in to the company just registered.
    bool signInShown = false;
    // The sign-in dialog is modal, so the click on sign-out blocks. This timer fires inside the
    // dialog's event loop: it checks that every screen is already closed, picks the first company
    // and operator, types the password and signs in. If no sign-in dialog is active, it returns
    // and signInShown stays false.
    QTimer::singleShot(100, [&] {
        auto *signIn = qobject_cast<TAuthenitication *>(QApplication::activeModalWidget());
        if (!signIn)
            return;
        signInShown = true;
        EXPECT_TRUE(m_window->background()->subWindowList().isEmpty());
        signIn->findChild<QComboBox *>(QStringLiteral("CCB1"))->setCurrentIndex(0);
        signIn->findChild<QComboBox *>(QStringLiteral("CB1"))->setCurrentIndex(0);
        signIn->findChild<QLineEdit *>(QStringLiteral("Edit2"))->setText(QStringLiteral("سر"));
        signIn->findChild<QToolButton *>(QStringLiteral("SpeedButton1"))->click();
    });
    MessageWatcher messages;
    auto *signOut = m_window->findChild<QToolButton *>(QStringLiteral("ToolButton9"));
    ASSERT_NE(signOut, nullptr);
    EXPECT_EQ(signOut->text(), QStringLiteral("تسجيل خروج"));
    signOut->click();
    settle();
    EXPECT_TRUE(signInShown);
    // The whole switch must raise no message box.
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_TRUE(m_window->isVisible());
    // Caption, operator and company connection all now refer to the other database.
    EXPECT_EQ(m_window->windowTitle(), other.name());
    EXPECT_EQ(m_context.GenOpName, QStringLiteral("سالم"));
    EXPECT_EQ(m_context.companyConnection.settings().database, other.name());
    // Screens opened now work in the new company.
    QWidget *journal = open("entries.journal");
    ASSERT_NE(journal, nullptr);
    // In the fresh company the journal proposes entry number 1.
    EXPECT_EQ(child<QLineEdit>(journal, "E1")->text(), QStringLiteral("1"));
}

TEST_F(ScreenReach, TheBalanceSheetSaysWhetherItsSidesAgree)
{
    // One entry of 1500: debit 120101001, credit 410101001. The sheet first assigns only 1201 to
    // the debit side, so assets exceed the other side by 1,500.000. Adding 4 on the credit side
    // brings in the 1500 credit, and the sides agree.
    registerEntry(1, QDate(2026, 3, 5), "120101001", "410101001", "1500");
    StatementAssignment sheet(conn(), QStringLiteral("MEZANIA"));
    sheet.add(StatementAssignment::Side::Debit, QStringLiteral("1201"));
    QWidget *screen = open("statements.balanceSheet");
    child<QPushButton>(screen, "B1")->click();
    settle();
    EXPECT_EQ(child<QLineEdit>(screen, "EditSides")->text(),
              QStringLiteral("الاصول تزيد على الخصوم وحقوق الملكية بمبلغ 1,500.000"));
    sheet.add(StatementAssignment::Side::Credit, QStringLiteral("4"));
    child<QPushButton>(screen, "B1")->click();
    settle();
    EXPECT_EQ(child<QLineEdit>(screen, "EditSides")->text(), QStringLiteral("الاصول تساوي الخصوم وحقوق الملكية"));
}

TEST_F(ScreenReach, TheProfitAndLossOpensOnTheWorkingMonth)
{
    QWidget *screen = open("statements.profitLoss");
    // Index 2 and 2026-03-31 mean the screen opens on March 2026, the working month here, with E8
    // on its last day.
    EXPECT_EQ(child<QComboBox>(screen, "cbbMonth")->currentIndex(), 2);
    EXPECT_EQ(child<QDateEdit>(screen, "E8")->date(), QDate(2026, 3, 31));
    EXPECT_FALSE(child<QLineEdit>(screen, "E1")->text().isEmpty());
}

TEST_F(ScreenReach, SearchesListEntriesInNumberOrderAndShowFindsTheEntry)
{
    // Registered as 3, 1, 2 so the order checked is by number, not by insertion. Each entry has
    // two lines of 7, so every number appears twice in column 1.
    registerEntry(3, QDate(2026, 3, 9), "120101001", "410101001", "7");
    registerEntry(1, QDate(2026, 3, 9), "120101001", "410101001", "7");
    registerEntry(2, QDate(2026, 3, 9), "120101001", "410101001", "7");
    QWidget *byAmount = open("search.byAmount");
    auto *amount = byAmount->findChild<QLineEdit *>(QStringLiteral("E1"));
    ASSERT_NE(amount, nullptr);
    amount->setText(QStringLiteral("7"));
    child<QPushButton>(byAmount, "B1")->click();
    settle();
    const QStringList numbers = column(byAmount, "DBGrid1", 1);
    EXPECT_EQ(numbers, (QStringList{"1", "1", "2", "2", "3", "3"}));

    QWidget *byNumber = open("search.byNumber");
    child<QLineEdit>(byNumber, "E1")->setText(QStringLiteral("2"));
    child<QPushButton>(byNumber, "B1")->click();
    settle();
    // Searching number 2 finds both lines of entry 2.
    EXPECT_EQ(child<ResultGrid>(byNumber, "DBGrid1")->resultModel()->rowCount(), 2);
}

TEST_F(ScreenReach, TheDisposalScreenCaptionsWhatItShowsAndSaysWhenTheAssetChangedElsewhere)
{
    // One asset of quantity 5. The double-click asks a question; answered Yes, it loads the asset
    // into the fields, with its department shown in E9.
    AssetRegister(conn()).add({QStringLiteral("Car"), QStringLiteral("110102001"), QStringLiteral("5"), QDate(2026, 1, 2),
                               QStringLiteral("100"), QString(), 2});
    QWidget *screen = open("assets.dispose");
    for (const char *caption : {"تاريخ الشراء", "مجمع الاستهلاك السابق", "في عهدة", "رقم الاصل"}) {
        bool found = false;
        for (QLabel *label : screen->findChildren<QLabel *>())
            found = found || label->text() == QString::fromUtf8(caption);
        EXPECT_TRUE(found) << caption;
    }
    {
        MessageWatcher yes({QStringLiteral("Yes")});
        child<ResultGrid>(screen, "DBGrid1")->doubleClicked(child<ResultGrid>(screen, "DBGrid1")->resultModel()->index(0, 0));
        settle();
    }
    EXPECT_EQ(child<QLineEdit>(screen, "E9")->text(), QStringLiteral("المخازن"));
    child<QLineEdit>(screen, "E5")->setText(QStringLiteral("4"));
    child<QLineEdit>(screen, "E6")->setText(QStringLiteral("تلف"));
    // Another workstation disposes of two meanwhile.
    conn().execute(QStringLiteral("update asset set qty = 3"));
    MessageWatcher messages;
    child<QPushButton>(screen, "B1")->click();
    settle();
    EXPECT_EQ(messages.texts(), QStringList{AssetDisposal::changedMessage()});
    EXPECT_TRUE(rows(QStringLiteral("select sn from cancelled")).isEmpty());
    EXPECT_TRUE(child<QLineEdit>(screen, "E2")->text().isEmpty());
    EXPECT_EQ(child<ResultGrid>(screen, "DBGrid1")->resultModel()->displayText(0, 3), QStringLiteral("3.000"));
}

TEST_F(ScreenReach, GridHeadingsAreNotCutAndRatesAreWithinAHundredPercent)
{
    QWidget *screen = open("assets.modify");
    auto *grid = child<RowSavingGrid>(screen, "DBGrid1");
    QHeaderView *header = grid->horizontalHeader();
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QString caption = grid->horizontalHeaderItem(c)->text();
        // Each section must be at least as wide as its caption's text advance in the header's own
        // font.
        EXPECT_GE(header->sectionSize(c), header->fontMetrics().horizontalAdvance(caption)) << caption.toStdString();
    }
    try {
        // A 120% rate must throw UserError; if add returns, ADD_FAILURE reports that it was saved.
        DepreciationRates(conn()).add(QStringLiteral("110102001"), QStringLiteral("سيارات"), QStringLiteral("120"));
        ADD_FAILURE() << "a rate of 120% saved";
    } catch (const UserError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("النسبة يجب ان تكون بين 0 و 100 بالمائة: «120»"));
    }
}

} // namespace
