/*
 * Drives the journal entry screen TComplex_Entity through the shared fixture. The tests cover
 * proposing entry numbers, adding and deleting lines with running totals, registering a balanced
 * entry into details and entitydesc, and refusing bad entries. They also cover loading and
 * modifying stored entries, viewing, and opening the chart picker and the screens from MainWindow.
 * Typed lines live in per-operator buffer tables (tempentity, and tempentity2 checked after a
 * modification), so tests check both the widgets and the rows in conn(). MessageWatcher records
 * every message box, and the answers it is built with are given while it is in scope.
 */
#include "tests/entries/entryscreentest.h"

namespace {

// --- Numbers ------------------------------------------------------------------------------

TEST_F(EntryScreenTest, ProposesTheNextNumberOnOpeningAndForANewDate)
{
    // March holds 1 to 4, April 6 and December 2018 9, so per-month numbering proposes 5 for March
    // and 7 for April.
    for (int n = 1; n <= 4; ++n)
        seedEntry(n, QDate(2019, 3, n));
    seedEntry(6, QDate(2019, 4, 1));
    seedEntry(9, QDate(2018, 12, 1));

    const struct { int method; const char *march; const char *april; } cases[] = {
        {EntryNumbering::kPerMonth, "5", "7"},
        {EntryNumbering::kWholeLedger, "10", "10"},   // continues from the greatest of any year
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.method);
        // The screen is opened anew after setting each method, so the proposal is computed under
        // that method.
        setMethod(c.method);
        TComplex_Entity &screen = open();
        // A fresh screen starts in New mode with RB1 checked, today's date, and a date field
        // limited to 2000 through 2099.
        EXPECT_TRUE(child<QRadioButton>("RB1")->isChecked());
        EXPECT_EQ(screen.mode(), TComplex_Entity::Mode::New);
        EXPECT_EQ(date()->date(), QDate::currentDate());
        EXPECT_EQ(date()->displayFormat(), QStringLiteral("dd/MM/yyyy"));
        EXPECT_EQ(date()->minimumDate(), QDate(2000, 1, 1));
        EXPECT_EQ(date()->maximumDate(), QDate(2099, 12, 31));

        // Entering a date puts its proposed number in E1 and moves focus there.
        enterDate(kMarch15);
        EXPECT_EQ(edit("E1")->text(), QLatin1String(c.march));
        EXPECT_EQ(focused(), edit("E1"));
        enterDate(kApril2);
        EXPECT_EQ(edit("E1")->text(), QLatin1String(c.april));
        // Passing through the unchanged date keeps a number the operator typed.
        edit("E1")->setText(QStringLiteral("44"));
        enterDate(kApril2);
        EXPECT_EQ(edit("E1")->text(), QStringLiteral("44"));
    }
}

// --- Lines --------------------------------------------------------------------------------

