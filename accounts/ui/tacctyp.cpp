/*
 * A screen for entering a new account type by number and name, with a grid beneath it that lists
 * the types already stored. Saving runs AccountTypes::add inside ScreenKit::runAction. On success
 * the operator gets a confirmation, and activate clears both fields, puts the focus back on the
 * number and reads the list again. Every show that is not spontaneous also runs activate, so the
 * screen opens with empty fields and a fresh list.
 */
#include "accounts/ui/tacctyp.h"

#include "app/core/appcontext.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/messages.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "app/widgets/screenkit.h"
#include "store/inputerror.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TAccTyp::TAccTyp(AppContext &context, QWidget *parent)
    : QWidget(parent), m_types(context.companyConnection)
{
    setObjectName(QStringLiteral("AccTyp"));
    setWindowTitle(QStringLiteral("اضافة تصنيف حساب"));
    setLayoutDirection(Qt::RightToLeft);
    resize(439, 380);

    m_typeNumber = new QLineEdit(this);
    m_typeNumber->setObjectName(QStringLiteral("E1"));
    m_typeNumber->setLayoutDirection(Qt::LeftToRight);
    m_typeNumber->setMaximumWidth(120);
    m_typeName = new QLineEdit(this);
    m_typeName->setObjectName(QStringLiteral("E2"));
    // The name field refuses more characters than AccountTypes::NameLength, so the limit applies
    // while typing and not only when saving.
    m_typeName->setMaxLength(AccountTypes::NameLength);

    m_saveButton = ScreenKit::button(this, "B1", QStringLiteral("حفظ"));
    auto *b4 = ScreenKit::button(this, "B4", QStringLiteral("خروج"));

    m_grid = new ResultGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_model = new ResultTableModel({ResultTableModel::Column::text(QStringLiteral("id"), QStringLiteral("الرمز"), 80),
                                    ResultTableModel::Column::text(QStringLiteral("name"), QStringLiteral("الحساب"), 260)},
                                   this);
    m_grid->setResultModel(m_model);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("الرقم"), m_typeNumber);
    form->addRow(QStringLiteral("الحساب"), m_typeName);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_saveButton);
    buttons->addWidget(b4);
    buttons->addStretch();
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);
    main->addWidget(m_grid, 1);

    // Enter: number → name → "حفظ", which saves.
    m_enter = new EnterNavigator({m_typeNumber, m_typeName, m_saveButton}, this);
    // Enter on the save button itself runs the same addType as a click.
    m_enter->setFinalAction([this] { addType(); });

    connect(m_saveButton, &QPushButton::clicked, this, &TAccTyp::addType);
    connect(b4, &QPushButton::clicked, this, &QWidget::close);
    ScreenKit::closeOnEscape(this);
}

void TAccTyp::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored,
    // so text the operator typed stays.
    if (!event->spontaneous())
        activate();
}

void TAccTyp::activate()
{
    m_typeNumber->clear();
    m_typeName->clear();
    m_typeNumber->setFocus();
    refreshList();
}

void TAccTyp::refreshList()
{
    // runAction deals with any error from the query, and nothing follows it here, so its result is
    // not checked.
    ScreenKit::runAction(this, [this] { m_model->setResult(m_types.list()); });
}

void TAccTyp::addType()
{
    // The second callback gets the UserError when add throws; only an InputError moves the cursor
    // back to the number field for correction.
    const bool added = ScreenKit::runAction(this, [this] { m_types.add(m_typeNumber->text(), m_typeName->text()); },
                                            [this](const UserError &e) {
                                                // A field to put right, not a server failure.
                                                if (dynamic_cast<const InputError *>(&e))
                                                    m_typeNumber->setFocus();
                                            });
    // A failed add keeps both fields as typed and skips the confirmation.
    if (!added)
        return;
    Messages::confirmation(this, QStringLiteral("تم الاضافة بنجاح"));
    activate();
}
