// Takes the user's guide's pictures from the real program: signs in through the sign-in window
// to a company set up by docs/guide/screenshots.sh, opens each screen as its menu item would
// and saves what the operator sees.
//   guide_shots --config-dir DIR --operator NAME --output DIR   (password: SIJALLAN_OPERATOR_PASSWORD)
#include "access/ui/tauthenitication.h"
#include "app/core/appconfig.h"
#include "app/core/appcontext.h"
#include "app/widgets/qtarabic.h"
#include "shell/ui/firstoperatordialog.h"
#include "shell/ui/mainbackground.h"
#include "shell/ui/mainwindow.h"
#include "store/query.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDateEdit>
#include <QSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMdiSubWindow>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Set once from --output in main and read by save for every picture.
QString outputDir;
// Each missing control, failed save, entry that does not open or command that opens no screen adds
// one. The run still takes every other picture, and main returns 1 if any occurred.
int failures = 0;

// Runs the event loop for at least ms milliseconds, in slices of up to 10 ms each, so layout,
// repaints and queued signals finish before a picture. The wait is 150 ms by default and 400 after
// a screen is prepared.
void settle(int ms = 150)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Grabs the widget as painted into name.png in the output folder; for example, "sign-in" becomes
// sign-in.png there. The path is printed on stdout on success, and a failure goes to stderr and is
// counted.
void save(QWidget *widget, const QString &name)
{
    settle();
    const QString path = QDir(outputDir).filePath(name + QStringLiteral(".png"));
    if (!widget->grab().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        ++failures;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

// Finds a control by object name among all descendants. A missing one is reported with the
// parent's object name and counted, and null is returned, so each caller checks before use.
template <typename W> W *child(QWidget *parent, const char *name)
{
    W *w = parent->findChild<W *>(QString::fromLatin1(name));
    if (!w) {
        std::fprintf(stderr, "%s has no control %s\n", qPrintable(parent->objectName()), name);
        ++failures;
    }
    return w;
}

// What the operator would type before the picture is taken.
void type(QWidget *screen, const char *name, const QString &text)
{
    if (auto *edit = child<QLineEdit>(screen, name)) {
        edit->setText(text);
        // setText does not emit editingFinished, so the signal is emitted by hand and whatever is
        // connected to it runs as if the operator had left the field.
        edit->editingFinished();
    }
}
void pickDate(QWidget *screen, const char *name, const QDate &date)
{
    if (auto *edit = child<QDateEdit>(screen, name))
        edit->setDate(date);
}
void press(QWidget *screen, const char *name)
{
    if (auto *button = child<QAbstractButton>(screen, name))
        button->click();
}

// The screens of the guide, each by its command, the picture's name and what is typed first.
struct Shot
{
    // Command name passed to MainWindow::openCommand.
    const char *command;
    // File name of the picture, without .png.
    const char *picture;
    // Left empty for screens pictured as they open; otherwise called with the screen and the
    // working year before the picture.
    std::function<void(QWidget *screen, int year)> prepare;
};

const std::vector<Shot> &shots()
{
    // Built once, on the first call. Pictures are taken in this order.
    static const std::vector<Shot> s = {
        {"accounts.chart", "chart-of-accounts", {}},
        {"entries.journal", "journal-entry", {}},
        {"entries.modify", "entry-modification", {}},
        {"ledgers.accountMovement", "account-movement",
         [](QWidget *screen, int year) {
             type(screen, "E1", QStringLiteral("12"));
             // The dates span the working year passed in, which main takes from context.GenDate.
             pickDate(screen, "DTP33", QDate(year, 1, 1));
             pickDate(screen, "DTP44", QDate(year, 12, 31));
             press(screen, "B1");
         }},
        {"ledgers.analytical", "analytical-ledger",
         [](QWidget *screen, int year) {
             type(screen, "E1", QStringLiteral("120102001"));
             pickDate(screen, "DTP1", QDate(year, 1, 1));
             pickDate(screen, "DTP2", QDate(year, 12, 31));
             press(screen, "B1");
         }},
        {"statements.trialBalance", "trial-balance",
         [](QWidget *screen, int year) {
             if (auto *byDate = child<QCheckBox>(screen, "chk1"))
                 byDate->setChecked(true);
             pickDate(screen, "dtp1", QDate(year, 1, 1));
             pickDate(screen, "dtp2", QDate(year, 12, 31));
             if (auto *level = child<QSpinBox>(screen, "se1"))
                 level->setValue(2);
             // The button is pressed after every field is set, so the screen works with the whole
             // year at level 2.
             press(screen, "B1");
         }},
        {"statements.trading", "trading-account", {}},
        {"statements.balanceSheet", "balance-sheet", [](QWidget *screen, int) { press(screen, "B1"); }},
        {"assets.rates", "depreciation-rates", {}},
        {"assets.add", "asset-register", {}},
        {"assets.schedule", "depreciation-schedule", {}},
        {"access.newOperator", "new-operator", {}},
        {"access.rights", "operator-rights", {}},
    };
    return s;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Direction and Arabic support are set before any window exists, so every screen is laid out
    // from the start.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QtArabic::install(app);
    // The font is set only when installed; otherwise the pictures use the default font.
    if (QFontDatabase::families().contains(QStringLiteral("Noto Sans Arabic")))
        QApplication::setFont(QFont(QStringLiteral("Noto Sans Arabic"), 10));

    QCommandLineParser parser;
    const QCommandLineOption configDir(QStringLiteral("config-dir"), QStringLiteral("Folder holding info.txt"), QStringLiteral("dir"));
    const QCommandLineOption operatorName(QStringLiteral("operator"), QStringLiteral("Operator to sign in as"), QStringLiteral("name"));
    const QCommandLineOption output(QStringLiteral("output"), QStringLiteral("Folder for the pictures"), QStringLiteral("dir"));
    parser.addOptions({configDir, operatorName, output});
    // process() stops the program with a message on unknown options. mkpath creates the output
    // folder and any missing parents.
    parser.process(app);
    outputDir = parser.value(output);
    QDir().mkpath(outputDir);

    {
        // The first-operator dialog is only filled and pictured, never accepted, and it is
        // destroyed at the closing brace.
        FirstOperatorDialog first;
        first.show();
        child<QLineEdit>(&first, "OperatorName")->setText(parser.value(operatorName));
        child<QLineEdit>(&first, "Password")->setText(QStringLiteral("password"));
        child<QLineEdit>(&first, "Confirmation")->setText(QStringLiteral("password"));
        save(&first, QStringLiteral("first-run"));
    }

    AppContext context;
    // The context is configured from --config-dir before the sign-in window is built from it.
    context.configure(AppConfig::load(parser.value(configDir)));
    {
        TAuthenitication signIn(context);
        signIn.show();
        settle();
        auto *companies = child<QComboBox>(&signIn, "CCB1");
        auto *operators = child<QComboBox>(&signIn, "CB1");
        auto *password = child<QLineEdit>(&signIn, "Edit2");
        auto *login = child<QAbstractButton>(&signIn, "SpeedButton1");
        // Without these four controls the sign-in cannot go on, so the run stops with 1 rather
        // than counting a failure.
        if (!companies || !operators || !password || !login)
            return 1;
        companies->setCurrentIndex(0);
        // The first company and the operator named by --operator are chosen. The password comes
        // from the environment, not the command line.
        operators->setCurrentIndex(operators->findText(parser.value(operatorName)));
        password->setText(qEnvironmentVariable("SIJALLAN_OPERATOR_PASSWORD"));
        // Pictured with the fields filled, before the click.
        save(&signIn, QStringLiteral("sign-in"));
        login->click();
        settle();
        // After settling, the dialog's result tells whether the click accepted the sign-in.
        if (signIn.result() != QDialog::Accepted) {
            std::fprintf(stderr, "the sign-in was refused\n");
            return 1;
        }
    }

    MainWindow window(context);
    window.showSignedIn();
    window.loadRights();
    // A fixed size of 1366 by 900 gives every picture taken inside the main window the same frame.
    window.resize(1366, 900);
    window.show();
    save(&window, QStringLiteral("main-window"));

    // Entry 1, dated the first of January of the working year, is opened for viewing. The
    // sub-windows are closed afterwards, so the first screen opens on an empty background.
    if (QWidget *entry = window.showEntry(QStringLiteral("1"), QDate(context.GenDate.year(), 1, 1), ScreenHost::EntryUse::View)) {
        save(&window, QStringLiteral("entry-view"));
        window.background()->closeAllSubWindows();
        settle();
    } else {
        std::fprintf(stderr, "entry 1 of %d did not open\n", context.GenDate.year());
        ++failures;
    }

    for (const Shot &shot : shots()) {
        QWidget *screen = window.openCommand(QString::fromLatin1(shot.command));
        if (!screen) {
            std::fprintf(stderr, "%s opened no screen\n", shot.command);
            ++failures;
            continue;
        }
        // A screen hosted in an MDI sub-window is moved to the same corner each time.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(screen->parentWidget()))
            frame->move(8, 8);
        if (shot.prepare) {
            shot.prepare(screen, context.GenDate.year());
            settle(400);
        }
        // A screen that is its own top-level window is grabbed alone. One inside the main window
        // is pictured with the whole window around it.
        save(screen->isWindow() ? screen : static_cast<QWidget *>(&window), QString::fromLatin1(shot.picture));
        // Sub-windows and a top-level screen are both closed before the next command, so no screen
        // shows behind the next one.
        window.background()->closeAllSubWindows();
        if (screen && screen->isWindow())
            screen->close();
        settle();
    }
    // Any counted failure gives 1, even though every picture that could be taken was saved.
    return failures == 0 ? 0 : 1;
}
