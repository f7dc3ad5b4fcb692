/*
 * Tests LookupField, a read-only field showing the name found for the key typed into a paired
 * DigitsEdit. The fixture inserts one account, 1101, into AccList through the company database
 * base class. It wraps accountNames so that each lookup increments `lookups`. The tests check that
 * the name follows the key and is dropped as soon as the key changes. They also check that leaving
 * the key field looks the name up once, that setResult shows a pick without any lookup, and that a
 * database error is reported with no name left.
 */
#include "app/widgets/digitsedit.h"
#include "app/widgets/lookupfield.h"
#include "store/dberror.h"
#include "store/query.h"
#include "tests/support/companydatabasetest.h"
#include "tests/support/guiapplication.h"
#include "tests/support/messagewatcher.h"
#include "tests/support/qtprinters.h"
#include "tests/support/screentesting.h"
#include "tests/widgets/widgettesting.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLineEdit>

#include <functional>
#include <memory>
#include <ostream>

namespace {

class LookupFieldTest : public CompanyDatabaseTest
{
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // A fatal failure in the base SetUp ends this one before any query or widget is made.
        if (HasFatalFailure())
            return;
        Gui_Application();
        db().empty({QStringLiteral("acclist")});
        Query q(conn());
        q.add(QStringLiteral("insert into AccList (ano, aname, acclevel) values (:x1, :x2, 4)"));
        q.bindText(QStringLiteral("x1"), QStringLiteral("1101"));
        q.bindText(QStringLiteral("x2"), QStringLiteral("الصندوق الرئيسي"));
        q.exec();

        screen = std::make_unique<QWidget>();
        screen->setLayoutDirection(Qt::RightToLeft);
        auto *layout = new QHBoxLayout(screen.get());
        E3 = new DigitsEdit;
        E3->setObjectName(QStringLiteral("E3"));
        // Counts each call, then answers it with the accountNames lookup on the test connection.
        E4 = new LookupField([this](const QString &key) {
            ++lookups;
            return LookupField::accountNames(conn())(key);
        });
        E4->setObjectName(QStringLiteral("E4"));
        E4->setKeyEdit(E3);
        Edit5 = new QLineEdit;
        layout->addWidget(E3);
        layout->addWidget(E4);
        layout->addWidget(Edit5);
    }

    std::unique_ptr<QWidget> screen;
    DigitsEdit *E3 = nullptr;
    LookupField *E4 = nullptr;
    QLineEdit *Edit5 = nullptr;
    int lookups = 0;
};

TEST_F(LookupFieldTest, NameFollowsTheKey)
{
    struct Case
    {
        const char *key;
        const char *name;
    };
    // An unknown key and an empty key both give an empty name, yet refresh still succeeds. The
    // final 1101 shows the name coming back after being cleared.
    const Case cases[] = {{"1101", "الصندوق الرئيسي"}, {"9999", ""}, {"", ""}, {"1101", "الصندوق الرئيسي"}};
    for (const Case &c : cases) {
        E3->setText(QString::fromUtf8(c.key));
        EXPECT_TRUE(E4->refresh());
        EXPECT_EQ(E4->text(), QString::fromUtf8(c.name)) << c.key;
    }
    EXPECT_TRUE(E4->isReadOnly());
}

TEST_F(LookupFieldTest, ChangingTheKeyDropsTheOldNameAtOnce)
{
    // Otherwise F8 in the number field would add a line under the previous account's name.
    E3->setText(QStringLiteral("1101"));
    E4->refresh();
    ASSERT_FALSE(E4->text().isEmpty());
    // Typing one more digit turns the key into 11015 and clears the name without any refresh.
    typeInto(E3, QStringLiteral("5"));
    EXPECT_EQ(E4->text(), QString());
}

TEST_F(LookupFieldTest, LeavingTheKeyLooksTheNameUpOnce)
{
    ASSERT_TRUE(activate(screen.get()));
    ASSERT_TRUE(focusOn(E3));
    typeInto(E3, QStringLiteral("1101"));
    // Typing alone asks nothing; the lookup waits for the key field to lose the focus.
    EXPECT_EQ(lookups, 0);
    ASSERT_TRUE(focusOn(Edit5));
    EXPECT_EQ(E4->text(), QStringLiteral("الصندوق الرئيسي"));
    // Coming back and leaving again without a change asks the server nothing more.
    ASSERT_TRUE(focusOn(E3));
    ASSERT_TRUE(focusOn(Edit5));
    EXPECT_EQ(lookups, 1);
}

TEST_F(LookupFieldTest, PickedAccountIsShownWithoutALookup)
{
    // setResult fills both the key and the name, and setting the key this way starts no lookup.
    E4->setResult(QStringLiteral("1101"), QStringLiteral("الصندوق الرئيسي"));
    EXPECT_EQ(E3->text(), QStringLiteral("1101"));
    EXPECT_EQ(E4->text(), QStringLiteral("الصندوق الرئيسي"));
    EXPECT_EQ(lookups, 0);
}

TEST_F(LookupFieldTest, ServerErrorIsReportedAndLeavesNoName)
{
    // Any lookup now throws a database error with code 1146, which refresh turns into a false
    // result and a single message.
    E4->setLookup([](const QString &) -> QString { throw DbError(QStringLiteral("Table 'acclist' doesn't exist"), 1146); });
    E3->setText(QStringLiteral("1101"));
    MessageWatcher watcher;
    EXPECT_FALSE(E4->refresh());
    EXPECT_EQ(watcher.texts(), (QStringList{"Table 'acclist' doesn't exist"}));
    EXPECT_EQ(E4->text(), QString());
}

} // namespace
