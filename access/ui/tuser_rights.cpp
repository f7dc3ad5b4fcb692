/*
 * Lets an administrator choose an active operator, see which rights are ticked for him and store a
 * new set. The constructor builds one check box per CB number from the two group tables and stores
 * it at index number − 1, so m_boxes follows OperatorRights::columns(). showRights reads the
 * operator's stored set into the boxes. saveRights turns the ticked boxes back into column names,
 * saves them, emits rightsSaved and refills the operator list. The standing label says when an
 * operator is not bound by his ticks.
 */
#include "access/ui/tuser_rights.h"

#include "app/core/appcontext.h"
#include "app/widgets/messages.h"
#include "app/widgets/screenkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The CB number sets both the box's object name and its slot in m_boxes.
struct BoxText
{
    int box;            // CB number
    const char *caption;
};

// A titled frame whose boxes appear in the listed order.
struct Group
{
    const char *title;
    std::initializer_list<BoxText> boxes;
};

// Right column first: the screen reads right to left.
const Group kRightColumn[] = {
    {"القيود", {{1, "القيد الافتتاحي"}, {2, "قيد يومية بسيط"}, {3, "قيد يومية مركب"},
                {4, "القيد الختامي"}, {5, "استهلاك الاصول"}}},
    {"الدفاتر", {{6, "دفتر اليومية"}, {7, "دفتر استاذ عام"}, {8, "دفتر استاذ تحليلي (مساعد)"}}},
    {"الحسابات الختامية", {{9, "ميزان المراجعة"}, {10, "حساب التكاليف (التشغيل)"}, {11, "حساب المتاجرة"},
                           {12, "حساب الارباح والخسائر"}, {13, "الايرادات والمصروفات"},
                           {14, "كشف استهلاك الاصول"}, {15, "الميزانية العمومية"}}},
};

// CB33 and CB34 follow CB25 in the setup group, so screen order differs from number order; only
// the number decides a box's slot.
const Group kLeftColumn[] = {
    {"الضبط", {{16, "الدليل المحاسبي"}, {17, "بحث في الدليل"}, {18, "انشاء ملف جهة جديدة"},
               {19, "تحديد بنود حساب المتاجرة"}, {20, "تحديد بنود حساب الايرادات والمصروفات"},
               {21, "تحديد بنود حساب الارباح والخسائر"}, {22, "تحديد بنود حساب التكاليف (التشغيل)"},
               {23, "تحديد بنود الميزانية"}, {24, "تحديد نسب الاستهلاك"}, {25, "تعديل بيانات قيد"},
               {33, "ادخال قيمة بضاعة آخر المدة"}, {34, "حذف قيمة بضاعة آخر المدة"}}},
    {"الخدمات", {{26, "اضافة مشغل"}, {27, "تعديل كلمة المرور"}, {28, "حذف مشغل"}, {29, "تحديد الصلاحيات"},
                 {30, "تغيير الوان النظام"}, {31, "تغيير الوان الخط"}, {32, "حول النظام"}}},
};

} // namespace

TUser_Rights::TUser_Rights(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_rights(context.companyConnection)
{
    setObjectName(QStringLiteral("User_Rights"));
    setWindowTitle(QStringLiteral("صلاحيات المستخدمين"));
    setLayoutDirection(Qt::RightToLeft);
    resize(519, 531);

    // The tables together must supply every number from 1 to columns().size(), since clearBoxes,
    // showRights and saveRights use every slot.
    m_boxes.resize(OperatorRights::columns().size());

    auto *top = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("المشغل"), this);
    m_operator = new QComboBox(this);
    m_operator->setObjectName(QStringLiteral("CBOX"));
    m_operator->setEditable(false);
    m_operator->setMinimumWidth(220);
    label->setBuddy(m_operator);
    m_standing = new QLabel(this);
    m_standing->setObjectName(QStringLiteral("StandingLabel"));

    top->addWidget(label);
    top->addWidget(m_operator);
    top->addWidget(m_standing, 1);

    auto column = [this](const Group *groups, std::size_t count) {
        auto *layout = new QVBoxLayout;
        for (std::size_t g = 0; g < count; ++g) {
            auto *frame = new QGroupBox(QString::fromUtf8(groups[g].title), this);
            auto *inner = new QVBoxLayout(frame);
            inner->setSpacing(0);
            inner->setContentsMargins(8, 2, 8, 2);
            for (const BoxText &b : groups[g].boxes) {
                auto *box = new QCheckBox(QString::fromUtf8(b.caption), frame);
                box->setObjectName(QStringLiteral("CB%1").arg(b.box));
                inner->addWidget(box);
                // CB n goes to index n − 1; for example, CB33 lands at index 32 whatever its place
                // on screen.
                m_boxes[b.box - 1] = box;
            }
            layout->addWidget(frame);
        }
        layout->addStretch();
        return layout;
    };
    // Four columns, so that the buttons stay in sight on a 1366×768 screen.
    auto *columns = new QHBoxLayout;
    // The right table splits after its first two groups, entries and books, with final accounts in
    // the next column; the left table splits after setup, leaving services alone.
    columns->addLayout(column(kRightColumn, 2));
    columns->addLayout(column(kRightColumn + 2, std::size(kRightColumn) - 2));
    columns->addLayout(column(kLeftColumn, 1));
    columns->addLayout(column(kLeftColumn + 1, std::size(kLeftColumn) - 1));

    auto button = [this](const char *name, const char *caption) {
        auto *b = ScreenKit::button(this, name, QString::fromUtf8(caption));
        b->setMinimumWidth(90);
        return b;
    };
    QPushButton *show = button("ShowButton", "عرض");
    QPushButton *save = button("SaveButton", "حفظ");
    QPushButton *close = button("CloseButton", "خروج");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(show);
    buttons->addWidget(save);
    buttons->addWidget(close);
    buttons->addStretch();

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(8, 8, 8, 8);
    main->setSpacing(4);
    main->addLayout(top);
    main->addLayout(columns);
    main->addLayout(buttons);

    // A new choice only updates the label; the boxes keep their ticks until Show is pressed.
    connect(m_operator, &QComboBox::currentIndexChanged, this, &TUser_Rights::showStanding);
    connect(show, &QPushButton::clicked, this, &TUser_Rights::showRights);
    connect(save, &QPushButton::clicked, this, &TUser_Rights::saveRights);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    ScreenKit::closeOnEscape(this);

    fillOperators();
}

