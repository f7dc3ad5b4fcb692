/*
 * Starts the desktop application. It reads the optional --config-dir option, loads the
 * configuration into an AppContext and shows the main window maximized. If the configuration
 * fails, it shows the error and exits with code 1.
 */
#include "app/core/appconfig.h"
#include "app/core/appcontext.h"
#include "app/core/configerror.h"
#include "app/ui/mainwindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sijallan Accounting System"));
    QApplication::setLayoutDirection(Qt::RightToLeft);

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption configDir(QStringLiteral("config-dir"), QStringLiteral("Folder holding info.txt"),
                                       QStringLiteral("dir"));
    parser.addOption(configDir);
    // With --help, process prints the help and ends the program.
    parser.process(app);

    AppContext context;
    try {
        // When --config-dir is absent, value returns an empty string, which configDirectory
        // receives as is.
        context.configure(AppConfig::load(AppConfig::configDirectory(parser.value(configDir))));
    } catch (const ConfigError &e) {
        // No window exists yet, so the message has no parent.
        QMessageBox::critical(nullptr, QApplication::applicationName(), e.message());
        return 1;
    }

    MainWindow window(context);
    window.showMaximized();
    return app.exec();
}
