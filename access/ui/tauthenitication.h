#pragma once

#include "access/core/signin.h"

#include <QDialog>

struct AppContext;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

// The sign-in window. Accepted once an operator has signed in; rejected only by "Exit",
// after which the caller ends the program.
class TAuthenitication : public QDialog
{
    Q_OBJECT

public:
    explicit TAuthenitication(AppContext &context, QWidget *parent = nullptr);

    // Escape and the window's close request end up here: the window has no way out but its two buttons.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildSignInPage(QWidget *page);
    void buildFirstRunPage(QWidget *page);
    void loadLists();
    void login();
    void createFirstOperator();
    void leaveOperatorName();
    void leaveOperatorLevel();
    bool enterPressed(QObject *watched);
    void apply(const SignIn::Result &result);
    void showNotice(const SignIn::Result &result);
    void fillLists();
    void showOperatorSelection(bool keepName);
    void showFirstRun(bool on);
    void openWebPage();
    QWidget *focusTarget(SignIn::Focus focus) const;

    SignIn m_signIn;
    QLabel *m_title = nullptr;
    QLabel *m_versionCaption = nullptr;
    QLabel *m_version = nullptr;
    QStackedWidget *m_pages = nullptr;
    QWidget *m_signInPage = nullptr;
    QWidget *m_firstRunPage = nullptr;
    QComboBox *m_companies = nullptr;
    QComboBox *m_operators = nullptr;
    QComboBox *m_levels = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_firstName = nullptr;
    QLineEdit *m_firstPassword = nullptr;
    QLineEdit *m_firstConfirm = nullptr;
    QPushButton *m_firstCreate = nullptr;
    QToolButton *m_login = nullptr;
    QToolButton *m_exit = nullptr;
    bool m_shownOnce = false;
    bool m_syncing = false;
};
