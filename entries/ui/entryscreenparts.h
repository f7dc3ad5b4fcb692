#pragma once

#include <QList>
#include <QString>

class QDateEdit;
class QLabel;
class QObject;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QWidget;
class ResultGrid;
class ResultTableModel;

// The pieces the entry-maintenance screens have in common, made the same way on each.
class EntryScreenParts
{
public:
    static QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QString &hint = {});
    static QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent);
    // Read-only, bold, the amount at the right edge as in the grid.
    static QLineEdit *totalField(QWidget *parent, const char *name);
    // A day/month/year field with a calendar, within the years the entries accept.
    static QDateEdit *dateField(QWidget *parent, const char *name);
    // Years 2000 to 2099 and months 1 to 12; the number reads left to right.
    static QSpinBox *yearSpinner(QWidget *parent, const char *name);
    static QSpinBox *monthSpinner(QWidget *parent, const char *name);
    // A memo that takes no more than `maxLength` characters, however they arrive.
    static QPlainTextEdit *memo(QWidget *parent, const char *name, int maxLength);
    // Buffer lines: debit, credit, account number and name; debit rows pink. The search results
    // put the date (and the entry number) first.
    static ResultTableModel *linesModel(QObject *parent, const QString &accountCaption, bool withEntry = false,
                                        bool withNumber = false);
    static ResultGrid *linesGrid(QWidget *parent, const char *name, ResultTableModel *model);
    // Asks before a buffer line of that account leaves the entry.
    static bool confirmLineRemoval(QWidget *screen, const QString &accNo);
    // Closes the window on Escape.
    static void closeOnEscape(QWidget *screen);

    // The month and year last put into a screen's period fields.
    struct ShownPeriod
    {
        int month = 0;
        int year = 0;
    };
    // Puts the period into the spinners, unless the operator has changed them since `shown`
    // was put there (`force` puts it there anyway); `shown` takes what they then hold.
    static void showPeriod(QSpinBox *month, QSpinBox *year, ShownPeriod &shown, int newMonth, int newYear,
                           bool force);
};
