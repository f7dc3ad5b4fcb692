#include "reports/spreadsheet/xlsxpackage.h"

#include "reports/spreadsheet/sheetcells.h"

#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>

#include <QString>
#include <QXmlStreamReader>

#include <string>
#include <vector>

namespace {

const QString kRelationships = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

QByteArray Part(const orcus::zip_archive &zip, const QString &name)
{
    std::vector<unsigned char> bytes;
    const std::string path = name.toStdString();
    if (!zip.read_file_entry(path, bytes))
        return {};
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

// The workbook's date system and the part of its first sheet, from the workbook and its
// relationships.
struct Workbook
{
    bool from1904 = false;
    QString firstSheet = QStringLiteral("xl/worksheets/sheet1.xml");
};

Workbook Read_Workbook(const orcus::zip_archive &zip)
{
    Workbook book;
    QString id;
    QXmlStreamReader workbook(Part(zip, QStringLiteral("xl/workbook.xml")));
    while (id.isEmpty() && !workbook.atEnd() && !workbook.hasError()) {
        workbook.readNext();
        if (!workbook.isStartElement())
            continue;
        if (workbook.name() == QLatin1String("workbookPr")) {
            const QStringView flag = workbook.attributes().value(QStringLiteral("date1904"));
            book.from1904 = flag == QLatin1String("1") || flag.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        } else if (workbook.name() == QLatin1String("sheet")) {
            id = workbook.attributes().value(kRelationships, QStringLiteral("id")).toString();
        }
    }
    if (id.isEmpty())
        return book;
    QXmlStreamReader rels(Part(zip, QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!rels.atEnd() && !rels.hasError()) {
        rels.readNext();
        if (rels.isStartElement() && rels.name() == QLatin1String("Relationship")
            && rels.attributes().value(QStringLiteral("Id")) == id) {
            const QString target = rels.attributes().value(QStringLiteral("Target")).toString();
            book.firstSheet = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
            break;
        }
    }
    return book;
}

// "B7" → row 6, column 1; false for anything else.
bool Cell_Position(QStringView reference, int &row, int &column)
{
    int c = 0, r = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i)
        c = c * 26 + (reference[i].toUpper().unicode() - 'A' + 1);
    const qsizetype letters = i;
    for (; i < reference.size() && reference[i].isDigit(); ++i)
        r = r * 10 + (reference[i].unicode() - '0');
    if (letters == 0 || i != reference.size() || r == 0 || c > 16384 || r > 1048576)
        return false;
    row = r - 1;
    column = c - 1;
    return true;
}

// The text of an <is> element: its <t>, or the <t> of each rich-text run, joined.
QString Inline_Text(QXmlStreamReader &xml)
{
    QString text;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("t")) {
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (xml.name() == QLatin1String("rPh")) {
                xml.skipCurrentElement();   // a phonetic reading, not the text
            } else {
                ++depth;
            }
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    return text;
}

} // namespace

QDate XlsxPackage::readOmitted(const QByteArray &package, SheetCells &cells)
{
    orcus::zip_archive_stream_blob stream(reinterpret_cast<const uint8_t *>(package.constData()), std::size_t(package.size()));
    orcus::zip_archive zip(&stream);
    zip.load();
    const Workbook book = Read_Workbook(zip);
    const QDate origin = book.from1904 ? QDate(1904, 1, 1) : QDate();
    const QByteArray sheet = Part(zip, book.firstSheet);
    // A sheet without one is left to orcus alone.
    if (!sheet.contains("inlineStr"))
        return origin;

    QXmlStreamReader xml(sheet);
    int row = -1, column = -1;
    while (!xml.atEnd() && !xml.hasError()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            // Without its own number a row follows the one before it.
            bool ok = false;
            const int number = xml.attributes().value(QStringLiteral("r")).toInt(&ok);
            row = ok && number > 0 ? number - 1 : row + 1;
            column = -1;
        } else if (xml.name() == QLatin1String("c")) {
            int r = row, c = column + 1;
            Cell_Position(xml.attributes().value(QStringLiteral("r")), r, c);
            row = r;
            column = c;
            if (xml.attributes().value(QStringLiteral("t")) != QLatin1String("inlineStr"))
                continue;
            while (!xml.atEnd() && !(xml.isEndElement() && xml.name() == QLatin1String("c"))) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QLatin1String("is"))
                    cells.set(row, column, Inline_Text(xml));
            }
        }
    }
    return origin;
}
