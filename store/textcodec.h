#pragma once

#include <QByteArray>
#include <QString>

// Text crosses the latin1 connections as Windows-1256 bytes, one byte per character, so that
// databases shared with older workstations keep exactly the same stored bytes.
class TextCodec
{
public:
    // Throws InputError naming the first character the code page cannot hold.
    static QByteArray encode(const QString &text);
    static QString decode(const QByteArray &bytes);
    static QString decode(const char *data, qsizetype length);
};
