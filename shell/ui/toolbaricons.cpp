/*
 * Builds the program's icons in code with QPainter instead of loading image files. toolbarIcon
 * paints a 36-pixel rounded tile whose colour colourOf picks from the name, and then drawSymbol
 * strokes a white outline picture over it. programIcon paints one ledger picture at six sizes into
 * a single QIcon. It offers that icon as the fallback for the icon theme's entry.
 */
#include "shell/ui/toolbaricons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Picks the picture by exact name; any name not matched, unknown ones included, falls through to
// the cross. Coordinates are fixed pixel offsets from r's edges or centre, laid out for the
// 34-pixel square toolbarIcon passes.
void drawSymbol(QPainter &p, const QString &name, const QRectF &r)
{
    const QPen pen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF c = r.center();
    if (name == QLatin1String("entry")) {            // a page with lines
        // For r at (1,1,34,34) the page spans x 9…27 and y 6…30, and the three rules sit at y 13,
        // 19 and 25.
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
        // Qt angles count sixteenths of a degree, so a start of 180° and a span of 180° draw the
        // lower half of each 12×8 ellipse: the pans hang below the beam.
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

// Red for "exit" and "logout", green for "balance" and "summary", and blue for every other name,
// unknown ones included.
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
    // A new QPixmap's contents are undefined, so it is filled transparent to keep the corners
    // outside the rounded tile see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colourOf(name));
    // A one-pixel margin inside the 36-pixel pixmap keeps the antialiased edge of the rounded
    // corners from being clipped.
    const QRectF r(1, 1, 34, 34);
    p.drawRoundedRect(r, 7, 7);
    drawSymbol(p, name, r);
    return QIcon(pixmap);
}

QIcon programIcon()
{
    // Drawn as the installed icon is (packaging/sijallan.svg), for a program run from where it
    // was built, where no icon theme holds it.
    QIcon drawn;
    // Each listed size gets its own pixmap in the same QIcon, so Qt can pick the nearest one. Each
    // is painted on a 256-unit grid scaled by size/256; for example, 32 pixels gives 0.125.
    for (int size : {16, 24, 32, 48, 64, 128}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 256.0, size / 256.0);
        QLinearGradient back(0, 0, 0, 256);
        back.setColorAt(0, QColor(0x14, 0x80, 0x6f));
        back.setColorAt(1, QColor(0x0b, 0x53, 0x47));
        p.setPen(Qt::NoPen);
        p.setBrush(back);
        p.drawRoundedRect(QRectF(12, 12, 232, 232), 44, 44);
        // An open ledger: two pages, ruled, with a column of figures and its total.
        QPainterPath left, right;
        left.moveTo(128, 70);
        left.cubicTo(104, 58, 72, 56, 44, 62);
        left.lineTo(44, 194);
        left.cubicTo(72, 188, 104, 190, 128, 202);
        left.closeSubpath();
        right.moveTo(128, 70);
        right.cubicTo(152, 58, 184, 56, 212, 62);
        right.lineTo(212, 194);
        right.cubicTo(184, 188, 152, 190, 128, 202);
        right.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(left);
        p.drawPath(right);
        const QColor ink(0x0b, 0x53, 0x47);
        p.setPen(QPen(ink, 3));
        p.drawLine(QPointF(128, 70), QPointF(128, 202));
        p.setPen(QPen(QColor(0x9b, 0xb5, 0xad), 4, Qt::SolidLine, Qt::RoundCap));
        for (int y : {88, 108, 128, 148})
            p.drawLine(QPointF(58, y), QPointF(114, y));
        p.drawLine(QPointF(58, 168), QPointF(100, 168));
        p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(152, 90), QPointF(196, 90));
        p.drawLine(QPointF(162, 110), QPointF(196, 110));
        p.drawLine(QPointF(146, 130), QPointF(196, 130));
        p.setPen(QPen(QColor(0xd4, 0xa0, 0x17), 4));
        p.drawLine(QPointF(146, 150), QPointF(196, 150));
        p.setPen(QPen(ink, 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(152, 170), QPointF(196, 170));
        drawn.addPixmap(pixmap);
    }
    // The theme's icon is used whenever the theme has one under that name; the drawn set is used
    // only when it does not.
    return QIcon::fromTheme(QStringLiteral("org.sijallan.Sijallan"), drawn);
}
