#pragma once

#include "store/amount.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <variant>

// A typed parameter value. Amounts travel as exact decimal text, never as binary floating point.
class SqlValue
{
public:
    struct Null {};
    struct Decimal { Amount amount; };
    using Storage = std::variant<Null, qint64, QString, double, Decimal, QDate, QTime>;

    SqlValue() = default;
    explicit SqlValue(Storage v) : m_value(std::move(v)) {}

    const Storage &storage() const { return m_value; }
    bool isNull() const { return std::holds_alternative<Null>(m_value); }

private:
    Storage m_value;
};
