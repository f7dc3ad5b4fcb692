/*
 * A chart-of-accounts window with two tabs: a tree built from AccountChart's list and a flat grid
 * of the same list. load keeps the list in m_list, m_tree.build turns it into nodes, and buildTree
 * mirrors them as QTreeWidgetItems held in m_items by node number, each item carrying that number
 * under NodeRole. selectNode copies a node into m_selected and the read-only fields. Add, rename,
 * delete and import act on m_selected through the store classes inside runGuarded and then reload.
 * In Pick mode a double-click or Enter on an account of GenAccLevel hands it to the
 * AccountReceiver and closes the window.
 */
#include "accounts/ui/ttvacc_chart.h"

#include "accounts/core/accountchart.h"
#include "accounts/core/chartexchange.h"
#include "accounts/layouts/chartofaccountslist.h"
#include "accounts/ui/charticons.h"
#include "app/core/appcontext.h"
#include "app/widgets/accountreceiver.h"
#include "app/widgets/messages.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "app/widgets/screenkit.h"
#include "reports/core/reportrows.h"
#include "reports/ui/reportpreview.h"
#include "reports/ui/spreadsheetdialogs.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>

namespace {

// Holds each tree item's index into m_tree, so nodeOf and itemOf can translate between widget
// items and nodes.
constexpr int NodeRole = Qt::UserRole + 1;
const QString ChartRight = QStringLiteral("M16");         // "الدليل المحاسبي"
const QString ChartSearchRight = QStringLiteral("M17");   // "بحث في الدليل"
const QString NoRight = QStringLiteral("لا تملك صلاحية استخدام هذا الامر");

// Display fields: click focus only keeps them out of the Tab order, and the grey base sets them
// apart from editable fields.
QLineEdit *readOnlyField(QWidget *parent, const char *name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::ClickFocus);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, QColor(240, 240, 240));
    field->setPalette(palette);
    return field;
}

} // namespace

