#pragma once

#include <QString>

// Where the files the programs read at run time live. An installed program finds them beside
// its own bin/ folder (share/sijallan, lib/sijallan); a program run from its build tree finds
// them in the source tree it was built from.
namespace RuntimeFiles {

// The demo company's data and the other read-only files (SIJALLAN_DATA_DIR wins).
QString dataDirectory();
// The private-server script (mariadb-instance.sh).
QString scriptsDirectory();
// Another program of this installation (sijallan-cli): beside this one, else in its build folder.
QString program(const QString &name);
// The folder of the user's private server and its first-run markers:
// $XDG_DATA_HOME/sijallan, default ~/.local/share/sijallan.
QString userDataDirectory();

} // namespace RuntimeFiles
