#pragma once

#include "cli/core/clioptions.h"
#include "cli/core/reportoutput.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <memory>
#include <vector>

class Connection;
class QCoreApplication;
struct AppContext;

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

// One report the command line can produce: what it is called, the options it takes beyond
// those every report takes, and how its rows are made. The frame reads the options, opens the
// company, finds the heading and writes the output.
struct ReportCommandEntry
{
    QString name;
    QString summary;            // one line for --help
    QStringList options;        // options with a value, beyond the common ones
    QStringList flags;
    std::function<ReportOutput(Connection &company, const CliOptions &options, const ReportHeadingText &heading)> run;
    // The usage lines where the report has more than one form; else they are made from the options.
    QString usage;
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
