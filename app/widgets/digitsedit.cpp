#include "app/widgets/digitsedit.h"

#include <QValidator>

namespace {

constexpr char16_t kArabicDecimalSeparator = u'\u066B';

// Strips what a number field never holds and refuses changes that break its shape (a second
// point, too many decimals) instead of mending them, which would silently move digits.
class NumberFilter : public QValidator
{
public:
    NumberFilter(int decimals, QObject *parent) : QValidator(parent), m_decimals(decimals) {}

    State validate(QString &input, int &pos) const override
    {
        QString kept;
        kept.reserve(input.size());
        int cursor = pos;
        bool pointSeen = false;
        int decimals = 0;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if (c.isDigit()) {
                if (pointSeen && ++decimals > m_decimals)
                    return Invalid;
                kept.append(QChar(u'0' + c.digitValue()));
            } else if (m_decimals > 0 && (c == u'.' || c == kArabicDecimalSeparator)) {
                if (pointSeen)
                    return Invalid;
                pointSeen = true;
                kept.append(u'.');
            } else if (i < pos) {
                --cursor;
            }
        }
        input = kept;
        pos = cursor;
        // Always acceptable: an empty or unfinished number must still end editing, and the
        // reader of the value reports what is wrong with it.
        return Acceptable;
    }

private:
    int m_decimals;
};

} // namespace

DigitsEdit::DigitsEdit(QWidget *parent)
    : DigitsEdit(0, parent)
{
}

DigitsEdit::DigitsEdit(int decimals, QWidget *parent)
    : QLineEdit(parent)
{
    setValidator(new NumberFilter(decimals, this));
    setLayoutDirection(Qt::LeftToRight);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setInputMethodHints(decimals > 0 ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
}
