#include "store/namedstatement.h"

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

} // namespace

NamedStatement::NamedStatement(const QString &sql)
{
    const qsizetype n = sql.size();
    m_positional.reserve(n);
    qsizetype i = 0;
    auto copyQuoted = [&](QChar quote) {
        m_positional.append(sql.at(i++));
        while (i < n) {
            const QChar c = sql.at(i);
            m_positional.append(c);
            ++i;
            // A backslash escapes the next character in single- and double-quoted text but not in
            // backquoted names. A closing quote that is doubled, as in 'it''s', keeps the literal
            // open.
            if (c == QLatin1Char('\\') && quote != QLatin1Char('`') && i < n) {
                m_positional.append(sql.at(i++));
            } else if (c == quote) {
                if (i < n && sql.at(i) == quote) // doubled quote stays inside the literal
                    m_positional.append(sql.at(i++));
                else
                    return;
            }
        }
    };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            copyQuoted(c);
        } else if (c == QLatin1Char('#')
                   || (c == QLatin1Char('-') && i + 2 < n && sql.at(i + 1) == QLatin1Char('-')
                       && sql.at(i + 2).isSpace())) {
            // A -- starts a comment only when followed by whitespace, so x--1 stays an expression.
            // The comment runs up to the newline, which the main loop then copies.
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                m_positional.append(sql.at(i++));
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            m_positional.append(QStringView(sql).mid(i, stop - i));
            i = stop;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameStart(sql.at(i + 1))) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql.at(j)))
                ++j;
            m_occurrences.append(sql.mid(i + 1, j - i - 1).toLower());
            m_positional.append(QLatin1Char('?'));
            i = j;
        } else {
            m_positional.append(c);
            ++i;
        }
    }
}
