/*
 * Turns a report definition and its data rows into pages of placed items. LayoutRun first resolves
 * every element once: its full font, absolute alignment, column, and slot among the summed
 * columns. It also picks the band of each kind and the group levels. run then walks the rows: it
 * closes and opens groups where a grouping column changes, asks makeRoom for space before each
 * band, and places the band at the running height m_y on the last page. makeRoom closes a full
 * page with its footer and opens the next with its headers. Report, page and group sums grow row
 * by row and are reset when their page or group opens.
 */
#include "reports/core/reportlayouter.h"

#include "reports/core/reportfonts.h"
#include "reports/core/reportrows.h"
#include "store/amount.h"
#include "store/amountformat.h"
#include "store/inputerror.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

using Kind = ReportBand::Kind;

// Bands meeting the page footer within this much still fit: rounding of millimetres.
constexpr qreal kSlack = 0.001;

// An element with all that does not depend on the row worked out ahead. The figure metrics are
// filled on first fitting; being mutable lets the const layout code cache them.
struct PreparedElement
{
    const ReportElement *element = nullptr;
    // -1 for elements that are neither field nor sum, and for any element when the rows list no
    // columns at all.
    int column = -1;
    int sum = -1;           // index among the summed columns
    ReportFont font;
    Qt::Alignment alignment;
    QFont measuring;        // wrapped text only
    mutable std::optional<QFontMetricsF> figureMetrics;   // measured on first use
    mutable qreal widestFigureCharacter = 0;
};

// wraps is true when any element wraps, and only such bands are measured per row; groupLevel
// indexes m_levels for group bands and is -1 for the rest.
struct PreparedBand
{
    const ReportBand *band = nullptr;
    std::vector<PreparedElement> elements;
    bool wraps = false;
    int groupLevel = -1;
};

// One per distinct grouping column, in the order its first group band appears; a later header or
// footer for the same column replaces an earlier one.
struct GroupLevel
{
    int column = -1;
    const PreparedBand *header = nullptr;
    const PreparedBand *footer = nullptr;
};

// An amount cell is its amount. Text is read as one only where rows arrive as text (rows a
// caller built by hand from figures it printed itself); text that is no number is no amount.
std::optional<Amount> amountOf(const ReportCell &cell)
{
    // A cell that already holds an amount is used as it is, with no parsing.
    if (const Amount *amount = cell.amount())
        return *amount;
    const QString trimmed = cell.text().trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    try {
        // Whatever parseRounded rejects with InputError counts as no amount rather than failing
        // the report.
        return Amount::parseRounded(trimmed);
    } catch (const InputError &) {
        return std::nullopt;
    }
}

// Gives empty text for a zero when blankWhenZero is set. Otherwise each format hands the amount to
// its store formatter; Dinars and Dirhams print one of the two parts that Split_Dinar_Dirham
// returns.
QString written(const Amount &amount, const ReportElement &e)
{
    if (e.blankWhenZero && amount.isZero())
        return {};
    switch (e.format) {
    case ReportElement::Format::Text:
        return Amount_To_Text(amount).trimmed();
    case ReportElement::Format::Amount:
        return Format_Amount(amount, e.pattern);
    case ReportElement::Format::Dinars:
        return Split_Dinar_Dirham(amount).dinars.trimmed();
    case ReportElement::Format::Dirhams:
        return Split_Dinar_Dirham(amount).dirhams.trimmed();
    }
    // Reached only for a format value outside the enumeration.
    return {};
}

// The Text format without blankWhenZero prints the cell untouched, unparsed. With blankWhenZero,
// Text hides a cell that reads as zero and otherwise keeps its own wording. Every other format
// rewrites the amount.
QString fieldText(const ReportCell &cell, const ReportElement &e)
{
    if (e.format == ReportElement::Format::Text && !e.blankWhenZero)
        return cell.text();
    const std::optional<Amount> amount = amountOf(cell);
    // Text that is no amount prints as it is rather than as a made-up zero.
    if (!amount)
        return cell.text();
    if (e.format == ReportElement::Format::Text)
        return amount->isZero() ? QString() : cell.text();
    return written(*amount, e);
}

