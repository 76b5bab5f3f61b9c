#include "Printing.h"

#include "TextHeight.h"

#include "core/WholeFile.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QGuiApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QScreen>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextOption>
#include <QUrl>
#include <QTextLayout>
#include <algorithm>
#include <limits>
#include <cmath>
#include <memory>
#include <vector>

namespace mostarium {

namespace {

// The resolution text is laid out at for printing: the screen's, at which
// no text the program takes lays out taller than Qt's layout can represent.
// (At a printer's 1200 dpi it would lay out 12.5 times as tall.)
int layoutDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? std::max(1, qRound(screen->logicalDotsPerInchY())) : 96;
}

// Tells every font of `document` to prefer no shaping, so that no ligature
// ("tt", "ti", "fi" in Calibri) stands for two letters: a PDF's text layer
// names one letter per glyph, and copying or searching it would lose the
// other.
void preferNoShaping(QTextDocument &document)
{
    QFont font = document.defaultFont();
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    document.setDefaultFont(font);
    QTextCharFormat unshaped;
    unshaped.setFontStyleStrategy(QFont::PreferNoShaping);
    QTextCursor all(&document);
    // In one edit, so that the cursor lays nothing out.
    all.beginEditBlock();
    all.select(QTextCursor::Document);
    all.mergeCharFormat(unshaped);
    all.endEditBlock();
}

// Breaks every run of more than MaxWordLength characters without a word end
// in `doc` with a line separator after each MaxWordLength characters: a line
// of a plain-text window is laid out as it is shown, and on paper it wraps,
// where a word of megabytes would take minutes to lay out (layout measures
// a word whole for every line it wraps over). A separator is no character
// of the printed text, so a PDF's text still holds the word whole.
void breakLongWords(QTextDocument &doc)
{
    const std::vector<int> at = longWordBreaks(doc);
    // In one edit, so that no insertion lays its paragraph out anew; from the
    // end, so that the positions still hold.
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    for (auto p = at.rbegin(); p != at.rend(); ++p) {
        cursor.setPosition(*p);
        cursor.insertText(QString(QChar(QChar::LineSeparator)));
    }
    cursor.endEditBlock();
}

// The size Qt's layout gives a picture it cannot find: that of the stand-in
// it draws instead.
QSizeF missingPictureSize()
{
    static const QSizeF size = [] {
        const QImage standIn(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
        return standIn.isNull() ? QSizeF(16, 16) : QSizeF(standIn.size());
    }();
    return size;
}

// Whether `image` gives its `side` (ImageWidth, ImageHeight): at least one
// whole pixel. A side of none (as a width in per cent reads) leaves the
// picture no room on screen.
bool sideGiven(const QTextImageFormat &image, QTextFormat::Property side)
{
    return image.hasProperty(side) && std::round(image.doubleProperty(side)) >= 1;
}

// The size a picture of `doc` takes, in whole pixels: the width and height
// its format gives; one of them alone (as a picture pasted from a web page
// often has) with the other in the picture's own proportions, as the screen
// shows it; neither, the picture's own size. Invalid when `fragment` is no
// picture.
QSizeF pictureSize(const QTextDocument &doc, const QTextFragment &fragment)
{
    const QTextImageFormat image = fragment.charFormat().toImageFormat();
    if (!image.isValid())
        return {};
    const bool hasWidth = sideGiven(image, QTextFormat::ImageWidth);
    const bool hasHeight = sideGiven(image, QTextFormat::ImageHeight);
    QSizeF size(std::round(image.width()), std::round(image.height()));
    if (hasWidth && hasHeight)
        return size;
    // A picture the document does not find (a web address, a file gone) is
    // laid out as the stand-in the screen shows.
    const QImage picture = doc.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
    const QSizeF own = picture.isNull() ? missingPictureSize() : picture.deviceIndependentSize();
    if (hasWidth)
        size.setHeight(std::round(size.width() * own.height() / own.width()));
    else if (hasHeight)
        size.setWidth(std::round(size.height() * own.width() / own.height()));
    else
        size = own;
    return size;
}

// The shortest side of the pictures of `doc` as they are laid out; infinite
// without pictures.
qreal leastPictureSide(const QTextDocument &doc)
{
    qreal least = std::numeric_limits<qreal>::infinity();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QSizeF size = pictureSize(doc, it.fragment());
            if (!size.isEmpty())
                least = std::min({least, size.width(), size.height()});
        }
    return least;
}

// The room a picture of `block` has: the text's width between the page's
// margins and the paragraph's indents.
qreal pictureRoom(const QTextDocument &doc, const QTextBlockFormat &block, qreal textWidth)
{
    const qreal left = block.leftMargin() + block.indent() * doc.indentWidth();
    return textWidth - std::max<qreal>(0, left) - std::max<qreal>(0, block.rightMargin())
           - std::max<qreal>(0, block.textIndent());
}

// Scales down, keeping their proportions, the pictures of `doc` that are
// wider than the text between the page's margins (`textWidth`) or taller than
// `height`, and gives every picture of `doc` without a width and a height of
// its own the size it is laid out at. On screen a picture keeps its size; a
// page has no room beside it. A picture scaled down starts a line of its
// own, so that the text before it keeps a line of its own height: a picture
// that does not fit beside that text would move to the next line and leave
// the line it left as tall as itself, a blank the picture's height.
void fitPictures(QTextDocument &doc, qreal textWidth, qreal height)
{
    struct Fit {
        int from, to;
        QTextImageFormat size;
        bool ownLine;
    };
    std::vector<Fit> fits;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QSizeF size = pictureSize(doc, fragment);
            if (size.isEmpty())
                continue;
            const qreal room = pictureRoom(doc, block.blockFormat(), textWidth);
            const qreal scale = std::min({qreal(1), room / size.width(), height / size.height()});
            const QTextImageFormat given = fragment.charFormat().toImageFormat();
            if (scale >= 1 && sideGiven(given, QTextFormat::ImageWidth) && sideGiven(given, QTextFormat::ImageHeight))
                continue;
            // Both sides given, so that the layout places the picture at the
            // size measured here.
            QTextImageFormat fitted;
            fitted.setWidth(std::max<qreal>(1, size.width() * scale));
            fitted.setHeight(std::max<qreal>(1, size.height() * scale));
            const int inBlock = fragment.position() - block.position();
            const bool ownLine = scale < 1 && inBlock > 0 && block.text().at(inBlock - 1) != QChar::LineSeparator;
            fits.push_back({fragment.position(), fragment.position() + fragment.length(), fitted, ownLine});
        }
    }
    // In one edit, so that the cursor lays nothing out; from the end, so that
    // a line break put in moves no picture still to be fitted.
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    for (auto fit = fits.rbegin(); fit != fits.rend(); ++fit) {
        cursor.setPosition(fit->from);
        cursor.setPosition(fit->to, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(fit->size);
        if (fit->ownLine) {
            cursor.setPosition(fit->from);
            cursor.insertText(QString(QChar::LineSeparator));
        }
    }
    cursor.endEditBlock();
}

