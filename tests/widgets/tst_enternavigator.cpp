/*
 * Checks EnterNavigator, which moves focus on Return or Enter through its list of widgets in list
 * order and passes over hidden and disabled ones. A step attached to a widget runs first and can
 * keep the focus there. After the last usable widget it runs the final action or, with none set,
 * lets Enter reach the dialog's default button. The fixture builds one right-to-left screen with
 * one widget of each kind and names each by object name, so walk can report the path taken.
 * finalRuns counts the runs of the final action.
 */
#include "app/widgets/amountedit.h"
#include "app/widgets/enternavigator.h"
#include "store/amountformat.h"
#include "tests/support/guiapplication.h"
#include "tests/support/qtprinters.h"
#include "tests/support/screentesting.h"
#include "tests/widgets/widgettesting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <ostream>

namespace {

class EnterNavigatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Gui_Application();
        screen = std::make_unique<QWidget>();
        screen->setLayoutDirection(Qt::RightToLeft);
        auto *layout = new QVBoxLayout(screen.get());
        // Sets the object name that walk reports and adds the widget to the layout. It returns a
        // plain QWidget pointer, hence the casts below.
        auto make = [&](QWidget *w, const char *name) {
            w->setObjectName(QString::fromLatin1(name));
            layout->addWidget(w);
            return w;
        };
        E1 = static_cast<QLineEdit *>(make(new QLineEdit, "E1"));
        E2 = static_cast<AmountEdit *>(make(new AmountEdit, "E2"));
        CB1 = static_cast<QComboBox *>(make(new QComboBox, "CB1"));
        // CB1 is not editable and has two items; CB2 is editable and starts empty.
        CB1->addItems({QStringLiteral("الاول"), QStringLiteral("الثاني")});
        CB2 = static_cast<QComboBox *>(make(new QComboBox, "CB2"));
        CB2->setEditable(true);
        E8 = static_cast<QDateEdit *>(make(new QDateEdit, "E8"));
        SP1 = static_cast<QSpinBox *>(make(new QSpinBox, "SP1"));
        Edit5 = static_cast<QLineEdit *>(make(new QLineEdit, "Edit5"));
        Edit3 = static_cast<QLineEdit *>(make(new QLineEdit, "Edit3"));
        navigator = new EnterNavigator({E1, E2, CB1, CB2, E8, SP1, Edit5, Edit3}, screen.get());
        navigator->setFinalAction([this] { ++finalRuns; });
        ASSERT_TRUE(activate(screen.get()));
    }

    // Presses Enter from the first field on and names the focused field after each press.
    QStringList walk(int presses)
    {
        QStringList visited;
        // When E1 cannot take the focus, a one-entry list naming the cause is returned, so the
        // comparison in the test fails with that text.
        if (!focusOn(E1))
            return {QStringLiteral("E1 refused the focus")};
        for (int i = 0; i < presses; ++i) {
            pressKey(Qt::Key_Return);
            // An empty name records a press that left no widget focused.
            visited.append(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        }
        return visited;
    }

    std::unique_ptr<QWidget> screen;
    QLineEdit *E1 = nullptr;
    AmountEdit *E2 = nullptr;
    QComboBox *CB1 = nullptr;
    QComboBox *CB2 = nullptr;
    QDateEdit *E8 = nullptr;
    QSpinBox *SP1 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QLineEdit *Edit3 = nullptr;
    EnterNavigator *navigator = nullptr;
    int finalRuns = 0;
};

TEST_F(EnterNavigatorTest, EnterVisitsEveryKindOfFieldInDeclaredOrderThenRunsTheFinalAction)
{
    // Seven presses from E1 reach Edit3 without running the final action. Only the press made on
    // Edit3 runs it, and the focus stays there.
    EXPECT_EQ(walk(7), (QStringList{"E2", "CB1", "CB2", "E8", "SP1", "Edit5", "Edit3"}));
    EXPECT_EQ(finalRuns, 0);
    pressKey(Qt::Key_Enter);   // the keypad's Enter as well
    EXPECT_EQ(finalRuns, 1);
    EXPECT_EQ(QApplication::focusWidget(), Edit3);
}

TEST_F(EnterNavigatorTest, HiddenAndDisabledFieldsArePassedOver)
{
    E2->setEnabled(false);
    CB2->hide();
    SP1->setEnabled(false);
    // With E2 and SP1 disabled and CB2 hidden, three presses go E1 → CB1 → E8 → Edit5.
    EXPECT_EQ(walk(3), (QStringList{"CB1", "E8", "Edit5"}));
}

TEST_F(EnterNavigatorTest, FinalActionRunsWhenNoUsableFieldIsLeft)
{
    // Both fields after SP1 are unusable, so Enter on SP1 counts as leaving the last field.
    Edit5->setEnabled(false);
    Edit3->hide();
    ASSERT_TRUE(focusOn(SP1));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(finalRuns, 1);
    EXPECT_EQ(QApplication::focusWidget(), SP1);
}

TEST_F(EnterNavigatorTest, EditableComboKeepsItsItemsWhenEnterMovesOn)
{
    ASSERT_TRUE(focusOn(CB2));
    typeInto(QApplication::focusWidget(), QStringLiteral("جديد"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), E8);
    // An editable QComboBox inserts its text as an item on Return. A count of 0 shows the
    // navigator took the key before the combo did, while the typed text stays current.
    EXPECT_EQ(CB2->count(), 0);
    EXPECT_EQ(CB2->currentText(), QStringLiteral("جديد"));
}

TEST_F(EnterNavigatorTest, StepRunsFirstAndCanKeepTheFocus)
{
    // As the entry screen looks the account name up on Enter and stays when it fails.
    QStringList seen;
    bool allow = false;
    // The step sees the text typed so far. Returning false keeps the focus on E2, and returning
    // true lets Enter move on.
    navigator->setStep(E2, [&] {
        seen.append(E2->text());
        return allow;
    });
    ASSERT_TRUE(focusOn(E2));
    typeInto(E2, QStringLiteral("12.5"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), E2);
    allow = true;
    pressKey(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), CB1);
    // The step ran on both presses, including the refused one.
    EXPECT_EQ(seen, (QStringList{"12.5", "12.5"}));
}

TEST(EnterNavigatorDialog, LastFieldWithoutFinalActionLeavesEnterToTheDialog)
{
    Gui_Application();
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *first = new QLineEdit;
    auto *last = new QLineEdit;
    auto *ok = new QPushButton(QStringLiteral("موافق"));
    ok->setDefault(true);
    layout->addWidget(first);
    layout->addWidget(last);
    layout->addWidget(ok);
    int clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
    // Owned by the dialog as its parent, with no final action set.
    new EnterNavigator({first, last}, &dialog);
    ASSERT_TRUE(activate(&dialog));

    ASSERT_TRUE(focusOn(first));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), last);
    EXPECT_EQ(clicks, 0);
    pressKey(Qt::Key_Return);
    // On the last field the navigator leaves Return alone, so the dialog's default button is
    // clicked once.
    EXPECT_EQ(clicks, 1);
}

} // namespace