void TUser_Rights::fillOperators()
{
    m_operator->clear();
    m_listed.clear();
    // m_listed was cleared first, so a failed read lists nobody.
    ScreenKit::runAction(this, [this] { m_listed = m_rights.activeOperators(m_context.centralConnection); });
    for (const OperatorRights::Listed &l : m_listed)
        m_operator->addItem(l.unrestricted() ? l.name + QStringLiteral("  (غير مقيد)") : l.name, l.name);
    // No operator is preselected: index −1 makes chosen() return null and chosenName() empty until
    // one is picked.
    m_operator->setCurrentIndex(-1);
    showStanding();
}

const OperatorRights::Listed *TUser_Rights::chosen() const
{
    const int i = m_operator->currentIndex();
    // Relies on the combo box holding exactly one item per m_listed entry, in the same order.
    return i >= 0 && i < static_cast<int>(m_listed.size()) ? &m_listed[static_cast<size_t>(i)] : nullptr;
}

QString TUser_Rights::chosenName() const
{
    return m_operator->currentIndex() < 0 ? QString() : m_operator->currentData().toString();
}

void TUser_Rights::showStanding()
{
    const OperatorRights::Listed *l = chosen();
    QString text, why;
    // The level test comes before unrestricted(), so an operator at kUnrestrictedLevel or above
    // gets the level text; with no operator chosen, both label and tooltip are cleared.
    if (l && l->level >= OperatorRights::kUnrestrictedLevel) {
        text = QStringLiteral("غير مقيد: المستوى %1").arg(l->level);
        why = QStringLiteral("مشغلو المستوى 3 فأعلى لهم كل الاوامر مهما حدد لهم");
    } else if (l && l->unrestricted()) {
        text = QStringLiteral("غير مقيد حتى تحفظ صلاحياته");
        why = QStringLiteral("مشغل من اصدار سابق لم تحدد صلاحياته في هذه الجهة، فله كل الاوامر حتى تحفظ صلاحياته");
    }
    m_standing->setText(text);
    m_standing->setToolTip(why);
}

void TUser_Rights::closeEvent(QCloseEvent *event)
{
    // Closing clears the ticks, so a reopened window never shows one operator's rights under
    // another's name.
    clearBoxes();
    QWidget::closeEvent(event);
}

void TUser_Rights::clearBoxes()
{
    for (QCheckBox *box : m_boxes)
        box->setChecked(false);
}

void TUser_Rights::showRights()
{
    ScreenKit::runAction(this, [this] {
        // An empty optional means the operator has no row; an empty set means a row that grants
        // nothing.
        const std::optional<QSet<QString>> granted = m_rights.read(chosenName());
        // Without a row, what he may use: every right for an operator of an older release.
        const OperatorRights::Listed *l = chosen();
        // With no row and unrestricted(), every box is ticked; with no row otherwise, every box is
        // cleared; with a row, only its columns are ticked.
        const bool all = !granted && l && l->unrestricted();
        for (int i = 0; i < m_boxes.size(); ++i)
            m_boxes[i]->setChecked(all || (granted && granted->contains(OperatorRights::columns().at(i))));
    });
}

void TUser_Rights::saveRights()
{
    QSet<QString> granted;
    // Box i maps to columns().at(i), the same index showRights reads.
    for (int i = 0; i < m_boxes.size(); ++i)
        if (m_boxes[i]->isChecked())
            granted.insert(OperatorRights::columns().at(i));
    // A failed save leaves the ticks on screen and emits nothing, so they can be corrected and
    // saved again.
    if (!ScreenKit::runAction(this, [&] { m_rights.save(chosenName(), granted); }))
        return;
    // The signed-in operator's commands follow at once, his own rights included.
    emit rightsSaved();
    Messages::confirmation(this, QStringLiteral("تم تحديد الصلاحيات بصورة صحيحة"));
    clearBoxes();
    // Saved rights bind an operator who was not bound before.
    fillOperators();
}
