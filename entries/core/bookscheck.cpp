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

// An entry's key as a number, to weigh its amounts by: spread from its number and the length
// of its month's text (a month number written "3" and "03" names two entries). Arithmetic,
// not a hash of text, which would cost more than reading the row.
QString entryWeight(int which)
{
    return which == 1 ? QStringLiteral("((entityno * 2654435761 + Char_Length(IfNull(mon, '')) * 40503 + 1) Mod 4294967291)")
                      : QStringLiteral("entityno");
}

// A row's entry, account and amounts as one number, so that two tables' rows can be compared
// month by month through sums: a row changed, lost or added changes both sums, and rows that
// differ yet give equal sums of both are as good as never met.
QString rowHash(int which)
{
    return which == 1 ? QStringLiteral("((IfNull(Crc32(accno), 7) + %1) * (IfNull(madeen, 0) + 7 * IfNull(daeen, 0) + 1))")
                            .arg(entryWeight(1))
                      : QStringLiteral("((Cast(IfNull(accno, '3') as Unsigned) + entityno * 1000003) * (IfNull(madeen, 0) + 11 * IfNull(daeen, 0) + 3))");
}

// SQL: the row's year and month (columns `year`, `month`) are in the scope; binds its keys
// as :<prefix>N. `wholeYears`: every month of the scope's years.
QString periodCondition(Query &q, const BooksCheck::Scope &scope, const QString &year, const QString &month,
                        const QString &prefix, bool wholeYears = false)
{
    if (scope.everything)
        return QStringLiteral("1");
    QStringList alternatives;
    if (!scope.months.empty()) {
        QStringList keys;
        QSet<QString> years;
        for (size_t i = 0; i < scope.months.size(); ++i) {
            const QString y = QStringLiteral("%1y%2").arg(prefix).arg(i);
            if (wholeYears) {
                if (years.contains(scope.months[i].first))
                    continue;
                years.insert(scope.months[i].first);
                q.bindText(y, scope.months[i].first);
                keys << QLatin1Char(':') + y;
                continue;
            }
            const QString m = QStringLiteral("%1m%2").arg(prefix).arg(i);
            q.bindText(y, scope.months[i].first);
            q.bindText(m, scope.months[i].second);
            keys << QStringLiteral("(:%1, :%2)").arg(y, m);
        }
        alternatives << (wholeYears ? QStringLiteral("%1 in (%2)").arg(year, keys.join(QLatin1Char(',')))
                                    : QStringLiteral("(%1, %2) in (%3)").arg(year, month, keys.join(QLatin1Char(','))));
    }
    if (scope.unperiodised)
        alternatives << QStringLiteral("%1 is null or %2 is null").arg(year, month);
    return alternatives.isEmpty() ? QStringLiteral("0") : QLatin1Char('(') + alternatives.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

QString accountCondition(Query &q, const BooksCheck::Scope &scope, const QString &account)
{
    if (scope.everything)
        return QStringLiteral("1");
    QStringList alternatives;
    if (!scope.accounts.isEmpty()) {
        QStringList names;
        for (int i = 0; i < scope.accounts.size(); ++i) {
            const QString name = QStringLiteral("A%1").arg(i);
            q.bindText(name, scope.accounts.at(i));
            names << QLatin1Char(':') + name;
        }
        alternatives << QStringLiteral("%1 in (%2)").arg(account, names.join(QLatin1Char(',')));
    }
    if (scope.noAccount)
        alternatives << QStringLiteral("%1 is null").arg(account);
    return alternatives.isEmpty() ? QStringLiteral("0") : QLatin1Char('(') + alternatives.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

// Beyond this many a scope is the whole ledger: a statement with a list that long is no
// cheaper than reading everything.
constexpr int kScopeItems = 5000;

BooksCheck::Scope nothing()
{
    BooksCheck::Scope s;
    s.everything = false;
    return s;
}

// One table summed by period: a row per year and month number (months written "3" and "03"
// fall together, as the descriptions' are matched), with the month texts met under it.
struct PeriodSums
{
    struct Row
    {
        QStringList sums;
        QString year;
        QStringList months;       // the month texts met under it
        bool unperiodised = false;
    };
    std::map<QString, Row> rows;   // by year and month number

    static QString key(const Query &q)
    {
        const auto part = [&q](const char *name) {
            const Field f = q.field(QLatin1String(name));
            return f.isNull() ? QStringLiteral("\x01") : f.toString();
        };
        return part("y") + QLatin1Char('\x02') + part("m");
    }

    // `sql` gives y and m (the row's period), months (the month texts, each after an "m",
    // separated by \x02), unperiodised (whether a month is missing) and the columns `sums`.
    PeriodSums(Connection &company, const QString &sql, const QStringList &sums)
    {
        Query q(company);
        q.add(sql);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            Row &r = rows[key(q)];
            for (const QString &s : sums)
                r.sums << q.field(s).toString();
            for (const QString &m : q.field(QStringLiteral("months")).toString().split(QLatin1Char('\x02'), Qt::SkipEmptyParts))
                r.months << m.mid(1);
            r.year = q.field(QStringLiteral("y")).toString();
            r.unperiodised = q.field(QStringLiteral("y")).isNull() || q.field(QStringLiteral("unperiodised")).toBool();
        }
    }
};

void addMonths(BooksCheck::Scope &scope, const QString &year, const QStringList &months, bool unperiodised)
{
    if (scope.everything)
        return;
    for (const QString &m : months)
        scope.months.emplace_back(year, m);
    scope.unperiodised = scope.unperiodised || unperiodised;
    if (scope.months.size() > size_t(kScopeItems)) {
        scope.months.clear();
        scope.everything = true;
    }
}

} // namespace

