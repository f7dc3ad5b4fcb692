/*
 * Fixture for the suites that drive the main window. Each SetUp empties fifteen tables, inserts
 * nine accounts, two departments and a working month, opens the workstation, fills the operator
 * fields, shows the main window and waits until it is active. Keyboard helpers send each key to
 * whichever widget has the focus at that moment, then call settle(), so a message box that took
 * activation does not leave the next key without a target. TearDown closes the window again.
 */
#pragma once

// The main window as an operator works in it, with a small chart and two departments: the
// fixture of the suites that drive the screens by keyboard and mouse.
#include "app/core/appcontext.h"
#include "shell/ui/mainbackground.h"
#include "shell/ui/mainwindow.h"
#include "store/query.h"
#include "tests/support/companydatabasetest.h"
#include "tests/support/guiapplication.h"
#include "tests/support/mainwindowshown.h"
#include "tests/support/messagewatcher.h"
#include "tests/support/queryrows.h"
#include "tests/support/screentesting.h"
#include "tests/support/workstation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QInputDevice>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QTest>

#include <memory>

class ScreenWorkTest : public CompanyDatabaseTest
{
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // The comma expression runs QInputDevice::devices() once per process, before
        // Gui_Application in the first SetUp; the bool exists only to hold the static.
        static const bool deviceListFirst = (QInputDevice::devices(), true);
        (void)deviceListFirst;
        Gui_Application();
        // Every table a screen might have written is emptied, so each test starts from only the
        // rows inserted below.
        db().empty({QStringLiteral("details"), QStringLiteral("analysis"), QStringLiteral("balancesheet"),
                    QStringLiteral("entitydesc"), QStringLiteral("tempentity"), QStringLiteral("tempentity2"),
                    QStringLiteral("sermethod"), QStringLiteral("asset"), QStringLiteral("cancelled"),
                    QStringLiteral("depts"), QStringLiteral("percentage"), QStringLiteral("acclist"),
                    QStringLiteral("madeen"), QStringLiteral("daeen"), QStringLiteral("thismonth")});
        // 410101001 and 110102001 are level-5 accounts whose parent accounts are not inserted.
        conn().execute(QStringLiteral("INSERT INTO acclist (ano, aname, acclevel) VALUES "
                                      "('1', 'الاصول', 1), ('12', 'المتداولة', 2), ('1201', 'النقدية', 3), "
                                      "('120101', 'الصناديق', 4), ('120101001', 'الخزينة', 5), "
                                      "('120101002', 'المصرف', 5), ('4', 'الايرادات', 1), ('410101001', 'المبيعات', 5), "
                                      "('110102001', 'سيارات', 5)"));
        conn().execute(QStringLiteral("INSERT INTO depts (deptid, deptname) VALUES (1, 'المالية'), (2, 'المخازن')"));
        conn().execute(QStringLiteral("INSERT INTO thismonth (xmonth, xyear) VALUES (3, 2026)"));
        Open_Test_Workstation(m_context, db().settings());
        // The operator fields are set before Show_Main_Window so that the window is built with
        // them.
        m_context.GenCompName = QStringLiteral("شركة التجربة");
        m_context.GenOpName = QStringLiteral("علي");
        m_context.OperatorLevel = 3;
        m_window = Show_Main_Window(m_context);
        // Keyboard work needs an active window, so the test stops here when activation never
        // arrives.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        Settle_Events();
    }

    void TearDown() override { Close_Main_Window(m_window); }

    QWidget *open(const char *id) { return Open_Command(*m_window, id); }

    template <typename W>
    static W *child(QWidget *screen, const char *name) { return Screen_Child<W>(screen, name); }

    // A message box takes the activation away; the window system gives it back when it closes.
    void settle()
    {
        Settle_Events();
        // Nothing more is needed when the main window is already active.
        if (QApplication::activeWindow() == m_window.get())
            return;
        m_window->activateWindow();
        QElapsedTimer timer;
        timer.start();
        // Polls in 10 ms slices for at most 2000 ms, and carries on whether or not activation has
        // come back.
        while (QApplication::activeWindow() != m_window.get() && timer.elapsed() < 2000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        Settle_Events();
    }

    // A key as the window system delivers it: the shortcut map first, then the focused widget.
    void key(int k, const QString &text = {})
    {
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "no widget has the focus";
        QTest::keyClick(target, static_cast<Qt::Key>(k), Qt::NoModifier);
        (void)text;
        settle();
    }

    void type(const QString &text)
    {
        // The focus widget is read again for each character, so a character that moves the focus
        // sends the rest to the new widget.
        for (QChar c : text) {
            QWidget *target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr) << "no widget has the focus";
            QTest::keyClick(target, c.toLatin1());
        }
        settle();
    }

    void focus(QWidget *w)
    {
        w->setFocus(Qt::TabFocusReason);
        settle();
    }

    static QStringList rows(const QString &sql) { return Rows_Of(conn(), sql); }

    QString focusedName() const
    {
        QWidget *w = QApplication::focusWidget();
        // Gives an empty name when no widget has the focus.
        return w ? w->objectName() : QString();
    }

    AppContext m_context;
    std::unique_ptr<MainWindow> m_window;
};
