/*
 * Feeds bad or awkward text into each way an entry comes in: imported rows, journal lines and
 * registration, changes to a stored entry, and adjusting entries. It then checks the exact refusal
 * message and that the books did not change. Each table-driven test starts from valid data and
 * changes one field. It runs the write and compares the fixture's row counts of details,
 * tempentity and entitydesc before and after. The last test checks the other side: quotes,
 * wildcards and comment marks are accepted and read back from details exactly as typed.
 */
#include "entries/core/adjustingentry.h"
#include "entries/core/entryimport.h"
#include "entries/core/entrymodification.h"
#include "entries/core/entryregistration.h"
#include "store/inputerror.h"
#include "tests/entries/entrytestdata.h"
#include "tests/entries/importrows.h"
#include "tests/entries/ledgerseed.h"
#include "tests/entries/ledgertest.h"

#include <functional>

namespace {

// Whatever an operator or a file may type into an entry: refused with a message that names the
// field, or stored exactly as typed, and in either case nothing else changes.
class BadInputTest : public LedgerTest
{
protected:
    // Returns before seeding if the base setup failed fatally. Otherwise the import accounts are
    // seeded for every test of this fixture, not just the import ones.
    void SetUp() override
    {
        LedgerTest::SetUp();
        if (HasFatalFailure())
            return;
        Seed_Import_Accounts(conn());
    }

    // Counts rows in details, tempentity and entitydesc, each tagged with a letter, into one list.
    // Comparing the list before and after a refused write shows that no row was added to or taken
    // from any of the three tables.
    QStringList books()
    {
        return Rows_Of(conn(), QStringLiteral("select 'd', count(*) from details union all select 't', count(*) from tempentity "
                                              "union all select 'e', count(*) from entitydesc"));
    }

