#pragma once

#include <QColor>
#include <QIcon>

// The pictures and font colours of the chart tree's levels, drawn here rather than loaded.
class ChartIcons
{
public:
    static constexpr int Size = 24;

    // Levels 1 to 6; any other level has no picture and black text.
    static QIcon forLevel(int level);
    static QColor colourOfLevel(int level);
    // Picture 1 to 6 of the set, as the level table refers to them.
    static QIcon picture(int position);
    // Small pictures of the search and open-by-level buttons.
    static QIcon searchIcon();
    static QIcon levelsIcon();
};
