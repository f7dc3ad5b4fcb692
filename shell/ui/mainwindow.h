#pragma once

#include "app/widgets/screenhost.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSet>

class MainBackground;
class MainStatusBar;
class PeriodBar;
class QAction;
struct AppContext;

// The frame of the program: menus and toolbar built from the command map, the screens as
// child windows, the working-period controls and the status bar.
class MainWindow : public QMainWindow, public ScreenHost
{
    Q_OBJECT

public:
    explicit MainWindow(AppContext &context, QWidget *parent = nullptr);
    ~MainWindow() override;

    // After sign-in: caption, status panels and version label from the context.
    void showSignedIn();
    // Which commands the operator may use: every command, or those whose right is granted
    // (commands without a right stay available). Commands without a screen stay disabled.
    // Kept in the context too, for the screens that open other screens.
    void applyRights(bool all, const QSet<QString> &granted);
    // Load_Rights: the signed-in operator's stored rights, applied to the commands. When they
    // cannot be read only the commands without a right stay (and the rights screen at level 3).
    void loadRights() override;
    // At every command: the operator's status, level and rights as the register and the
    // company hold them now (removed or lowered on another workstation counts at once).
    void rereadOperator();
    // Reads the stored working period and the logo (done when the window is first shown).
    void setUpPeriod();

    // Opens a command's screen; returns it (nullptr for actions and unbuilt screens).
    QWidget *openCommand(const QString &id) override;
    QWidget *showEntry(const QString &entityNo, const QDate &date, EntryUse use) override;
    QWidget *openAccountPicker(QWidget *opener, AccountReceiver *receiver) override;
    // The instance of a command's screen opened last, if it is still open.
    QWidget *lastOpened(const QString &id) const;
    QAction *action(const QString &id) const { return m_actions.value(id); }

    // Asks the exit question; true when the operator answered yes.
    bool confirmExit();
    // "تسجيل خروج": every screen closes and the sign-in window comes again, so the operator or
    // the company changes without leaving the program. A screen that keeps itself open (a
    // row not yet saved) stops it; "Exit" at the sign-in ends the program.
    void signOut();

    MainStatusBar *statusPanels() const { return m_status; }
    PeriodBar *periodBar() const { return m_period; }
    MainBackground *background() const { return m_background; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildToolbar();
    void runAction(const QString &id);
    void applyClosedRights(const class UserError &e);
    QWidget *presentScreen(QWidget *screen, bool modal);

    AppContext &m_context;
    MainBackground *m_background;
    MainStatusBar *m_status;
    PeriodBar *m_period;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QPointer<QWidget>> m_lastOpened;
    bool m_periodLoaded = false;
    bool m_exitConfirmed = false;
};
