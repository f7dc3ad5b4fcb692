#include "entries/core/bookscheck.h"

#include "books/core/entrynumbering.h"
#include "books/core/postingaccounts.h"
#include "books/core/undatedlines.h"
#include "store/ledger/auditchain.h"
#include "store/ledger/kepttotals.h"
#include "store/ledger/ledgercopies.h"
#include "store/query.h"

#include <functional>

namespace {

// Binds the transfer document types as :T0, :T1 …; "(NULL)" when there are none, which
// matches nothing.
QString typeList(Query &q, const QStringList &types)
{
    if (types.isEmpty())
        return QStringLiteral("(NULL)");
    QStringList names;
    for (int i = 0; i < types.size(); ++i) {
        const QString name = QStringLiteral("T%1").arg(i);
        q.bindText(name, types.at(i));
        names.append(QLatin1Char(':') + name);
    }
    return QLatin1Char('(') + names.join(QLatin1Char(',')) + QLatin1Char(')');
}

BooksCheck::Finding collect(BooksCheck::Kind kind, Query &q, const std::function<QString(const Query &)> &describe)
{
    q.open();
    BooksCheck::Finding f{kind, q.recordCount(), {}};
    for (q.first(); !q.eof() && f.examples.size() < BooksCheck::kExamples; q.next())
        f.examples.append(describe(q));
    return f;
}

QString entryName(const Query &q)
{
    return QStringLiteral("قيد %1 — %2/%3")
        .arg(q.field(QStringLiteral("entityno")).toString(), q.field(QStringLiteral("mon")).toString(),
             q.field(QStringLiteral("yr")).toString());
}

} // namespace

BooksCheck::BooksCheck(Connection &company)
    : m_company(company)
{
}

std::vector<BooksCheck::Finding> BooksCheck::run()
{
    const QStringList transfers = transferDocumentTypes();
    return {unbalanced(transfers, false),
            duplicateNumbers(EntryNumbering::method(m_company)),
            analysisCopy(),
            balanceSheetCopy(),
            descriptionsWithoutLines(),
            unknownAccounts(),
            summaryAccounts(),
            lineDates(),
            keptTotals(),
            auditChain(),
            unbalanced(transfers, true)};
}

bool BooksCheck::clean(const std::vector<Finding> &findings)
{
    for (const Finding &f : findings)
        if (f.kind != Kind::OneSidedTransfers && f.count > 0)
            return false;
    return true;
}

QString BooksCheck::caption(Kind kind)
{
    switch (kind) {
    case Kind::Unbalanced: return QStringLiteral("قيود غير متوازنة");
    case Kind::DuplicateNumbers: return QStringLiteral("ارقام قيود مكررة");
    case Kind::AnalysisCopy: return QStringLiteral("سطور نسخة التحليل لا تطابق دفتر القيود");
    case Kind::BalanceSheetCopy: return QStringLiteral("قيود نسخة الميزان لا تطابق دفتر القيود");
    case Kind::DescriptionWithoutLines: return QStringLiteral("شروح قيود بلا سطور");
    case Kind::UnknownAccounts: return QStringLiteral("سطور لحسابات غير موجودة في الدليل");
    case Kind::SummaryAccounts: return QStringLiteral("سطور لحسابات ليست من المستوى الاخير في الدليل");
    case Kind::LineDates: return QStringLiteral("سطور بلا تاريخ او بتاريخ غير صحيح");
    case Kind::KeptTotals: return QStringLiteral("مجاميع محفوظة لا تطابق دفتر القيود");
    case Kind::AuditChain: return QStringLiteral("سجل التدقيق عدل خارج البرنامج");
    case Kind::OneSidedTransfers: return QStringLiteral("قيود ترحيل بطرف واحد");
    }
    return {};
}

