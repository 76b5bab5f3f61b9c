// The report on paper, printed through the print dialog as the brewer prints
// it: every word and picture of the report window, in order, once, inside the
// margins, whatever paper and whatever is selected in the window; paper too
// narrow for the text refused.
#include "output_fixture.h"
#include "paper_in_dialog.h"

#include "core/Recalc.h"
#include "platform/Printing.h"
#include "support/QtPrint.h"
#include "support/RecipeBuilders.h"
#include "support/Sanitizers.h"
#include "support/widgets/PrintedArea.h"

#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <functional>

using namespace mostarium;
using namespace mostarium::test;

namespace {

QPageLayout paperOfMillimetres(qreal width, qreal height)
{
    return QPageLayout(QPageSize(QSizeF(width, height), QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF());
}

// The sizes of the pictures `doc` shows, in its order.
QList<QSize> pictureSizes(const QTextDocument &doc)
{
    QList<QSize> sizes;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (const QTextImageFormat image = it.fragment().charFormat().toImageFormat(); image.isValid())
                sizes << doc.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>().size();
    return sizes;
}

// Where two texts part: the position and some characters of each from there.
QString firstDifference(const QString &paper, const QString &screen)
{
    qsizetype at = 0;
    while (at < paper.size() && at < screen.size() && paper[at] == screen[at])
        ++at;
    return QStringLiteral("from letter %1 of %2 on paper: \"%3\", of %4 on the screen: \"%5\"")
        .arg(at)
        .arg(paper.size())
        .arg(paper.mid(at, 60))
        .arg(screen.size())
        .arg(screen.mid(at, 60));
}

class ReportOnPaper : public OutputTest {
protected:
    static QTextEdit *reportBox() { return in<QTextEdit>("frmReport", "rtbReport"); }

    // A recipe of the builders, with notes of several lines (one empty) and
    // a word longer than the print breaks.
    void generated(Session built, bool dubbel)
    {
        session() = std::move(built);
        session().app.geluidAan = false;
        session().app.dubbelBrouw = dubbel;
        session().recipe.Aantekening = QStringLiteral("Eerste regel van de aantekeningen.\r\nTweede regel.\r\n\r\n")
                                       + QString(600, QLatin1Char('w')) + QStringLiteral("\r\nSlotregel.");
        session().recipe.InRecept = 1;
        UpdateBrouwschema(session());
    }

    // The sparge dialog's OK, which keeps the curve's picture for the report.
    void spargeCurve()
    {
        QDir().mkpath(folder.file(QStringLiteral("temp")));
        session().app.spoelcurveRecept = true;
        trigger("mnuSpoelen");
        in<QPushButton>("frmSpoelen", "cmdSpoelOK")->click();
    }

    // The report shown on screen only.
    void showReport()
    {
        trigger("mnuAfdrukken");
        check("chkPrinterBS")->setChecked(false);
        check("chkNaarScherm")->setChecked(true);
        ok();
        ASSERT_TRUE(isOpen("frmReport"));
    }

    // The print dialog's OK with the printer and the screen, as a brewer
    // prints the report shown; the PDF's path.
    QString printFromDialog(const QString &name)
    {
        trigger("mnuAfdrukken");
        const QString pdf = folder.file(name);
        QFile::remove(pdf);
        check("chkNaarScherm")->setChecked(true);
        fake.printAnswers.push_back(pdf);
        ok();
        return pdf;
    }

    // Checks that `pdf` holds the words and pictures `shown` holds, in
    // order, once, inside `area` (in points), each page numbered below it.
    static void expectOnPaper(const QString &pdf, const QTextDocument &shown, const QRectF &area)
    {
        bool found = false;
        const PdfWords printed = pdfWords(pdf, &found);
        if (!found)
            GTEST_SKIP() << "poppler-utils is not installed (scripts/install-deps.sh test)";
        ASSERT_FALSE(printed.pages.isEmpty());
        QString text;
        QList<int> numbers;  // the pages' numbers, in order
        for (const PdfWord &word : printed.words) {
            // Half a point for the rounding of the glyphs' boxes.
            if (word.box.top() >= area.bottom() - 0.5) {
                numbers << word.text.toInt();
                EXPECT_TRUE(QRectF(QPointF(), printed.pages[word.page]).contains(word.box))
                    << "page number " << qPrintable(word.text) << " off page " << word.page + 1;
                continue;
            }
            EXPECT_TRUE(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.box))
                << qPrintable(word.text) << " on page " << word.page + 1 << " at " << word.box.top() << ".."
                << word.box.bottom() << " outside " << area.top() << ".." << area.bottom();
            text += word.text + u' ';
        }
        QList<int> pages;
        for (int i = 1; i <= printed.pages.size(); ++i)
            pages << i;
        EXPECT_EQ(numbers, pages);
        const QString onPaper = lettersAndDigits(text), onScreen = lettersAndDigits(shown.toPlainText());
        EXPECT_TRUE(onPaper == onScreen) << qPrintable(firstDifference(onPaper, onScreen));

        QList<QSize> pictures;
        for (const PdfPicture &picture : pdfImages(pdf, &found))
            pictures << picture.size;
        EXPECT_EQ(pictures, pictureSizes(shown));
    }
};

}  // namespace

