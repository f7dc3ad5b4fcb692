#pragma once

#include "statements/core/comparedyearsource.h"
#include "statements/core/finalstatement.h"

#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QSpinBox;
class QStackedWidget;
class YearComparisonPanel;
class QVBoxLayout;
struct AppContext;

// What every final-statement screen does alike: its title, the year (and month) it is for,
// Show, print, export and close, and the rows of its last Show, which stay its own for its
// grids, print, export and transfer whatever another screen computes meanwhile. With
// "مقارنة بالسنة السابقة" the comparison takes the place of the screen's own part, and print
// and export are the comparison's.
class FinalStatementScreen : public QWidget
{
    Q_OBJECT

public:
    // "عرض": the statement of the chosen period; false when refused.
    bool showStatement();
    // "طباعة": the preview of the last Show.
    void printStatement();
    // The spreadsheet of the last Show; false when there is none or it cannot be written.
    bool exportTo(const QString &path);

    const FinalStatement::Result *lastResult() const { return m_last ? &*m_last : nullptr; }
    FinalStatement::Inputs currentInputs() const;
    // The group's years the comparison may choose from.
    void setComparedYears(std::unique_ptr<ComparedYearSource> source);
    YearComparisonPanel &comparison() { return *m_comparison; }

protected:
    FinalStatementScreen(AppContext &context, StatementKind kind, const char *yearName, bool withMonth, QWidget *parent);

    // The screen's own part goes below the heading.
    QVBoxLayout *mainLayout() const { return m_own; }
    // Call at the end of the screen's constructor: Enter in the inputs shows the statement.
    void finishInputs();

    virtual void display(const FinalStatement::Result &result) = 0;
    virtual void preview(const FinalStatement::Result &result) = 0;
    virtual void writeSpreadsheet(const QString &path, const FinalStatement::Result &result);

    AppContext &m_context;

private:
    StatementKind m_kind;
    std::optional<FinalStatement::Result> m_last;
    QSpinBox *m_year = nullptr;
    QComboBox *m_month = nullptr;
    QLabel *m_shownFor = nullptr;
    QVBoxLayout *m_main = nullptr;
    QVBoxLayout *m_own = nullptr;
    YearComparisonPanel *m_comparison = nullptr;
    QStackedWidget *m_pages = nullptr;
};
