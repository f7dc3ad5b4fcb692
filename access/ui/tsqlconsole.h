#pragma once

#include "access/core/sqlconsole.h"

#include <QWidget>

class ConsoleResultModel;
class QPlainTextEdit;
class QTableView;
struct AppContext;

// "Direct Access": a statement typed against the company database and the rows it returns.
class TSqlConsole : public QWidget
{
    Q_OBJECT

public:
    explicit TSqlConsole(AppContext &context, QWidget *parent = nullptr);

    // The command: refuses operators the console is not for (InputError).
    static TSqlConsole *open(AppContext &context, QWidget *parent);

    void runStatement();
    SqlConsole &console() { return m_console; }

private:
    SqlConsole m_console;
    QPlainTextEdit *m_statement;
    QTableView *m_grid;
    ConsoleResultModel *m_rows;
};
