/*
 * Builds the status bar's fourteen labels from a table of widths, texts and alignments, and lets
 * callers read or replace any panel's text by its index.
 */
#include "shell/ui/mainstatusbar.h"

#include <QDate>
#include <QLabel>

MainStatusBar::MainStatusBar(QWidget *parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    struct Spec { int width; const char *text; Qt::Alignment align; };
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment start = Qt::AlignLeading | Qt::AlignVCenter;
    const Spec specs[kPanels] = {
        {120, "", centre}, {80, "التاريخ", centre}, {5, "", start},
        {100, "00:00:00 ", centre}, {80, "رقم الاصدار", centre}, {5, "", start},
        {220, "المشغل الحالي", centre}, {80, "المشغل", centre}, {5, "", start},
        {220, "هنا اسم الشركة", start}, {100, "حسابات", start}, {5, "", start},
        {120, "00000", centre}, {20, "الوردية", centre},
    };
    for (int i = 0; i < kPanels; ++i) {
        auto *label = new QLabel(QString::fromUtf8(specs[i].text), this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        label->setAlignment(specs[i].align);
        label->setMinimumWidth(specs[i].width);
        // A width of exactly 5 marks a separator, drawn as a vertical line rather than a framed
        // panel.
        label->setFrameShape(specs[i].width == 5 ? QFrame::VLine : QFrame::StyledPanel);
        m_panels[i] = label;
        // Only the last panel gets stretch 1, so it takes whatever width the others leave.
        addWidget(label, i == kPanels - 1 ? 1 : 0);
    }
    // The day the program started, not a fixed day of long ago that reads as today's.
    m_panels[0]->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

void MainStatusBar::setPanelText(int index, const QString &text)
{
    // The index is used as given, so it must lie in 0 to 13, as for panelText and panel.
    m_panels[index]->setText(text);
}

QString MainStatusBar::panelText(int index) const
{
    return m_panels[index]->text();
}