struct BooksCheck::Scopes
{
    Scope unbalanced = nothing();
    Scope duplicates = nothing();
    Scope analysis = nothing();
    Scope balance = nothing();
    Scope descriptions = nothing();
    Scope accounts = nothing();
    Scope dates = nothing();
};

BooksCheck::BooksCheck(Connection &company)
    : m_company(company)
{
}

std::vector<BooksCheck::Finding> BooksCheck::run()
{
    const QStringList transfers = transferDocumentTypes();
    const int method = EntryNumbering::method(m_company);
    const Scopes scopes = narrow(method);
    return {unbalanced(transfers, false, scopes.unbalanced),
            duplicateNumbers(method, scopes.duplicates),
            analysisCopy(scopes.analysis),
            balanceSheetCopy(scopes.balance),
            descriptionsWithoutLines(scopes.descriptions),
            unknownAccounts(scopes.accounts),
            summaryAccounts(scopes.accounts),
            lineDates(scopes.dates),
            keptTotals(),
            auditChain(),
            unbalanced(transfers, true, scopes.unbalanced)};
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


namespace {

// The period columns every month-level pass gives, for a table whose month column is `mon`.
QString periodColumns(const QString &year, const QString &month)
{
    return QStringLiteral("%1 as y, %2 + 0 as m, Group_Concat(Distinct Concat('m', %2) Separator 0x02) as months, "
                          "Sum(%2 is null) > 0 as unperiodised")
        .arg(year, month);
}

} // namespace

// One pass over each of the ledger, its two copies and the descriptions, summing each month,
// marks the months each statement below must read; the statements then read those alone. A
// pass only ever marks more than it must: whatever it marks is judged by the statement itself.
BooksCheck::Scopes BooksCheck::narrow(int method)
{
    Scopes scopes;
    const QString required = QStringLiteral("IfNull(%1 and IfNull(applyx, 0) <> 1, 0)")
                                 .arg(LedgerCopies::alwaysAnalysed(QStringLiteral("accno")));
    const QString weighed = QStringLiteral("Sum(IfNull(madeen, 0) * %1) as m1, Sum(IfNull(daeen, 0) * %1) as d1, "
                                           "Sum(IfNull(madeen, 0) * %2) as m2, Sum(IfNull(daeen, 0) * %2) as d2")
                                .arg(entryWeight(1), entryWeight(2));
    // A month's entries balance when its debits and credits weighed by entry are equal. Lines
    // that need no copy are few: their hashes are taken apart, and only for them.
    const PeriodSums ledger(
        m_company,
        QStringLiteral("Select %1, Count(*) as n, %2, Sum(%3) as h1, Sum(%4) as h2, Sum(%5) as rn,"
                       " Sum(%3) - Sum(If(%5, 0, %3)) as rh1, Sum(%4) - Sum(If(%5, 0, %4)) as rh2, Sum(%6) as undated"
                       " From details Group By yr, mon + 0")
            .arg(periodColumns(QStringLiteral("yr"), QStringLiteral("mon")), weighed, rowHash(1), rowHash(2), required,
                 UndatedLines::invalidCondition()),
        {QStringLiteral("n"), QStringLiteral("m1"), QStringLiteral("d1"), QStringLiteral("m2"), QStringLiteral("d2"),
         QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("rn"), QStringLiteral("rh1"), QStringLiteral("rh2"),
         QStringLiteral("undated")});
    enum { N, M1, D1, M2, D2, H1, H2, RN, RH1, RH2, Undated };
    // An entry dated and described once: as many entries as entries with their dates and
    // descriptions; and the set of numbers, for the descriptions.
    const PeriodSums entries(
        m_company,
        QStringLiteral("Select %1, Count(Distinct entityno, IfNull(mon, '~')) as entries,"
                       " Count(Distinct entityno, IfNull(mon, '~'), IfNull(xdate, '~'), IfNull(description, '~')) as told,"
                       " Count(Distinct entityno) as k, Sum(Distinct entityno) as s From details Group By yr, mon + 0")
            .arg(periodColumns(QStringLiteral("yr"), QStringLiteral("mon"))),
        {QStringLiteral("entries"), QStringLiteral("told"), QStringLiteral("k"), QStringLiteral("s")});
    const PeriodSums analysis(m_company,
                              QStringLiteral("Select %1, Count(*) as n, Sum(%2) as h1, Sum(%3) as h2 From analysis Group By yr, mon + 0")
                                  .arg(periodColumns(QStringLiteral("yr"), QStringLiteral("mon")), rowHash(1), rowHash(2)),
                              {QStringLiteral("n"), QStringLiteral("h1"), QStringLiteral("h2")});
    const PeriodSums balance(m_company,
                             QStringLiteral("Select %1, Count(*) as n, %2 From balancesheet Group By yr, mon + 0")
                                 .arg(periodColumns(QStringLiteral("yr"), QStringLiteral("mon")), weighed),
                             {QStringLiteral("n"), QStringLiteral("m1"), QStringLiteral("d1"), QStringLiteral("m2"), QStringLiteral("d2")});
    // The description's month is written as a number ("3"), the lines' with a zero.
    // The description's month is written as a number ("3"), the lines' with a zero.
    const PeriodSums described(m_company,
                               QStringLiteral("Select %1, Count(*) as n, Count(Distinct entityno) as k, Sum(Distinct entityno) as s"
                                              " From entitydesc Group By EntityYear, EntityMonth + 0")
                                   .arg(periodColumns(QStringLiteral("EntityYear"), QStringLiteral("EntityMonth"))),
                               {QStringLiteral("n"), QStringLiteral("k"), QStringLiteral("s")});

    const auto zero = [](QString sum) {
        return sum.remove(QLatin1Char('0')).remove(QLatin1Char('.')).remove(QLatin1Char('-')).isEmpty();
    };
    for (const auto &[key, l] : ledger.rows) {
        const auto mark = [&](Scope &scope) { addMonths(scope, l.year, l.months, l.unperiodised); };
        if (l.sums[M1] != l.sums[D1] || l.sums[M2] != l.sums[D2])
            mark(scopes.unbalanced);
        const auto told = entries.rows.find(key);
        if (told == entries.rows.end() || told->second.sums[0] != told->second.sums[1])
            mark(scopes.duplicates);
        if (!zero(l.sums[Undated]))
            mark(scopes.dates);
        // The copy must hold every line that has to be copied and nothing the ledger lacks:
        // a month whose copy is exactly the one or exactly the other is sound.
        const auto a = analysis.rows.find(key);
        const QStringList copied = a == analysis.rows.end() ? QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}
                                                            : a->second.sums;
        const QStringList all{l.sums[N], l.sums[H1], l.sums[H2]};
        const QStringList needed{l.sums[RN], l.sums[RH1], l.sums[RH2]};
        const auto same = [&zero](const QStringList &x, const QStringList &y) {
            for (int i = 0; i < x.size(); ++i)
                if (x[i] != y[i] && !(zero(x[i]) && zero(y[i])))
                    return false;
            return true;
        };
        if (!same(copied, all) && !same(copied, needed)) {
            mark(scopes.analysis);
            if (a != analysis.rows.end())
                addMonths(scopes.analysis, a->second.year, a->second.months, a->second.unperiodised);
        }
        // The balance copy is emptied and refilled by screens: a month it holds nothing of is
        // sound, as is one it holds whole.
        const auto b = balance.rows.find(key);
        if (b != balance.rows.end() && !same(b->second.sums.mid(1), QStringList{l.sums[M1], l.sums[D1], l.sums[M2], l.sums[D2]})) {
            mark(scopes.balance);
            addMonths(scopes.balance, b->second.year, b->second.months, b->second.unperiodised);
        }
        // Every entry described once: the same set of numbers, each once.
        const auto e = described.rows.find(key);
        if (e != described.rows.end()) {
            const QStringList &d = e->second.sums;
            if (d[0] != d[1])
                mark(scopes.duplicates);
            if (told == entries.rows.end() || d[1] != told->second.sums[2] || d[2] != told->second.sums[3])
                addMonths(scopes.descriptions, e->second.year, e->second.months, e->second.unperiodised);
        }
    }
    // Months a copy or the descriptions hold and the ledger does not.
    for (const auto &[table, scope] : {std::pair{&analysis, &scopes.analysis}, std::pair{&balance, &scopes.balance},
                                       std::pair{&described, &scopes.descriptions}})
        for (const auto &[key, r] : table->rows)
            if (!ledger.rows.count(key) || r.unperiodised)
                addMonths(*scope, r.year, r.months, r.unperiodised);
    // A year's numbers under one sequence: read every year a month of which is marked, and any
    // number met in two months of a year.
    if (method != EntryNumbering::kPerMonth) {
        Query shared(m_company);
        shared.add(QStringLiteral("Select yr as y, Group_Concat(Distinct Concat('m', mon) Separator 0x02) as months,"));
        shared.add(QStringLiteral(" Sum(mon is null) > 0 as unperiodised From details"));
        shared.add(QStringLiteral("Group By yr Having Count(Distinct entityno, IfNull(mon, '~')) <> Count(Distinct entityno)"));
        shared.open();
        for (shared.first(); !shared.eof(); shared.next()) {
            QStringList months;
            for (const QString &m : shared.field(QStringLiteral("months")).toString().split(QLatin1Char('\x02'), Qt::SkipEmptyParts))
                months << m.mid(1);
            addMonths(scopes.duplicates, shared.field(QStringLiteral("y")).toString(), months,
                      shared.field(QStringLiteral("y")).isNull() || shared.field(QStringLiteral("unperiodised")).toBool());
        }
        Query describedTwice(m_company);
        describedTwice.add(QStringLiteral("Select EntityYear as y From entitydesc Group By EntityYear Having Count(*) <> Count(Distinct entityno)"));
        describedTwice.open();
        for (describedTwice.first(); !describedTwice.eof(); describedTwice.next())
            addMonths(scopes.duplicates, describedTwice.field(QStringLiteral("y")).toString(), {QString()},
                      describedTwice.field(QStringLiteral("y")).isNull());
    }

    // Each account the ledger names once, against the chart.
    Query accounts(m_company);
    accounts.add(QStringLiteral("Select x.accno From (Select accno From details Group By accno) x"));
    accounts.add(QStringLiteral("Where Not Exists (Select 1 From acclist a Where a.ano = x.accno) or ")
                 + PostingAccounts::summaryAccountCondition(QStringLiteral("x")));
    accounts.open();
    for (accounts.first(); !accounts.eof(); accounts.next()) {
        if (accounts.field(QStringLiteral("accno")).isNull())
            scopes.accounts.noAccount = true;
        else
            scopes.accounts.accounts << accounts.field(QStringLiteral("accno")).toString();
    }
    if (scopes.accounts.accounts.size() > kScopeItems)
        scopes.accounts = Scope{};
    return scopes;
}

