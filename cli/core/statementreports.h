#pragma once

#include <QStringList>
#include <QTextStream>

#include <optional>

// `sijallan-cli report NAME …` for the trial balances and the final statements. Returns
// nothing when NAME is not one of them, so the ledger reports can be asked next; otherwise
// the exit code (2 and a line on err for bad options).
std::optional<int> Run_Statement_Report(const QString &name, const QStringList &args, QTextStream &out, QTextStream &err);

// The report names this file answers, for the usage text.
QStringList Statement_Report_Names();
// One line per statement report with its options, for report --help.
QString Statement_Report_Usage();
