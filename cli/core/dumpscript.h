#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// A company's backup as mariadb-dump writes it, read whole and checked statement by statement
// before anything reaches a server, as the server of one version reads it (DumpLexer).
// Accepted: the dump's own session settings (character sets, modes that read quotes as the
// check does, settings put back only from where they were saved), its tables (dropped if
// present, created in the server's data folder, filled with rows of literal values) and the
// views and triggers the schema step makes anyway, which are left to it. Refused: anything
// that names or enters another database, touches accounts or rights, is a command for the
// mariadb client, or is not what mariadb-dump writes; a file without the dump's heading or its
// closing line, or without every table a company has.
class DumpScript
{
public:
    // Throws InputError naming the line of the first statement refused. `serverVersion`: the
    // number the server compares its versioned comments with (versionNumber).
    DumpScript(const QString &path, int serverVersion);

    // Reads the file again and hands each statement to `run` in the file's order, as it is to
    // run: every table InnoDB, and one without a primary key given the schema step's surrogate
    // key, before any of its rows arrive, so that a cluster replicates the rows (a copy of an
    // older release holds MyISAM tables). Each statement is checked again on the way: a file
    // changed since it was read is refused where it differs.
    void run(const std::function<void(const QByteArray &statement, int line)> &run) const;

    // The tables the file creates, lower case.
    const QStringList &tables() const { return m_tables; }

    // 101119 for "10.11.19-MariaDB-…"; 0 when the text holds no version.
    static int versionNumber(const QString &serverVersion);

private:
    void read(const std::function<void(const QByteArray &statement, int line)> &run, QStringList &tables) const;

    QString m_path;
    int m_version = 0;
    QStringList m_tables;
};
