#include "app/ui/screenfactories.h"

#include "app/ui/aboutbox.h"
#include "app/ui/mainwindow.h"

namespace {

template <typename Screen>
ScreenFactory make()
{
    return [](AppContext &context, MainWindow &window) -> QWidget * { return new Screen(context, &window); };
}

} // namespace

const QHash<QString, ScreenFactory> &Screen_Factories()
{
    static const QHash<QString, ScreenFactory> factories = {
        {QStringLiteral("app.about"), make<TAboutBox>()},
    };
    return factories;
}
