#pragma once

#include "reports/core/reportdocument.h"

#include <QDialog>
#include <QPrinter>

#include <memory>

struct ReportDefinition;
class ReportRows;
class QLabel;
class QPrintPreviewWidget;
class QSpinBox;

// The print preview: pages at any zoom, page by page, printed from here or saved as a PDF.
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    enum class Opening { Normal, MaximisedPageWidth };

    explicit ReportPreview(ReportDocument document, QWidget *parent = nullptr);
    ~ReportPreview() override;

    // Lays the report out and shows its preview; the window deletes itself when closed.
    static ReportPreview *open(const ReportDefinition &definition, const ReportRows &rows,
                               QWidget *parent, Opening opening = Opening::Normal);

    const ReportDocument &document() const { return m_document; }
    int currentPage() const;          // from 1
    void showPage(int number);
    void fitToWidth();
    void fitToPage();
    void zoomIn();
    void zoomOut();
    void showMaximisedAtPageWidth();

    // Without a dialog; false when the file cannot be written.
    bool savePdf(const QString &path);
    // On a printer as the print dialog left it: all pages, a page range or the current page.
    void print(QPrinter &printer);

private:
    void askAndSavePdf();
    void printWithDialog();
    void paintOn(QPrinter *printer);
    void updatePageNumber();

    ReportDocument m_document;
    QPrinter m_printer;
    QPrintPreviewWidget *m_view = nullptr;
    QSpinBox *m_pageNumber = nullptr;
    QLabel *m_pageCount = nullptr;
};
