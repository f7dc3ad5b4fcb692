/*
 * Installs Qt's Arabic base catalogue when it is found, and always a small translator for the file
 * chooser's type words; both live as children of the application.
 */
#include "app/widgets/qtarabic.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// What the file chooser calls an entry that is no file of a known kind.
class FileKinds : public QTranslator
{
public:
    using QTranslator::QTranslator;

    // Reports itself non-empty although it loads no catalogue file.
    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // An empty string means no translation here, so other translators or the English source
        // answer.
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        static const struct { const char *english; const char *arabic; } words[] = {
            {"Folder", "مجلد"},
            {"File Folder", "مجلد"},
            {"Drive", "قرص"},
            {"Shortcut", "اختصار"},
            {"Alias", "اختصار"},
            {"Unknown", "غير معروف"},
        };
        for (const auto &w : words) {
            if (qstrcmp(sourceText, w.english) == 0)
                return QString::fromUtf8(w.arabic);
        }
        return {};
    }
};

} // namespace

bool QtArabic::install(QCoreApplication &app)
{
    auto *catalogue = new QTranslator(&app);
    const bool found = catalogue->load(QStringLiteral("qtbase_ar"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (found)
        QCoreApplication::installTranslator(catalogue);
    else
        delete catalogue;
    // Installed last, it is searched before the catalogue, which still answers every other
    // context.
    QCoreApplication::installTranslator(new FileKinds(&app));
    return found;
}
