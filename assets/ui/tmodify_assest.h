#pragma once

#include "assets/core/assetregister.h"

#include <QWidget>

#include <vector>

class RowSavingGrid;
struct AppContext;

// "تعديل بيانات الاصول": the whole register in a grid, changed in place and deleted row by row.
class TModify_Assest : public QWidget
{
    Q_OBJECT

public:
    explicit TModify_Assest(AppContext &context, QWidget *parent = nullptr);

    void showRegister();
    void saveEdited();
    void deleteCurrent();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool saveRow(int row);
    static QStringList textsOf(const AssetRecord &r);

    AssetRegister m_register;
    RowSavingGrid *m_grid = nullptr;
    std::vector<AssetRecord> m_loaded;   // each grid row as it was read
    bool m_open = false;
};