BooksCheck::Finding BooksCheck::unbalanced(const QStringList &transferTypes, bool transfers)
{
    Query q(m_company);
    q.add(QStringLiteral("Select entityno, mon, yr, Sum(madeen) as dr, Sum(daeen) as cr,"));
    // Transfers of a statement's result and closing-stock lines are one-sided on purpose and
    // carry their marker in applyx (1 and 2).
    q.add(QStringLiteral("       Sum(IfNull(docxtype in %1, 0) or IfNull(applyx, 0) in (1, 2)) as transfer_lines From details")
              .arg(typeList(q, transferTypes)));
    q.add(QStringLiteral("Group By yr, mon, entityno Having Sum(madeen) <> Sum(daeen)"));
    q.add(transfers ? QStringLiteral("and transfer_lines > 0") : QStringLiteral("and not (transfer_lines > 0)"));
    q.add(QStringLiteral("Order By yr, mon, entityno"));
    return collect(transfers ? Kind::OneSidedTransfers : Kind::Unbalanced, q, [](const Query &r) {
        return QStringLiteral("%1: مدين %2، دائن %3")
            .arg(entryName(r), r.field(QStringLiteral("dr")).toAmount().toDecimalText(),
                 r.field(QStringLiteral("cr")).toAmount().toDecimalText());
    });
}

BooksCheck::Finding BooksCheck::duplicateNumbers(int method)
{
    // The program writes one date and one description on every line of an entry and one
    // description row per entry; a number that shows two of any of them holds two entries.
    // Under one sequence a number also belongs to one month of its year only.
    Query q(m_company);
    if (method == EntryNumbering::kPerMonth) {
        q.add(QStringLiteral("Select d.entityno, d.mon, d.yr From details d"));
        q.add(QStringLiteral("Group By d.yr, d.mon, d.entityno"));
        q.add(QStringLiteral("Having Count(Distinct d.xdate) > 1 or Count(Distinct d.description) > 1 or"));
        q.add(QStringLiteral("  (Select Count(*) From entitydesc e Where e.entityno = d.entityno"));
        q.add(QStringLiteral("     and e.EntityYear = d.yr and e.EntityMonth + 0 = d.mon + 0) > 1"));
        q.add(QStringLiteral("Order By d.yr, d.mon, d.entityno"));
    } else {
        q.add(QStringLiteral("Select d.entityno, Min(d.mon) as mon, d.yr From details d"));
        q.add(QStringLiteral("Group By d.yr, d.entityno"));
        q.add(QStringLiteral("Having Count(Distinct d.mon) > 1 or Count(Distinct d.xdate) > 1 or Count(Distinct d.description) > 1 or"));
        q.add(QStringLiteral("  (Select Count(*) From entitydesc e Where e.entityno = d.entityno and e.EntityYear = d.yr) > 1"));
        q.add(QStringLiteral("Order By d.yr, d.entityno"));
    }
    return collect(Kind::DuplicateNumbers, q, entryName);
}

BooksCheck::Finding BooksCheck::analysisCopy()
{
    // Every copy needs its line; a line needs its copy when its account is long enough for
    // every way of writing an entry to copy it, unless it carries a statement's result (marked
    // 1 in applyx), which reaches `details` alone.
    Query q(m_company);
    q.add(QStringLiteral("Select entityno, mon, yr, accno, madeen, daeen, Sum(inLedger) as inLedger, Sum(inCopy) as inCopy From ("));
    q.add(QStringLiteral("  Select entityno, mon, yr, accno, madeen, daeen, 1 as inLedger, 0 as inCopy,"));
    q.add(QStringLiteral("         IfNull(applyx, 0) = 1 as uncopied From details"));
    q.add(QStringLiteral("  Union All"));
    q.add(QStringLiteral("  Select entityno, mon, yr, accno, madeen, daeen, 0, 1, 0 From analysis"));
    q.add(QStringLiteral(") copies Group By yr, mon, entityno, accno, madeen, daeen"));
    q.add(QStringLiteral("Having Sum(inCopy) > Sum(inLedger) or (%1 and Sum(inCopy) < Sum(inLedger) - Sum(uncopied))")
              .arg(LedgerCopies::alwaysAnalysed(QStringLiteral("accno"))));
    q.add(QStringLiteral("Order By yr, mon, entityno, accno"));
    return collect(Kind::AnalysisCopy, q, [](const Query &r) {
        return QStringLiteral("%1، حساب %2 (%3/%4): %5 سطر في القيود، %6 في النسخة")
            .arg(entryName(r), r.field(QStringLiteral("accno")).toString(),
                 r.field(QStringLiteral("madeen")).toAmount().toDecimalText(),
                 r.field(QStringLiteral("daeen")).toAmount().toDecimalText(), r.field(QStringLiteral("inLedger")).toString(),
                 r.field(QStringLiteral("inCopy")).toString());
    });
}

