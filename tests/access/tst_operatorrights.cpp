/*
 * Tests the rights kept per operator in a company database's Rights table, one 0/1 column per
 * command, and the screen that edits them. OperatorRights lists the columns, reads names from
 * Login, saves and reads a set of column names and, through Load_Rights, turns a stored row and a
 * level into what an operator may use. The screen fixture adds a fresh central register, whose
 * operators fill the chooser. The screen and the direct calls share one database, so what one side
 * writes is checked from the other. Every test starts with Login and Rights emptied.
 */
#include "access/core/operatoraccounts.h"
#include "access/core/operatorrights.h"
#include "access/ui/tuser_rights.h"
#include "app/core/appcontext.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "store/rightsgate.h"
#include "tests/support/companydatabasetest.h"
#include "tests/support/guiapplication.h"
#include "tests/support/messagewatcher.h"
#include "tests/support/testcentral.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <stdexcept>

namespace {

class OperatorRightsTest : public CompanyDatabaseTest
{
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // Emptying both tables lets row counts and the no-row cases start from nothing.
        db().empty({QStringLiteral("Login"), QStringLiteral("Rights")});
    }

    void addLogin(const QString &name)
    {
        Query q(conn());
        q.add(QStringLiteral("INSERT INTO Login (USERNAME) VALUES (:X1)")).bindText(QStringLiteral("X1"), name).exec();
    }

    // The stored row as "M1=1 M2=0 …", or empty when there is none.
    QString storedRow(const QString &name)
    {
        Query q(conn());
        q.add(QStringLiteral("SELECT * FROM Rights WHERE Name = :X1")).bindText(QStringLiteral("X1"), name).open();
        if (q.isEmpty())
            return {};
        QStringList cells;
        // Cells follow the order of columns(), so counting "=0" or "=1" in the text counts the
        // stored flags.
        for (const QString &c : OperatorRights::columns())
            cells.append(c + QLatin1Char('=') + q.field(c).toString());
        return cells.join(QLatin1Char(' '));
    }

    // Column names are built from plain literals, including names outside the list, so refusal
    // cases can be written the same way.
    static QSet<QString> set(std::initializer_list<const char *> columns)
    {
        QSet<QString> s;
        for (const char *c : columns)
            s.insert(QString::fromLatin1(c));
        return s;
    }

    static OperatorRights rights() { return OperatorRights(conn()); }
};

TEST_F(OperatorRightsTest, ColumnsSkipThirtyThreeToThirtyFive)
{
    const QStringList &c = OperatorRights::columns();
    // M1 to M32 make 32, then M36 and M37 make 34. So M32 sits at index 31 and M36 follows
    // directly at 32.
    ASSERT_EQ(c.size(), 34);
    EXPECT_EQ(c.at(31), QStringLiteral("M32"));
    EXPECT_EQ(c.at(32), QStringLiteral("M36"));
    EXPECT_EQ(c.at(33), QStringLiteral("M37"));
}

TEST_F(OperatorRightsTest, OperatorNamesInTableOrderWithoutBlankRows)
{
    // Blank and NULL names are both left out, and the rest keep insertion order, Arabic and Latin
    // mixed.
    for (const char *name : {"زياد", "ahmed", "", "علي"})
        addLogin(QString::fromUtf8(name));
    Query(conn()).add(QStringLiteral("INSERT INTO Login (USERNAME) VALUES (NULL)")).exec();
    EXPECT_EQ(rights().operatorNames(),
              (QStringList{QStringLiteral("زياد"), QStringLiteral("ahmed"), QStringLiteral("علي")}));
}

// Each column on its own, then all and none: a column written or read under the wrong name
// shows up as a neighbour turning on.
TEST_F(OperatorRightsTest, EveryColumnRoundTripsAlone)
{
    const QString name = QStringLiteral("سامي");
    for (const QString &c : OperatorRights::columns()) {
        // A single saved column must read back as exactly that set, so a flag written under a
        // neighbour's name shows up as an extra or missing entry.
        rights().save(name, {c});
        EXPECT_EQ(rights().read(name), std::optional<QSet<QString>>(QSet<QString>{c})) << c.toStdString();
    }
    const QSet<QString> all(OperatorRights::columns().begin(), OperatorRights::columns().end());
    rights().save(name, all);
    EXPECT_EQ(rights().read(name), std::optional<QSet<QString>>(all));
    // An empty set keeps the row with every flag 0, so read gives an empty set rather than no
    // value.
    rights().save(name, {});
    EXPECT_EQ(rights().read(name), std::optional<QSet<QString>>(QSet<QString>{}));
    EXPECT_EQ(storedRow(name).count(QStringLiteral("=0")), 34);
}

