/*
 * Checks the two screens that govern entry numbering: one shows and stores the numbering method,
 * the other lists a chosen month's entries in date order and renumbers them from a start value.
 * Both tests use the shared entry-screen fixture. They drive widgets by object name, answer
 * message boxes through MessageWatcher and then read the stored numbering back from conn().
 */
#include "tests/entries/entryscreentest.h"

namespace {

// --- Numbering method and renumbering -------------------------------------------------------

TEST_F(EntryScreenTest, SerialsShowsAndSavesTheMethod)
{
    TSerials serials(m_context);
    serials.show();
    QApplication::processEvents();
    EXPECT_EQ(serials.selectedMethod(), EntryNumbering::kPerMonth);   // the empty table counts as 0

    MessageWatcher watcher;
    // Clicking the radio button stores nothing on its own; B1 writes the choice, and
    // EntryNumbering::method then reads the whole-ledger method back from the database.
    serials.findChild<QRadioButton *>(QStringLiteral("RG1Item1"))->click();
    serials.findChild<QPushButton *>(QStringLiteral("B1"))->click();
    EXPECT_EQ(watcher.texts(), QStringList{QStringLiteral("تم ضبط طريقة عرض تسلسل القيود المحاسبية")});
    EXPECT_EQ(EntryNumbering::method(conn()), EntryNumbering::kWholeLedger);

    // After B3, selectedMethod reports -1, so the save that follows has no choice to write.
    serials.findChild<QPushButton *>(QStringLiteral("B3"))->click();
    EXPECT_EQ(serials.selectedMethod(), -1);
    watcher.clear();
    serials.saveMethod();   // nothing chosen: nothing saved, nothing said
    EXPECT_TRUE(watcher.texts().isEmpty());
    EXPECT_EQ(EntryNumbering::method(conn()), EntryNumbering::kWholeLedger);
    // Showing the screen again reloads the stored method, so the selection reflects the database
    // rather than the cleared buttons.
    serials.show();
    QApplication::processEvents();
    EXPECT_EQ(serials.selectedMethod(), EntryNumbering::kWholeLedger);
}

TEST_F(EntryScreenTest, SortxListsAndRenumbersTheMonthInDateOrder)
{
    // The working year 2150 is beyond the year field, which is expected to show 2099 instead; CB1
    // starts at index 2, the working month of March counted from zero.
    m_context.setWorkingMonth(QDate(2150, 3, 1));
    // March entries are seeded out of number order (7 on the 20th, 3 on the 5th), plus an April
    // entry 2 that renumbering March must leave alone.
    seedEntry(7, QDate(2019, 3, 20), "10", QStringLiteral("السابع"));
    seedEntry(3, QDate(2019, 3, 5), "10", QStringLiteral("الثالث"));
    seedEntry(2, QDate(2019, 4, 1), "10", QStringLiteral("نيسان"));
    TSortx sortx(m_context);
    sortx.show();
    QApplication::processEvents();
    auto *year = sortx.findChild<QSpinBox *>(QStringLiteral("SE2"));
    EXPECT_EQ(year->value(), 2099);   // the working year, within the field's range
    EXPECT_EQ(year->minimum(), 2000);
    EXPECT_EQ(sortx.findChild<QComboBox *>(QStringLiteral("CB1"))->currentIndex(), 2);
    year->setValue(2019);

    auto *model = sortx.findChild<ResultGrid *>(QStringLiteral("DBGrid1"))->resultModel();
    // Joins columns 0 and 2 of each grid row, the current number and the number proposed for it.
    const auto listed = [&] {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out.append(model->displayText(r, 0) + QLatin1Char('|') + model->displayText(r, 2));
        return out;
    };
    sortx.findChild<QPushButton *>(QStringLiteral("B1"))->click();
    // Rows come in date order, so entry 3 (5 March) comes before entry 7 (20 March) and gets the
    // first proposal.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("3|15001"), QStringLiteral("7|15002")}));
    auto *start = sortx.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    // Typing a start updates the proposals without another click on B1: start 1 gives 3 to 1 and 7
    // to 2.
    start->setText(QStringLiteral("1"));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("3|1"), QStringLiteral("7|2")}));

    auto *apply = sortx.findChild<QPushButton *>(QStringLiteral("BitBtn1"));
    {
        MessageWatcher no({QStringLiteral("No")});
        apply->click();
        EXPECT_EQ(no.texts(), QStringList{QStringLiteral("هل ترغب فعلاً في اعادة ترقيم القيود ")});
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from details where entityno = 7")), 2);
    {
        MessageWatcher yes({QStringLiteral("Yes")});
        apply->click();
        EXPECT_EQ(yes.texts(), (QStringList{QStringLiteral("هل ترغب فعلاً في اعادة ترقيم القيود "),
                                            QStringLiteral("تمت عملية ضبط ترقيم الايصالات")}));
    }
    // The earlier entry now carries 1 and the later one 2, each keeping its description; April's
    // entry 2 is unchanged although March now holds a 2 as well.
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select distinct entityno, description from details where mon = '03' order by entityno")),
              (QStringList{QStringLiteral("1|الثالث"), QStringLiteral("2|السابع")}));
    EXPECT_EQ(Rows_Of(conn(), QStringLiteral("select entityno from details where mon = '04' limit 1")), QStringList{QStringLiteral("2")});
    // After applying, the start field is emptied and the grid is listed again with the proposals
    // seen before a start was typed.
    EXPECT_TRUE(start->text().isEmpty());
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("1|15001"), QStringLiteral("2|15002")}));

    // A month without entries: no question at all.
    sortx.findChild<QComboBox *>(QStringLiteral("CB1"))->setCurrentIndex(0);
    sortx.findChild<QPushButton *>(QStringLiteral("B1"))->click();
    MessageWatcher none;
    apply->click();
    EXPECT_TRUE(none.texts().isEmpty());
}

} // namespace
