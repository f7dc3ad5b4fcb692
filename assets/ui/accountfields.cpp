/*
 * Creates the account number field, its name lookup and the chart button on a screen, and connects
 * them to the host's account picker. The lookup takes the number field as its key, so the name
 * follows the number. The button and F4 both call openChart, which gives this object to the host
 * as the receiver. receiveAccount then writes the chosen account back through the lookup. The
 * widgets belong to the screen; this object keeps only pointers to them.
 */
#include "assets/ui/accountfields.h"

#include "app/widgets/chartshortcuts.h"
#include "app/widgets/digitsedit.h"
#include "app/widgets/lookupfield.h"
#include "app/widgets/screenhost.h"

#include <QHBoxLayout>
#include <QToolButton>

AccountFields::AccountFields(QWidget *screen, Connection &company, ScreenHost &host, const char *numberName,
                             const char *nameName)
    : m_screen(screen), m_host(host)
{
    m_number = new DigitsEdit(screen);
    m_number->setObjectName(QLatin1String(numberName));
    m_number->setMaxLength(10);
    m_number->setMaximumWidth(140);
    m_name = new LookupField(LookupField::accountNames(company), screen);
    m_name->setObjectName(QLatin1String(nameName));
    m_name->setKeyEdit(m_number);
    // The name field takes focus only by click, so moving by keyboard passes over it.
    m_name->setFocusPolicy(Qt::ClickFocus);
    m_name->setMinimumWidth(220);
    m_chartButton = new QToolButton(screen);
    m_chartButton->setObjectName(QStringLiteral("SpeedButton1"));
    m_chartButton->setText(QStringLiteral("…"));
    m_chartButton->setToolTip(QStringLiteral("دليل الحسابات"));
    // The button never takes keyboard focus, so clicking it leaves focus where it was.
    m_chartButton->setFocusPolicy(Qt::NoFocus);
    // The screen is the connection's context, so the connection ends when the screen is destroyed.
    QObject::connect(m_chartButton, &QToolButton::clicked, screen, [this] { openChart(); });
    installChartShortcuts(screen, [this] { openChart(); },
                            {{QKeySequence(Qt::Key_F4), QStringLiteral("بحث في الدليل")}});
}

QHBoxLayout *AccountFields::numberCell() const
{
    auto *cell = new QHBoxLayout;
    cell->setSpacing(2);
    cell->addWidget(m_number);
    cell->addWidget(m_chartButton);
    return cell;
}

void AccountFields::openChart()
{
    // The host gets this object as the receiver and later calls receiveAccount with the account
    // the operator chose.
    m_host.openAccountPicker(m_screen, this);
}

void AccountFields::receiveAccount(const QString &ano, const QString &name)
{
    // The chosen account goes through the lookup instead of being written into the widgets
    // directly.
    m_name->setResult(ano, name);
}
