/*
 * Lists every asset register record in an editable grid, saves changed rows one at a time and
 * deletes the current row after a question. showRegister reads the register into m_loaded and the
 * grid, so a grid row index is also an index into m_loaded. RowSavingGrid calls saveRow for a
 * changed row; saveRow updates from the record as read, reads the register again and puts the
 * stored record back into both m_loaded and the grid. m_open is set by the first successful
 * showRegister, and only after that do edit, delete and close commit a pending row.
 */
#include "assets/ui/tmodify_assest.h"

#include "app/core/appcontext.h"
#include "app/widgets/messages.h"
#include "app/widgets/screenkit.h"
#include "assets/ui/rowsavinggrid.h"
#include "store/amountformat.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Used to show dates and tried first when a typed date is read back.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

// As shown, or as an operator shortens it ("1/7/2018").
QDate typedDate(const QString &text)
{
    // The first format that gives a valid date wins, so both the shown form and shortened or ISO
    // forms are accepted.
    for (const QString &format : {kDateFormat, QStringLiteral("d/M/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate date = QDate::fromString(text.trimmed(), format);
        if (date.isValid())
            return date;
    }
    // Empty or unreadable text gives a null QDate, which goes into the edit as it is.
    return {};
}

// Cell order of a grid row; the headings in the constructor, textsOf and saveRow all index by it.
enum Column { Name, DeptNo, AccNo, Xdate, Qty, UPrice, Total, Previnterset, Nesba };

} // namespace

TModify_Assest::TModify_Assest(AppContext &context, QWidget *parent)
    : QWidget(parent), m_register(context.companyConnection)
{
    setObjectName(QStringLiteral("Modify_Assest"));
    setWindowTitle(QStringLiteral("تعديل بيانات الاصول"));
    setLayoutDirection(Qt::RightToLeft);

    // Headings listed in Column's order, since saveRow reads cells by those indexes.
    m_grid = new RowSavingGrid({{QStringLiteral("البيان"), 220},
                                {QStringLiteral("رقم القسم"), 70, true},
                                {QStringLiteral("رقم الحساب"), 90, true},
                                {QStringLiteral("التاريخ"), 90, true},
                                {QStringLiteral("الكمية"), 80, true},
                                {QStringLiteral("سعر الوحدة"), 100, true},
                                {QStringLiteral("الاجمالي"), 110, true},
                                {QStringLiteral("استهلاك سابق"), 100, true},
                                {QStringLiteral("نسبة استهلاك"), 90, true}},
                               this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    // The grid calls this for a changed row and gets saveRow's result back.
    m_grid->setSaveRow([this](int row) { return saveRow(row); });
    m_grid->setReload([this] { showRegister(); });

    auto *b1 = ScreenKit::button(this, "B1", QStringLiteral("عرض"));
    auto *b2 = ScreenKit::button(this, "B2", QStringLiteral("تعديل"));
    auto *b3 = ScreenKit::button(this, "B3", QStringLiteral("حذف"));
    auto *b4 = ScreenKit::button(this, "B4", QStringLiteral("خروج"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b1, b2, b3, b4})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *main = new QVBoxLayout(this);
    main->addWidget(m_grid, 1);
    main->addLayout(buttons);
    resize(1020, 460);

    // A pending row change is committed first, and the register is read again only if that
    // succeeded, so an unsaved edit is not overwritten.
    connect(b1, &QPushButton::clicked, this, [this] {
        if (m_grid->commit())
            showRegister();
    });
    connect(b2, &QPushButton::clicked, this, &TModify_Assest::saveEdited);
    connect(b3, &QPushButton::clicked, this, &TModify_Assest::deleteCurrent);
    connect(b4, &QPushButton::clicked, this, &QWidget::close);
    ScreenKit::closeOnEscape(this);
}

QStringList TModify_Assest::textsOf(const AssetRecord &r)
{
    // Nine cells indexed by Column; an unset department or rate shows as an empty cell.
    QStringList texts(9);
    texts[Name] = r.name;
    texts[DeptNo] = r.deptNo ? QString::number(*r.deptNo) : QString();
    texts[AccNo] = r.accNo;
    texts[Xdate] = r.xdate.toString(kDateFormat);
    texts[Qty] = Amount_To_Text(r.qty);
    texts[UPrice] = Amount_To_Text(r.uprice);
    texts[Total] = Amount_To_Text(r.total);
    texts[Previnterset] = Amount_To_Text(r.previnterset);
    texts[Nesba] = r.nesba ? Amount_To_Text(*r.nesba) : QString();
    return texts;
}

void TModify_Assest::showRegister()
{
    ScreenKit::runAction(this, [this] {
        m_loaded = m_register.list();
        QList<QStringList> rows;
        for (const AssetRecord &r : m_loaded)
            rows.append(textsOf(r));
        m_grid->setRows(rows);
        // Set only after a successful read; until then edit, delete and close do not commit.
        m_open = true;
    });
}

void TModify_Assest::saveEdited()
{
    // The edit button only commits the pending row, and does nothing before the register is shown.
    if (m_open)
        m_grid->commit();
}

void TModify_Assest::deleteCurrent()
{
    // A row changed meanwhile is saved first, not lost when the grid is read again.
    if (!m_open || !m_grid->commit())
        return;
    const int row = m_grid->currentRowOrNone();
    if (row < 0 || row >= int(m_loaded.size()))
        return;
    // Copied, because showRegister below replaces m_loaded.
    const AssetRecord chosen = m_loaded[size_t(row)];
    if (!Messages::askYesNo(this, Messages::Kind::Warning, AssetRegister::deleteQuestion(chosen.name)))
        return;
    // The confirmation shows only when removal succeeded; the grid is read again either way.
    if (ScreenKit::runAction(this, [&] { m_register.remove(chosen.sn); }))
        Messages::confirmation(this, AssetRegister::deletedMessage());
    showRegister();
}

bool TModify_Assest::saveRow(int row)
{
    // A row outside the records read is refused, and the grid gets false.
    if (row < 0 || row >= int(m_loaded.size()))
        return false;
    const QStringList t = m_grid->rowTexts(row);
    AssetEdit edit;
    edit.name = t[Name];
    edit.deptNo = t[DeptNo];
    edit.accNo = t[AccNo];
    edit.date = typedDate(t[Xdate]);
    edit.quantity = t[Qty];
    edit.price = t[UPrice];
    edit.total = t[Total];
    edit.previous = t[Previnterset];
    edit.nesba = t[Nesba];
    // The serial number finds the same record again after the register is re-read.
    const int sn = m_loaded[size_t(row)].sn;
    return ScreenKit::runAction(this, [&] {
        m_register.update(m_loaded[size_t(row)], edit);
        // What was stored (a total worked out again, say) is what the row shows now.
        for (const AssetRecord &r : m_register.list()) {
            if (r.sn == sn) {
                m_loaded[size_t(row)] = r;
                m_grid->setRowTexts(row, textsOf(r));
            }
        }
    });
}

void TModify_Assest::closeEvent(QCloseEvent *event)
{
    // A refused commit keeps the window open with the edit still in the grid.
    if (m_open && !m_grid->commit()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
