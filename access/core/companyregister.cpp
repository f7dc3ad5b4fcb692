/*
 * Reads and updates the central portfolio register and reads a group's stored root password. Every
 * listing goes through read(), which builds one query, filters it by group only on request and
 * always orders it by sn. That is why groupCompanies, allCompanies and find all see rows in
 * register order. update() validates the texts before it checks rights or writes.
 */
#include "access/core/companyregister.h"

#include "access/core/scramble.h"
#include "store/fieldtext.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "store/rightsgate.h"

CompanyRegister::CompanyRegister(Connection &central)
    : m_central(central)
{
}

QList<CompanyRegister::Company> CompanyRegister::read(bool wholeRegister, int groupId)
{
    Query q(m_central);
    q.add(QStringLiteral("Select sn, compid, groupid, compname, compename, compdata, cheader, cfooter from portfolio"));
    // With wholeRegister true the groupId is ignored, and callers pass 0.
    if (!wholeRegister)
        q.add(QStringLiteral("where groupid= :x1")).bindInt(QStringLiteral("x1"), groupId);
    q.add(QStringLiteral("order by sn"));
    q.open();
    QList<Company> out;
    for (; !q.eof(); q.next()) {
        Company c;
        c.sn = q.field(QStringLiteral("sn")).toInt();
        c.compid = q.field(QStringLiteral("compid")).toInt();
        c.groupid = q.field(QStringLiteral("groupid")).toInt();
        c.compname = q.field(QStringLiteral("compname")).toString();
        c.compename = q.field(QStringLiteral("compename")).toString();
        c.compdata = q.field(QStringLiteral("compdata")).toString();
        c.cheader = q.field(QStringLiteral("cheader")).toString();
        c.cfooter = q.field(QStringLiteral("cfooter")).toString();
        out.append(c);
    }
    return out;
}

QList<CompanyRegister::Company> CompanyRegister::groupCompanies(int groupId)
{
    return read(false, groupId);
}

std::optional<CompanyRegister::Company> CompanyRegister::find(const QString &compdata)
{
    // Scans the whole register in sn order, so the first matching row wins. The comparison ignores
    // case, so "Acc1" matches a row holding "ACC1".
    for (const Company &c : read(true, 0)) {
        if (c.compdata.compare(compdata, Qt::CaseInsensitive) == 0)
            return c;
    }
    return std::nullopt;
}

QList<CompanyRegister::Company> CompanyRegister::allCompanies()
{
    return read(true, 0);
}

void CompanyRegister::checkTexts(const Company &c)
{
    // Sizes are counted in QString units: a 100-character name passes and a 101-character one is
    // refused.
    if (c.compname.size() > kNameLength || c.compename.size() > kNameLength)
        throw InputError(QStringLiteral("اسم الشركة أطول من %1 حرفاً").arg(kNameLength));
    if (c.cheader.size() > kPageTextLength || c.cfooter.size() > kPageTextLength)
        throw InputError(QStringLiteral("نص رأس او تذييل الصفحة أطول من %1 حرفاً").arg(kPageTextLength));
    FieldText::check(c.compname, QStringLiteral("اسم الشركة بالعربي"));
    FieldText::check(c.compename, QStringLiteral("اسم الشركة بالانجليزي"));
    FieldText::check(c.cheader, QStringLiteral("رأس الصفحة"));
    FieldText::check(c.cfooter, QStringLiteral("تذييل الصفحة"));
}

void CompanyRegister::update(const Company &c)
{
    // Only the Arabic name is required, and the English name, header and footer may be empty.
    if (c.compname.trimmed().isEmpty())
        throw InputError(QStringLiteral("يجب ادخال اسم الشركة بالعربي"));
    // Text errors are reported before the rights gate is consulted.
    checkTexts(c);
    RightsGate::require(m_central, Right::Companies);
    Query q(m_central);
    // The row is matched by sn alone, and compdata, compid and groupid are not written, so an
    // unknown sn updates no row.
    q.add(QStringLiteral("Update portfolio Set compname= :x1, compename= :x2, cheader= :x3, cfooter= :x4 where sn= :x5"));
    q.bindText(QStringLiteral("x1"), c.compname)
        .bindText(QStringLiteral("x2"), c.compename)
        .bindText(QStringLiteral("x3"), c.cheader)
        .bindText(QStringLiteral("x4"), c.cfooter)
        .bindInt(QStringLiteral("x5"), c.sn);
    q.exec();
}

std::optional<QString> CompanyRegister::rootPassword(int groupId, quint16 scrambleKey)
{
    Query q(m_central);
    q.add(QStringLiteral("Select rpass from groups where groupid= :x1"));
    q.bindInt(QStringLiteral("x1"), groupId);
    q.open();
    // A missing group row and an empty rpass both give nothing, so an empty value is never passed
    // to Unscramble_Text.
    if (q.isEmpty() || q.field(QStringLiteral("rpass")).toString().isEmpty())
        return std::nullopt;
    return Unscramble_Text(q.field(QStringLiteral("rpass")).toString(), scrambleKey);
}
