#include "cli/core/csvreader.h"

#include "store/inputerror.h"

#include <QFile>

std::vector<QStringList> Read_Csv(const QString &path, bool keepBlankRows)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw InputError(QStringLiteral("تعذر فتح الملف %1").arg(path));
    const QString text = QString::fromUtf8(file.readAll());
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field.append(c);
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field.append(c);
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            any = true;
        } else if (c == QLatin1Char(',')) {
            row.append(field);
            field.clear();
            any = true;
        } else if (c == QLatin1Char('\n')) {
            if (any || !field.isEmpty()) {
                row.append(field);
                rows.push_back(row);
            } else if (keepBlankRows) {
                rows.push_back({});
            }
            row.clear();
            field.clear();
            any = false;
        } else if (c != QLatin1Char('\r')) {
            field.append(c);
            any = true;
        }
    }
    if (any || !field.isEmpty()) {
        row.append(field);
        rows.push_back(row);
    }
    return rows;
}
