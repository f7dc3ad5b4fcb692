#pragma once

#include <QString>

// Arabic amount in words for cheques and receipts ("تفقيط"). Leading blanks and double
// blanks are deliberate: the wording must match what the program has always printed.

// "12.5" -> "اثنى عشر دينار و خمسمائة درهم لا غير". Empty text gives empty text; more than
// seven whole digits gives a refusal message; text that is not a number throws InputError.
QString Amount_In_Words(const QString &amountText);
// The refusal Amount_In_Words gives for more than seven whole digits.
QString Amount_Words_Refusal();

// One to seven ASCII digits in words; anything else gives empty text.
QString Number_Words(const QString &digits);
// One to three digits, leading zeros allowed ("007").
QString Three_Digit_Words(const QString &digits);
// One or two digits, leading zero allowed ("05").
QString Two_Digit_Words(const QString &digits);