TtvAcc_Chart::TtvAcc_Chart(AppContext &context, QWidget *parent)
    : QWidget(parent),
      m_context(context),
      m_chart(context.companyConnection),
      m_numbering(context.companyConnection, context.GenAccLevel)
{
    setObjectName(QStringLiteral("tvAcc_Chart"));
    setWindowTitle(QStringLiteral("شجرة الحسابات"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1025, 560);
    // Read before buildPages, which enables or disables the change controls from this value.
    m_mayChange = context.allows(ChartRight);
    buildPages();

    ScreenKit::closeOnEscape(this);
}

TtvAcc_Chart::~TtvAcc_Chart() = default;

void TtvAcc_Chart::buildPages()
{
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    auto *treePage = new QWidget(m_pages);
    auto *listPage = new QWidget(m_pages);
    m_pages->addTab(treePage, QStringLiteral("عرض الشجرة"));
    m_pages->addTab(listPage, QStringLiteral("عرض الدليل"));

    // The tree.
    m_treeView = new QTreeWidget(treePage);
    m_treeView->setObjectName(QStringLiteral("tv1"));
    m_treeView->setHeaderHidden(true);
    m_treeView->setColumnCount(1);
    m_treeView->setIconSize(QSize(ChartIcons::Size, ChartIcons::Size));
    m_treeView->setUniformRowHeights(true);
    m_treeView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_treeView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_treeView->header()->setStretchLastSection(false);
    QFont treeFont = m_treeView->font();
    treeFont.setPointSizeF(treeFont.pointSizeF() + 1);
    treeFont.setBold(true);
    m_treeView->setFont(treeFont);

    // The selected account.
    auto *selected = new QGroupBox(QStringLiteral("الحساب المحدد"), treePage);
    m_accNo = readOnlyField(selected, "lbledtaccno");
    m_accNo->setAlignment(Qt::AlignLeft);
    m_accNo->setLayoutDirection(Qt::LeftToRight);
    m_accLevel = readOnlyField(selected, "lbledtacclevel");
    m_accLevel->setMaximumWidth(60);
    m_accName = readOnlyField(selected, "lbledtaccname");
    // Number and level on one row: the panel fits the work area of a 1366×768 screen.
    auto *numberRow = new QHBoxLayout;
    numberRow->addWidget(m_accNo, 1);
    numberRow->addWidget(ScreenKit::caption(QStringLiteral("المستوى"), m_accLevel, selected));
    numberRow->addWidget(m_accLevel);
    auto *selectedForm = new QFormLayout(selected);
    selectedForm->addRow(QStringLiteral("رقم الحساب"), numberRow);
    selectedForm->addRow(QString(), m_accName);

    // Adding, renaming, deleting.
    auto *changes = new QGroupBox(QStringLiteral("حساب فرعي جديد / تعديل الاسم"), treePage);
    m_newAccName = new QLineEdit(changes);
    m_newAccName->setObjectName(QStringLiteral("lbledtNewAccName"));
    m_newAccName->setMaxLength(AccountNumbering::NameLength);
    m_newAccNo = new QLineEdit(changes);
    m_newAccNo->setObjectName(QStringLiteral("lbledtNewAccNo"));
    m_newAccNo->setReadOnly(true);
    // Hidden; addAccount writes the number of the account just added here.
    m_newAccNo->hide();
    m_siblingIndex = new QLineEdit(changes);
    m_siblingIndex->setObjectName(QStringLiteral("lbledt3"));
    m_siblingIndex->setReadOnly(true);
    // Hidden; selectNode fills it with the node's sibling index.
    m_siblingIndex->hide();
    QPushButton *add = ScreenKit::button(changes, "btnAdd", QStringLiteral("اضافة"), QStringLiteral("اضافة حساب رئيسي"));
    QPushButton *update = ScreenKit::button(changes, "btnUpdate", QStringLiteral("تعديل"), QStringLiteral("اضافة حساب رئيسي"));
    QPushButton *remove = ScreenKit::button(changes, "btnDelete", QStringLiteral("حذف"), QStringLiteral("حذف حساب"));
    auto *changeButtons = new QHBoxLayout;
    changeButtons->addWidget(add);
    changeButtons->addWidget(update);
    changeButtons->addWidget(remove);
    auto *changesForm = new QFormLayout(changes);
    changesForm->addRow(QStringLiteral("اسم الحساب"), m_newAccName);
    changesForm->addRow(changeButtons);

    // Searching and opening by level.
    auto *finding = new QGroupBox(QStringLiteral("بحث وعرض"), treePage);
    m_searchText = new QLineEdit(finding);
    m_searchText->setObjectName(QStringLiteral("lbledtSrch"));
    // The search field is watched for focus-out, which restarts the search; the tree is watched
    // for Enter in Pick mode.
    m_searchText->installEventFilter(this);
    m_treeView->installEventFilter(this);
    QPushButton *btn1 = ScreenKit::button(finding, "btn1", QString(), QStringLiteral("بحث في الدليل"));
    btn1->setIcon(ChartIcons::searchIcon());
    btn1->setIconSize(QSize(ChartIcons::Size, ChartIcons::Size));
    // The search field keeps the focus through the click: leaving it would restart the search.
    btn1->setFocusPolicy(Qt::NoFocus);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(m_searchText, 1);
    searchRow->addWidget(btn1);
    m_shownLevel = new QSpinBox(finding);
    m_shownLevel->setObjectName(QStringLiteral("se1"));
    // Levels 1 to 5; openToLevel turns the value into a depth for expandToDepth.
    m_shownLevel->setRange(1, 5);
    m_shownLevel->setValue(1);
    m_shownLevel->setToolTip(QStringLiteral("عرض حسب المستوى"));
    QPushButton *btn2 = ScreenKit::button(finding, "btn2", QString());
    btn2->setIcon(ChartIcons::levelsIcon());
    btn2->setIconSize(QSize(ChartIcons::Size, ChartIcons::Size));
    m_showAll = new QCheckBox(QStringLiteral("عرض الكل"), finding);
    m_showAll->setObjectName(QStringLiteral("chk1"));
    auto *levelRow = new QHBoxLayout;
    levelRow->addWidget(m_shownLevel);
    levelRow->addWidget(btn2);
    levelRow->addStretch();
    levelRow->addWidget(m_showAll);
    auto *findingForm = new QFormLayout(finding);
    findingForm->addRow(QStringLiteral("بحث باسم الحساب"), searchRow);
    findingForm->addRow(QStringLiteral("المستوى"), levelRow);

    // The chart as a whole.
    QPushButton *print = ScreenKit::button(treePage, "btnPrint", QStringLiteral("طباعة"));
    QPushButton *toExcel = ScreenKit::button(treePage, "btnExporttoExcel", QStringLiteral("الى الاكسل"));
    QPushButton *fromExcel = ScreenKit::button(treePage, "btnimportExcel", QStringLiteral("استيراد"),
                                    QStringLiteral("تصدير دليل الحسابات الى ملف اكسل "));
    QPushButton *exit = ScreenKit::button(treePage, "btnExit", QStringLiteral("خروج"), QStringLiteral("اغلاق دليل الحسابات"));
    auto *chartButtons = new QHBoxLayout;
    for (QPushButton *b : {print, toExcel, fromExcel, exit})
        chartButtons->addWidget(b);

    auto *side = new QVBoxLayout;
    side->addWidget(selected);
    side->addWidget(changes);
    side->addWidget(finding);
    side->addStretch();
    side->addLayout(chartButtons);

    auto *treeLayout = new QHBoxLayout(treePage);
    treeLayout->addWidget(m_treeView, 3);
    treeLayout->addLayout(side, 2);

    // The list.
    m_grid = new ResultGrid(listPage);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_listModel = new ResultTableModel({ResultTableModel::Column::text(AccountChart::kAno, QStringLiteral("رقم الحساب"), 160),
                                        ResultTableModel::Column::text(AccountChart::kAName, QStringLiteral("اسم الحساب"), 520),
                                        ResultTableModel::Column::text(AccountChart::kAccLevel, QStringLiteral("مستوى الحساب"), 110)},
                                       this);
    m_grid->setResultModel(m_listModel);
    auto *listLayout = new QVBoxLayout(listPage);
    listLayout->addWidget(m_grid);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 6);
    main->addWidget(m_pages);

    connect(m_treeView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { selectItem(item); });
    // currentItemChanged follows keyboard moves too, so arrow keys update the fields as clicks do;
    // a null item, as when the current item goes away, is ignored.
    connect(m_treeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            selectItem(item);
    });
    connect(m_treeView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) { pickAccount(item); });
    // Without the chart's right these controls stay visible but disabled, with a tooltip that
    // names the missing right.
    for (QWidget *change : {static_cast<QWidget *>(add), static_cast<QWidget *>(update), static_cast<QWidget *>(remove),
                            static_cast<QWidget *>(fromExcel), static_cast<QWidget *>(m_newAccName)}) {
        change->setEnabled(m_mayChange);
        if (!m_mayChange)
            change->setToolTip(NoRight);
    }
    connect(add, &QPushButton::clicked, this, &TtvAcc_Chart::addAccount);
    connect(update, &QPushButton::clicked, this, &TtvAcc_Chart::renameAccount);
    connect(remove, &QPushButton::clicked, this, &TtvAcc_Chart::deleteAccount);
    connect(btn1, &QPushButton::clicked, this, &TtvAcc_Chart::searchNext);
    connect(m_searchText, &QLineEdit::returnPressed, this, &TtvAcc_Chart::searchNext);
    connect(btn2, &QPushButton::clicked, this, &TtvAcc_Chart::openToLevel);
    connect(m_showAll, &QCheckBox::toggled, this, &TtvAcc_Chart::showAll);
    connect(print, &QPushButton::clicked, this, &TtvAcc_Chart::print);
    connect(toExcel, &QPushButton::clicked, this, &TtvAcc_Chart::exportToSpreadsheet);
    connect(fromExcel, &QPushButton::clicked, this, &TtvAcc_Chart::importFromSpreadsheet);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    // Switching tabs reads the list again for the grid only; the tree stays as built.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { refreshList(); });
}

