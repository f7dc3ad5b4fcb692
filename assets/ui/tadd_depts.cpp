/*
 * Runs the departments screen: the two fields at the top add a department, and the grid below
 * lists every department for editing in place, deleting and reloading. Departments is the only
 * store, and m_loaded keeps the list last read so that a grid row index maps to its department's
 * id. The grid calls back saveRow for each edited row and reload to refresh. Every path that
 * rereads or leaves the grid first calls commit, so a pending row edit is stored rather than
 * dropped. ScreenKit::runAction wraps each store call, and its bool result gates the steps after
 * it.
 */
#include "assets/ui/tadd_depts.h"

#include "app/core/appcontext.h"
#include "app/widgets/digitsedit.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/messages.h"
#include "app/widgets/screenkit.h"
#include "assets/core/assetrefusal.h"
#include "assets/ui/rowsavinggrid.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TAdd_Depts::TAdd_Depts(AppContext &context, QWidget *parent)
    : QWidget(parent), m_departments(context.companyConnection)
{
    setObjectName(QStringLiteral("Add_Depts"));
    setWindowTitle(QStringLiteral("اضافة اقسام"));
    setLayoutDirection(Qt::RightToLeft);

    m_e1 = new DigitsEdit(this);
    m_e1->setObjectName(QStringLiteral("E1"));
    m_e1->setMaxLength(9);
    m_e1->setMaximumWidth(120);
    m_e2 = new QLineEdit(this);
    m_e2->setObjectName(QStringLiteral("E2"));
    m_e2->setMaxLength(50);
    m_b1 = ScreenKit::button(this, "B1", QStringLiteral("جديد"));
    auto *b2 = ScreenKit::button(this, "B2", QStringLiteral("تعديل"));
    auto *b3 = ScreenKit::button(this, "B3", QStringLiteral("حذف"));
    auto *b4 = ScreenKit::button(this, "B4", QStringLiteral("خروج"));
    // saveRow reads t[0] as the code and t[1] as the name, so this column order must stay as
    // declared.
    m_grid = new RowSavingGrid({{QStringLiteral("الرمز"), 80, true}, {QStringLiteral("القسم"), 260}}, this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    // The grid hands back a row index that saveRow uses as an index into m_loaded, so the grid
    // rows must stay in the order reload gave them.
    m_grid->setSaveRow([this](int row) { return saveRow(row); });
    m_grid->setReload([this] { reload(); });

    auto *form = new QFormLayout;
    form->addRow(ScreenKit::caption(QStringLiteral("الرمز"), m_e1, this), m_e1);
    form->addRow(ScreenKit::caption(QStringLiteral("القسم"), m_e2, this), m_e2);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_b1, b2, b3, b4})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);
    main->addWidget(m_grid, 1);
    resize(480, 440);

    // The final action is addDepartment, the same slot the new button runs on a click.
    auto *enter = new EnterNavigator({m_e1, m_e2, m_b1}, this);
    enter->setFinalAction([this] { addDepartment(); });

    connect(m_b1, &QPushButton::clicked, this, &TAdd_Depts::addDepartment);
    connect(b2, &QPushButton::clicked, this, &TAdd_Depts::saveEdited);
    connect(b3, &QPushButton::clicked, this, &TAdd_Depts::deleteCurrent);
    connect(b4, &QPushButton::clicked, this, &QWidget::close);
    ScreenKit::closeOnEscape(this);
}

void TAdd_Depts::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first non-spontaneous show clears the fields and reads the list. A show from the
    // window system, such as restoring from minimised, and any later show keep what was typed.
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    m_e1->clear();
    m_e2->clear();
    m_e1->setFocus();
    reload();
}

void TAdd_Depts::closeEvent(QCloseEvent *event)
{
    // If a pending grid row fails to save, the close is refused so the edit is not lost.
    if (!m_grid->commit()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TAdd_Depts::reload()
{
    ScreenKit::runAction(this, [this] {
        // m_loaded is replaced before the grid is filled, so the two stay index-aligned.
        m_loaded = m_departments.list();
        QList<QStringList> rows;
        for (const Department &d : m_loaded)
            rows.append({QString::number(d.deptId), d.deptName});
        m_grid->setRows(rows);
    });
}

void TAdd_Depts::addDepartment()
{
    const bool added = ScreenKit::runAction(
        this, [this] { m_departments.add(m_e1->text(), m_e2->text()); },
        [this](const UserError &e) {
            // A refusal naming the department name sends focus to the name field; any other user
            // error, including a refusal of another field, sends it to the code field.
            const auto *refusal = dynamic_cast<const AssetRefusal *>(&e);
            if (refusal && refusal->field() == AssetRefusal::Field::DeptName)
                m_e2->setFocus();
            else
                m_e1->setFocus();
        });
    if (!added)
        return;
    m_grid->commit();   // a row changed in the grid meanwhile goes in before the grid is read again
    reload();
    m_b1->setFocus();
}

void TAdd_Depts::saveEdited()
{
    // Only a successful commit shows the confirmation.
    if (m_grid->commit())
        Messages::confirmation(this, QStringLiteral("تمت عملية التعديل"));
}

void TAdd_Depts::deleteCurrent()
{
    // A row changed meanwhile is saved first, not lost when the grid is read again.
    if (!m_grid->commit())
        return;
    const int row = m_grid->currentRowOrNone();
    // A negative row (no current row) or a row beyond the list last read does nothing.
    if (row < 0 || row >= int(m_loaded.size()))
        return;
    if (!Messages::askYesNo(this, Messages::Kind::Warning, QStringLiteral("هل انت متأكد من إجراء عملية الحذف")))
        return;
    // The id is taken from m_loaded by row before reload replaces the list. reload runs even if
    // the removal fails, so the grid always shows the store as it is.
    ScreenKit::runAction(this, [&] { m_departments.remove(m_loaded[size_t(row)].deptId); });
    reload();
}

bool TAdd_Depts::saveRow(int row)
{
    // A row outside m_loaded reports failure back to the grid.
    if (row < 0 || row >= int(m_loaded.size()))
        return false;
    const QStringList t = m_grid->rowTexts(row);
    return ScreenKit::runAction(this, [&] {
        m_departments.update(m_loaded[size_t(row)].deptId, t[0], t[1]);
        // The cached entry is replaced only after update succeeds, with the code trimmed and
        // parsed: " 12 " becomes 12, and a non-number becomes 0. Later saves and deletes of this
        // row therefore use the edited code as its id.
        m_loaded[size_t(row)] = Department{t[0].trimmed().toInt(), t[1]};
    });
}
