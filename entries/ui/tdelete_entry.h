#pragma once

#include "entries/core/entrydeletion.h"
#include "entries/ui/entryscreenparts.h"
#include "entries/ui/entrytotalfields.h"

#include <QWidget>

#include <optional>

class DigitsEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class ResultGrid;
class ResultTableModel;
struct AppContext;

// "حذف قيد": removes one registered entry named by number, month and year. The entry's lines
// and totals are shown before the operator is asked, and only the entry shown is deleted.
class TDelete_Entry : public QWidget
{
    Q_OBJECT

public:
    explicit TDelete_Entry(AppContext &context, QWidget *parent = nullptr);

    // The working month and year into the spinners, the focus on the number.
    void activate();
    // Back at the front: the working period, unless the operator has chosen another.
    void refresh();
    // The entry the fields name, in the grid; false when there is none to show.
    bool showEntry();
    void deleteEntry();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool showsFields() const;
    void display(const EntryDeletion::Shown &shown);
    void forgetShown();

    AppContext &m_context;
    EntryDeletion m_deletion;
    QSpinBox *m_year = nullptr;
    QSpinBox *m_month = nullptr;
    EntryScreenParts::ShownPeriod m_shownPeriod;
    DigitsEdit *m_entryNumber = nullptr;
    ResultTableModel *m_model = nullptr;
    ResultGrid *m_grid = nullptr;
    EntryTotalFields m_totals;
    QLineEdit *m_description = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    std::optional<EntryDeletion::Shown> m_shown;
};
