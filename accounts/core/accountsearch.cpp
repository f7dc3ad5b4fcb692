/*
 * Finds account-tree nodes whose text contains the search text after folding only a–z to capitals;
 * findNext resumes from the stored index and moves it past each match.
 */
#include "accounts/core/accountsearch.h"

#include "accounts/core/accounttree.h"

namespace {

// Any character outside a–z, Arabic letters included, passes through unchanged.
QString latinCapitals(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return out;
}

} // namespace

bool AccountSearch::matches(const QString &nodeText, const QString &text)
{
    return latinCapitals(nodeText).contains(latinCapitals(text));
}

AccountSearch::Result AccountSearch::findNext(const AccountTree &tree, const QString &text)
{
    const std::vector<int> &order = tree.displayOrder();
    const int count = static_cast<int>(order.size());
    // A tree rebuilt smaller since the last search ends the walk as an exhausted one would.
    if (count == 0 || m_searchIndex >= count)
        return {};
    const QString wanted = latinCapitals(text);
    for (int i = m_searchIndex; i < count; ++i) {
        const int node = order[static_cast<std::size_t>(i)];
        if (latinCapitals(tree.node(node).text).contains(wanted)) {
            // The next call starts just past this match, so repeated calls step through every
            // match in turn.
            m_searchIndex = i + 1;
            return {Outcome::Found, node};
        }
    }
    // The stored index is left where it was.
    return {Outcome::NotFound, -1};
}
