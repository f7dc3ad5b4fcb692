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
#include <vector>

class Connection;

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
    // Arguments after "report". Problems give one line on err and a non-zero result.
    int run(const QStringList &args, QTextStream &out, QTextStream &err);
    void help(QTextStream &out) const;

private:
    int produce(const ReportCommandEntry &report, const QStringList &args, QTextStream &out, QTextStream &err);

    std::vector<ReportCommandEntry> m_reports;
};

// The command line's entry for "report": a GUI-less application that can still lay out fonts.
int Report_Main(int argc, char **argv);
