#pragma once

#include "core/Cp1252.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace mostarium::test {

// The text an outside tool prints for a file ("unrtf --text --nopict",
// "pdftotext", in UTF-8 or, as unrtf writes, Windows-1252); empty with `found` false when the tool is not
// installed.
inline QString toolText(const QString &tool, const QStringList &arguments, bool *found, bool windows1252 = false)
{
    *found = !QStandardPaths::findExecutable(tool).isEmpty();
    if (!*found)
        return {};
    QProcess p;
    p.start(tool, arguments);
    p.waitForFinished(30000);
    const QByteArray out = p.readAllStandardOutput();
    return windows1252 ? cp1252::decode(out) : QString::fromUtf8(out);
}

}  // namespace mostarium::test

#include <QList>
#include <QRectF>
#include <QRegularExpression>

namespace mostarium::test {

// A word of a PDF file where it stands, in points from the top left of its page.
struct PdfWord {
    int page = 0;  // from 0
    QRectF box;
    QString text;
};

// The pages of a PDF file: their sizes in points and their words in the
// order "pdftotext -bbox" reads them. None when the file has no pages or the
// tool is not installed (`found` false).
struct PdfWords {
    QList<QSizeF> pages;
    QList<PdfWord> words;
};
inline PdfWords pdfWords(const QString &pdf, bool *found)
{
    PdfWords out;
    const QString html =
        toolText(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, found);
    static const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">(.*)</word>"));
    for (const QString &line : html.split(u'\n')) {
        if (const QRegularExpressionMatch m = page.match(line); m.hasMatch()) {
            out.pages << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
        } else if (const QRegularExpressionMatch w = word.match(line); w.hasMatch() && !out.pages.isEmpty()) {
            QString text = w.captured(5);
            text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            const QPointF from(w.captured(1).toDouble(), w.captured(2).toDouble());
            const QPointF to(w.captured(3).toDouble(), w.captured(4).toDouble());
            out.words << PdfWord{int(out.pages.size()) - 1, QRectF(from, to), text};
        }
    }
    return out;
}

// The pictures of a PDF file, from "pdfimages -list": on which page (from 0)
// and their size in pixels.
struct PdfPicture {
    int page = 0;
    QSize size;
    bool operator==(const PdfPicture &) const = default;
};
inline QList<PdfPicture> pdfImages(const QString &pdf, bool *found)
{
    QList<PdfPicture> out;
    const QString list = toolText(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}, found);
    static const QRegularExpression row(
        QStringLiteral("^\\s*(\\d+)\\s+\\d+\\s+(?:image|smask|stencil)\\s+(\\d+)\\s+(\\d+)"));
    for (const QString &line : list.split(u'\n'))
        if (const QRegularExpressionMatch m = row.match(line); m.hasMatch() && !line.contains(QStringLiteral("smask")))
            out << PdfPicture{m.captured(1).toInt() - 1, QSize(m.captured(2).toInt(), m.captured(3).toInt())};
    return out;
}

// A picture of a PDF file as "pdfimages -list" gives it: on which page
// (from 0), its size in pixels and how many it is drawn at to the inch,
// across and down (whole numbers: the list rounds them).
struct PdfDrawnPicture {
    int page = 0;
    QSize pixels;
    QSizeF ppi;
};
inline QList<PdfDrawnPicture> pdfDrawnPictures(const QString &pdf, bool *found)
{
    QList<PdfDrawnPicture> out;
    const QString list = toolText(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}, found);
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi …
    for (const QString &line : list.split(u'\n')) {
        const QStringList row = line.simplified().split(u' ');
        if (row.size() < 14 || (row[2] != QLatin1String("image") && row[2] != QLatin1String("stencil")))
            continue;
        out << PdfDrawnPicture{row[0].toInt() - 1, QSize(row[3].toInt(), row[4].toInt()),
                               QSizeF(row[12].toDouble(), row[13].toDouble())};
    }
    return out;
}

// The letters and digits of `text` in their order, without what stands
// between them: paper and screen break lines (and long words) in other
// places, but hold the same characters.
inline QString lettersAndDigits(const QString &text)
{
    static const QRegularExpression other(QStringLiteral("[^\\p{L}\\p{N}]+"));
    return QString(text).remove(other);
}

}  // namespace mostarium::test
