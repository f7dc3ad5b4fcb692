/*
 * Writes a ReportOutput as CSV, xlsx or PDF. write() dispatches on the format. writeCsv and
 * writeXlsx print the same header, then rows taken either from eachRow, when set, or from the rows
 * vector. A PDF is left entirely to the report's writePdf. CSV to a file goes through
 * ReplacingFile and is committed only after the stream reported no error.
 */
#include "cli/core/reportoutput.h"

#include "reports/spreadsheet/spreadsheetwriter.h"
#include "store/amountformat.h"
#include "store/inputerror.h"
#include "store/replacingfile.h"

#include <algorithm>

QString ReportOutput::csvField(const QString &text)
{
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    // Only the first character decides a formula, and empty text never counts as one. For example,
    // =SUM(A1) becomes "'=SUM(A1)", a,b becomes "a,b", and say "x" becomes "say ""x""".
    const bool formula = !text.isEmpty() && kFormulaStarts.contains(text.front());
    if (!formula && !text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    // A formula-like text is always quoted after its apostrophe, even without a comma. Inner
    // quotes are then doubled.
    QString quoted = formula ? QLatin1Char('\'') + text : text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void ReportOutput::writeCsv(QTextStream &out) const
{
    QStringList fields;
    for (const QString &h : header)
        fields << csvField(h);
    out << fields.join(QLatin1Char(',')) << '\n';
    const auto write = [&](const Row &row) {
        fields.clear();
        for (const SpreadsheetCell &cell : row) {
            // Text cells go through csvField. Amounts are written as Amount_To_Text trimmed of
            // spaces and never quoted, and integers as plain numbers. A cell with none of these
            // becomes an empty field.
            if (const QString *t = cell.text())
                fields << csvField(*t);
            else if (const Amount *a = cell.amount())
                fields << Amount_To_Text(*a).trimmed();
            else if (const std::int64_t *i = cell.integer())
                fields << QString::number(*i);
            else
                fields << QString();
        }
        out << fields.join(QLatin1Char(',')) << '\n';
    };
    // When eachRow is set, it is used and rows is ignored.
    if (eachRow)
        eachRow(write);
    else
        std::for_each(rows.begin(), rows.end(), write);
    out.flush();
}

void ReportOutput::writeXlsx(const QString &path) const
{
    SpreadsheetWriter writer(path);
    writer.writeHeader(1, 1, header);
    if (eachRow) {
        // A sheet is saved whole.
        std::vector<Row> all;
        // Each streamed row is copied into memory, because writeRows takes the whole vector at
        // once.
        eachRow([&all](const Row &row) { all.push_back(row); });
        writer.writeRows(2, 1, all);
    } else {
        writer.writeRows(2, 1, rows);
    }
    writer.save();
}

void ReportOutput::write(const QString &format, const QString &path, QTextStream &out) const
{
    if (format == QLatin1String("xlsx")) {
        writeXlsx(path);
        return;
    }
    if (format == QLatin1String("pdf")) {
        // An unset writePdf and one that returns false raise the same error, with no reason given.
        if (!writePdf || !writePdf(path))
            throw InputError::fileNotCreated(path);
        return;
    }
    // With no path, CSV goes to out in out's own encoding. Only the file path sets UTF-8
    // explicitly.
    if (path.isEmpty()) {
        writeCsv(out);
        return;
    }
    ReplacingFile file(path);
    if (!file.open())
        throw InputError::fileNotCreated(path, file.errorString());
    QTextStream csv(&file.file());
    csv.setEncoding(QStringConverter::Utf8);
    writeCsv(csv);
    // A full disk shows only here; the file must not pass for a whole report.
    if (csv.status() != QTextStream::Ok || !file.commit())
        throw InputError::fileNotCreated(path, file.errorString());
}
