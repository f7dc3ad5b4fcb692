/*
 * Asks where the books are kept. Two radio buttons switch between a first-operator page for this
 * computer and a page for the organisation's server, and showChoice keeps only the chosen page
 * visible. confirm checks the fields of the shown page and, when m_checkServer is set, asks it
 * whether the organisation's values connect; only then does it accept. choice() turns the shown
 * page into a FirstRun::Choice.
 */
#include "shell/ui/firststartdialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Creates a line edit with a given object name and echo mode; it has no parent until a form row
// adds it and reparents it to that form's widget.
QLineEdit *field(const char *name, QLineEdit::EchoMode echo = QLineEdit::Normal)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setEchoMode(echo);
    return edit;
}

QLabel *note(const QString &text)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

} // namespace

FirstStartDialog::FirstStartDialog(ServerCheck checkServer, QWidget *parent)
    : QDialog(parent), m_checkServer(std::move(checkServer))
{
    setObjectName(QStringLiteral("FirstStartDialog"));
    setWindowTitle(QStringLiteral("سجلان — التشغيل الأول"));
    setLayoutDirection(Qt::RightToLeft);

    m_thisComputer = new QRadioButton(QStringLiteral("هذا الجهاز فقط"));
    m_thisComputer->setObjectName(QStringLiteral("ThisComputer"));
    // This computer is checked from the start, so the organisation page starts hidden and the
    // operator fields take the first input.
    m_thisComputer->setChecked(true);
    m_organisation = new QRadioButton(QStringLiteral("خادم الجهة"));
    m_organisation->setObjectName(QStringLiteral("Organisation"));
    auto *choices = new QButtonGroup(this);
    choices->addButton(m_thisComputer);
    choices->addButton(m_organisation);

    // The pages create the line edits, so they must be built before showChoice is connected and
    // before m_name gets focus below.
    m_thisComputerPage = thisComputerPage();
    m_organisationPage = organisationPage();
    m_organisationPage->hide();
    // Only this button's toggled signal is connected: in the exclusive group, switching either way
    // toggles it, so showChoice runs on every change.
    connect(m_thisComputer, &QRadioButton::toggled, this, &FirstStartDialog::showChoice);

    m_problem = new QLabel;
    m_problem->setObjectName(QStringLiteral("Problem"));
    m_problem->setStyleSheet(QStringLiteral("color: #b00020"));
    m_problem->setWordWrap(true);

    auto *buttons = new QDialogButtonBox;
    QPushButton *ok = buttons->addButton(QStringLiteral("إعداد"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("SetUp"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("إلغاء"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &FirstStartDialog::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *question = new QLabel(QStringLiteral("أين تُمسك دفاتر الجهة؟"));
    QFont bold = question->font();
    bold.setBold(true);
    question->setFont(bold);

    auto *layout = new QVBoxLayout(this);
    // The dialog takes the size of the choice shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(question);
    layout->addWidget(m_thisComputer);
    layout->addWidget(m_organisation);
    layout->addWidget(m_thisComputerPage);
    layout->addWidget(m_organisationPage);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
    m_name->setFocus();
}

QWidget *FirstStartDialog::thisComputerPage()
{
    m_name = field("OperatorName");
    m_password = field("Password", QLineEdit::Password);
    m_confirmation = field("Confirmation", QLineEdit::Password);
    auto *page = new QWidget;
    page->setMinimumWidth(520);
    auto *form = new QFormLayout(page);
    form->addRow(note(QStringLiteral(
        "سيُعدّ البرنامج على هذا الجهاز خادم قاعدة بيانات خاصاً بك، وجهة تجريبية فيها دليل حسابات وقيود سنة كاملة.\n"
        "أدخل اسم المشغل الأول وكلمة مروره؛ بهما تدخل إلى البرنامج، وله كل الصلاحيات.")));
    form->addRow(QStringLiteral("اسم المشغل:"), m_name);
    form->addRow(QStringLiteral("كلمة المرور:"), m_password);
    form->addRow(QStringLiteral("تأكيد كلمة المرور:"), m_confirmation);
    return page;
}

QWidget *FirstStartDialog::organisationPage()
{
    m_server = field("Server");
    m_port = field("Port");
    // Values outside 1..65535 are not acceptable input, and an empty port is allowed; the
    // placeholder is only a hint that text() never returns.
    m_port->setValidator(new QIntValidator(1, 65535, m_port));
    m_port->setPlaceholderText(QStringLiteral("3306"));
    m_group = field("Group");
    m_group->setText(QStringLiteral("1"));
    m_user = field("DatabaseUser");
    m_user->setText(QStringLiteral("sijallan"));
    m_databasePassword = field("DatabasePassword", QLineEdit::Password);
    // The server, port, group, user and password are Latin text, so these fields run left to right
    // inside the right-to-left dialog.
    for (QLineEdit *ltr : {m_server, m_port, m_group, m_user, m_databasePassword})
        ltr->setLayoutDirection(Qt::LeftToRight);
    auto *page = new QWidget;
    page->setMinimumWidth(520);
    auto *form = new QFormLayout(page);
    form->addRow(note(QStringLiteral(
        "يتصل البرنامج بخادم قاعدة البيانات الذي أعدّه مسؤول النظام، ولا يُشغّل شيئاً على هذا الجهاز.\n"
        "اكتب ما أعطاك إياه مسؤول النظام؛ ثم تدخل بمشغلك على ذلك الخادم.")));
    form->addRow(QStringLiteral("الخادم:"), m_server);
    form->addRow(QStringLiteral("المنفذ:"), m_port);
    form->addRow(QStringLiteral("رقم المجموعة:"), m_group);
    form->addRow(QStringLiteral("مستخدم قاعدة البيانات:"), m_user);
    form->addRow(QStringLiteral("كلمة مرور قاعدة البيانات:"), m_databasePassword);
    return page;
}

void FirstStartDialog::showChoice()
{
    const bool here = m_thisComputer->isChecked();
    m_thisComputerPage->setVisible(here);
    m_organisationPage->setVisible(!here);
    // A refusal left over from the other page is cleared when switching.
    m_problem->clear();
    (here ? m_name : m_server)->setFocus();
}

FirstRun::Choice FirstStartDialog::choice() const
{
    // Names and server values are trimmed, while passwords are taken exactly as typed.
    if (m_thisComputer->isChecked())
        return FirstRun::Operator{m_name->text().trimmed(), m_password->text()};
    return FirstRun::Organisation{m_server->text().trimmed(), m_port->text().trimmed(), m_group->text().trimmed(),
                                  m_user->text().trimmed(), m_databasePassword->text()};
}

// Shows the message, then puts focus on the field at fault with its text selected, so typing
// replaces it; confirm returns this void result directly.
void FirstStartDialog::refuse(QLineEdit *field, const QString &message)
{
    m_problem->setText(message);
    field->setFocus();
    field->selectAll();
}

void FirstStartDialog::confirm()
{
    if (m_thisComputer->isChecked()) {
        // These are the same checks, in the same order, as in the first-operator dialog: name,
        // then password, then their match.
        if (m_name->text().trimmed().isEmpty())
            return refuse(m_name, QStringLiteral("اكتب اسم المشغل"));
        if (m_password->text().isEmpty())
            return refuse(m_password, QStringLiteral("اكتب كلمة المرور"));
        if (m_password->text() != m_confirmation->text())
            return refuse(m_confirmation, QStringLiteral("كلمة المرور والتأكيد غير متطابقتين"));
        return accept();
    }
    // info.txt's first line: a host name or an IPv4 address.
    static const QRegularExpression host(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9.-]*$"));
    const QString server = m_server->text().trimmed();
    if (server.isEmpty())
        return refuse(m_server, QStringLiteral("اكتب اسم الخادم أو عنوانه"));
    if (!host.match(server).hasMatch())
        return refuse(m_server, QStringLiteral("اسم الخادم حروف لاتينية وأرقام ونقاط، أو عنوان مثل 192.168.1.10"));
    const QString port = m_port->text().trimmed();
    // An empty port passes; "0" can be typed but is not acceptable to the validator, so it is
    // refused.
    if (!port.isEmpty() && !m_port->hasAcceptableInput())
        return refuse(m_port, QStringLiteral("المنفذ رقم من 1 إلى 65535، أو يُترك فارغاً للمنفذ المعتاد"));
    bool number = false;
    // The group only has to parse as an integer: "1" passes, while an empty or non-numeric entry
    // fails.
    m_group->text().trimmed().toInt(&number);
    if (!number)
        return refuse(m_group, QStringLiteral("رقم المجموعة عدد صحيح"));
    if (m_user->text().trimmed().isEmpty())
        return refuse(m_user, QStringLiteral("اكتب مستخدم قاعدة البيانات"));
    if (m_databasePassword->text().isEmpty())
        return refuse(m_databasePassword, QStringLiteral("اكتب كلمة مرور قاعدة البيانات"));
    // With no checker set, valid fields are accepted without trying the server.
    if (m_checkServer) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_problem->setText(QStringLiteral("الاتصال بالخادم..."));
        // repaint draws the waiting text at once, before the blocking check starts.
        m_problem->repaint();
        // The check runs synchronously on the organisation's values; a non-empty answer is its
        // reason, and focus goes back to the server field.
        const QString problem = m_checkServer(std::get<FirstRun::Organisation>(choice()));
        QApplication::restoreOverrideCursor();
        if (!problem.isEmpty())
            return refuse(m_server, problem);
    }
    accept();
}