    const QDate march15{2019, 3, 15};
};

// Column positions in an imported row, in the order the header must spell out
// (entry,date,account,debit,credit,statement,description,document), with Key at index 0.
enum Col { Key, Date, Account, Debit, Credit, Statement, Description, Document };

TEST_F(BadInputTest, AnImportedRowIsRefusedWithItsRowNumberAndTheFieldNamed)
{
    // 121 characters, one more than the 120 a description allows.
    const QString tooLong121 = QString(121, QChar(u'ب'));
    // Each case gives the 1-based row and the column to overwrite, plus the full message expected.
    // The cases cover an unparsable amount or one in exponent form, more than three decimals, an
    // amount out of range and a negative one, and both amounts non-zero. They also cover an
    // impossible date or one in the wrong form, a year outside 2000–2099, a line dated apart from
    // its entry, accounts missing from the chart or not at the last level, text too long, a
    // character the database cannot store, an entry that no longer balances, and a header with
    // wrong case.
    const struct {
        int row;
        int col;
        QString value;
        QString message;
    } cases[] = {
        {2, Debit, QStringLiteral("abc"), QStringLiteral("السطر 2: المدين: المبلغ غير صحيح: «abc»")},
        {2, Debit, QStringLiteral("1e5"), QStringLiteral("السطر 2: المدين: المبلغ غير صحيح: «1e5»")},
        {3, Debit, QStringLiteral("50.0001"), QStringLiteral("السطر 3: المدين: لا يقبل المبلغ اكثر من ثلاث خانات عشرية")},
        {3, Debit, QStringLiteral("1000000000000000"), QStringLiteral("السطر 3: المدين: المبلغ خارج الحدود المسموح بها")},
        {3, Debit, QStringLiteral("12345678901234567890123"), QStringLiteral("السطر 3: المدين: المبلغ خارج الحدود المسموح بها")},
        {4, Credit, QStringLiteral("-150.250"), QStringLiteral("السطر 4: الدائن: المبلغ لا يقبل قيمة سالبة")},
        {3, Credit, QStringLiteral("5"), QStringLiteral("السطر 3: يجب ان يكون احد المبلغين المدين او الدائن صفراً والآخر اكبر من صفر")},
        {2, Date, QStringLiteral("2019-02-30"), QStringLiteral("السطر 2: التاريخ غير صحيح، يكتب على صورة yyyy-mm-dd: «2019-02-30»")},
        {2, Date, QStringLiteral("15/03/2019"), QStringLiteral("السطر 2: التاريخ غير صحيح، يكتب على صورة yyyy-mm-dd: «15/03/2019»")},
        {5, Date, QStringLiteral("1999-04-02"), QStringLiteral("السطر 5: تاريخ القيد غير صحيح: السنة يجب ان تكون بين 2000 و 2099")},
        {3, Date, QStringLiteral("2019-03-16"), QStringLiteral("السطر 3: تاريخ السطر يختلف عن تاريخ القيد a (2019-03-15)")},
        {2, Account, QStringLiteral("1101%"), QStringLiteral("السطر 2: الحساب 1101% غير موجود في الدليل")},
        {2, Account, QStringLiteral("111' or '1'='1"), QStringLiteral("السطر 2: الحساب 111' or '1'='1 غير موجود في الدليل")},
        {2, Account, QStringLiteral("12"), QStringLiteral("السطر 2: الحساب 12 ليس من المستوى الاخير في الدليل")},
        {2, Account, QString(26, QChar(u'1')), QStringLiteral("السطر 2: رقم الحساب اطول من 25 حرفاً")},
        {4, Statement, QString(26, QChar(u'ن')), QStringLiteral("السطر 4: البيان اطول من 25 حرفاً")},
        {4, Document, QString(21, QChar(u'7')), QStringLiteral("السطر 4: رقم المستند اطول من 20 حرفاً")},
        {2, Description, tooLong121, QStringLiteral("السطر 2: شرح القيد اطول من 120 حرفاً")},
        {5, Description, QStringLiteral("Привет"),
         QStringLiteral("السطر 5: شرح القيد: الحرف «П» (U+041F) غير مقبول: لا يمكن حفظه في قاعدة البيانات")},
        {6, Credit, QStringLiteral("20.499"), QStringLiteral("السطر 5: القيد b غير متوازن: مدين 20.500، دائن 20.499")},
        {1, Key, QStringLiteral("Entry"), QStringLiteral("السطر 1: العناوين يجب ان تكون: entry,date,account,debit,credit,statement,description,document")},
    };
    // One import object serves every case, so a refusal must leave it ready for the next check.
    EntryImport import(conn(), QStringLiteral("علي"));
    const QStringList before = books();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Each case starts from fresh valid rows and changes one cell. Rows count from 1 in the
        // messages, so row 2 is rows[1], and row 1 is the header, as the last case shows.
        std::vector<QStringList> rows = Import_Rows();
        rows[c.row - 1][c.col] = c.value;
        try {
            import.registerAll(import.check(rows));
            ADD_FAILURE() << "accepted";
        } catch (const ImportRefusal &e) {
            EXPECT_EQ(e.message(), c.message);
            // The row is read back from the message: splitting "السطر 5: …" on spaces gives "5:"
            // as section 1, which is chopped to 5. For the unbalanced case this is 5 although row
            // 6 was edited, so an imbalance is reported at the row the message names for entry b.
            EXPECT_EQ(e.row(), c.message.section(QLatin1Char(' '), 1, 1).chopped(1).toInt());
        }
        // Checked after every case, so any table filled by a refused import shows at once.
        EXPECT_EQ(books(), before);
    }
}

TEST_F(BadInputTest, TheJournalRefusesWhatItsColumnsCannotHoldAndNamesTheField)
{
    // Each case spoils one field of a valid line of 5 on account 111 dated 15 March 2019. Journal
    // messages carry no row prefix, unlike the import's. In the document case, the refusal names
    // the emoji (U+1F600) and not the euro sign before it.
    const struct {
        const char *name;
        std::function<void(EntryRegistration::Line &)> change;
        QString message;
    } cases[] = {
        {"negative amount", [](EntryRegistration::Line &l) { l.amount = Amount::parse(QStringLiteral("-1")); },
         QStringLiteral("المبلغ لا يقبل قيمة سالبة")},
        {"date out of range", [](EntryRegistration::Line &l) { l.date = QDate(2100, 1, 1); },
         QStringLiteral("تاريخ القيد غير صحيح: السنة يجب ان تكون بين 2000 و 2099")},
        {"entry number", [](EntryRegistration::Line &l) { l.entityNo = QStringLiteral("1; delete from details"); },
         QStringLiteral("رقم القيد يجب ان يكون عدداً صحيحاً: «1; delete from details»")},
        {"statement", [](EntryRegistration::Line &l) { l.moreDesc = QString(26, QChar(u'x')); },
         QStringLiteral("البيان اطول من 25 حرفاً")},
        {"document", [](EntryRegistration::Line &l) { l.docNo = QStringLiteral("€") + QStringLiteral("😀"); },
         QStringLiteral("رقم المستند: الحرف «😀» (U+1F600) غير مقبول: لا يمكن حفظه في قاعدة البيانات")},
        {"description", [](EntryRegistration::Line &l) { l.description = QString(121, QChar(u'x')); },
         QStringLiteral("شرح القيد اطول من 120 حرفاً")},
    };
    EntryRegistration reg(conn(), QStringLiteral("علي"));
    const QStringList before = books();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh valid line for each case, so only the field under test is wrong.
        EntryRegistration::Line line = Entry_Line("1", march15, QStringLiteral("111"), "5");
        c.change(line);
        try {
            // The refusal must come from addLine itself, with the counts unchanged.
            reg.addLine(EntryRegistration::Buffer::New, true, line);
            ADD_FAILURE() << "accepted";
        } catch (const InputError &e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(books(), before);
    }
    // With a valid debit and credit line buffered, registration still refuses a 121-character
    // description. details stays at 0 rows, so neither buffered line was written.
    reg.addLine(EntryRegistration::Buffer::New, true, Entry_Line("1", march15, QStringLiteral("111"), "5"));
    reg.addLine(EntryRegistration::Buffer::New, false, Entry_Line("1", march15, QStringLiteral("411"), "5"));
    EXPECT_THROW(reg.registerNew(QStringLiteral("1"), march15, QString(121, QChar(u'x'))), InputError);
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select count(*) from details")), QStringList{QStringLiteral("0")});
}

