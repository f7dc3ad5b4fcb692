/*
 * Builds the common frame of a final-statement screen: the title, a year spinner and an optional
 * month box, the Show, print, export and close buttons, and a stacked area. The stack's first page
 * holds the subclass's own widgets and its second page holds the year comparison panel. Show
 * computes the statement from the current inputs. When the comparison is on, Show also computes
 * the previous period on the connection the panel opens. It then passes the result to the
 * subclass's display and keeps it in m_last. Print and export work from m_last, or from the
 * comparison panel when the comparison is on, and they refuse before the first Show.
 */
#include "reports/ui/spreadsheetdialogs.h"
#include "statements/ui/finalstatementscreen.h"

#include "app/core/appcontext.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/screenkit.h"
#include "statements/core/statementperiod.h"
#include "statements/ui/finalstatementparts.h"
#include "statements/ui/yearcomparisonpanel.h"
#include "store/bookcalendar.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

FinalStatementScreen::FinalStatementScreen(AppContext &context, StatementKind kind, const char *yearName, bool withMonth,
                                           QWidget *parent)
    : QWidget(parent), m_context(context), m_kind(kind)
{
    setWindowTitle(QStringLiteral("التقارير"));
    setLayoutDirection(Qt::RightToLeft);

    auto *title = new QLabel(StatementTraits::of(kind).title, this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);

    m_year = ScreenKit::yearSpinner(this, yearName);
    // Starts on the context's working year, limited by BookCalendar::clampYear before it reaches
    // the spinner.
    m_year->setValue(BookCalendar::clampYear(m_context.GenDate.year()));
    auto *inputs = new QHBoxLayout;
    inputs->addWidget(ScreenKit::caption(QStringLiteral("السنة"), m_year, this));
    inputs->addWidget(m_year);
    if (withMonth) {
        m_month = new QComboBox(this);
        m_month->setObjectName(QStringLiteral("cbbMonth"));
        // Items go in month order, so index + 1 is the month number, which currentInputs relies
        // on.
        for (int month = 1; month <= 12; ++month)
            m_month->addItem(BookCalendar::monthName(month));
        // The working month, as the year is the working year.
        m_month->setCurrentIndex(m_context.GenDate.month() - 1);
        m_month->setMinimumWidth(110);
        inputs->addWidget(ScreenKit::caption(QStringLiteral("الشهر"), m_month, this));
        inputs->addWidget(m_month);
    }
    auto *b1 = ScreenKit::button(this, "B1", QStringLiteral("عرض"));
    auto *b3 = ScreenKit::button(this, "B3", QStringLiteral("طباعة"));
    auto *toSheet = ScreenKit::button(this, "BitBtn1", QStringLiteral("تصدير الي الاكسل"));
    auto *b4 = ScreenKit::button(this, "B4", QStringLiteral("اغلاق"));
    m_shownFor = new QLabel(this);
    m_shownFor->setObjectName(QStringLiteral("lblShownFor"));
    m_comparison = new YearComparisonPanel(true, this);
    // Only the panel's controls go into this input row; the panel itself becomes the stack's
    // second page.
    inputs->addWidget(m_comparison->controls());
    inputs->addWidget(b1);
    inputs->addWidget(m_shownFor);
    inputs->addStretch();
    inputs->addWidget(b3);
    inputs->addWidget(toSheet);
    inputs->addWidget(b4);

    auto *own = new QWidget(this);
    m_own = new QVBoxLayout(own);
    m_own->setContentsMargins(0, 0, 0, 0);
    // Page 0 is the subclass's area, whose layout mainLayout returns. Page 1 is the comparison,
    // and the toggled signal flips between the two pages.
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(own);
    m_pages->addWidget(m_comparison);
    m_main = new QVBoxLayout(this);
    m_main->addWidget(title);
    m_main->addLayout(inputs);
    m_main->addWidget(m_pages, 1);
    connect(m_comparison, &YearComparisonPanel::toggled, this,
            [this, own](bool on) { m_pages->setCurrentWidget(on ? static_cast<QWidget *>(m_comparison) : own); });

    connect(b1, &QPushButton::clicked, this, [this] { showStatement(); });
    connect(b3, &QPushButton::clicked, this, &FinalStatementScreen::printStatement);
    // With the comparison on, this exports the comparison only when it holds a result, and
    // otherwise does nothing. It never falls back to the screen's own rows.
    connect(toSheet, &QPushButton::clicked, this, [this] {
        if (!m_last)
            return FinalStatementParts::refuseBeforeShow(this);
        if (m_comparison->isOn()) {
            if (m_comparison->result()) {
                Export_Spreadsheet(this, m_last->traits().title,
                                   [this](const QString &path) { m_comparison->writeSpreadsheet(path, m_context.GenCompName); });
            }
            return;
        }
        Export_Spreadsheet(this, m_last->traits().title, [this](const QString &path) { writeSpreadsheet(path, *m_last); });
    });
    connect(b4, &QPushButton::clicked, this, &QWidget::close);
    ScreenKit::closeOnEscape(this);
}

