/*
 * Builds the main window with an MDI area as its central widget, and titles it with the company
 * database name when one is set.
 */
#include "app/ui/mainwindow.h"

#include "app/core/appcontext.h"

#include <QMdiArea>

MainWindow::MainWindow(AppContext &context, QWidget *parent)
    : QMainWindow(parent), m_context(context)
{
    setObjectName(QStringLiteral("MainForm"));
    setLayoutDirection(Qt::RightToLeft);
    // An empty GenDataBase leaves the application's own name as the title.
    setWindowTitle(m_context.GenDataBase.isEmpty() ? QStringLiteral("Sijallan Accounting System") : m_context.GenDataBase);
    auto *area = new QMdiArea(this);
    area->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(area);
}
