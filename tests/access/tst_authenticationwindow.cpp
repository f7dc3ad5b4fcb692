/*
 * Drives the sign-in window offscreen through its controls' object names. Each test seeds
 * companies and operators in the test central database, opens the window, sets combo indexes or
 * field text, and presses buttons or sends Return. settle() pumps the event loop after every step,
 * so focus moves, slots and message boxes have taken effect before the next check. Results are
 * read from the window's result and visibility, the context it fills, the texts the watcher
 * caught, and the Traceop rows that sign-in writes.
 */
#include "tests/access/signintest.h"

namespace {

// The window itself, offscreen, driven by the names of its controls.
class AuthenticationWindowTest : public SignInTest
{
protected:
    void SetUp() override
    {
        SignInTest::SetUp();
        if (HasFatalFailure())
            return;
        // Comes after the base set-up and before open() builds any widget.
        Gui_Application();
    }

    void open()
    {
        window = std::make_unique<TAuthenitication>(context);
        window->show();
        // Made active by hand, because the focus checks below expect keyboard focus inside this
        // window.
        QApplication::setActiveWindow(window.get());
        settle();
    }

    // Pumps events for at least ms milliseconds, 10 at a time, instead of calling processEvents
    // once, so deferred events are handled as well.
    static void settle(int ms = 60)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    template <typename T> T *child(const char *name) const
    {
        T *w = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    void press(const char *name) { child<QAbstractButton>(name)->click(); settle(); }
    void enter(const char *name)
    {
        // Return is sent straight to the named control, as if that control had focus.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(child<QWidget>(name), &key);
        settle();
    }
    QString focused() const
    {
        QWidget *w = window->focusWidget();
        return w ? w->objectName() : QString();
    }
    bool onFirstRunPage() const
    {
        // The page the window shows when no operator exists yet.
        return child<QStackedWidget>("Pages")->currentWidget()->objectName() == QLatin1String("FirstRunPage");
    }

    std::unique_ptr<TAuthenitication> window;
};

TEST_F(AuthenticationWindowTest, SignsInWithTheKeysOfTheWindow)
{
    central->addCompany(kGroup, QStringLiteral("شركة الامل"), db().name());
    central->addOperator(QStringLiteral("خالد"), QStringLiteral("k"), 1);
    const int id = central->addOperator(QStringLiteral("سالم"), QStringLiteral("سر"), 2);
    MessageWatcher watcher;
    open();

    EXPECT_EQ(window->windowTitle(), QStringLiteral("Authenitication"));
    EXPECT_EQ(window->size(), QSize(475, 275));
    EXPECT_EQ(window->layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(child<QLabel>("sLabel8")->text(), QStringLiteral("Sijallan Accounting System"));
    EXPECT_EQ(child<QLabel>("sLabel3")->text(), GetAppVersion());
    // CB3 holds the operator's level and lies outside the visible window.
    EXPECT_FALSE(window->rect().intersects(child<QWidget>("CB3")->geometry()));
    // One company of this group and both operators are listed.
    EXPECT_EQ(child<QComboBox>("CCB1")->count(), 1);
    EXPECT_EQ(child<QComboBox>("CB1")->count(), 2);
    EXPECT_EQ(focused(), QStringLiteral("CCB1"));

    child<QComboBox>("CCB1")->setCurrentIndex(0);
    enter("CCB1");
    // To the operator's name, never into the level box that lies outside the window.
    EXPECT_EQ(focused(), QStringLiteral("CB1"));
    child<QComboBox>("CB1")->setCurrentIndex(1);
    // Choosing the second operator shows his level, 2, in CB3.
    EXPECT_EQ(child<QComboBox>("CB3")->currentText(), QStringLiteral("2"));
    enter("CB1");
    EXPECT_EQ(focused(), QStringLiteral("Edit2"));
    child<QLineEdit>("Edit2")->setText(QStringLiteral("سر"));
    enter("Edit2");

    // A successful sign-in shows no message at all.
    EXPECT_TRUE(watcher.texts().isEmpty()) << watcher.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_FALSE(window->isVisible());
    // The id that addOperator returned for the chosen operator.
    EXPECT_EQ(context.GenOpID, QString::number(id));
    EXPECT_EQ(context.GenOpName, QStringLiteral("سالم"));
    // One sign-in writes one trace row.
    EXPECT_EQ(traces().size(), 1u);
}

// After the company text was typed over and cleared, picking the same company from the list
// leaves the index where it was, so only the pick itself can select it.
TEST_F(AuthenticationWindowTest, APickFromTheListAlwaysSelectsTheCompany)
{
    central->addCompany(kGroup, QStringLiteral("الاولى"), db().name());
    central->addCompany(kGroup, QStringLiteral("الثانية"), db().name());
    central->addOperator(QStringLiteral("سالم"), QStringLiteral("سر"), 1);
    MessageWatcher watcher;
    open();
    auto *companies = child<QComboBox>("CCB1");
    // With two companies, none is chosen in advance.
    EXPECT_EQ(companies->currentIndex(), -1);
    companies->setCurrentIndex(1);
    // Typing and then clearing the text, with textEdited emitted as real typing would emit it.
    for (const QString &typed : {QStringLiteral("الث"), QString()}) {
        companies->lineEdit()->setText(typed);
        emit companies->lineEdit()->textEdited(typed);
    }
    ASSERT_EQ(companies->currentIndex(), 1);
    // Picking the same index again has to select the company even though the index did not change.
    emit companies->activated(1);
    child<QComboBox>("CB1")->setCurrentIndex(0);
    child<QLineEdit>("Edit2")->setText(QStringLiteral("سر"));
    press("SpeedButton1");
    EXPECT_TRUE(watcher.texts().isEmpty()) << watcher.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(AuthenticationWindowTest, TheOnlyCompanyIsChosenAlready)
{
    central->addCompany(kGroup, QStringLiteral("الوحيدة"), db().name());
    central->addOperator(QStringLiteral("سالم"), QStringLiteral("سر"), 1);
    MessageWatcher watcher;
    open();
    // A single company is already selected when the window opens.
    EXPECT_EQ(child<QComboBox>("CCB1")->currentIndex(), 0);
    child<QComboBox>("CB1")->setCurrentIndex(0);
    child<QLineEdit>("Edit2")->setText(QStringLiteral("سر"));
    press("SpeedButton1");
    EXPECT_TRUE(watcher.texts().isEmpty()) << watcher.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(AuthenticationWindowTest, WrongPasswordKeepsTheWindowAndClearsTheField)
{
    central->addCompany(kGroup, QStringLiteral("الشركة"), db().name());
    central->addOperator(QStringLiteral("سالم"), QStringLiteral("right"), 1);
    MessageWatcher watcher;
    open();

    child<QComboBox>("CCB1")->setCurrentIndex(0);
    child<QComboBox>("CB1")->setCurrentIndex(0);
    child<QLineEdit>("Edit2")->setText(QStringLiteral("wrong"));
    press("SpeedButton1");
    EXPECT_EQ(watcher.texts(), QStringList{kWrongPassword});
    // A wrong password empties the field, keeps the window open, leaves the result Rejected and
    // writes no trace.
    EXPECT_TRUE(child<QLineEdit>("Edit2")->text().isEmpty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_TRUE(traces().empty());

    // Neither Escape nor a close request gets the operator out of signing in.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &escape);
    // close() returns false because the close request is refused.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());

    // Leaving the operator field with a name nobody has.
    QApplication::setActiveWindow(window.get());
    child<QComboBox>("CB1")->setFocus();
    settle();
    // Types a name that is not listed. Moving focus to Edit2 then makes CB1 check the name as
    // focus leaves it.
    child<QComboBox>("CB1")->setEditText(QStringLiteral("مجهول"));
    child<QLineEdit>("Edit2")->setFocus();
    settle();
    EXPECT_EQ(watcher.last(), QStringLiteral("لا يوجد مشغل بهذا الاسم"));
    // The unknown name deselects every operator but stays as typed.
    EXPECT_EQ(child<QComboBox>("CB1")->currentIndex(), -1);
    EXPECT_EQ(child<QComboBox>("CB1")->currentText(), QStringLiteral("مجهول"));

    // SpeedButton2 is the way out the window does offer. It closes with Rejected.
    press("SpeedButton2");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

TEST_F(AuthenticationWindowTest, FirstRunOffersTheFirstOperator)
{
    // No operator is added, so the window opens on FirstRunPage.
    central->addCompany(kGroup, QStringLiteral("الشركة"), db().name());
    MessageWatcher watcher;
    open();

    ASSERT_TRUE(onFirstRunPage());
    EXPECT_FALSE(child<QToolButton>("SpeedButton1")->isVisible());
    EXPECT_EQ(focused(), QStringLiteral("FirstName"));

    child<QLineEdit>("FirstName")->setText(QStringLiteral("المدير"));
    child<QLineEdit>("FirstPassword")->setText(QStringLiteral("abc"));
    child<QLineEdit>("FirstConfirm")->setText(QStringLiteral("abd"));
    press("FirstCreate");
    // A confirmation that differs empties both fields and stays on the first-run page.
    EXPECT_EQ(watcher.texts(), QStringList{QStringLiteral("كلمة المرور والتأكيد غير متطابقتين")});
    EXPECT_TRUE(child<QLineEdit>("FirstPassword")->text().isEmpty());
    EXPECT_TRUE(child<QLineEdit>("FirstConfirm")->text().isEmpty());
    EXPECT_TRUE(onFirstRunPage());

    child<QLineEdit>("FirstPassword")->setText(QStringLiteral("abc"));
    child<QLineEdit>("FirstConfirm")->setText(QStringLiteral("abc"));
    // Return in the confirmation field creates the operator just as FirstCreate does.
    enter("FirstConfirm");
    EXPECT_EQ(watcher.last(), QStringLiteral("تمت عملية الاضافة بنجاح"));
    EXPECT_FALSE(onFirstRunPage());
    EXPECT_TRUE(child<QToolButton>("SpeedButton1")->isVisible());
    // The new operator is already chosen on the sign-in page.
    EXPECT_EQ(child<QComboBox>("CB1")->currentText(), QStringLiteral("المدير"));

    child<QComboBox>("CCB1")->setCurrentIndex(0);
    child<QLineEdit>("Edit2")->setText(QStringLiteral("abc"));
    press("SpeedButton1");
    EXPECT_EQ(window->result(), QDialog::Accepted);
    // The first operator is created at level 3.
    EXPECT_EQ(context.OperatorLevel, 3);
}

TEST_F(AuthenticationWindowTest, ServerDownShowsItsTextAndLoginTriesAgain)
{
    central->addCompany(kGroup, QStringLiteral("الشركة"), db().name());
    central->addOperator(QStringLiteral("سالم"), QStringLiteral("pw"), 1);
    // The port is closed before the window opens, so the first load cannot reach the central
    // database.
    setCentralPort(kClosedPort);
    MessageWatcher watcher;
    open();

    ASSERT_EQ(watcher.texts().size(), 1);
    EXPECT_TRUE(watcher.last().startsWith(kCannotConnect)) << watcher.last().toStdString();
    EXPECT_TRUE(window->isVisible());
    // With nothing read, the version label shows 0.00 and no operator is listed.
    EXPECT_EQ(child<QLabel>("sLabel3")->text(), QStringLiteral("0.00"));
    EXPECT_EQ(child<QComboBox>("CB1")->count(), 0);

    setCentralPort(Test_Server_Settings().port);
    // With the port restored, SpeedButton1 loads the lists again. No new message appears and no
    // sign-in is attempted yet.
    press("SpeedButton1");
    EXPECT_EQ(watcher.texts().size(), 1) << watcher.last().toStdString();
    EXPECT_EQ(child<QComboBox>("CB1")->count(), 1);
    EXPECT_EQ(child<QLabel>("sLabel3")->text(), GetAppVersion());

    child<QComboBox>("CCB1")->setCurrentIndex(0);
    child<QComboBox>("CB1")->setCurrentIndex(0);
    child<QLineEdit>("Edit2")->setText(QStringLiteral("pw"));
    press("SpeedButton1");
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

} // namespace