TEST_F(OperatorRightsTest, SaveCreatesTheMissingRowAndUpdatesItAfterwards)
{
    const QString name = QStringLiteral("خالد");
    // With no row yet, read gives no value. The first save must insert, and the second must update
    // the same row, leaving one.
    EXPECT_FALSE(rights().read(name).has_value());
    rights().save(name, set({"M1", "M32", "M37"}));
    // M1, M32 and M37 give three cells of 1.
    EXPECT_EQ(storedRow(name).count(QStringLiteral("=1")), 3);
    rights().save(name, set({"M2"}));
    EXPECT_EQ(rights().read(name), std::optional<QSet<QString>>(set({"M2"})));

    Query count(conn());
    count.add(QStringLiteral("SELECT COUNT(*) AS n FROM Rights")).open();
    EXPECT_EQ(count.field(QStringLiteral("n")).toInt(), 1);
}

TEST_F(OperatorRightsTest, SaveRefusesNoOperatorAndUnknownColumns)
{
    // A missing name, or one of spaces only, is refused as an input error.
    EXPECT_THROW(rights().save(QString(), set({"M1"})), InputError);
    EXPECT_THROW(rights().save(QStringLiteral("  "), set({"M1"})), InputError);
    // M33 is not among the columns, and a name carrying SQL text is outside the list too. Both
    // fail with invalid_argument before anything is written, as the zero count shows.
    EXPECT_THROW(rights().save(QStringLiteral("ali"), set({"M33"})), std::invalid_argument);
    EXPECT_THROW(rights().save(QStringLiteral("ali"), set({"M1; DROP TABLE Rights"})), std::invalid_argument);
    Query count(conn());
    count.add(QStringLiteral("SELECT COUNT(*) AS n FROM Rights")).open();
    EXPECT_EQ(count.field(QStringLiteral("n")).toInt(), 0);
}

TEST_F(OperatorRightsTest, LoadRights)
{
    rights().save(QStringLiteral("partial"), set({"M1", "M9", "M36"}));
    rights().save(QStringLiteral("nothing"), {});

    struct Case { const char *name; int level; bool all; QSet<QString> granted; };
    // With no row, every right is allowed at any level. With a row, levels 1 and 2 get exactly
    // what it holds, even when that is nothing. Level 3 or more gets everything, whatever the row
    // says.
    const Case cases[] = {
        {"norow", 0, true, {}},
        {"norow", 1, true, {}},
        {"partial", 1, false, set({"M1", "M9", "M36"})},
        {"partial", 2, false, set({"M1", "M9", "M36"})},
        {"partial", 3, true, {}},
        {"partial", 7, true, {}},
        {"nothing", 2, false, {}},
        {"nothing", 3, true, {}},
    };
    for (const Case &c : cases) {
        const RightsSet r = rights().Load_Rights(QString::fromLatin1(c.name), c.level);
        EXPECT_EQ(r.all, c.all) << c.name << " level " << c.level;
        EXPECT_EQ(r.granted, c.granted) << c.name << " level " << c.level;
    }

    // allows follows the same rule: partial at level 1 permits M9 but not M29, while norow permits
    // M29.
    const RightsSet partial = rights().Load_Rights(QStringLiteral("partial"), 1);
    EXPECT_TRUE(partial.allows(QStringLiteral("M9")));
    EXPECT_FALSE(partial.allows(QStringLiteral("M29")));
    EXPECT_TRUE(rights().Load_Rights(QStringLiteral("norow"), 1).allows(QStringLiteral("M29")));
}

