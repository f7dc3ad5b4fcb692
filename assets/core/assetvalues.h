#pragma once

#include "assets/core/assetrefusal.h"
#include "store/amount.h"

#include <QDate>
#include <QString>

class Query;

// Checks shared by the asset screens: what the operator typed, read exactly or refused with
// a message naming the field.
namespace AssetValues {

// A decimal of at most three places that must not be negative. Empty text is refused with
// emptyMessage; anything else that is no such number names the field by `what`.
Amount nonNegative(const QString &text, AssetRefusal::Field field, const QString &emptyMessage,
                   const QString &what);

// Digits only, as the chart numbers accounts, and no longer than the account columns hold.
QString account(const QString &text, AssetRefusal::Field field, const QString &emptyMessage);

// A real calendar date; "what" names it in the refusal.
QDate date(const QDate &date, AssetRefusal::Field field, const QString &what);

// Text that fits its column (characters of the stored encoding).
QString fitting(const QString &text, int width, AssetRefusal::Field field, const QString &what);

// Runs an insert or update that a unique key guards; a second workstation that saved the same
// key first makes it a refusal with that message instead of a server error.
void execUnique(Query &query, AssetRefusal::Field field, const QString &duplicateMessage);

// a × b to three decimals, half away from zero; InputError beyond the amount columns.
Amount product(const Amount &a, const Amount &b);

// numerator / denominator in thousandths, half away from zero (denominator > 0).
Amount ratio(__int128 numerator, __int128 denominator);

} // namespace AssetValues
