/*
 * Guards text that must be pasted into SQL: identifiers are matched against a fixed pattern, and
 * LIKE prefixes are escaped.
 */
#include "store/identifier.h"

#include "store/inputerror.h"

#include <QRegularExpression>

const QString &Checked_Identifier(const QString &name)
{
    // One leading letter or underscore plus up to 63 more, so at most 64 characters.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    if (!pattern.match(name).hasMatch())
        throw InputError(QStringLiteral("الاسم «%1» غير صالح كاسم قاعدة بيانات او جدول").arg(name));
    return name;
}

QString Like_Prefix(const QString &prefix)
{
    QString out;
    out.reserve(prefix.size() + 2);
    for (const QChar c : prefix) {
        // Backslash is LIKE's default escape, so "a_b" becomes "a\_b%"; an empty prefix gives "%",
        // which matches everything.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out.append(QLatin1Char('\\'));
        out.append(c);
    }
    out.append(QLatin1Char('%'));
    return out;
}
