#pragma once

#include <QWidget>

class Connection;
class QPlainTextEdit;
struct AppContext;

// "فحص سلامة الدفاتر": runs the consistency check of the company's books and lists what it
// found, with the first few examples of each kind. Only for operators of the highest level.
class TBooksCheck : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kLevel = 3;

    explicit TBooksCheck(AppContext &context, QWidget *parent = nullptr);

    // The screen for an operator of level 3 or above; otherwise a refusal and nothing.
    static QWidget *open(AppContext &context, QWidget *parent);

    void runCheck();

private:
    Connection &m_company;
    QPlainTextEdit *m_memo1 = nullptr;
};
