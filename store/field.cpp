/*
 * Converts one result cell on request: a Field holds the column name and a pointer to the cell's
 * optional bytes, where a missing pointer or an empty optional both count as NULL. Each converter
 * returns its default for NULL, otherwise parses the bytes. Text that will not parse goes through
 * conversionError, which throws DbError naming the column, its decoded text and the wanted kind.
 */
#include "store/field.h"

#include "store/dberror.h"
#include "store/inputerror.h"
#include "store/textcodec.h"

void Field::conversionError(const char *kind) const
{
    throw DbError(QStringLiteral("لا يمكن قراءة الحقل %1 (%2) كـ %3")
                      .arg(m_name, TextCodec::decode(raw()), QLatin1String(kind)));
}

QString Field::toString() const
{
    return isNull() ? QString() : TextCodec::decode(**m_cell);
}

qint64 Field::toLongLong() const
{
    // Empty text gives 0 like NULL rather than an error.
    if (isNull() || (*m_cell)->isEmpty())
        return 0;
    bool ok = false;
    const qint64 v = (*m_cell)->trimmed().toLongLong(&ok);
    if (ok)
        return v;
    // Fallback for decimal text: "12.7" fails as an integer, parses as 12.7 and is truncated
    // toward zero to 12.
    const double d = (*m_cell)->trimmed().toDouble(&ok);
    if (!ok)
        conversionError("integer");
    return static_cast<qint64>(d);
}

Amount Field::toAmount() const
{
    if (isNull())
        return Amount();
    try {
        return Amount::fromDatabaseText(**m_cell);
    } catch (const InputError &) {
        // Amount's InputError becomes a DbError naming the column; conversionError never returns,
        // so no value follows.
        conversionError("amount");
    }
}

QDate Field::toDate() const
{
    if (isNull())
        return {};
    // Only the first ten characters are read, so a DATETIME such as "2020-03-05 10:00:00" gives
    // its date; a zero date gives an invalid QDate instead of an error.
    const QDate d = QDate::fromString(QString::fromLatin1((*m_cell)->left(10)), Qt::ISODate);
    if (!d.isValid() && !(*m_cell)->startsWith("0000-00-00"))
        conversionError("date");
    return d;
}

QTime Field::toTime() const
{
    if (isNull())
        return {};
    const QTime t = QTime::fromString(QString::fromLatin1(**m_cell), Qt::ISODateWithMs);
    if (!t.isValid())
        conversionError("time");
    return t;
}
