#include "reports/spreadsheet/orcusstyles.h"

#include <QTime>

#include <cmath>

namespace {

// The built-in number formats that show dates or times (ECMA-376 and the East Asian ones).
OrcusStyles::Kind builtInKind(std::size_t id)
{
    using Kind = OrcusStyles::Kind;
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return Kind::Date;
    if (id == 22)
        return Kind::DateTime;
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 33) || (id >= 45 && id <= 47))
        return Kind::Time;
    return Kind::Number;
}

} // namespace

std::size_t OrcusStyles::commit_number_format()
{
    m_codes[m_formatId] = m_formatCode;
    m_formatId = 0;
    m_formatCode.clear();
    return m_codes.size() - 1;
}

std::size_t OrcusStyles::commit_cell_xf()
{
    m_cellFormats.push_back(m_xfFormat);
    m_xfFormat = 0;
    return m_cellFormats.size() - 1;
}

std::size_t OrcusStyles::commit_cell_style_xf()
{
    // Cell style formats are not cell formats: what a cell shows is its own cell format.
    m_xfFormat = 0;
    return m_styleFormats++;
}

std::size_t OrcusStyles::commit_dxf()
{
    m_xfFormat = 0;
    return m_differentialFormats++;
}

OrcusStyles::Kind OrcusStyles::kind(std::size_t cellFormat) const
{
    if (cellFormat >= m_cellFormats.size())
        return Kind::Number;
    const std::size_t id = m_cellFormats[cellFormat];
    const auto code = m_codes.find(id);
    if (code != m_codes.end())
        return kindOfCode(QString::fromUtf8(code->second.data(), qsizetype(code->second.size())));
    return builtInKind(id);
}

OrcusStyles::Kind OrcusStyles::kindOfCode(const QString &format)
{
    QString code = format;
    code.remove(QStringLiteral("general"), Qt::CaseInsensitive);
    // Only the first section counts (positive numbers); quoted text, escaped characters and
    // bracketed parts ([Red], [$-409]) say nothing about dates, elapsed time ([h]) does.
    bool date = false, time = false, month = false;
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (quoted) {
            quoted = c != QLatin1Char('"');
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;
        } else if (c == QLatin1Char(';')) {
            break;
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = code.indexOf(QLatin1Char(']'), i);
            const QString inside = code.mid(i + 1, end < 0 ? -1 : end - i - 1).toLower();
            if (!inside.isEmpty() && (inside.count(QLatin1Char('h')) == inside.size() || inside.count(QLatin1Char('m')) == inside.size()
                                      || inside.count(QLatin1Char('s')) == inside.size()))
                time = true;
            if (end < 0)
                break;
            i = end;
        } else {
            switch (c.toLower().unicode()) {
            case 'y': case 'd': date = true; break;
            case 'h': case 's': time = true; break;
            case 'm': month = true; break;
            default: break;
            }
        }
    }
    // "m" is a month beside a date and a minute beside a time; alone it is a month.
    if (month && !time)
        date = true;
    if (date && time)
        return Kind::DateTime;
    if (date)
        return Kind::Date;
    return time ? Kind::Time : Kind::Number;
}

QString OrcusStyles::serialText(double value, const QDate &origin, Kind kind)
{
    if (kind == Kind::Number || !std::isfinite(value) || value < 0 || value > 2958465.0)
        return QString();
    const long long seconds = std::llround(value * 86400.0);
    long long days = seconds / 86400;
    const QTime clock = QTime(0, 0).addSecs(int(seconds % 86400));
    if (kind == Kind::Time)
        return clock.toString(QStringLiteral("HH:mm:ss"));
    // The 1900 system counts a 29 February 1900 that never was: days before it are one off.
    if (origin == QDate(1899, 12, 30) && days < 61)
        ++days;
    const QDate date = origin.addDays(days);
    if (!date.isValid())
        return QString();
    QString text = date.toString(QStringLiteral("yyyy-MM-dd"));
    if (clock != QTime(0, 0))
        text += QLatin1Char(' ') + clock.toString(QStringLiteral("HH:mm:ss"));
    return text;
}
