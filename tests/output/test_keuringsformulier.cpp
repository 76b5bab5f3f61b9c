// The judging sheet: one window, edits kept while it is open, printing the
// whole sheet or the selection, a missing sheet or one too tall to show.
#include "output_fixture.h"
#include "paper_in_dialog.h"

#include "platform/TextHeight.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

using namespace mostarium;
using namespace mostarium::test;

namespace {

class JudgingSheet : public OutputTest {
protected:
    static QTextEdit *sheet() { return in<QTextEdit>("frmKeuringsformulier", "rtbKeuringsFormulier"); }
    static void menu(const char *name) { in<QAction>("frmKeuringsformulier", name)->trigger(); }
};

}  // namespace

TEST_F(JudgingSheet, OneWindowKeepsItsEditsWhenOpenedAgain)
{
    trigger("mnuKeurFormulier");
    ASSERT_TRUE(isOpen("frmKeuringsformulier"));
    QWidget *first = windows().find(QStringLiteral("frmKeuringsformulier"));
    EXPECT_EQ(first->windowTitle(), "Keuringsformulier");
    EXPECT_TRUE(sheet()->toPlainText().contains(QStringLiteral("Totaalindruk")));
    EXPECT_TRUE(fake.messages.empty());

    QTextCursor end(sheet()->document());
    end.movePosition(QTextCursor::End);
    sheet()->setTextCursor(end);
    QTest::keyClicks(sheet(), QStringLiteral("Inzending 17: mooi helder"));
    trigger("mnuKeurFormulier");
    EXPECT_EQ(windows().find(QStringLiteral("frmKeuringsformulier")), first);
    EXPECT_TRUE(sheet()->toPlainText().contains(QStringLiteral("Inzending 17: mooi helder")));

    // Closed, the edits are gone: nothing is saved.
    menu("mnuKFAfsluiten");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    trigger("mnuKeurFormulier");
    EXPECT_FALSE(sheet()->toPlainText().contains(QStringLiteral("Inzending 17")));
}

TEST_F(JudgingSheet, PrintsTheWholeSheetOrTheSelection)
{
    trigger("mnuKeurFormulier");
    const QString whole = folder.file(QStringLiteral("heel.pdf"));
    fake.printAnswers.push_back(whole);
    menu("mnuKFPrint");
    EXPECT_EQ(fake.printDialogs, 1);
    const QString all = pdfText(whole);
    EXPECT_TRUE(all.contains(QStringLiteral("Keuringsformulier")));
    EXPECT_TRUE(all.contains(QStringLiteral("Mondgevoel")));
    // Whole words, also where the font would join letters into one glyph.
    EXPECT_TRUE(all.contains(QStringLiteral("bitterheid")));
    EXPECT_EQ(wordsMissingFromPdf(sheet()->toPlainText(), whole), QStringList());

    fake.clear();
    QTextCursor c = sheet()->document()->find(QStringLiteral("Totaalindruk"));
    ASSERT_FALSE(c.isNull());
    sheet()->setTextCursor(c);
    const QString part = folder.file(QStringLiteral("selectie.pdf"));
    fake.printAnswers.push_back(part);
    menu("mnuKFPrint");
    EXPECT_EQ(fake.printDialogs, 1);
    const QString selected = pdfText(part);
    EXPECT_TRUE(selected.trimmed().startsWith(QStringLiteral("Totaalindruk"))) << qPrintable(selected);
    EXPECT_FALSE(selected.contains(QStringLiteral("Mondgevoel")));

    // Cancel prints nothing and keeps the selection.
    fake.clear();
    menu("mnuKFPrint");
    EXPECT_EQ(fake.printDialogs, 1);
    EXPECT_TRUE(sheet()->textCursor().hasSelection());

    // Everything selected (Ctrl+A), a picture among it: the picture prints
    // as it is shown.
    fake.clear();
    QImage logo(120, 80, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    sheet()->document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("logo")), logo);
    QTextCursor end(sheet()->document());
    end.movePosition(QTextCursor::End);
    QTextImageFormat image;
    image.setName(QStringLiteral("logo"));
    end.insertImage(image);
    QTest::keyClick(sheet(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(sheet()->textCursor().hasSelection());
    const QString everything = folder.file(QStringLiteral("alles.pdf"));
    fake.printAnswers.push_back(everything);
    menu("mnuKFPrint");
    EXPECT_TRUE(fake.messages.empty()) << qPrintable(fake.prompts().join(u'|'));
    bool found = false;
    const QList<PdfPicture> pictures = pdfImages(everything, &found);
    ASSERT_TRUE(found) << "poppler-utils is not installed (scripts/install-deps.sh test)";
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures[0].size, QSize(120, 80));
    EXPECT_EQ(wordsMissingFromPdf(sheet()->toPlainText(), everything), QStringList());
}