// Both samples and two generated recipes (one a double brew whose notes
// follow the curve) with and without the sparge curve, printed on three
// papers with nothing, three lines or everything selected in the report
// window: the whole report prints each time.
TEST_F(ReportOnPaper, EveryWordAndPictureOfTheReportPrintsInOrderOnceInsideTheMargins)
{
    struct Recipe {
        const char *what;
        std::function<void()> open;
    } recipes[] = {
        {"Zomerblond", [this] { open("Zomerblond.zlv"); }},
        {"Herfstbok (double brew)", [this] { open("Herfstbok.zlv"); }},
        {"generated single brew", [this] { generated(singleBrew(), false); }},
        {"generated double brew", [this] { generated(doubleBrew(), true); }},
    };
    const struct {
        const char *what;
        QPageLayout layout;
    } papers[] = {
        {"A4", paper(QPageSize::A4)},
        {"A5 landscape", paper(QPageSize::A5, QPageLayout::Landscape)},
        {"A3", paper(QPageSize::A3)},
    };
    enum Selected { Nothing, ThreeLines, All };
    for (const Recipe &recipe : recipes) {
        for (const bool curve : {false, true}) {
            SCOPED_TRACE(testing::Message() << recipe.what << (curve ? ", with the curve" : ""));
            recipe.open();
            if (curve)
                spargeCurve();
            showReport();
            const QTextDocument &shown = *reportBox()->document();
            ASSERT_EQ(pictureSizes(shown).size(), curve ? 1 : 0);
            for (const Selected selected : {Nothing, ThreeLines, All}) {
                QTextEdit *box = reportBox();
                box->moveCursor(QTextCursor::Start);
                if (selected == ThreeLines)
                    for (int i = 0; i < 3; ++i)
                        QTest::keyClick(box, Qt::Key_Down, Qt::ShiftModifier);
                if (selected == All)
                    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                for (const auto &p : papers) {
                    // Under AddressSanitizer, where every page is slow, a
                    // selection prints on the first paper only.
                    if (UnderAddressSanitizer && selected != Nothing && &p != &papers[0])
                        continue;
                    SCOPED_TRACE(testing::Message() << p.what << ", selected: " << int(selected));
                    PaperInDialog chosen(p.layout);
                    const QString pdf = printFromDialog(QStringLiteral("rapport.pdf"));
                    ASSERT_TRUE(fake.messages.empty()) << qPrintable(fake.prompts().join(u'|'));
                    EXPECT_EQ(fake.printDialogs, 1);
                    // The selection is still the brewer's, and changed nothing.
                    EXPECT_EQ(reportBox()->textCursor().hasSelection(), selected != Nothing);
                    expectOnPaper(pdf, *reportBox()->document(), PaperInDialog::textArea());
                    fake.clear();
                }
            }
        }
    }
}

// Paper with no room for a word between its margins (or so little that the
// text would print smaller than the printer's pixel): the report and the
// judging sheet are refused naming the paper, and no PDF file is written.
// Paper just wide enough prints the report whole, its page numbers on the page.
TEST_F(ReportOnPaper, PaperTooNarrowForAWordIsRefusedForTheReportAndTheJudgingSheet)
{
    open("Zomerblond.zlv");
    spargeCurve();
    showReport();
    const struct {
        qreal width, height;
        const char *refusal;  // empty when printed
    } cases[] = {
        {1, 1000, "Het papier 1 × 1000 mm is te smal: tussen de marges past geen woord van de tekst."},
        {6, 1000, "Het papier 6 × 1000 mm is te smal: tussen de marges past geen woord van de tekst."},
        {5, 297, "Het papier 5 × 297 mm is te smal: tussen de marges past geen woord van de tekst."},
        {7, 297, "Het papier 7 × 297 mm is te smal: tussen de marges past geen woord van de tekst."},
        {8, 297, ""},
        {15, 297, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " mm");
        PaperInDialog chosen(paperOfMillimetres(c.width, c.height));
        const QString pdf = printFromDialog(QStringLiteral("smal.pdf"));
        const QString refusal = QString::fromUtf8(c.refusal);
        if (refusal.isEmpty()) {
            ASSERT_TRUE(fake.messages.empty()) << qPrintable(fake.prompts().join(u'|'));
            expectOnPaper(pdf, *reportBox()->document(), PaperInDialog::textArea());
        } else {
            EXPECT_EQ(fake.prompts(), QStringList{refusal + QStringLiteral(" Er is geen brouwschema afgedrukt.")});
            EXPECT_FALSE(QFile::exists(pdf));
        }
        fake.clear();

        trigger("mnuKeurFormulier");
        fake.printAnswers.push_back(pdf);
        in<QAction>("frmKeuringsformulier", "mnuKFPrint")->trigger();
        if (refusal.isEmpty()) {
            EXPECT_TRUE(fake.messages.empty()) << qPrintable(fake.prompts().join(u'|'));
        } else {
            EXPECT_EQ(fake.prompts(),
                      QStringList{refusal + QStringLiteral(" Het keuringsformulier is niet afgedrukt.")});
            EXPECT_FALSE(QFile::exists(pdf));
        }
        fake.clear();
    }
}