// Text made of digits and punctuation alone: an amount, a number, a date. Cut at a cell's edge
// it would be misread (a lost leading digit reads tenfold smaller), so it is never cut.
bool isFigure(const QString &text)
{
    // "1,250.500" is a figure; "A12" is not (a letter); "--" is not (no digit).
    bool digit = false;
    for (const QChar c : text) {
        if (c.isLetter())
            return false;
        digit = digit || c.isDigit();
    }
    return digit;
}

// The size at which the figure fits its cell: the element's own when it fits, else the largest
// tenth of a point below it that does.
qreal fittingSize(const PreparedElement &p, const QString &text, qreal cellWidth)
{
    // Most figures are far from the edge: as many of the widest character as the text is long
    // fit, and nothing more is measured.
    static const QString kFigureCharacters = QStringLiteral("0123456789,.-+/:() ");
    // The metrics are built at the element's own size, together with the widest advance among the
    // common figure characters. Both are kept for every later cell of this element.
    if (!p.figureMetrics) {
        p.figureMetrics.emplace(ReportFonts::font(p.font));
        for (const QChar c : kFigureCharacters)
            p.widestFigureCharacter = std::max(p.widestFigureCharacter, p.figureMetrics->horizontalAdvance(c));
    }
    // The room is the cell width less both insets, turned from millimetres into tenths of a point.
    const qreal room = ReportFonts::toUnits(cellWidth - 2 * ReportItem::kTextInset);
    const bool common = std::all_of(text.begin(), text.end(), [](QChar c) { return kFigureCharacters.contains(c); });
    // A quick upper bound: 10 characters whose widest advance is 80 units need at most 800, so a
    // room of 900 settles it without measuring.
    if (common && text.size() * p.widestFigureCharacter <= room)
        return p.font.pointSize;
    const qreal needed = p.figureMetrics->horizontalAdvance(text);
    // A cell no wider than its two insets leaves no room to shrink into, so the size stays as it
    // is.
    if (needed <= room || room <= 0)
        return p.font.pointSize;
    ReportFont smaller = p.font;
    // The first guess is proportional. At 10 pt with a room of 900 and a need of 1000, it is
    // floor(10 × 0.9 × 10) / 10 = 9.0. It then steps down by 0.1 until the measured text fits.
    smaller.pointSize = std::floor(p.font.pointSize * room / needed * 10) / 10;
    while (smaller.pointSize > 0.1 && QFontMetricsF(ReportFonts::font(smaller)).horizontalAdvance(text) > room)
        smaller.pointSize -= 0.1;
    // Never below 0.1 pt, even when the loop steps past it.
    return std::max<qreal>(smaller.pointSize, 0.1);
}

// Centre needs no absolute flag, since it is the same in both directions.
Qt::Alignment alignmentOf(ReportElement::Align align)
{
    // Absolute: the paper's left and right, whatever the direction of the text.
    switch (align) {
    case ReportElement::Align::Left:
        return Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter;
    case ReportElement::Align::Centre:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case ReportElement::Align::Right:
        // Right, and any value not named above, falls through to absolute right.
        break;
    }
    return Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
}

// One layout pass. It holds references to the definition and rows, so it lives only inside
// ReportLayouter::layout.
class LayoutRun
{
public:
    // Page geometry is in millimetres. m_bottom is the paper height less the bottom margin;
    // prepare may throw before any page exists.
    LayoutRun(const ReportDefinition &definition, const ReportRows &rows, const QDateTime &printedAt)
        : m_definition(definition), m_rows(rows), m_printedAt(printedAt)
    {
        const QSizeF paper = definition.paperSize();
        m_left = definition.margins.left();
        m_width = definition.bodyWidth();
        m_top = definition.margins.top();
        m_bottom = paper.height() - definition.margins.bottom();
        m_document.title = definition.title;
        m_document.pageLayout = definition.pageLayout();
        m_document.paperSize = paper;
        prepare();
    }