TEST_F(EntryScreenTest, AddedLinesShowTotalsColoursAndMoveTheFocus)
{
    open();
    enterDate(kMarch15);
    // An F8 line is a debit: Edit1 sums debits, Edit2 sums credits and Edit4 holds their
    // difference, written with three decimals and a bare leading point for zero.
    typeLine("100", "111", Qt::Key_F8);
    EXPECT_EQ(lines()->rowCount(), 1);
    EXPECT_TRUE(lines()->isDebitRow(0));
    EXPECT_EQ(edit("Edit1")->text(), QStringLiteral("100.000"));
    EXPECT_EQ(edit("Edit2")->text(), QStringLiteral(".000"));
    EXPECT_EQ(edit("Edit4")->text(), QStringLiteral("100.000"));
    // Totals turn green only when debits equal credits, so a one-sided 100 stays uncoloured.
    EXPECT_FALSE(green(edit("Edit1")));
    EXPECT_EQ(focused(), edit("E2"));
    // Adding a line empties the line fields, ready for the next one.
    for (const char *cleared : {"E2", "E3", "E4", "Edit3", "Edit5"})
        EXPECT_TRUE(edit(cleared)->text().isEmpty()) << cleared;

    // F9 straight from the account number: the name is looked up on the way.
    edit("E2")->setText(QStringLiteral("99.5"));
    // Return writes the amount out with three decimals: 99.5 becomes 99.500.
    press(edit("E2"), Qt::Key_Return);
    EXPECT_EQ(edit("E2")->text(), QStringLiteral("99.500"));
    edit("E3")->setText(QStringLiteral("411"));
    press(edit("E3"), Qt::Key_F9);
    // Credits of 99.500 against debits of 100.000 leave .500, so neither total is green yet.
    EXPECT_EQ(edit("Edit2")->text(), QStringLiteral("99.500"));
    EXPECT_EQ(edit("Edit4")->text(), QStringLiteral(".500"));
    EXPECT_FALSE(green(edit("Edit2")));

    // The extra .5 brings credits to 100.000 and the difference to .000, turning both totals green
    // and sending focus to the description E7.
    typeLine(".5", "12345", Qt::Key_F9);
    EXPECT_EQ(edit("Edit1")->text(), QStringLiteral("100.000"));
    EXPECT_EQ(edit("Edit2")->text(), QStringLiteral("100.000"));
    EXPECT_EQ(edit("Edit4")->text(), QStringLiteral(".000"));
    EXPECT_TRUE(green(edit("Edit1")));
    EXPECT_TRUE(green(edit("Edit2")));
    EXPECT_EQ(focused(), edit("E7")) << (focused() ? focused()->objectName().toStdString() : "none");

    // The buffer keeps the lines in sn order, each stamped with entry 1 and March 2019, and names
    // come from the chart. Lines added by typeLine carry its description and document values,
    // while the hand-typed line has both empty.
    const QStringList stored = Rows_Of(conn(), QStringLiteral("select entityno, mon, yr, accno, aname, madeen, daeen, moredesc, docno "
                                                              "from tempentity where opname = 'علي' order by sn"));
    EXPECT_EQ(stored, (QStringList{QStringLiteral("1|03|2019|111|صندوق|100.000|0.000|بيان|م-1"),
                                   QStringLiteral("1|03|2019|411|مبيعات|0.000|99.500||"),
                                   QStringLiteral("1|03|2019|12345|عميل|0.000|0.500|بيان|م-1")}));
}

TEST_F(EntryScreenTest, ALineNeedsAnAccountOfTheChart)
{
    open();
    MessageWatcher watcher;
    // A number typed that the chart does not hold is named.
    const struct { const char *account; QString message; } cases[] = {
        {"", QStringLiteral("يجب تحديد الحساب")},
        {"999", QStringLiteral("الحساب 999 غير موجود في الدليل")},
    };
    // Each bad account gives exactly one message, returns focus to the account field and leaves
    // the buffer empty.
    for (const auto &[account, message] : cases) {
        SCOPED_TRACE(account);
        watcher.clear();
        edit("E2")->setText(QStringLiteral("5"));
        edit("E3")->setText(QLatin1String(account));
        child<QPushButton>("BitBtn1")->click();
        EXPECT_EQ(watcher.texts(), QStringList{message});
        EXPECT_EQ(focused(), edit("E3"));
        EXPECT_EQ(bufferLines("tempentity"), 0);
    }
}

TEST_F(EntryScreenTest, SelectingALineAsksBeforeDeletingIt)
{
    open();
    enterDate(kMarch15);
    typeLine("100", "111", Qt::Key_F8, QStringLiteral("نقدا"), QStringLiteral("ص-7"));
    typeLine("100", "411", Qt::Key_F9);
    ASSERT_EQ(lines()->rowCount(), 2);
    auto *grid = child<ResultGrid>("DBGrid1");

    {
        MessageWatcher no({QStringLiteral("No")});
        // Double-clicking a row asks before deleting it, naming the row's account number in the
        // question.
        emit grid->doubleClicked(lines()->index(0, 0));
        EXPECT_EQ(no.texts(), QStringList{QStringLiteral("هل ترغب في حذف الحساب رقم 111 من القيد")});
    }
    // The line's values wait in the fields, to be added again once corrected.
    EXPECT_EQ(edit("E2")->text(), QStringLiteral("100.000"));
    EXPECT_EQ(edit("E3")->text(), QStringLiteral("111"));
    EXPECT_EQ(edit("E4")->text(), QStringLiteral("صندوق"));
    EXPECT_EQ(edit("Edit3")->text(), QStringLiteral("نقدا"));
    EXPECT_EQ(edit("Edit5")->text(), QStringLiteral("ص-7"));
    // Answering No keeps the row and loads its values into the line fields, including its extra
    // description and document.
    EXPECT_EQ(lines()->rowCount(), 2);

    {
        MessageWatcher yes({QStringLiteral("Yes")});
        emit grid->doubleClicked(lines()->index(0, 0));
    }
    // Deleting the debit row drops debits to .000 while credits stay 100.000, so the totals are no
    // longer green.
    EXPECT_EQ(lines()->rowCount(), 1);
    EXPECT_EQ(edit("Edit1")->text(), QStringLiteral(".000"));
    EXPECT_EQ(edit("Edit2")->text(), QStringLiteral("100.000"));
    EXPECT_FALSE(green(edit("Edit1")));
    EXPECT_EQ(focused(), edit("E2"));
}

