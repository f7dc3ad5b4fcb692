#pragma once

#include <QDate>
#include <QString>

class AccountReceiver;
class QWidget;

// What a screen may ask of the window that holds it, instead of making another subsystem's
// screen itself or looking for the window among its parents. The main window answers; a test
// can answer with its own.
class ScreenHost
{
public:
    enum class EntryUse {
        View,      // shown and printable, as the ledgers open an entry
        Correct,   // loaded in modify mode, as the unbalanced-entry check opens one
    };

    // The command's screen, as its menu item would open it; nullptr when none opened.
    virtual QWidget *openCommand(const QString &id) = 0;
    // The journal screen with that entry (its number in the month and year of `date`).
    virtual QWidget *showEntry(const QString &entityNo, const QDate &date, EntryUse use) = 0;
    // The chart of accounts as a picker handing the chosen account to `receiver`; with no
    // receiver, the chart to look accounts up in, under the operator's rights to the chart.
    virtual QWidget *openAccountPicker(QWidget *opener, AccountReceiver *receiver) = 0;
    // The commands follow the stored rights again, as after the rights screen saves.
    virtual void loadRights() = 0;

protected:
    ~ScreenHost() = default;
};
