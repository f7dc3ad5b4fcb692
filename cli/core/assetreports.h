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
    static QString usage();
    // The exit code: 0 done, 2 for options it cannot use, 1 for a refusal or a server error;
    // each fault is one line on err.
    static int run(const QString &report, const QStringList &args, QTextStream &out, QTextStream &err);
};
