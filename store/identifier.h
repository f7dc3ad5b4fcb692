#pragma once

#include <QString>

// Names that have to be pasted into SQL (databases, tables) are checked first, since no
// parameter can stand for them. Throws InputError for anything but a plain identifier.
const QString &Checked_Identifier(const QString &name);

// A LIKE pattern matching every text that begins with prefix, wildcards in prefix taken literally.
QString Like_Prefix(const QString &prefix);
