#pragma once

#include <functional>
#include <vector>

#include "app/widgets/screenkit.h"

#include <QList>
#include <QString>

class Connection;
class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

class QObject;
class QWidget;
class ResultGrid;
class ResultTableModel;

// The screen kit plus the pieces only the entry-maintenance screens share.
class EntryScreenParts : public ScreenKit
{
public:
    // Buffer lines: debit, credit, account number and name; debit rows pink. The search results
    // put the date (and the entry number) first.
    static ResultTableModel *linesModel(QObject *parent, const QString &accountCaption, bool withEntry = false,
                                        bool withNumber = false);
    static ResultGrid *linesGrid(QWidget *parent, const char *name, ResultTableModel *model);
    // The entry's description under the lines, as long as the ledger's column; Enter adds
    // no line break to it.
    static QPlainTextEdit *descriptionMemo(QWidget *parent);
    // The screen's buttons side by side, each wide enough for its caption; the caller adds
    // what follows them.
    static QHBoxLayout *commandRow(const QList<QPushButton *> &buttons);
    // The serials of the buffer lines a grid shows: a screen registers or discards only those.
    static std::vector<int> shownLines(const ResultTableModel *model);
    // Leaving the date of an entry about to be typed: a date of the locked period is refused
    // there, before any line is typed, and the focus goes back to it; false then. A date the
    // field itself does not take is the field's to say.
    static bool dateOpen(QWidget *screen, Connection &company, DateField *date);
    // A field left with what the screen does not take: `say` tells why and brings the focus
    // back, once the focus has moved (not in the middle of the move), and not while the
    // screen closes or when the operator is back in the field already.
    static void sayOnceLeft(QWidget *screen, QWidget *field, const std::function<void()> &say);
    // Asks before a buffer line of that account leaves the entry.
    static bool confirmLineRemoval(QWidget *screen, const QString &accNo);
    // The month and year last put into a screen's period fields.
    struct ShownPeriod
    {
        int month = 0;
        int year = 0;
    };
    // Puts the working month into the spinners, unless the operator has changed them since
    // `shown` was put there (`force` puts it there anyway); `shown` takes what they then hold.
    static void showPeriod(QSpinBox *month, QSpinBox *year, ShownPeriod &shown, const QDate &working,
                           bool force);
};
