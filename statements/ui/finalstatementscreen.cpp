#include "reports/ui/spreadsheetdialogs.h"
#include "statements/ui/finalstatementscreen.h"

#include "app/core/appcontext.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/screenkit.h"
#include "statements/core/statementperiod.h"
#include "statements/ui/finalstatementparts.h"
#include "store/bookcalendar.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

FinalStatementScreen::FinalStatementScreen(AppContext &context, StatementKind kind, const char *yearName, bool withMonth,
                                           QWidget *parent)
    : QWidget(parent), m_context(context), m_kind(kind)
{
    setWindowTitle(QStringLiteral("التقارير"));
    setLayoutDirection(Qt::RightToLeft);

    auto *title = new QLabel(StatementTraits::of(kind).title, this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);

    m_year = ScreenKit::yearSpinner(this, yearName);
    m_year->setValue(BookCalendar::clampYear(m_context.GenDate.year()));
    auto *inputs = new QHBoxLayout;
    inputs->addWidget(ScreenKit::caption(QStringLiteral("السنة"), m_year, this));
    inputs->addWidget(m_year);
    if (withMonth) {
        m_month = new QComboBox(this);
        m_month->setObjectName(QStringLiteral("cbbMonth"));
        for (int month = 1; month <= 12; ++month)
            m_month->addItem(BookCalendar::monthName(month));
        // The working month, as the year is the working year.
        m_month->setCurrentIndex(m_context.GenDate.month() - 1);
        m_month->setMinimumWidth(110);
        inputs->addWidget(ScreenKit::caption(QStringLiteral("الشهر"), m_month, this));
        inputs->addWidget(m_month);
    }
    auto *b1 = ScreenKit::button(this, "B1", QStringLiteral("عرض"));
    auto *b3 = ScreenKit::button(this, "B3", QStringLiteral("طباعة"));
    auto *toSheet = ScreenKit::button(this, "BitBtn1", QStringLiteral("تصدير الي الاكسل"));
    auto *b4 = ScreenKit::button(this, "B4", QStringLiteral("اغلاق"));
    m_shownFor = new QLabel(this);
    m_shownFor->setObjectName(QStringLiteral("lblShownFor"));
    inputs->addWidget(b1);
    inputs->addWidget(m_shownFor);
    inputs->addStretch();
    inputs->addWidget(b3);
    inputs->addWidget(toSheet);
    inputs->addWidget(b4);

    m_main = new QVBoxLayout(this);
    m_main->addWidget(title);
    m_main->addLayout(inputs);

    connect(b1, &QPushButton::clicked, this, [this] { showStatement(); });
    connect(b3, &QPushButton::clicked, this, &FinalStatementScreen::printStatement);
    connect(toSheet, &QPushButton::clicked, this, [this] {
        if (!m_last)
            return FinalStatementParts::refuseBeforeShow(this);
        Export_Spreadsheet(this, m_last->traits().title, [this](const QString &path) { writeSpreadsheet(path, *m_last); });
    });
    connect(b4, &QPushButton::clicked, this, &QWidget::close);
    ScreenKit::closeOnEscape(this);
}

void FinalStatementScreen::finishInputs()
{
    QList<QWidget *> fields{m_year};
    if (m_month)
        fields.append(m_month);
    auto *enter = new EnterNavigator(fields, this);
    enter->setFinalAction([this] { showStatement(); });
}

FinalStatement::Inputs FinalStatementScreen::currentInputs() const
{
    // No month chosen counts as none, which the statement shows empty.
    return {m_kind, {m_year->value(), m_month ? m_month->currentIndex() + 1 : 0}};
}

bool FinalStatementScreen::showStatement()
{
    return ScreenKit::runAction(this, [this] {
        FinalStatement::Result result = FinalStatement::compute(m_context.companyConnection, currentInputs());
        display(result);
        m_shownFor->setText(FinalStatementParts::periodText(result.inputs));
        m_last = std::move(result);
    });
}

void FinalStatementScreen::printStatement()
{
    if (!m_last)
        return FinalStatementParts::refuseBeforeShow(this);
    preview(*m_last);
}

bool FinalStatementScreen::exportTo(const QString &path)
{
    if (!m_last)
        return false;
    return ScreenKit::runAction(this, [&] { writeSpreadsheet(path, *m_last); });
}

void FinalStatementScreen::writeSpreadsheet(const QString &path, const FinalStatement::Result &result)
{
    FinalStatementParts::writeSpreadsheet(path, m_context.GenCompName, result);
}