BooksCheck::Finding BooksCheck::unbalanced(const QStringList &transferTypes, bool transfers, const Scope &scope)
{
    const Kind kind = transfers ? Kind::OneSidedTransfers : Kind::Unbalanced;
    if (scope.none())
        return Finding{kind, 0, {}};
    Query q(m_company);
    q.add(QStringLiteral("Select entityno, mon, yr, Sum(madeen) as dr, Sum(daeen) as cr,"));
    // Transfers of a statement's result and closing-stock lines are one-sided on purpose and
    // carry their marker in applyx (1 and 2).
    q.add(QStringLiteral("       Sum(IfNull(docxtype in %1, 0) or IfNull(applyx, 0) in (1, 2)) as transfer_lines From details")
              .arg(typeList(q, transferTypes)));
    q.add(QStringLiteral("Where ") + periodCondition(q, scope, QStringLiteral("yr"), QStringLiteral("mon"), QStringLiteral("E")));
    q.add(QStringLiteral("Group By yr, mon, entityno Having Sum(madeen) <> Sum(daeen)"));
    q.add(transfers ? QStringLiteral("and transfer_lines > 0") : QStringLiteral("and not (transfer_lines > 0)"));
    q.add(QStringLiteral("Order By yr, mon, entityno"));
    return collect(kind, q, [](const Query &r) {
        return QStringLiteral("%1: مدين %2، دائن %3")
            .arg(entryName(r), r.field(QStringLiteral("dr")).toAmount().toDecimalText(),
                 r.field(QStringLiteral("cr")).toAmount().toDecimalText());
    });
}