// A number of millimetres as the brewer reads it: whole, or to a tenth.
QString millimetres(qreal mm)
{
    const qreal tenths = std::round(mm * 10);
    return std::fmod(tenths, 10) == 0 ? QString::number(qint64(tenths / 10)) : QString::number(tenths / 10, 'f', 1);
}

// The paper of `device` named: "A4 (210 × 297 mm)", a size of its own by its
// measures alone.
QString paperName(const QPagedPaintDevice &device)
{
    const QPageLayout layout = device.pageLayout();
    const QSizeF mm = layout.fullRect(QPageLayout::Millimeter).size();
    const QString measures =
        millimetres(mm.width()) + QStringLiteral(" × ") + millimetres(mm.height()) + QStringLiteral(" mm");
    if (layout.pageSize().id() == QPageSize::Custom)
        return measures;
    return QPageSize::key(layout.pageSize().id()) + QStringLiteral(" (") + measures + QLatin1Char(')');
}

QString paperTooSmallText(const QPagedPaintDevice &device)
{
    return QStringLiteral("Het papier ") + paperName(device)
           + QStringLiteral(" is te klein: tussen de marges past geen regel van de tekst.");
}

QString paperTooNarrowText(const QPagedPaintDevice &device, bool picture)
{
    return QStringLiteral("Het papier ") + paperName(device) + QStringLiteral(" is te smal: tussen de marges past ")
           + (picture ? QStringLiteral("een afbeelding van de tekst niet.")
                      : QStringLiteral("geen woord van de tekst."));
}