TEST_F(EntryScreenTest, DiscardEmptiesTheBufferAndStartsOver)
{
    open();
    enterDate(kMarch15);
    typeLine("10", "111", Qt::Key_F8);
    edit("E7")->setText(QStringLiteral("شرح"));
    {
        // The lines go only after a yes.
        MessageWatcher no({QStringLiteral("No")});
        child<QPushButton>("BitBtn3")->click();
        EXPECT_EQ(no.texts(), QStringList{QStringLiteral("هل ترغب فعلاً في الغاء جميع سطور القيد")});
    }
    EXPECT_EQ(bufferLines("tempentity"), 1);
    EXPECT_EQ(lines()->rowCount(), 1);
    // Yes shows only the question. The buffer, grid and description are reset, totals read 0.000
    // (unlike the .000 after a line change), and the number is proposed afresh as 1 because no
    // entries are stored.
    MessageWatcher yes({QStringLiteral("Yes")});
    child<QPushButton>("BitBtn3")->click();
    EXPECT_EQ(yes.texts().size(), 1);
    EXPECT_EQ(bufferLines("tempentity"), 0);
    EXPECT_EQ(lines()->rowCount(), 0);
    for (const char *total : {"Edit1", "Edit2", "Edit4"})
        EXPECT_EQ(edit(total)->text(), QStringLiteral("0.000")) << total;
    EXPECT_TRUE(edit("E7")->text().isEmpty());
    EXPECT_EQ(edit("E1")->text(), QStringLiteral("1"));
    EXPECT_EQ(focused(), edit("E2"));
}

TEST_F(EntryScreenTest, TheBufferIsTheOperatorsOwnAndOutlivesTheScreen)
{
    // A line buffered under another operator's name must neither appear on this screen nor be
    // removed by this operator's discard.
    EntryRegistration(conn(), QStringLiteral("سارة"))
        .addLine(EntryRegistration::Buffer::New, true, Entry_Line("1", kMarch15, QStringLiteral("411"), "7"));
    open();
    enterDate(kMarch15);
    typeLine("30", "111", Qt::Key_F8);
    // Closing and reopening reloads the operator's own buffered line from tempentity together with
    // its totals.
    m_screen->close();
    open();
    ASSERT_EQ(lines()->rowCount(), 1);
    EXPECT_EQ(lines()->field(0, QStringLiteral("accno")).toString(), QStringLiteral("111"));
    EXPECT_EQ(edit("Edit1")->text(), QStringLiteral("30.000"));
    MessageWatcher yes({QStringLiteral("Yes")});
    child<QPushButton>("BitBtn3")->click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from tempentity where opname = 'سارة'")), 1);
}