BooksCheck::Finding BooksCheck::duplicateNumbers(int method, const Scope &scope)
{
    if (scope.none())
        return Finding{Kind::DuplicateNumbers, 0, {}};
    // The program writes one date and one description on every line of an entry and one
    // description row per entry; a number that shows two of any of them holds two entries.
    // Under one sequence a number also belongs to one month of its year only.
    Query q(m_company);
    if (method == EntryNumbering::kPerMonth) {
        q.add(QStringLiteral("Select d.entityno, d.mon, d.yr From details d"));
        q.add(QStringLiteral("Where ") + periodCondition(q, scope, QStringLiteral("d.yr"), QStringLiteral("d.mon"), QStringLiteral("E")));
        q.add(QStringLiteral("Group By d.yr, d.mon, d.entityno"));
        q.add(QStringLiteral("Having Count(Distinct d.xdate) > 1 or Count(Distinct d.description) > 1 or"));
        q.add(QStringLiteral("  (Select Count(*) From entitydesc e Where e.entityno = d.entityno"));
        q.add(QStringLiteral("     and e.EntityYear = d.yr and e.EntityMonth + 0 = d.mon + 0) > 1"));
        q.add(QStringLiteral("Order By d.yr, d.mon, d.entityno"));
    } else {
        q.add(QStringLiteral("Select d.entityno, Min(d.mon) as mon, d.yr From details d"));
        q.add(QStringLiteral("Where ") + periodCondition(q, scope, QStringLiteral("d.yr"), QStringLiteral("d.mon"), QStringLiteral("E"), true));
        q.add(QStringLiteral("Group By d.yr, d.entityno"));
        q.add(QStringLiteral("Having Count(Distinct d.mon) > 1 or Count(Distinct d.xdate) > 1 or Count(Distinct d.description) > 1 or"));
        q.add(QStringLiteral("  (Select Count(*) From entitydesc e Where e.entityno = d.entityno and e.EntityYear = d.yr) > 1"));
        q.add(QStringLiteral("Order By d.yr, d.entityno"));
    }
    return collect(Kind::DuplicateNumbers, q, entryName);
}

