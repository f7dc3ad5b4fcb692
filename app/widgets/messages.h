#pragma once

#include <QString>

class QWidget;

// Arabic message boxes with the icon kinds the screens use. Each box is a QMessageBox with
// objectName "Message" so that tests can find and answer it.
class Messages
{
public:
    enum class Kind { Error, Warning, Confirmation, Information };

    static void show(QWidget *parent, Kind kind, const QString &text);
    static void error(QWidget *parent, const QString &text) { show(parent, Kind::Error, text); }
    static void warning(QWidget *parent, const QString &text) { show(parent, Kind::Warning, text); }
    static void confirmation(QWidget *parent, const QString &text) { show(parent, Kind::Confirmation, text); }
    // True on "نعم". An Error kind asks as a warning.
    static bool askYesNo(QWidget *parent, Kind kind, const QString &text);
};