TEST_F(EntryScreenTest, LeavingTheFieldsActsAsEnterDoes)
{
    seedEntry(3, QDate(2019, 3, 10), "12", QStringLiteral("قديم"));
    TComplex_Entity &screen = open();
    // Focus-out handling needs the screen to be the active window; the loop waits up to 3 seconds
    // and the assertion stops the test if it never activates.
    screen.activateWindow();
    QElapsedTimer timer;
    timer.start();
    while (QApplication::activeWindow() != &screen && timer.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(QApplication::activeWindow(), &screen);

    // The amount is written out on leaving it; a new date gets its number.
    edit("E2")->setFocus();
    edit("E2")->setText(QStringLiteral("4.5"));
    date()->setFocus();
    EXPECT_EQ(edit("E2")->text(), QStringLiteral("4.500"));
    date()->setDate(QDate(2019, 3, 20));
    edit("E1")->setFocus();
    // With only entry 3 stored in March, leaving the date for E1 proposes 4.
    EXPECT_EQ(edit("E1")->text(), QStringLiteral("4"));

    // In modify mode leaving an edited number loads its entry.
    child<QRadioButton>("RB2")->click();
    date()->setDate(QDate(2019, 3, 1));
    edit("E1")->setFocus();
    edit("E1")->clear();
    // The number is typed as keys rather than set; leaving E1 for Edit3 then loads entry 3's two
    // lines and its description.
    typeInto(edit("E1"), QStringLiteral("3"));
    edit("Edit3")->setFocus();
    EXPECT_EQ(lines()->rowCount(), 2);
    EXPECT_EQ(edit("E7")->text(), QStringLiteral("قديم"));
}

// --- Registering --------------------------------------------------------------------------

TEST_F(EntryScreenTest, RegisteringWritesTheEntryEmptiesTheBufferAndProposesTheNext)
{
    // With March entries 1 to 4 stored, 15 March proposes 5.
    for (int n = 1; n <= 4; ++n)
        seedEntry(n, QDate(2019, 3, n));
    open();
    enterDate(kMarch15);
    ASSERT_EQ(edit("E1")->text(), QStringLiteral("5"));
    typeLine("250.75", "111", Qt::Key_F8);
    typeLine("250.75", "12345", Qt::Key_F9);
    edit("E7")->setText(QStringLiteral("ايداع نقدي"));

    MessageWatcher watcher;
    // F12 in the description field registers the entry.
    press(edit("E7"), Qt::Key_F12);
    EXPECT_EQ(watcher.texts(), QStringList{QStringLiteral("تم تسجيل القيد بنجاح")});
    // Each buffered line becomes a details row under number 5, with the description copied onto it
    // and type MJ; entitydesc gets one row for the entry.
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select accno, madeen, daeen, description, docxtype from details "
                                             "where entityno = 5 and mon = '03' and yr = '2019' order by accno")),
              (QStringList{QStringLiteral("111|250.750|0.000|ايداع نقدي|MJ"), QStringLiteral("12345|0.000|250.750|ايداع نقدي|MJ")}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from entitydesc where entityno = 5 and entitydesc = 'ايداع نقدي'")), 1);
    EXPECT_EQ(bufferLines("tempentity"), 0);
    EXPECT_EQ(lines()->rowCount(), 0);
    // After registering, the next number 6 is proposed and the screen is reset, with focus on the
    // first amount field.
    EXPECT_EQ(edit("E1")->text(), QStringLiteral("6"));
    EXPECT_TRUE(edit("E7")->text().isEmpty());
    EXPECT_EQ(edit("Edit1")->text(), QStringLiteral("0.000"));
    EXPECT_FALSE(green(edit("Edit1")));
    EXPECT_EQ(focused(), edit("E2"));
}

TEST_F(EntryScreenTest, RefusedRegistrationsWriteNothingAndKeepTheBuffer)
{
    seedEntry(7, kMarch15);
    // The ledger row count is taken after seeding, so each refusal can be shown to add nothing.
    const int ledgerRows = count(QStringLiteral("select count(*) from details"));
    open();
    enterDate(kMarch15);
    MessageWatcher watcher;

    // Each refusal shows exactly one message, leaves details and the seeded entry's single
    // entitydesc row as they were, and keeps the buffered lines.
    const auto refused = [&](const char *number, const QString &message, int buffered) {
        SCOPED_TRACE(number);
        watcher.clear();
        edit("E1")->setText(QLatin1String(number));
        child<QPushButton>("B1")->click();
        EXPECT_EQ(watcher.texts(), QStringList{message});
        EXPECT_EQ(count(QStringLiteral("select count(*) from details")), ledgerRows);
        EXPECT_EQ(count(QStringLiteral("select count(*) from entitydesc")), 1);
        EXPECT_EQ(bufferLines("tempentity"), buffered);
    };
    // Refusals are tried in turn: an empty buffer, then unbalanced lines (100 debit against 90
    // credit), then a balanced entry whose number 7 is already taken.
    refused("8", QStringLiteral("لم يتم تسجيل اي بيانات بالقيد"), 0);
    typeLine("100", "111", Qt::Key_F8);
    typeLine("90", "411", Qt::Key_F9);
    refused("8", QStringLiteral("الجانب الدائن لا يساوي الجانب المدين"), 2);
    typeLine("10", "12345", Qt::Key_F9);
    refused("7", QStringLiteral("يوجد قيد سابق بنفس الرقم"), 3);
    // After the duplicate-number refusal, focus is on the number field.
    EXPECT_EQ(focused(), edit("E1"));
}

