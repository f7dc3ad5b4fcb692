#pragma once

#include <QMdiArea>

class QLabel;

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

private:
    void placeLabels();
    QLabel *m_product;
    QLabel *m_versionCaption;
    QLabel *m_version;
};
