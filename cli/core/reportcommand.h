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

// One way to ask for a report: the options it must be given, those it may be given, and the
// option or flag that chooses it where a report has several. The help prints it and the
// frame checks it, from this one table.
struct ReportForm
{
    QStringList required;   // options with a value that must be given
    QStringList optional;   // options with a value that may be given
    QStringList flags;
    QString selector;       // the option or flag, among those above, that chooses this form;
                            // empty for the form used when no other is chosen
    QString summary;        // one line for --help; empty: the report's own
};

// One report the command line can produce: what it is called, how it may be asked for beyond
// the options every report takes, and how its rows are made. The frame reads the options,
// checks them against the form given, opens the company, finds the heading and writes the
// output.
struct ReportCommandEntry
{
    QString name;
    QString summary;            // one line for --help
    std::vector<ReportForm> forms;
    std::function<ReportOutput(Connection &company, const CliOptions &options, const ReportHeadingText &heading)> run;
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
    int produce(const ReportCommandEntry &report, const QStringList &args, QTextStream &out, QTextStream &err);
    static QString usageOf(const ReportCommandEntry &report);
    // The form the given options choose; refuses a required option missing and one that
    // belongs to no form of the report as asked.
    static const ReportForm &formOf(const ReportCommandEntry &report, const CliOptions &options);

    std::vector<ReportCommandEntry> m_reports;
};

// The application "report" runs in: GUI-less, and able to lay out fonts when it prints a PDF.
std::unique_ptr<QCoreApplication> Report_Application(int &argc, char **argv);
