/*
 * Holds the program's usage text as one UTF-8 raw string and hands it out as a QString. The text
 * covers the first-start choices, the command-line options, the exit statuses, the environment
 * variables and the files. It uses a layout of headings, two-space terms and deeper continuation
 * lines, which the printed help and the manual page both rely on.
 */
#include "shell/ui/programhelp.h"

namespace {

// A raw string, so quotes, backslashes and line breaks stand as written; the text runs from
// "Usage:" to the newline before the closing delimiter. Edits must keep the heading, term and
// continuation indentation, since the manual page is made from the same text.
const char kHelp[] = R"(Usage: sijallan [--config-dir DIR]

Sijallan is a general-ledger accounting program for organisations that keep their books in Arabic: the chart of accounts, journal entries, ledgers, trial balances, final statements and fixed assets, every company's books in a MariaDB database of its own, many workstations on one server.

On a workstation without info.txt the first start asks where the books are kept. "This computer only" sets up a private MariaDB server under the user's data folder (127.0.0.1 only), writes info.txt, creates the central database and a demo company with a year of entries and the first operator the dialog asks for; later starts start that server again or reuse it, and it stops when the last program that uses it quits, unless another client is still connected (sijallan-cli server status|start|stop). "The organisation's server" asks for the server, its port, the group and the workstation's database account, checks that they reach it, writes info.txt and starts nothing. A workstation whose info.txt names another server, or that finds an administrator's /etc/xdg/Qaydix/info.txt, uses that server and starts none. Then the sign-in window opens.

Options:
  --config-dir DIR
      The folder holding info.txt (else QAYDIX_DIR, else ~/.config/Qaydix when it holds one, else /etc/xdg/Qaydix when that does).
  -h, --help
      Prints this text.
  --version
      Prints the version.

Exit status:
  0
      The operator left the program, or cancelled the sign-in or the first-run set-up.
  1
      The program could not start: a configuration error, an unreachable server or a failed set-up, each shown in a message.

Environment:
  QAYDIX_DIR
      The folder holding info.txt when --config-dir is not given.
  XDG_CONFIG_HOME, XDG_DATA_HOME
      The bases of the default configuration folder and of the private server's folder.
  XDG_CONFIG_DIRS
      The folders searched for an administrator's Qaydix/info.txt (default /etc/xdg).
  QAYDIX_DB_PASSWORD, QAYDIX_CENTRAL_USER, QAYDIX_SCRAMBLE_KEY
      Win over the settings of the same meaning in info.txt.
  SIJALLAN_OPERATOR, SIJALLAN_OPERATOR_PASSWORD
      The first operator of an unattended first start; the dialog is not shown when both are set.

Files:
  ~/.config/Qaydix/info.txt
      The configuration: database server, database user, group, port, then key=value settings; readable by its owner only.
  /etc/xdg/Qaydix/info.txt
      The configuration of every user of the machine who has none of his own.
  ~/.local/share/sijallan/mariadb/
      The private MariaDB server: data, socket, log and port. Stop it (sijallan-cli server stop) and remove this folder and ~/.config/Qaydix to remove the user's books and settings.
  /usr/lib/sijallan/mariadb-instance.sh
      Starts and stops the private server.
  /usr/share/doc/sijallan/guide.pdf
      The user's guide, in Arabic.
)";

} // namespace

// Decodes the bytes as UTF-8 on each call, so the text may carry non-ASCII characters.
QString Program_Help()
{
    return QString::fromUtf8(kHelp);
}
