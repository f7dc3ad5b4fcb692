#pragma once

#include "store/amount.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

// One cell of a result, converted on request. Conversions of a non-matching text throw DbError.
class Field
{
public:
    Field() = default;
    Field(const QString &name, const std::optional<QByteArray> *cell) : m_name(name), m_cell(cell) {}

    bool isNull() const { return !m_cell || !m_cell->has_value(); }
    QByteArray raw() const { return isNull() ? QByteArray() : **m_cell; }
    QString toString() const;            // NULL gives empty text
    qint64 toLongLong() const;           // NULL gives 0
    int toInt() const { return static_cast<int>(toLongLong()); }
    Amount toAmount() const;             // NULL gives 0
    QDate toDate() const;                // NULL gives an invalid date
    QTime toTime() const;
    bool toBool() const { return toLongLong() != 0; }

private:
    [[noreturn]] void conversionError(const char *kind) const;
    QString m_name;
    const std::optional<QByteArray> *m_cell = nullptr;
};
