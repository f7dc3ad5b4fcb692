#pragma once

#include <QWidget>

class Connection;
class QButtonGroup;
class QGroupBox;
class QPushButton;
struct AppContext;

// "تسلسل القيود": chooses how entries are numbered, a sequence per month or one for the year.
class TSerials : public QWidget
{
    Q_OBJECT

public:
    explicit TSerials(AppContext &context, QWidget *parent = nullptr);

    // The chosen item: 0 per month, 1 one sequence; -1 when none is chosen.
    int selectedMethod() const;
    void showMethod();
    void saveMethod();
    void leave();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Connection &m_company;
    QGroupBox *m_methods = nullptr;
    QButtonGroup *m_items = nullptr;
};
