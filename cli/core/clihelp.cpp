/*
 * Keeps the tool's help as two raw UTF-8 string literals and derives two texts from them. full()
 * joins both literals unchanged: the usage line and the commands with their descriptions, then the
 * connection options, exit statuses, environment and files. synopsis() reads only the first
 * literal and keeps part of it by indentation, so it depends on that text's layout: headings at
 * the margin, command lines indented two spaces, descriptions indented six. Changing that
 * indentation changes what synopsis() shows.
 */
#include "cli/core/clihelp.h"

#include <QStringList>

namespace {

// The usage line and the commands; kDetails follows them in the full text.
const char kSynopsis[] = R"(Usage: sijallan-cli COMMAND [OPTIONS]

Commands:
  init [--config-dir DIR] [--admin-user USER] [--admin-socket PATH] [--admin-password-env VAR] [--company-db NAME] [--operator NAME] [--private-instance] [--no-demo] [--data-dir DIR] [--year Y] [--rekey-accounts]
      Sets up a server: the central database, the group, the database users and their grants (each company of the register by its exact name), the first company (by default with the demo chart and a year of entries) and the first operator, whose password is read from SIJALLAN_OPERATOR_PASSWORD or asked twice without echo. Safe to run again: each step only adds what is missing. Refuses to make accounts with the built-in db_password or scramble_key, an administrator's account as a workstation account, and a company name that begins the central database's or the server's own; an account found with another password keeps it unless --rekey-accounts is given.
  words AMOUNT
      Prints the amount in Arabic words.
  schema --company DB [--empty-rights] [connection options]
      Brings a company database up to date (missing tables, indexes and keys, InnoDB throughout; rows are never touched), recomputes the kept account totals where they differ from the ledger and prints what it changed. A Rights table gone from a company this program set up is reported, not made afresh; --empty-rights makes it, empty.
  report NAME --company DB [options] [--format csv|xlsx|pdf] [--output FILE]
      Prints a ledger listing, a trial balance, a final statement or an asset list; sijallan-cli report --help lists the reports and their options, sijallan-cli report NAME --help those of one report. A PDF carries the company's name and footer from the register; in CSV a text cell beginning with =, +, - or @ gets a leading ' so that a spreadsheet opens it as text.
  company create --from DB --name NAME [--english-name TEXT] [--header TEXT] [--footer TEXT] [--config-dir DIR] [--opening-entry-at YYYY-MM-DD --result-account ACC [--carry-unassigned] [--preview]]
      Creates a new company (or financial year) of the configured group with the chart, rights and operators of DB. With --opening-entry-at (the last day of DB's finished year) it opens the next financial year: entry 1, dated the next day, carries each balance-sheet account's balance, the closing stock as the opening stock and the year's result on ACC (an equity account of the balance sheet, of the chart's deepest level), and DB is locked through that date; all of it or nothing. A balance on an account outside every statement list is refused unless --carry-unassigned carries it as it stands. --preview prints the entry's lines (account, name, debit, credit, tab-separated), its totals and the result, and creates nothing.
  company list [--config-dir DIR]
      Prints the group's companies: number, database, Arabic and English name.
  operator add|remove|password NAME [--config-dir DIR]
      Adds an operator (with no rights until granted), removes one (his name stays taken) or sets his password; the password is read from SIJALLAN_OPERATOR_PASSWORD or asked twice without echo.
  operator list [--company DB] [--config-dir DIR]
      Lists the active operators, their level and whether the company's rights bind them ("غير مقيد" when not); without --company, the group's first company.
  check --company DB [connection options]
      Checks the books, the audit trail's chain included, and prints the hash the trail ends with; exit status 1 when something was found, 2 when the check could not run.
  audit --company DB [--from YYYY-MM-DD] [--to YYYY-MM-DD] [connection options]
      Lists the audit trail, one tab-separated line per change, sign-in and failed sign-in.
  backup --company DB --output FILE [connection options]
      Writes an SQL copy of the company in one consistent snapshot (mariadb-dump), readable by its owner only; a failed backup leaves no file and an older FILE as it was.
  restore --company NEWDB [--name NAME] FILE [connection options]
      Reads such a copy into a new database, after checking the whole file: a file that is not a complete mariadb-dump copy of one company, or that names another database, touches accounts or rights or holds client commands, is refused before anything is written. The statements run under a temporary account with rights on NEWDB alone. The database accounts of info.txt get their grant on NEWDB and it is registered in the configured group under NAME (default NEWDB). An existing database is refused and a failed restore leaves none behind.
  import-entries --company DB --operator NAME FILE [connection options]
      Registers journal entries from a CSV, xlsx or ods file, all or none; the operator's password is read from SIJALLAN_OPERATOR_PASSWORD or asked without echo.
  lock --company DB (--show | --operator NAME (--through YYYY-MM-DD [--lower] | --remove)) [connection options]
      Shows or moves the company's lock date: no entry dated on or before it is registered, changed, renumbered or deleted. Only an operator of level 3 or above moves it; his password is read from SIJALLAN_OPERATOR_PASSWORD or asked without echo. A date before the present one needs --lower, a date after the end of this year is refused; --remove takes the lock away. Each change is written to the audit trail.
  server status|stop
  server start [--config-dir DIR]
      The user's private database server (~/.local/share/sijallan/mariadb), which the program sets up on its first start on "this computer only", starts when it starts and stops when the last program that uses it quits, unless another client is still connected. status says whether it runs, its port, its connections and whether a running program holds it; start starts it for the command line (an info.txt that names it follows it to a new port); stop stops it unless a program holds it or a client is connected. Removing the folder after stop removes the user's books on that server.
  --help
      Prints this text.
  --version
      Prints the version.
)";

