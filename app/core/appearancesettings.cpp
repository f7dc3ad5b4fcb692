/*
 * Keeps the chosen look in an INI file beside info.txt through QSettings: load fills the context's
 * three xx fields, and save writes all three keys at once.
 */
#include "app/core/appearancesettings.h"

#include "app/core/appconfig.h"
#include "app/core/appcontext.h"
#include "store/inputerror.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

// "Group/key" paths, which QSettings' INI format stores as keys under section AppStyle.
const QString kStyleName = QStringLiteral("AppStyle/StyleName");
const QString kApplyMenus = QStringLiteral("AppStyle/ApplyMenus");
const QString kApplyDialogs = QStringLiteral("AppStyle/ApplyDialogs");

} // namespace

AppearanceSettings::AppearanceSettings(const QString &configDirectory)
    : m_path(QDir(configDirectory).filePath(QString::fromLatin1(kFileName)))
{
}

AppearanceSettings AppearanceSettings::besideConfig(const AppConfig &config)
{
    // absolutePath of info.txt's path is its folder, so the INI follows whichever info.txt was
    // loaded.
    return AppearanceSettings(QFileInfo(config.path).absolutePath());
}

void AppearanceSettings::load(AppContext &context) const
{
    const QSettings file(m_path, QSettings::IniFormat);
    context.xxStyleName = file.value(kStyleName).toString();
    const bool named = !context.xxStyleName.isEmpty();
    // Files written by older releases hold 1/0, ours true/false; QVariant reads both.
    context.xxApplyMenus = named && file.value(kApplyMenus, false).toBool();
    context.xxApplyDialogs = named && file.value(kApplyDialogs, false).toBool();
}

void AppearanceSettings::save(const QString &styleName, bool applyMenus, bool applyDialogs) const
{
    // Checked before QSettings is opened, so nothing is written.
    if (styleName.isEmpty())
        throw InputError(QStringLiteral("اختر مظهراً من القائمة قبل حفظ الاعدادات"));
    QSettings file(m_path, QSettings::IniFormat);
    file.setValue(kStyleName, styleName);
    file.setValue(kApplyDialogs, applyDialogs);
    file.setValue(kApplyMenus, applyMenus);
    // sync writes now, so status() reports a failed write here rather than being lost at
    // destruction.
    file.sync();
    if (file.status() != QSettings::NoError)
        throw InputError(QStringLiteral("تعذر حفظ ملف الاعدادات %1").arg(QDir::toNativeSeparators(m_path)));
}
