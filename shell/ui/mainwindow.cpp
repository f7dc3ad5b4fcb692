#include "shell/ui/mainwindow.h"

#include "access/core/operatorrights.h"
#include "access/ui/tauthenitication.h"
#include "accounts/ui/ttvacc_chart.h"
#include "app/core/appcontext.h"
#include "app/core/appversion.h"
#include "app/core/commandmap.h"
#include "app/core/workingperiod.h"
#include "shell/ui/mainbackground.h"
#include "shell/ui/mainstatusbar.h"
#include "shell/ui/periodbar.h"
#include "shell/ui/screenfactories.h"
#include "shell/ui/startup.h"
#include "shell/ui/toolbaricons.h"
#include "app/widgets/enterpresses.h"
#include "app/widgets/messages.h"
#include "app/widgets/screenkit.h"
#include "store/usererror.h"
#include "entries/ui/tcomplex_entity.h"
#include "app/widgets/screenscroller.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

const QString kUnderConstruction = QStringLiteral("قيد الانشاء");
const char *const kExitId = "app.exit";
const char *const kRightsId = "access.rights";

bool hasSelectedText(QWidget *w)
{
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->hasSelectedText();
    if (auto *text = qobject_cast<QTextEdit *>(w))
        return text->textCursor().hasSelection();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        return plain->textCursor().hasSelection();
    if (qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w)) {
        const auto *inner = w->findChild<QLineEdit *>();
        return inner && inner->hasSelectedText();
    }
    return false;
}

} // namespace

MainWindow::MainWindow(AppContext &context, QWidget *parent)
    : QMainWindow(parent), m_context(context)
{
    setObjectName(QStringLiteral("MainForm"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("سجلان للحسابات العامة "));
    // The screens and dialogs inside take it from here.
    setWindowIcon(programIcon());

    m_background = new MainBackground(this);
    setCentralWidget(m_background);

    m_status = new MainStatusBar(this);
    setStatusBar(m_status);

    m_period = new PeriodBar(m_context, this);
    auto *periodTools = new QToolBar(QStringLiteral("الفترة"), this);
    periodTools->setObjectName(QStringLiteral("PeriodTools"));
    periodTools->setMovable(false);
    periodTools->addWidget(m_period);
    addToolBar(Qt::BottomToolBarArea, periodTools);

    buildMenus();
    buildToolbar();
    applyRights(true, {});
    qApp->installEventFilter(this);
    // Whichever way a button was made, Enter presses it once the focus is on it.
    EnterPresses::everywhere(this);
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
}

void MainWindow::buildMenus()
{
    QHash<QString, QMenu *> menus;
    for (const QString &title : CommandMap::menus()) {
        QMenu *menu = menuBar()->addMenu(title);
        menu->setToolTipsVisible(true);
        menus.insert(title, menu);
    }
    const auto &factories = Screen_Factories();
    for (const CommandSpec &c : CommandMap::commands()) {
        QMenu *menu = menus.value(c.menu);
        if (c.separatorBefore)
            menu->addSeparator();
        auto *a = new QAction(c.caption, this);
        a->setObjectName(c.id);
        if (!c.shortcut.isEmpty()) {
            a->setShortcut(QKeySequence(c.shortcut, QKeySequence::PortableText));
            // Esc is shown in the menu but answered in keyPressEvent: as a window shortcut it
            // would clash with every screen's own Esc and Qt would fire neither.
            a->setShortcutContext(c.id == QLatin1String(kExitId) ? Qt::WidgetShortcut : Qt::WindowShortcut);
        }
        const bool built = c.opens == CommandSpec::Opens::Action || factories.contains(c.id);
        a->setProperty("built", built);
        if (!built)
            a->setToolTip(kUnderConstruction);
        // Window-wide, so shortcuts answer wherever the focus is inside the window.
        addAction(a);
        // A hidden command is left out of its menu rather than hidden: a hidden action is
        // disabled, and the toolbar could never reach it.
        if (!c.hidden)
            menu->addAction(a);
        const QString id = c.id;
        connect(a, &QAction::triggered, this, [this, id] { openCommand(id); });
        m_actions.insert(c.id, a);
    }
}

void MainWindow::buildToolbar()
{
    auto *tools = new QToolBar(QStringLiteral("الادوات"), this);
    tools->setObjectName(QStringLiteral("ToolBar1"));
    tools->setMovable(false);
    // Captions beside smaller pictures: the row is half as high, which the screens need at 1366×768.
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tools->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, tools);
    int n = 0;
    for (const ToolbarSpec &t : CommandMap::toolbar()) {
        auto *button = new QToolButton(tools);
        button->setObjectName(QStringLiteral("ToolButton%1").arg(++n));
        button->setText(t.caption);
        button->setIcon(toolbarIcon(t.icon));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        if (!t.hint.isEmpty())
            button->setToolTip(t.hint);
        if (t.icon == QLatin1String("logout"))
            connect(button, &QToolButton::clicked, this, &MainWindow::signOut);
        if (QAction *target = m_actions.value(t.commandId)) {
            connect(button, &QToolButton::clicked, target, &QAction::trigger);
            // The button follows the command's availability.
            auto follow = [button, target] {
                button->setEnabled(target->isEnabled());
                if (!target->isEnabled())
                    button->setToolTip(target->toolTip());
            };
            connect(target, &QAction::changed, button, follow);
            follow();
        }
        tools->addWidget(button);
    }
}

