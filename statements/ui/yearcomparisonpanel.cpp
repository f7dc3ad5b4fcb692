/*
 * Builds the year-comparison part of a statement screen: a row of controls, parented to the
 * screen, with the option and the other year's company, and a panel with a periods line, a grid
 * and a totals line. The option stays disabled until setSource hands over a source; turning it on
 * reads the companies once and emits toggled. openChosen opens a session on the chosen company.
 * show turns a comparison result into grid rows and totals and keeps it, and preview and
 * writeSpreadsheet work from that kept result until clear drops it.
 */
#include "statements/ui/yearcomparisonpanel.h"

#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "app/widgets/screenkit.h"
#include "reports/spreadsheet/spreadsheetwriter.h"
#include "reports/ui/reportpreview.h"
#include "statements/core/statementcolumns.h"
#include "statements/layouts/yearcomparisonreport.h"
#include "store/amountformat.h"
#include "store/connection.h"
#include "store/inputerror.h"
#include "store/textcodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Grouped thousands and three decimals, for the grid columns and the totals line.
const QString kPattern = QStringLiteral("###,###,##0.000");

QString amountText(const Amount &a)
{
    return Format_Amount(a, kPattern);
}

} // namespace

YearComparisonPanel::YearComparisonPanel(bool statement, QWidget *screen) : QWidget(screen)
{
    using Column = ResultTableModel::Column;
    using namespace StatementColumns;
    setObjectName(QStringLiteral("pnlCompare"));

    // Parented to the screen rather than to this panel, so the screen can place it in its own row
    // of controls apart from the panel.
    m_controls = new QWidget(screen);
    m_compare = new QCheckBox(QStringLiteral("مقارنة بالسنة السابقة"), m_controls);
    m_compare->setObjectName(QStringLiteral("chkCompare"));
    m_compare->setEnabled(false);
    m_with = new QComboBox(m_controls);
    m_with->setObjectName(QStringLiteral("cbbCompareWith"));
    m_with->setToolTip(QStringLiteral("جهة السنة التي تقارن بها"));
    m_with->setMinimumWidth(150);
    m_with->setEnabled(false);
    auto *row = new QHBoxLayout(m_controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_compare);
    row->addWidget(m_with);
    // Companies are read only when the option is turned on, and fillCompanies does nothing once
    // they are filled.
    connect(m_compare, &QCheckBox::toggled, this, [this](bool on) {
        m_with->setEnabled(on);
        if (on)
            ScreenKit::runAction(window(), [this] { fillCompanies(); });
        emit toggled(on);
    });

    QList<Column> columns;
    // show() must build each row's cells in this column order: side only for a statement, then
    // number and name, the current amounts, the previous amounts and the difference; the report
    // kind it tests must match the flag given here.
    if (statement) {
        columns = {Column::text(kSide, QStringLiteral("الجانب"), 60), Column::text(kAccNo, QStringLiteral("ر.الحساب"), 90),
                   Column::text(kAccName, QStringLiteral("اسم الحساب"), 280),
                   Column::amount(kAmount, QStringLiteral("السنة الحالية"), kPattern, 140),
                   Column::amount(kLastAmount, QStringLiteral("السنة السابقة"), kPattern, 140)};
    } else {
        columns = {Column::text(kAccNo, QStringLiteral("ر.الحساب"), 90), Column::text(kAccName, QStringLiteral("اسم الحساب"), 250),
                   Column::amount(kBalMa, QStringLiteral("رصيد مدين"), kPattern, 125),
                   Column::amount(kBalDa, QStringLiteral("رصيد دائن"), kPattern, 125),
                   Column::amount(kLastBalMa, QStringLiteral("رصيد مدين سابق"), kPattern, 125),
                   Column::amount(kLastBalDa, QStringLiteral("رصيد دائن سابق"), kPattern, 125)};
    }
    columns.append(Column::amount(kDifference, QStringLiteral("الفرق"), kPattern, 140));
    m_model = new ResultTableModel(columns, this);
    auto *grid = new ResultGrid(this);
    grid->setObjectName(QStringLiteral("DBGridCompare"));
    grid->setResultModel(m_model);

    m_periods = new QLabel(this);
    m_periods->setObjectName(QStringLiteral("lblComparePeriods"));
    m_totals = new QLabel(this);
    m_totals->setObjectName(QStringLiteral("lblCompareTotals"));
    m_totals->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_periods);
    layout->addWidget(grid, 1);
    layout->addWidget(m_totals);
}

void YearComparisonPanel::setSource(std::unique_ptr<ComparedYearSource> source)
{
    m_source = std::move(source);
    // A new source empties the company list and the combo, so the next fill reads from it.
    m_compare->setEnabled(m_source != nullptr);
    m_companies.clear();
    m_with->clear();
}

bool YearComparisonPanel::isOn() const
{
    return m_compare->isChecked();
}

// Read when first wanted, so a screen opens without asking the register.
void YearComparisonPanel::fillCompanies()
{
    // If the source yields no companies the list stays empty and the next call reads again.
    if (!m_companies.empty() || !m_source)
        return;
    const QString linked = m_source->linkedPrevious();
    for (const ComparedYearSource::Company &c : m_source->companies()) {
        m_companies.push_back(c);
        m_with->addItem(c.name, c.database);
        // The company linked as the previous year is preselected; with no match the combo keeps
        // its first entry, and with several matches the last one wins.
        if (c.database == linked)
            m_with->setCurrentIndex(m_with->count() - 1);
    }
}

