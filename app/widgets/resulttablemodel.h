#pragma once

#include "store/field.h"
#include "store/resultset.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>

// The rows of a query shown in a grid: the columns a screen declares, in its order, with
// their Arabic captions and display formats. Field names are matched in any letter case.
class ResultTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class Kind { Text, Amount, Date };

    struct Column
    {
        QString field;
        QString caption;
        Kind kind = Kind::Text;
        QString pattern;                 // amounts: a Format_Amount pattern
        int width = 0;                   // pixels; 0 fits the contents
        Qt::Alignment alignment = {};    // empty: amounts and dates at the right edge, text at the reading start

        static Column text(const QString &field, const QString &caption, int width = 0);
        static Column amount(const QString &field, const QString &caption,
                             const QString &pattern = QStringLiteral("###,###,##0.000"), int width = 0);
        static Column date(const QString &field, const QString &caption, int width = 0);
    };

    // Cells whose text runs left to right whatever the screen's direction (numbers, dates).
    static constexpr int LeftToRightRole = Qt::UserRole + 1;

    static QColor debitBackground() { return {255, 204, 204}; }
    static QColor debitText() { return {0, 0, 255}; }

    explicit ResultTableModel(QList<Column> columns, QObject *parent = nullptr);

    const QList<Column> &columns() const { return m_columns; }

    // Throws DbError naming a declared field, or the debit field, that the result lacks.
    void setResult(ResultSet result);
    const ResultSet &result() const { return m_result; }
    void clear();

    // Rows whose amount in this field is not zero are drawn light pink with blue text;
    // empty: no such rule.
    void setDebitField(const QString &field);
    bool isDebitRow(int row) const;

    // Any field of the result, also one not shown; throws DbError for an unknown name.
    Field field(int row, const QString &name) const;
    QString displayText(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    // The result column of each declared column and of the debit field; DbError when absent.
    static QList<int> sourcesIn(const ResultSet &result, const QList<Column> &columns);
    static int debitColumnIn(const ResultSet &result, const QString &field);

    QList<Column> m_columns;
    QList<int> m_source;         // result column of each declared column
    ResultSet m_result;
    QString m_debitField;
    int m_debitColumn = -1;
};