    // Runs each row in order: groups close, then open, then room is made, then sums, then the
    // detail line. After the last row come the closing groups and the summary.
    ReportDocument run()
    {
        const int count = m_rows.rowCount();
        // The first page's headers see row 0, or -1 when there are no rows, so their fields print
        // empty.
        openPage(count > 0 ? 0 : -1);
        for (int r = 0; r < count; ++r) {
            // Row 0 opens every level. A later row finds the outermost level whose column changed,
            // and every level inside it closes and reopens too. With levels region and city, a
            // change of city alone closes and reopens the city group only.
            const int changed = r == 0 ? 0 : firstChangedLevel(r);
            if (r > 0 && changed < int(m_levels.size()))
                closeGroups(changed, r - 1);
            for (int level = r == 0 ? 0 : changed; level < int(m_levels.size()); ++level)
                openGroup(level, r);

            // The detail height is measured before room is made, so a wrapped line moves to the
            // next page whole.
            const qreal height = m_detail ? heightOf(*m_detail, r) : 0;
            // A page break here closes the old page before this row is summed, so that page's
            // footer sums leave this row out.
            makeRoom(height, r);
            ++m_lineNumber;
            // Summing comes before placing, so a sum in the detail band prints the running report
            // total including this row.
            addToSums(r);
            if (m_detail)
                place(*m_detail, r, height);
            m_lastRow = r;
        }
        // All groups close, innermost first, and their fields read the last row.
        if (count > 0)
            closeGroups(0, count - 1);
        if (m_summary) {
            // With no rows m_lastRow is still -1, so summary fields print empty while sums print
            // zero totals.
            const qreal height = heightOf(*m_summary, m_lastRow);
            makeRoom(height, m_lastRow);
            place(*m_summary, m_lastRow, height);
        }
        // Only the last page gets its footer here; makeRoom gives the others theirs when it
        // breaks.
        closePage();
        return std::move(m_document);
    }

private:
    void prepare()
    {
        m_bands.reserve(m_definition.bands.size());
        // Elements are prepared in definition order, so summed columns take slots in the order
        // their first sum appears.
        for (const ReportBand &band : m_definition.bands) {
            PreparedBand &p = m_bands.emplace_back();
            p.band = &band;
            for (const ReportElement &e : band.elements)
                p.elements.push_back(prepareElement(e));
            p.wraps = std::any_of(p.elements.begin(), p.elements.end(),
                                  [](const PreparedElement &e) { return e.element->wrap; });
        }
        // Bands are looked up only once all exist: the vector no longer moves.
        for (PreparedBand &p : m_bands) {
            const ReportBand &band = *p.band;
            switch (band.kind) {
            // For these kinds the first band wins and later ones are ignored, unlike group bands.
            case Kind::PageHeader: m_pageHeader = m_pageHeader ? m_pageHeader : &p; break;
            case Kind::ColumnHeader: m_columnHeader = m_columnHeader ? m_columnHeader : &p; break;
            case Kind::Detail: m_detail = m_detail ? m_detail : &p; break;
            case Kind::Summary: m_summary = m_summary ? m_summary : &p; break;
            case Kind::PageFooter: m_pageFooter = m_pageFooter ? m_pageFooter : &p; break;
            case Kind::GroupHeader:
            case Kind::GroupFooter: {
                GroupLevel &level = groupLevel(band.groupColumn);
                (band.kind == Kind::GroupHeader ? level.header : level.footer) = &p;
                // The level's index comes from its address, which holds because m_levels never
                // reallocates.
                p.groupLevel = int(&level - m_levels.data());
                break;
            }
            }
        }
        // Report, page and each group level get one zero per summed column, slot for slot.
        m_totals.assign(m_sumColumns.size(), Amount());
        m_pageSums = m_totals;
        m_groupSums.assign(m_levels.size(), m_totals);
        // The page footer's height is kept free at the foot of every page.
        m_footerTop = m_bottom - (m_pageFooter ? m_pageFooter->band->height : 0);
    }

    GroupLevel &groupLevel(const QString &column)
    {
        // When the rows have no column list this gives -1. All such group bands then share one
        // level, and that level never changes.
        const int index = requireColumn(column);
        for (GroupLevel &level : m_levels) {
            if (level.column == index)
                return level;
        }
        // Reserved up front so that levels keep their addresses.
        if (m_levels.capacity() == 0)
            m_levels.reserve(m_definition.bands.size());
        m_levels.push_back({index, nullptr, nullptr});
        return m_levels.back();
    }

    // Throws only when the rows list columns and this one is absent.
    int requireColumn(const QString &column) const
    {
        const int index = m_rows.columnIndex(column);
        if (index < 0 && !m_rows.columns().isEmpty())
            throw std::invalid_argument("report column not in the rows: " + column.toStdString());
        return index;
    }

