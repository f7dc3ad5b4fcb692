#pragma once

#include "accounts/core/accountchart.h"
#include "accounts/core/accountnumbering.h"
#include "accounts/core/accountsearch.h"
#include "accounts/core/accounttree.h"
#include "store/resultset.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class AccountReceiver;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class ResultGrid;
class ResultTableModel;
struct AppContext;

// "شجرة الحسابات": the chart as a tree and as a list. Adds sub-accounts, renames, deletes,
// searches, prints and exchanges the chart with spreadsheets. Opened as a picker it is the
// entry screens' account picker: a double-click on an account of the deepest level hands it
// to the screen that opened it and closes. Opened to browse it hands nothing back.
class TtvAcc_Chart : public QWidget
{
    Q_OBJECT

public:
    // Browse: the chart itself. Pick: an entry screen's account picker (its caller number 3
    // in the books' own terms).
    enum class Mode { Browse, Pick };

    explicit TtvAcc_Chart(AppContext &context, QWidget *parent = nullptr);
    ~TtvAcc_Chart() override;

    // How it is opened and the screen the picked account goes to (kept only for the picker).
    void setMode(Mode mode, AccountReceiver *receiver = nullptr);
    Mode mode() const { return m_mode; }

    // A window of its own over the opening screen, modal, freed when it closes: how the
    // other screens open the chart, the entry screens as a picker for themselves.
    // Browsing needs one of the chart's rights (nullptr and a message without); picking an
    // account for an entry does not, but then nothing in the chart can be changed.
    static TtvAcc_Chart *openModal(AppContext &context, QWidget *opener, Mode mode = Mode::Browse,
                                   AccountReceiver *receiver = nullptr);

    // Opened as "بحث في الدليل": the cursor starts in the search box.
    void startInSearch() { m_startInSearch = true; }
    // Add, rename, delete and import need the chart's right; without it the chart only
    // shows and picks.
    bool mayChange() const { return m_mayChange; }

    // The list query again and the tree rebuilt, shown closed.
    void load();

    void addAccount();
    void renameAccount();
    void deleteAccount();
    void searchNext();
    void openToLevel();
    void showAll(bool all);
    void print();
    void exportToSpreadsheet();
    void importFromSpreadsheet();
    // The file is read and checked whole, then the operator confirms the replacement.
    void importChartFile(const QString &path);

    const AccountTree &tree() const { return m_tree; }
    QTreeWidgetItem *itemOf(int node) const;
    const AccountSearch &search() const { return m_search; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Selected
    {
        QString ano;
        QString name;
        int level = 0;
        int node = -1;
    };

    void buildPages();
    void buildTree();
    void refreshList();
    void selectItem(QTreeWidgetItem *item);
    void selectNode(int node);
    void clearSelection();
    void pickAccount(QTreeWidgetItem *item);
    int nodeOf(const QTreeWidgetItem *item) const;
    bool runGuarded(const std::function<void()> &action);

    AppContext &m_context;
    AccountChart m_chart;
    AccountNumbering m_numbering;
    AccountTree m_tree;
    AccountSearch m_search;
    ResultSet m_list;
    std::vector<QTreeWidgetItem *> m_items;
    std::optional<Selected> m_selected;

    Mode m_mode = Mode::Browse;
    AccountReceiver *m_receiver = nullptr;
    QPointer<QObject> m_receiverGuard;     // set when the receiver is a QObject
    bool m_receiverIsObject = false;
    bool m_searchMovesFocus = false;
    bool m_startInSearch = false;
    bool m_mayChange = true;

    QTabWidget *m_pages = nullptr;
    QTreeWidget *m_treeView = nullptr;
    QLineEdit *m_accNo = nullptr;
    QLineEdit *m_accLevel = nullptr;
    QLineEdit *m_accName = nullptr;
    QLineEdit *m_newAccName = nullptr;
    QLineEdit *m_newAccNo = nullptr;
    QLineEdit *m_siblingIndex = nullptr;
    QLineEdit *m_searchText = nullptr;
    QSpinBox *m_shownLevel = nullptr;
    QCheckBox *m_showAll = nullptr;
    ResultGrid *m_grid = nullptr;
    ResultTableModel *m_listModel = nullptr;
};