TEST_F(EntryScreenTest, AServerErrorIsShownAndTheBufferKept)
{
    // The trigger fails only the balancesheet insert for account 411, so registration fails
    // part-way through the lines; the test still expects details to stay empty.
    conn().execute(QStringLiteral("CREATE TRIGGER fail_balancesheet BEFORE INSERT ON balancesheet FOR EACH ROW "
                                  "BEGIN IF NEW.accno = '411' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disk full'; END IF; END"));
    open();
    enterDate(kMarch15);
    typeLine("50", "111", Qt::Key_F8);
    typeLine("50", "411", Qt::Key_F9);
    MessageWatcher watcher;
    child<QPushButton>("B1")->click();
    ASSERT_EQ(watcher.texts().size(), 1);
    // The server's own message text is carried into the single message shown.
    EXPECT_TRUE(watcher.texts().first().contains(QStringLiteral("disk full"))) << watcher.texts().first().toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from details")), 0);
    EXPECT_EQ(bufferLines("tempentity"), 2);
    EXPECT_EQ(lines()->rowCount(), 2);
    // The proposed number stays 1 because nothing was registered.
    EXPECT_EQ(edit("E1")->text(), QStringLiteral("1"));
}

// --- Modifying and viewing ----------------------------------------------------------------

TEST_F(EntryScreenTest, LoadsModifiesAndRegistersAnEntryAgainUnderBothMethods)
{
    // Under per-month numbering a May date does not find March's entry 3, and April's own entry 3
    // must survive the change. Under whole-ledger numbering the number alone finds the entry even
    // from May.
    const struct { int method; QDate otherMonth; bool foundFromOtherMonth; } cases[] = {
        {EntryNumbering::kPerMonth, QDate(2019, 5, 20), false},
        {EntryNumbering::kWholeLedger, QDate(2019, 5, 20), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.method);
        // Each case starts from an empty ledger so one method's seeds do not leak into the other.
        db().empty(kLedger);
        setMethod(c.method);
        seedEntry(3, QDate(2019, 3, 10), "1500.5", QStringLiteral("قديم"));
        if (c.method == EntryNumbering::kPerMonth)
            seedEntry(3, QDate(2019, 4, 10), "7", QStringLiteral("نيسان"));

        TComplex_Entity &screen = open();
        MessageWatcher watcher({QStringLiteral("Yes")});
        // RB2 switches to Modify mode, relabels B1 and puts focus on the date, so the period is
        // chosen before the number.
        child<QRadioButton>("RB2")->click();
        EXPECT_EQ(screen.mode(), TComplex_Entity::Mode::Modify);
        EXPECT_EQ(child<QPushButton>("B1")->text(), QStringLiteral("تعديل"));
        EXPECT_EQ(focused(), date());

        // The number is looked for in the period of the date.
        enterDate(c.otherMonth);
        edit("E1")->clear();
        typeInto(edit("E1"), QStringLiteral("3"));
        press(edit("E1"), Qt::Key_Return);
        if (!c.foundFromOtherMonth) {
            EXPECT_EQ(watcher.texts(), QStringList{QStringLiteral("لا يوجد قيد بهذا الرقم ")});
            EXPECT_EQ(lines()->rowCount(), 0);
            watcher.clear();
            enterDate(QDate(2019, 3, 1));
            press(edit("E1"), Qt::Key_Return);
        }
        EXPECT_TRUE(watcher.texts().isEmpty());
        // Loading moves the date to the entry's own 10 March and fills its description and totals,
        // with 1500.5 shown as 1,500.500 using a thousands separator. Focus then goes to the first
        // amount field.
        ASSERT_EQ(lines()->rowCount(), 2);
        EXPECT_EQ(date()->date(), QDate(2019, 3, 10));
        EXPECT_EQ(edit("E7")->text(), QStringLiteral("قديم"));
        EXPECT_EQ(edit("Edit1")->text(), QStringLiteral("1,500.500"));
        EXPECT_EQ(edit("Edit2")->text(), QStringLiteral("1,500.500"));
        EXPECT_EQ(focused(), edit("E2"));

        // The credit line goes to another account; the description changes.
        emit child<ResultGrid>("DBGrid1")->doubleClicked(lines()->index(1, 0));
        ASSERT_EQ(lines()->rowCount(), 1);
        typeLine("1500.5", "12345", Qt::Key_F9);
        edit("E7")->setText(QStringLiteral("جديد"));
        watcher.clear();
        child<QPushButton>("B1")->click();
        EXPECT_EQ(watcher.texts(), QStringList{QStringLiteral("تم تعديل القيد بنجاح")});

        // Registering again replaces entry 3's March lines; under per-month numbering April's
        // entry 3 is untouched.
        EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select mon, accno, madeen, daeen, description from details "
                                                 "where entityno = 3 and yr = '2019' order by mon, accno")),
                  c.method == EntryNumbering::kPerMonth
                      ? (QStringList{QStringLiteral("03|111|1500.500|0.000|جديد"), QStringLiteral("03|12345|0.000|1500.500|جديد"),
                                     QStringLiteral("04|111|7.000|0.000|نيسان"), QStringLiteral("04|411|0.000|7.000|نيسان")})
                      : (QStringList{QStringLiteral("03|111|1500.500|0.000|جديد"), QStringLiteral("03|12345|0.000|1500.500|جديد")}));
        EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entitydesc from entitydesc where entityno = 3 and entitymonth = 3")),
                  QStringList{QStringLiteral("جديد")});
        // The modification buffer is emptied, the number cleared and the date reset to today, with
        // focus back on the number for the next lookup.
        EXPECT_EQ(bufferLines("tempentity2"), 0);
        EXPECT_TRUE(edit("E1")->text().isEmpty());
        EXPECT_EQ(date()->date(), QDate::currentDate());
        EXPECT_EQ(focused(), edit("E1"));
    }
}

