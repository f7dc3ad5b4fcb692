/*
 * Tests AssetLists' queries by account and by department, and the report layouts built on them and
 * on the disposal list and depreciation schedule; the schedule is also rendered to PDF. SetUp
 * seeds one account, two departments and five assets. They are placed so that range ends, an asset
 * just past the range, a sub-account and a department with no Depts row each show up in the
 * results. laidOut lays a definition and its rows out with a fixed print time, and the tests read
 * texts band by band from the resulting pages.
 */
#include "assets/core/assetlists.h"
#include "assets/core/assetrefusal.h"
#include "assets/core/depreciationschedule.h"
#include "assets/core/disposedassets.h"
#include "assets/core/assetdisposal.h"
#include "reports/core/renderpdf.h"
#include "reports/core/reportlayouter.h"
#include "assets/layouts/assetcustodyreport.h"
#include "assets/layouts/assetlistreport.h"
#include "assets/layouts/depreciationschedulereport.h"
#include "assets/layouts/disposedassetsreport.h"
#include "store/amountformat.h"
#include "tests/assets/assetseed.h"
#include "tests/support/companydatabasetest.h"
#include "tests/support/guiapplication.h"
#include "tests/support/pdftext.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using Band = ReportBand::Kind;

class AssetListTest : public CompanyDatabaseTest
{
protected:
    void SetUp() override
    {
        // Gui_Application is called before any layout or rendering work.
        Gui_Application();
        // cancelled is cleared too, because one test disposes an asset and reads the disposed
        // list.
        db().empty({QStringLiteral("asset"), QStringLiteral("depts"), QStringLiteral("acclist"), QStringLiteral("percentage"),
                    QStringLiteral("cancelled")});
        conn().execute(QStringLiteral("insert into AccList (ano, aname, acclevel) values ('1205', 'الاثاث', 3)"));
        conn().execute(QStringLiteral("insert into Depts (DeptID, DeptName) values (1, 'الادارة'), (2, 'المخازن')"));
        // Purchase dates 2019-01-01, 03-01 and 03-31 lie inside the first quarter and 04-01 lies
        // just past it. Department 9 has no Depts row, and account 12051 starts with 1205 but is a
        // different account.
        Seed_Asset(conn(), QStringLiteral("خزانة"), QStringLiteral("1205"), QDate(2019, 3, 1), QStringLiteral("1"), QStringLiteral("300"), QStringLiteral("300"), 1);
        Seed_Asset(conn(), QStringLiteral("طاولة"), QStringLiteral("1205"), QDate(2019, 1, 1), QStringLiteral("2"), QStringLiteral("75.5"), QStringLiteral("151"), 2);
        Seed_Asset(conn(), QStringLiteral("رف"), QStringLiteral("1205"), QDate(2019, 3, 31), QStringLiteral("4"), QStringLiteral("10"), QStringLiteral("40"), 9);
        Seed_Asset(conn(), QStringLiteral("بعد المدة"), QStringLiteral("1205"), QDate(2019, 4, 1), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("5"), 1);
        Seed_Asset(conn(), QStringLiteral("حساب فرعي"), QStringLiteral("12051"), QDate(2019, 2, 1), QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("7"), 1);
    }

    static ReportDocument laidOut(const ReportDefinition &d, const ReportRows &rows)
    {
        ReportLayouter layouter(d);
        // A fixed print time keeps the laid-out pages the same from run to run.
        layouter.setPrintedAt(QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9)));
        return layouter.layout(rows);
    }

    // Returns row names in list order, so a single comparison checks both membership and order.
    static QStringList names(const AssetList &list)
    {
        QStringList n;
        for (const AssetRecord &r : list.rows)
            n.append(r.name);
        return n;
    }
};

