/*
 * Turns the chart list's rows into an indexed tree of nodes, then derives a top-to-bottom display
 * order and each node's position in it; build must run before any look-up, and setName edits one
 * node in place.
 */
#include "accounts/core/accounttree.h"

#include "accounts/core/accountchart.h"
#include "store/field.h"
#include "store/resultset.h"

#include <array>
#include <stdexcept>

namespace {

const QString kSeparator = QStringLiteral(" <== ");

// A list lacking one of the three columns stops the build with std::invalid_argument, after
// clear() has already emptied the tree.
int requiredColumn(const ResultSet &rows, const QString &name)
{
    const int column = rows.columnIndex(name);
    if (column < 0)
        throw std::invalid_argument("account list without column " + name.toStdString());
    return column;
}

} // namespace

QString AccountTree::nodeText(const QString &name, const QString &ano)
{
    return name + kSeparator + ano;
}

void AccountTree::clear()
{
    m_nodes.clear();
    m_display.clear();
    m_absolute.clear();
}

void AccountTree::build(const ResultSet &rows)
{
    clear();
    const int anoColumn = requiredColumn(rows, AccountChart::kAno);
    const int nameColumn = requiredColumn(rows, AccountChart::kAName);
    const int levelColumn = requiredColumn(rows, AccountChart::kAccLevel);
    const QString levelName = AccountChart::kAccLevel;

    m_nodes.reserve(static_cast<std::size_t>(rows.rowCount()));
    // lastAt[level] holds the index of the last node made at that level, -1 until one is. Example:
    // rows 1 (level 1), 11 (2), 1101 (3), 12 (2) give 11 and 12 the parent 0 with sibling indexes
    // 0 and 1, and give 1101 the parent 1.
    std::array<int, DeepestShownLevel + 1> lastAt;
    lastAt.fill(-1);
    int topCount = 0;

    for (int r = 0; r < rows.rowCount(); ++r) {
        const int level = Field(levelName, &rows.cell(r, levelColumn)).toInt();
        // Skipped rows take no index and never become a parent.
        if (level < 1 || level > DeepestShownLevel)
            continue;
        Node node;
        node.ano = Field(QString(), &rows.cell(r, anoColumn)).toString();
        node.name = Field(QString(), &rows.cell(r, nameColumn)).toString();
        node.text = nodeText(node.name, node.ano);
        node.level = level;
        const int index = static_cast<int>(m_nodes.size());
        const int parent = level > 1 ? lastAt[static_cast<std::size_t>(level - 1)] : -1;
        if (parent >= 0) {
            Node &p = m_nodes[static_cast<std::size_t>(parent)];
            node.parent = parent;
            node.depth = p.depth + 1;
            node.siblingIndex = static_cast<int>(p.children.size());
            p.children.push_back(index);
        } else {
            // A row with no node yet at the level above, such as a level-2 row before any level-1
            // row, becomes a top node numbered among the tops.
            node.siblingIndex = topCount++;
        }
        lastAt[static_cast<std::size_t>(level)] = index;
        m_nodes.push_back(std::move(node));
    }
    orderForDisplay();
}

void AccountTree::orderForDisplay()
{
    // A node made later can hang above one made earlier (a parent that turns up after an
    // orphan), so the display order is a walk of the tree, not the row order.
    m_display.reserve(m_nodes.size());
    m_absolute.assign(m_nodes.size(), -1);
    std::vector<int> stack;
    // Roots are pushed in reverse so the first root pops first, and children likewise, giving a
    // pre-order walk in creation order.
    for (int i = static_cast<int>(m_nodes.size()) - 1; i >= 0; --i) {
        if (m_nodes[static_cast<std::size_t>(i)].parent < 0)
            stack.push_back(i);
    }
    while (!stack.empty()) {
        const int current = stack.back();
        stack.pop_back();
        m_absolute[static_cast<std::size_t>(current)] = static_cast<int>(m_display.size());
        m_display.push_back(current);
        const std::vector<int> &children = m_nodes[static_cast<std::size_t>(current)].children;
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(*it);
    }
}

int AccountTree::find(const QString &ano) const
{
    // Linear scan in creation order; with duplicate numbers the first node wins.
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        if (m_nodes[i].ano == ano)
            return static_cast<int>(i);
    }
    return -1;
}

void AccountTree::setName(int node, const QString &name)
{
    // The display order and absolute indexes stay valid, since only the name and text change.
    Node &n = m_nodes[static_cast<std::size_t>(node)];
    n.name = name;
    n.text = nodeText(name, n.ano);
}