// The paper of `device` at the resolution text is laid out at, with 2 cm
// margins; a page without margins first gets the printer's usual 2 mm.
PrintPaper paperOf(QPagedPaintDevice &device, int dpi)
{
    if (device.pageLayout().margins(QPageLayout::Millimeter).isNull())
        device.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
    PrintPaper paper;
    paper.margin = int(2 / 2.54 * dpi);
    paper.scale = qreal(device.logicalDpiY()) / dpi;
    paper.width = device.width() / paper.scale;
    paper.height = device.height() / paper.scale;
    if (paper.textWidth() < NarrowestTextWidth) {
        const qreal grow = (NarrowestTextWidth + 2 * paper.margin) / std::max<qreal>(1, paper.width);
        paper.width *= grow;
        paper.height *= grow;
        paper.scale /= grow;
    }
    return paper;
}

// The lines of the laid-out `doc` broken into pages of `body` pixels: each
// page ends above the first line that does not fit it whole. False when a
// line is taller than a page.
bool breakPages(const QTextDocument &doc, qreal body, std::vector<PrintedPage> &pages)
{
    pages.assign(1, PrintedPage{});
    qreal reached = 0;  // the lowest bottom of the lines so far
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        // In the document's coordinates, also in a table's cell.
        const QPointF origin = doc.documentLayout()->blockBoundingRect(block).topLeft();
        QString text;  // read when first needed
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qreal top = origin.y() + line.y(), bottom = top + line.height();
            if (bottom - top > body)
                return false;
            if (bottom > pages.back().top + body && top > pages.back().top) {
                pages.back().end = top;
                PrintedPage next;
                next.top = top;
                next.before = reached < bottom ? std::max(top, reached) : top;
                if (i > 0) {
                    next.continued = block;
                    next.origin = origin;
                    next.firstLine = i;
                }
                pages.push_back(next);
            }
            pages.back().ink = std::max(pages.back().ink, bottom);
            if (!pages.back().shows) {
                if (text.isNull())
                    text = block.text();
                pages.back().shows = !QStringView(text).mid(line.textStart(), line.textLength()).trimmed().isEmpty();
            }
            reached = std::max(reached, bottom);
        }
    }
    pages.back().end = std::max(doc.documentLayout()->documentSize().height(), pages.back().top);
    // Empty lines at the end print no page of their own.
    while (pages.size() > 1 && !pages.back().shows)
        pages.pop_back();
    return true;
}

// Where each line of `text` stands: on the last page that begins at or
// above it.
void placeLines(PrintedText &text)
{
    const QTextDocument &doc = *text.doc;
    const qreal end = text.pages.back().end;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        const qreal y = doc.documentLayout()->blockBoundingRect(block).top();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qreal top = y + line.y();
            if (top >= end)
                continue;  // blank, after the last page
            const auto page = std::upper_bound(text.pages.begin(), text.pages.end(), top,
                                               [](qreal at, const PrintedPage &p) { return at < p.top; });
            const int index = int(std::max<std::ptrdiff_t>(0, page - text.pages.begin() - 1));
            text.lines.push_back({index, top - text.pages[index].top + text.paper.margin, line.height(),
                                  block.position() + line.textStart(), line.textLength()});
        }
    }
}