void TtvAcc_Chart::setMode(Mode mode, AccountReceiver *receiver)
{
    m_mode = mode;
    m_receiver = receiver;
    // When the receiver is also a QObject, the QPointer becomes null once it is destroyed; for any
    // other receiver there is nothing to watch, and m_receiverIsObject records which case holds.
    m_receiverGuard = dynamic_cast<QObject *>(receiver);
    m_receiverIsObject = !m_receiverGuard.isNull();
}

TtvAcc_Chart *TtvAcc_Chart::openModal(AppContext &context, QWidget *opener, Mode mode, AccountReceiver *receiver)
{
    // Picking skips the right check; browsing needs either the chart right or the search right.
    if (mode != Mode::Pick && !context.allows(ChartRight) && !context.allows(ChartSearchRight)) {
        Messages::error(opener, NoRight);
        return nullptr;
    }
    auto *chart = new TtvAcc_Chart(context, opener);
    // The Window flag makes it a top-level window while still a child of the opener;
    // WA_DeleteOnClose frees it on close.
    chart->setWindowFlag(Qt::Window);
    chart->setAttribute(Qt::WA_DeleteOnClose);
    chart->setWindowModality(Qt::ApplicationModal);
    chart->setMode(mode, receiver);
    // Over the window it was opened from, not in a corner of the desktop.
    if (opener) {
        const QRect over = opener->window()->frameGeometry();
        // Centres it on the opener's frame: a frame centred at (683, 384) and a 1025×560 chart
        // give a top-left corner of (171, 104).
        chart->move(over.center() - QPoint(chart->width() / 2, chart->height() / 2));
    }
    chart->show();
    return chart;
}

