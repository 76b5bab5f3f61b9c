/*
 * Replaces the fake printer dialog's setup, for as long as a PaperInDialog lives, with one that
 * prints to PDF on a chosen page size and orientation. The destructor restores the setup found at
 * construction. The paper is kept in a static shared by every instance. textArea runs the current
 * setup on a fresh printer and measures its text area.
 */
#pragma once

#include "support/FakeServices.h"
#include "support/widgets/PrintedArea.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace mostarium::test {

// The paper the fake printer dialog chooses while it lives.
class PaperInDialog {
public:
    // Stores the paper in the shared static before installing the setup, because the lambda
    // captures nothing and reads s_paper each time a printer is set up.
    explicit PaperInDialog(const QPageLayout &paper)
    {
        s_paper = paper;
        FakeServices::pdfPrinterSetup = [](QPrinter &printer, const QString &pdf) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageSize(s_paper.pageSize());
            printer.setPageOrientation(s_paper.orientation());
        };
    }
    ~PaperInDialog() { FakeServices::pdfPrinterSetup = m_saved; }
    PaperInDialog(const PaperInDialog &) = delete;
    PaperInDialog &operator=(const PaperInDialog &) = delete;

    // Where the text may stand on this paper, in points.
    static QRectF textArea()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        FakeServices::pdfPrinterSetup(printer, QString());
        return printedTextArea(printer);
    }

private:
    static inline QPageLayout s_paper;
    // Member initialisers run before the constructor body, so this holds the setup that was in
    // place before this instance replaced it, and the destructor puts that back.
    FakeServices::PdfPrinterSetup m_saved = FakeServices::pdfPrinterSetup;
};

// A layout with zero margins for a standard page size; PaperInDialog only passes its size and
// orientation on to the printer.
inline QPageLayout paper(QPageSize::PageSizeId id, QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    return QPageLayout(QPageSize(id), orientation, QMarginsF());
}

}  // namespace mostarium::test
