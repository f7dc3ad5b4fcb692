#pragma once

#include <QByteArray>
#include <QString>

// SHA-1 of the password's Windows-1256 bytes as 40 lower-case hex digits: the stored form
// shared with existing installations. Throws InputError for a character outside the code page.
QString Password_Hash(const QString &password);
QString Password_Hash_Bytes(const QByteArray &bytes);
