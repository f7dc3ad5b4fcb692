#pragma once

#include "app/core/appearancesettings.h"

#include <QWidget>

class QCheckBox;
class QListWidget;
struct AppContext;

// "شاشة اختيار المظهر": tries styles on the running program and keeps the choice for the next start.
class TAppearance : public QWidget
{
    Q_OBJECT

public:
    explicit TAppearance(AppContext &context, QWidget *parent = nullptr);

    void saveSettings();

private:
    void applySelected();
    void openDialog();

    AppearanceSettings m_settings;
    QListWidget *m_styles = nullptr;
    QCheckBox *m_menus = nullptr;
    QCheckBox *m_dialogs = nullptr;
};
