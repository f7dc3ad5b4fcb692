/*
 * Shows every company row from the central register in a four-column grid and writes an edited row
 * back as soon as one of its cells changes. reload refills m_rows and the grid together while
 * m_filling is set, so the cellChanged signals raised by setItem do not reach writeBack. writeBack
 * copies the row's four cells into a copy of the stored company and updates the register with it.
 * It keeps the copy on success and refills everything from the register on failure.
 */
#include "access/ui/tportfoliolist.h"

#include "app/core/appcontext.h"
#include "app/widgets/screenkit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Maps grid column 0–3 to the company field it shows; any other column is outside the array, so
// callers loop only up to 4.
QString *cellOf(CompanyRegister::Company &c, int column)
{
    QString *cells[] = {&c.compname, &c.compename, &c.cheader, &c.cfooter};
    return cells[column];
}

} // namespace

TPortfolioList::TPortfolioList(AppContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Form5"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1143, 464);

    m_grid = new QTableWidget(0, 4, this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("اسم الشركة"), QStringLiteral("Comp Name"),
                                       QStringLiteral("رأس الصفحة"), QStringLiteral("تذييل الصفحة")});
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->verticalHeader()->setDefaultSectionSize(24);

    QPushButton *close = ScreenKit::button(this, "CloseButton", QStringLiteral("اغلاق"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);

    auto *main = new QVBoxLayout(this);
    main->addWidget(m_grid, 1);
    main->addLayout(buttons);

    // Every cell change arrives here, including those made by setItem during reload; writeBack
    // drops those while m_filling is set.
    connect(m_grid, &QTableWidget::cellChanged, this, [this](int row, int) { writeBack(row); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    reload();
}

void TPortfolioList::reload()
{
    m_filling = true;
    m_rows.clear();
    // m_rows was cleared first, so a failed read leaves the grid with no rows rather than stale
    // ones.
    ScreenKit::runAction(this, [this] { m_rows = CompanyRegister(m_context.centralConnection).allCompanies(); });
    m_grid->setRowCount(static_cast<int>(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r)
        for (int c = 0; c < 4; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(*cellOf(m_rows[r], c)));
    m_filling = false;
}

void TPortfolioList::writeBack(int row)
{
    if (m_filling || row < 0 || row >= m_rows.size())
        return;
    // A copy is edited, so m_rows keeps the stored values until the update succeeds.
    CompanyRegister::Company edited = m_rows.at(row);
    for (int c = 0; c < 4; ++c)
        *cellOf(edited, c) = m_grid->item(row, c) ? m_grid->item(row, c)->text() : QString();
    // Only a successful update reaches m_rows; a failure refills the grid from the register, so
    // the rejected text disappears from the screen.
    if (ScreenKit::runAction(this, [&] { CompanyRegister(m_context.centralConnection).update(edited); }))
        m_rows[row] = edited;
    else
        reload();
}
