#pragma once

#include "statements/core/comparedyearsource.h"
#include "statements/core/yearcomparison.h"

#include <QWidget>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class ResultTableModel;

// "مقارنة بالسنة السابقة" on a statement screen: the option and the other year's company among
// the screen's controls, and the comparison's grid and totals, which the screen shows in place
// of its own figures while the option is on. The companies come from a source the main window
// gives; without one the option stays off.
class YearComparisonPanel : public QWidget
{
    Q_OBJECT

public:
    // A statement's lines, or a trial balance's accounts.
    YearComparisonPanel(bool statement, QWidget *screen);

    // The option and the company, for the screen's row of controls.
    QWidget *controls() const { return m_controls; }
    void setSource(std::unique_ptr<ComparedYearSource> source);
    bool isOn() const;

    // A session on the chosen company, for an operator who holds `right` there as well.
    struct Other
    {
        std::unique_ptr<Connection> connection;
        QString name;
    };
    Other openChosen(const QString &right);

    void show(YearComparison::Result result);
    void clear();
    const std::optional<YearComparison::Result> &result() const { return m_result; }
    // The printed comparison's preview and its spreadsheet, of the last one shown.
    void preview(const QString &companyName);
    void writeSpreadsheet(const QString &path, const QString &companyName) const;

signals:
    void toggled(bool on);

private:
    void fillCompanies();
    QStringList captions() const;

    std::unique_ptr<ComparedYearSource> m_source;
    std::vector<ComparedYearSource::Company> m_companies;
    std::optional<YearComparison::Result> m_result;
    QWidget *m_controls = nullptr;
    QCheckBox *m_compare = nullptr;
    QComboBox *m_with = nullptr;
    ResultTableModel *m_model = nullptr;
    QLabel *m_periods = nullptr;
    QLabel *m_totals = nullptr;
};
