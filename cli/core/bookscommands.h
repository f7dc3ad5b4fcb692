#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

// The commands that look after a company's books: check, audit, backup, restore,
// import-entries and lock. Nothing when `command` is none of them; else the exit code.
std::optional<int> Books_Command(const QString &command, const QStringList &args, QTextStream &out,
                                 QTextStream &err);