// The screen against the same database: what is ticked is what is stored, and back.
class UserRightsScreenTest : public OperatorRightsTest
{
protected:
    void SetUp() override
    {
        OperatorRightsTest::SetUp();
        Gui_Application();
        // Rights come through the company connection and the operator list through the central
        // one. That list holds two level-1 operators with no Rights row.
        context.companyConnection.setSettings(db().settings());
        ConnectionSettings centralSettings = Test_Server_Settings();
        centralSettings.database = central.name();
        context.centralConnection.setSettings(centralSettings);
        central.addOperator(QStringLiteral("منى"), QStringLiteral("x"), 1);
        central.addOperator(QStringLiteral("هشام"), QStringLiteral("x"), 1);
    }

    // Boxes are named CB1 to CB34 in column order, so box 33 is M36 and box 34 is M37.
    QCheckBox *box(int n) { return screen->findChild<QCheckBox *>(QStringLiteral("CB%1").arg(n)); }
    QComboBox *chooser() { return screen->findChild<QComboBox *>(QStringLiteral("CBOX")); }
    void press(const char *name) { screen->findChild<QPushButton *>(QString::fromLatin1(name))->click(); }
    // Collects the numbers of the ticked boxes, in order.
    QList<int> ticked()
    {
        QList<int> list;
        for (int n = 1; n <= 34; ++n)
            if (box(n)->isChecked())
                list.append(n);
        return list;
    }

    TestCentralDatabase central;
    AppContext context;
    std::unique_ptr<TUser_Rights> screen;
};

TEST_F(UserRightsScreenTest, TicksSaveShowAndClear)
{
    screen = std::make_unique<TUser_Rights>(context);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("صلاحيات المستخدمين"));
    EXPECT_EQ(screen->layoutDirection(), Qt::RightToLeft);
    // Both central operators are listed, and none is selected at first.
    EXPECT_EQ(chooser()->count(), 2);
    EXPECT_EQ(chooser()->currentIndex(), -1);
    EXPECT_EQ(box(32)->text(), QStringLiteral("حول النظام"));
    EXPECT_EQ(box(33)->text(), QStringLiteral("ادخال قيمة بضاعة آخر المدة"));

    MessageWatcher watcher;
    // Index 1 is هشام. Ticking boxes 1, 17, 32 and 34 must store M1, M17, M32 and M37.
    chooser()->setCurrentIndex(1);
    for (int n : {1, 17, 32, 34})
        box(n)->setChecked(true);
    press("SaveButton");
    EXPECT_EQ(watcher.texts(), QStringList{QStringLiteral("تم تحديد الصلاحيات بصورة صحيحة")});
    // After a save the screen shows one message, clears every box and deselects the operator.
    EXPECT_TRUE(ticked().isEmpty());
    EXPECT_EQ(chooser()->currentIndex(), -1);
    EXPECT_EQ(rights().read(QStringLiteral("هشام")), std::optional<QSet<QString>>(set({"M1", "M17", "M32", "M37"})));

    // A listed operator of an older release who never had rights saved shows every right:
    // what he may use. He is marked as bound by nothing.
    chooser()->setCurrentIndex(0);
    // منى has no Rights row, so her entry carries the unrestricted mark and Show ticks all 34
    // boxes.
    EXPECT_EQ(chooser()->currentText(), QStringLiteral("منى  (غير مقيد)"));
    press("ShowButton");
    EXPECT_EQ(ticked().size(), 34);

    chooser()->setCurrentIndex(1);
    press("ShowButton");
    // Show for هشام brings back the saved boxes without adding a message, as the count of one
    // confirms.
    EXPECT_EQ(ticked(), (QList<int>{1, 17, 32, 34}));
    EXPECT_EQ(watcher.texts().size(), 1);
}

TEST_F(UserRightsScreenTest, SavingWithoutAnOperatorWritesNothing)
{
    screen = std::make_unique<TUser_Rights>(context);
    MessageWatcher watcher;
    box(3)->setChecked(true);
    press("SaveButton");
    // With no operator chosen, only a warning appears: the ticks stay and no row is written.
    EXPECT_EQ(watcher.texts(), QStringList{QStringLiteral("يجب اختيار المشغل اولاً")});
    EXPECT_EQ(ticked(), QList<int>{3});
    Query count(conn());
    count.add(QStringLiteral("SELECT COUNT(*) AS n FROM Rights")).open();
    EXPECT_EQ(count.field(QStringLiteral("n")).toInt(), 0);   // listing writes nothing
    EXPECT_FALSE(rights().read(QStringLiteral("منى")).has_value());
}

