/*
 * Lists the style names, restyles the running program as the operator picks one, and saves the
 * picked name with two check-box flags through AppearanceSettings. A group of sample controls, and
 * a button that opens a file dialog, show how the current style looks on ordinary widgets and on a
 * dialog. The list starts on the style already stored in the context. The selection signal is
 * wired only afterwards, so opening the screen restyles nothing.
 */
#include "shell/ui/tappearance.h"

#include "app/core/appcontext.h"
#include "app/widgets/filedialogs.h"
#include "shell/ui/appearancestyles.h"
#include "app/widgets/messages.h"
#include "app/widgets/screenkit.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TAppearance::TAppearance(AppContext &context, QWidget *parent)
    : QWidget(parent), m_settings(AppearanceSettings::besideConfig(context.config))
{
    setObjectName(QStringLiteral("Appearance"));
    setWindowTitle(QStringLiteral("شاشة اختيار المظهر"));
    setLayoutDirection(Qt::LeftToRight);
    resize(560, 360);

    auto *menuBar = new QMenuBar(this);
    QMenu *file = menuBar->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("File1"));
    QAction *save = file->addAction(QStringLiteral("Save Settings"));
    save->setObjectName(QStringLiteral("SaveSettings1"));
    QAction *close = file->addAction(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("Close1"));
    file->addAction(QStringLiteral("File"))->setObjectName(QStringLiteral("File2"));
    menuBar->addMenu(QStringLiteral("Help"))->setObjectName(QStringLiteral("Help1"));

    m_styles = new QListWidget(this);
    m_styles->setObjectName(QStringLiteral("ListBox1"));
    m_styles->setSelectionMode(QAbstractItemView::SingleSelection);
    m_styles->setMinimumWidth(180);
    m_styles->addItems(GetStylesName());
    // Qt::MatchFixedString compares whole names, ignoring case. An empty stored name, or one no
    // longer in the list, leaves no row selected, and a save from that state stores an empty name.
    const QList<QListWidgetItem *> current = m_styles->findItems(context.xxStyleName, Qt::MatchFixedString);
    if (!context.xxStyleName.isEmpty() && !current.isEmpty())
        m_styles->setCurrentItem(current.first());
    else
        m_styles->setCurrentRow(-1);

    m_menus = new QCheckBox(QStringLiteral("تطبيق المظهر على القوائم"), this);
    m_menus->setObjectName(QStringLiteral("CheckBox1"));
    // The two boxes start from the flags the context holds; nothing is connected to them, so
    // changing one restyles nothing until a save.
    m_menus->setChecked(context.xxApplyMenus);
    m_dialogs = new QCheckBox(QStringLiteral("تطبيق المظهر على مربعات الحوار"), this);
    m_dialogs->setObjectName(QStringLiteral("CheckBox2"));
    m_dialogs->setChecked(context.xxApplyDialogs);

    auto *sample = new QGroupBox(this);
    sample->setObjectName(QStringLiteral("GroupBox1"));
    auto *panel = new QFrame(sample);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setMinimumHeight(44);
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(new QLabel(QStringLiteral("Panel"), panel), 0, Qt::AlignCenter);
    auto *radio = new QRadioButton(QStringLiteral("Radio Button"), sample);
    radio->setObjectName(QStringLiteral("RadioButton1"));
    radio->setChecked(true);
    auto *edit = new QLineEdit(sample);
    edit->setObjectName(QStringLiteral("Edit1"));
    edit->setText(QStringLiteral("Edit1"));
    auto *button = new QPushButton(QStringLiteral("Button"), sample);
    button->setObjectName(QStringLiteral("Button1"));
    auto *dialog = new QPushButton(QStringLiteral("Open Dialog"), sample);
    dialog->setObjectName(QStringLiteral("Button2"));
    auto *sampleLayout = new QVBoxLayout(sample);
    sampleLayout->addWidget(panel);
    sampleLayout->addWidget(radio);
    sampleLayout->addWidget(edit);
    auto *sampleButtons = new QHBoxLayout;
    sampleButtons->addWidget(button);
    sampleButtons->addWidget(dialog);
    sampleButtons->addStretch();
    sampleLayout->addLayout(sampleButtons);
    sampleLayout->addStretch();

    auto *right = new QVBoxLayout;
    right->addWidget(m_menus);
    right->addWidget(m_dialogs);
    right->addWidget(sample, 1);

    auto *body = new QHBoxLayout(this);
    body->setMenuBar(menuBar);
    body->addWidget(m_styles);
    body->addLayout(right, 1);

    // Only the operator's choice restyles the program; the initial selection is already applied.
    connect(m_styles, &QListWidget::currentRowChanged, this, &TAppearance::applySelected);
    connect(save, &QAction::triggered, this, &TAppearance::saveSettings);
    connect(close, &QAction::triggered, this, &QWidget::close);
    connect(dialog, &QPushButton::clicked, this, &TAppearance::openDialog);
}

// Runs on each row change. When the selection is cleared there is no current item and nothing
// happens. A style that applyStyle refuses is named in an error message.
void TAppearance::applySelected()
{
    QListWidgetItem *item = m_styles->currentItem();
    if (item && !applyStyle(item->text()))
        Messages::error(this, QStringLiteral("تعذر تطبيق المظهر «%1»").arg(item->text()));
}

// Saves whatever is shown now, even a style that failed to apply, together with both check-box
// states; with no row selected, the name saved is an empty string. Failures from the save are
// handled by ScreenKit::runAction.
void TAppearance::saveSettings()
{
    QListWidgetItem *item = m_styles->currentItem();
    ScreenKit::runAction(this, [&] {
        m_settings.save(item ? item->text() : QString(), m_menus->isChecked(), m_dialogs->isChecked());
    });
}

void TAppearance::openDialog()
{
    // The dialog only shows the current style on a file dialog; any file picked is not read.
    QFileDialog dialog(this);
    dialog.setDirectory(FileDialogs::startFolder());
    FileDialogs::run(dialog);
}
