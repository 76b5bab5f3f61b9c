// Printing to a PDF file: the file is written whole or not at all, with the
// page setup the printer dialog chose.

#include "platform/Printing.h"

#include "platform/TextHeight.h"

#include "core/WholeFile.h"
#include "output/output_support.h"
#include "support/FileFaults.h"
#include "support/QtPrint.h"
#include "support/Sanitizers.h"
#include "support/TempProgramFolder.h"
#include "support/widgets/PrintedArea.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTextCharFormat>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <gtest/gtest.h>

using namespace mostarium;
using namespace mostarium::test;

namespace {

TEST(PrintWhole, APdfFileIsWrittenWholeWithItsPageSetupOrLeftAsItWas)
{
    TempProgramFolder folder;
    const QString pdf = folder.file(QStringLiteral("blad.pdf"));
    const QByteArray old("%PDF-1.4 het vorige blad");
    writeFileBytes(pdf, old);
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("Keuringsformulier\nTotaalindruk"));
    const auto paint = [&doc](QPagedPaintDevice &device) { doc.print(&device); };
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setDocName(QStringLiteral("Keuringsformulier"));
    printer.setPageSize(QPageSize(QPageSize::A5));

    QString error;
    {
        FullDisk full(1000);
        EXPECT_FALSE(printWhole(printer, paint, &error));
    }
    EXPECT_EQ(fileBytes(pdf), old);
    EXPECT_EQ(error, notWrittenText(pdf, QStringLiteral("het bestand wordt groter dan het systeem toestaat")));

    error.clear();
    ASSERT_TRUE(printWhole(printer, paint, &error));
    EXPECT_TRUE(error.isEmpty());
    const QByteArray made = fileBytes(pdf);
    EXPECT_TRUE(made.startsWith("%PDF"));
    EXPECT_TRUE(made.trimmed().endsWith("%%EOF"));
    bool found = false;
    const QString text = toolText(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, &found);
    const QString info = toolText(QStringLiteral("pdfinfo"), {pdf}, &found);
    if (!found)
        GTEST_SKIP() << "poppler-utils is not installed (scripts/install-deps.sh test)";
    EXPECT_TRUE(text.contains(QStringLiteral("Totaalindruk"))) << qPrintable(text);
    EXPECT_TRUE(info.contains(QStringLiteral("(A5)"))) << qPrintable(info);
    EXPECT_TRUE(info.contains(QStringLiteral("Keuringsformulier"))) << qPrintable(info);
}