// A new operator has nothing until a level-3 operator grants; one of an older release without
// a row keeps every command, marked "غير مقيد" wherever operators are listed.
TEST_F(UserRightsScreenTest, ANewOperatorStartsWithNoRightsAndAnOlderOneWithoutARowIsMarked)
{
    // This operator is added through OperatorAccounts, so it counts as new, unlike rows put in by
    // addOperator. هشام then gets a row holding only M6.
    OperatorAccounts(context.centralConnection).add(QStringLiteral("جديد"), QStringLiteral("سر-1"), QStringLiteral("سر-1"));
    central.addOperator(QStringLiteral("رئيس"), QStringLiteral("x"), 3);
    rights().save(QStringLiteral("هشام"), set({"M6"}));

    struct Case { const char *name; int level; bool older; bool unrestricted; bool mayRegister; };
    const Case cases[] = {
        {"منى", 1, true, true, true},        // older, no row: every command
        {"هشام", 1, true, false, false},     // older, with a row: what it holds
        {"جديد", 1, false, false, false},    // new, no row: nothing
        {"رئيس", 3, true, true, true},       // level 3: every command
    };
    // Operators are listed in the order their central rows were added. Each is checked both
    // through Load_Rights and through RightsGate on a connection acting as him, and the two must
    // agree.
    const std::vector<OperatorRights::Listed> listed = rights().activeOperators(context.centralConnection);
    ASSERT_EQ(listed.size(), std::size(cases));
    for (size_t i = 0; i < listed.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listed[i].name, QString::fromUtf8(c.name));
        EXPECT_EQ(listed[i].everyRightWithoutRow, c.older);
        EXPECT_EQ(listed[i].unrestricted(), c.unrestricted);
        // The third argument says whether he is an older operator, whose missing row means every
        // right.
        const ActingOperator who = ActingOperator::signedIn(listed[i].name, c.level, c.older, db().name());
        // Only unmarked operators are bound: هشام's M6 does not cover Journal, and the new
        // operator has no row, so both are refused.
        EXPECT_EQ(rights().Load_Rights(who).allows(Right::Journal), c.mayRegister);
        ConnectionSettings s = db().settings();
        s.acting = who;
        Connection asHim(s);
        if (c.mayRegister)
            EXPECT_NO_THROW(RightsGate::require(asHim, Right::Journal));
        else
            EXPECT_THROW(RightsGate::require(asHim, Right::Journal), InputError);
    }

    screen = std::make_unique<TUser_Rights>(context);
    QStringList shown;
    for (int i = 0; i < chooser()->count(); ++i)
        shown << chooser()->itemText(i);
    // The mark, two spaces and the word, appears only on entries the listing reports as
    // unrestricted.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("منى  (غير مقيد)"), QStringLiteral("هشام"), QStringLiteral("جديد"),
                                  QStringLiteral("رئيس  (غير مقيد)")}));
    chooser()->setCurrentIndex(2);
    press("ShowButton");
    // A new operator with no row shows nothing ticked and an empty standing label, unlike an older
    // one.
    EXPECT_TRUE(ticked().isEmpty());
    EXPECT_TRUE(screen->findChild<QLabel *>(QStringLiteral("StandingLabel"))->text().isEmpty());
    chooser()->setCurrentIndex(3);
    // Selecting رئيس fills the standing label without pressing Show.
    EXPECT_TRUE(screen->findChild<QLabel *>(QStringLiteral("StandingLabel"))->text().startsWith(QStringLiteral("غير مقيد")));

    // Saving an older operator's rights binds him from then on.
    MessageWatcher watcher;
    chooser()->setCurrentIndex(0);
    box(6)->setChecked(true);
    press("SaveButton");
    // Once saved, منى has a row, loses the mark and holds only M6.
    EXPECT_EQ(chooser()->itemText(0), QStringLiteral("منى"));
    EXPECT_EQ(rights().read(QStringLiteral("منى")), std::optional<QSet<QString>>(set({"M6"})));
}

} // namespace
