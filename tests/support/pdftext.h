#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The output of a poppler tool run on a PDF; a failure comes back as text naming it, so the
// comparisons made on it fail rather than pass on nothing.
inline QString Pdf_Tool(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF as pdftotext reads it (`options` before the file: "-l 1", "-layout"), made
// comparable: pdftotext gives Arabic as presentation forms with direction marks around runs and
// kashidas where a line was stretched, so it is NFKC-normalised and those marks dropped.
inline QString Pdf_Text(const QString &path, const QStringList &options = {})
{
    const QString text = Pdf_Tool(QStringLiteral("pdftotext"),
                                  QStringList{QStringLiteral("-enc"), QStringLiteral("UTF-8")} + options
                                      + QStringList{path, QStringLiteral("-")})
                             .normalized(QString::NormalizationForm_KC);
    QString out;
    for (QChar c : text) {
        if (c.category() != QChar::Other_Format && c != QChar(0x0640))
            out.append(c);
    }
    return out;
}
