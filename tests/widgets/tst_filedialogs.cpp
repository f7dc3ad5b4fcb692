#include "app/widgets/filedialogs.h"
#include "tests/support/guiapplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <functional>

namespace {

// Answers the next file dialog, which is modal and so reached by polling.
void Answer(const std::function<void(QFileDialog &)> &action)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(*dialog);
        }
    });
    timer->start();
}

class FileDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Gui_Application();
        // Settings of the test's own, not the operator's.
        QStandardPaths::setTestModeEnabled(true);
        QSettings(QStringLiteral("Sijallan"), QStringLiteral("Sijallan")).clear();
    }

    static QString choose(const QString &start, const QString &file)
    {
        QFileDialog dialog(nullptr, QStringLiteral("حفظ"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setDirectory(start);
        Answer([file](QFileDialog &d) {
            d.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(file);
            static_cast<QDialog &>(d).accept();
        });
        return FileDialogs::run(dialog);
    }
};

TEST_F(FileDialogsTest, EveryDialogStartsWhereAFileWasLastChosenElseInTheDocuments)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(FileDialogs::startFolder(), QDir(documents).exists() ? documents : QDir::homePath());
    QTemporaryDir first, second;
    EXPECT_EQ(choose(FileDialogs::startFolder(), first.filePath(QStringLiteral("a.xlsx"))), first.filePath(QStringLiteral("a.xlsx")));
    EXPECT_EQ(FileDialogs::startFolder(), first.path());
    EXPECT_EQ(choose(FileDialogs::startFolder(), second.filePath(QStringLiteral("b.pdf"))), second.filePath(QStringLiteral("b.pdf")));
    EXPECT_EQ(FileDialogs::startFolder(), second.path());
    // A cancelled dialog changes nothing; a folder since removed is not offered.
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    Answer([](QFileDialog &d) { d.reject(); });
    EXPECT_EQ(FileDialogs::run(dialog), QString());
    EXPECT_EQ(FileDialogs::startFolder(), second.path());
    second.remove();
    EXPECT_NE(FileDialogs::startFolder(), second.path());
}

TEST_F(FileDialogsTest, TheButtonsShowTheirArabicCaptionsWhole)
{
    // In Arabic, as the program shows Qt's own dialogs.
    static QTranslator arabic;
    if (!arabic.load(QStringLiteral("qtbase_ar"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        GTEST_SKIP() << "Qt's Arabic translation is not installed";
    QApplication::installTranslator(&arabic);
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList cut;
    Answer([&cut](QFileDialog &d) {
        // Right to left the style draws a caption beside an icon partly off its button
        // ("احفظ" and "ألغِ" came out cut, under a window manager at 1366×768): captions only.
        for (QPushButton *b : d.findChildren<QPushButton *>()) {
            if (b->isVisible() && !b->icon().isNull())
                cut << b->text();
        }
        d.reject();
    });
    FileDialogs::run(dialog);
    QApplication::removeTranslator(&arabic);
    EXPECT_EQ(cut, QStringList());
}

} // namespace
