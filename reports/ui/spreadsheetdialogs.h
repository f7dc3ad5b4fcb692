#pragma once

#include <QDate>
#include <QString>

#include <functional>

class QWidget;

// "<screen title> yyyy-MM-dd.xlsx", with characters a file name cannot hold replaced by "-".
QString Export_File_Name(const QString &screenTitle, const QDate &day);

// Asks where to save an export of the screen titled screenTitle, proposing
// Export_File_Name(screenTitle, today) in the documents folder. Empty when cancelled.
QString Ask_Export_Path(QWidget *parent, const QString &screenTitle);

// Asks for a workbook to import (.xls, .xlsx or .ods). Empty when cancelled.
QString Ask_Import_Path(QWidget *parent);

// Opens the file in the program the desktop associates with it; false if none would.
bool Open_With_Desktop(const QString &path);

// An export from a screen: asks where (Ask_Export_Path), writes there, showing a failure in
// Arabic, then opens the file. False when cancelled or not written.
bool Export_Spreadsheet(QWidget *screen, const QString &screenTitle, const std::function<void(const QString &path)> &write);