// Enter moves from the year to the month, when there is one, and on the last field runs Show. For
// this reason the subclass calls it after all its fields exist.
void FinalStatementScreen::finishInputs()
{
    QList<QWidget *> fields{m_year};
    if (m_month)
        fields.append(m_month);
    auto *enter = new EnterNavigator(fields, this);
    enter->setFinalAction([this] { showStatement(); });
}

void FinalStatementScreen::setComparedYears(std::unique_ptr<ComparedYearSource> source)
{
    m_comparison->setSource(std::move(source));
}

// Example: the third item of the month box gives month 3. A screen built without the month box
// always sends 0.
FinalStatement::Inputs FinalStatementScreen::currentInputs() const
{
    // No month chosen counts as none, which the statement shows empty.
    return {m_kind, {m_year->value(), m_month ? m_month->currentIndex() + 1 : 0}};
}

// Returns what ScreenKit::runAction reports for the lambda. Any step that throws inside it stops
// the steps after it.
bool FinalStatementScreen::showStatement()
{
    return ScreenKit::runAction(this, [this] {
        const FinalStatement::Inputs in = currentInputs();
        FinalStatement::Result result = FinalStatement::compute(m_context.companyConnection, in);
        // Both years read before either is shown: a refusal of the other leaves the screen as it was.
        std::optional<YearComparison::Result> compared;
        if (m_comparison->isOn()) {
            // The comparison computes the period that YearComparison::previousInputs derives from
            // the current inputs, on the other connection the panel opens.
            const FinalStatement::Inputs last = YearComparison::previousInputs(in);
            YearComparisonPanel::Other other = m_comparison->openChosen(StatementTraits::of(m_kind).right());
            compared = YearComparison::ofStatements(result, FinalStatement::compute(*other.connection, last), other.name);
        }
        // Display comes first. The panel is then cleared and refilled only when this Show computed
        // a comparison, so no earlier comparison survives.
        display(result);
        m_comparison->clear();
        if (compared)
            m_comparison->show(std::move(*compared));
        m_shownFor->setText(FinalStatementParts::periodText(result.inputs));
        // m_last changes only after the display succeeded. Print, export and the transfer lambdas
        // then see the same result as the grids.
        m_last = std::move(result);
    });
}

// With the comparison on, preview goes to the panel under runAction. Otherwise the subclass's
// preview gets the last Show's result.
void FinalStatementScreen::printStatement()
{
    if (!m_last)
        return FinalStatementParts::refuseBeforeShow(this);
    if (m_comparison->isOn()) {
        ScreenKit::runAction(this, [this] { m_comparison->preview(m_context.GenCompName); });
        return;
    }
    preview(*m_last);
}

// Unlike the export button, this shows no dialog. It returns false at once when nothing is shown
// or when the comparison is on without a result, and the path comes from the caller.
bool FinalStatementScreen::exportTo(const QString &path)
{
    if (!m_last || (m_comparison->isOn() && !m_comparison->result()))
        return false;
    return ScreenKit::runAction(this, [&] {
        if (m_comparison->isOn())
            m_comparison->writeSpreadsheet(path, m_context.GenCompName);
        else
            writeSpreadsheet(path, *m_last);
    });
}

// The default export writes the statement under the company name; subclasses may override it.
void FinalStatementScreen::writeSpreadsheet(const QString &path, const FinalStatement::Result &result)
{
    FinalStatementParts::writeSpreadsheet(path, m_context.GenCompName, result);
}
