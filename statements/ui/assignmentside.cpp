/*
 * Builds and drives one side of the assignment screen. `build` creates the number entry, the name
 * lookup, the chart and add buttons, and the list. It places them in rows 0 to 3 of one grid
 * column. `show`, `accountAt` and `clearFields` use the pointers that `build` sets, so `build`
 * must run first.
 */
#include "statements/ui/assignmentside.h"

#include "app/widgets/lookupfield.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "app/widgets/screenkit.h"
#include "statements/ui/accountnumberedit.h"
#include "statements/ui/statementscreenparts.h"
#include "store/textcodec.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

void AssignmentSide::build(QWidget *parent, QGridLayout *layout, int column, Connection &company, const Names &names)
{
    using Column = ResultTableModel::Column;
    number = new AccountNumberEdit(parent);
    number->setObjectName(QLatin1String(names.number));
    number->setMaximumWidth(140);
    // The lookup is tied to the number entry through setKeyEdit. ClickFocus keeps it out of the
    // Tab order, so it only gets focus when clicked.
    name = new LookupField(LookupField::accountNames(company), parent);
    name->setObjectName(QLatin1String(names.name));
    name->setKeyEdit(number);
    name->setFocusPolicy(Qt::ClickFocus);
    chartButton = StatementScreenParts::chartButton(parent, names.chartButton);
    addButton = ScreenKit::button(parent, names.addButton, names.addCaption);
    // The number column's field comes from `names.numberField`, so each side can name its own.
    // `show` reads it back from the model so its result set matches.
    model = new ResultTableModel({Column::text(names.numberField, QStringLiteral("ر. الحساب"), 90),
                                  Column::text(QStringLiteral("AccName"), QStringLiteral("اسم الحساب"), 250)},
                                 parent);
    grid = new ResultGrid(parent);
    grid->setObjectName(QLatin1String(names.grid));
    grid->setResultModel(model);
    grid->setMinimumWidth(380);
    grid->horizontalHeader()->setStretchLastSection(true);

    auto *numberCell = new QHBoxLayout;
    numberCell->setSpacing(2);
    numberCell->addWidget(number);
    numberCell->addWidget(chartButton);
    auto *fields = new QGridLayout;
    fields->addWidget(ScreenKit::caption(QStringLiteral("حسـاب"), number, parent), 0, 0);
    fields->addLayout(numberCell, 0, 1);
    fields->addWidget(ScreenKit::caption(QStringLiteral("الوصف"), name, parent), 1, 0);
    fields->addWidget(name, 1, 1);
    // The trailing stretch keeps the number entry and chart button together at the start of their
    // cell.
    numberCell->addStretch();
    fields->setColumnStretch(1, 1);
    auto *heading = new QLabel(names.heading, parent);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // Heading, entry fields, add button and list take rows 0 to 3 of the given column.
    layout->addWidget(heading, 0, column, Qt::AlignHCenter);
    layout->addLayout(fields, 1, column);
    layout->addWidget(addButton, 2, column, Qt::AlignLeft);
    layout->addWidget(grid, 3, column);
}

void AssignmentSide::show(const std::vector<StatementAssignment::Item> &items)
{
    ResultSet rows;
    rows.setColumns({model->columns().at(0).field, QStringLiteral("AccName")});
    for (const auto &item : items)
        rows.appendRow({TextCodec::encode(item.accNo), TextCodec::encode(item.accName)});
    model->setResult(std::move(rows));
}

QString AssignmentSide::accountAt(int row) const
{
    // A negative row or one past the end gives an empty number instead of reading outside the
    // model.
    if (row < 0 || row >= model->rowCount())
        return {};
    return model->displayText(row, 0);
}

void AssignmentSide::clearFields()
{
    number->clear();
    name->clear();
}
