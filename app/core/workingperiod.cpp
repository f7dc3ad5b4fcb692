#include "app/core/workingperiod.h"

#include "app/core/appcontext.h"
#include "store/ledger/lookups.h"
#include "store/query.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

const QStringList &WorkingPeriod::monthNames()
{
    static const QStringList names = {
        QStringLiteral("يناير"), QStringLiteral("فبراير"), QStringLiteral("مارس"), QStringLiteral("ابريل"),
        QStringLiteral("مايو"), QStringLiteral("يونيو"), QStringLiteral("يوليو"), QStringLiteral("اغسطس"),
        QStringLiteral("سبتمبر"), QStringLiteral("اكتوبر"), QStringLiteral("نوفمبر"), QStringLiteral("ديسمبر")};
    return names;
}

WorkingPeriod::Stored WorkingPeriod::load(Connection &company)
{
    return {Stored_Month(company), std::clamp(Stored_Year(company), kFirstYear, kLastYear)};
}

void WorkingPeriod::update(AppContext &context, int month, int year)
{
    Query q(context.companyConnection);
    q.add(QStringLiteral("Update ThisMonth Set XMonth= :X1, XYear= :X2"));
    q.bindInt(QStringLiteral("X1"), month).bindInt(QStringLiteral("X2"), year);
    q.exec();
    context.setPeriod(month, year);
}

QString WorkingPeriod::findLogo(const QString &configDirectory)
{
    QString logo;
    for (const char *name : {"logo.png", "logo.jpg", "logo.bmp"}) {
        const QString path = QDir(configDirectory).filePath(QLatin1String(name));
        if (QFileInfo::exists(path))
            logo = path;
    }
    return logo;
}
