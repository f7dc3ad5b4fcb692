/*
 * Reads the zip parts of an .xlsx package directly, to give the orcus filter what it misses.
 * Relationship parts are found by the "_rels/….rels" naming rule, and their targets are resolved
 * to part names with partName. withRelativeTargets then writes those targets back relative to each
 * source part's folder, rebuilding the package as an uncompressed zip only when a target changed.
 * readOmitted follows the relationships to the workbook and its first sheet, reads the 1904 flag,
 * and streams that sheet to put inline-string and ISO-date cells into SheetCells, decoding
 * "_xHHHH_" escapes through unescaped.
 */
#include "reports/spreadsheet/xlsxpackage.h"

#include "reports/spreadsheet/sheetcells.h"

#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>

#include <QRegularExpression>
#include <QStringList>
#include <QTime>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The namespace of the r:id attribute on a workbook's sheet element, matched by URI rather than by
// prefix.
const QString kRelationships = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// Gives the bytes of one zip member, or an empty array when no entry has that name; an XML reader
// on the empty array reads nothing, so a missing part acts like an empty one.
QByteArray Part(const orcus::zip_archive &zip, const QString &name)
{
    std::vector<unsigned char> bytes;
    const std::string path = name.toStdString();
    if (!zip.read_file_entry(path, bytes))
        return {};
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

// Keeps everything up to and including the last slash: "xl/workbook.xml" gives "xl/", and a name
// without a slash gives the empty string, because lastIndexOf returns -1 and left(0) follows.
QString Folder_Of(const QString &part)
{
    return part.left(part.lastIndexOf(QLatin1Char('/')) + 1);
}

// The part whose relationships a ".rels" part holds: "xl/_rels/workbook.xml.rels" belongs to
// "xl/workbook.xml", "_rels/.rels" to the package itself (empty).
QString Source_Of_Relationships(const QString &relsPart)
{
    // Assumes relsPart lies in a "_rels/" folder and ends in ".rels", which withRelativeTargets
    // checks before calling; both suffix lengths are cut off without looking.
    const QString folder = Folder_Of(relsPart);
    const QString file = relsPart.mid(folder.size());
    return folder.left(folder.size() - QStringLiteral("_rels/").size()) + file.left(file.size() - QStringLiteral(".rels").size());
}

// Where the relationships of `part` are kept.
QString Relationships_Of(const QString &part)
{
    // Example: "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and the empty package name
    // gives "_rels/.rels".
    const QString folder = Folder_Of(part);
    return folder + QStringLiteral("_rels/") + part.mid(folder.size()) + QStringLiteral(".rels");
}

// `part` as a path from the folder of `sourcePart`.
QString Relative_Path(const QString &sourcePart, const QString &part)
{
    // Drops the folders both paths share, then adds one ".." for each source folder left over.
    // From "xl/charts/chart1.xml" to "xl/media/a.png", "xl" is dropped and "charts" remains,
    // giving "../media/a.png".
    QStringList from = Folder_Of(sourcePart).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList to = part.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The check to.size() > 1 keeps the file name itself from being dropped, even when it equals a
    // folder name of the source.
    while (!from.isEmpty() && to.size() > 1 && from.first() == to.first()) {
        from.removeFirst();
        to.removeFirst();
    }
    QStringList path;
    for (qsizetype i = 0; i < from.size(); ++i)
        path << QStringLiteral("..");
    return (path + to).join(QLatin1Char('/'));
}

// The target of every relationship to a part of the package, rewritten by `rewrite`; those that
// point outside it (TargetMode="External") are left alone.
QByteArray Rewrite_Targets(const QByteArray &rels, const std::function<QString(const QString &)> &rewrite)
{
    // Works on the text with patterns instead of an XML writer, so every byte outside a changed
    // Target value comes back exactly as it was.
    static const QRegularExpression element(QStringLiteral("<Relationship\\b[^>]*>"));
    static const QRegularExpression target(QStringLiteral("\\bTarget\\s*=\\s*([\"'])(.*?)\\1"));
    static const QRegularExpression external(QStringLiteral("\\bTargetMode\\s*=\\s*([\"'])External\\1"));
    const QString text = QString::fromUtf8(rels);
    QString out;
    qsizetype done = 0;
    for (auto it = element.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch e = it.next();
        const QString tag = e.captured();
        const QRegularExpressionMatch t = target.match(tag);
        if (!t.hasMatch() || external.match(tag).hasMatch())
            continue;
        const QString changed = rewrite(t.captured(2));
        if (changed == t.captured(2))
            continue;
        // Copies the untouched text up to the start of this Target value (the tag's start plus the
        // value's offset inside the tag), then the new value; done then moves past the old value.
        out += QStringView(text).mid(done, e.capturedStart() + t.capturedStart(2) - done);
        out += changed;
        done = e.capturedStart() + t.capturedEnd(2);
    }
    // done stays 0 only when no target changed, and the original bytes are then returned, so
    // withRelativeTargets can compare them for equality.
    if (done == 0)
        return rels;
    out += QStringView(text).mid(done);
    return out.toUtf8();
}

// Computes the CRC-32 that zip headers store for each member, using a 256-entry table built once
// on first use.
std::uint32_t Crc32(const QByteArray &bytes)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char b : bytes)
        crc = table[(crc ^ std::uint8_t(b)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Zip fields are little-endian: Put16(0x0800) appends 00 then 08, and Put32 writes its low half
// first.
void Put16(QByteArray &out, unsigned v)
{
    out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}

void Put32(QByteArray &out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A zip archive of the members as they are, uncompressed: what the filter reads back.
QByteArray Stored_Zip(const std::vector<std::pair<QByteArray, QByteArray>> &members)
{
    // Local headers and data go into archive as each member is visited, while the matching central
    // records collect in directory; directory is appended after the last member, followed by the
    // end record.
    QByteArray archive;
    QByteArray directory;
    for (const auto &[name, data] : members) {
        // Sizes and offsets go into 32-bit fields, so a member or archive larger than 0x7FFFFFFF
        // bytes stops the build with std::length_error.
        if (data.size() > 0x7FFFFFFF || archive.size() > 0x7FFFFFFF)
            throw std::length_error("package too large");
        const std::uint32_t crc = Crc32(data);
        // The offset is taken before the local header is written, because the central record
        // points back to where that header starts.
        const auto offset = std::uint32_t(archive.size());
        // One writer serves both records; the central one adds the made-by field and, after the
        // name length, the comment, disk, attributes and local header offset.
        const auto header = [&](QByteArray &out, bool central) {
            Put32(out, central ? 0x02014b50u : 0x04034b50u);
            if (central)
                Put16(out, 20);                      // made by
            Put16(out, 20);                          // needed to extract
            Put16(out, 0x0800);                      // names in UTF-8
            Put16(out, 0);                           // stored
            Put16(out, 0);                           // time
            Put16(out, 0x21);                        // date: 1 January 1980
            Put32(out, crc);
            // The compressed and uncompressed sizes are equal because members are stored, not
            // deflated.
            Put32(out, std::uint32_t(data.size()));
            Put32(out, std::uint32_t(data.size()));
            Put16(out, unsigned(name.size()));
            Put16(out, 0);                           // extra field
            if (central) {
                Put16(out, 0);                       // comment
                Put16(out, 0);                       // disk
                Put16(out, 0);                       // internal attributes
                Put32(out, 0);                       // external attributes
                Put32(out, offset);
            }
            out.append(name);
        };
        header(archive, false);
        archive.append(data);
        header(directory, true);
    }
    const auto directoryOffset = std::uint32_t(archive.size());
    archive.append(directory);
    // The end record holds disk numbers 0, the entry count twice (this disk and in total), the
    // directory's size and offset, and an empty comment.
    Put32(archive, 0x06054b50u);
    Put16(archive, 0);
    Put16(archive, 0);
    Put16(archive, unsigned(members.size()));
    Put16(archive, unsigned(members.size()));
    Put32(archive, std::uint32_t(directory.size()));
    Put32(archive, directoryOffset);
    Put16(archive, 0);
    return archive;
}

// The target of the relationship whose attribute `key` is `value` in a ".rels" part.
QString Target_Where(const QByteArray &rels, const QString &key, const std::function<bool(QStringView)> &matches)
{
    // Returns the Target of the first Relationship whose attribute passes the predicate. It is
    // empty when none passes, when the XML breaks, or when rels is empty, as Part returns for a
    // missing member.
    QXmlStreamReader xml(rels);
    while (!xml.atEnd() && !xml.hasError()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Relationship") && matches(xml.attributes().value(key)))
            return xml.attributes().value(QStringLiteral("Target")).toString();
    }
    return {};
}

// The workbook's date system and the part of its first sheet, from the package's relationships.
struct Workbook
{
    // Set when workbookPr marks date1904; serial dates then count from 1904.
    bool from1904 = false;
    // The first worksheet's part name; it stays worksheets/sheet1.xml beside the workbook part
    // when no relationship names another part.
    QString firstSheet;
};

Workbook Read_Workbook(const orcus::zip_archive &zip)
{
    // Used unless the package relationships name an officeDocument part.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    const QString stated = Target_Where(Part(zip, QStringLiteral("_rels/.rels")), QStringLiteral("Type"),
                                        [](QStringView type) { return type.endsWith(QLatin1String("/officeDocument")); });
    if (!stated.isEmpty())
        workbookPart = XlsxPackage::partName(QString(), stated);

    Workbook book;
    book.firstSheet = XlsxPackage::partName(workbookPart, QStringLiteral("worksheets/sheet1.xml"));
    QString id;
    QXmlStreamReader workbook(Part(zip, workbookPart));
    // Stops at the first sheet element that has an r:id, which is the first sheet in workbook
    // order; only a workbookPr read before that point sets the date system.
    while (id.isEmpty() && !workbook.atEnd() && !workbook.hasError()) {
        workbook.readNext();
        if (!workbook.isStartElement())
            continue;
        if (workbook.name() == QLatin1String("workbookPr")) {
            const QStringView flag = workbook.attributes().value(QStringLiteral("date1904"));
            // Accepts "1" or "true" in any letter case; anything else, including an absent
            // attribute, leaves the 1900 system.
            book.from1904 = flag == QLatin1String("1") || flag.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        } else if (workbook.name() == QLatin1String("sheet")) {
            id = workbook.attributes().value(kRelationships, QStringLiteral("id")).toString();
        }
    }
    if (id.isEmpty())
        return book;
    // Resolves the r:id through the workbook's own relationships part, whose targets are relative
    // to the workbook part's folder.
    const QString target = Target_Where(Part(zip, Relationships_Of(workbookPart)), QStringLiteral("Id"),
                                        [&id](QStringView v) { return v == id; });
    if (!target.isEmpty())
        book.firstSheet = XlsxPackage::partName(workbookPart, target);
    return book;
}

// "B7" → row 6, column 1; false for anything else.
bool Cell_Position(QStringView reference, int &row, int &column)
{
    // Letters build a base-26 column with A as 1, then digits build the row: "AA10" gives 27 and
    // 10, so row 9 and column 26. On any failure row and column stay as passed, and readOmitted
    // relies on that for its defaults.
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
    // depth counts the open elements inside is, starting at 1 for is itself. readElementText and
    // skipCurrentElement consume their own end tags, so only elements such as r or rPr change it,
    // and the loop ends at the closing is.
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
    return XlsxPackage::unescaped(text);
}

// A t="d" cell's ISO text as the other readers give a date: "2019-03-15", with its time of
// day when it has one; empty when it is no date.
QString Iso_Date_Text(const QString &iso)
{
    // Only the first ten characters are read as the date, and a time is read only after a "T" at
    // index 10. Example: "2019-03-15T13:05:00Z" gives "2019-03-15 13:05:00", while a midnight time
    // is dropped.
    const QDate date = QDate::fromString(iso.left(10), Qt::ISODate);
    if (!date.isValid())
        return {};
    QString text = date.toString(QStringLiteral("yyyy-MM-dd"));
    if (iso.size() > 11 && iso.at(10) == QLatin1Char('T')) {
        const QTime time = QTime::fromString(iso.mid(11, 8), QStringLiteral("HH:mm:ss"));
        if (time.isValid() && time != QTime(0, 0))
            text += QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
    }
    return text;
}

} // namespace

QString XlsxPackage::partName(const QString &sourcePart, const QString &target)
{
    // Example: source "xl/workbook.xml" and target "../docProps/app.xml" join to
    // "xl/../docProps/app.xml", which folds to "docProps/app.xml". A ".." already at the root is
    // dropped rather than kept.
    const QString path = target.startsWith(QLatin1Char('/')) ? target.mid(1) : Folder_Of(sourcePart) + target;
    QStringList segments;
    for (const QString &s : path.split(QLatin1Char('/'))) {
        if (s.isEmpty() || s == QLatin1String("."))
            continue;
        if (s == QLatin1String("..")) {
            if (!segments.isEmpty())
                segments.removeLast();
            continue;
        }
        segments << s;
    }
    return segments.join(QLatin1Char('/'));
}

QByteArray XlsxPackage::withRelativeTargets(const QByteArray &package)
{
    // The stream is given a pointer to package's bytes, which stay alive for the whole function.
    orcus::zip_archive_stream_blob stream(reinterpret_cast<const uint8_t *>(package.constData()), std::size_t(package.size()));
    orcus::zip_archive zip(&stream);
    zip.load();
    std::vector<std::pair<QByteArray, QByteArray>> members;
    bool changed = false;
    for (std::size_t i = 0; i < zip.get_file_entry_count(); ++i) {
        const std::string_view entry = zip.get_file_entry_name(i);
        const QString name = QString::fromUtf8(entry.data(), qsizetype(entry.size()));
        if (name.endsWith(QLatin1Char('/')))
            continue;   // a folder
        QByteArray data = Part(zip, name);
        // Only files named *.rels inside a "_rels/" folder count as relationship parts. Each
        // target is resolved against its source part, then made relative:
        // "/xl/worksheets/sheet1.xml" from "xl/workbook.xml" becomes "worksheets/sheet1.xml".
        if (name.endsWith(QLatin1String(".rels")) && Folder_Of(name).endsWith(QLatin1String("_rels/"))) {
            const QString source = Source_Of_Relationships(name);
            const QByteArray rewritten = Rewrite_Targets(data, [&source](const QString &target) {
                return Relative_Path(source, partName(source, target));
            });
            changed = changed || rewritten != data;
            data = rewritten;
        }
        members.emplace_back(name.toUtf8(), data);
    }
    // When no target was rewritten the caller gets its own bytes back, compression and all;
    // otherwise every member is rebuilt uncompressed.
    return changed ? Stored_Zip(members) : package;
}

QDate XlsxPackage::readOmitted(const QByteArray &package, SheetCells &cells)
{
    orcus::zip_archive_stream_blob stream(reinterpret_cast<const uint8_t *>(package.constData()), std::size_t(package.size()));
    orcus::zip_archive zip(&stream);
    zip.load();
    const Workbook book = Read_Workbook(zip);
    // An invalid QDate tells the caller that the workbook uses the 1900 system.
    const QDate origin = book.from1904 ? QDate(1904, 1, 1) : QDate();
    const QByteArray sheet = Part(zip, book.firstSheet);
    // A sheet without either is left to orcus alone.
    if (!sheet.contains("inlineStr") && !sheet.contains("t=\"d\"") && !sheet.contains("t='d'"))
        return origin;

    // Both positions are zero-based and follow the sheet: the row comes from each row's r and the
    // column from each cell's r, so cells listed without a reference still land where they belong.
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
            // Example: a row with r="3" gives row 2, and a following row without r gives row 3.
            // The column is reset so that the row's first cell without a reference lands in column
            // 0.
            row = ok && number > 0 ? number - 1 : row + 1;
            column = -1;
        } else if (xml.name() == QLatin1String("c")) {
            // These are the defaults for a cell without a usable r: the current row, and the
            // column after the previous cell.
            int r = row, c = column + 1;
            Cell_Position(xml.attributes().value(QStringLiteral("r")), r, c);
            row = r;
            column = c;
            const QStringView type = xml.attributes().value(QStringLiteral("t"));
            const bool inlineText = type == QLatin1String("inlineStr");
            const bool date = type == QLatin1String("d");
            // Other cell types are left to orcus; the outer loop passes over their children, since
            // none of them is named row or c.
            if (!inlineText && !date)
                continue;
            // Reads the cell's children up to its own closing c, taking the content of is or v.
            while (!xml.atEnd() && !(xml.isEndElement() && xml.name() == QLatin1String("c"))) {
                xml.readNext();
                if (inlineText && xml.isStartElement() && xml.name() == QLatin1String("is")) {
                    cells.set(row, column, Inline_Text(xml));
                } else if (date && xml.isStartElement() && xml.name() == QLatin1String("v")) {
                    const QString iso = xml.readElementText().trimmed();
                    const QString text = Iso_Date_Text(iso);
                    // A value that is not an ISO date is stored as its trimmed text.
                    cells.set(row, column, text.isEmpty() ? iso : text);
                }
            }
        }
    }
    return origin;
}

QString XlsxPackage::unescaped(QStringView text)
{
    // Text with no "_x" cannot hold an escape, so it is copied as it is.
    if (!text.contains(QLatin1String("_x")))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape is exactly seven characters: "_x", four hex digits, then "_". "_x000D_"
        // becomes a carriage return; digits that are not ASCII hex leave the characters to be
        // copied one at a time.
        if (text[i] == QLatin1Char('_') && i + 6 < text.size() && text[i + 1] == QLatin1Char('x') && text[i + 6] == QLatin1Char('_')) {
            const QStringView digits = text.mid(i + 2, 4);
            const bool hex = std::all_of(digits.begin(), digits.end(), [](QChar c) { return isxdigit(c.unicode()) != 0 && c.unicode() < 128; });
            if (hex) {
                out += QChar(digits.toUShort(nullptr, 16));
                // Moving by 6 lands on the closing underscore, and the loop's ++i steps past it.
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}
