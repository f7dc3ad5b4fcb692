/*
 * Checks that Qt's own dialog texts reach the operator in Arabic once QtArabic::install has run on
 * the test application. The suite installs once, and every test first asserts that the install
 * succeeded. english() is the single yardstick for both tests: a text fails if it still holds an
 * ASCII letter. One test covers the standard buttons of a button box and a message box. The other
 * opens Qt's own file dialog and checks its column captions, the type shown for a folder, and
 * every visible label and button.
 */
#include "app/widgets/qtarabic.h"
#include "tests/support/guiapplication.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>

namespace {

// Words of Qt's own that reach the operator in English: any Latin letter.
bool english(const QString &text)
{
    // The pattern is static, so it is compiled once and reused for every text checked. Any single
    // ASCII letter is enough to count as English, while Arabic letters, digits and punctuation
    // pass. An empty text also passes, so emptiness is checked separately where it matters.
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    return latin.match(QString(text).remove(QLatin1Char('&'))).hasMatch();
}

class QtArabicTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // SetUpTestSuite runs once before the first test of the suite, so the application and its
        // translators are set up a single time. The result is kept in the shared static for every
        // test to read.
        installed = QtArabic::install(Gui_Application());
    }
    static inline bool installed = false;
};

TEST_F(QtArabicTest, StandardButtonsSpeakArabic)
{
    // If the translations could not be installed, the test stops here with a clear message instead
    // of failing on each English caption in turn.
    ASSERT_TRUE(installed) << "qt6-translations-l10n is not installed";
    const QDialogButtonBox::StandardButton kinds[] = {
        QDialogButtonBox::Ok,    QDialogButtonBox::Cancel, QDialogButtonBox::Yes,   QDialogButtonBox::No,
        QDialogButtonBox::Save,  QDialogButtonBox::Open,   QDialogButtonBox::Close, QDialogButtonBox::Apply,
        QDialogButtonBox::Retry, QDialogButtonBox::Abort,  QDialogButtonBox::Discard,
    };
    QDialogButtonBox box;
    for (QDialogButtonBox::StandardButton kind : kinds) {
        QAbstractButton *button = box.addButton(kind);
        EXPECT_FALSE(button->text().isEmpty());
        EXPECT_FALSE(english(button->text())) << button->text().toStdString();
    }
    // The title and text are Arabic already, so only the buttons that QMessageBox creates from the
    // standard flags can bring in English.
    QMessageBox question(QMessageBox::Question, QStringLiteral("سؤال"), QStringLiteral("نص"),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    for (QAbstractButton *button : question.buttons())
        EXPECT_FALSE(english(button->text())) << button->text().toStdString();
}

TEST_F(QtArabicTest, TheFileDialogSpeaksArabic)
{
    ASSERT_TRUE(installed) << "qt6-translations-l10n is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("reports")));
    QFileDialog dialog(nullptr, QStringLiteral("حفظ"), dir.path());
    // Qt's own widget dialog is needed: a native dialog would have no QFileSystemModel, labels or
    // buttons for findChild to reach.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setViewMode(QFileDialog::Detail);
    // Showing the dialog makes isVisible meaningful below, since widgets of a window never shown
    // are all invisible.
    dialog.show();

    auto *model = dialog.findChild<QFileSystemModel *>();
    ASSERT_NE(model, nullptr);
    // The columns, and what a folder is called in its type column.
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString caption = model->headerData(c, Qt::Horizontal).toString();
        EXPECT_FALSE(english(caption)) << caption.toStdString();
    }
    // The folder made above gives the model a directory entry whose type column text can be
    // compared with the Arabic word.
    const QModelIndex folder = model->index(QDir(dir.path()).filePath(QStringLiteral("reports")));
    ASSERT_TRUE(folder.isValid());
    EXPECT_EQ(model->type(folder), QStringLiteral("مجلد"));
    // Its captions and buttons.
    for (QLabel *label : dialog.findChildren<QLabel *>()) {
        // Hidden labels are skipped because the operator never sees them, whatever language they
        // hold.
        if (label->isVisible()) {
            EXPECT_FALSE(english(label->text())) << label->text().toStdString();
        }
    }
    for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>()) {
        // Buttons with no text, such as icon-only tool buttons, are skipped because they carry no
        // words to translate.
        if (button->isVisible() && !button->text().isEmpty()) {
            EXPECT_FALSE(english(button->text())) << button->text().toStdString();
        }
    }
    dialog.close();
}

} // namespace
