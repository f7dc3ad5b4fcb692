#include "shell/ui/appearancestyles.h"

#include "app/core/appcontext.h"
#include "app/core/appearancesettings.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

const QString kSijallanLight = QStringLiteral("Sijallan Light");

// Fusion with a quiet light palette: an off-white frame around white fields, so that the
// fields being typed into stand out over a long day of data entry, and a clear blue selection.
class SijallanLightStyle : public QProxyStyle
{
public:
    SijallanLightStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
        setObjectName(kSijallanLight);
    }

    QPalette standardPalette() const override
    {
        const QColor window(0xF4, 0xF3, 0xEF);
        const QColor text(0x1F, 0x29, 0x33);
        const QColor button(0xEA, 0xE8, 0xE2);
        const QColor highlight(0x1F, 0x6F, 0xC5);
        const QColor muted(0x8A, 0x90, 0x96);

        QPalette p(button, window);
        p.setColor(QPalette::WindowText, text);
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::AlternateBase, QColor(0xF0, 0xF4, 0xFA));
        p.setColor(QPalette::Text, text);
        p.setColor(QPalette::ButtonText, text);
        p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFB, 0xE6));
        p.setColor(QPalette::ToolTipText, text);
        p.setColor(QPalette::PlaceholderText, muted);
        p.setColor(QPalette::Highlight, highlight);
        p.setColor(QPalette::HighlightedText, Qt::white);
        p.setColor(QPalette::Link, highlight);
        p.setColor(QPalette::BrightText, Qt::white);
        p.setColor(QPalette::Light, Qt::white);
        p.setColor(QPalette::Midlight, QColor(0xF7, 0xF6, 0xF3));
        p.setColor(QPalette::Mid, QColor(0xC4, 0xC1, 0xB8));
        p.setColor(QPalette::Dark, QColor(0x9E, 0x9A, 0x90));
        p.setColor(QPalette::Shadow, QColor(0x5A, 0x57, 0x50));
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(QPalette::Disabled, role, muted);
        p.setColor(QPalette::Disabled, QPalette::Base, window);
        p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0xB8, 0xC7, 0xD9));
        return p;
    }
};

} // namespace

QStringList GetStylesName()
{
    QStringList names = QStyleFactory::keys();
    names.append(kSijallanLight);
    return names;
}

bool applyStyle(const QString &name)
{
    const bool own = name.compare(kSijallanLight, Qt::CaseInsensitive) == 0;
    QStyle *style = nullptr;
    if (own)
        style = new SijallanLightStyle;
    else if (!name.isEmpty())
        style = QStyleFactory::create(name);
    if (!style)
        return false;
    QApplication::setStyle(style);
    // The platform theme's palette outranks a style's own, so ours has to be set outright,
    // and dropped again (an empty palette) when another style takes over.
    QApplication::setPalette(own ? style->standardPalette() : QPalette());
    return true;
}

void SetStyleFromINIFile(AppContext &context, const QString &configDirectory)
{
    AppearanceSettings(configDirectory).load(context);
    if (!context.xxStyleName.isEmpty())
        applyStyle(context.xxStyleName);
}
