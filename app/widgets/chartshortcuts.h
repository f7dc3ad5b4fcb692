#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QKeyEvent;
class QWidget;

// F4 and F5 inside a screen open the chart of accounts, and the screen's context menu offers
// the same. The keys are taken before the main window's own F4 and F5 commands, which would
// otherwise make them ambiguous and answer neither, and before a combo box or date box that
// has F4 for its drop-down.
class ChartShortcuts : public QObject
{
    Q_OBJECT

public:
    struct Entry
    {
        QKeySequence key;
        QString caption;
    };

    // "دليل الحسابات" (F5) and "بحث في الدليل" (F4).
    static QList<Entry> defaultEntries();

    ChartShortcuts(QWidget *screen, std::function<void()> openChart, const QList<Entry> &entries);
    ~ChartShortcuts() override;

    QWidget *screen() const { return m_screen; }
    const QList<QAction *> &actions() const { return m_actions; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isOurKey(const QKeyEvent *key) const;
    bool isInsideScreen(QObject *object) const;

    QPointer<QWidget> m_screen;
    std::function<void()> m_openChart;
    QList<QKeySequence> m_keys;
    QList<QAction *> m_actions;
};

// Installs the default entries on the screen; the object lives as long as the screen.
ChartShortcuts *installChartShortcuts(QWidget *screen, std::function<void()> openChart);
ChartShortcuts *installChartShortcuts(QWidget *screen, std::function<void()> openChart,
                                      const QList<ChartShortcuts::Entry> &entries);
