#include "entries/ui/tsearch_entrymoney.h"

#include "app/core/appcontext.h"
#include "app/widgets/amountedit.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/messages.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "entries/ui/entryscreenparts.h"
#include "store/dberror.h"
#include "store/inputerror.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TSearch_EntryMoney::TSearch_EntryMoney(AppContext &context, QWidget *parent)
    : QWidget(parent), m_search(context.companyConnection, context.GenOpName)
{
    using Parts = EntryScreenParts;
    setObjectName(QStringLiteral("Search_EntryMoney"));
    setWindowTitle(QStringLiteral("بحث عن قيد حسب القيمة المالية"));
    setLayoutDirection(Qt::RightToLeft);
    resize(760, 480);

    m_e1 = new AmountEdit(this);
    m_e1->setObjectName(QStringLiteral("E1"));
    m_e1->setMaximumWidth(160);
    auto *show = Parts::button(this, "B1", QStringLiteral("عرض"));
    auto *close = Parts::button(this, "B3", QStringLiteral("خروج"));
    m_model = Parts::linesModel(this, QStringLiteral("ر. الحساب"), true, true);
    m_grid = Parts::linesGrid(this, "DBGrid1", m_model);

    auto *head = new QHBoxLayout;
    head->addWidget(Parts::caption(QStringLiteral("المبلغ المطلوب"), m_e1, this));
    head->addWidget(m_e1);
    head->addWidget(show);
    head->addStretch();
    auto *commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(close);
    auto *main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addWidget(m_grid, 1);
    main->addLayout(commands);

    auto *enter = new EnterNavigator({m_e1, show}, this);
    enter->setFinalAction([this] { search(); });
    connect(show, &QPushButton::clicked, this, &TSearch_EntryMoney::search);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    Parts::closeOnEscape(this);
}

void TSearch_EntryMoney::search()
{
    try {
        m_search.byAmount(m_e1->text());
        m_model->setResult(m_search.lines());
    } catch (const InputError &e) {
        Messages::error(this, e.message());
    } catch (const DbError &e) {
        Messages::error(this, e.message());
    }
}
