#pragma once

#include "statements/core/closingstockremoval.h"

#include <QWidget>

#include <optional>

class DigitsEdit;
class QLabel;
class ResultGrid;
class ResultTableModel;
struct AppContext;

// "تعديل بضاعة آخر المدة": the ledger lines of one account, its closing-stock values apart from
// the lines of ordinary entries, and the removal of exactly the closing-stock values listed.
class TModify_LastQty : public QWidget
{
    Q_OBJECT

public:
    explicit TModify_LastQty(AppContext &context, QWidget *parent = nullptr);

    // "عرض"
    void showLines();
    // "حذف": lists first when the account changed, then asks; false when nothing was deleted.
    bool removeLines();

private:
    void showListing(ClosingStockRemoval::Listing listing);

    AppContext &m_context;
    std::optional<ClosingStockRemoval::Listing> m_listing;
    DigitsEdit *m_account = nullptr;
    ResultGrid *m_grid = nullptr;
    ResultTableModel *m_model = nullptr;
    QLabel *m_otherCaption = nullptr;
    ResultGrid *m_otherGrid = nullptr;
    ResultTableModel *m_otherModel = nullptr;
};
