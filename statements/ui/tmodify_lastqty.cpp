/*
 * Lists and deletes the closing-stock values recorded on one account. The number typed, up to 10
 * digits, goes to ClosingStockRemoval::list, whose listing fills two grids of the same shape: the
 * stock lines that deletion covers, and the account's other lines, which are shown only when there
 * are some. The last listing is kept in m_listing. removeLines makes sure that listing belongs to
 * the number on screen, asks before deleting when there are stock lines, reports how many were
 * removed and then always lists again.
 */
#include "statements/ui/tmodify_lastqty.h"

#include "app/core/appcontext.h"
#include "app/widgets/digitsedit.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/messages.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "app/widgets/screenkit.h"
#include "store/textcodec.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kPattern = QStringLiteral("###,###,##0.000");

// Both grids share these five columns; the field names must match the ones linesResult writes.
ResultTableModel *linesModel(QObject *parent)
{
    using Column = ResultTableModel::Column;
    auto *model = new ResultTableModel({Column::date(QStringLiteral("XDate"), QStringLiteral("التاريخ"), 100),
                                        Column::text(QStringLiteral("EntityNo"), QStringLiteral("رقم القيد"), 80),
                                        Column::amount(QStringLiteral("Madeen"), QStringLiteral("مدين"), kPattern, 120),
                                        Column::amount(QStringLiteral("Daeen"), QStringLiteral("دائن"), kPattern, 120),
                                        Column::text(QStringLiteral("AName"), QStringLiteral("البيــــــــــان"), 230)},
                                       parent);
    model->setDebitField(QStringLiteral("Madeen"));
    return model;
}

// Turns each line into five byte cells in the column order above; names and entry numbers go
// through TextCodec, amounts are written as decimal text.
ResultSet linesResult(const std::vector<ClosingStockRemoval::Line> &lines)
{
    ResultSet rows;
    rows.setColumns({QStringLiteral("XDate"), QStringLiteral("EntityNo"), QStringLiteral("Madeen"), QStringLiteral("Daeen"),
                     QStringLiteral("AName")});
    for (const auto &l : lines) {
        std::optional<QByteArray> date;
        if (l.date.isValid())
            date = l.date.toString(Qt::ISODate).toUtf8();
        rows.appendRow({date, TextCodec::encode(l.entityNo), l.debit.toDecimalText().toUtf8(), l.credit.toDecimalText().toUtf8(),
                        TextCodec::encode(l.accName)});
    }
    return rows;
}

} // namespace

TModify_LastQty::TModify_LastQty(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("Modify_LastQty"));
    setWindowTitle(QStringLiteral("تعديل بضاعة آخر المدة"));
    setLayoutDirection(Qt::RightToLeft);
    resize(720, 520);

    m_account = new DigitsEdit(this);
    m_account->setObjectName(QStringLiteral("E1"));
    m_account->setMaxLength(10);
    auto *bitBtn3 = ScreenKit::button(this, "BitBtn3", QStringLiteral("عرض"));
    auto *bitBtn1 = ScreenKit::button(this, "BitBtn1", QStringLiteral("حذف"));
    auto *b3 = ScreenKit::button(this, "B3", QStringLiteral("خروج"));
    m_model = linesModel(this);
    m_grid = new ResultGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setResultModel(m_model);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Hidden until a listing has other lines, so an account with only stock lines shows a single
    // grid.
    m_otherCaption = new QLabel(QStringLiteral("سطور قيود اخرى على الحساب، لا يشملها الحذف"), this);
    m_otherModel = linesModel(this);
    m_otherGrid = new ResultGrid(this);
    m_otherGrid->setObjectName(QStringLiteral("DBGrid2"));
    m_otherGrid->setResultModel(m_otherModel);
    m_otherGrid->horizontalHeader()->setStretchLastSection(true);
    m_otherCaption->setVisible(false);
    m_otherGrid->setVisible(false);

    auto *inputs = new QHBoxLayout;
    inputs->addWidget(ScreenKit::caption(QStringLiteral("رقم الحساب"), m_account, this));
    inputs->addWidget(m_account);
    inputs->addWidget(bitBtn3);
    inputs->addStretch();
    inputs->addWidget(bitBtn1);
    inputs->addWidget(b3);
    auto *main = new QVBoxLayout(this);
    main->addLayout(inputs);
    main->addWidget(new QLabel(QStringLiteral("قيم بضاعة آخر المدة المسجلة على الحساب، ويشملها الحذف"), this));
    main->addWidget(m_grid, 2);
    main->addWidget(m_otherCaption);
    main->addWidget(m_otherGrid, 1);

    // Enter on the account number runs showLines.
    auto *enter = new EnterNavigator({m_account}, this);
    enter->setFinalAction([this] { showLines(); });
    connect(bitBtn3, &QPushButton::clicked, this, &TModify_LastQty::showLines);
    connect(bitBtn1, &QPushButton::clicked, this, &TModify_LastQty::removeLines);
    connect(b3, &QPushButton::clicked, this, &QWidget::close);
    ScreenKit::closeOnEscape(this);
}

void TModify_LastQty::showListing(ClosingStockRemoval::Listing listing)
{
    // The grids are filled from the listing before it is moved into m_listing.
    m_model->setResult(linesResult(listing.stockLines));
    m_otherModel->setResult(linesResult(listing.otherLines));
    const bool others = !listing.otherLines.empty();
    m_otherCaption->setVisible(others);
    m_otherGrid->setVisible(others);
    m_listing = std::move(listing);
}

void TModify_LastQty::showLines()
{
    // The number is passed as typed, with no check here.
    const QString accNo = m_account->text();
    // If list fails, showListing is never reached and the grids and m_listing keep the previous
    // account.
    ScreenKit::runAction(this, [&] { showListing(ClosingStockRemoval::list(m_context.companyConnection, accNo)); });
}

bool TModify_LastQty::removeLines()
{
    // The question must name what the grid shows.
    if (!m_listing || m_listing->accNo != m_account->text())
        showLines();
    // A failed listing leaves m_listing on another number, so this second check stops before any
    // question or delete.
    if (!m_listing || m_listing->accNo != m_account->text())
        return false;
    int removed = 0;
    bool done = false;
    // With no stock lines the question is skipped and remove is called directly.
    if (m_listing->stockLines.empty()
        || Messages::askYesNo(this, Messages::Kind::Warning, m_listing->question())) {
        // done is what runAction returns; removed holds the count from remove and stays 0 if the
        // action fails.
        done = ScreenKit::runAction(this, [&] { removed = ClosingStockRemoval::remove(m_context.companyConnection, *m_listing); });
        if (done)
            Messages::confirmation(this, QStringLiteral("تم حذف %1 سطر").arg(removed));
    }
    // Listed again either way: after a refusal the lines may have changed.
    showLines();
    // True only when the delete action ran through; a refusal or a failed listing gives false.
    return done;
}
