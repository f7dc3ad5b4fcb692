#pragma once

#include <QString>

#include <vector>

class ResultSet;

// The chart as the tree window shows it. Built in one pass over the list query's rows (ordered
// by number as text), remembering the last node made at each level: a row hangs under the last
// node of the level above it, so a sub-account follows its parent without any look-up by
// number, and a row whose parent is missing hangs under whatever came last one level up.
class AccountTree
{
public:
    static constexpr int DeepestShownLevel = 6;

    struct Node
    {
        QString ano;
        QString name;
        QString text;            // name + " <== " + number
        int level = 0;           // acclevel as stored
        int depth = 0;           // 0 for a top node
        int parent = -1;         // index into nodes(); -1 for a top node
        int siblingIndex = 0;    // position among its parent's children
        std::vector<int> children;
    };

    static QString nodeText(const QString &name, const QString &ano);

    // Rows with the columns ano, aname and acclevel; rows of level 0 or above 6 get no node.
    void build(const ResultSet &rows);
    void clear();

    // In the order they were made, so a parent always comes before its children.
    const std::vector<Node> &nodes() const { return m_nodes; }
    const Node &node(int index) const { return m_nodes[static_cast<std::size_t>(index)]; }
    int size() const { return static_cast<int>(m_nodes.size()); }
    bool isEmpty() const { return m_nodes.empty(); }

    // Node indexes as the tree lists them from top to bottom, closed branches included; a
    // node's position here is its absolute index.
    const std::vector<int> &displayOrder() const { return m_display; }
    int absoluteIndex(int node) const { return m_absolute[static_cast<std::size_t>(node)]; }

    // -1 when no node has that number.
    int find(const QString &ano) const;
    // A rename changes the one node; the tree is not rebuilt.
    void setName(int node, const QString &name);

private:
    void orderForDisplay();

    std::vector<Node> m_nodes;
    std::vector<int> m_display;
    std::vector<int> m_absolute;
};
