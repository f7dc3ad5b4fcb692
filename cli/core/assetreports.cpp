/*
 * Turns the fixed-asset schedule and lists into CLI report output. Each handler fills the header
 * and the text rows from a core class and attaches a PDF writer that renders the same result.
 * Asset_Report_Commands registers both handlers with their option sets.
 */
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
    // The lambda captures heading and listed by value, so the PDF can still be written after the
    // handler has returned and its locals are gone.
    out.writePdf = [heading, listed](const QString &path) {
        return Render_Pdf(Report::definition(heading.companyName, heading.footer, listed), Report::rows(listed), path);
    };
}

QString isoDate(const QDate &d)
{
    // An invalid date prints as an empty cell.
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
    // When --owner is present it takes precedence: --account and the date range are not read, and
    // the department's custody list is returned.
    if (o.has(kOwner)) {
        const AssetList list = lists.byDepartment(o.integer(kOwner));
        out.header = AssetColumns::custodyList();
        for (const AssetRecord &r : list.rows)
            out.rows.push_back({r.name, isoDate(r.xdate), r.qty, r.uprice, r.total});
        printedAs<AssetCustodyReport>(out, heading, list);
        return out;
    }
    const QString account = o.required(kAccount);
    const auto [from, to] = o.dateRange(QStringLiteral("--from"), QStringLiteral("--to"));
    const AssetList list = lists.byAccount(account, from, to);
    out.header = AssetColumns::accountList();
    for (const AssetRecord &r : list.rows)
        out.rows.push_back({r.accNo, r.name, isoDate(r.xdate), r.qty, r.uprice, r.total});
    printedAs<AssetListReport>(out, heading, list);
    return out;
}

} // namespace

std::vector<ReportCommandEntry> Asset_Report_Commands()
{
    // 'assets' offers two option sets, one with --account and the range and one with --owner,
    // which match the two branches of assets().
    return {
        {QStringLiteral("depreciation"), QStringLiteral("the depreciation schedule of an asset account at a date"),
         {{{kAccount, QStringLiteral("--date")}, {}, {}, {}, {}}}, depreciation},
        {QStringLiteral("assets"), QStringLiteral("an account's assets bought in a date range, or a department's custody"),
         {{{kAccount, QStringLiteral("--from"), QStringLiteral("--to")}, {}, {}, {}, QStringLiteral("an account's assets bought in a date range")},
          {{kOwner}, {}, {}, kOwner, QStringLiteral("the assets a department holds in custody")}},
         assets},
    };
}
