#pragma once

#include <QString>

// Where the files the programs read at run time live: beside the program's own folder, in
// share/sijallan and lib/sijallan. An installed program finds them under its prefix; the
// build tree links the same two folders to the source, so a program run from there finds them
// the same way and no path of the build machine is compiled in.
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