    PreparedElement prepareElement(const ReportElement &e)
    {
        PreparedElement p;
        p.element = &e;
        // The element's font is completed from the report font, and its family is swapped for the
        // printable one, so measuring and painting use the same face.
        p.font = e.font.over(m_definition.font);
        p.font.family = ReportFonts::printableFamily(p.font.family);
        p.alignment = alignmentOf(e.align);
        if (e.kind == ReportElement::Kind::Field || e.kind == ReportElement::Kind::Sum)
            p.column = requireColumn(e.column);
        // Sums over the same column share a slot. Sums over columns 3, 5 and 3 get slots 0, 1 and
        // 0.
        if (e.kind == ReportElement::Kind::Sum) {
            auto found = std::find(m_sumColumns.begin(), m_sumColumns.end(), p.column);
            p.sum = int(found - m_sumColumns.begin());
            if (found == m_sumColumns.end())
                m_sumColumns.push_back(p.column);
        }
        // Formatting a zero checks the pattern, so an unreadable pattern fails before any page is
        // laid out.
        if (e.format == ReportElement::Format::Amount)
            Format_Amount(Amount(), e.pattern);   // throws for a pattern it cannot read
        // Only wrapped elements keep a font for measuring their height per row.
        if (e.wrap)
            p.measuring = ReportFonts::font(p.font);
        return p;
    }

    // Returns the level count when no grouping cell differs from the previous row; levels with
    // column -1 are never counted as changed.
    int firstChangedLevel(int row) const
    {
        for (int level = 0; level < int(m_levels.size()); ++level) {
            const int c = m_levels[level].column;
            if (c >= 0 && m_rows.cell(row, c) != m_rows.cell(row - 1, c))
                return level;
        }
        return int(m_levels.size());
    }

    void openGroup(int level, int row)
    {
        // Only this level's sums restart, so its footer totals just the rows of this group.
        std::fill(m_groupSums[level].begin(), m_groupSums[level].end(), Amount());
        const PreparedBand *header = m_levels[level].header;
        if (!header)
            return;
        // A group heading never stands alone at the foot of a page.
        const qreal height = heightOf(*header, row);
        const qreal next = m_detail ? heightOf(*m_detail, row) : 0;
        // The space is reserved, not filled: the detail line is placed later by run, through its
        // own makeRoom.
        makeRoom(height + next, row);
        place(*header, row, height);
    }

    // Inner groups close before outer ones.
    void closeGroups(int fromLevel, int lastRow)
    {
        for (int level = int(m_levels.size()) - 1; level >= fromLevel; --level) {
            const PreparedBand *footer = m_levels[level].footer;
            if (!footer)
                continue;
            const qreal height = heightOf(*footer, lastRow);
            makeRoom(height, lastRow);
            place(*footer, lastRow, height);
        }
    }

    void addToSums(int row)
    {
        for (size_t i = 0; i < m_sumColumns.size(); ++i) {
            const int c = m_sumColumns[i];
            const std::optional<Amount> amount = c >= 0 ? amountOf(m_rows.cell(row, c)) : std::nullopt;
            // A cell that is no amount adds nothing, and its row still counts as a line.
            if (!amount)
                continue;
            // Each amount goes into the report total, the page sum and the sums of every group
            // level.
            m_totals[i] += *amount;
            m_pageSums[i] += *amount;
            for (std::vector<Amount> &group : m_groupSums)
                group[i] += *amount;
        }
    }

    void openPage(int row)
    {
        ReportPage &page = m_document.pages.emplace_back();
        // Numbers count from 1 in the order pages are made.
        page.number = int(m_document.pages.size());
        m_y = m_top;
        m_pageHasBody = false;
        std::fill(m_pageSums.begin(), m_pageSums.end(), Amount());
        // Headers are placed without makeRoom, so they never force a break, and m_pageHasBody
        // stays false, so the first body band always goes on this page.
        if (m_pageHeader && (!m_pageHeader->band->firstPageOnly || page.number == 1)) {
            const qreal height = heightOf(*m_pageHeader, row);
            place(*m_pageHeader, row, height);
        }
        if (m_columnHeader)
            place(*m_columnHeader, row, heightOf(*m_columnHeader, row));
    }

    void closePage()
    {
        if (!m_pageFooter)
            return;
        // The footer sits at the fixed footer top with its defined height, never grown. Its fields
        // show the last row placed before the break.
        m_y = m_footerTop;
        place(*m_pageFooter, m_lastRow, m_pageFooter->band->height);
    }