// A picture pasted from a web page mostly gives its width alone, or its
// height, or neither: on paper it prints as the sheet shows it, its
// proportions kept, scaled down where it is wider than the text or taller
// than three quarters of a page, with the words after it, in the whole sheet
// and in a selection. One the sheet cannot find prints as the stand-in the
// sheet shows; neither is refused as paper too small.
TEST_F(JudgingSheet, APastedPictureOfOneSideOrNonePrintsAsShownWithTheWordsAfterIt)
{
    QImage photo(350, 250, QImage::Format_RGB32);
    photo.fill(Qt::darkRed);
    const QString png = folder.file(QStringLiteral("foto.png"));
    ASSERT_TRUE(photo.save(png));
    const QString found = QUrl::fromLocalFile(png).toString();
    const QString missing = QStringLiteral("https://voorbeeld.invalid/foto.png");
    struct Case {
        const char *sides;
        bool found;
        QPageSize::PageSizeId paper;
        bool selected;  // the pasted lines, else nothing: the whole sheet
        QSizeF shown;   // in pixels, as the sheet lays the picture out
    } cases[] = {
        {"width=\"700\"", true, QPageSize::A5, false, {700, 500}},
        {"width=\"700\"", true, QPageSize::A4, true, {700, 500}},
        {"height=\"700\"", true, QPageSize::A4, false, {980, 700}},
        {"height=\"700\"", true, QPageSize::A5, true, {980, 700}},
        {"width=\"700\" height=\"200\"", true, QPageSize::A5, true, {700, 200}},
        {"", true, QPageSize::A4, true, {350, 250}},
        {"width=\"700\"", false, QPageSize::A5, false, {700, 700}},
        {"height=\"900\"", false, QPageSize::A4, true, {900, 900}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.sides << (c.found ? "" : ", not found") << ", "
                                        << qPrintable(QPageSize::name(c.paper)) << (c.selected ? ", selected" : ""));
        trigger("mnuKeurFormulier");
        QTest::keyClick(sheet(), Qt::Key_End, Qt::ControlModifier);
        const int from = sheet()->textCursor().position();
        auto *html = new QMimeData;
        html->setHtml(QStringLiteral("<p>Voor de foto <img src=\"%1\" %2> na de foto</p><p>Slotregel</p>")
                          .arg(c.found ? found : missing, QLatin1String(c.sides)));
        QApplication::clipboard()->setMimeData(html);
        QTest::keyClick(sheet(), Qt::Key_V, Qt::ControlModifier);
        QTextCursor cursor = sheet()->textCursor();
        if (c.selected)
            cursor.setPosition(from, QTextCursor::KeepAnchor);
        sheet()->setTextCursor(cursor);
        ASSERT_EQ(sheet()->textCursor().hasSelection(), c.selected);

        const PaperInDialog paper(mostarium::test::paper(c.paper));
        const QString pdf = folder.file(QStringLiteral("foto.pdf"));
        QFile::remove(pdf);
        fake.clear();
        fake.printAnswers.push_back(pdf);
        menu("mnuKFPrint");
        EXPECT_TRUE(fake.messages.empty()) << qPrintable(fake.prompts().join(u'|'));
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("na de foto"))) << qPrintable(text);
        EXPECT_TRUE(text.contains(QStringLiteral("Slotregel")));
        EXPECT_EQ(text.contains(QStringLiteral("Totaalindruk")), !c.selected);

        bool tool = false;
        const QList<PdfDrawnPicture> pictures = pdfDrawnPictures(pdf, &tool);
        ASSERT_TRUE(tool) << "poppler-utils is not installed (scripts/install-deps.sh test)";
        ASSERT_EQ(pictures.size(), 1);
        EXPECT_EQ(pictures[0].pixels, c.found ? photo.size() : QSize(16, 16));
        // Scaled as a whole to the room it has on paper: the page's text
        // width, three quarters of its height; a picture that fits keeps the
        // size shown. So many pixels to the inch, give or take the list's
        // rounding and the layout's whole pixels.
        const QRectF area = PaperInDialog::textArea();
        const qreal points = std::min(
            {72.0 / sheet()->logicalDpiY(), area.width() / c.shown.width(), area.height() * 3 / 4 / c.shown.height()});
        const QSize pixels = pictures[0].pixels;
        const qreal across = pixels.width() * 72 / (c.shown.width() * points);
        const qreal down = pixels.height() * 72 / (c.shown.height() * points);
        EXPECT_NEAR(pictures[0].ppi.width(), across, 1 + across / 50);
        EXPECT_NEAR(pictures[0].ppi.height(), down, 1 + down / 50);

        menu("mnuKFAfsluiten");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(JudgingSheet, AMissingSheetIsNamedAndLeavesAnEmptyUsableWindow)
{
    QFile::remove(folder.file(QStringLiteral("Templates/Keuringsformulier.rtf")));
    trigger("mnuKeurFormulier");
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_TRUE(fake.messages[0].prompt.contains(QStringLiteral("Keuringsformulier.rtf")));
    EXPECT_TRUE(fake.messages[0].prompt.contains(QStringLiteral("leeg formulier")));
    ASSERT_TRUE(isOpen("frmKeuringsformulier"));
    EXPECT_TRUE(sheet()->toPlainText().isEmpty());
    QTest::keyClicks(sheet(), QStringLiteral("Eigen formulier"));
    EXPECT_EQ(sheet()->toPlainText(), "Eigen formulier");
}

