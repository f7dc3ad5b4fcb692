#pragma once

#include <QStatusBar>

class QLabel;

// The fourteen panels of the main window's status bar, numbered from the reading start.
class MainStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    static constexpr int kPanels = 14;
    explicit MainStatusBar(QWidget *parent = nullptr);

    QLabel *panel(int index) const { return m_panels[index]; }
    void setPanelText(int index, const QString &text);
    QString panelText(int index) const;

private:
    QLabel *m_panels[kPanels] = {};
};
