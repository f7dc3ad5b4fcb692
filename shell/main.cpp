#include "access/ui/tauthenitication.h"
#include "app/core/appcontext.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/startup.h"
#include "app/widgets/messages.h"
#include "store/companyschema.h"
#include "store/dberror.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sijallan Accounting System"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // Qt's own dialogs (file choosers, print) in Arabic too.
    QTranslator qtArabic;
    if (qtArabic.load(QStringLiteral("qtbase_ar"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtArabic);
    if (QFontDatabase::families().contains(QStringLiteral("Noto Sans Arabic")))
        QApplication::setFont(QFont(QStringLiteral("Noto Sans Arabic"), 10));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption configDir(QStringLiteral("config-dir"), QStringLiteral("Folder holding info.txt"),
                                       QStringLiteral("dir"));
    parser.addOption(configDir);
    parser.process(app);

    AppContext context;
    if (!StartUp::prepare(context, parser.value(configDir)))
        return 1;

    {
        TAuthenitication signIn(context);
        if (signIn.exec() != QDialog::Accepted)
            return 0;
    }

    try {
        const TableKeys::Report keys = CompanySchema::upgrade(context.companyConnection);
        // Duplicates an older company holds keep a key from being added; the books work on.
        if (!keys.problems.isEmpty())
            Messages::warning(nullptr, QStringLiteral("تعذر تحديث بعض جداول الجهة:\n") + keys.problems.join(QLatin1Char('\n')));
    } catch (const DbError &e) {
        // Without the upgrade the affected screens report their own errors; say why once.
        Messages::warning(nullptr, QStringLiteral("تعذر تحديث جداول الجهة:\n") + e.message());
    }

    MainWindow window(context);
    window.showSignedIn();
    window.loadRights();
    window.showMaximized();
    return app.exec();
}