YearComparisonPanel::Other YearComparisonPanel::openChosen(const QString &right)
{
    if (!m_source)
        throw InputError(QStringLiteral("لا توجد سنة أخرى للمقارنة"));
    // Filled here too, for a caller that opens before the option was ever turned on.
    fillCompanies();
    const QString database = m_with->currentData().toString();
    // Empty when there is no company to choose or the chosen entry carries no database name.
    if (database.isEmpty())
        throw InputError(QStringLiteral("اختر جهة السنة التي تقارن بها"));
    return {m_source->open(database, right), m_with->currentText()};
}

void YearComparisonPanel::show(YearComparison::Result r)
{
    ResultSet rows;
    rows.setColumns(r.shownColumns());
    // Amounts go to the grid as plain decimal text, e.g. 1234.5 as "1234.500".
    const auto amount = [](const Amount &a) { return std::optional<QByteArray>(a.toDecimalText().toUtf8()); };
    for (const YearComparison::Row &row : r.rows) {
        std::vector<std::optional<QByteArray>> cells;
        if (r.report == YearComparison::Report::Statement)
            cells.push_back(TextCodec::encode(YearComparisonReport::sideText(row.side)));
        cells.push_back(TextCodec::encode(row.accNo));
        cells.push_back(TextCodec::encode(row.accName));
        for (const auto *amounts : {&row.shownCurrent, &row.shownPrevious})
            for (const Amount &a : *amounts)
                cells.push_back(amount(a));
        cells.push_back(amount(row.difference));
        rows.appendRow(std::move(cells));
    }
    m_model->setResult(std::move(rows));
    m_periods->setText(YearComparisonReport::periodsLine(r));

    QStringList totals;
    // Totals appear only with exactly two current totals, debit then credit, each shown as current
    // / previous. The statement adds the result line when there is one, and the trial balance adds
    // the difference total; otherwise the line is empty.
    if (r.report == YearComparison::Report::Statement && r.currentTotals.size() == 2) {
        totals << QStringLiteral("مجموع المدين: %1 / %2").arg(amountText(r.currentTotals[0]), amountText(r.previousTotals[0]))
               << QStringLiteral("مجموع الدائن: %1 / %2").arg(amountText(r.currentTotals[1]), amountText(r.previousTotals[1]));
        if (r.hasResult) {
            totals << QStringLiteral("النتيجة: %1 %2 / %3 %4")
                          .arg(r.resultLabel, amountText(r.currentResult), r.previousResultLabel, amountText(r.previousResult));
        }
    } else if (r.currentTotals.size() == 2) {
        totals << QStringLiteral("مجموع الارصدة المدينة: %1 / %2")
                      .arg(amountText(r.currentTotals[0]), amountText(r.previousTotals[0]))
               << QStringLiteral("مجموع الارصدة الدائنة: %1 / %2")
                      .arg(amountText(r.currentTotals[1]), amountText(r.previousTotals[1]))
               << QStringLiteral("مجموع الفرق: %1").arg(amountText(r.differenceTotal));
    }
    m_totals->setText(totals.join(QStringLiteral("      ")));
    // Kept for preview and writeSpreadsheet, which do nothing until a result is shown.
    m_result = std::move(r);
}

void YearComparisonPanel::clear()
{
    m_model->clear();
    m_periods->clear();
    m_totals->clear();
    // Dropping the result makes preview and writeSpreadsheet return without output.
    m_result.reset();
}

void YearComparisonPanel::preview(const QString &companyName)
{
    if (!m_result)
        return;
    ReportPreview::open(YearComparisonReport::definition(companyName, *m_result), YearComparisonReport::rows(*m_result),
                        window(), ReportPreview::Opening::MaximisedPageWidth);
}

QStringList YearComparisonPanel::captions() const
{
    QStringList out;
    for (const ResultTableModel::Column &c : m_model->columns())
        out << c.caption;
    return out;
}

void YearComparisonPanel::writeSpreadsheet(const QString &path, const QString &companyName) const
{
    if (!m_result)
        return;
    const YearComparison::Result &r = *m_result;
    SpreadsheetWriter writer(path);
    // Title, company and periods go in column 2 of rows 1 to 3, the grid's captions in row 5 and
    // the data from row 6. The captions come from the grid while the rows come from the report, so
    // both must keep the same columns.
    writer.writeCell(1, 2, YearComparisonReport::title(r));
    writer.writeCell(2, 2, companyName);
    writer.writeCell(3, 2, YearComparisonReport::periodsLine(r));
    writer.writeHeader(5, 1, captions());
    const ReportRows shown = YearComparisonReport::rows(r);
    std::vector<std::vector<SpreadsheetCell>> rows;
    for (int i = 0; i < shown.rowCount(); ++i) {
        std::vector<SpreadsheetCell> cells;
        for (int c = 0; c < shown.columns().size(); ++c) {
            const ReportCell &cell = shown.cell(i, c);
            // Amounts stay numeric cells; everything else is written as text.
            if (const Amount *a = cell.amount())
                cells.emplace_back(*a);
            else
                cells.emplace_back(cell.text());
        }
        rows.push_back(std::move(cells));
    }
    writer.writeRows(6, 1, rows);
    writer.save();
}
