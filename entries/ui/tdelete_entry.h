#pragma once

#include "entries/core/entrydeletion.h"
#include "entries/ui/entryscreenparts.h"

#include <QWidget>

class DigitsEdit;
class QPushButton;
class QSpinBox;
struct AppContext;

// "حذف قيد": removes one registered entry named by number, month and year.
class TDelete_Entry : public QWidget
{
    Q_OBJECT

public:
    explicit TDelete_Entry(AppContext &context, QWidget *parent = nullptr);

    // The working month and year into the spinners, the focus on the number.
    void activate();
    // Back at the front: the working period, unless the operator has chosen another.
    void refresh();
    void deleteEntry();

protected:
    void showEvent(QShowEvent *event) override;

private:
    AppContext &m_context;
    EntryDeletion m_deletion;
    QSpinBox *m_year = nullptr;
    QSpinBox *m_month = nullptr;
    EntryScreenParts::ShownPeriod m_shownPeriod;
    DigitsEdit *m_entryNumber = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_closeButton = nullptr;
};
