#pragma once

#include <QString>
#include <QStringList>

struct AppContext;

// The platform's styles followed by the program's own ("Sijallan Light").
QStringList GetStylesName();

// Sets the style of the whole running program; false, with the look unchanged, for a name
// nobody offers. Names are matched without regard to case.
bool applyStyle(const QString &name);

// Start-up: reads the stored choice into the context and applies it. A style this workstation
// does not have is passed over silently and the default look stays.
void SetStyleFromINIFile(AppContext &context, const QString &configDirectory);
