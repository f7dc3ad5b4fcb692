/*
 * A bold dark-red wrapping label that starts hidden and shows only while say() has given it text.
 */
#include "app/widgets/noticelabel.h"

NoticeLabel::NoticeLabel(QWidget *parent, const char *name) : QLabel(parent)
{
    setObjectName(QString::fromLatin1(name));
    setWordWrap(true);
    setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold;"));
    hide();
}

void NoticeLabel::say(const QString &text)
{
    setText(text);
    setVisible(!text.isEmpty());
}