TEST_F(JudgingSheet, ASheetTooTallToLayOutIsNamedAndLeavesAnEmptyUsableWindow)
{
    QByteArray rtf("{\\rtf1\\ansi ");
    for (int i = 0; i < 450000; ++i)
        rtf += "\\line ";
    writeFileBytes(folder.file(QStringLiteral("Templates/Keuringsformulier.rtf")), rtf + '}');
    trigger("mnuKeurFormulier");
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].prompt,
              QStringLiteral("Het keuringsformulier ")
                  + QDir::toNativeSeparators(folder.file(QStringLiteral("Templates/Keuringsformulier.rtf")))
                  + QStringLiteral(" is te lang om te tonen! U krijgt een leeg formulier."));
    ASSERT_TRUE(isOpen("frmKeuringsformulier"));
    EXPECT_TRUE(sheet()->toPlainText().isEmpty());
    QTest::keyClicks(sheet(), QStringLiteral("Eigen formulier"));
    EXPECT_EQ(sheet()->toPlainText(), "Eigen formulier");
}

// Pasted text is held to the template's bounds: a word of 100,000 letters
// gets invisible breaks and is taken whole, so that the sheet lays it out in
// time; text that would lay out too tall is refused with a beep, typed or
// pasted.
TEST_F(JudgingSheet, PastedAndTypedTextIsHeldToTheTemplatesBounds)
{
    trigger("mnuKeurFormulier");
    ASSERT_TRUE(isOpen("frmKeuringsformulier"));
    sheet()->setFocus();
    const QString before = sheet()->toPlainText();
    const QString word(100000, QLatin1Char('x'));
    QApplication::clipboard()->setText(word);
    QTest::keyClick(sheet(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(sheet(), Qt::Key_V, Qt::ControlModifier);
    QString text = sheet()->toPlainText();
    EXPECT_EQ(text.count(QChar(0x200B)), (100000 - 1) / 256);
    text.remove(QChar(0x200B));
    EXPECT_TRUE(text == before + word) << "the text differs";
    EXPECT_EQ(fake.beeps, 0);

    // Empty paragraphs beyond the height bound are refused; up to a few
    // lines short of it they are taken, and Enter then soon beeps. Pasted
    // text takes the font where it goes, here the largest there is.
    sheet()->setFontPointSize(1638);
    const qreal line = TextHeightMeasure(*sheet()->document()).lineSpacing(sheet()->textCursor().charFormat());
    QApplication::clipboard()->setText(QString(int(1.01 * MaxTextHeight / line), QLatin1Char('\n')));
    QTest::keyClick(sheet(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(fake.beeps, 1);
    const int characters = sheet()->document()->characterCount();
    const int room = int((MaxTextHeight - textHeightBound(*sheet()->document())) / line);
    QApplication::clipboard()->setText(QString(room - 20, QLatin1Char('\n')));
    QTest::keyClick(sheet(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(fake.beeps, 1);
    EXPECT_EQ(sheet()->document()->characterCount(), characters + room - 20);
    for (int i = 0; i < 100 && fake.beeps == 1; ++i) {
        sheet()->setFontPointSize(1638);
        QTest::keyClick(sheet(), Qt::Key_Return);
    }
    EXPECT_EQ(fake.beeps, 2);
    EXPECT_LE(textHeightBound(*sheet()->document()), MaxTextHeight);
}