TEST_F(EntryScreenTest, ANumberThatLoadedNothingIsNotRegisteredOverTheLoadedEntry)
{
    seedEntry(3, QDate(2019, 3, 10));
    seedEntry(4, QDate(2019, 3, 11), "20", QStringLiteral("الرابع"));
    TComplex_Entity &screen = open();
    // correctEntity loads March's entry 3 and checks RB2, putting the screen in Modify mode.
    screen.correctEntity(QStringLiteral("3"), QDate(2019, 3, 1));
    EXPECT_TRUE(child<QRadioButton>("RB2")->isChecked());
    ASSERT_EQ(lines()->rowCount(), 2);

    MessageWatcher watcher;
    edit("E1")->setText(QStringLiteral("5"));
    // Number 5 matches no entry, so the lookup fails while entry 3's lines are still shown.
    press(edit("E1"), Qt::Key_Return);
    EXPECT_EQ(watcher.texts(), QStringList{QStringLiteral("لا يوجد قيد بهذا الرقم ")});
    watcher.clear();
    // Registering is refused here rather than writing the shown lines as entry 5 or over entry 3;
    // both counts confirm nothing changed.
    child<QPushButton>("B1")->click();
    EXPECT_EQ(watcher.texts(), QStringList{QStringLiteral("يجب تحديد القيد")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from details where entityno = 5")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from details where entityno = 3")), 2);
}

TEST_F(EntryScreenTest, ANewDateTakesEveryLineWhateverTheLineFieldsHold)
{
    seedEntry(5, QDate(2019, 3, 10), "30", QStringLiteral("قيد مارس"));
    TComplex_Entity &screen = open();
    screen.correctEntity(QStringLiteral("5"), QDate(2019, 3, 1));
    ASSERT_EQ(lines()->rowCount(), 2);
    {
        // The line is looked at and kept: its values stay in the line fields.
        MessageWatcher no({QStringLiteral("No")});
        // Answering No keeps the line in the grid but leaves its values in the line fields.
        emit child<ResultGrid>("DBGrid1")->doubleClicked(lines()->index(0, 0));
    }
    ASSERT_FALSE(edit("E3")->text().isEmpty());
    // After the date moves to 2 April, registering takes the grid lines rather than the filled
    // line fields. It moves the entry's details, balancesheet rows and entitydesc month to April.
    date()->setDate(kApril2);
    MessageWatcher watcher;
    child<QPushButton>("B1")->click();
    EXPECT_EQ(watcher.texts(), QStringList{QStringLiteral("تم تعديل القيد بنجاح")});
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select distinct entityno, mon, yr, xdate from details")),
              QStringList{QStringLiteral("5|04|2019|2019-04-02")});
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select distinct mon, xdate from balancesheet")),
              QStringList{QStringLiteral("04|2019-04-02")});
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entitymonth, entitydesc from entitydesc")),
              QStringList{QStringLiteral("4|قيد مارس")});
}