BooksCheck::Finding BooksCheck::balanceSheetCopy()
{
    // The balance copy is emptied by several screens and refilled under shortened account
    // numbers, so it is held to the ledger entry by entry: each entry it holds must have the
    // ledger's two sides.
    Query q(m_company);
    q.add(QStringLiteral("Select b.entityno, b.mon, b.yr, b.dr, b.cr, l.dr as ldr, l.cr as lcr From"));
    q.add(QStringLiteral("  (Select entityno, mon, yr, Sum(madeen) as dr, Sum(daeen) as cr From balancesheet Group By yr, mon, entityno) b"));
    q.add(QStringLiteral("  Left Join (Select entityno, mon, yr, Sum(madeen) as dr, Sum(daeen) as cr From details Group By yr, mon, entityno) l"));
    q.add(QStringLiteral("  On l.entityno = b.entityno and l.mon = b.mon and l.yr = b.yr"));
    q.add(QStringLiteral("Where l.entityno Is Null or l.dr <> b.dr or l.cr <> b.cr"));
    q.add(QStringLiteral("Order By b.yr, b.mon, b.entityno"));
    return collect(Kind::BalanceSheetCopy, q, [](const Query &r) {
        return QStringLiteral("%1: النسخة %2/%3، القيود %4/%5")
            .arg(entryName(r), r.field(QStringLiteral("dr")).toAmount().toDecimalText(),
                 r.field(QStringLiteral("cr")).toAmount().toDecimalText(),
                 r.field(QStringLiteral("ldr")).toAmount().toDecimalText(),
                 r.field(QStringLiteral("lcr")).toAmount().toDecimalText());
    });
}

BooksCheck::Finding BooksCheck::descriptionsWithoutLines()
{
    // The description's month and year are written as numbers ("3"), the lines' with a zero.
    Query q(m_company);
    q.add(QStringLiteral("Select e.entityno, e.EntityMonth as mon, e.EntityYear as yr From entitydesc e"));
    q.add(QStringLiteral("Where Not Exists (Select 1 From details d Where d.entityno = e.entityno"));
    q.add(QStringLiteral("  and d.yr = e.EntityYear and d.mon + 0 = e.EntityMonth + 0)"));
    q.add(QStringLiteral("Order By e.EntityYear + 0, e.EntityMonth + 0, e.entityno"));
    return collect(Kind::DescriptionWithoutLines, q, entryName);
}

BooksCheck::Finding BooksCheck::unknownAccounts()
{
    Query q(m_company);
    q.add(QStringLiteral("Select d.entityno, d.mon, d.yr, d.accno From details d"));
    q.add(QStringLiteral("Where Not Exists (Select 1 From acclist a Where a.ano = d.accno)"));
    q.add(QStringLiteral("Order By d.yr, d.mon, d.entityno, d.sn"));
    return collect(Kind::UnknownAccounts, q, [](const Query &r) {
        return QStringLiteral("%1، حساب %2").arg(entryName(r), r.field(QStringLiteral("accno")).toString());
    });
}

