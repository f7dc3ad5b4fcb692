#pragma once

#include "store/actingoperator.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class Connection;

// Which Rights columns ("M1" … "M37") an operator may use; `all` stands for every command,
// including any added after the operator's row was saved.
struct RightsSet
{
    bool all = false;
    QSet<QString> granted;

    bool allows(const QString &column) const { return column.isEmpty() || all || granted.contains(column); }
};

// The stored right that governs each command and write, by the Rights column holding it.
namespace Right {
inline const QString OpeningEntry = QStringLiteral("M1");            // "القيد الافتتاحي"
inline const QString Journal = QStringLiteral("M3");                 // "قيد يومية مركب"
inline const QString JournalBooks = QStringLiteral("M6");
inline const QString GeneralLedger = QStringLiteral("M7");
inline const QString AnalyticalLedger = QStringLiteral("M8");
inline const QString TrialBalance = QStringLiteral("M9");
inline const QString OperatingCost = QStringLiteral("M10");
inline const QString Trading = QStringLiteral("M11");
inline const QString ProfitLoss = QStringLiteral("M12");
inline const QString RevenuesExpenses = QStringLiteral("M13");
inline const QString AssetStatements = QStringLiteral("M14");
inline const QString BalanceSheet = QStringLiteral("M15");
inline const QString Chart = QStringLiteral("M16");
inline const QString ChartSearch = QStringLiteral("M17");
inline const QString Companies = QStringLiteral("M18");              // "انشاء ملف جهة جديدة"
inline const QString AssignTrading = QStringLiteral("M19");
inline const QString AssignRevenuesExpenses = QStringLiteral("M20");
inline const QString AssignProfitLoss = QStringLiteral("M21");
inline const QString AssignOperatingCost = QStringLiteral("M22");
inline const QString AssignBalanceSheet = QStringLiteral("M23");
inline const QString Assets = QStringLiteral("M24");                 // "تحديد نسب الاستهلاك"
inline const QString EntryChanges = QStringLiteral("M25");           // "تعديل بيانات قيد"
inline const QString AddOperator = QStringLiteral("M26");
inline const QString OthersPasswords = QStringLiteral("M27");        // one's own needs none
inline const QString RemoveOperator = QStringLiteral("M28");
inline const QString Rights = QStringLiteral("M29");
inline const QString Colours = QStringLiteral("M30");
inline const QString ClosingStock = QStringLiteral("M36");
inline const QString ClosingStockRemoval = QStringLiteral("M37");
} // namespace Right

// The one place that decides whether the operator a connection acts for may use a right:
// the menus ask it when a command opens, and every governed write asks it again inside its
// own work, whichever screen or command called it.
class RightsGate
{
public:
    // Operators at this level or above are never restricted, so someone can always fix rights.
    static constexpr int kUnrestrictedLevel = 3;

    // "لا تملك صلاحية استخدام هذا الامر"
    static const QString &refusal();
    // "M1" … "M32", "M36", "M37", in the order the rights screen lists them.
    static const QStringList &columns();

    // What `who` may use, given his Rights row (nothing: he has none). The installation may
    // use everything and nobody nothing; level 3 and up everything; without a row, an older
    // operator everything and a new one nothing.
    static RightsSet rightsFrom(const ActingOperator &who, const std::optional<QSet<QString>> &row);
    // The granted columns of `who`'s Rights row, read through `connection` (a shared lock
    // inside a transaction, so a change of his rights waits for the write to end). A missing
    // table is the server's error: nothing is allowed then.
    static std::optional<QSet<QString>> readRow(Connection &connection, const ActingOperator &who);
    static RightsSet rightsOf(Connection &connection, const ActingOperator &who);

    // Throws InputError (refusal()) unless the operator `connection` acts for holds `right`.
    static void require(Connection &connection, const QString &right);
    // As require(), but below level 3 only a right ticked in his row counts, never the
    // "every command" of an older operator without a row (the SQL console).
    static void requireGranted(Connection &connection, const QString &right);
};
