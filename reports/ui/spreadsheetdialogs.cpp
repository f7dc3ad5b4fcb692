/*
 * Offers file choosers for spreadsheet export and import, and the export round trip built on them.
 * Export_Spreadsheet gets a path from Ask_Export_Path, which proposes a name from
 * Export_File_Name. The caller's writer runs through ScreenKit::runAction only once a path is
 * chosen, and the desktop opens the file only when it was written. Both choosers go through
 * Run_File_Dialog, so they share one object name and FileDialogs::run.
 */
#include "reports/ui/spreadsheetdialogs.h"

#include "app/widgets/filedialogs.h"
#include "app/widgets/screenkit.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QRegularExpression>
#include <QUrl>

namespace {

QString Run_File_Dialog(QFileDialog &dialog)
{
    dialog.setObjectName(QStringLiteral("SpreadsheetFileDialog"));
    return FileDialogs::run(dialog);
}

}

QString Export_File_Name(const QString &screenTitle, const QDate &day)
{
    // Backslash, slash, colon, star, question mark, double quote, angle brackets, bar and control
    // characters are each replaced by a hyphen, so "Sales: A/B" becomes "Sales- A-B".
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1F]"));
    QString title = screenTitle.simplified();
    title.replace(forbidden, QStringLiteral("-"));
    const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
    // A title that is empty after simplified(), such as one of only spaces, leaves just the date
    // before the suffix.
    return (title.isEmpty() ? date : title + QLatin1Char(' ') + date) + QStringLiteral(".xlsx");
}

QString Ask_Export_Path(QWidget *parent, const QString &screenTitle)
{
    QFileDialog dialog(parent, QStringLiteral("حفظ الجدول في ملف"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Excel (*.xlsx)"));
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    dialog.setDirectory(FileDialogs::startFolder());
    dialog.selectFile(Export_File_Name(screenTitle, QDate::currentDate()));
    return Run_File_Dialog(dialog);
}

QString Ask_Import_Path(QWidget *parent)
{
    QFileDialog dialog(parent, QStringLiteral("اختيار ملف للاستيراد"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Excel (*.xls *.xlsx)"), QStringLiteral("OpenDocument (*.ods)")});
    dialog.setDirectory(FileDialogs::startFolder());
    return Run_File_Dialog(dialog);
}

bool Open_With_Desktop(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool Export_Spreadsheet(QWidget *screen, const QString &screenTitle, const std::function<void(const QString &path)> &write)
{
    const QString path = Ask_Export_Path(screen, screenTitle);
    if (path.isEmpty())
        return false;
    const bool saved = ScreenKit::runAction(screen, [&] { write(path); });
    if (saved)
        Open_With_Desktop(path);
    return saved;
}
