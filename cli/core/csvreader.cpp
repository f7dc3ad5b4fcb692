/*
 * Turns a UTF-8 file into rows of fields in one pass over the decoded text. decodedText reads and
 * checks the whole file first. Read_Csv then keeps a little state that decides what each character
 * means: whether it is inside quotes, whether a field has just begun, and whether the row has any
 * content. Lines are counted alongside, so an unclosed quote is reported at the line where it
 * opened.
 */
#include "cli/core/csvreader.h"

#include "store/inputerror.h"

#include <QFile>
#include <QStringDecoder>

namespace {

QString decodedText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw InputError(QStringLiteral("تعذر فتح الملف %1").arg(path));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(file.readAll());
    // A file saved in the Windows Arabic code page would otherwise arrive as replacement marks.
    if (utf8.hasError())
        throw InputError(QStringLiteral("الملف %1 ليس بترميز UTF-8، احفظه بهذا الترميز ثم أعد المحاولة").arg(path));
    // A leading byte order mark is dropped so that the first field does not begin with it.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace

std::vector<QStringList> Read_Csv(const QString &path, bool keepBlankRows)
{
    const QString text = decodedText(path);
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool any = false;
    bool fieldStart = true;
    int line = 1;
    int quoteLine = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n'))
            ++line;
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Inside quotes a doubled quote becomes one literal quote and skips its pair. A
                // single quote only ends the quoting; the field goes on, so "ab"c reads as abc.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field.append(c);
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field.append(c);
            }
        } else if (c == QLatin1Char('"') && fieldStart) {
            quoted = true;
            quoteLine = line;
            any = true;
            fieldStart = false;
        } else if (c == QLatin1Char(',')) {
            row.append(field);
            field.clear();
            any = true;
            fieldStart = true;
        } else if (c == QLatin1Char('\n')) {
            // `any` is also set by a comma or an opening quote, so a line of just "," gives a row
            // of two empty fields rather than a blank line.
            if (any || !field.isEmpty()) {
                row.append(field);
                rows.push_back(row);
            } else if (keepBlankRows) {
                rows.push_back({});
            }
            row.clear();
            field.clear();
            any = false;
            fieldStart = true;
        } else if (c != QLatin1Char('\r')) {
            field.append(c);
            any = true;
            fieldStart = false;
        }
    }
    // An open quote would have swallowed every row after it.
    if (quoted)
        throw InputError(QStringLiteral("علامة تنصيص (\") في السطر %1 من الملف %2 لم تغلق").arg(quoteLine).arg(path));
    // A last line without a closing line break still counts as a row.
    if (any || !field.isEmpty()) {
        row.append(field);
        rows.push_back(row);
    }
    return rows;
}
