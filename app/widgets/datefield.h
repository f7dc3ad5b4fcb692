#pragma once

#include <QDate>
#include <QDateEdit>

// The one date field of every screen, day/month/year. Digits typed fill the day, the month and
// the year in that order over what the field shows, from the day whenever the field is entered;
// Tab and Shift+Tab leave it for the next or the previous field, as from any other field.
// A date that does not exist, or lies outside what the field is for, is never made into another
// one: the field says so and keeps the focus until it is put right, and its date stays the last
// one it held, so no action reads a date the operator did not see.
class DateField : public QDateEdit
{
    Q_OBJECT

public:
    enum class Span {
        WorkingYears,   // dates of the books, within the years they are kept for
        AnyDate,        // purchase and other historical dates
    };

    explicit DateField(QWidget *parent = nullptr, Span span = Span::WorkingYears);

    Span span() const { return m_span; }
    // Why the text shown is not taken; empty when it names a date of the field's span.
    QString refusal() const;
    // Takes the date shown, or says why not and keeps the focus here; false when refused.
    bool accept();

    // The date field holding the focus inside `screen`, when it shows a date it does not take;
    // said to the operator first. Actions run only once the screen's dates are what they show.
    static bool refusesFocusedIn(QWidget *screen);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;

private:
    void typeDigit(QChar digit);
    void nextSection();
    void stepBack();
    int slotAt(int position) const;
    void complainLater();
    void complain();

    Span m_span;
    bool m_selectOnRelease = false;
    bool m_complaining = false;
};
