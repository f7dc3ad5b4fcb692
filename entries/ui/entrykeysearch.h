#pragma once

#include "entries/core/entrysearch.h"

#include <QString>
#include <QWidget>

#include <functional>

class ResultGrid;
class ResultTableModel;
struct AppContext;

// The search screens that take one key (a date, an account, an amount) and list the ledger
// lines it finds with their dates and entry numbers.
class EntryKeySearch : public QWidget
{
    Q_OBJECT

public:
    virtual void search() = 0;

protected:
    EntryKeySearch(AppContext &context, const QString &name, const QString &title, QWidget *parent);

    // Lays the screen out round the key field, which the subclass makes first so that it
    // leads the focus chain.
    void build(QWidget *key, const QString &caption);
    // The lines `find` leaves in the search shown; a refused key or server error reported.
    void showFound(const std::function<void()> &find);
    EntrySearch &entrySearch() { return m_search; }

private:
    EntrySearch m_search;
    ResultGrid *m_grid = nullptr;
    ResultTableModel *m_model = nullptr;
};
