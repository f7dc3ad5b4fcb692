#pragma once

#include "access/core/companyregister.h"

#include <QDialog>
#include <QList>

class QTableWidget;
struct AppContext;

// The register of every group's companies; names, header and footer are edited in place and
// written back to their row at once.
class TPortfolioList : public QDialog
{
    Q_OBJECT

public:
    explicit TPortfolioList(AppContext &context, QWidget *parent = nullptr);

    void reload();

private:
    void writeBack(int row);

    AppContext &m_context;
    QTableWidget *m_grid;
    QList<CompanyRegister::Company> m_rows;
    bool m_filling = false;
};
