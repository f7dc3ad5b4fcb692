/*
 * Places each statement's cells on a SpreadsheetWriter at fixed 1-based rows and columns, then
 * calls save() once every block is written, since nothing reaches the file before it.
 */
#include "reports/spreadsheet/statementexports.h"

#include "reports/spreadsheet/spreadsheetwriter.h"

void StatementExports::trialBalance(const QString &path, const std::vector<SheetLine> &rows)
{
    SpreadsheetWriter writer(path);
    writer.writeHeader(5, 1, {QStringLiteral("رقم الحساب"), QStringLiteral("اسم الحساب"), QStringLiteral("مدين"),
                              QStringLiteral("دائن"), QStringLiteral("رصيد مدين"), QStringLiteral("رصيد دائن")});
    std::vector<std::vector<SpreadsheetCell>> cells;
    cells.reserve(rows.size());
    for (const SheetLine &l : rows)
        cells.push_back({l.accNo, l.accName, l.debit, l.credit, l.balanceDebit, l.balanceCredit});
    writer.writeRows(6, 1, cells);
    writer.save();
}

void StatementExports::balanceSheet(const QString &path, const QString &companyName, const std::vector<Item> &assets,
                                    const std::vector<Item> &liabilities)
{
    SpreadsheetWriter writer(path);
    writer.writeCell(1, 2, QStringLiteral("الميزانية العمومية في"));
    writer.writeCell(2, 2, companyName);
    writer.writeCell(5, 2, QStringLiteral("الاصول"));
    writer.writeCell(5, 5, QStringLiteral("الخصوم"));
    // Writes one side as amount then name from row 6 in the given column; each side is only as
    // long as its own list, so an empty side writes no rows.
    auto side = [&writer](const std::vector<Item> &items, int column) {
        std::vector<std::vector<SpreadsheetCell>> cells;
        for (const Item &i : items)
            cells.push_back({i.first, i.second});
        writer.writeRows(6, column, cells);
    };
    side(assets, 2);
    side(liabilities, 5);
    writer.save();
}