// A control character typed or pasted into any free-text field of an entry, whichever way the
// entry comes in, is refused naming the field; it would otherwise be stored as it is (a NUL
// as the byte 00) and cut or break every listing that shows it. Nothing is written.
TEST_F(BadInputTest, ControlCharactersAreRefusedInEveryFreeTextFieldWithTheFieldNamed)
{
    // Entry 7 gives the modification a stored March 2019 entry to load. The adjusting entry is
    // made under another operator.
    Seed_Entry(conn(), 7, march15, {{"111", "10", "0"}, {"411", "0", "10"}}, QStringLiteral("سابق"));
    EntryRegistration reg(conn(), QStringLiteral("علي"));
    EntryModification modify(conn(), QStringLiteral("علي"));
    ASSERT_TRUE(modify.load(QStringLiteral("7"), 3, 2019));
    // The value in cell (0, 0) of the loaded grid, passed to changeLine as the row to change.
    const int row = Field({}, &modify.lines().cell(0, 0)).toInt();
    AdjustingEntry adjusting(conn(), QStringLiteral("سارة"));
    EntryImport import(conn(), QStringLiteral("علي"));

    // Builds a valid line of 5 on account 111 with the description, statement and document given.
    // Each path can then put the control text in one field and valid text in the others.
    const auto line = [this](const QString &description, const QString &statement, const QString &document) {
        EntryRegistration::Line l = Entry_Line("1", march15, QStringLiteral("111"), "5", description);
        l.moreDesc = statement;
        l.docNo = document;
        return l;
    };
    // Writes the text into rows[1], which the messages call row 2, hence the "السطر 2: " prefix on
    // the import paths' field names.
    const auto imported = [&](int column, const QString &text) {
        std::vector<QStringList> rows = Import_Rows();
        rows[1][column] = text;
        import.registerAll(import.check(rows));
    };
    const QString ok = QStringLiteral("نص");
    // Thirteen ways in, each with the field name its refusal must carry: three journal line
    // fields, journal registration, four steps of the modification, two of the adjusting entry,
    // and three import columns.
    const struct {
        const char *path;
        QString field;
        std::function<void(const QString &)> write;
    } paths[] = {
        {"journal line statement", QStringLiteral("البيان"),
         [&](const QString &t) { reg.addLine(EntryRegistration::Buffer::New, true, line(ok, t, ok)); }},
        {"journal line document", QStringLiteral("رقم المستند"),
         [&](const QString &t) { reg.addLine(EntryRegistration::Buffer::New, true, line(ok, ok, t)); }},
        {"journal line description", QStringLiteral("شرح القيد"),
         [&](const QString &t) { reg.addLine(EntryRegistration::Buffer::New, true, line(t, ok, ok)); }},
        {"journal registration", QStringLiteral("شرح القيد"), [&](const QString &t) { reg.registerNew(QStringLiteral("1"), march15, t); }},
        {"modification header", QStringLiteral("شرح القيد"), [&](const QString &t) { modify.changeHeader(march15, t); }},
        {"modification line change", QStringLiteral("شرح القيد"),
         [&](const QString &t) { modify.changeLine(row, QStringLiteral("10"), QStringLiteral("111"), march15, t); }},
        {"modification added line", QStringLiteral("البيان"),
         [&](const QString &t) { modify.addLine(true, QStringLiteral("5"), line(ok, t, ok)); }},
        {"modification save", QStringLiteral("شرح القيد"), [&](const QString &t) { modify.save(march15, t); }},
        {"adjusting line document", QStringLiteral("رقم المستند"),
         [&](const QString &t) { adjusting.addLine(true, QStringLiteral("5"), line(ok, ok, t)); }},
        {"adjusting save", QStringLiteral("شرح القيد"), [&](const QString &t) { adjusting.save(QStringLiteral("1"), march15, t); }},
        {"import statement", QStringLiteral("السطر 2: البيان"), [&](const QString &t) { imported(Statement, t); }},
        {"import description", QStringLiteral("السطر 2: شرح القيد"), [&](const QString &t) { imported(Description, t); }},
        {"import document", QStringLiteral("السطر 2: رقم المستند"), [&](const QString &t) { imported(Document, t); }},
    };
    // Seven characters, each inside otherwise plain text, with the four-digit upper-case hex code
    // the message must show. Tab, line feed and carriage return are refused like the rest, and so
    // are 0x7F and the C1 character 0x85.
    const struct {
        QString text;
        const char *code;
    } controls[] = {
        {QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"), "0000"},
        {QStringLiteral("a\tb"), "0009"},
        {QStringLiteral("سطر\nثان"), "000A"},
        {QStringLiteral("a\rb"), "000D"},
        {QStringLiteral("\x1b[31m"), "001B"},
        {QStringLiteral("a\x7f"), "007F"},
        {QStringLiteral("a") + QChar(0x85), "0085"},
    };
    // Adds tempentity2's rows, ordered by sn, to the counts, so a refused write that reached that
    // table would also show.
    const auto state = [this] {
        return books() + Rows_Of(conn(), QStringLiteral("select accno, madeen, daeen, description from tempentity2 order by sn"));
    };
    const QStringList before = state();
    for (const auto &p : paths) {
        for (const auto &c : controls) {
            SCOPED_TRACE(testing::Message() << p.path << " U+" << c.code);
            // Every path is tried with every character, 91 writes in all. Each is compared with
            // the state taken once before the loops, so a refusal that left anything behind fails
            // the next comparison.
            EXPECT_EQ(refusal([&] { p.write(c.text); }),
                      QStringLiteral("%1: فيه حرف تحكم غير مقبول (U+%2)").arg(p.field, QLatin1String(c.code)));
            EXPECT_EQ(state(), before);
        }
    }
}

TEST_F(BadInputTest, QuotesWildcardsAndCommentMarksAreTextStoredAsTyped)
{
    // Quotes, a statement separator, an SQL comment mark, LIKE wildcards and backslashes, all of
    // which must reach the database as plain text.
    const QString tricky[] = {QStringLiteral("O'Neil \"x\""), QStringLiteral("a; drop table details"),
                              QStringLiteral("-- تعليق"), QStringLiteral("100% _مؤكد_"), QStringLiteral("C:\\مسار\\ملف")};
    EntryRegistration reg(conn(), QStringLiteral("علي"));
    int n = 0;
    for (const QString &text : tricky) {
        SCOPED_TRACE(text.toStdString());
        // n numbers the entries 1 to 5, so each text is read back from its own entry.
        ++n;
        EntryRegistration::Line line = Entry_Line(QString::number(n), march15, QStringLiteral("111"), "5", text);
        // Statement and document are cut to their 25 and 20 limits so the line is accepted. For
        // example, "a; drop table details" has 21 characters and is stored as document "a; drop
        // table detail".
        line.moreDesc = text.left(25);
        line.docNo = text.left(20);
        reg.addLine(EntryRegistration::Buffer::New, true, line);
        // The same line, moved to account 411, becomes the credit side.
        line.accNo = QStringLiteral("411");
        reg.addLine(EntryRegistration::Buffer::New, false, line);
        reg.registerNew(QString::number(n), march15, text);
        // distinct over both lines must give exactly one row, so debit and credit lines hold the
        // same three fields, each as typed.
        EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select distinct concat(description, '|', moredesc, '|', docno) from details "
                                                 "where entityno = %1").arg(n)),
                  QStringList{text + QLatin1Char('|') + text.left(25) + QLatin1Char('|') + text.left(20)});
    }
}

} // namespace
