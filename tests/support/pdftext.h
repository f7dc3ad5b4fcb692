#pragma once

#include <QProcess>
#include <QString>

// The text of a PDF as pdftotext reads it, made comparable: pdftotext gives Arabic as
// presentation forms with direction marks around runs, so it is NFKC-normalised and the
// format characters dropped. A failure comes back as text naming it, so comparisons fail.
inline QString Pdf_Text(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromUtf8(p.readAllStandardError()));
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    QString out;
    for (QChar c : text) {
        if (c.category() != QChar::Other_Format)
            out.append(c);
    }
    return out;
}