TEST_F(AssetListTest, ByAccountTakesBothEndsOfTheRangeAndTheExactAccount)
{
    AssetLists lists(conn());
    const AssetList list = lists.byAccount(QStringLiteral("1205"), QDate(2019, 1, 1), QDate(2019, 3, 31));
    // Rows come in purchase-date order. Both 2019-01-01 and 2019-03-31 are taken, while 2019-04-01
    // and account 12051 are not; 491.000 = 151 + 300 + 40.
    EXPECT_EQ(names(list), (QStringList{QStringLiteral("طاولة"), QStringLiteral("خزانة"), QStringLiteral("رف")}));
    EXPECT_EQ(Amount_To_Text(list.total), QStringLiteral("491.000"));
    EXPECT_EQ(list.accName, QStringLiteral("الاثاث"));

    // A range with no assets gives no rows and a zero total, not a refusal.
    const AssetList empty = lists.byAccount(QStringLiteral("1205"), QDate(2020, 1, 1), QDate(2020, 12, 31));
    EXPECT_TRUE(empty.rows.empty());
    EXPECT_EQ(Amount_To_Text(empty.total), QStringLiteral("0.000"));

    try {
        // An empty account text is refused.
        lists.byAccount(QString(), QDate(2019, 1, 1), QDate(2019, 3, 31));
        FAIL() << "empty account listed";
    } catch (const AssetRefusal &r) {
        EXPECT_EQ(r.message(), QStringLiteral("يجب تحديد الحساب المطلوب"));
    }
}

TEST_F(AssetListTest, ByDepartmentKeepsAssetsOfADeletedDepartment)
{
    AssetLists lists(conn());
    const AssetList held = lists.byDepartment(1);
    // Department 1 holds three assets across accounts 1205 and 12051; 312.000 = 300 + 5 + 7.
    EXPECT_EQ(names(held), (QStringList{QStringLiteral("خزانة"), QStringLiteral("بعد المدة"), QStringLiteral("حساب فرعي")}));
    EXPECT_EQ(held.deptName, QStringLiteral("الادارة"));
    EXPECT_EQ(Amount_To_Text(held.total), QStringLiteral("312.000"));

    // Department 9 has no Depts row, yet its asset is listed and deptName stays empty.
    const AssetList orphan = lists.byDepartment(9);
    EXPECT_EQ(names(orphan), QStringList{QStringLiteral("رف")});
    EXPECT_TRUE(orphan.deptName.isEmpty());

    try {
        // With no department number, the query is refused.
        lists.byDepartment(std::nullopt);
        FAIL() << "listed without a department";
    } catch (const AssetRefusal &r) {
        EXPECT_EQ(r.message(), QStringLiteral("يجب تحديد الجهة بصورة صحيحة"));
    }
}

// Each report prints the rows it is handed under headings that name what chose them.
TEST_F(AssetListTest, ReportsCarryTheirInputsRowsAndSums)
{
    AssetLists lists(conn());
    const AssetList byAccount = lists.byAccount(QStringLiteral("1205"), QDate(2019, 1, 1), QDate(2019, 3, 31));
    ReportDocument doc = laidOut(AssetListReport::definition(QStringLiteral("شركة"), QStringLiteral("تذييل"), byAccount),
                                 AssetListReport::rows(byAccount));
    ASSERT_EQ(doc.pageCount(), 1);
    QStringList header = doc.pages[0].texts(Band::PageHeader);
    // The title is matched exactly, trailing space included.
    EXPECT_TRUE(header.contains(QStringLiteral("كشف الاصول ")));
    // Dates in the range line print with slashes, as 2019/01/01.
    EXPECT_TRUE(header.contains(QStringLiteral("من 2019/01/01 الى 2019/03/31")));
    EXPECT_TRUE(header.contains(QStringLiteral("رقم الحساب 1205 - الاثاث")));
    EXPECT_EQ(doc.pages[0].texts(Band::ColumnHeader),
              (QStringList{QStringLiteral("ر.م"), QStringLiteral("رقم الدليل"), QStringLiteral("البيــــان"), QStringLiteral("تاريخ الشراء"),
                           QStringLiteral("الكمية"), QStringLiteral("السعر"), QStringLiteral("الاجمالي")}));
    // The first detail row starts with running number 1, then account, name and purchase date.
    // Quantity, price and total follow with three decimals, so 75.5 prints as 75.500.
    EXPECT_EQ(doc.pages[0].texts(Band::Detail).mid(0, 7),
              (QStringList{QStringLiteral("1"), QStringLiteral("1205"), QStringLiteral("طاولة"), QStringLiteral("2019/01/01"),
                           QStringLiteral("2.000"), QStringLiteral("75.500"), QStringLiteral("151.000")}));
    EXPECT_TRUE(doc.pages[0].texts(Band::Summary).contains(QStringLiteral("491.000")));

    const AssetList custody = lists.byDepartment(1);
    doc = laidOut(AssetCustodyReport::definition(QStringLiteral("شركة"), QStringLiteral("تذييل"), custody), AssetCustodyReport::rows(custody));
    header = doc.pages[0].texts(Band::PageHeader);
    EXPECT_TRUE(header.contains(QStringLiteral("كشف الاصول في عهدة")));
    EXPECT_TRUE(header.contains(QStringLiteral("الادارة")));
    // Three detail rows, one for each asset held by department 1.
    EXPECT_EQ(doc.pages[0].detailRows().size(), 3u);
    EXPECT_TRUE(doc.pages[0].texts(Band::Summary).contains(QStringLiteral("312.000")));

    // rows[0] is the 2019-01-01 asset of 2 units. One unit is disposed with a reason that holds a
    // comma.
    AssetDisposal(conn()).dispose({byAccount.rows[0].sn, QStringLiteral("1"), QDate(2019, 5, 5), QStringLiteral("تلف, كسر")});
    const DisposedList disposed = DisposedAssets(conn()).list(QDate(2019, 5, 1), QDate(2019, 5, 31));
    doc = laidOut(DisposedAssetsReport::definition(QStringLiteral("شركة"), QStringLiteral("تذييل"), disposed), DisposedAssetsReport::rows(disposed));
    header = doc.pages[0].texts(Band::PageHeader);
    EXPECT_TRUE(header.contains(QStringLiteral("كشف الاصول المستبعدة")));
    EXPECT_TRUE(header.contains(QStringLiteral("من 2019/05/01 الى 2019/05/31")));
    // Each disposed row has nine cells: running number, account, name, purchase date, quantity
    // held before disposal (2.000), price, disposal date, quantity disposed and reason, with the
    // comma kept.
    EXPECT_EQ(doc.pages[0].texts(Band::Detail).mid(0, 9),
              (QStringList{QStringLiteral("1"), QStringLiteral("1205"), QStringLiteral("طاولة"), QStringLiteral("2019/01/01"),
                           QStringLiteral("2.000"), QStringLiteral("75.500"), QStringLiteral("2019/05/05"), QStringLiteral("1.000"),
                           QStringLiteral("تلف, كسر")}));
}

