#pragma once

#include <QWidget>

class DigitsEdit;
class QCheckBox;
class QComboBox;
class QSpinBox;
class ResultGrid;
class ResultTableModel;
struct AppContext;

// "اعادة ترتيب القيود": lists the entries of a month in date order with the numbers they would
// get, and gives them those numbers.
class TSortx : public QWidget
{
    Q_OBJECT

public:
    explicit TSortx(AppContext &context, QWidget *parent = nullptr);

    void list();
    void renumber();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The working period into the fields; unless `force`, only while they still show the
    // period put there before.
    void showPeriod(bool force);
    int month() const;
    bool fromOne() const;

    AppContext &m_context;
    // What the listing shown was made for; renumbering applies to exactly that.
    int m_method = 0;
    int m_listedMonth = 0;
    int m_listedYear = 0;
    bool m_listed = false;
    bool m_periodShown = false;
    int m_shownMonth = 0;
    int m_shownYear = 0;

    QComboBox *m_month = nullptr;
    QSpinBox *m_year = nullptr;
    QCheckBox *m_monthOnly = nullptr;
    DigitsEdit *m_startNumber = nullptr;
    ResultGrid *m_grid = nullptr;
    ResultTableModel *m_model = nullptr;
};
