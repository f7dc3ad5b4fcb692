/*
 * Keeps strings in index order, with a map from each text to its first index. add reuses an index
 * for a repeated string, while append always adds a new one. Rich-text segments build up in
 * m_segments until commit_segments stores them as one string.
 */
#include "reports/spreadsheet/orcussharedstrings.h"

#include "reports/spreadsheet/xlsxpackage.h"

QString OrcusSharedStrings::text(std::size_t index) const
{
    // An index past the end gives empty text.
    if (index >= m_strings.size())
        return QString();
    const std::string &s = m_strings[index];
    const QString text = QString::fromUtf8(s.data(), qsizetype(s.size()));
    return m_escaped ? XlsxPackage::unescaped(text) : text;
}

std::size_t OrcusSharedStrings::append(std::string_view s)
{
    m_strings.emplace_back(s);
    // try_emplace leaves an existing entry alone, so a duplicate string keeps its earliest index
    // for add to return.
    m_index.try_emplace(m_strings.back(), m_strings.size() - 1);
    return m_strings.size() - 1;
}

std::size_t OrcusSharedStrings::add(std::string_view s)
{
    const auto it = m_index.find(std::string(s));
    return it != m_index.end() ? it->second : append(s);
}

void OrcusSharedStrings::append_segment(std::string_view s)
{
    m_segments.append(s);
}

std::size_t OrcusSharedStrings::commit_segments()
{
    // Indices must follow the order of the file's string items, so no reuse here.
    const std::size_t index = append(m_segments);
    m_segments.clear();
    return index;
}
