#pragma once

#include "ledgers/core/ledgerrows.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <functional>
#include <map>

// The rows of a listing in a grid: the columns a screen declares, in its order, with their
// captions and formats. The rows are either held whole or read a page at a time as the grid
// scrolls, so a long ledger shows its first screenful at once.
class LedgerTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class Kind { Text, Amount, Date };

    struct Column
    {
        QString field;
        QString caption;
        Kind kind = Kind::Text;
        QString pattern;                // amounts: a Format_Amount pattern
        int width = 0;                  // pixels; 0 fits the contents
        Qt::Alignment alignment = {};   // empty: amounts and dates at the right edge, text at the reading start

        static Column text(const QString &field, const QString &caption, int width = 0);
        static Column amount(const QString &field, const QString &caption, const QString &pattern, int width = 0,
                             Qt::Alignment alignment = {});
        static Column date(const QString &field, const QString &caption, int width = 0);
    };

    static constexpr int LeftToRightRole = Qt::UserRole + 1;
    static constexpr int DebitRowRole = Qt::UserRole + 2;

    // Rows from offset on, at most count of them.
    using PageReader = std::function<LedgerRows(int offset, int count)>;

    explicit LedgerTableModel(QList<Column> columns, QObject *parent = nullptr);

    const QList<Column> &columns() const { return m_columns; }
    int columnOf(const QString &field) const;   // -1 when not shown

    void setRows(LedgerRows rows);
    void setPaged(int rowCount, PageReader reader);
    void clear();

    // Rows whose amount in this field is not zero are drawn light pink with blue text.
    void setDebitField(const QString &field) { m_debitField = field; }
    bool isDebitRow(int row) const;
    // The column the listing was last sorted by: bold blue cells under a yellow title; -1 for none.
    void setHighlightedColumn(int column);
    int highlightedColumn() const { return m_highlighted; }

    // Any field of the row, also one not shown; empty for an unknown field or row.
    LedgerValue value(int row, const QString &field) const;
    QString displayText(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    static constexpr int kPageRows = 200;
    static constexpr size_t kKeptPages = 64;

    // The rows holding `row` and its place among them; nullptr when it cannot be read.
    const LedgerRows *holder(int row, int &local) const;

    QList<Column> m_columns;
    LedgerRows m_rows;
    int m_rowCount = 0;
    PageReader m_reader;
    mutable std::map<int, LedgerRows> m_pages;   // first row of the page -> its rows
    mutable QList<int> m_pageOrder;             // oldest read first
    QString m_debitField;
    int m_highlighted = -1;
};