    // A band that does not fit goes to the next page, unless the page holds nothing yet: a band
    // taller than a page then prints cut rather than pushing on forever.
    void makeRoom(qreal height, int row)
    {
        // kSlack lets a band that ends 0.0005 mm past the footer top still fit.
        if (m_y + height <= m_footerTop + kSlack || !m_pageHasBody) {
            m_pageHasBody = true;
            return;
        }
        closePage();
        openPage(row);
        m_pageHasBody = true;
    }

    qreal heightOf(const PreparedBand &band, int row) const
    {
        // Only wrapped elements can raise the height; the largest need among them wins.
        qreal height = band.band->height;
        if (!band.wraps)
            return height;
        for (const PreparedElement &p : band.elements) {
            const ReportElement &e = *p.element;
            if (!e.wrap)
                continue;
            const QString text = textOf(p, band, row);
            if (text.isEmpty())
                continue;
            const QFontMetricsF metrics(p.measuring);
            // The wrap width leaves out both insets, in tenths of a point; the max keeps it
            // positive for very narrow cells.
            const qreal width = ReportFonts::toUnits(e.rect.width() - 2 * ReportItem::kTextInset);
            const qreal needed = metrics.boundingRect(QRectF(0, 0, std::max<qreal>(width, 1), 1e7),
                                                      int(p.alignment) | Qt::TextWordWrap, text)
                                     .height();
            // The element's own height holds the first line; each further line adds to the band.
            const qreal further = needed - metrics.height();
            // An overrun up to a quarter line is ignored. With a 100-unit line, a need of 120
            // leaves the height alone. A need of 200 adds 100 units, that is 100 × 25.4 / 720 ≈
            // 3.53 mm, to the band's height.
            if (further > metrics.height() / 4)
                height = std::max(height, band.band->height + ReportFonts::toMillimetres(further));
        }
        return height;
    }

    const std::vector<Amount> &sumsFor(const PreparedBand &band) const
    {
        // Page bands show the page's sums, group bands their own level's sums, and detail and
        // summary the report totals.
        switch (band.band->kind) {
        case Kind::PageHeader:
        case Kind::ColumnHeader:
        case Kind::PageFooter:
            return m_pageSums;
        case Kind::GroupHeader:
        case Kind::GroupFooter:
            return m_groupSums[band.groupLevel];
        case Kind::Detail:
        case Kind::Summary:
            break;
        }
        return m_totals;
    }

    QString textOf(const PreparedElement &p, const PreparedBand &band, int row) const
    {
        const ReportElement &e = *p.element;
        switch (e.kind) {
        case ReportElement::Kind::Label:
            return e.text;
        case ReportElement::Kind::Field:
            return row >= 0 && p.column >= 0 ? fieldText(m_rows.cell(row, p.column), e) : QString();
        case ReportElement::Kind::Sum: {
            const std::vector<Amount> &sums = sumsFor(band);
            // A sum without a slot writes a zero amount, which blankWhenZero can hide.
            return written(p.sum >= 0 && p.sum < int(sums.size()) ? sums[p.sum] : Amount(), e);
        }
        case ReportElement::Kind::SystemData:
            // The element's text is a prefix to the system value.
            return e.text + systemText(e.system);
        case ReportElement::Kind::Picture:
        case ReportElement::Kind::DottedLine:
            break;
        }
        return {};
    }

    QString systemText(ReportElement::System what) const
    {
        switch (what) {
        case ReportElement::System::Date:
            return m_printedAt.toString(QStringLiteral("dd/MM/yyyy"));
        case ReportElement::System::Time:
            return m_printedAt.toString(QStringLiteral("hh:mm:ss"));
        case ReportElement::System::DateTime:
            return m_printedAt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        case ReportElement::System::PageNumber:
            // The page is the one being filled, the last made; a fixed prefix goes before its
            // number.
            return QStringLiteral("صفحة ") + QString::number(m_document.pages.back().number);
        case ReportElement::System::LineNumber:
            // This counts the detail rows so far, including the row being placed.
            return QString::number(m_lineNumber);
        }
        return {};
    }