// The pages of a PDF file, from pdfinfo; 0 without it.
int pdfPages(const QString &pdf)
{
    bool found = false;
    const QString info = toolText(QStringLiteral("pdfinfo"), {pdf}, &found);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString pdfPageText(const QString &pdf, int page)
{
    bool found = false;
    const QString n = QString::number(page);
    return toolText(QStringLiteral("pdftotext"),
                    {QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf, QStringLiteral("-")}, &found);
}

// Text is laid out for printing at the screen's resolution, where anything
// the program takes fits Qt's layout: the tallest text it takes prints whole
// at the printer's 1200 dpi, on any paper, its pages numbered: thousands of
// pages, which under AddressSanitizer print at a fortieth of that height.
TEST(PrintWhole, TheTallestTextTakenPrintsAllItsPages)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/install-deps.sh test)";
    TempProgramFolder folder;
    const qreal height = UnderAddressSanitizer ? MaxTextHeight / 40 : MaxTextHeight;
    // Line breaks only, in paragraphs of a thousand, up to that height.
    QTextDocument doc;
    const qreal line = TextHeightMeasure(doc).lineSpacing(QTextCharFormat());
    const int paragraphs = int(height / line / 1001);
    QString text = QStringLiteral("Begin");
    for (int i = 0; i < paragraphs; ++i)
        text += QString(1000, QChar(0x2028)) + QLatin1Char('\n');
    doc.setPlainText(text + QStringLiteral("Einde"));
    ASSERT_LE(textHeightBound(doc), height);
    // Short of that height by less than a paragraph.
    ASSERT_GT(textHeightBound(doc), height - 1001 * line);
    const QFontMetricsF font(doc.defaultFont());
    struct Case {
        const char *what;
        QPageSize::PageSizeId size;
    } cases[] = {
        {"A4", QPageSize::A4},
        // Narrower than the least width text is laid out at: scaled down.
        {"A7", QPageSize::A7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString pdf = folder.file(QStringLiteral("lang.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(c.size));
        QString error;
        ASSERT_TRUE(printTextWhole(printer, doc, &error)) << qPrintable(error);
        // At least the lines over the height of a page at the screen's
        // resolution, or at the least width for a narrower page.
        const QSizeF page = QPageSize(c.size).size(QPageSize::Inch) * 96;
        const qreal pageHeight = page.height() * std::max<qreal>(1, (NarrowestTextWidth + 150) / page.width());
        const int pages = pdfPages(pdf);
        EXPECT_GE(pages, int(paragraphs * 1000.0 * font.height() / pageHeight));
        const QString first = pdfPageText(pdf, 1), last = pdfPageText(pdf, pages);
        EXPECT_TRUE(first.contains(QStringLiteral("Begin"))) << qPrintable(first);
        EXPECT_TRUE(last.contains(QStringLiteral("Einde"))) << qPrintable(last);
        EXPECT_TRUE(last.contains(QString::number(pages))) << pages << qPrintable(last);
    }
}

// Text taller than any the program takes (as an edit elsewhere could make)
// is not printed at all: named, and an earlier file stays as it was.
TEST(PrintWhole, TextTooTallToPrintIsNamedAndWritesNothing)
{
    TempProgramFolder folder;
    const QString pdf = folder.file(QStringLiteral("blad.pdf"));
    const QByteArray old("%PDF-1.4 het vorige blad");
    writeFileBytes(pdf, old);
    QTextDocument doc;
    doc.setPlainText(QString(500000, QChar(0x2028)));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QString error;
    EXPECT_FALSE(printTextWhole(printer, doc, &error));
    EXPECT_EQ(error, QStringLiteral("De tekst is te lang om af te drukken."));
    EXPECT_EQ(fileBytes(pdf), old);
}

TEST(PrintWhole, TextIsPrintedLetterByLetterSoThePdfHoldsWholeWords)
{
    // Calibri (Carlito here) joins "tt", "ti", "fi" and "fl" into one glyph;
    // the PDF's text layer would then name only the first letter.
    TempProgramFolder folder;
    QPlainTextEdit viewer;
    viewer.setFont(QFont(QStringLiteral("Calibri"), 11));
    viewer.setPlainText(QStringLiteral("Bitterheid Botteldatum\nGeschatte kooktijd: afloop van de storting, fijn"));
    const QString pdf = folder.file(QStringLiteral("lijst.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(printTextWhole(printer, *viewer.document()));
    EXPECT_EQ(viewer.document()->defaultFont().styleStrategy(), viewer.font().styleStrategy()) << "the shown text kept";

    bool found = false;
    const QString text = toolText(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, &found);
    if (!found)
        GTEST_SKIP() << "poppler-utils is not installed (scripts/install-deps.sh test)";
    for (const char *word : {"Bitterheid", "Botteldatum", "Geschatte", "kooktijd", "afloop", "storting", "fijn"})
        EXPECT_TRUE(text.contains(QLatin1String(word))) << word << " in " << qPrintable(text);
}

}  // namespace

namespace {

// The text window shows a line as long as it is; on paper it wraps at the
// page's width, so that the end of a long supplier line, also of a word too
// long to lay out in one piece, is printed too.
TEST(PrintWhole, LongLinesWrapAtThePageWidth)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/install-deps.sh test)";
    TempProgramFolder folder;
    QString words = QStringLiteral("Brouwmarkt De Hop, Hoofdstraat 12, Utrecht:");
    while (words.size() < 190)
        words += QStringLiteral(" mout hop gist");
    words += QStringLiteral(" Slotwoord");
    const QString unbroken =
        QStringLiteral("https://brouwmarkt.example/") + QString(970, QLatin1Char('m')) + QStringLiteral("Slotstuk");
    QPlainTextEdit viewer;  // as the text window shows a file
    viewer.setLineWrapMode(QPlainTextEdit::NoWrap);
    viewer.setPlainText(QStringLiteral("Shopping List for 20 L Tripel\n") + words + u'\n' + unbroken);
    const QString pdf = folder.file(QStringLiteral("lijst.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(printTextWhole(printer, *viewer.document()));
    EXPECT_EQ(viewer.document()->defaultTextOption().wrapMode(), QTextOption::NoWrap) << "the shown text kept";
    bool found = false;
    const QString text = toolText(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, &found);
    EXPECT_TRUE(text.simplified().contains(words)) << qPrintable(text);
    EXPECT_TRUE(QString(text).remove(QRegularExpression(QStringLiteral("\\s"))).contains(unbroken)) << qPrintable(text);
}

// A page whose room between the margins cannot hold a line of the text
// (the document's own or any taller one) is refused with the paper's size,
// before anything is painted: no PDF is written, an earlier one stays.
TEST(PrintWhole, APageTooSmallForALineIsRefusedNamingThePaper)
{
    TempProgramFolder folder;
    const QString pdf = folder.file(QStringLiteral("klein.pdf"));
    const QByteArray old("%PDF-1.4 het vorige blad");
    struct Case {
        const char *what;
        QPageSize paper;
        const char *tallLine;  // HTML of a line among a hundred plain ones
        const char *refusal;   // empty when printed
    } cases[] = {
        {"a strip of paper", QPageSize(QSizeF(210, 42), QPageSize::Millimeter), "",
         "Het papier 210 × 42 mm is te klein: tussen de marges past geen regel van de tekst."},
        {"room for plain lines", QPageSize(QSizeF(210, 52.5), QPageSize::Millimeter), "", ""},
        {"one line too tall for it", QPageSize(QSizeF(210, 52.5), QPageSize::Millimeter),
         "<p style='font-size:30pt'>kop</p>",
         "Het papier 210 × 52.5 mm is te klein: tussen de marges past geen regel van de tekst."},
        {"a standard size", QPageSize(QPageSize::A10), "<p style='font-size:400pt'>kop</p>",
         "Het papier A10 (26 × 37 mm) is te klein: tussen de marges past geen regel van de tekst."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeFileBytes(pdf, old);
        QString html = QString::fromUtf8(c.tallLine);
        for (int i = 1; i <= 100; ++i)
            html += QStringLiteral("<p style='margin:0'>regel %1</p>").arg(i);
        QTextDocument doc;
        doc.setHtml(html);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(c.paper);
        QString error;
        const bool printed = printTextWhole(printer, doc, &error);
        EXPECT_EQ(error, QString::fromUtf8(c.refusal));
        EXPECT_EQ(printed, error.isEmpty());
        if (printed)
            EXPECT_TRUE(fileBytes(pdf).startsWith("%PDF-1.4\n")) << "a new file";
        else
            EXPECT_EQ(fileBytes(pdf), old);
    }
}

// The numbers "r001" … of the lines of `text` in the order they stand.
QStringList lineNumbers(const QString &text)
{
    QStringList numbers;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("\\br\\d{3}\\b")).globalMatch(text);
    while (it.hasNext())
        numbers << it.next().captured();
    return numbers;
}

// Every word of `pdf` stands inside `area` (in points), but for the page
// numbers below it, which stand on their pages, in order.
void expectWordsInside(const QString &pdf, const QRectF &area)
{
    bool found = false;
    const PdfWords printed = pdfWords(pdf, &found);
    ASSERT_TRUE(found) << "poppler-utils is not installed (scripts/install-deps.sh test)";
    QList<int> numbers, pages;
    for (const PdfWord &word : printed.words) {
        // Half a point for the rounding of the glyphs' boxes.
        if (word.box.top() >= area.bottom() - 0.5) {
            numbers << word.text.toInt();
            EXPECT_TRUE(QRectF(QPointF(), printed.pages[word.page]).contains(word.box))
                << "page number " << qPrintable(word.text) << " off page " << word.page + 1;
        } else {
            EXPECT_TRUE(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.box))
                << qPrintable(word.text) << " on page " << word.page + 1 << " at " << word.box.top() << ".."
                << word.box.bottom() << " outside " << area.top() << ".." << area.bottom();
        }
    }
    for (int i = 1; i <= printed.pages.size(); ++i)
        pages << i;
    EXPECT_EQ(numbers, pages);
}

// Pages break between lines: every line of the text stands on one page,
// once, in its order, whatever the lines' heights and the spacing between
// them, also where a page ends with a paragraph's last line or a heading.
TEST(PrintWhole, EachLineStandsWholeOnOnePage)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/install-deps.sh test)";
    TempProgramFolder folder;
    struct Case {
        const char *what;
        QString html;  // a line: %1 its number
        QString before = {}, after = {};
    } cases[] = {
        {"plain paragraphs", QStringLiteral("<p style='margin:0'>r%1 regel</p>")},
        {"spaced paragraphs", QStringLiteral("<p style='margin-top:7px; margin-bottom:5px'>r%1 regel</p>")},
        {"headings", QStringLiteral("<h2>r%1 kop</h2>")},
        {"line breaks", QStringLiteral("r%1 regel<br>")},
        {"growing sizes", QStringLiteral("<p style='font-size:%2pt'>r%1 regel</p>")},
        {"tall line height", QStringLiteral("<p style='line-height:180%'>r%1 regel</p>")},
        {"short line height", QStringLiteral("<p style='line-height:70%'>r%1 regel</p>")},
        // Rows of a table, which lays its cells out apart from the text.
        {"table rows", QStringLiteral("<tr><td>r%1</td><td>cel</td></tr>"), QStringLiteral("<table border=1>"),
         QStringLiteral("</table>")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString html = c.before;
        QStringList expected;
        for (int i = 1; i <= 300; ++i) {
            const QString n = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
            html += QString(c.html)
                        .replace(QStringLiteral("%1"), n)
                        .replace(QStringLiteral("%2"), QString::number(8 + i % 13));
            expected << QStringLiteral("r") + n;
        }
        QTextDocument doc;
        doc.setHtml(html + c.after);
        const QString pdf = folder.file(QStringLiteral("regels.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A6));
        QString error;
        ASSERT_TRUE(printTextWhole(printer, doc, &error)) << qPrintable(error);
        const int pages = pdfPages(pdf);
        ASSERT_GT(pages, 3);
        QStringList printed;
        for (int page = 1; page <= pages; ++page)
            printed += lineNumbers(pdfPageText(pdf, page));
        EXPECT_EQ(printed.join(u' '), expected.join(u' '));
        // Whole inside the margins: the pagination's lines, and the words
        // as the PDF draws them (its text holds clipped words too).
        PrintedText text;
        ASSERT_TRUE(paginate(doc, printer, text, error)) << qPrintable(error);
        EXPECT_EQ(int(text.pages.size()), pages);
        for (const PrintedLine &line : text.lines) {
            EXPECT_GE(line.top, text.paper.margin) << line.page << " " << line.position;
            EXPECT_LE(line.top + line.height, text.paper.margin + text.paper.body())
                << line.page << " " << line.position;
        }
        expectWordsInside(pdf, printedTextArea(printer));
    }
}

}  // namespace

namespace {

// A picture of `size` in one colour, as a resource of `doc` named `name`.
void addPicture(QTextDocument &doc, const QString &name, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    doc.addResource(QTextDocument::ImageResource, QUrl(name), picture);
}

// The A4 paper of a PDF printer writing `pdf`.
void a4Pdf(QPrinter &printer, const QString &pdf)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

}  // namespace

// What the copy for paper holds: a line separator after every 256
// characters of a long word, none in shorter ones, and one before a picture
// scaled down to the paper, which keeps its proportions; the text shown is
// left as it was.
TEST(PrintedCopy, LongWordsAreBrokenAndAScaledPictureStartsALineOfItsOwn)
{
    QTextDocument doc;
    addPicture(doc, QStringLiteral("curve"), QSize(1200, 600));
    QTextCursor cursor(&doc);
    const QString word = QString(1000, QLatin1Char('w'));
    cursor.insertText(QStringLiteral("Kort woord ") + word + QStringLiteral(" Kleur: 9 EBC "));
    QTextImageFormat image;
    image.setName(QStringLiteral("curve"));
    cursor.insertImage(image);
    const QString shown = doc.toRawText();

    PrintPaper paper;
    paper.width = 794;
    paper.height = 1123;
    paper.margin = 75;
    const std::unique_ptr<QTextDocument> copy = printedCopy(doc, paper);
    const QString text = copy->toRawText();
    const QString separator(QChar::LineSeparator);
    const qsizetype from = text.indexOf(QStringLiteral("ww"));
    EXPECT_EQ(text.mid(from, 1003), QString(256, QLatin1Char('w')) + separator + QString(256, QLatin1Char('w'))
                                        + separator + QString(256, QLatin1Char('w')) + separator
                                        + QString(232, QLatin1Char('w')));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Kort woord w")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("Kleur: 9 EBC ") + separator + QChar::ObjectReplacementCharacter));
    EXPECT_EQ(QString(text).remove(separator), shown);
    EXPECT_EQ(doc.toRawText(), shown) << "the text shown kept";

    QTextCursor last(copy.get());
    last.movePosition(QTextCursor::End);
    const QTextImageFormat fitted = last.charFormat().toImageFormat();
    ASSERT_TRUE(fitted.isValid());
    EXPECT_DOUBLE_EQ(fitted.width(), paper.textWidth());
    EXPECT_DOUBLE_EQ(fitted.height(), paper.textWidth() / 2);
}

// A picture whose format gives one side alone (as one pasted from a web
// page), or neither, takes the other from its own proportions, as the
// screen shows it; one the document cannot find, from the stand-in the
// screen shows. In the copy for paper it gets both sides, scaled down when
// it is too wide or too tall, and then starts a line of its own.
TEST(PrintedCopy, APictureOfOneSideOrNoneKeepsItsProportions)
{
    PrintPaper paper;
    paper.width = 794;
    paper.height = 1123;
    paper.margin = 75;
    const qreal room = paper.textWidth();
    struct Case {
        const char *sides;  // the img element's attributes
        bool found;         // its picture of 350 x 250 in the document
        QSizeF size;        // in the copy
        bool ownLine;
    } cases[] = {
        {"width=\"700\"", true, {room, room * 5 / 7}, true},
        {"height=\"700\"", true, {room, room * 5 / 7}, true},
        {"width=\"700\" height=\"200\"", true, {room, room * 2 / 7}, true},
        {"", true, {350, 250}, false},
        {"width=\"200\"", true, {200, 143}, false},
        {"height=\"100\"", true, {140, 100}, false},
        // A width in per cent reads as no width.
        {"width=\"50%\"", true, {350, 250}, false},
        {"width=\"700\"", false, {room, room}, true},
        {"height=\"900\"", false, {room, room}, true},
        {"", false, {16, 16}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.sides << (c.found ? "" : ", not found"));
        QTextDocument doc;
        addPicture(doc, QStringLiteral("foto"), QSize(350, 250));
        const QString src = c.found ? QStringLiteral("foto") : QStringLiteral("https://voorbeeld.invalid/foto.png");
        doc.setHtml(
            QStringLiteral("<p>Voor de foto <img src=\"%1\" %2> na de foto</p>").arg(src, QLatin1String(c.sides)));
        const std::unique_ptr<QTextDocument> copy = printedCopy(doc, paper);
        const QString text = copy->toRawText();
        const qsizetype at = text.indexOf(QChar::ObjectReplacementCharacter);
        ASSERT_GT(at, 0);
        EXPECT_EQ(text.at(at - 1) == QChar::LineSeparator, c.ownLine) << qPrintable(text);
        QTextCursor cursor(copy.get());
        cursor.setPosition(int(at) + 1);
        const QTextImageFormat image = cursor.charFormat().toImageFormat();
        ASSERT_TRUE(image.isValid());
        EXPECT_NEAR(image.width(), c.size.width(), 0.01);
        EXPECT_NEAR(image.height(), c.size.height(), 0.01);
    }
}

// A picture far taller than wide, 40 x 3000 pixels, on A4: scaled down to
// three quarters of the page's body, keeping its proportions, it prints
// whole on one page, and the text after it follows.
TEST(PrintWhole, APictureTallerThanThePageIsScaledToThreeQuartersOfIt)
{
    TempProgramFolder folder;
    QTextDocument doc;
    addPicture(doc, QStringLiteral("paal"), QSize(40, 3000));
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("Voor de afbeelding "));
    QTextImageFormat image;
    image.setName(QStringLiteral("paal"));
    cursor.insertImage(image);
    cursor.insertText(QStringLiteral("\nNa de afbeelding"));

    const QString pdf = folder.file(QStringLiteral("paal.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    a4Pdf(printer, pdf);
    PrintedText text;
    QString error;
    ASSERT_TRUE(paginate(doc, printer, text, error)) << qPrintable(error);
    const qreal cap = text.paper.body() * 3 / 4;
    const auto picture = std::find_if(text.lines.begin(), text.lines.end(), [&](const PrintedLine &line) {
        return text.doc->toPlainText().mid(line.position, line.length).contains(QChar::ObjectReplacementCharacter);
    });
    ASSERT_NE(picture, text.lines.end());
    // The layout rounds the line's height to whole pixels.
    EXPECT_GE(picture->height, cap - 1);
    EXPECT_LE(picture->height, cap + 1);

    ASSERT_TRUE(printTextWhole(printer, doc, &error)) << qPrintable(error);
    bool found = false;
    const QList<PdfPicture> pictures = pdfImages(pdf, &found);
    ASSERT_TRUE(found) << "poppler-utils is not installed (scripts/install-deps.sh test)";
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures[0].size, QSize(40, 3000));
    // Drawn three quarters of the body tall: 3000 pixels over so many inches.
    const QString list = toolText(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}, &found);
    const QStringList row = list.split(u'\n').value(2).simplified().split(u' ');
    const qreal inches = cap / text.resolution.logicalDpiY();
    EXPECT_NEAR(row.value(13).toDouble(), 3000 / inches, 1.5) << qPrintable(list);
    const QString words = pdfPageText(pdf, pictures[0].page + 1) + pdfPageText(pdf, pictures[0].page + 2);
    EXPECT_TRUE(words.contains(QStringLiteral("Na de afbeelding"))) << qPrintable(words);
    expectWordsInside(pdf, printedTextArea(printer));
}

// Paper with no room for a word between its margins, or so little that the
// text would print smaller than the printer's pixel, is refused naming the
// paper, as is paper on which a picture would; narrow paper with room prints
// every line, scaled down, each page's number on the page.
TEST(PrintWhole, PaperTooNarrowForAWordOrPictureIsRefusedAndNarrowPaperNumbersItsPages)
{
    TempProgramFolder folder;
    const QString pdf = folder.file(QStringLiteral("smal.pdf"));
    const QByteArray old("%PDF-1.4 het vorige blad");
    QString lines;
    QStringList expected;
    for (int i = 1; i <= 400; ++i) {
        lines += QStringLiteral("r%1 regel\n").arg(i, 3, 10, QLatin1Char('0'));
        expected << QStringLiteral("r%1").arg(i, 3, 10, QLatin1Char('0'));
    }
    struct Case {
        QSizeF paper;         // millimetres
        QSize picture;        // none when empty
        const char *refusal;  // empty when printed
    } cases[] = {
        {{1, 1000}, {}, "Het papier 1 × 1000 mm is te smal: tussen de marges past geen woord van de tekst."},
        {{6, 1000}, {}, "Het papier 6 × 1000 mm is te smal: tussen de marges past geen woord van de tekst."},
        {{5, 297}, {}, "Het papier 5 × 297 mm is te smal: tussen de marges past geen woord van de tekst."},
        {{7, 297}, {}, "Het papier 7 × 297 mm is te smal: tussen de marges past geen woord van de tekst."},
        {{8, 297}, {}, ""},
        {{11, 297}, {}, ""},
        {{15, 297}, {}, ""},
        // Scaled to 8 mm, a picture of 4 pixels would print under a
        // printer's pixel; one of 40 does not.
        {{8, 297}, {4, 4}, "Het papier 8 × 297 mm is te smal: tussen de marges past een afbeelding van de tekst niet."},
        {{8, 297}, {40, 40}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.paper.width() << " x " << c.paper.height() << " mm, picture "
                                        << c.picture.width());
        writeFileBytes(pdf, old);
        QTextDocument doc;
        doc.setPlainText(lines);
        if (!c.picture.isEmpty()) {
            addPicture(doc, QStringLiteral("plaatje"), c.picture);
            QTextImageFormat image;
            image.setName(QStringLiteral("plaatje"));
            QTextCursor(&doc).insertImage(image);
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(c.paper, QPageSize::Millimeter));
        QString error;
        const bool printed = printTextWhole(printer, doc, &error);
        EXPECT_EQ(error, QString::fromUtf8(c.refusal));
        EXPECT_EQ(printed, error.isEmpty());
        if (!printed) {
            EXPECT_EQ(fileBytes(pdf), old);
            continue;
        }
        QStringList numbers;
        for (int page = 1; page <= pdfPages(pdf); ++page)
            numbers += lineNumbers(pdfPageText(pdf, page));
        EXPECT_EQ(numbers.join(u' '), expected.join(u' '));
        expectWordsInside(pdf, printedTextArea(printer));
    }
}
