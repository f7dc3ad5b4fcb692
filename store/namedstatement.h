#pragma once

#include <QString>
#include <QStringList>

// A statement with named parameters (":X1", ":x1", ":DD1") rewritten for the server's
// positional "?" markers. Names are compared without regard to case and may repeat.
// Markers inside quoted literals, quoted names and comments are left alone.
class NamedStatement
{
public:
    explicit NamedStatement(const QString &sql);

    const QString &positionalSql() const { return m_positional; }
    // One entry per marker in order, lower-cased.
    const QStringList &occurrences() const { return m_occurrences; }

private:
    QString m_positional;
    QStringList m_occurrences;
};
