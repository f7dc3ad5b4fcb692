#pragma once

#include <QString>

class AppConfig;
struct AppContext;

// The chosen look, kept in "sijallan.ini" beside info.txt: section "AppStyle",
// keys "StyleName", "ApplyMenus", "ApplyDialogs".
class AppearanceSettings
{
public:
    static constexpr const char *kFileName = "sijallan.ini";

    explicit AppearanceSettings(const QString &configDirectory);
    // The file in the folder that holds the configuration's info.txt.
    static AppearanceSettings besideConfig(const AppConfig &config);

    QString filePath() const { return m_path; }

    // Fills xxStyleName, xxApplyMenus and xxApplyDialogs. Without a style name the flags are
    // false whatever the file says, since there is nothing to apply them to. A missing file
    // reads as no style.
    void load(AppContext &context) const;

    // Throws InputError, writing nothing, when no style is named or the file cannot be written.
    void save(const QString &styleName, bool applyMenus, bool applyDialogs) const;

private:
    QString m_path;
};
