/*
 * The sign-in dialog is a thin face over SignIn. It builds a sign-in page and a first-run page in
 * a stack and passes picks, typing, Enter and leaving a field on to SignIn. apply() turns each
 * SignIn::Result back into refilled lists, cleared passwords, the page shown, a message and the
 * focus. The hidden level box holds the operator levels in the same order as the names, so one
 * index selects in both. m_syncing marks changes the dialog makes to the boxes itself, so that
 * their index signals do not reach SignIn again. The lists load once, queued after the first show.
 */
#include "access/ui/tauthenitication.h"

#include "app/core/appcontext.h"
#include "app/widgets/messages.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// An editable box that adds nothing to its list on Enter: typing only picks among the loaded
// items.
QComboBox *typingCombo(const QString &name, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QToolButton *speedButton(const QString &name, const QString &text, const QString &hint, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Speed buttons never take the focus, so pressing one does not count as leaving a field.
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumSize(96, 30);
    return button;
}

QLineEdit *maskedEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// True for leaving by Tab, a click or the like.
bool leftByOperator(const QFocusEvent *event)
{
    // A drop-down list opening or a message box taking the window is not leaving the field.
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}

} // namespace

TAuthenitication::TAuthenitication(AppContext &context, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      m_signIn(context)
{
    setObjectName(QStringLiteral("Authenitication"));
    setWindowTitle(QStringLiteral("Authenitication"));
    setLayoutDirection(Qt::RightToLeft);
    // The level box's position further on is worked out from this fixed size.
    setFixedSize(475, 275);
    setModal(true);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(18, 12, 18, 12);
    root->setSpacing(6);

    m_title = new QLabel(QStringLiteral("Sijallan Accounting System"), this);
    m_title->setObjectName(QStringLiteral("sLabel8"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    root->addWidget(m_title);

    auto *versionRow = new QHBoxLayout;
    m_versionCaption = new QLabel(QStringLiteral("Version"), this);
    m_versionCaption->setObjectName(QStringLiteral("sLabel1"));
    m_version = new QLabel(QStringLiteral("0.00"), this);
    m_version->setObjectName(QStringLiteral("sLabel3"));
    versionRow->addStretch();
    versionRow->addWidget(m_versionCaption);
    versionRow->addWidget(m_version);
    versionRow->addStretch();
    root->addLayout(versionRow);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("Pages"));
    m_signInPage = new QWidget(m_pages);
    m_signInPage->setObjectName(QStringLiteral("SignInPage"));
    m_firstRunPage = new QWidget(m_pages);
    m_firstRunPage->setObjectName(QStringLiteral("FirstRunPage"));
    // The pages are built before the connections below, because m_companies, m_operators and the
    // first-run fields are created there.
    buildSignInPage(m_signInPage);
    buildFirstRunPage(m_firstRunPage);
    m_pages->addWidget(m_signInPage);
    m_pages->addWidget(m_firstRunPage);
    root->addWidget(m_pages, 1);

    m_login = speedButton(QStringLiteral("SpeedButton1"), QStringLiteral("Login"), QStringLiteral("Authentication"), this);
    m_exit = speedButton(QStringLiteral("SpeedButton2"), QStringLiteral("Exit"), QStringLiteral("Exit"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_login);
    buttons->addWidget(m_exit);
    buttons->addStretch();
    root->addLayout(buttons);

    // Outside the window on purpose: it still takes the focus and keys, but is never seen.
    m_levels = typingCombo(QStringLiteral("CB3"), this);
    m_levels->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_levels));
    // With the fixed width of 475, it sits at x = 515, beyond the window's right edge; its
    // validator lets only digits through.
    m_levels->setGeometry(width() + 40, height() - 30, 60, 22);

    // Ignored while m_syncing is set, that is, while fillLists or showOperatorSelection is moving
    // the index.
    connect(m_companies, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_syncing)
            m_signIn.selectCompany(index);
    });
    // A pick from the list selects, even when the index is the one already current (after the
    // text was typed over, the index did not change and no other signal comes).
    connect(m_companies, &QComboBox::activated, this, [this](int index) { m_signIn.selectCompany(index); });
    // Only an exact, case-sensitive match selects; any other text gives -1 from findText, so no
    // company is selected.
    connect(m_companies->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        m_signIn.selectCompany(m_companies->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    });
    // true keeps the typed name while the level box follows the new index.
    connect(m_operators, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_syncing)
            return;
        m_signIn.selectOperator(index);
        showOperatorSelection(true);
    });
    connect(m_operators, &QComboBox::activated, this, [this](int index) {
        m_signIn.selectOperator(index);
        showOperatorSelection(true);
    });
    connect(m_operators->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        m_signIn.selectOperator(m_operators->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
        showOperatorSelection(true);
    });
    // The same index selects in both boxes; false clears the name when no operator is selected.
    connect(m_levels, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_syncing)
            return;
        m_signIn.selectOperator(index);
        showOperatorSelection(false);
    });
    connect(m_login, &QToolButton::clicked, this, &TAuthenitication::login);
    // After failed attempts the window waits without freezing, and takes no key meanwhile.
    m_signIn.setWaiter([this](std::chrono::milliseconds pause) {
        setEnabled(false);
        QEventLoop loop;
        QTimer::singleShot(pause, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        setEnabled(true);
    });
    // Exit is the way out, through done, since reject() does nothing.
    connect(m_exit, &QToolButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(m_firstCreate, &QPushButton::clicked, this, &TAuthenitication::createFirstOperator);

    // Every field passes through eventFilter, which handles Enter and leaving the name and level
    // boxes.
    for (QWidget *w : {static_cast<QWidget *>(m_companies), static_cast<QWidget *>(m_operators),
                       static_cast<QWidget *>(m_levels), static_cast<QWidget *>(m_password),
                       static_cast<QWidget *>(m_firstName), static_cast<QWidget *>(m_firstPassword),
                       static_cast<QWidget *>(m_firstConfirm)})
        w->installEventFilter(this);

    // Sets the order among the three visible fields of the sign-in page.
    setTabOrder(m_companies, m_operators);
    setTabOrder(m_operators, m_password);
}

void TAuthenitication::buildSignInPage(QWidget *page)
{
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(40, 0, 40, 0);
    auto *form = new QFormLayout;
    outer->addStretch();
    outer->addLayout(form);
    outer->addStretch();
    form->setLabelAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    m_companies = typingCombo(QStringLiteral("CCB1"), page);
    m_operators = typingCombo(QStringLiteral("CB1"), page);
    m_password = maskedEdit(QStringLiteral("Edit2"), page);
    form->addRow(QStringLiteral("DataBase"), m_companies);
    form->addRow(QStringLiteral("User Sign"), m_operators);
    form->addRow(QStringLiteral("Password"), m_password);
}

void TAuthenitication::buildFirstRunPage(QWidget *page)
{
    auto *form = new QFormLayout(page);
    form->setContentsMargins(40, 0, 40, 0);
    form->setVerticalSpacing(4);
    auto *heading = new QLabel(QStringLiteral("لا يوجد مشغل مسجل بعد، ادخل بيانات المشغل الاول"), page);
    heading->setObjectName(QStringLiteral("FirstHeading"));
    heading->setAlignment(Qt::AlignCenter);
    form->addRow(heading);
    m_firstName = new QLineEdit(page);
    m_firstName->setObjectName(QStringLiteral("FirstName"));
    // The first operator's name and passwords are held to 30 characters here.
    m_firstName->setMaxLength(30);
    m_firstPassword = maskedEdit(QStringLiteral("FirstPassword"), page);
    m_firstPassword->setMaxLength(30);
    m_firstConfirm = maskedEdit(QStringLiteral("FirstConfirm"), page);
    m_firstConfirm->setMaxLength(30);
    m_firstCreate = new QPushButton(QStringLiteral("اضافة"), page);
    m_firstCreate->setObjectName(QStringLiteral("FirstCreate"));
    // Not auto-default, so Enter in a field does not press it; eventFilter turns Enter in the
    // confirmation into the same action.
    m_firstCreate->setAutoDefault(false);
    form->addRow(QStringLiteral("اســـم المشغــل"), m_firstName);
    form->addRow(QStringLiteral("كلمـــة المــــرور"), m_firstPassword);
    auto *confirmRow = new QHBoxLayout;
    confirmRow->addWidget(m_firstConfirm, 1);
    confirmRow->addWidget(m_firstCreate);
    form->addRow(QStringLiteral("تأكيد كلمة المرور"), confirmRow);
}

// Left empty, so Escape, which QDialog answers with reject(), does not close the window.
void TAuthenitication::reject()
{
}

void TAuthenitication::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centring and loading happen on the first show only.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    // After the window is up, so that a failure's message box has something to sit on.
    QTimer::singleShot(0, this, &TAuthenitication::loadLists);
}