void MainWindow::applyRights(bool all, const QSet<QString> &granted)
{
    m_context.allRights = all;
    m_context.grantedRights = granted;
    for (const CommandSpec &c : CommandMap::commands()) {
        QAction *a = m_actions.value(c.id);
        const bool allowed = m_context.allows(c.right);
        a->setEnabled(a->property("built").toBool() && allowed);
        if (a->property("built").toBool())
            a->setToolTip(allowed ? QString() : RightsGate::refusal());
    }
}

void MainWindow::loadRights()
{
    try {
        const RightsSet rights = OperatorRights(m_context.companyConnection).Load_Rights(m_context.actingOperator());
        applyRights(rights.all, rights.granted);
    } catch (const UserError &e) {
        applyClosedRights(e);
    }
}

void MainWindow::applyClosedRights(const UserError &e)
{
    // Closed, not open: a failure must not hand a restricted operator every command. Those
    // who may mend rights keep the rights screen.
    QSet<QString> kept;
    if (m_context.OperatorLevel >= OperatorRights::kUnrestrictedLevel)
        kept.insert(CommandMap::find(QString::fromLatin1(kRightsId))->right);
    applyRights(false, kept);
    Messages::warning(this, QStringLiteral("تعذر قراءة صلاحيات المشغل، لن تتاح الا الاوامر التي لا تحتاج صلاحية:\n") + e.message());
}

void MainWindow::rereadOperator()
{
    // Only after a sign-in: the register knows the operator by the number it gave him.
    if (m_context.GenOpID.isEmpty() || m_context.GenDataBase.isEmpty())
        return;
    OperatorRights::Standing standing;
    try {
        standing = OperatorRights::reread(m_context.centralConnection, m_context.GenDataBase, m_context.GenOpID);
    } catch (const UserError &e) {
        applyClosedRights(e);
        return;
    }
    if (!standing.active) {
        // Removed (or gone from the register) on another workstation: nothing is left to him.
        m_context.actFor(ActingOperator::nobody());
        applyRights(false, {});
        Messages::error(this, QStringLiteral("لم يعد المشغل %1 فعالاً في سجل المشغلين، لا يمكنه استخدام اي امر")
                                  .arg(m_context.GenOpName));
        return;
    }
    m_context.actFor(standing.who);
    if (m_context.OperatorLevel != standing.who.level) {
        m_context.OperatorLevel = standing.who.level;
        m_status->setPanelText(9, QString::number(m_context.OperatorLevel));
    }
    applyRights(standing.rights.all, standing.rights.granted);
}

void MainWindow::showSignedIn()
{
    if (!m_context.GenDataBase.isEmpty())
        setWindowTitle(m_context.GenDataBase);
    const QString version = GetAppVersion();
    m_status->setPanelText(3, version);
    m_status->setPanelText(6, m_context.GenOpName);
    m_status->setPanelText(9, QString::number(m_context.OperatorLevel));
    m_background->setVersion(version);
}

void MainWindow::setUpPeriod()
{
    if (m_context.companyConnection.settings().database.isEmpty())
        return;
    m_context.PrnLogo = WorkingPeriod::findLogo(AppConfig::configDirectory(m_context.config.path.isEmpty()
        ? QString() : QFileInfo(m_context.config.path).absolutePath()));
    try {
        m_period->loadFromCompany();
    } catch (const UserError &e) {
        Messages::error(this, QStringLiteral("تعذر قراءة الفترة المحاسبية:\n") + e.message());
    }
}

QWidget *MainWindow::openCommand(const QString &id)
{
    const CommandSpec *spec = CommandMap::find(id);
    QAction *a = m_actions.value(id);
    if (!spec || !a || !a->isEnabled())
        return nullptr;
    // What was taken from him on another workstation is gone before the screen opens.
    rereadOperator();
    if (!a->isEnabled()) {
        if (m_context.actingOperator().kind != ActingOperator::Kind::Nobody)
            Messages::error(this, RightsGate::refusal());
        return nullptr;
    }
    if (spec->opens == CommandSpec::Opens::Action) {
        runAction(id);
        return nullptr;
    }
    const ScreenFactory factory = Screen_Factories().value(id);
    if (!factory)
        return nullptr;
    QWidget *screen = nullptr;
    ScreenKit::runAction(this, [&] { screen = factory(m_context, *this, this); });
    if (!screen)
        return nullptr;
    m_lastOpened.insert(id, screen);
    return presentScreen(screen, spec->opens == CommandSpec::Opens::Modal);
}

