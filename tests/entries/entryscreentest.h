/*
 * Gives a test fixture and keyboard helpers that drive TComplex_Entity through real Qt key events
 * against a company database. SetUp empties the ledger tables, seeds the chart and fixes the
 * operator, the printed company name and the working month. A test must call open() before any
 * field helper, because child() searches m_screen. The helpers put text straight into the named
 * fields and press Enter, F8 or F9 after each, in the same order an operator would, then read
 * results back from the grid model or the operator's buffer rows. TearDown closes visible report
 * previews before the screen goes.
 */
#pragma once

// The journal-entry screen over a company of its own: the chart seeded, the ledger empty, the
// working period March 2019.
#include "accounts/ui/ttvacc_chart.h"
#include "app/core/appcontext.h"
#include "shell/ui/mainwindow.h"
#include "app/widgets/amountedit.h"
#include "app/widgets/digitsedit.h"
#include "app/widgets/lookupfield.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "books/core/entrynumbering.h"
#include "entries/ui/tcomplex_entity.h"
#include "entries/ui/tserials.h"
#include "entries/ui/tsortx.h"
#include "reports/core/renderpdf.h"
#include "reports/ui/reportpreview.h"
#include "tests/entries/entrytestdata.h"
#include "tests/support/companydatabasetest.h"
#include "tests/support/guiapplication.h"
#include "tests/support/messagewatcher.h"
#include "tests/support/pdftext.h"
#include "tests/support/screentesting.h"
#include "tests/support/workstation.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

namespace {

// These are the seven tables LedgerTest::entryTables lists, emptied in SetUp because this fixture
// derives from CompanyDatabaseTest directly and not from LedgerTest.
const QStringList kLedger = {QStringLiteral("details"), QStringLiteral("analysis"), QStringLiteral("balancesheet"),
                             QStringLiteral("entitydesc"), QStringLiteral("tempentity"), QStringLiteral("tempentity2"),
                             QStringLiteral("sermethod")};

const QDate kMarch15(2019, 3, 15);
const QDate kApril2(2019, 4, 2);

inline void press(QWidget *w, int key)
{
    // sendEvent delivers synchronously, so the widget has handled both press and release before
    // press() returns and no event loop has to run.
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
}

inline void typeInto(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        // Only key presses are sent; the key code is the upper-case character while the event text
        // carries the character as typed.
        QKeyEvent down(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &down);
    }
}

inline QList<ReportPreview *> openPreviews()
{
    QList<ReportPreview *> out;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Hidden previews are skipped, so a preview already closed is not closed a second time.
        if (auto *p = qobject_cast<ReportPreview *>(w); p && p->isVisible())
            out.append(p);
    }
    return out;
}

inline void closePreviews()
{
    for (ReportPreview *p : openPreviews())
        p->close();
    // Events are processed so the closes take effect before TearDown destroys the screen that
    // opened them.
    QApplication::processEvents();
}

class EntryScreenTest : public CompanyDatabaseTest
{
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // If the base set-up failed fatally, the company database is not usable and nothing below
        // should run.
        if (HasFatalFailure())
            return;
        Gui_Application();
        db().empty(kLedger);
        Seed_Chart(conn());
        // Dropping any trigger of this name means balancesheet writes cannot be failed by it
        // during these tests.
        conn().execute(QStringLiteral("DROP TRIGGER IF EXISTS fail_balancesheet"));
        Open_Test_Workstation(m_context, db().settings());
        // This operator name is the one bufferLines filters the buffer tables on.
        m_context.GenOpName = QStringLiteral("علي");
        m_context.PrnCompName = QStringLiteral("شركة الاختبار");
        m_context.setWorkingMonth(QDate(2019, 3, 1));
    }

    void TearDown() override
    {
        // Previews are closed first; m_screen is then reset, and m_window and m_context are
        // destroyed afterwards in reverse declaration order, so each outlives the screen that
        // refers to it.
        closePreviews();
        m_screen.reset();
    }

    void setMethod(int method) { EntryNumbering::saveMethod(conn(), method); }

    // A registered entry of two lines, 111 debit and 411 credit.
    void seedEntry(int no, const QDate &date, const char *amount = "10", const QString &description = QStringLiteral("قيد"))
    {
        // The entry is written through the same registration path the screen uses, so it is
        // numbered and copied like any entry saved by an operator.
        EntryRegistration reg(conn(), QStringLiteral("seed"));
        const QString n = QString::number(no);
        reg.addLine(EntryRegistration::Buffer::New, true, Entry_Line(n, date, QStringLiteral("111"), amount, description));
        reg.addLine(EntryRegistration::Buffer::New, false, Entry_Line(n, date, QStringLiteral("411"), amount, description));
        reg.registerNew(n, date, description);
    }

    TComplex_Entity &open()
    {
        // Each call builds a new window and screen; both are given m_context, which must already
        // hold the working month set in SetUp.
        m_window = std::make_unique<MainWindow>(m_context);
        m_screen = std::make_unique<TComplex_Entity>(m_context, *m_window);
        m_screen->show();
        QApplication::processEvents();
        return *m_screen;
    }

    template <typename T = QWidget>
    T *child(const char *name)
    {
        T *w = m_screen->findChild<T *>(QLatin1String(name));
        // EXPECT_NE is non-fatal, so a missing child is reported with its object name and a null
        // pointer is returned.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit *edit(const char *name) { return child<QLineEdit>(name); }
    QDateEdit *date() { return child<QDateEdit>("E8"); }
    ResultTableModel *lines() { return child<ResultGrid>("DBGrid1")->resultModel(); }
    QWidget *focused() { return m_screen->focusWidget(); }

    // Sets the date the way an operator does: in the field, then Enter.
    void enterDate(const QDate &d)
    {
        // Focus is given before the date is set, so the Enter that follows reaches the date field
        // with focus on it.
        date()->setFocus();
        date()->setDate(d);
        press(date(), Qt::Key_Return);
    }

    // One line typed field by field, added with F8 (debit) or F9 (credit) from the statement.
    void typeLine(const char *amount, const char *account, int key, const QString &statement = QStringLiteral("بيان"),
                  const QString &document = QStringLiteral("م-1"))
    {
        // Only the amount field is focused by hand; the four fields are filled in amount, account,
        // document, statement order, each followed by Enter, except the statement, which gets F8
        // or F9 instead.
        edit("E2")->setFocus();
        edit("E2")->setText(QLatin1String(amount));
        press(edit("E2"), Qt::Key_Return);
        edit("E3")->setText(QLatin1String(account));
        press(edit("E3"), Qt::Key_Return);
        edit("Edit5")->setText(document);
        press(edit("Edit5"), Qt::Key_Return);
        edit("Edit3")->setText(statement);
        press(edit("Edit3"), key);
    }

    int count(const QString &sql) { return Rows_Of(conn(), sql).value(0).toInt(); }
    int bufferLines(const char *table)
    {
        // Counts only this operator's buffer rows, so rows left by other operators are not
        // counted.
        return count(QStringLiteral("select count(*) from %1 where opname = 'علي'").arg(QLatin1String(table)));
    }

    static bool green(QLineEdit *e)
    {
        // A field counts as green only when both its base colour is pure green and its text colour
        // is pure blue.
        return e->palette().color(QPalette::Base) == QColor(0, 255, 0) && e->palette().color(QPalette::Text) == QColor(0, 0, 255);
    }

    AppContext m_context;
    // The screen's host, for the account picker.
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<TComplex_Entity> m_screen;
};

} // namespace
