#pragma once

#include "entries/core/entryregistration.h"
#include "entries/core/entrytotals.h"
#include "store/amount.h"
#include "store/resultset.h"

#include <QDate>
#include <QString>

#include <optional>

class Connection;

// Reopens a registered entry in this screen's own second buffer (`tempentity2`), changes it
// line by line or as a whole, and registers it again in place of its old lines. Saving is one
// transaction under the company's entry lock, refused when another workstation has changed,
// moved or deleted the entry since it was loaded: a failure leaves the old entry as it was, and the
// entry's lines, copies and description move to a new period together. Refusals throw
// InputError (EntryRefusal when a field is to blame) with the text the screen shows.
class EntryModification
{
public:
    struct Loaded
    {
        QString entityNo;
        int month = 0;          // the period it was looked up in
        int year = 0;
        QDate date;             // the date of its last line
        QString storedDate;     // the date its lines hold where it is none a calendar has
        QString description;    // from entitydesc
        QDate lockedThrough;    // the lock date when the entry lies in the locked period
    };

    // One row of the buffer, as a click selects it.
    using Row = EntryRegistration::LoadedRow;

    EntryModification(Connection &company, const QString &operatorName);

    // The balance copy's month and year follow its dates before an entry is reopened, so a copy
    // written under another period is found where its date puts it.
    static void refreshBalancePeriods(Connection &company);

    int readMethod();
    int method() const { return m_buffer.method(); }

    // Entry `entityNo` of `month` and `year` into the buffer; the month plays no part under one
    // sequence per year. A number without lines empties the buffer and gives nothing; one that
    // names entries of several months under one sequence is refused (InputError).
    std::optional<Loaded> load(const QString &entityNo, int month, int year);
    const std::optional<Loaded> &loaded() const { return m_loaded; }
    // Forgets the loaded entry; the buffer keeps its rows until the next load.
    void abandon()
    {
        m_loaded.reset();
        m_buffer.forgetLoaded();
    }

    // Columns sn, madeen, daeen, accno, aname, moredesc, docno, entityno, xdate, description.
    ResultSet lines();
    EntryTotals totals();
    // The operator's buffer row with that serial; nothing when there is none.
    std::optional<Row> row(int sn);

    // Every buffer row takes the entry's date and description.
    void changeHeader(const QDate &date, const QString &description);
    // The clicked row alone takes the amount (on the side it was on), account, date and
    // description; false when the operator has no such row.
    bool changeLine(int sn, const QString &amountText, const QString &accNo, const QDate &date,
                    const QString &description);
    // The account first, then the amount as typed (the line's own amount is not read).
    void addLine(bool debit, const QString &amountText, EntryRegistration::Line line);
    void deleteLine(int sn);

    // Refuses a voucher without a number, without lines or with unequal sides.
    void checkVoucher(const QString &entityNo);

    // Registers the buffer in place of the loaded entry, all of it under `date` and its period.
    void save(const QDate &date, const QString &description);

private:
    const Loaded &requireLoaded() const;
    QDate filedUnder(const Loaded &entry) const;
    void fileDescription(int entityNo, const QDate &from, const QDate &to, const QString &description);

    Connection &m_company;
    EntryRegistration m_buffer;
    std::optional<Loaded> m_loaded;
};