// Paints the pages of `text` on `device`, scaled to it, each with its number
// at the bottom right. Only the lines that start on a page are drawn there,
// so that a PDF's text holds each line once. False, with `error` saying why,
// when the device takes no painting or no further page.
bool paintPages(const PrintedText &text, QPagedPaintDevice &device, QString &error)
{
    const PrintPaper &paper = text.paper;
    const std::vector<PrintedPage> &pages = text.pages;
    QPainter painter(&device);
    if (!painter.isActive()) {
        error = QStringLiteral("De printer kon niet beginnen met afdrukken.");
        return false;
    }
    painter.scale(paper.scale, paper.scale);
    // Black text on white paper, whatever the screen's colours.
    painter.setPen(Qt::black);
    // Lines exactly at a page's edge are left to the page they start on.
    constexpr qreal Edge = 1.0 / 64;
    for (std::size_t index = 0; index < pages.size(); ++index) {
        const PrintedPage &page = pages[index];
        if (index > 0 && !device.newPage()) {
            error =
                QStringLiteral("De printer nam na pagina %1 van %2 geen pagina meer aan.").arg(index).arg(pages.size());
            return false;
        }
        painter.save();
        painter.translate(0, paper.margin - page.top);
        const qreal inkEnd = std::min(page.top + paper.body(), std::max(page.end, page.ink));
        painter.setClipRect(QRectF(0, page.top, paper.width, inkEnd - page.top));
        // The layout draws a paragraph from the line before the area it is
        // asked for: a paragraph begun on an earlier page is drawn here line
        // by line instead.
        qreal from = index == 0 ? -paper.margin : page.before + Edge;
        const qreal to = index + 1 < pages.size() ? page.end - Edge : inkEnd;
        if (page.continued.isValid()) {
            const QTextLayout *layout = page.continued.layout();
            for (int i = page.firstLine; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                if (page.origin.y() + line.y() >= page.end)
                    break;
                line.draw(&painter, page.origin);
            }
            from = std::max(from, page.origin.y() + layout->boundingRect().bottom() + Edge);
        }
        if (from < to) {
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = QRectF(0, from, paper.width, to - from);
            context.palette.setColor(QPalette::Text, Qt::black);
            text.doc->documentLayout()->draw(&painter, context);
        }
        painter.restore();
        // In the bottom margin, laid out and scaled as the text is, so that
        // it stands on the page however narrow the paper.
        QTextLayout number(QString::number(index + 1), text.doc->defaultFont(), &text.resolution);
        number.beginLayout();
        QTextLine line = number.createLine();
        line.setLineWidth(paper.width);
        number.endLayout();
        const qreal gap = 5.0 / 72 * text.resolution.logicalDpiY();
        number.draw(&painter,
                    QPointF(paper.width - paper.margin - line.naturalTextWidth(), paper.height - paper.margin + gap));
    }
    return true;
}

// Prints `source` on `device` page by page; false with `error` when refused
// or when the device failed.
bool printPaged(const QTextDocument &source, QPagedPaintDevice &device, QString &error)
{
    PrintedText text;
    return paginate(source, device, text, error) && paintPages(text, device, error);
}

// The selection of `cursor` as a document of its own, in its document's
// font and text options, with the pictures it holds.
std::unique_ptr<QTextDocument> selectedPart(const QTextCursor &cursor)
{
    const QTextDocument &document = *cursor.document();
    auto part = std::make_unique<QTextDocument>();
    part->setDefaultFont(document.defaultFont());
    part->setDefaultTextOption(document.defaultTextOption());
    part->setIndentWidth(document.indentWidth());
    part->setDocumentMargin(document.documentMargin());
    QTextCursor(part.get()).insertFragment(cursor.selection());
    for (QTextBlock block = part->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
            const QUrl name(image.name());
            if (image.isValid() && !part->resource(QTextDocument::ImageResource, name).isValid())
                part->addResource(QTextDocument::ImageResource, name,
                                  document.resource(QTextDocument::ImageResource, name));
        }
    return part;
}

