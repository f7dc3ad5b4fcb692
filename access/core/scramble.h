#pragma once

#include <QString>

// Reversible scrambling of the group's root password for storage in groups.rpass
// (upper-case hex). Not encryption: it only keeps the text from being read at a glance.
QString Scramble_Text(const QString &text, quint16 key);
// Throws InputError when a pair of characters is not hexadecimal.
QString Unscramble_Text(const QString &hex, quint16 key);
