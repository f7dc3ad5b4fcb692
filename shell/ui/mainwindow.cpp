#include "shell/ui/mainwindow.h"

#include "access/core/operatorrights.h"
#include "accounts/ui/ttvacc_chart.h"
#include "app/core/appcontext.h"
#include "app/core/appversion.h"
#include "app/core/commandmap.h"
#include "app/core/workingperiod.h"
#include "shell/ui/mainbackground.h"
#include "shell/ui/mainstatusbar.h"
#include "shell/ui/periodbar.h"
#include "shell/ui/screenfactories.h"
#include "shell/ui/toolbaricons.h"
#include "app/widgets/messages.h"
#include "entries/ui/tcomplex_entity.h"
#include "store/dberror.h"
#include "store/inputerror.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

const QString kUnderConstruction = QStringLiteral("قيد الانشاء");

} // namespace

MainWindow::MainWindow(AppContext &context, QWidget *parent)
    : QMainWindow(parent), m_context(context)
{
    setObjectName(QStringLiteral("MainForm"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("سجلان للحسابات العامة "));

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
            a->setShortcutContext(Qt::WindowShortcut);
        }
        const bool built = c.opens == CommandSpec::Opens::Action || factories.contains(c.id);
        a->setProperty("built", built);
        if (!built)
            a->setToolTip(kUnderConstruction);
        a->setVisible(!c.hidden);
        // Hidden commands still answer their shortcuts and the toolbar.
        addAction(a);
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
    tools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tools->setIconSize(QSize(32, 32));
    addToolBar(Qt::TopToolBarArea, tools);
    int n = 0;
    for (const ToolbarSpec &t : CommandMap::toolbar()) {
        auto *button = new QToolButton(tools);
        button->setObjectName(QStringLiteral("ToolButton%1").arg(++n));
        button->setText(t.caption);
        button->setIcon(Toolbar_Icon(t.icon));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        if (!t.hint.isEmpty())
            button->setToolTip(t.hint);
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
    for (const CommandSpec &c : CommandMap::commands()) {
        QAction *a = m_actions.value(c.id);
        const bool allowed = all || c.right.isEmpty() || granted.contains(c.right);
        a->setEnabled(a->property("built").toBool() && allowed);
        if (a->property("built").toBool())
            a->setToolTip(allowed ? QString() : QStringLiteral("لا تملك صلاحية استخدام هذا الامر"));
    }
}

void MainWindow::loadRights()
{
    try {
        const RightsSet rights = OperatorRights(m_context.companyConnection)
                                     .Load_Rights(m_context.GenOpName, m_context.OperatorLevel);
        applyRights(rights.all, rights.granted);
    } catch (const DbError &e) {
        // Without readable rights nobody could reach the rights screen to mend them.
        applyRights(true, {});
        Messages::warning(this, QStringLiteral("تعذر قراءة صلاحيات المشغل، جميع الاوامر متاحة:\n") + e.message());
    }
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
    } catch (const DbError &e) {
        Messages::error(this, QStringLiteral("تعذر قراءة الفترة المحاسبية:\n") + e.message());
    }
}

QWidget *MainWindow::openCommand(const QString &id)
{
    const CommandSpec *spec = CommandMap::find(id);
    QAction *a = m_actions.value(id);
    if (!spec || !a || !a->isEnabled())
        return nullptr;
    if (spec->opens == CommandSpec::Opens::Action) {
        runAction(id);
        return nullptr;
    }
    const ScreenFactory factory = Screen_Factories().value(id);
    if (!factory)
        return nullptr;
    QWidget *screen = nullptr;
    try {
        screen = factory(m_context, *this);
    } catch (const DbError &e) {
        Messages::error(this, e.message());
        return nullptr;
    } catch (const InputError &e) {
        Messages::error(this, e.message());
        return nullptr;
    }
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
    QMdiSubWindow *sub = m_background->addSubWindow(screen);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
    m_background->setActiveSubWindow(sub);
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
    }
}

QWidget *MainWindow::showEntry(const QString &entityNo, const QDate &date, EntryUse use)
{
    TComplex_Entity *screen = nullptr;
    try {
        // The entry screen reads its buffer and numbering method as it is made.
        screen = new TComplex_Entity(m_context);
    } catch (const UserError &e) {
        Messages::error(this, e.message());
        return nullptr;
    }
    presentScreen(screen, false);
    if (use == EntryUse::Correct)
        screen->Correct_Entity(entityNo, date);
    else
        screen->Display_Entity(entityNo, date);
    return screen;
}

QWidget *MainWindow::openAccountPicker(QWidget *opener, AccountReceiver *receiver)
{
    return TtvAcc_Chart::openModal(m_context, opener, TtvAcc_Chart::PickerCaller, receiver);
}