// What printWhole does, with a painting that may fail: a PDF file is then
// not written at all, and `error` says why.
bool printPagesWhole(QPrinter &printer, const std::function<bool(QPagedPaintDevice &, QString &)> &paint,
                     QString *error)
{
    QString why;
    const QString path = printer.outputFileName();
    if (printer.outputFormat() != QPrinter::PdfFormat || path.isEmpty()) {
        if (paint(printer, why))
            return true;
        if (error)
            *error = why;
        return false;
    }
    // The printer would open the file at once, emptying an earlier one, and
    // notices no failed write: the same pages go into memory instead.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPdfVersion(printer.pdfVersion());
        writer.setResolution(printer.resolution());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        writer.setPageLayout(printer.pageLayout());
        writer.setPageRanges(printer.pageRanges());
        if (!paint(writer, why)) {
            if (error)
                *error = why;
            return false;
        }
    }
    if (writeWholeFile(path, pdf, &why))
        return true;
    if (error)
        *error = notWrittenText(path, why);
    return false;
}

}  // namespace

bool printWhole(QPrinter &printer, const std::function<void(QPagedPaintDevice &)> &paint, QString *error)
{
    return printPagesWhole(
        printer,
        [&paint](QPagedPaintDevice &device, QString &) {
            paint(device);
            return true;
        },
        error);
}

bool printTextWhole(QPrinter &printer, const QTextDocument &document, QString *error)
{
    return printPagesWhole(
        printer, [&](QPagedPaintDevice &device, QString &why) { return printPaged(document, device, why); }, error);
}

bool printSelectionWhole(QPrinter &printer, const QTextCursor &cursor, QString *error)
{
    if (!cursor.hasSelection())
        return printTextWhole(printer, *cursor.document(), error);
    const std::unique_ptr<QTextDocument> part = selectedPart(cursor);
    return printTextWhole(printer, *part, error);
}

std::unique_ptr<QTextDocument> printedCopy(const QTextDocument &source, const PrintPaper &paper)
{
    // A child of the source, so that it finds the pictures the source finds.
    std::unique_ptr<QTextDocument> doc(source.clone(const_cast<QTextDocument *>(&source)));
    doc->setUseDesignMetrics(true);
    QTextOption option = doc->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(option);
    preferNoShaping(*doc);
    // A picture keeps room on its page for the line it stands in.
    fitPictures(*doc, paper.textWidth(), paper.body() * 3 / 4);
    // Last, after any other change to the text.
    breakLongWords(*doc);
    return doc;
}

bool paginate(const QTextDocument &source, QPagedPaintDevice &device, PrintedText &text, QString &error)
{
    // The layout's own paint device fixes its resolution.
    const int dpi = layoutDpi();
    text.resolution = QImage(1, 1, QImage::Format_Mono);
    text.resolution.setDotsPerMeterX(qRound(dpi / 0.0254));
    text.resolution.setDotsPerMeterY(qRound(dpi / 0.0254));
    const PrintPaper paper = text.paper = paperOf(device, dpi);

    // Refused before any layout: no room between the printer's margins, or
    // so little that a line of the document's own font would print smaller
    // than one of the printer's pixels, or too short for that line.
    const qreal line = QFontMetricsF(source.defaultFont(), &text.resolution).height();
    if (device.width() <= 0 || line * paper.scale < 1) {
        error = paperTooNarrowText(device, false);
        return false;
    }
    if (paper.body() < line) {
        error = paperTooSmallText(device);
        return false;
    }
    text.doc = printedCopy(source, paper);
    QTextDocument &doc = *text.doc;
    if (leastPictureSide(doc) * paper.scale < 1) {
        error = paperTooNarrowText(device, true);
        return false;
    }
    // Measured as it will be laid out, at NarrowestTextWidth or wider.
    if (textHeightBound(doc) > MaxTextHeight) {
        error = QStringLiteral("De tekst is te lang om af te drukken.");
        return false;
    }
    // Laid out once, whole, after every change to the copy: an edit after
    // the layout began would lay out only part of the text anew.
    QTextFrameFormat frame = doc.rootFrame()->frameFormat();
    frame.setMargin(0);
    frame.setLeftMargin(paper.margin);
    frame.setRightMargin(paper.margin);
    doc.rootFrame()->setFrameFormat(frame);
    doc.documentLayout()->setPaintDevice(&text.resolution);
    doc.setPageSize(QSizeF(paper.width, -1));
    if (!breakPages(doc, paper.body(), text.pages)) {
        error = paperTooSmallText(device);
        return false;
    }
    placeLines(text);
    return true;
}

}  // namespace mostarium
