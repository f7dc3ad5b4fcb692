#pragma once

#include <QString>
#include <QStringList>

class Connection;
struct AppContext;

// The working month and year kept in the company's `thismonth`, and the logo printed on
// vouchers and reports.
class WorkingPeriod
{
public:
    // The years the program keeps books for; date fields and year spinners stay inside them.
    static constexpr int kFirstYear = 2000;
    static constexpr int kLastYear = 2099;

    static const QStringList &monthNames();   // "يناير" … "ديسمبر"

    struct Stored { int month; int year; };
    // The stored period (today's when none), the year clamped to 2000 … 2099.
    static Stored load(Connection &company);
    // Sets every row of `thismonth` (none while it is empty), then the context's period.
    static void update(AppContext &context, int month, int year);

    // The logo in the configuration folder; with several, .bmp wins over .jpg over .png.
    static QString findLogo(const QString &configDirectory);
};
