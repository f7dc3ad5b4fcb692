#pragma once

#include "cli/core/reportoutput.h"
#include "store/connectionsettings.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <memory>
#include <vector>

class Connection;
class QCoreApplication;
struct AppContext;

// The options of one report run, read with the checks and messages every report shares.
class ReportOptions
{
public:
    QHash<QString, QString> values;
    QSet<QString> flags;

    bool has(const QString &name) const { return values.contains(name); }
    bool flag(const QString &name) const { return flags.contains(name); }
    QString value(const QString &name) const { return values.value(name); }
    // The value of a required option; throws InputError naming it when missing.
    QString required(const QString &name) const;
    // yyyy-mm-dd; throws InputError for anything else.
    QDate date(const QString &name) const;
    int integer(const QString &name) const;
};

// Where a report prints: the company's name and footer from the register when it can be read.
struct ReportHeadingText
{
    QString companyName;
    QString footer;
};

// The name and footer the company's register row gives it (GenCompName, GenCompFooter), as a
// signed-in workstation prints them; its database name when the register cannot be read or
// holds no row for it, so a report never fails for want of a heading.
ReportHeadingText Report_Heading(AppContext &context, const QString &database);

// One report the command line can produce.
struct ReportCommandEntry
{
    QString name;
    QString summary;            // one line for --help
    QStringList options;        // options with a value, beyond the common ones
    QStringList flags;
    std::function<ReportOutput(Connection &company, const ReportOptions &options, const ReportHeadingText &heading)> run;
};

// sijallan-cli report NAME --company DB [options] [--format csv|xlsx|pdf] [--output FILE].
class ReportCommand
{
public:
    // Every family's reports; a new family adds its table here.
    static std::vector<ReportCommandEntry> allReports();

    explicit ReportCommand(std::vector<ReportCommandEntry> reports = allReports());
    // Arguments after "report"; "report NAME --help" prints that report's options. Throws
    // UsageError for a command line it cannot use and UserError for a refusal.
    int run(const QStringList &args, QTextStream &out, QTextStream &err);
    void help(QTextStream &out) const;
    // What an option's value looks like in a usage text: "--from" takes "YYYY-MM-DD".
    static QString placeholder(const QString &option);

private:
    int produce(const ReportCommandEntry &report, const QStringList &args, QTextStream &out);
    static QString usageOf(const ReportCommandEntry &report);

    std::vector<ReportCommandEntry> m_reports;
};

// The application "report" runs in: GUI-less, and able to lay out fonts when it prints a PDF.
std::unique_ptr<QCoreApplication> Report_Application(int &argc, char **argv);
