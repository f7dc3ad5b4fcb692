/*
 * Declares the main window, which holds on to the application context it was built with.
 */
#pragma once

#include <QMainWindow>

struct AppContext;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(AppContext &context, QWidget *parent = nullptr);

private:
    /* A reference: the context must outlive the window, as it does in main. */
    AppContext &m_context;
};
