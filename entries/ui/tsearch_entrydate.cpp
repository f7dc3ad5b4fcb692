#include "entries/ui/tsearch_entrydate.h"

#include "app/core/appcontext.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/messages.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "entries/ui/entryscreenparts.h"
#include "store/dberror.h"
#include "store/inputerror.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TSearch_EntryDate::TSearch_EntryDate(AppContext &context, QWidget *parent)
    : QWidget(parent), m_search(context.companyConnection, context.GenOpName)
{
    using Parts = EntryScreenParts;
    setObjectName(QStringLiteral("Search_EntryDate"));
    setWindowTitle(QStringLiteral("بحث عن قيد حسب التاريخ"));
    setLayoutDirection(Qt::RightToLeft);
    resize(760, 480);

    m_e8 = Parts::dateField(this, "E8");
    // The working date: the month the operator is working in.
    const QDate working = QDate::fromString(context.GenDate, QStringLiteral("dd/MM/yyyy"));
    m_e8->setDate(working.isValid() ? working : QDate::currentDate());
    auto *show = Parts::button(this, "B1", QStringLiteral("عرض"));
    auto *close = Parts::button(this, "B3", QStringLiteral("خروج"));
    m_model = Parts::linesModel(this, QStringLiteral("ر. الحساب"), true, true);
    m_grid = Parts::linesGrid(this, "DBGrid1", m_model);

    auto *head = new QHBoxLayout;
    head->addWidget(Parts::caption(QStringLiteral("التاريخ"), m_e8, this));
    head->addWidget(m_e8);
    head->addWidget(show);
    head->addStretch();
    auto *commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(close);
    auto *main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addWidget(m_grid, 1);
    main->addLayout(commands);

    auto *enter = new EnterNavigator({m_e8, show}, this);
    enter->setFinalAction([this] { search(); });
    connect(show, &QPushButton::clicked, this, &TSearch_EntryDate::search);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    Parts::closeOnEscape(this);
}

void TSearch_EntryDate::search()
{
    m_e8->interpretText();
    try {
        m_search.byDate(m_e8->date());
        m_model->setResult(m_search.lines());
    } catch (const InputError &e) {
        Messages::error(this, e.message());
    } catch (const DbError &e) {
        Messages::error(this, e.message());
    }
}
