#pragma once

#include <QString>

// What `sijallan-cli --help` prints; the manual page is made from the same text, so the two
// cannot differ. Layout: "Heading:" lines start a section, "  term  text" lines an item,
// deeper-indented lines continue it.
namespace CliHelp {

QString full();
// The usage line and the commands, without what they do, for a command line that was not
// understood.
QString synopsis();

} // namespace CliHelp
