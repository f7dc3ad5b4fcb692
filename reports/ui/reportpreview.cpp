/*
 * Shows a laid-out ReportDocument in a right-to-left dialog built around a QPrintPreviewWidget,
 * which calls paintOn to draw the pages through ReportRenderer. The toolbar actions move between
 * pages, zoom, print through a dialog or save a PDF. The page spin box follows the view through
 * previewChanged and a signal blocker. One full-page QPrinter with the document's page layout
 * serves both preview and print, and its layout is set again after the print dialog. open() lays
 * out a definition's rows and shows a dialog that deletes itself on close.
 */
#include "reports/ui/reportpreview.h"

#include "app/widgets/filedialogs.h"
#include "app/widgets/messages.h"
#include "reports/core/renderpdf.h"
#include "reports/core/reportlayouter.h"
#include "reports/core/reportrenderer.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The key stands on the button beside what it does: the keys are the way through a preview.
QAction *toolAction(QToolBar *bar, const char *name, const QString &text, const QKeySequence &keys = {})
{
    QAction *action = bar->addAction(text);
    action->setObjectName(QLatin1String(name));
    if (!keys.isEmpty()) {
        action->setShortcut(keys);
        // Under the caption, so the bar stays as wide as the window; isolated left to right,
        // so "Ctrl+S" is not turned about beside Arabic.
        const QString key = QChar(0x2066) + keys.toString(QKeySequence::NativeText) + QChar(0x2069);
        action->setText(text + QLatin1Char('\n') + key);
        action->setToolTip(text + QStringLiteral(" (") + key + QLatin1Char(')'));
    }
    return action;
}

} // namespace

// The document is moved in and kept for the dialog's whole life; page counts, printing and PDF
// saving all read it, so the report is laid out only once.
ReportPreview::ReportPreview(ReportDocument document, QWidget *parent)
    : QDialog(parent), m_document(std::move(document)), m_printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(m_document.title.isEmpty() ? QStringLiteral("معاينة قبل الطباعة") : m_document.title);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(1000, 760);

    // The report draws its own margins, so the printer paints from the paper's corner.
    m_printer.setFullPage(true);
    m_printer.setPageLayout(m_document.pageLayout);
    m_printer.setDocName(m_document.title);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("PreviewTools"));
    QAction *print = toolAction(bar, "Print", QStringLiteral("طباعة"), QKeySequence::Print);
    QAction *save = toolAction(bar, "SavePdf", QStringLiteral("حفظ PDF"), QKeySequence::Save);
    bar->addSeparator();
    QAction *first = toolAction(bar, "FirstPage", QStringLiteral("الأولى"), Qt::CTRL | Qt::Key_Home);
    QAction *previous = toolAction(bar, "PreviousPage", QStringLiteral("السابقة"), Qt::Key_PageUp);
    m_pageNumber = new QSpinBox(bar);
    m_pageNumber->setObjectName(QStringLiteral("PageNumber"));
    // A document of no pages still gets the range 1 to 1, because the minimum may not exceed the
    // maximum; the label beside it then reads 0.
    m_pageNumber->setRange(1, std::max(1, m_document.pageCount()));
    bar->addWidget(m_pageNumber);
    m_pageCount = new QLabel(QStringLiteral(" من %1 ").arg(m_document.pageCount()), bar);
    m_pageCount->setObjectName(QStringLiteral("PageCount"));
    bar->addWidget(m_pageCount);
    QAction *next = toolAction(bar, "NextPage", QStringLiteral("التالية"), Qt::Key_PageDown);
    QAction *last = toolAction(bar, "LastPage", QStringLiteral("الأخيرة"), Qt::CTRL | Qt::Key_End);
    bar->addSeparator();
    QAction *in = toolAction(bar, "ZoomIn", QStringLiteral("تكبير"), QKeySequence::ZoomIn);
    QAction *out = toolAction(bar, "ZoomOut", QStringLiteral("تصغير"), QKeySequence::ZoomOut);
    QAction *width = toolAction(bar, "FitWidth", QStringLiteral("عرض الصفحة"));
    QAction *whole = toolAction(bar, "FitPage", QStringLiteral("الصفحة كاملة"));
    bar->addSeparator();
    QAction *close = toolAction(bar, "Close", QStringLiteral("خروج"), Qt::Key_Escape);

    // The view paints through m_printer, so the preview and the print share one paper setup.
    m_view = new QPrintPreviewWidget(&m_printer, this);
    m_view->setObjectName(QStringLiteral("PreviewPages"));
    // Pages keep their own orientation: the preview itself is never mirrored.
    m_view->setLayoutDirection(Qt::LeftToRight);
    m_view->setViewMode(QPrintPreviewWidget::SinglePageView);
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paintOn);
    // previewChanged keeps the spin box on the page the view shows.
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::updatePageNumber);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_view, 1);

    connect(print, &QAction::triggered, this, &ReportPreview::printWithDialog);
    connect(save, &QAction::triggered, this, &ReportPreview::askAndSavePdf);
    connect(first, &QAction::triggered, this, [this] { showPage(1); });
    connect(previous, &QAction::triggered, this, [this] { showPage(currentPage() - 1); });
    connect(next, &QAction::triggered, this, [this] { showPage(currentPage() + 1); });
    connect(last, &QAction::triggered, this, [this] { showPage(m_document.pageCount()); });
    // Only a page the view does not already show is sent to it, so a value that follows the view
    // does not echo back.
    connect(m_pageNumber, &QSpinBox::valueChanged, this, [this](int page) {
        if (page != currentPage())
            m_view->setCurrentPage(page);
    });
    connect(in, &QAction::triggered, this, &ReportPreview::zoomIn);
    connect(out, &QAction::triggered, this, &ReportPreview::zoomOut);
    connect(width, &QAction::triggered, this, &ReportPreview::fitToWidth);
    connect(whole, &QAction::triggered, this, &ReportPreview::fitToPage);
    connect(close, &QAction::triggered, this, &QDialog::close);

    // Builds the pages only after every connection is in place, so paintOn receives the first
    // paintRequested.
    m_view->updatePreview();
}

