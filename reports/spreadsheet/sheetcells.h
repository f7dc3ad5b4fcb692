#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

// The texts of one worksheet's cells by 0-based position, as the readers find them.
class SheetCells
{
public:
    // An empty text clears the cell: it does not count as used.
    void set(int row, int column, const QString &text);
    QString text(int row, int column) const;

    // The block from A1 to the last used row and column, every row as wide as the block, so
    // that index [r][c] is sheet row r + 1, column c + 1 whatever the gaps. Throws InputError
    // naming path when the block is too large to hold.
    std::vector<QStringList> block(const QString &path) const;

    // A number cell as text: plain decimals that read back to the same value, no exponent and
    // no trailing zeros, so 1101 is "1101" and an amount written as 1234.500 reads "1234.5". A
    // value that fifteen significant digits show as a thousandth reads as that thousandth.
    static QString numberText(double value);

private:
    std::map<std::pair<int, int>, QString> m_cells;
};
