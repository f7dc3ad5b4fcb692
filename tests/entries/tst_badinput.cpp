#include "entries/core/entryimport.h"
#include "entries/core/entryregistration.h"
#include "store/inputerror.h"
#include "store/ledger/totals.h"
#include "tests/entries/entrytestdata.h"
#include "tests/entries/importrows.h"
#include "tests/entries/ledgertest.h"

#include <functional>

namespace {

// Whatever an operator or a file may type into an entry: refused with a message that names the
// field, or stored exactly as typed, and in either case nothing else changes.
class BadInputTest : public LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        if (HasFatalFailure())
            return;
        Seed_Import_Accounts(conn());
    }

    QStringList books()
    {
        return Rows_Of(conn(), QStringLiteral("select 'd', count(*) from details union all select 't', count(*) from tempentity "
                                              "union all select 'e', count(*) from entitydesc"));
    }

    const QDate march15{2019, 3, 15};
};

enum Col { Key, Date, Account, Debit, Credit, Statement, Description, Document };

TEST_F(BadInputTest, AnImportedRowIsRefusedWithItsRowNumberAndTheFieldNamed)
{
    const QString tooLong121 = QString(121, QChar(u'ب'));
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
    EntryImport import(conn(), QStringLiteral("علي"));
    const QStringList before = books();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        std::vector<QStringList> rows = Import_Rows();
        rows[c.row - 1][c.col] = c.value;
        try {
            import.registerAll(import.check(rows));
            ADD_FAILURE() << "accepted";
        } catch (const ImportRefusal &e) {
            EXPECT_EQ(e.message(), c.message);
            EXPECT_EQ(e.row(), c.message.section(QLatin1Char(' '), 1, 1).chopped(1).toInt());
        }
        EXPECT_EQ(books(), before);
    }
}

TEST_F(BadInputTest, TheJournalRefusesWhatItsColumnsCannotHoldAndNamesTheField)
{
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
        EntryRegistration::Line line = Entry_Line("1", march15, QStringLiteral("111"), "5");
        c.change(line);
        try {
            reg.addLine(EntryRegistration::Buffer::New, true, line);
            ADD_FAILURE() << "accepted";
        } catch (const InputError &e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(books(), before);
    }
    reg.addLine(EntryRegistration::Buffer::New, true, Entry_Line("1", march15, QStringLiteral("111"), "5"));
    reg.addLine(EntryRegistration::Buffer::New, false, Entry_Line("1", march15, QStringLiteral("411"), "5"));
    EXPECT_THROW(reg.registerNew(QStringLiteral("1"), march15, QString(121, QChar(u'x'))), InputError);
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select count(*) from details")), QStringList{QStringLiteral("0")});
}

TEST_F(BadInputTest, QuotesWildcardsAndCommentMarksAreTextStoredAsTyped)
{
    const QString tricky[] = {QStringLiteral("O'Neil \"x\""), QStringLiteral("a; drop table details"),
                              QStringLiteral("-- تعليق"), QStringLiteral("100% _مؤكد_"), QStringLiteral("C:\\مسار\\ملف")};
    EntryRegistration reg(conn(), QStringLiteral("علي"));
    int n = 0;
    for (const QString &text : tricky) {
        SCOPED_TRACE(text.toStdString());
        ++n;
        EntryRegistration::Line line = Entry_Line(QString::number(n), march15, QStringLiteral("111"), "5", text);
        line.moreDesc = text.left(25);
        line.docNo = text.left(20);
        reg.addLine(EntryRegistration::Buffer::New, true, line);
        line.accNo = QStringLiteral("411");
        reg.addLine(EntryRegistration::Buffer::New, false, line);
        reg.registerNew(QString::number(n), march15, text);
        EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select distinct concat(description, '|', moredesc, '|', docno) from details "
                                                 "where entityno = %1").arg(n)),
                  QStringList{text + QLatin1Char('|') + text.left(25) + QLatin1Char('|') + text.left(20)});
    }
    // An account prefix holding a wildcard matches only accounts that begin with those very characters.
    EXPECT_EQ(Account_Balance(conn(), QStringLiteral("1%"), QStringLiteral("2019"), QString()), Amount());
    EXPECT_EQ(Account_Balance(conn(), QStringLiteral("_11"), QStringLiteral("2019"), QString()), Amount());
    EXPECT_EQ(Account_Balance(conn(), QStringLiteral("11"), QStringLiteral("2019"), QString()), Amount::fromDinars(25));
}

} // namespace
