#pragma once

#include <QMdiArea>

class QLabel;
class QMdiSubWindow;

// The client area: screens open inside it over a background with the product name and version.
class MainBackground : public QMdiArea
{
    Q_OBJECT

public:
    explicit MainBackground(QWidget *parent = nullptr);
    void setVersion(const QString &version);
    QLabel *versionLabel() const { return m_version; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void closeWithItsScreen(QMdiSubWindow *sub);
    void paintGradient();
    void placeLabels();
    QLabel *m_product;
    QLabel *m_versionCaption;
    QLabel *m_version;
};
