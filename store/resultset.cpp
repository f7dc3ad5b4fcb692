#include "store/resultset.h"

#include "store/dberror.h"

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