bool TtvAcc_Chart::runGuarded(const std::function<void()> &action)
{
    // True only when the action ran to the end without an error; callers use it to stop before
    // their next step.
    return ScreenKit::runAction(this, action);
}

void TtvAcc_Chart::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Restoring a minimised window is no new showing; the operator's place in the tree stays.
    if (event->spontaneous())
        return;
    load();
    if (m_startInSearch) {
        m_startInSearch = false;
        // After the frame around it has given the focus to its first field.
        QTimer::singleShot(0, m_searchText, [field = m_searchText] { field->setFocus(Qt::OtherFocusReason); });
    }
}

void TtvAcc_Chart::load()
{
    // The tree and the grid both come from the same read, so they show the same rows.
    runGuarded([this] {
        m_list = m_chart.list();
        buildTree();
        m_listModel->setResult(m_list);
    });
}

void TtvAcc_Chart::refreshList()
{
    runGuarded([this] {
        m_list = m_chart.list();
        m_listModel->setResult(m_list);
    });
}

void TtvAcc_Chart::buildTree()
{
    // The node model is rebuilt first; every index used below refers to it.
    m_tree.build(m_list);
    // Repaints are off and signals are blocked while the items are replaced, so clearing and
    // refilling does not send currentItemChanged into selectItem with half-built items.
    m_treeView->setUpdatesEnabled(false);
    {
        const QSignalBlocker quiet(m_treeView);
        m_treeView->clear();
        // One slot per node, filled by index in the loop below.
        m_items.assign(static_cast<std::size_t>(m_tree.size()), nullptr);
        QList<QTreeWidgetItem *> tops;
        // One brush per level, built once; slot 0 is unused and stays a default brush.
        std::array<QBrush, AccountTree::DeepestShownLevel + 1> brushes;
        for (int level = 1; level <= AccountTree::DeepestShownLevel; ++level)
            brushes[static_cast<std::size_t>(level)] = QBrush(ChartIcons::colourOfLevel(level));
        for (int i = 0; i < m_tree.size(); ++i) {
            const AccountTree::Node &node = m_tree.node(i);
            auto *item = new QTreeWidgetItem(QStringList{node.text});
            item->setData(0, NodeRole, i);
            item->setIcon(0, ChartIcons::forLevel(node.level));
            item->setForeground(0, brushes[static_cast<std::size_t>(node.level)]);
            m_items[static_cast<std::size_t>(i)] = item;
            // A node's parent must come before it in m_tree's order; otherwise its slot in m_items
            // is still null when the child is attached.
            if (node.parent >= 0)
                m_items[static_cast<std::size_t>(node.parent)]->addChild(item);
            else
                tops.append(item);
        }
        m_treeView->addTopLevelItems(tops);
        const QSignalBlocker quietBox(m_showAll);
        // The new tree is shown collapsed, so the "show all" box is unticked without firing
        // showAll.
        m_showAll->setChecked(false);
    }
    m_treeView->setUpdatesEnabled(true);

    // The fields keep the account they showed, found again in the new tree.
    if (m_selected) {
        // Node indices change with every build, so the account is looked up by number; if it is
        // gone its node becomes -1 while the fields still show it.
        const int node = m_tree.find(m_selected->ano);
        m_selected->node = node;
        if (node >= 0) {
            const QSignalBlocker quiet(m_treeView);
            m_treeView->setCurrentItem(itemOf(node));
            m_treeView->scrollToItem(itemOf(node));
        }
    }
}

