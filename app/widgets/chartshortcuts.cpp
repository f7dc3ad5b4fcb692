#include "app/widgets/chartshortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

QList<ChartShortcuts::Entry> ChartShortcuts::defaultEntries()
{
    return {{QKeySequence(Qt::Key_F5), QStringLiteral("دليل الحسابات")},
            {QKeySequence(Qt::Key_F4), QStringLiteral("بحث في الدليل")}};
}

ChartShortcuts::ChartShortcuts(QWidget *screen, std::function<void()> openChart, const QList<Entry> &entries)
    : QObject(screen), m_screen(screen), m_openChart(std::move(openChart))
{
    for (const Entry &entry : entries) {
        auto *action = new QAction(entry.caption, screen);
        // Shown beside the caption only; the keys themselves are taken in eventFilter.
        action->setShortcut(entry.key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        action->setShortcutVisibleInContextMenu(true);
        connect(action, &QAction::triggered, this, [this] {
            if (m_openChart)
                m_openChart();
        });
        screen->addAction(action);
        m_actions.append(action);
        m_keys.append(entry.key);
    }
    screen->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Application-wide, so the keys are seen before the focused field and the shortcut map.
    qApp->installEventFilter(this);
}

ChartShortcuts::~ChartShortcuts()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool ChartShortcuts::isOurKey(const QKeyEvent *key) const
{
    const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    return m_keys.contains(pressed);
}

bool ChartShortcuts::isInsideScreen(QObject *object) const
{
    auto *widget = qobject_cast<QWidget *>(object);
    // isAncestorOf stops at window borders: a dialog opened over the screen is not inside it.
    return widget && m_screen && (widget == m_screen || m_screen->isAncestorOf(widget));
}

bool ChartShortcuts::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!isOurKey(key) || !isInsideScreen(watched) || !m_screen->isEnabled())
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Claimed for the key press that follows, so no window command answers it.
        event->accept();
        return true;
    }
    if (!key->isAutoRepeat() && m_openChart) {
        const auto open = m_openChart;   // the chart may close the screen
        open();
    }
    return true;
}

ChartShortcuts *installChartShortcuts(QWidget *screen, std::function<void()> openChart)
{
    return installChartShortcuts(screen, std::move(openChart), ChartShortcuts::defaultEntries());
}

ChartShortcuts *installChartShortcuts(QWidget *screen, std::function<void()> openChart,
                                      const QList<ChartShortcuts::Entry> &entries)
{
    return new ChartShortcuts(screen, std::move(openChart), entries);
}
