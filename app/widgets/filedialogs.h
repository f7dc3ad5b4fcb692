#pragma once

#include <QString>

class QFileDialog;

// Every file dialog of the program opens in one folder, the one the operator last chose a
// file in (kept between runs), else the documents folder, with its buttons wide enough for
// their Arabic captions.
class FileDialogs
{
public:
    static QString startFolder();
    // Runs the dialog; the file chosen, or empty when cancelled. Its folder is remembered.
    static QString run(QFileDialog &dialog);
};
