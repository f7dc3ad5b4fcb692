#pragma once

#include <QString>

// The one check of free text an operator types or a file brings before it is written: a
// control character (NUL, tab, line break, escape …) would be stored as it is and then cut
// short, break a grid, a printed line or an exported file, so it is refused, as is a
// character the code page cannot hold and, given a width, a text longer than its column.
class FieldText
{
public:
    // InputError naming `field`. `maxLength` 0 leaves the length to the caller.
    static void check(const QString &text, const QString &field, int maxLength = 0);
};
