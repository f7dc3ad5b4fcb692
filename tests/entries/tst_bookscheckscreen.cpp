#include "app/core/appcontext.h"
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
    EXPECT_EQ(TBooksCheck::open(context, nullptr), nullptr);
    EXPECT_EQ(watcher.last(), QStringLiteral("هذا الاجراء متاح لمشغلي المستوى الثالث فقط"));

    context.OperatorLevel = 3;
    std::unique_ptr<QWidget> screen(TBooksCheck::open(context, nullptr));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(runCheck(screen.get()).endsWith(QStringLiteral("الدفاتر سليمة")));

    conn().execute(QStringLiteral("update details set madeen = 90 where madeen = 100"));
    const QString found = runCheck(screen.get());
    EXPECT_TRUE(found.contains(QStringLiteral("قيود غير متوازنة: 1\n    قيد 1 — 03/2019: مدين 90.000، دائن 100.000")))
        << found.toStdString();
    EXPECT_TRUE(found.endsWith(QStringLiteral("توجد اخطاء في الدفاتر")));
}

} // namespace