QTreeWidgetItem *TtvAcc_Chart::itemOf(int node) const
{
    // Returns null for -1, for a stale index, or before any tree is built.
    return node >= 0 && node < static_cast<int>(m_items.size()) ? m_items[static_cast<std::size_t>(node)] : nullptr;
}

int TtvAcc_Chart::nodeOf(const QTreeWidgetItem *item) const
{
    // Returns -1 for no item, which selectNode rejects.
    return item ? item->data(0, NodeRole).toInt() : -1;
}

void TtvAcc_Chart::selectItem(QTreeWidgetItem *item)
{
    if (item)
        selectNode(nodeOf(item));
}

void TtvAcc_Chart::selectNode(int node)
{
    // Ignores -1 and indices left over from an earlier tree.
    if (node < 0 || node >= m_tree.size())
        return;
    const AccountTree::Node &n = m_tree.node(node);
    // Number and name come from the node, not cut out of its text, where a name holding
    // " <== " would hand the rest of the name on as the number. The level is the stored one:
    // for a row hung under a stranger (its parent missing) the tree depth is not its level.
    m_selected = Selected{n.ano, n.name, n.level, node};
    m_accNo->setText(n.ano);
    m_accName->setText(n.name);
    m_accLevel->setText(QString::number(n.level));
    m_siblingIndex->setText(QString::number(n.siblingIndex));
}

void TtvAcc_Chart::clearSelection()
{
    // Without a selection, addAccount adds nothing, and rename and delete return at once.
    m_selected.reset();
    m_accNo->clear();
    m_accName->clear();
    m_accLevel->clear();
    m_siblingIndex->clear();
    const QSignalBlocker quiet(m_treeView);
    // Signals are blocked so that clearing the current item does not select anything again.
    m_treeView->setCurrentItem(nullptr);
    m_treeView->clearSelection();
}

void TtvAcc_Chart::pickAccount(QTreeWidgetItem *item)
{
    selectItem(item);
    // Outside Pick mode, or on an account whose level is not GenAccLevel, a double-click only
    // selects it.
    if (m_mode != Mode::Pick || !m_selected || m_selected->level != m_context.GenAccLevel)
        return;
    // An opener closed meanwhile gets nothing; the picker just closes.
    const bool receiverAlive = m_receiver && (!m_receiverIsObject || !m_receiverGuard.isNull());
    AccountReceiver *receiver = receiverAlive ? m_receiver : nullptr;
    const Selected picked = *m_selected;
    // Mode and receiver are reset before the hand-over, so a second pick during receiveAccount
    // stops at the mode check and cannot deliver twice.
    m_mode = Mode::Browse;
    m_receiver = nullptr;
    if (receiver)
        receiver->receiveAccount(picked.ano, picked.name);
    close();
}

