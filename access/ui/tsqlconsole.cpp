/*
 * A window where a statement typed against the company database is run and any rows it returns are
 * shown in a grid. open checks SqlConsole::mayUse before the window is built and throws InputError
 * when it fails. runStatement first detaches the result model from the console, then runs the
 * editor's text through m_console. It reattaches the model only when the run reports rows, then
 * confirms with "Ok".
 */
#include "access/ui/tsqlconsole.h"

#include "access/ui/consoleresultmodel.h"
#include "app/core/appcontext.h"
#include "app/widgets/messages.h"
#include "app/widgets/screenkit.h"
#include "store/inputerror.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

TSqlConsole *TSqlConsole::open(AppContext &context, QWidget *parent)
{
    if (!SqlConsole::mayUse(context))
        throw InputError(QStringLiteral("لا تملك صلاحية استخدام هذا الامر"));
    return new TSqlConsole(context, parent);
}

// The console is given the company connection's settings, not the connection object itself.
TSqlConsole::TSqlConsole(AppContext &context, QWidget *parent)
    : QWidget(parent), m_console(context.companyConnection.settings())
{
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("Form12"));
    resize(927, 562);

    m_statement = new QPlainTextEdit(this);
    m_statement->setObjectName(QStringLiteral("Memo1"));
    // Statements are typed left to right in a fixed-width font.
    m_statement->setLayoutDirection(Qt::LeftToRight);
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    m_statement->setFont(mono);

    QPushButton *run = ScreenKit::button(this, "Button1", QStringLiteral("Run"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(run);
    buttons->addStretch();

    m_rows = new ConsoleResultModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_rows);
    m_grid->verticalHeader()->setDefaultSectionSize(22);

    auto *upper = new QWidget(this);
    auto *upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->addWidget(m_statement, 1);
    upperLayout->addLayout(buttons);
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(upper);
    split->addWidget(m_grid);
    // When the splitter grows, the result grid at index 1 takes the larger share.
    split->setStretchFactor(1, 2);

    auto *main = new QVBoxLayout(this);
    main->addWidget(split);

    connect(run, &QPushButton::clicked, this, &TSqlConsole::runStatement);
    ScreenKit::closeOnEscape(this);
}

void TSqlConsole::runStatement()
{
    // The earlier result goes first: a refused statement leaves an empty grid.
    m_rows->attach(nullptr);
    // Tells whether the statement returned rows; it stays false when run throws.
    bool rows = false;
    // On failure the grid stays detached from the last result and no "Ok" is shown.
    if (!ScreenKit::runAction(this, [&] { rows = m_console.run(m_statement->toPlainText()); }))
        return;
    if (rows) {
        m_rows->attach(&m_console);
        // Columns are sized only after attaching, once the model holds the new rows.
        m_grid->resizeColumnsToContents();
    }
    Messages::show(this, Messages::Kind::Information, QStringLiteral("Ok"));
}
