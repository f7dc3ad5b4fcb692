/*
 * Drives the books-check screen as an operator would. It opens only for level 3, a click on B1
 * runs the check, and the report in Memo1 ends by saying whether the books are sound or hold
 * errors. SetUp points the screen's company connection at the test database and seeds one balanced
 * entry of 100.
 */
#include "app/core/appcontext.h"
#include "books/core/audittrail.h"
#include "entries/ui/tbookscheck.h"
#include "tests/entries/entrytestdata.h"
#include "tests/entries/ledgerseed.h"
#include "tests/entries/ledgertest.h"
#include "tests/support/guiapplication.h"
#include "tests/support/messagewatcher.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

namespace {

class BooksCheckScreenTest : public LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        if (HasFatalFailure())
            return;
        Gui_Application();
        context.companyConnection.setSettings(db().settings());
        Seed_Entry(conn(), 1, QDate(2019, 3, 15), {{"111", "100", "0"}, {"411", "0", "100"}}, QStringLiteral("قيد"));
    }

    // Clicks the run button and returns the report as shown.
    QString runCheck(QWidget *screen)
    {
        screen->findChild<QPushButton *>(QStringLiteral("B1"))->click();
        return screen->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText();
    }

    AppContext context;
};

TEST_F(BooksCheckScreenTest, OnlyTheHighestLevelRunsTheCheckAndSeesWhatItFound)
{
    context.OperatorLevel = 2;
    MessageWatcher watcher;
    // Below level 3, open() returns no screen and shows a message that the action is for
    // third-level operators only.
    EXPECT_EQ(TBooksCheck::open(context, nullptr), nullptr);
    EXPECT_EQ(watcher.last(), QStringLiteral("هذا الاجراء متاح لمشغلي المستوى الثالث فقط"));

    context.OperatorLevel = 3;
    std::unique_ptr<QWidget> screen(TBooksCheck::open(context, nullptr));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(runCheck(screen.get()).endsWith(QStringLiteral("الدفاتر سليمة")));

    // The changed debit is found by a second click on the screen already open.
    conn().execute(QStringLiteral("update details set madeen = 90 where madeen = 100"));
    const QString found = runCheck(screen.get());
    EXPECT_TRUE(found.contains(QStringLiteral("قيود غير متوازنة: 1\n    قيد 1 — 03/2019: مدين 90.000، دائن 100.000")))
        << found.toStdString();
    EXPECT_TRUE(found.endsWith(QStringLiteral("توجد اخطاء في الدفاتر")));
}

// A row taken out of the audit trail by SQL shows on the screen with the row where the chain breaks.
TEST_F(BooksCheckScreenTest, TheScreenNamesTheFirstRowOfABrokenAuditTrail)
{
    // Three rows are recorded in an emptied trail and the middle one is deleted, so the break is
    // reported at the third row's sn.
    db().empty({QStringLiteral("audittrail")});
    for (int no : {1, 2, 3})
        AuditTrail::record(conn(), QStringLiteral("علي"), AuditTrail::Action::Register, no, 3, 2019);
    const QStringList sn = Rows_Of(conn(), QStringLiteral("select sn from audittrail order by sn"));
    conn().execute(QStringLiteral("delete from audittrail where sn = %1").arg(sn.at(1)));

    context.OperatorLevel = 3;
    std::unique_ptr<QWidget> screen(TBooksCheck::open(context, nullptr));
    ASSERT_NE(screen, nullptr);
    const QString found = runCheck(screen.get());
    EXPECT_TRUE(found.contains(QStringLiteral("سجل التدقيق عدل خارج البرنامج: 1\n    السطر %1 من سجل التدقيق").arg(sn.at(2))))
        << found.toStdString();
    EXPECT_TRUE(found.endsWith(QStringLiteral("توجد اخطاء في الدفاتر")));
}

} // namespace