void TtvAcc_Chart::addAccount()
{
    if (!m_mayChange)
        return;
    const QString name = m_newAccName->text();
    QString ano;
    const bool added = runGuarded([&] {
        // The name is checked inside the guard so a rejected name is reported as an error; this
        // happens even when nothing is selected.
        AccountNumbering::checkName(name);
        // With nothing selected the lambda ends normally but ano stays empty, so nothing is added
        // and no message appears.
        if (!m_selected)
            return;
        // The new account goes under the selected one; m_numbering produces its number from the
        // parent's number and level.
        ano = m_numbering.add(m_selected->ano, m_selected->level, name);
    });
    if (!added || ano.isEmpty())
        return;
    m_newAccNo->setText(ano);
    Messages::confirmation(this, QStringLiteral("تم اضافةالحساب بنجاح"));
    // The reload finds the parent again by number, and the check below covers a parent that was
    // not found.
    load();
    // The parent stays selected; its new sub-account is shown beside its brothers.
    if (m_selected && m_selected->node >= 0)
        itemOf(m_selected->node)->setExpanded(true);
}

void TtvAcc_Chart::renameAccount()
{
    if (!m_mayChange)
        return;
    const QString name = m_newAccName->text();
    // With no selection or a blank name, nothing happens and no message is shown.
    if (!m_selected || name.trimmed().isEmpty())
        return;
    if (!Messages::askYesNo(this, Messages::Kind::Confirmation, QStringLiteral("هل ترغب فعلاً في تغيير اسم الحساب الى ") + name))
        return;
    // A copy, so that the account renamed and updated below stays the one the operator confirmed.
    const Selected account = *m_selected;
    if (!runGuarded([&] { m_chart.rename(account.ano, name); }))
        return;
    // Only this item is updated instead of the whole tree being reloaded; m_tree.setName changes
    // the node, and the item takes the node's new text.
    if (QTreeWidgetItem *item = itemOf(account.node); item && account.node < m_tree.size()) {
        m_tree.setName(account.node, name);
        item->setText(0, m_tree.node(account.node).text);
    }
}

void TtvAcc_Chart::deleteAccount()
{
    if (!m_mayChange)
        return;
    // Nothing to delete when the chart is empty or no account is selected.
    if (m_list.rowCount() == 0 || !m_selected)
        return;
    const Selected account = *m_selected;
    // The store checks first whether the account may be removed, so a refusal shows its error
    // before the operator is asked to confirm.
    if (!runGuarded([&] { m_chart.checkRemoval(account.ano, account.level); }))
        return;
    if (!Messages::askYesNo(this, Messages::Kind::Warning, QStringLiteral("هل ترغب في حذف هذا الحساب")))
        return;
    if (!runGuarded([&] { m_chart.remove(account.ano, account.level); }))
        return;
    // The selection is cleared before the reload so buildTree does not look for the deleted
    // account.
    clearSelection();
    load();
}

void TtvAcc_Chart::searchNext()
{
    // m_search keeps its place between calls, so each press moves on to the next match until
    // restart is called.
    const AccountSearch::Result found = m_search.findNext(m_tree, m_searchText->text());
    switch (found.outcome) {
    case AccountSearch::Outcome::Nothing:
        return;
    case AccountSearch::Outcome::NotFound:
        Messages::confirmation(this, QStringLiteral("لم يتم العثور على اي بيانات"));
        return;
    case AccountSearch::Outcome::Found:
        break;
    }
    QTreeWidgetItem *item = itemOf(found.node);
    {
        const QSignalBlocker quiet(m_treeView);
        // Signals are blocked here because selectNode is called explicitly two lines below.
        m_treeView->setCurrentItem(item);
    }
    m_treeView->scrollToItem(item);
    selectNode(found.node);
    // The flag tells eventFilter that this focus-out is the search's own, so the position is kept
    // and the next press continues past this match.
    m_searchMovesFocus = true;
    m_treeView->setFocus(Qt::OtherFocusReason);
    m_searchMovesFocus = false;
}

