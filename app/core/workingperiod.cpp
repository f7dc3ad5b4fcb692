/*
 * Reads and writes the working month and year kept in the company's ThisMonth table, and finds the
 * logo file in a configuration folder. load turns the stored values into the first day of that
 * month. update rewrites the stored month and then passes it to the context, and start inserts the
 * first row for a new company.
 */
#include "app/core/workingperiod.h"

#include "app/core/appcontext.h"
#include "store/bookcalendar.h"
#include "store/ledger/lookups.h"
#include "store/query.h"

#include <QDir>
#include <QFileInfo>

QDate WorkingPeriod::load(Connection &company)
{
    // The day is fixed at 1, so any month from 1 to 12 gives a valid date whatever its length.
    return QDate(BookCalendar::clampYear(Stored_Year(company)), Stored_Month(company), 1);
}

void WorkingPeriod::update(AppContext &context, const QDate &day)
{
    Query q(context.companyConnection);
    // Without a WHERE clause, the statement rewrites every row of the table.
    q.add(QStringLiteral("Update ThisMonth Set XMonth= :X1, XYear= :X2"));
    q.bindInt(QStringLiteral("X1"), day.month()).bindInt(QStringLiteral("X2"), day.year());
    q.exec();
    // The context is updated only after the statement has run.
    context.setWorkingMonth(day);
}

void WorkingPeriod::start(Connection &company, const QDate &day)
{
    Query q(company);
    q.add(QStringLiteral("Insert into ThisMonth (XMonth, XYear) values (:X1, :X2)"));
    q.bindInt(QStringLiteral("X1"), day.month()).bindInt(QStringLiteral("X2"), day.year());
    q.exec();
}

QString WorkingPeriod::findLogo(const QString &configDirectory)
{
    QString logo;
    // Each candidate that exists replaces the one found before it. With both logo.png and logo.bmp
    // present, logo.bmp is returned.
    for (const char *name : {"logo.png", "logo.jpg", "logo.bmp"}) {
        const QString path = QDir(configDirectory).filePath(QLatin1String(name));
        if (QFileInfo::exists(path))
            logo = path;
    }
    // Empty when none of the three files exists.
    return logo;
}