TEST_F(AssetListTest, SchedulePrintsItsAccountDateRowsAndFiveSums)
{
    // Only 1205 has a rate. Computed at year end, its schedule has four rows: every 1205 asset,
    // including the one bought 2019-04-01.
    Seed_Rate(conn(), QStringLiteral("1205"), QStringLiteral("10"));
    const Schedule s = DepreciationSchedule(conn()).compute(QStringLiteral("1205"), QDate(2019, 12, 31));
    const ReportDefinition d = DepreciationScheduleReport::definition(QStringLiteral("شركة الاختبار"), QStringLiteral("تذييل"), s);
    EXPECT_EQ(d.orientation, QPageLayout::Landscape);
    const ReportDocument doc = laidOut(d, DepreciationScheduleReport::rows(s));
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList header = doc.pages[0].texts(Band::PageHeader);
    EXPECT_TRUE(header.contains(QStringLiteral("الاثاث")));
    EXPECT_TRUE(header.contains(QStringLiteral("رقم الحساب 1205")));
    EXPECT_TRUE(header.contains(QStringLiteral("تاريخ الاحتساب 2019/12/31")));
    EXPECT_EQ(doc.pages[0].detailRows().size(), 4u);
    const QStringList sums = doc.pages[0].texts(Band::Summary);
    // Each of the five schedule sums must appear, formatted, in the summary band.
    for (const Amount &a : {s.total, s.interset, s.previnterset, s.totinterset, s.balance})
        EXPECT_TRUE(sums.contains(Amount_To_Text(a))) << Amount_To_Text(a).toStdString();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("schedule.pdf"));
    // Render_Pdf writes the same definition and rows to a file. Pdf_Text reads the text back to
    // find the title, an asset name, a column heading, the balance and the page label.
    ASSERT_TRUE(Render_Pdf(d, DepreciationScheduleReport::rows(s), path));
    const QString text = Pdf_Text(path);
    for (const QString &wanted : {QStringLiteral("كشف استهلاك الاصول"), QStringLiteral("خزانة"), QStringLiteral("الرصيد الدفتري"),
                                  Amount_To_Text(s.balance), QStringLiteral("صفحة 1")})
        EXPECT_TRUE(text.contains(wanted)) << wanted.toStdString() << " not in:\n" << text.toStdString();
}

} // namespace
