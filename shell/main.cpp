/*
 * Starts the program. It answers --help and --version without a window, then sets the
 * application's name, direction, icon, Arabic Qt dialogs and font. It runs the first-start set-up
 * through FirstRun, prepares the context, asks for sign-in and finally shows the main window. Each
 * stage that cannot go on ends main: a cancellation returns 0 and a failure returns 1.
 */
#include "access/ui/tauthenitication.h"
#include "app/core/appconfig.h"
#include "app/core/appcontext.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/startup.h"
#include "shell/ui/toolbaricons.h"
#include "shell/ui/firstoperatordialog.h"
#include "shell/ui/firstrun.h"
#include "shell/ui/programhelp.h"
#include "app/core/appversion.h"
#include "app/core/runtimefiles.h"
#include "app/widgets/messages.h"
#include "app/widgets/qtarabic.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    // Answered before any window system is needed, so they work in a plain terminal.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Program_Help().toUtf8().constData(), stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("sijallan %s\n", GetAppVersion().toUtf8().constData());
            return 0;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sijallan Accounting System"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // The installed desktop entry and icon: the desktop's task bar shows them for this window.
    // Every window the program shows carries the icon, the sign-in first.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.sijallan.Sijallan"));
    QApplication::setWindowIcon(programIcon());
    // Qt's own dialogs (file choosers, print) in Arabic too.
    QtArabic::install(app);
    if (QFontDatabase::families().contains(QStringLiteral("Noto Sans Arabic")))
        QApplication::setFont(QFont(QStringLiteral("Noto Sans Arabic"), 10));

    QCommandLineParser parser;
    // --config-dir takes one value; when it is absent, parser.value gives an empty string, and
    // that is what both AppConfig::configDirectory and StartUp::prepare receive.
    const QCommandLineOption configDir(QStringLiteral("config-dir"), QStringLiteral("Folder holding info.txt"),
                                       QStringLiteral("dir"));
    parser.addOption(configDir);
    // process() ends the program on an option it does not know; --help, -h and --version never
    // reach it, because they were answered above.
    parser.process(app);

    {
        const QString configDirectory = AppConfig::configDirectory(parser.value(configDir));
        FirstRun firstRun({configDirectory, RuntimeFiles::userDataDirectory(),
                           RuntimeFiles::scriptsDirectory() + QStringLiteral("/mariadb-instance.sh"),
                           RuntimeFiles::program(QStringLiteral("sijallan-cli"))});
        QString problem;
        // The asker offers only a first operator, never an organisation's server; its
        // std::optional<Operator> converts to the std::optional<Choice> that FirstRun expects.
        const bool ready = firstRun.run(
            []() -> std::optional<FirstRun::Operator> {
                const QString name = qEnvironmentVariable("SIJALLAN_OPERATOR");
                const QString password = qEnvironmentVariable("SIJALLAN_OPERATOR_PASSWORD");
                // When both variables are set and non-empty, the dialog is skipped, so a set-up
                // can run with nobody at the screen.
                if (!name.isEmpty() && !password.isEmpty())
                    return FirstRun::Operator{name, password};
                FirstOperatorDialog dialog;
                if (dialog.exec() != QDialog::Accepted)
                    return std::nullopt;
                return FirstRun::Operator{dialog.operatorName(), dialog.password()};
            },
            problem);
        if (!ready) {
            // False with no problem text means the user cancelled the first-operator dialog, which
            // ends the program normally.
            if (problem.isEmpty())
                return 0;
            Messages::error(nullptr, problem);
            return 1;
        }
    }

    AppContext context;
    if (!StartUp::prepare(context, parser.value(configDir)))
        return 1;

    {
        // The sign-in sits in its own block, so its dialog is destroyed before the company is
        // upgraded and the main window opens.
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
