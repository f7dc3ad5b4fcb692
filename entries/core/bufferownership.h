#pragma once

#include <QString>

#include <optional>
#include <vector>

class Query;

// Whose rows of the entry buffers a statement reaches, and which new-entry lines a window may
// register. The operator's windows and workstations share his new-entry buffer, so a window
// registers only the lines it has shown.
class BufferOwnership
{
public:
    // The serials of the new-entry lines a screen shows, in any order.
    using ShownLines = std::optional<std::vector<int>>;
    static const QString kLinesAddedElsewhere;
    static const QString kLinesRemovedElsewhere;

    // EntryRefusal (Field::Lines) when `shown` is given and the buffer's serials are not it.
    static void checkShown(std::vector<qint64> buffer, const ShownLines &shown);
    // Binds :OP to the operator's name; no name is NULL, matched by `opname <=> :OP`.
    static void bindOperator(Query &q, const QString &name);
};
