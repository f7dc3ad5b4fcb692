/*
 * Splits a script by scanning it character by character with a single open-quote state. run then
 * sends each statement through connection.execute in order, so an exception from one leaves the
 * rest unsent.
 */
#include "store/scriptrunner.h"

#include "store/connection.h"

QStringList ScriptRunner::split(const QString &script)
{
    QStringList statements;
    QString current;
    QChar quote;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // A "--" line is skipped only outside quotes, and only when it starts the line; a "--"
        // after code stays in the statement.
        if (quote.isNull() && line.trimmed().startsWith(QStringLiteral("--")))
            continue;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (!quote.isNull()) {
                current.append(c);
                // Inside quotes a backslash carries the next character with it, so \' does not
                // close the quote; it never reaches past the line's end.
                if (c == QLatin1Char('\\') && i + 1 < line.size())
                    current.append(line.at(++i));
                else if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
                quote = c;
                current.append(c);
            } else if (c == QLatin1Char(';')) {
                if (!current.trimmed().isEmpty())
                    statements.append(current.trimmed());
                current.clear();
            } else {
                current.append(c);
            }
        }
        // The newline is kept even after ";", and trimmed() later drops it: "a;\nb;" gives "a" and
        // "b".
        current.append(QLatin1Char('\n'));
    }
    // Text after the last ";" becomes the final statement.
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}

void ScriptRunner::run(Connection &connection, const QString &script)
{
    for (const QString &statement : split(script))
        connection.execute(statement);
}
