#pragma once

#include <QString>

// What `sijallan --help` prints; the manual page is made from the same text (the layout of
// the command line's help: "Heading:" lines, "  term" items, deeper lines continue them).
QString Program_Help();
