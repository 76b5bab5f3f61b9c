#pragma once

#include <QImage>
#include <QPointF>
#include <QString>
#include <QTextBlock>
#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPrinter;
class QTextCursor;
class QTextDocument;

namespace mostarium {

// Prints through `paint` on what the printer dialog chose. A PDF file is made
// in memory and written through writeWholeFile, so it is whole or not written
// at all, and a file it would replace stays as it was when it cannot be. False
// when the PDF file could not be written; `error` then names the file and why,
// in the user's words. A system printer reports its own troubles.
[[nodiscard]] bool printWhole(QPrinter &printer, const std::function<void(QPagedPaintDevice &)> &paint,
                              QString *error = nullptr);

// Prints `document` whole as printWhole prints. The text is laid out at the
// screen's resolution and scaled to the printer's, so that whatever the
// program shows also prints, page by page with the page number at the bottom
// right, its letters unshaped so that the PDF's text holds whole words. Lines
// wrap at the page's width, pictures are scaled down to it, and pages break
// between lines, each line printed once. False, with `error` saying why, when
// the text is too tall to print, the paper is too narrow for a word or a
// picture of it or too short for a line of it between its margins (the paper
// named), the printer takes no further page or the PDF file could not be
// written; a PDF file is then not written.
[[nodiscard]] bool printTextWhole(QPrinter &printer, const QTextDocument &document, QString *error = nullptr);
// The same for the selection of `cursor` (in its document's font, with its
// pictures), or for its whole document when nothing is selected.
[[nodiscard]] bool printSelectionWhole(QPrinter &printer, const QTextCursor &cursor, QString *error = nullptr);

// The page text is laid out on for printing, in pixels at the screen's
// resolution: the paper within the printer's margins, with the text's own
// margins on every side. Paper with less than NarrowestTextWidth between
// those margins is taken as wide as that, and the page scaled down to it.
struct PrintPaper {
    qreal width = 0, height = 0;
    qreal margin = 0;
    qreal scale = 1;  // printer pixels to a pixel
    qreal textWidth() const { return width - 2 * margin; }
    qreal body() const { return height - 2 * margin; }
};

// The copy of `source` that goes on paper. Whatever is done to the text for
// printing is done here, to this copy; the text shown stays as it is. Lines
// wrap at the page's width, long words anywhere; a word longer than
// MaxWordLength gets a line separator after every MaxWordLength characters,
// so that it lays out in time; letters are unshaped. Pictures wider than
// the paper's text or taller than three quarters of its body are scaled
// down, keeping their proportions; each one scaled down starts a line of its
// own. A picture that gives one side alone or neither is measured as the
// screen lays it out: the other side in its own proportions, or those of
// the stand-in shown for a picture not found. Not yet laid out.
std::unique_ptr<QTextDocument> printedCopy(const QTextDocument &source, const PrintPaper &paper);

// One printed page: the part of the laid-out copy from `top` to `end` (the
// next page's top), whose lines are those that start in it.
struct PrintedPage {
    qreal top = 0;
    qreal end = 0;
    // Lines ending at or above this belong to the pages before (a line may
    // reach below the next one's top when the line height is under 100 %).
    qreal before = 0;
    // How far this page's lines reach down.
    qreal ink = 0;
    // The paragraph the page starts within, when it started on a page
    // before: its lines here are drawn one by one.
    QTextBlock continued;
    QPointF origin;     // where `continued`'s lines are placed from
    int firstLine = 0;  // of `continued`, the first on this page
    // Whether a line of it shows anything.
    bool shows = false;
};

// Where a line of the printed copy stands on paper.
struct PrintedLine {
    int page = 0;   // from 0
    qreal top = 0;  // from the page's top edge, in the paper's pixels
    qreal height = 0;
    int position = 0;  // of its first character in the copy
    int length = 0;
};

// A text as it goes on paper: its copy laid out on the paper, its pages and
// where each line stands (in the copy's order; blank lines after the last
// page left out). Filled in place by paginate: the copy is laid out on
// `resolution`.
struct PrintedText {
    PrintedText() = default;
    PrintedText(const PrintedText &) = delete;
    PrintedText &operator=(const PrintedText &) = delete;

    PrintPaper paper;
    QImage resolution;
    std::unique_ptr<QTextDocument> doc;
    std::vector<PrintedPage> pages;
    std::vector<PrintedLine> lines;
};

// Lays `source` out for the paper of `device` (a page without margins gets
// the printer's usual 2 mm), with 2 cm margins, and breaks it into pages: a
// page ends at the top of the first line that does not fit it whole, so that
// each line stands on one page, once. False, with `error` saying why, when
// the text is too tall to print or the paper is too narrow for a word or a
// picture of it (it would print smaller than a printer's pixel) or too short
// for a line of it between its margins.
[[nodiscard]] bool paginate(const QTextDocument &source, QPagedPaintDevice &device, PrintedText &text, QString &error);

}  // namespace mostarium
