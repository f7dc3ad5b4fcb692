#include "shell/ui/mainbackground.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiSubWindow>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>

MainBackground::MainBackground(QWidget *parent)
    : QMdiArea(parent)
{
    setObjectName(QStringLiteral("MdiArea"));
    // Opened with the keyboard focus after sign-in, so the window's keys answer at once.
    setFocusPolicy(Qt::ClickFocus);
    viewport()->installEventFilter(this);
    paintGradient();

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
    paintGradient();
    placeLabels();
}

void MainBackground::paintGradient()
{
    // In the viewport's own coordinates: a gradient relative to each repainted rectangle would
    // restart in every strip uncovered by a closing window.
    QLinearGradient gradient(0, 0, 0, qMax(1, viewport()->height()));
    gradient.setColorAt(0, QColor(31, 78, 121));
    gradient.setColorAt(1, QColor(12, 38, 64));
    setBackground(gradient);
}

bool MainBackground::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport() && event->type() == QEvent::ChildAdded) {
        // The frame is announced from inside its own construction, before it is a frame or
        // holds its screen: look once both are in place.
        QPointer<QObject> child = static_cast<QChildEvent *>(event)->child();
        QTimer::singleShot(0, this, [child] {
            if (auto *sub = qobject_cast<QMdiSubWindow *>(child.data()))
                closeWithItsScreen(sub);
        });
    }
    return QMdiArea::eventFilter(watched, event);
}

void MainBackground::closeWithItsScreen(QMdiSubWindow *sub)
{
    QWidget *screen = sub->widget();
    if (!screen || sub->property("closesWithScreen").toBool())
        return;
    sub->setProperty("closesWithScreen", true);
    // A screen closed by its own button goes away inside the frame; the empty frame follows.
    // Queued, so a frame that is itself being destroyed drops the call.
    connect(screen, &QObject::destroyed, sub, &QWidget::close, Qt::QueuedConnection);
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