TEST_F(EntryScreenTest, DisplayEntityShowsAnEntryWithNeitherModeChosen)
{
    seedEntry(3, QDate(2019, 3, 10), "1500.5", QStringLiteral("للعرض"));
    TComplex_Entity &screen = open();
    // Display_Entity shows the entry in View mode with neither radio button checked.
    screen.Display_Entity(QStringLiteral("3"), QDate(2019, 3, 10));
    EXPECT_EQ(screen.mode(), TComplex_Entity::Mode::View);
    EXPECT_FALSE(child<QRadioButton>("RB1")->isChecked());
    EXPECT_FALSE(child<QRadioButton>("RB2")->isChecked());
    EXPECT_EQ(lines()->rowCount(), 2);
    EXPECT_EQ(edit("E7")->text(), QStringLiteral("للعرض"));
    // Totals here are shown without the thousands separator seen after a modify-mode load:
    // 1500.500 against 1,500.500.
    EXPECT_EQ(edit("Edit1")->text(), QStringLiteral("1500.500"));
    EXPECT_EQ(edit("Edit2")->text(), QStringLiteral("1500.500"));

    // Registering does nothing here; printing shows the voucher and registers nothing.
    MessageWatcher watcher;
    child<QPushButton>("B1")->click();
    child<QPushButton>("B2")->click();
    EXPECT_TRUE(watcher.texts().isEmpty());
    // Printing opens one preview, and details still holds only the two seeded rows.
    EXPECT_EQ(openPreviews().size(), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from details")), 2);

    // F2 leaves the view for new mode; choosing modify afterwards keeps the shown entry.
    press(edit("E2"), Qt::Key_F2);
    EXPECT_TRUE(child<QRadioButton>("RB1")->isChecked());
    EXPECT_EQ(screen.mode(), TComplex_Entity::Mode::New);
    // A second F2 goes on from New to Modify.
    press(edit("E2"), Qt::Key_F2);
    EXPECT_EQ(screen.mode(), TComplex_Entity::Mode::Modify);
    EXPECT_EQ(lines()->rowCount(), 2);
}

// --- The chart picker and the main window ---------------------------------------------------

TEST_F(EntryScreenTest, ChartPickerIsOpenedAndHandsTheAccountBack)
{
    TComplex_Entity &screen = open();
    // Collects the visible top-level chart windows so each check can see that exactly one picker
    // is open.
    const auto charts = [] {
        QList<TtvAcc_Chart *> out;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *c = qobject_cast<TtvAcc_Chart *>(w); c && c->isVisible())
                out.append(c);
        return out;
    };
    // F4 in the account field opens the chart in Pick mode, and SpeedButton1 opens it as well.
    // Each chart is closed and events processed before the next opening, so the count stays at
    // one.
    press(edit("E3"), Qt::Key_F4);
    ASSERT_EQ(charts().size(), 1);
    EXPECT_EQ(charts().first()->mode(), TtvAcc_Chart::Mode::Pick);
    charts().first()->close();
    QApplication::processEvents();
    child<QToolButton>("SpeedButton1")->click();
    ASSERT_EQ(charts().size(), 1);
    charts().first()->close();
    QApplication::processEvents();

    // Calling through the AccountReceiver interface fills the account number and name fields with
    // the values passed.
    static_cast<AccountReceiver &>(screen).receiveAccount(QStringLiteral("12345"), QStringLiteral("عميل"));
    EXPECT_EQ(edit("E3")->text(), QStringLiteral("12345"));
    EXPECT_EQ(edit("E4")->text(), QStringLiteral("عميل"));
}

TEST_F(EntryScreenTest, MainWindowOpensTheEntryScreens)
{
    MainWindow window(m_context);
    // openCommand returns the widget opened for each command name, and the casts check that each
    // name maps to its screen type.
    EXPECT_NE(qobject_cast<TComplex_Entity *>(window.openCommand(QStringLiteral("entries.journal"))), nullptr);
    EXPECT_NE(qobject_cast<TSerials *>(window.openCommand(QStringLiteral("entries.numbering"))), nullptr);
    EXPECT_NE(qobject_cast<TSortx *>(window.openCommand(QStringLiteral("entries.renumber"))), nullptr);
}

} // namespace