bool TtvAcc_Chart::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_treeView && event->type() == QEvent::KeyPress && m_mode == Mode::Pick) {
        // Enter on the current account picks it, as a double-click does.
        const auto *key = static_cast<QKeyEvent *>(event);
        // Return or keypad Enter, with no modifier other than the keypad flag.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && m_treeView->currentItem()) {
            pickAccount(m_treeView->currentItem());
            // Returning true consumes the key so the tree does not act on it as well.
            return true;
        }
    }
    if (watched == m_searchText && event->type() == QEvent::FocusOut && !m_searchMovesFocus) {
        // A message box or another window taking the focus is no leaving of the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Only when the operator really leaves the field does the next search start again from the
        // top.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            m_search.restart();
    }
    return QWidget::eventFilter(watched, event);
}

void TtvAcc_Chart::openToLevel()
{
    m_treeView->collapseAll();
    // expandToDepth counts from 0 at the top nodes: levels 1 to se1 stay visible.
    if (m_shownLevel->value() >= 2)
        m_treeView->expandToDepth(m_shownLevel->value() - 2);
    if (m_treeView->topLevelItemCount() > 0)
        m_treeView->scrollToItem(m_treeView->topLevelItem(0));
}

void TtvAcc_Chart::showAll(bool all)
{
    // Unticking collapses the whole tree rather than going back to the chosen level.
    if (!all) {
        m_treeView->collapseAll();
        return;
    }
    m_treeView->expandAll();
    if (m_treeView->topLevelItemCount() > 0)
        m_treeView->scrollToItem(m_treeView->topLevelItem(0));
}

void TtvAcc_Chart::print()
{
    runGuarded([this] {
        // The report reads the chart from the store again instead of reusing m_list.
        ReportPreview::open(ChartOfAccountsList::definition(m_context.GenCompName, m_context.GenCompFooter),
                            ReportRows::fromResult(m_chart.list()), this);
    });
}

void TtvAcc_Chart::exportToSpreadsheet()
{
    // Nothing is exported when the last read returned no rows.
    if (m_list.rowCount() == 0)
        return;
    ChartExchange exchange(m_context.companyConnection);
    // The exchange writes the file from the company connection, not from the rows shown here.
    Export_Spreadsheet(this, windowTitle(), [&](const QString &path) { exchange.exportFile(path); });
}

void TtvAcc_Chart::importFromSpreadsheet()
{
    if (!m_mayChange)
        return;
    // An empty path means no file was chosen, and nothing is imported.
    const QString path = Ask_Import_Path(this);
    if (!path.isEmpty())
        importChartFile(path);
}

void TtvAcc_Chart::importChartFile(const QString &path)
{
    // Checked again because this method is public and can be called without the button.
    if (!m_mayChange)
        return;
    ChartExchange exchange(m_context.companyConnection);
    QList<ChartExchange::Account> accounts;
    // Reading and checking run in one guarded step; a failure in either leaves the chart unchanged
    // and asks nothing.
    if (!runGuarded([&] {
            accounts = exchange.readFile(path);
            exchange.checkPostedAccounts(accounts);
        }))
        return;
    if (!Messages::askYesNo(this, Messages::Kind::Warning,
                            QStringLiteral("سيتم استبدال دليل الحسابات كاملاً بحسابات الملف (%1 حساباً)، هل ترغب في المتابعة")
                                .arg(accounts.size())))
        return;
    // The whole chart is replaced only after the file has passed both checks and the operator has
    // agreed.
    if (!runGuarded([&] { exchange.replaceChart(accounts); }))
        return;
    Messages::confirmation(this, QStringLiteral("Table has been exported!"));
    // The old tree's accounts may be gone: acting on them would hang new accounts nowhere.
    clearSelection();
    load();
}
