#pragma once

#include <QStringList>
#include <QTextStream>

#include <optional>

// `sijallan-cli report NAME …` for the trial balances and the final statements. Returns
// nothing when NAME is not one of them, so the ledger reports can be asked next; otherwise
// the exit code. Throws UsageError for options it cannot use, UserError for a refusal.
std::optional<int> Run_Statement_Report(const QString &name, const QStringList &args, QTextStream &out);

// The report names this file answers, and the usage lines of one of them.
QStringList Statement_Report_Names();
QString Statement_Report_Usage(const QString &name);
