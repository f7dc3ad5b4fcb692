#pragma once

#include "reports/core/reportdocument.h"

#include <QImage>

class QPainter;
class QPagedPaintDevice;

// Paints laid-out pages: onto a printer, a PDF writer or an image.
class ReportRenderer
{
public:
    explicit ReportRenderer(const ReportDocument &document) : m_document(document) {}

    // One page, with the painter's origin at the paper's top-left corner and its device's
    // resolution deciding the scale.
    void paintPage(QPainter &painter, int index) const;
    // Every page in turn. The device must already be set to the report's paper with no margins
    // (a printer also to full-page mode). False when painting could not begin.
    bool paintAll(QPagedPaintDevice &device) const;
    // Pages first … last, counted from 1; out-of-range ends are brought inside the document.
    bool paintPages(QPagedPaintDevice &device, int first, int last) const;
    // A page as a picture at the given resolution, white behind.
    QImage pageImage(int index, int dotsPerInch) const;

private:
    const ReportDocument &m_document;
};
