#pragma once

#include <QString>

class AccountTree;

// "بحث باسم الحساب": finds the next node whose text (name and number) holds the search text,
// walking forward in display order from SearchIndex. Only the letters a–z are compared
// without regard to case.
class AccountSearch
{
public:
    enum class Outcome {
        Nothing,    // empty tree, or the last match was the last node
        Found,
        NotFound    // no further match: the operator is told
    };

    struct Result
    {
        Outcome outcome = Outcome::Nothing;
        int node = -1;      // index into AccountTree::nodes() when found
    };

    Result findNext(const AccountTree &tree, const QString &text);

    // The absolute index the next search starts at.
    int searchIndex() const { return m_searchIndex; }
    // Leaving the search field starts the next search from the top again.
    void restart() { m_searchIndex = 0; }

    static bool matches(const QString &nodeText, const QString &text);

private:
    int m_searchIndex = 0;
};
