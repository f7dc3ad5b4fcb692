#include "access/ui/tauthenitication.h"
#include "app/core/appcontext.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/startup.h"
#include "shell/ui/toolbaricons.h"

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
    // Every window the program shows carries its icon, the sign-in first.
    QApplication::setWindowIcon(programIcon());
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

    StartUp::upgradeCompany(context);

    MainWindow window(context);
    window.showSignedIn();
    window.loadRights();
    window.showMaximized();
    return app.exec();
}
