#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// A company's backup as mariadb-dump writes it, read whole and checked statement by statement
// before anything reaches a server. Accepted: the dump's own session settings, its tables
// (dropped if present, created, filled with literal rows) and the views and triggers the
// schema step makes anyway, which are left to it. Refused: anything that names or enters
// another database, touches accounts or rights, is a command for the mariadb client, or is
// not what mariadb-dump writes; a file without the dump's heading or its closing line, or
// without every table a company has.
class DumpScript
{
public:
    struct Statement
    {
        qsizetype begin = 0;
        qsizetype end = 0;
        int line = 0;
    };

    // Throws InputError naming the line of the first statement refused.
    explicit DumpScript(const QString &path);

    // The statements to run, in the file's order; their text is the file's own bytes.
    const std::vector<Statement> &statements() const { return m_run; }
    QByteArray text(const Statement &s) const { return m_bytes.mid(s.begin, s.end - s.begin); }
    // The tables the file creates, lower case.
    const QStringList &tables() const { return m_tables; }

private:
    QByteArray m_bytes;
    std::vector<Statement> m_run;
    QStringList m_tables;
};
