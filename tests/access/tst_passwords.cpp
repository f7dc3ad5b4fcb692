/*
 * Checks the password hash and the text scramble against fixed vectors. Password_Hash is expected
 * to give lower-case hex, to compare exactly and to throw InputError on a character outside the
 * code page. Scramble_Text and Unscramble_Text must round-trip every case. Unscramble_Text also
 * accepts lower-case hex, drops a trailing odd digit and refuses non-hex.
 */
#include "access/core/passwordhash.h"
#include "access/core/scramble.h"
#include "store/inputerror.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

// One password with the exact lower-case hex string its hash must equal.
struct HashCase { const char *password; const char *hash; };

TEST(PasswordHash, Sha1OfTheCodePageBytesInLowerCaseHex)
{
    // The cases cover empty text, plain ASCII and Arabic text with a space and digits, so each
    // kind of input has a fixed expected digest.
    const HashCase cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"سجلان", "f3f0b1c7dd896bb2b03cf2089b953abc60fe6f15"},
        {"كلمة سر 123", "605ca26f744b709b7718ceacd297bb7fcc8ef442"},
    };
    for (const HashCase &c : cases)
        EXPECT_EQ(Password_Hash(QString::fromUtf8(c.password)), QString::fromLatin1(c.hash)) << c.password;
    // Stored upper-case hashes never match: the comparison is exact.
    EXPECT_NE(Password_Hash(QStringLiteral("abc")), QStringLiteral("A98DD75BD4EA27CA8DCDFD604F907E06161E6CFE"));
    // The check mark has no code-page byte, so hashing throws instead of returning a digest of
    // altered text.
    EXPECT_THROW(Password_Hash(QStringLiteral("pass✓")), InputError);
}

// The key is 16-bit, so the cases use 0 and 65535 to test both ends of its range.
struct ScrambleCase { const char *text; quint16 key; const char *hex; };

TEST(Scramble, KnownVectorsAndRoundTrip)
{
    const ScrambleCase cases[] = {
        {"", 47931, ""},
        {"root", 47931, "C91245B3"},
        {"Secret#1", 0, "538BE705506CF7B3"},
        {"كلمة", 65535, "26FF48FB63125BA6"},
        {"a", 12345, "51"},
    };
    for (const ScrambleCase &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(Scramble_Text(text, c.key), QString::fromLatin1(c.hex)) << c.text;
        EXPECT_EQ(Unscramble_Text(QString::fromLatin1(c.hex), c.key), text) << c.text;
        // Lower-cased input must decode to the same text, so stored hex of either case is read.
        EXPECT_EQ(Unscramble_Text(QString::fromLatin1(c.hex).toLower(), c.key), text) << c.text;
    }
}

TEST(Scramble, OddLengthIgnoresTheLastCharacterAndNonHexIsRefused)
{
    // Nine digits: the odd last digit is dropped, and the eight before it decode to "root" as in
    // the known vector.
    EXPECT_EQ(Unscramble_Text(QStringLiteral("C91245B3F"), 47931), QStringLiteral("root"));
    // Each character becomes two hex digits, so six characters give twelve.
    EXPECT_EQ(Scramble_Text(QStringLiteral("abcdef"), 7).size(), 12);
    EXPECT_THROW(Unscramble_Text(QStringLiteral("C9ZZ"), 47931), InputError);
    // A space is not a hex digit, so even a string of even length is refused when it holds one.
    EXPECT_THROW(Unscramble_Text(QStringLiteral(" 1"), 47931), InputError);
}

} // namespace
