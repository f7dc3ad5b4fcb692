#include "shell/ui/mainbackground.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QResizeEvent>

MainBackground::MainBackground(QWidget *parent)
    : QMdiArea(parent)
{
    setObjectName(QStringLiteral("MdiArea"));
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, QColor(31, 78, 121));
    gradient.setColorAt(1, QColor(12, 38, 64));
    setBackground(gradient);

    m_product = new QLabel(QStringLiteral("سجلان"), viewport());
    m_product->setObjectName(QStringLiteral("ProductName"));
    QFont big = m_product->font();
    big.setPointSize(72);
    big.setBold(true);
    m_product->setFont(big);
    m_product->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    m_versionCaption = new QLabel(QStringLiteral("الاصدار"), viewport());
    m_versionCaption->setObjectName(QStringLiteral("VersionCaption"));
    m_version = new QLabel(QStringLiteral("0.00"), viewport());
    m_version->setObjectName(QStringLiteral("VersionLabel"));
    for (QLabel *l : {m_versionCaption, m_version}) {
        QFont f = l->font();
        f.setPointSize(14);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: #dfe9f3; background: transparent;"));
    }
    for (QLabel *l : {m_product, m_versionCaption, m_version}) {
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->lower();
    }
}

void MainBackground::setVersion(const QString &version)
{
    m_version->setText(version);
    placeLabels();
}

void MainBackground::resizeEvent(QResizeEvent *event)
{
    QMdiArea::resizeEvent(event);
    placeLabels();
}

void MainBackground::placeLabels()
{
    for (QLabel *l : {m_product, m_versionCaption, m_version})
        l->adjustSize();
    const QRect area = viewport()->rect();
    const int x = (area.width() - m_product->width()) / 2;
    const int y = (area.height() - m_product->height()) / 2 - 20;
    m_product->move(x, y);
    const int lineY = y + m_product->height() + 4;
    const int totalWidth = m_versionCaption->width() + 8 + m_version->width();
    const int startX = (area.width() - totalWidth) / 2;
    // Right to left: the caption stands at the right, the number to its left.
    m_versionCaption->move(startX + m_version->width() + 8, lineY);
    m_version->move(startX, lineY);
}
