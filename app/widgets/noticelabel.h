#pragma once

#include <QLabel>

// A line under a screen's result saying what the result does not show (lines it left out for
// their dates, say); hidden while there is nothing to say.
class NoticeLabel : public QLabel
{
public:
    NoticeLabel(QWidget *parent, const char *name);
    void say(const QString &text);
};