    void place(const PreparedBand &prepared, int row, qreal height)
    {
        const ReportBand &band = *prepared.band;
        std::vector<ReportItem> &items = m_document.pages.back().items;
        // Only detail items carry their row, which ReportPage::detailRows reads back.
        const int itemRow = band.kind == Kind::Detail ? row : -1;
        // The band's box spans the body width at its grown height and goes in before the elements,
        // so its fill lies beneath them.
        if (band.background.isValid() || band.frame) {
            ReportItem box;
            box.kind = ReportItem::Kind::Box;
            box.rect = QRectF(m_left, m_y, m_width, height);
            box.fill = band.background;
            box.framed = band.frame;
            box.band = band.kind;
            box.row = itemRow;
            items.push_back(std::move(box));
        }
        const qreal grown = height - band.height;
        for (const PreparedElement &p : prepared.elements) {
            const ReportElement &e = *p.element;
            // x is measured from the body's right edge. With a body left of 10 and width 190, an
            // element at x 5 and width 40 starts at 10 + 190 − 5 − 40 = 155 and ends 5 mm short of
            // the right.
            QRectF rect(m_left + m_width - e.rect.x() - e.rect.width(), m_y + e.rect.y(),
                        e.rect.width(), e.rect.height());
            // Cells reaching the foot of a band that grew follow it, so boxed lines stay even.
            if (grown > 0 && e.rect.bottom() >= band.height - kSlack)
                rect.setHeight(rect.height() + grown);

            ReportItem item;
            item.band = band.kind;
            item.row = itemRow;
            item.rect = rect;
            switch (e.kind) {
            case ReportElement::Kind::Picture:
                // A picture with no file places nothing.
                if (e.text.isEmpty())
                    continue;
                item.kind = ReportItem::Kind::Picture;
                item.text = e.text;
                item.alignment = p.alignment;
                items.push_back(std::move(item));
                continue;
            case ReportElement::Kind::DottedLine:
                item.kind = ReportItem::Kind::Line;
                // The dotted line runs along the element's bottom edge with zero height.
                item.rect = QRectF(rect.left(), rect.bottom(), rect.width(), 0);
                item.dotted = true;
                items.push_back(std::move(item));
                continue;
            default:
                break;
            }
            // An element's frame and fill are placed even when its text turns out empty.
            if (e.frame || e.background.isValid()) {
                ReportItem box = item;
                box.kind = ReportItem::Kind::Box;
                box.fill = e.background;
                box.framed = e.frame;
                items.push_back(std::move(box));
            }
            item.text = textOf(p, prepared, row);
            if (item.text.isEmpty())
                continue;
            item.kind = ReportItem::Kind::Text;
            item.font = p.font;
            // Unwrapped figures shrink to fit instead of being cut; wrapped text keeps its size
            // and wraps.
            if (!e.wrap && isFigure(item.text))
                item.font.pointSize = fittingSize(p, item.text, rect.width());
            item.alignment = p.alignment;
            // Each text's paragraph direction comes from its own first strong character.
            item.rightToLeft = item.text.isRightToLeft();
            item.wrap = e.wrap;
            items.push_back(std::move(item));
        }
        // The next band starts below this one's height, grown or not.
        m_y += height;
    }

    const ReportDefinition &m_definition;
    const ReportRows &m_rows;
    QDateTime m_printedAt;
    ReportDocument m_document;

    std::vector<PreparedBand> m_bands;
    const PreparedBand *m_pageHeader = nullptr;
    const PreparedBand *m_columnHeader = nullptr;
    const PreparedBand *m_detail = nullptr;
    const PreparedBand *m_summary = nullptr;
    const PreparedBand *m_pageFooter = nullptr;
    std::vector<GroupLevel> m_levels;

    std::vector<int> m_sumColumns;
    std::vector<Amount> m_totals;
    std::vector<Amount> m_pageSums;
    std::vector<std::vector<Amount>> m_groupSums;

    qreal m_left = 0;
    qreal m_width = 0;
    qreal m_top = 0;
    qreal m_bottom = 0;
    qreal m_footerTop = 0;
    qreal m_y = 0;
    bool m_pageHasBody = false;
    int m_lineNumber = 0;
    int m_lastRow = -1;
};

} // namespace

ReportLayouter::ReportLayouter(ReportDefinition definition)
    : m_definition(std::move(definition))
{
}

ReportDocument ReportLayouter::layout(const ReportRows &rows) const
{
    // An unset time means the moment of this call, so each layout may print a different time.
    const QDateTime printedAt = m_printedAt.isValid() ? m_printedAt : QDateTime::currentDateTime();
    return LayoutRun(m_definition, rows, printedAt).run();
}
