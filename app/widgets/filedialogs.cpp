#include "app/widgets/filedialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>

namespace {

const char *const kLastFolder = "files/lastFolder";

QSettings store()
{
    return QSettings(QStringLiteral("Sijallan"), QStringLiteral("Sijallan"));
}

} // namespace

QString FileDialogs::startFolder()
{
    const QString last = store().value(QLatin1String(kLastFolder)).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString FileDialogs::run(QFileDialog &dialog)
{
    dialog.setLayoutDirection(Qt::RightToLeft);
    // Right to left, the style draws an Arabic caption beside its icon partly off the button:
    // "احفظ" and "ألغِ" came out cut. The captions alone are whole.
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        button->setIcon(QIcon());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return {};
    store().setValue(QLatin1String(kLastFolder), QFileInfo(files.constFirst()).absolutePath());
    return files.constFirst();
}
