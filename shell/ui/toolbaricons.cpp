#include "shell/ui/toolbaricons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

void drawSymbol(QPainter &p, const QString &name, const QRectF &r)
{
    const QPen pen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF c = r.center();
    if (name == QLatin1String("entry")) {            // a page with lines
        p.drawRect(r.adjusted(8, 5, -8, -5));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(r.left() + 12, r.top() + 12 + i * 6), QPointF(r.right() - 12, r.top() + 12 + i * 6));
    } else if (name == QLatin1String("movement") || name == QLatin1String("analytical")) {   // a rising line
        QPainterPath path;
        path.moveTo(r.left() + 6, r.bottom() - 8);
        path.lineTo(c.x() - 3, c.y() + 2);
        path.lineTo(c.x() + 3, c.y() + 6);
        path.lineTo(r.right() - 6, r.top() + 8);
        p.drawPath(path);
    } else if (name == QLatin1String("balance")) {     // scales
        p.drawLine(QPointF(c.x(), r.top() + 6), QPointF(c.x(), r.bottom() - 6));
        p.drawLine(QPointF(r.left() + 6, r.top() + 10), QPointF(r.right() - 6, r.top() + 10));
        p.drawArc(QRectF(r.left() + 3, r.top() + 12, 12, 8), 180 * 16, 180 * 16);
        p.drawArc(QRectF(r.right() - 15, r.top() + 12, 12, 8), 180 * 16, 180 * 16);
    } else if (name == QLatin1String("search")) {      // a magnifier
        p.drawEllipse(QRectF(r.left() + 7, r.top() + 7, 14, 14));
        p.drawLine(QPointF(r.left() + 19, r.top() + 19), QPointF(r.right() - 6, r.bottom() - 6));
    } else if (name == QLatin1String("summary")) {     // bars
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(r.left() + 10 + i * 7, r.bottom() - 7), QPointF(r.left() + 10 + i * 7, r.top() + 18 - i * 5));
    } else if (name == QLatin1String("chart")) {       // a tree
        p.drawLine(QPointF(c.x(), r.top() + 7), QPointF(c.x(), c.y()));
        p.drawLine(QPointF(r.left() + 9, c.y()), QPointF(r.right() - 9, c.y()));
        p.drawLine(QPointF(r.left() + 9, c.y()), QPointF(r.left() + 9, r.bottom() - 7));
        p.drawLine(QPointF(r.right() - 9, c.y()), QPointF(r.right() - 9, r.bottom() - 7));
    } else if (name == QLatin1String("journal")) {     // a book
        p.drawRect(r.adjusted(7, 6, -7, -6));
        p.drawLine(QPointF(c.x(), r.top() + 6), QPointF(c.x(), r.bottom() - 6));
    } else if (name == QLatin1String("logout")) {      // an arrow leaving a box
        p.drawRect(r.adjusted(12, 7, -6, -7));
        p.drawLine(QPointF(r.left() + 4, c.y()), QPointF(c.x() + 2, c.y()));
        p.drawLine(QPointF(r.left() + 4, c.y()), QPointF(r.left() + 9, c.y() - 5));
        p.drawLine(QPointF(r.left() + 4, c.y()), QPointF(r.left() + 9, c.y() + 5));
    } else {                                           // exit: a cross
        p.drawLine(r.topLeft() + QPointF(9, 9), r.bottomRight() - QPointF(9, 9));
        p.drawLine(r.topRight() + QPointF(-9, 9), r.bottomLeft() + QPointF(9, -9));
    }
}

QColor colourOf(const QString &name)
{
    if (name == QLatin1String("exit") || name == QLatin1String("logout"))
        return QColor(176, 58, 46);
    if (name == QLatin1String("balance") || name == QLatin1String("summary"))
        return QColor(30, 132, 73);
    return QColor(36, 113, 163);
}

} // namespace

QIcon toolbarIcon(const QString &name)
{
    QPixmap pixmap(36, 36);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colourOf(name));
    const QRectF r(1, 1, 34, 34);
    p.drawRoundedRect(r, 7, 7);
    drawSymbol(p, name, r);
    return QIcon(pixmap);
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 64.0, size / 64.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(21, 67, 96));
        p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
        // Two pages of a ledger, open, with their ruled lines.
        p.setBrush(Qt::white);
        QPainterPath right, left;
        right.moveTo(32, 18);
        right.cubicTo(38, 14, 46, 14, 53, 16);
        right.lineTo(53, 48);
        right.cubicTo(46, 46, 38, 46, 32, 50);
        right.closeSubpath();
        left.moveTo(32, 18);
        left.cubicTo(26, 14, 18, 14, 11, 16);
        left.lineTo(11, 48);
        left.cubicTo(18, 46, 26, 46, 32, 50);
        left.closeSubpath();
        p.drawPath(right);
        p.drawPath(left);
        p.setPen(QPen(QColor(21, 67, 96), 1.6));
        for (int i = 0; i < 4; ++i) {
            const qreal y = 24 + i * 6;
            p.drawLine(QPointF(16, y), QPointF(28, y));
            p.drawLine(QPointF(36, y), QPointF(48, y));
        }
        // The balance line under the book.
        p.setPen(QPen(QColor(230, 176, 60), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 55), QPointF(50, 55));
        icon.addPixmap(pixmap);
    }
    return icon;
}