BooksCheck::Finding BooksCheck::analysisCopy(const Scope &scope)
{
    if (scope.none())
        return Finding{Kind::AnalysisCopy, 0, {}};
    // Every copy needs its line; a line needs its copy when its account is long enough for
    // every way of writing an entry to copy it, unless it carries a statement's result (marked
    // 1 in applyx), which reaches `details` alone.
    Query q(m_company);
    q.add(QStringLiteral("Select entityno, mon, yr, accno, madeen, daeen, Sum(inLedger) as inLedger, Sum(inCopy) as inCopy From ("));
    q.add(QStringLiteral("  Select entityno, mon, yr, accno, madeen, daeen, 1 as inLedger, 0 as inCopy,"));
    q.add(QStringLiteral("         IfNull(applyx, 0) = 1 as uncopied From details Where %1")
              .arg(periodCondition(q, scope, QStringLiteral("yr"), QStringLiteral("mon"), QStringLiteral("E"))));
    q.add(QStringLiteral("  Union All"));
    q.add(QStringLiteral("  Select entityno, mon, yr, accno, madeen, daeen, 0, 1, 0 From analysis Where %1")
              .arg(periodCondition(q, scope, QStringLiteral("yr"), QStringLiteral("mon"), QStringLiteral("C"))));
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

BooksCheck::Finding BooksCheck::balanceSheetCopy(const Scope &scope)
{
    if (scope.none())
        return Finding{Kind::BalanceSheetCopy, 0, {}};
    // The balance copy is emptied by several screens and refilled under shortened account
    // numbers, so it is held to the ledger entry by entry: each entry it holds must have the
    // ledger's two sides.
    Query q(m_company);
    q.add(QStringLiteral("Select b.entityno, b.mon, b.yr, b.dr, b.cr, l.dr as ldr, l.cr as lcr From"));
    q.add(QStringLiteral("  (Select entityno, mon, yr, Sum(madeen) as dr, Sum(daeen) as cr From balancesheet Where %1 Group By yr, mon, entityno) b")
              .arg(periodCondition(q, scope, QStringLiteral("yr"), QStringLiteral("mon"), QStringLiteral("C"))));
    q.add(QStringLiteral("  Left Join (Select entityno, mon, yr, Sum(madeen) as dr, Sum(daeen) as cr From details Where %1 Group By yr, mon, entityno) l")
              .arg(periodCondition(q, scope, QStringLiteral("yr"), QStringLiteral("mon"), QStringLiteral("E"))));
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

BooksCheck::Finding BooksCheck::descriptionsWithoutLines(const Scope &scope)
{
    if (scope.none())
        return Finding{Kind::DescriptionWithoutLines, 0, {}};
    // The description's month and year are written as numbers ("3"), the lines' with a zero.
    Query q(m_company);
    q.add(QStringLiteral("Select e.entityno, e.EntityMonth as mon, e.EntityYear as yr From entitydesc e"));
    q.add(QStringLiteral("Where Not Exists (Select 1 From details d Where d.entityno = e.entityno"));
    q.add(QStringLiteral("  and d.yr = e.EntityYear and d.mon + 0 = e.EntityMonth + 0) and ")
          + periodCondition(q, scope, QStringLiteral("e.EntityYear"), QStringLiteral("e.EntityMonth"), QStringLiteral("E")));
    q.add(QStringLiteral("Order By e.EntityYear + 0, e.EntityMonth + 0, e.entityno"));
    return collect(Kind::DescriptionWithoutLines, q, entryName);
}

BooksCheck::Finding BooksCheck::unknownAccounts(const Scope &scope)
{
    if (scope.none())
        return Finding{Kind::UnknownAccounts, 0, {}};
    Query q(m_company);
    q.add(QStringLiteral("Select d.entityno, d.mon, d.yr, d.accno From details d"));
    q.add(QStringLiteral("Where Not Exists (Select 1 From acclist a Where a.ano = d.accno) and ")
          + accountCondition(q, scope, QStringLiteral("d.accno")));
    q.add(QStringLiteral("Order By d.yr, d.mon, d.entityno, d.sn"));
    return collect(Kind::UnknownAccounts, q, [](const Query &r) {
        return QStringLiteral("%1، حساب %2").arg(entryName(r), r.field(QStringLiteral("accno")).toString());
    });
}

BooksCheck::Finding BooksCheck::summaryAccounts(const Scope &scope)
{
    if (scope.none())
        return Finding{Kind::SummaryAccounts, 0, {}};
    Query q(m_company);
    q.add(QStringLiteral("Select d.entityno, d.mon, d.yr, d.accno From details d"));
    q.add(QStringLiteral("Where ") + PostingAccounts::summaryAccountCondition(QStringLiteral("d")) + QStringLiteral(" and ")
          + accountCondition(q, scope, QStringLiteral("d.accno")));
    q.add(QStringLiteral("Order By d.yr, d.mon, d.entityno, d.sn"));
    return collect(Kind::SummaryAccounts, q, [](const Query &r) {
        return QStringLiteral("%1، حساب %2").arg(entryName(r), r.field(QStringLiteral("accno")).toString());
    });
}

// Every line whose date is missing or no calendar date (0000-00-00, 2024-02-30), whatever its
// entry period says: the dated reports leave out those no range can place, and the others lie
// where no one looks for them.
BooksCheck::Finding BooksCheck::lineDates(const Scope &scope)
{
    if (scope.none())
        return Finding{Kind::LineDates, 0, {}};
    Query q(m_company);
    q.add(QStringLiteral("Select d.entityno, d.mon, d.yr, d.accno, Cast(d.xdate as char) as stored From details d"));
    q.add(QStringLiteral("Where ") + UndatedLines::invalidCondition(QStringLiteral("d")) + QStringLiteral(" and ")
          + periodCondition(q, scope, QStringLiteral("d.yr"), QStringLiteral("d.mon"), QStringLiteral("E")));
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
    const std::vector<KeptTotals::Group> differing = KeptTotals::differingGroups(m_company);
    if (differing.empty())
        return Finding{Kind::KeptTotals, 0, {}};
    Query q(m_company);
    QStringList groups;
    for (size_t i = 0; i < differing.size(); ++i) {
        const QString name = QStringLiteral("G%1").arg(i);
        q.bindInt(name + QLatin1Char('k'), differing[i].kind);
        q.bindInt(name + QLatin1Char('y'), differing[i].yr);
        q.bindInt(name + QLatin1Char('m'), differing[i].mon);
        groups << QStringLiteral("(:%1k, :%1y, :%1m)").arg(name);
    }
    q.add(QStringLiteral("Select kind, yr, mon, accno, Sum(em) as em, Sum(ed) as ed, Sum(km) as km, Sum(kd) as kd From ("));
    q.add(QStringLiteral(" Select kind, yr, mon, accno, madeen as em, daeen as ed, 0 as km, 0 as kd From ("));
    q.add(KeptTotals::fromLedgerSql());
    q.add(QStringLiteral(" ) e Union All"));
    q.add(QStringLiteral(" Select kind, yr, mon, accno, 0, 0, madeen, daeen From kepttotals Where kind in (1, 2, 3, 4)"));
    q.add(QStringLiteral(") x Group By kind, yr, mon, accno Having (em <> km or ed <> kd) and (kind, yr, mon) in (%1)")
              .arg(groups.join(QLatin1Char(','))));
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
