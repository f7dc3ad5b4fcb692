#pragma once

#include <QDialog>

struct AppContext;

// Product name and version, with the Qt and server versions for support calls.
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(AppContext &context, QWidget *parent = nullptr);
};
