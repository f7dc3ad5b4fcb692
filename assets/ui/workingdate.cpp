/*
 * Reads GenDate as dd/MM/yyyy and falls back to today when it does not parse.
 */
#include "assets/ui/workingdate.h"

#include "app/core/appcontext.h"

QDate Working_Date(const AppContext &context)
{
    const QDate date = QDate::fromString(context.GenDate, QStringLiteral("dd/MM/yyyy"));
    return date.isValid() ? date : QDate::currentDate();
}
