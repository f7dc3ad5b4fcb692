#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// The fixed-asset reports of "sijallan-cli report": "depreciation" (one account's schedule at a
// date) and "assets" (an account's assets bought in a range, or a department's custody). Rows
// come from the same core classes the screens use; CSV goes to standard output unless a file
// is named, xlsx and pdf need one.
class AssetReports
{
public:
    static bool handles(const QString &report);
    // The usage lines of one report, or of both when none is named.
    static QString usage(const QString &report = {});
    // Throws UsageError for options it cannot use, UserError for a refusal or a server error.
    static int run(const QString &report, const QStringList &args, QTextStream &out);
};
