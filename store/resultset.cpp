/*
 * Holds one result's column names, a lower-cased name-to-index map and its rows of optional byte
 * arrays. Rows arrive either from a text-protocol result through readAll or ready-made from the
 * prepared path through appendRow. Lookups by name go through the index that setColumns rebuilds,
 * so they ignore letter case.
 */
#include "store/resultset.h"

#include "store/dberror.h"
#include "store/textcodec.h"

#include <mysql.h>

void ResultSet::setColumns(const QStringList &names)
{
    m_names = names;
    m_index.clear();
    for (int i = 0; i < names.size(); ++i) {
        const QString key = names.at(i).toLower();
        if (!m_index.contains(key))   // the first of two equal names wins, as a reader expects
            m_index.insert(key, i);
    }
}

void ResultSet::clear()
{
    m_names.clear();
    m_index.clear();
    m_rows.clear();
}

// For example, a column named Maxi is found as maxi or MAXI.
int ResultSet::columnIndex(const QString &name) const
{
    return m_index.value(name.toLower(), -1);
}

int ResultSet::requiredColumn(const QString &name) const
{
    const int index = columnIndex(name);
    if (index < 0)
        throw DbError(QStringLiteral("الحقل %1 غير موجود في نتيجة الاستعلام").arg(name));
    return index;
}

QStringList ResultSet::columnsOf(st_mysql_res *result)
{
    const unsigned int columns = mysql_num_fields(result);
    MYSQL_FIELD *fields = mysql_fetch_fields(result);
    QStringList names;
    for (unsigned int c = 0; c < columns; ++c)
        names.append(TextCodec::decode(fields[c].name, fields[c].name_length));
    return names;
}

void ResultSet::appendRow(st_mysql_res *result, char **r)
{
    const unsigned int columns = mysql_num_fields(result);
    const unsigned long *lengths = mysql_fetch_lengths(result);
    // A null pointer in the fetched row is SQL NULL and stays an empty optional, distinct from an
    // empty string.
    std::vector<std::optional<QByteArray>> row(columns);
    for (unsigned int c = 0; c < columns; ++c)
        if (r[c])
            row[c] = QByteArray(r[c], static_cast<qsizetype>(lengths[c]));
    m_rows.push_back(std::move(row));
}

void ResultSet::readAll(st_mysql_res *result)
{
    setColumns(columnsOf(result));
    // Rows of any previous result are dropped along with its columns.
    m_rows.clear();
    while (MYSQL_ROW r = mysql_fetch_row(result))
        appendRow(result, r);
}
