/*
 * Tests JournalRules' two checks through the refusal helper, which runs a lambda and yields the
 * refusal message, or the text <accepted> when nothing is thrown. checkTypedNumber accepts a typed
 * number only when an entry is loaded and the text matches its entityNo; voucherLines refuses a
 * blank number ahead of its other checks and otherwise returns the buffer's lines.
 */
#include "books/core/entryrefusal.h"
#include "entries/core/journalrules.h"
#include "tests/entries/entrytestdata.h"
#include "tests/entries/ledgertest.h"

#include <optional>

namespace {

class JournalRulesTest : public LedgerTest
{
};

TEST_F(JournalRulesTest, OnlyTheLoadedEntrysNumberGoesBack)
{
    EntryRegistration::LoadedEntry loaded;
    loaded.entityNo = QStringLiteral("7");
    const QString accepted = QStringLiteral("<accepted>");
    const QString refused = QStringLiteral("يجب تحديد القيد");
    // " 07 " matches 7, so spaces and a leading zero are ignored; "7x" is refused rather than read
    // as 7, and with no loaded entry even the right number is refused.
    const struct {
        const char *typed;
        bool withLoaded;
        QString expected;
    } cases[] = {
        {"7", true, accepted},
        {" 07 ", true, accepted},
        {"8", true, refused},
        {"", true, refused},
        {"7x", true, refused},
        {"7", false, refused},
    };
    for (const auto &c : cases) {
        // std::nullopt stands for the case where no entry is loaded.
        const std::optional<EntryRegistration::LoadedEntry> entry = c.withLoaded ? std::optional(loaded) : std::nullopt;
        EXPECT_EQ(refusal([&] { JournalRules::checkTypedNumber(QString::fromLatin1(c.typed), entry); }), c.expected)
            << c.typed << " loaded " << c.withLoaded;
    }
    // The refusal sends the operator back to the number.
    try {
        // The catch checks the exception type and its field; reaching ADD_FAILURE means nothing
        // was thrown.
        JournalRules::checkTypedNumber(QStringLiteral("8"), loaded);
        ADD_FAILURE() << "not refused";
    } catch (const EntryRefusal &e) {
        EXPECT_EQ(e.field(), EntryRefusal::Field::Number);
    }
}

TEST_F(JournalRulesTest, AVoucherNeedsANumberLinesOfANewEntryAndEqualSides)
{
    const QDate march15(2019, 3, 15);
    EntryRegistration reg(conn(), QStringLiteral("ali"));
    const auto voucher = [&](bool newEntry, const char *number) {
        return refusal([&] { JournalRules::voucherLines(reg, newEntry, QString::fromLatin1(number)); });
    };
    // A number made of only a space counts as blank and is refused before the empty-buffer check.
    EXPECT_EQ(voucher(true, " "), QStringLiteral("يجب تحديد رقم القيد"));
    EXPECT_EQ(voucher(true, "5"), QStringLiteral("لم يتم تسجيل اي بيانات بالقيد"));
    // A loaded entry's empty buffer is no new entry without lines.
    EXPECT_EQ(voucher(false, "5"), QStringLiteral("<accepted>"));

    reg.addLine(EntryRegistration::Buffer::New, true, Entry_Line("5", march15, QStringLiteral("111"), "100"));
    EXPECT_EQ(voucher(true, "5"), QStringLiteral("لا يمكن طباعة قيد غير متساوي الطرفين"));
    reg.addLine(EntryRegistration::Buffer::New, false, Entry_Line("5", march15, QStringLiteral("411"), "100"));
    // With 100 on each side the check passes and returns both buffered lines.
    EXPECT_EQ(JournalRules::voucherLines(reg, true, QStringLiteral("5")).rowCount(), 2);
}

} // namespace
