#pragma once

class QCoreApplication;

// Qt's own buttons and dialogs (the file chooser, printing, the standard Yes and No) in Arabic:
// Qt's catalogue of its base module, and the few words of the file chooser that catalogue has
// none for ("Folder" in its type column).
class QtArabic
{
public:
    // For as long as `app` runs; false when Qt's catalogue is not installed
    // (qt6-translations-l10n), the program then speaking English in those places.
    static bool install(QCoreApplication &app);
};
