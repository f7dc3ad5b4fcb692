// The ledger layouts on their laid-out pages: what each summary prints, labelled with the inputs
// the rows came from.
#include "reports/core/reportlayouter.h"
#include "ledgers/layouts/analyticallinesreport.h"
#include "ledgers/layouts/accountmovementreport.h"
#include "ledgers/layouts/yearjournalreport.h"
#include "tests/ledgers/ledgerfixture.h"

#include <QGuiApplication>

namespace {

class LedgerLayouts : public LedgerFixture
{
protected:
    static void SetUpTestSuite()
    {
        LedgerFixture::SetUpTestSuite();
        static int argc = 1;
        static char name[] = "tst_ledgerlayouts";
        static char *argv[] = {name, nullptr};
        // Only one application object may exist per process; a text-measuring application is
        // created here only if none exists yet.
        if (!QCoreApplication::instance())
            new QGuiApplication(argc, argv);   // kept to the end: laying out measures text
    }

    static QStringList summary(const ReportDefinition &d, const ReportRows &rows)
    {
        // The whole document is laid out, and the summary band is read from the last page, where
        // it follows the final detail row.
        const ReportDocument doc = ReportLayouter(d).layout(rows);
        // Only the summary band's texts are returned, so the checks ignore details and headers.
        return doc.pages.back().texts(ReportBand::Kind::Summary);
    }
};

TEST_F(LedgerLayouts, LineListingPrintsACreditBalancePositiveUnderCredit)
{
    // Account 41 carries only credits: its balance stands on the credit side.
    const auto r = AnalyticalLedger(conn()).show(AnalyticalLedger::Listing::Lines,
                                                 {QStringLiteral("41"), true, day("2024-01-01"), day("2024-03-31"), {}});
    const QStringList texts = summary(AnalyticalLinesReport::definition(r, {QStringLiteral("شركة"), QString()}),
                                      AnalyticalLinesReport::rows(r.allRows()));
    // Account 41 is credited 100, 50 and 12.345 from January to March 2024, for a total of
    // 162.345.
    EXPECT_TRUE(texts.contains(QStringLiteral("162.345"))) << texts.join(QLatin1Char('|')).toStdString();
    // No "-" anywhere in the summary: the credit balance must not be printed as a negative debit.
    EXPECT_FALSE(texts.join(QLatin1Char('|')).contains(QLatin1Char('-'))) << texts.join(QLatin1Char('|')).toStdString();
}

TEST_F(LedgerLayouts, TitlesFollowTheShownInputs)
{
    AccountMovement movement(conn());
    const auto shown = movement.show({QStringLiteral("121"), day("2024-01-01"), day("2024-12-31")});
    // A second show on the same object for account 41; its result is dropped, and the header below
    // must still describe account 121.
    movement.show({QStringLiteral("41"), day("2024-01-01"), day("2024-12-31")});   // a later Show elsewhere
    // The definition is built from the kept result, so the account name and number come from that
    // result's own inputs.
    const ReportDocument doc = ReportLayouter(AccountMovementReport::definition(shown, {QStringLiteral("شركة"), {}}))
                                   .layout(AccountMovementReport::rows(shown));
    const QString header = doc.pages.front().texts(ReportBand::Kind::PageHeader).join(QLatin1Char('|'));
    EXPECT_TRUE(header.contains(QStringLiteral("الخزينة"))) << header.toStdString();
    EXPECT_TRUE(header.contains(QStringLiteral("121")));

    const auto year = YearJournal(conn()).show({2024});
    const ReportDocument y = ReportLayouter(YearJournalReport::definition(year, {QStringLiteral("شركة"), {}}))
                                 .layout(YearJournalReport::rows(year));
    // 12.345 on the debit side prints 12 dinars and 345 dirhams.
    const QStringList cells = y.pages.front().texts(ReportBand::Kind::Detail);
    // Only the first 40 cells go into the failure message, to keep it short.
    EXPECT_TRUE(cells.contains(QStringLiteral("345"))) << cells.mid(0, 40).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(y.pages.front().texts(ReportBand::Kind::PageHeader).join(QLatin1Char('|')).contains(QStringLiteral("2024")));
}

} // namespace