ReportPreview::~ReportPreview() = default;

ReportPreview *ReportPreview::open(const ReportDefinition &definition, const ReportRows &rows,
                                   QWidget *parent, Opening opening)
{
    auto *preview = new ReportPreview(ReportLayouter(definition).layout(rows), parent);
    // The caller does not own the dialog: it deletes itself when closed, so the returned pointer
    // is good only until then.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    if (opening == Opening::MaximisedPageWidth)
        preview->showMaximisedAtPageWidth();
    else
        preview->show();
    // Its keys work at once, without a click on it first.
    preview->raise();
    preview->activateWindow();
    // Focus goes to the page view inside the window just activated.
    preview->m_view->setFocus(Qt::ActiveWindowFocusReason);
    return preview;
}

int ReportPreview::currentPage() const
{
    return m_view->currentPage();
}

void ReportPreview::showPage(int number)
{
    // Out-of-range numbers, such as Previous on page 1 or Next on the last page, are ignored;
    // otherwise the spin box is updated at once.
    if (number < 1 || number > m_document.pageCount())
        return;
    m_view->setCurrentPage(number);
    updatePageNumber();
}

void ReportPreview::fitToWidth()
{
    m_view->fitToWidth();
}

void ReportPreview::fitToPage()
{
    m_view->fitInView();
}

void ReportPreview::zoomIn()
{
    m_view->zoomIn();
}

void ReportPreview::zoomOut()
{
    m_view->zoomOut();
}

void ReportPreview::showMaximisedAtPageWidth()
{
    // The window is maximised first, so that fitting to width uses the maximised width.
    showMaximized();
    fitToWidth();
}

bool ReportPreview::savePdf(const QString &path)
{
    return Render_Pdf(m_document, path);
}

void ReportPreview::askAndSavePdf()
{
    // A slash in the title would be read as a folder in the suggested file name, so each slash
    // becomes a dash.
    QString name = m_document.title.isEmpty() ? QStringLiteral("report") : m_document.title;
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    QFileDialog dialog(this, QStringLiteral("حفظ PDF"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setDirectory(FileDialogs::startFolder());
    dialog.selectFile(name + QStringLiteral(".pdf"));
    // An empty path means the operator cancelled the dialog.
    const QString path = FileDialogs::run(dialog);
    if (path.isEmpty())
        return;
    if (!savePdf(path))
        Messages::error(this, QStringLiteral("تعذر حفظ الملف ") + QDir::toNativeSeparators(path));
}

void ReportPreview::printWithDialog()
{
    QPrintDialog dialog(&m_printer, this);
    // Offers printing to a file from the same dialog.
    dialog.setOption(QAbstractPrintDialog::PrintToFile);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog may have turned the paper or set margins; the report keeps its own.
    m_printer.setFullPage(true);
    m_printer.setPageLayout(m_document.pageLayout);
    print(m_printer);
}

void ReportPreview::print(QPrinter &printer)
{
    int first = 1;
    int last = m_document.pageCount();
    // Example: pages 2 to 0 print page 2 through the last page, since 0 sets no upper bound. A
    // from-page of 0 prints the whole document, and CurrentPage prints only the page on screen.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        last = printer.toPage() > 0 ? printer.toPage() : last;
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        first = last = currentPage();
    }
    ReportRenderer(m_document).paintPages(printer, first, last);
}

// Draws every page on the printer the preview widget hands over; the view shows whatever this
// paints.
void ReportPreview::paintOn(QPrinter *printer)
{
    ReportRenderer(m_document).paintAll(*printer);
}

void ReportPreview::updatePageNumber()
{
    // valueChanged is blocked while the spin box is set, so following the view never sends a page
    // request back to it.
    const QSignalBlocker block(m_pageNumber);
    m_pageNumber->setValue(currentPage());
}
