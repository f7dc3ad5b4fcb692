#pragma once

#include <QString>

// The free-text fields of an entry and what the ledger columns can hold, so that a refusal
// names the field instead of the server's column.
class EntryFields
{
public:
    static constexpr int kDescription = 120;   // details.description
    static constexpr int kStatement = 25;      // moredesc
    static constexpr int kDocument = 20;       // docno
    static constexpr int kAccount = 25;        // accno

    // InputError naming `field` when the text is longer than `maxLength` characters or holds a
    // control character or one the code page cannot store (FieldText). Quotes, `%`, `_`, `;`,
    // `--` and backslashes are ordinary text and pass.
    static void checkText(const QString &text, const QString &field, int maxLength);
    // Why a line cannot be added without an account name: the number typed is not in the chart
    // (named), or none was typed.
    static QString noAccount(const QString &accNo);
    // All four of a line at once.
    static void checkLine(const QString &description, const QString &statement, const QString &document,
                          const QString &account);
};
