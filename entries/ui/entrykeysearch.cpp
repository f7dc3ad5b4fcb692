/*
 * Base of the one-key search screens. The constructor opens an EntrySearch on the company
 * connection for the operator. build arranges the subclass's key field with the show and close
 * buttons and a lines grid that has date and entry-number columns. showFound runs a subclass's
 * lookup, then puts the search's lines in the grid. A subclass makes its key widget, calls build
 * with it and implements search.
 */
#include "entries/ui/entrykeysearch.h"

#include "app/core/appcontext.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "entries/ui/entryscreenparts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

EntryKeySearch::EntryKeySearch(AppContext &context, const QString &name, const QString &title, QWidget *parent)
    : QWidget(parent), m_search(context.companyConnection, context.GenOpName)
{
    setObjectName(name);
    setWindowTitle(title);
    setLayoutDirection(Qt::RightToLeft);
    resize(760, 480);
}

void EntryKeySearch::build(QWidget *key, const QString &caption)
{
    using Parts = EntryScreenParts;
    auto *show = Parts::button(this, "B1", QStringLiteral("عرض"));
    auto *close = Parts::button(this, "B3", QStringLiteral("خروج"));
    // Both flags set give the date and entry-number columns ahead of the amounts.
    m_model = Parts::linesModel(this, QStringLiteral("ر. الحساب"), true, true);
    m_grid = Parts::linesGrid(this, "DBGrid1", m_model);

    auto *head = new QHBoxLayout;
    head->addWidget(Parts::caption(caption, key, this));
    head->addWidget(key);
    head->addWidget(show);
    head->addStretch();
    auto *commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(close);
    auto *main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addWidget(m_grid, 1);
    main->addLayout(commands);

    // Enter moves from the key to the show button, and the final action runs the search, so a
    // search needs no mouse click.
    auto *enter = new EnterNavigator({key, show}, this);
    enter->setFinalAction([this] { search(); });
    connect(show, &QPushButton::clicked, this, &EntryKeySearch::search);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    Parts::closeOnEscape(this);
}

void EntryKeySearch::showFound(const std::function<void()> &find)
{
    // find and the refresh run inside one action: if find throws, the grid is not touched and
    // keeps its previous lines while the error is reported.
    ScreenKit::runAction(this, [&] {
        find();
        m_model->setResult(m_search.lines());
    });
}