void TAuthenitication::keyPressEvent(QKeyEvent *event)
{
    // Alt+F4 as a key press stops here and never reaches QDialog.
    if (event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier))
        return;
    QDialog::keyPressEvent(event);
}

bool TAuthenitication::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter is swallowed where enterPressed acted; for any other watched object it goes on to
        // QDialog.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && enterPressed(watched))
            return true;
    } else if (event->type() == QEvent::FocusOut && leftByOperator(static_cast<QFocusEvent *>(event))) {
        // Queued: a message box must not open in the middle of a focus change.
        if (watched == m_operators)
            QMetaObject::invokeMethod(this, &TAuthenitication::leaveOperatorName, Qt::QueuedConnection);
        else if (watched == m_levels)
            QMetaObject::invokeMethod(this, &TAuthenitication::leaveOperatorLevel, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

bool TAuthenitication::enterPressed(QObject *watched)
{
    // From the company to the operator's name: the level box lies outside the window, and
    // what is typed there unseen would choose an operator.
    if (watched == m_companies)
        m_operators->setFocus(Qt::OtherFocusReason);
    else if (watched == m_levels)
        (m_levels->currentText().isEmpty() ? static_cast<QWidget *>(m_operators) : m_password)->setFocus(Qt::OtherFocusReason);
    else if (watched == m_operators)
        m_password->setFocus(Qt::OtherFocusReason);
    else if (watched == m_password)
        login();
    else if (watched == m_firstName)
        m_firstPassword->setFocus(Qt::OtherFocusReason);
    else if (watched == m_firstPassword)
        m_firstConfirm->setFocus(Qt::OtherFocusReason);
    else if (watched == m_firstConfirm)
        createFirstOperator();
    else
        return false;
    return true;
}

void TAuthenitication::loadLists()
{
    apply(m_signIn.load());
}

void TAuthenitication::login()
{
    apply(m_signIn.login(m_password->text()));
}

void TAuthenitication::createFirstOperator()
{
    apply(m_signIn.createFirstOperator(m_firstName->text(), m_firstPassword->text(), m_firstConfirm->text()));
}

void TAuthenitication::leaveOperatorName()
{
    // Skipped while the window is hidden or the first-run page is up, so a late queued call does
    // not act on a page the operator cannot see.
    if (!isVisible() || m_pages->currentWidget() != m_signInPage)
        return;
    const SignIn::Result result = m_signIn.leaveOperatorName(m_operators->currentText());
    // The boxes show SignIn's choice before any message of the result appears.
    showOperatorSelection(true);
    apply(result);
}

void TAuthenitication::leaveOperatorLevel()
{
    // Only an emptied level box is passed to SignIn.
    if (!isVisible() || !m_levels->currentText().isEmpty())
        return;
    apply(m_signIn.leaveOperatorLevel(m_levels->currentText()));
    showOperatorSelection(false);
}

void TAuthenitication::fillLists()
{
    // Clearing and refilling the boxes emits index changes; the flag keeps them from changing
    // SignIn's selection.
    m_syncing = true;
    m_companies->clear();
    m_companies->addItems(m_signIn.companyNames());
    // The only company is chosen already.
    if (m_signIn.companyNames().size() == 1 && m_signIn.selectedCompany() < 0)
        m_signIn.selectCompany(0);
    m_companies->setCurrentIndex(m_signIn.selectedCompany());
    m_operators->clear();
    m_operators->addItems(m_signIn.operatorNames());
    m_levels->clear();
    m_levels->addItems(m_signIn.operatorLevels());
    m_syncing = false;
    // Called after the flag is cleared; it sets the flag again itself and brings both boxes to
    // SignIn's operator.
    showOperatorSelection(false);
}

void TAuthenitication::showOperatorSelection(bool keepName)
{
    const int index = m_signIn.selectedOperator();
    // Saved first, because setting the editable box's index replaces its text.
    const QString typed = m_operators->currentText();
    m_syncing = true;
    if (m_operators->currentIndex() != index)
        m_operators->setCurrentIndex(index);
    // Example: typing "Ali" with no such operator gives index -1; with keepName the text "Ali"
    // stays while the level box empties.
    if (index < 0 && keepName)
        m_operators->setEditText(typed);
    else if (index < 0)
        m_operators->clearEditText();
    if (m_levels->currentIndex() != index)
        m_levels->setCurrentIndex(index);
    if (index < 0)
        m_levels->clearEditText();
    m_syncing = false;
}

void TAuthenitication::showFirstRun(bool on)
{
    m_pages->setCurrentWidget(on ? m_firstRunPage : m_signInPage);
    // The first-run page has its own add button, so Login is hidden while that page is up.
    m_login->setVisible(!on);
}

void TAuthenitication::openWebPage()
{
    // Nothing opens when SignIn has no page; fromUserInput also accepts an address without a
    // scheme.
    const QString page = m_signIn.webPage();
    if (!page.isEmpty())
        QDesktopServices::openUrl(QUrl::fromUserInput(page));
}

void TAuthenitication::showNotice(const SignIn::Result &result)
{
    switch (result.notice) {
    case SignIn::Notice::None: break;
    case SignIn::Notice::Error: Messages::error(this, result.message); break;
    case SignIn::Notice::Warning: Messages::warning(this, result.message); break;
    case SignIn::Notice::Confirmation: Messages::confirmation(this, result.message); break;
    }
}

void TAuthenitication::apply(const SignIn::Result &result)
{
    // The lists are refilled first, so that the selection and the focus act on the new items.
    if (result.listsChanged)
        fillLists();
    // Clears the password fields of both pages.
    if (result.clearPassword) {
        m_password->clear();
        m_firstPassword->clear();
        m_firstConfirm->clear();
    }

    switch (result.outcome) {
    case SignIn::Outcome::SignedIn:
        // The notice comes first, such as the count of earlier failures, then the web page; accept
        // closes the dialog, and the focus step is skipped.
        showNotice(result);
        openWebPage();
        accept();
        return;
    case SignIn::Outcome::OldRelease:
        showFirstRun(false);
        // The sign-in page stays up; a yes opens the web page.
        if (Messages::askYesNo(this, Messages::Kind::Warning, result.message))
            openWebPage();
        break;
    case SignIn::Outcome::Ready:
        showFirstRun(false);
        m_version->setText(m_signIn.version());
        break;
    case SignIn::Outcome::FirstRun:
        showFirstRun(true);
        m_version->setText(m_signIn.version());
        break;
    case SignIn::Outcome::OperatorAdded:
        m_firstName->clear();
        m_firstPassword->clear();
        m_firstConfirm->clear();
        showFirstRun(false);
        showNotice(result);
        break;
    case SignIn::Outcome::Refused:
        // Only a refusal that reloaded the lists returns to the sign-in page.
        if (result.listsChanged)
            showFirstRun(false);
        showNotice(result);
        break;
    case SignIn::Outcome::ServerError:
    case SignIn::Outcome::Nothing:
        showNotice(result);
        break;
    }

    // The focus is set last, after any message box has closed.
    if (QWidget *target = focusTarget(result.focus))
        target->setFocus(Qt::OtherFocusReason);
}

QWidget *TAuthenitication::focusTarget(SignIn::Focus focus) const
{
    switch (focus) {
    case SignIn::Focus::Unchanged: return nullptr;
    case SignIn::Focus::Company: return m_companies;
    case SignIn::Focus::Operator: return m_operators;
    case SignIn::Focus::Password: return m_password;
    case SignIn::Focus::FirstName: return m_firstName;
    case SignIn::Focus::FirstPassword: return m_firstPassword;
    }
    // Reached only by a value the switch does not name.
    return nullptr;
}
