/*
 * Shows the books consistency check in a memo. open is the gate: operators below kLevel get an
 * error message and a null pointer instead of the screen. The "فحص" button runs runCheck. For each
 * finding it writes a "caption: count" line followed by the finding's examples, indented four
 * spaces, and it always ends with a verdict line. The memo is read-only, so its text comes only
 * from runCheck.
 */
#include "entries/ui/tbookscheck.h"

#include "app/core/appcontext.h"
#include "app/widgets/messages.h"
#include "entries/core/bookscheck.h"
#include "store/dberror.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TBooksCheck::TBooksCheck(AppContext &context, QWidget *parent)
    : QWidget(parent), m_company(context.companyConnection)
{
    setObjectName(QStringLiteral("BooksCheck"));
    setWindowTitle(QStringLiteral("فحص سلامة الدفاتر"));
    setLayoutDirection(Qt::RightToLeft);
    resize(640, 480);

    m_memo1 = new QPlainTextEdit(this);
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_memo1->setReadOnly(true);
    auto *run = new QPushButton(QStringLiteral("فحص"), this);
    run->setObjectName(QStringLiteral("B1"));
    auto *close = new QPushButton(QStringLiteral("خروج"), this);
    close->setObjectName(QStringLiteral("B3"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(run);
    buttons->addWidget(close);
    auto *main = new QVBoxLayout(this);
    main->addWidget(m_memo1);
    main->addLayout(buttons);

    connect(run, &QPushButton::clicked, this, &TBooksCheck::runCheck);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

QWidget *TBooksCheck::open(AppContext &context, QWidget *parent)
{
    // For example, an operator at level 2 gets the refusal, and the caller receives nullptr.
    if (context.OperatorLevel < kLevel) {
        Messages::error(parent, QStringLiteral("هذا الاجراء متاح لمشغلي المستوى الثالث فقط"));
        return nullptr;
    }
    return new TBooksCheck(context, parent);
}

void TBooksCheck::runCheck()
{
    try {
        // The check runs on the company connection taken from the context at construction, which
        // is held by reference.
        const std::vector<BooksCheck::Finding> findings = BooksCheck(m_company).run();
        QStringList text;
        for (const BooksCheck::Finding &f : findings) {
            text.append(QStringLiteral("%1: %2").arg(BooksCheck::caption(f.kind)).arg(f.count));
            for (const QString &e : f.examples)
                text.append(QStringLiteral("    ") + e);
        }
        // The verdict comes from BooksCheck::clean over all the findings, and it is added even
        // when the list is empty.
        text.append(BooksCheck::clean(findings) ? QStringLiteral("الدفاتر سليمة") : QStringLiteral("توجد اخطاء في الدفاتر"));
        m_memo1->setPlainText(text.join(QLatin1Char('\n')));
    } catch (const DbError &e) {
        Messages::error(this, e.message());
    }
}