// The second half of the full text, which synopsis() never reads. It begins with a line break
// because kSynopsis already ends with the newline after "Prints the version.". Joining the two
// therefore leaves exactly one blank line before "Connection options:", as between the other
// sections. Its items keep the same layout as the commands: the term indented two spaces, its text
// six.
const char kDetails[] = R"(
Connection options:
  --config-dir DIR
      The folder holding info.txt (else QAYDIX_DIR, else ~/.config/Qaydix when it holds one, else /etc/xdg/Qaydix when that does).
  --admin-user USER
      The administrator account to sign in as (default root). Without an administrator option, check, audit, import-entries and lock reach the company through the database account of info.txt, as report does, and backup and restore sign in as company create does: the admin_user= account of info.txt with the group's stored password.
  --admin-socket PATH
      Signs in through this local socket instead of the configured server.
  --admin-password-env VAR
      The name of the environment variable holding the administrator's password; passwords are never taken from the command line.

Exit status:
  0
      Done.
  1
      Refused, with the reason in one line on standard error (bad input, a database error, a configuration error); for check, something was found.
  2
      The command line was not understood; for check, also a check that could not run.

Environment:
  QAYDIX_DIR
      The folder holding info.txt when --config-dir is not given.
  QAYDIX_DB_PASSWORD, QAYDIX_CENTRAL_USER, QAYDIX_SCRAMBLE_KEY
      Win over the settings of the same meaning in info.txt.
  SIJALLAN_OPERATOR_PASSWORD
      The operator's password for init, operator, import-entries and lock.
  SIJALLAN_DATA_DIR
      The folder holding the demo company's data (demo/chart.csv, demo/entries.csv).

Files:
  ~/.config/Qaydix/info.txt
      The configuration: database server, database user, group, port, then key=value settings.
  /etc/xdg/Qaydix/info.txt
      The configuration of every user of the machine who has none of his own (the folders of XDG_CONFIG_DIRS, default /etc/xdg).
  ~/.local/share/sijallan/mariadb
      The private database server's data, socket, log and port.
  /usr/share/sijallan/demo/
      The demo company's chart of accounts and entries.
)";

} // namespace

// Derived from kSynopsis by filtering it rather than writing the list out a second time. A command
// line added there appears here with no second edit.
QString CliHelp::synopsis()
{
    // The commands without what they do; --help has the rest.
    QString text;
    // Splitting with SkipEmptyParts drops the blank line after the usage line and the empty piece
    // after the final newline. Each kept line gets its own '\n' back, so the result has no blank
    // lines: "Usage: …" is followed directly by "Commands:".
    for (const QString &line : QString::fromUtf8(kSynopsis).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Only the description lines start with six spaces. The usage line, "Commands:" and
        // two-space command lines such as "  words AMOUNT" are kept, while "      Prints the
        // amount in Arabic words." is dropped. A command line indented six or more would vanish,
        // and a description indented less than six would stay. "  server status|stop" and "
        // server start [--config-dir DIR]" both survive as separate lines, since each is a command
        // line of its own.
        if (!line.startsWith(QLatin1String("      ")))
            text += line + QLatin1Char('\n');
    }
    // The pointer line is added after the filtering, so it appears only in the synopsis and never
    // in full().
    return text + QStringLiteral("sijallan-cli --help says what each command does.\n");
}

// Unlike synopsis(), nothing is filtered: both literals are returned whole, in order, including
// the exit status, environment and files sections.
QString CliHelp::full()
{
    // fromUtf8 is needed because the literals hold non-ASCII text, such as the Arabic "غير مقيد"
    // in the operator list entry. Decoding the bytes any other way would garble those characters.
    return QString::fromUtf8(kSynopsis) + QString::fromUtf8(kDetails);
}