BooksCheck::Finding BooksCheck::summaryAccounts()
{
    Query q(m_company);
    q.add(QStringLiteral("Select d.entityno, d.mon, d.yr, d.accno From details d"));
    q.add(QStringLiteral("Where ") + PostingAccounts::summaryAccountCondition(QStringLiteral("d")));
    q.add(QStringLiteral("Order By d.yr, d.mon, d.entityno, d.sn"));
    return collect(Kind::SummaryAccounts, q, [](const Query &r) {
        return QStringLiteral("%1، حساب %2").arg(entryName(r), r.field(QStringLiteral("accno")).toString());
    });
}

// Every line whose date is missing or no calendar date (0000-00-00, 2024-02-30), whatever its
// entry period says: the dated reports leave out those no range can place, and the others lie
// where no one looks for them.
BooksCheck::Finding BooksCheck::lineDates()
{
    Query q(m_company);
    q.add(QStringLiteral("Select d.entityno, d.mon, d.yr, d.accno, Cast(d.xdate as char) as stored From details d"));
    q.add(QStringLiteral("Where ") + UndatedLines::invalidCondition(QStringLiteral("d")));
    q.add(QStringLiteral("Order By d.yr, d.mon, d.entityno, d.sn"));
    return collect(Kind::LineDates, q, [](const Query &r) {
        const QString stored = r.field(QStringLiteral("stored")).toString();
        return QStringLiteral("%1، حساب %2: %3")
            .arg(entryName(r), r.field(QStringLiteral("accno")).toString(),
                 stored.isEmpty() ? QStringLiteral("بلا تاريخ") : QStringLiteral("التاريخ المخزن ") + stored);
    });
}

BooksCheck::Finding BooksCheck::keptTotals()
{
    // Totals that are not ready are not read by anything, so there is nothing to prove.
    if (!KeptTotals::ready(m_company))
        return Finding{Kind::KeptTotals, 0, {}};
    Query q(m_company);
    q.add(QStringLiteral("Select kind, yr, mon, accno, Sum(em) as em, Sum(ed) as ed, Sum(km) as km, Sum(kd) as kd From ("));
    q.add(QStringLiteral(" Select kind, yr, mon, accno, madeen as em, daeen as ed, 0 as km, 0 as kd From ("));
    q.add(KeptTotals::fromLedgerSql());
    q.add(QStringLiteral(" ) e Union All"));
    q.add(QStringLiteral(" Select kind, yr, mon, accno, 0, 0, madeen, daeen From kepttotals Where kind in (1, 2, 3, 4)"));
    q.add(QStringLiteral(") x Group By kind, yr, mon, accno Having em <> km or ed <> kd"));
    q.add(QStringLiteral("Order By kind, yr, mon, accno"));
    return collect(Kind::KeptTotals, q, [](const Query &r) {
        const int year = r.field(QStringLiteral("yr")).toInt();
        const int kind = r.field(QStringLiteral("kind")).toInt();
        QString period = year < 0 ? QStringLiteral("بدون تاريخ") : QStringLiteral("سنة %1").arg(year);
        if (kind == KeptTotals::kMonth && year >= 0)
            period = QStringLiteral("شهر %1/%2").arg(r.field(QStringLiteral("mon")).toInt()).arg(year);
        if (kind == KeptTotals::kPeriod)
            period = QStringLiteral("فترة القيد %1/%2").arg(r.field(QStringLiteral("mon")).toInt()).arg(year);
        if (kind == KeptTotals::kPeriodYear)
            period = QStringLiteral("سنة القيد %1").arg(year);
        auto amount = [&r](const char *name) { return r.field(QLatin1String(name)).toAmount().toDecimalText(); };
        return QStringLiteral("حساب %1، %2: المحفوظ مدين %3 دائن %4، ودفتر القيود مدين %5 دائن %6")
            .arg(r.field(QStringLiteral("accno")).toString(), period, amount("km"), amount("kd"), amount("em"),
                 amount("ed"));
    });
}

BooksCheck::Finding BooksCheck::auditChain()
{
    const std::optional<AuditChain::Break> broken = AuditChain::firstBreak(m_company);
    if (!broken)
        return Finding{Kind::AuditChain, 0, {}};
    return Finding{Kind::AuditChain, 1, {broken->description}};
}