QWidget *MainWindow::presentScreen(QWidget *screen, bool modal)
{
    if (modal) {
        auto *dialog = qobject_cast<QDialog *>(screen);
        if (dialog) {
            dialog->exec();
        } else {
            screen->setWindowModality(Qt::ApplicationModal);
            screen->show();
        }
        screen->deleteLater();
        return screen;
    }
    screen->setAttribute(Qt::WA_DeleteOnClose);
    // The size the screen asked for, never less than its layout needs.
    QSize wanted = screen->sizeHint().expandedTo(screen->minimumSizeHint());
    if (screen->testAttribute(Qt::WA_Resized))
        wanted = wanted.expandedTo(screen->size());
    const QSize room = m_background->viewport()->size();
    QWidget *content = screen;
    // A screen whose layout fits the work area is shown whole, its grids shorter; only one
    // that cannot shrink so far scrolls, which would hide its buttons below the edge.
    const QSize frame = QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + 8);
    const QSize least = screen->minimumSizeHint() + frame;
    if (least.width() > room.width() || least.height() > room.height())
        content = new ScreenScroller(screen);
    QMdiSubWindow *sub = m_background->addSubWindow(content);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
    sub->show();
    // The frame's title bar and borders are its contents margins.
    const QMargins edge = sub->contentsMargins();
    sub->resize((wanted + QSize(edge.left() + edge.right(), edge.top() + edge.bottom())).boundedTo(room));
    QPoint at = sub->pos();
    at.setX(qMax(0, qMin(at.x(), room.width() - sub->width())));
    at.setY(qMax(0, qMin(at.y(), room.height() - sub->height())));
    sub->move(at);
    m_background->setActiveSubWindow(sub);
    // Typing starts at once: in the field the screen chose, else in its first field.
    QWidget *field = screen->focusWidget();
    if (!field || !field->isVisibleTo(screen))
        field = ScreenKit::firstField(screen);
    if (field)
        field->setFocus(Qt::OtherFocusReason);
    return screen;
}

QWidget *MainWindow::lastOpened(const QString &id) const
{
    return m_lastOpened.value(id).data();
}

void MainWindow::runAction(const QString &id)
{
    if (id == QLatin1String("app.exit")) {
        close();
    }
    // The remaining actions ("قائمة الاصــول لحسـاب", "تغيير ألوان النظام") do nothing.
}

bool MainWindow::confirmExit()
{
    return Messages::askYesNo(this, Messages::Kind::Warning, QStringLiteral("هل ترغب فعلاً في إنهاء عمل البرنامج"));
}

void MainWindow::signOut()
{
    m_background->closeAllSubWindows();
    for (QMdiSubWindow *sub : m_background->subWindowList()) {
        if (sub->isVisible())
            return;
    }
    TAuthenitication signIn(m_context, this);
    if (signIn.exec() != QDialog::Accepted) {
        m_exitConfirmed = true;
        close();
        return;
    }
    StartUp::upgradeCompany(m_context);
    showSignedIn();
    loadRights();
    setUpPeriod();
    m_background->setFocus(Qt::OtherFocusReason);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_exitConfirmed || confirmExit()) {
        m_exitConfirmed = true;
        m_background->closeAllSubWindows();
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_periodLoaded) {
        m_periodLoaded = true;
        setUpPeriod();
        // The work area, not the year box: typing must not change the working year, and
        // Ctrl+C must reach the journal rather than copy the year.
        m_background->setFocus(Qt::OtherFocusReason);
    }
}

QWidget *MainWindow::showEntry(const QString &entityNo, const QDate &date, EntryUse use)
{
    rereadOperator();
    // Correcting goes through the journal, so it asks the journal's own right.
    if (use == EntryUse::Correct && !m_context.allows(Right::Journal)) {
        Messages::error(this, RightsGate::refusal());
        return nullptr;
    }
    TComplex_Entity *screen = nullptr;
    // The entry screen reads its buffer and numbering method as it is made.
    if (!ScreenKit::runAction(this, [&] { screen = new TComplex_Entity(m_context, *this); }))
        return nullptr;
    presentScreen(screen, false);
    if (use == EntryUse::Correct)
        screen->correctEntity(entityNo, date);
    else
        screen->Display_Entity(entityNo, date);
    return screen;
}

QWidget *MainWindow::openAccountPicker(QWidget *opener, AccountReceiver *receiver)
{
    return TtvAcc_Chart::openModal(m_context, opener, receiver ? TtvAcc_Chart::Mode::Pick : TtvAcc_Chart::Mode::Browse, receiver);
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Esc that no screen took: the screen in front closes; with none open, the exit question.
        if (QMdiSubWindow *sub = m_background->currentSubWindow())
            sub->close();
        else
            runAction(QString::fromLatin1(kExitId));
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Fields claim Ctrl+C as Copy even with nothing to copy; then the journal takes it.
        auto *key = static_cast<QKeyEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        if (key->matches(QKeySequence::Copy) && widget && widget->window() == this && !hasSelectedText(widget)) {
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
