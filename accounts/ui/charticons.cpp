/*
 * Paints the chart window's icons with QPainter onto transparent square pixmaps. Six account
 * pictures are drawn once, on the first call to picture, and kept in a static array indexed 1 to
 * 6. forLevel maps an account level to one of them and colourOfLevel gives the matching text
 * colour, while searchIcon and levelsIcon are drawn afresh on each call.
 */
#include "accounts/ui/charticons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>

namespace {

QPixmap blank()
{
    QPixmap pixmap(ChartIcons::Size, ChartIcons::Size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// The back panel carries the tab; an open folder slants its front panel, a closed one covers the
// back with a rectangle. Half-pixel coordinates put one-pixel lines on pixel centres, so
// antialiasing keeps them sharp.
void folder(QPainter &p, const QColor &body, bool open)
{
    const QColor edge = body.darker(160);
    p.setPen(QPen(edge, 1));
    p.setBrush(body.darker(115));
    QPainterPath back;
    back.moveTo(2.5, 5.5);
    back.lineTo(9.5, 5.5);
    back.lineTo(11.5, 7.5);
    back.lineTo(21.5, 7.5);
    back.lineTo(21.5, 19.5);
    back.lineTo(2.5, 19.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(body);
    if (open) {
        QPolygonF front{{5.5, 10.5}, {23.0, 10.5}, {19.5, 19.5}, {2.5, 19.5}};
        p.drawPolygon(front);
    } else {
        p.drawRect(QRectF(2.5, 9.5, 19, 10));
    }
}

void cabinet(QPainter &p, const QColor &body)
{
    p.setPen(QPen(body.darker(170), 1));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(4.5, 2.5, 15, 19), 2, 2);
    p.setBrush(Qt::white);
    for (double y : {5.5, 12.5}) {
        p.drawRect(QRectF(6.5, y, 11, 5));
        p.drawLine(QPointF(10.5, y + 2.5), QPointF(13.5, y + 2.5));
    }
}

void ledger(QPainter &p, const QColor &body)
{
    p.setPen(QPen(body.darker(150), 1));
    p.setBrush(body);
    p.drawRect(QRectF(4.5, 3.5, 15, 17));
    p.setBrush(QColor(250, 245, 230));
    p.drawRect(QRectF(7.5, 3.5, 12, 15));
    p.setPen(QPen(body.lighter(130), 1));
    for (double y : {7.5, 10.5, 13.5})
        p.drawLine(QPointF(9.5, y), QPointF(17.5, y));
}

void sheet(QPainter &p, const QColor &mark, bool lines)
{
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    QPolygonF page{{5.5, 2.5}, {15.5, 2.5}, {19.5, 6.5}, {19.5, 21.5}, {5.5, 21.5}};
    p.drawPolygon(page);
    p.drawPolyline(QPolygonF{{15.5, 2.5}, {15.5, 6.5}, {19.5, 6.5}});
    p.setPen(Qt::NoPen);
    p.setBrush(mark);
    if (lines) {
        for (double y : {9.0, 12.0, 15.0, 18.0})
            p.drawRect(QRectF(8, y, 9, 1.5));
    } else {
        p.drawEllipse(QPointF(12.5, 13.5), 4, 4);
    }
}

// Any position outside 1–6 yields a blank transparent icon.
QIcon draw(int position)
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (position) {
    case 1: cabinet(p, QColor(220, 40, 40)); break;
    case 2: folder(p, QColor(70, 110, 230), false); break;
    case 3: folder(p, QColor(240, 200, 80), true); break;
    case 4: ledger(p, QColor(128, 0, 0)); break;
    case 5: sheet(p, QColor(255, 0, 255), false); break;
    case 6: sheet(p, QColor(50, 205, 50), true); break;
    default: break;
    }
    // The painter is ended before the pixmap is copied into the icon, so that all drawing has
    // landed on it.
    p.end();
    return QIcon(pixmap);
}

} // namespace

QIcon ChartIcons::picture(int position)
{
    // Slot 0 holds an empty icon so that a position indexes the array directly.
    static const std::array<QIcon, 7> pictures{QIcon(), draw(1), draw(2), draw(3), draw(4), draw(5), draw(6)};
    return position >= 1 && position <= 6 ? pictures[static_cast<std::size_t>(position)] : QIcon();
}

QIcon ChartIcons::forLevel(int level)
{
    // Levels 5 and 6 take the pictures in the other order.
    static constexpr std::array<int, 7> positionOfLevel{0, 1, 2, 3, 4, 6, 5};
    // Level 5 gets picture 6 and level 6 gets picture 5, so each sheet matches its level's text
    // colour: green lines for 5, a magenta dot for 6.
    return level >= 1 && level <= 6 ? picture(positionOfLevel[static_cast<std::size_t>(level)]) : QIcon();
}

QColor ChartIcons::colourOfLevel(int level)
{
    switch (level) {
    case 1: return {255, 0, 0};
    case 2: return {0, 0, 255};
    case 4: return {128, 0, 0};
    case 5: return {50, 205, 50};
    case 6: return {255, 0, 255};
    // Level 3 and any other level fall back to black.
    default: return Qt::black;
    }
}

QIcon ChartIcons::searchIcon()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 2.5));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QPointF(10, 10), 6, 6);
    p.setPen(QPen(QColor(40, 40, 40), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14.5, 14.5), QPointF(20.5, 20.5));
    p.end();
    return QIcon(pixmap);
}

QIcon ChartIcons::levelsIcon()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setPen(Qt::NoPen);
    const QColor colours[] = {colourOfLevel(1), colourOfLevel(2), QColor(60, 60, 60), colourOfLevel(4)};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(colours[i]);
        // A staircase of bars, each 4 pixels narrower and 5 lower: bar 0 is 18 wide at y 3, bar 3
        // is 6 wide at y 18; the third bar is grey where level 3's colour would be black.
        p.drawRect(QRect(3 + 4 * i, 3 + 5 * i, 18 - 4 * i, 3));
    }
    p.end();
    return QIcon(pixmap);
}
