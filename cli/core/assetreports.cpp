#include "cli/core/assetreports.h"

#include "assets/core/assetcolumns.h"
#include "assets/core/assetlists.h"
#include "assets/core/depreciationschedule.h"
#include "assets/layouts/assetcustodyreport.h"
#include "assets/layouts/assetlistreport.h"
#include "assets/layouts/depreciationschedulereport.h"
#include "reports/core/renderpdf.h"
#include "store/connection.h"

#include <vector>

namespace {

const QString kAccount = QStringLiteral("--account");
const QString kOwner = QStringLiteral("--owner");

template <typename Report, typename Listed>
void printedAs(ReportOutput &out, const ReportHeadingText &heading, const Listed &listed)
{
    out.writePdf = [heading, listed](const QString &path) {
        return Render_Pdf(Report::definition(heading.companyName, heading.footer, listed), Report::rows(listed), path);
    };
}

QString isoDate(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

ReportOutput depreciation(Connection &company, const CliOptions &o, const ReportHeadingText &heading)
{
    const Schedule s = DepreciationSchedule(company).compute(o.required(kAccount), o.date(QStringLiteral("--date")));
    ReportOutput out;
    out.header = AssetColumns::schedule();
    for (const ScheduleRow &r : s.rows)
        out.rows.push_back({r.name, isoDate(r.xdate), r.qty, r.uprice, r.total, r.interset, r.previnterset,
                            r.totinterset, r.balance});
    printedAs<DepreciationScheduleReport>(out, heading, s);
    return out;
}

ReportOutput assets(Connection &company, const CliOptions &o, const ReportHeadingText &heading)
{
    ReportOutput out;
    AssetLists lists(company);
    if (o.has(kOwner)) {
        for (const QString &other : {kAccount, QStringLiteral("--from"), QStringLiteral("--to")}) {
            if (o.has(other))
                o.refuse(other + QStringLiteral(" does not apply to assets --owner"));
        }
        const AssetList list = lists.byDepartment(o.integer(kOwner));
        out.header = AssetColumns::custodyList();
        for (const AssetRecord &r : list.rows)
            out.rows.push_back({r.name, isoDate(r.xdate), r.qty, r.uprice, r.total});
        printedAs<AssetCustodyReport>(out, heading, list);
        return out;
    }
    const QString account = o.required(kAccount);
    const AssetList list = lists.byAccount(account, o.date(QStringLiteral("--from")), o.date(QStringLiteral("--to")));
    out.header = AssetColumns::accountList();
    for (const AssetRecord &r : list.rows)
        out.rows.push_back({r.accNo, r.name, isoDate(r.xdate), r.qty, r.uprice, r.total});
    printedAs<AssetListReport>(out, heading, list);
    return out;
}

} // namespace

std::vector<ReportCommandEntry> Asset_Report_Commands()
{
    return {
        {QStringLiteral("depreciation"), QStringLiteral("the depreciation schedule of an asset account at a date"),
         {kAccount, QStringLiteral("--date")}, {}, depreciation,
         QStringLiteral("  report depreciation --company DB --account A --date YYYY-MM-DD\n"
                        "      the depreciation schedule of an asset account at a date\n")},
        {QStringLiteral("assets"), QStringLiteral("an account's assets bought in a date range, or a department's custody"),
         {kAccount, QStringLiteral("--from"), QStringLiteral("--to"), kOwner}, {}, assets,
         QStringLiteral("  report assets --company DB --account A --from YYYY-MM-DD --to YYYY-MM-DD\n"
                        "      an account's assets bought in a date range\n"
                        "  report assets --company DB --owner DEPTID\n"
                        "      the assets a department holds in custody\n")},
    };
}
