// The print and export dialog and the report window, driven through the menu.
#include "output_fixture.h"

#include "core/Paths.h"
#include "core/Spoelcurve.h"
#include "core/WholeFile.h"
#include "output/RtfReport.h"
#include "output/frmReport.h"
#include "platform/WindowRoutines.h"
#include "support/Sanitizers.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QPageSize>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <cstring>

using namespace mostarium;
using namespace mostarium::test;

namespace {

// Each test starts with Zomerblond.zlv open and the print dialog shown; the fake's records are
// cleared so only what the test itself does is counted.
class PrintDialog : public OutputTest {
protected:
    void SetUp() override
    {
        open("Zomerblond.zlv");
        trigger("mnuAfdrukken");
        ASSERT_TRUE(isOpen("frmAfdrukken"));
        // Clears what opening the recipe and the dialog recorded, so counts of messages and
        // dialogs start at zero.
        fake.clear();
    }
    QString recepten(const QString &name) const { return QDir(folder.file(QStringLiteral("Recepten"))).filePath(name); }
    QString templateFile() const { return folder.file(QStringLiteral("Templates/template_EB.rtf")); }
    // Overwrites the single-brew template with the given bytes; a failed ASSERT here ends only
    // this helper, not the calling test.
    void writeTemplate(const QByteArray &rtf) const
    {
        QFile f(templateFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(rtf), rtf.size());
    }
    // The print dialog open (again, after an OK closed it) with the screen as
    // its only output.
    void screenOnly()
    {
        // Reopens the dialog when an earlier OK closed it, then leaves the screen as its only
        // output.
        if (!isOpen("frmAfdrukken"))
            trigger("mnuAfdrukken");
        check("chkPrinterBS")->setChecked(false);
        check("chkNaarScherm")->setChecked(true);
    }
};

// One paragraph of one unbroken word, `size` bytes in all.
QByteArray oneLineTemplate(qint64 size) { return "{\\rtf1 " + QByteArray(size - 8, 'x') + "}"; }

}  // namespace

// Checks the dialog's opening state, then the default file name shown when chkNaarBestand is
// ticked: ReceptNaam first, else the beer name with spaces trimmed and '/' made '_', else
// "recept.rtf". For example " a/b " gives "a_b.rtf".
TEST_F(PrintDialog, OpensWithThePrinterOnlyAndDefaultNames)
{
    EXPECT_TRUE(check("chkPrinterBS")->isChecked());
    for (const char *c : {"chkNaarScherm", "chkNaarBestand", "chkNaarHTML", "chkNaarXML"})
        EXPECT_FALSE(check(c)->isChecked()) << c;
    EXPECT_TRUE(check("chkNaarHTML")->isEnabled());
    EXPECT_TRUE(check("chkNaarXML")->isEnabled());
    for (const char *b : {"txtAfdNaar", "txtNaarHTML", "txtNaarXML"})
        EXPECT_FALSE(box(b)->isVisibleTo(box(b)->window())) << b;
    EXPECT_EQ(check("chkPrinterBS")->palette().color(QPalette::Window), MainBackColor());

    struct Case {
        const char *receptNaam, *beer, *expected;
    } cases[] = {
        {"Zomerblond", "Zomerblond", "Zomerblond.rtf"},
        {"", "  Herfst bok ", "Herfst bok.rtf"},
        {"", " a/b ", "a_b.rtf"},
        {"", "", "recept.rtf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        session().recipe.ReceptNaam = QString::fromUtf8(c.receptNaam);
        session().recipe.Algemeen(0) = QString::fromUtf8(c.beer);
        check("chkNaarBestand")->click();
        EXPECT_TRUE(box("txtAfdNaar")->isVisibleTo(box("txtAfdNaar")->window()));
        EXPECT_EQ(box("txtAfdNaar")->text(), recepten(QString::fromUtf8(c.expected)));
        box("txtAfdNaar")->setText(QStringLiteral("getypt"));
        // Unticking hides the name box and empties it, so the typed "getypt" does not carry over
        // to the next tick.
        check("chkNaarBestand")->click();
        EXPECT_FALSE(box("txtAfdNaar")->isVisibleTo(box("txtAfdNaar")->window()));
        EXPECT_EQ(box("txtAfdNaar")->text(), "");
    }
}

// With only the printer checked, the report is built into temp/EB.rtf and printed, but no copy
// goes to Recepten.
TEST_F(PrintDialog, PrinterOnlyPrintsAndWritesOnlyTheScratchCopy)
{
    const QString pdf = folder.file(QStringLiteral("rapport.pdf"));
    // The fake print dialog answers with this path, so the print lands in a PDF the test can read.
    fake.printAnswers.push_back(pdf);
    ok();
    EXPECT_FALSE(isOpen("frmAfdrukken"));
    EXPECT_FALSE(isOpen("frmReport"));
    EXPECT_EQ(fake.printDialogs, 1);
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("temp/EB.rtf"))));
    EXPECT_FALSE(QFile::exists(recepten(QStringLiteral("Zomerblond.rtf"))));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Brouwschema Zomerblond"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Jan de Vries")));
    EXPECT_TRUE(text.contains(QStringLiteral("Safale US-05")));
}

// The printer stays checked from SetUp; with no answer queued the print dialog is cancelled, and
// the file output still happens.
TEST_F(PrintDialog, CancelledPrinterStillWritesTheFile)
{
    check("chkNaarBestand")->click();
    ok();  // the printer dialog is cancelled
    EXPECT_EQ(fake.printDialogs, 1);
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_TRUE(bytes(recepten(QStringLiteral("Zomerblond.rtf"))).startsWith("{\\rtf1"));
    EXPECT_FALSE(isOpen("frmAfdrukken"));
}

// A name without an extension gets ".rtf", shown in the box too; a name ending in another
// extension is kept as typed, even with ".RTF" inside it; an empty name falls back to the default,
// so nothing is checked for what the box shows.
TEST_F(PrintDialog, RtfNamesGetTheirExtensionAndFolder)
{
    struct Case {
        const char *typed, *shown, *file;
    } cases[] = {
        {"verslag", "verslag.rtf", "verslag.rtf"},
        {"Mijn.RTF.bak", "Mijn.RTF.bak", "Mijn.RTF.bak"},
        {"", nullptr, "Zomerblond.rtf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        if (!isOpen("frmAfdrukken"))
            trigger("mnuAfdrukken");
        check("chkPrinterBS")->setChecked(false);
        check("chkNaarBestand")->setChecked(true);
        box("txtAfdNaar")->setText(QString::fromUtf8(c.typed));
        // Unloaded windows are deleted once the event loop runs.
        QPointer<QLineEdit> name = box("txtAfdNaar");
        ok();
        // The dialog is unloaded by OK but not yet deleted, so the box can still be read here.
        ASSERT_FALSE(name.isNull());
        if (c.shown) {
            EXPECT_EQ(name->text(), QString::fromUtf8(c.shown));
        }
        EXPECT_TRUE(QFile::exists(recepten(QString::fromUtf8(c.file))));
        EXPECT_TRUE(fake.messages.empty());
    }
}

TEST_F(PrintDialog, AnExistingFileIsOverwrittenOnlyWhenConfirmed)
{
    const QString target = recepten(QStringLiteral("Zomerblond.rtf"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("oud");
    }
    check("chkPrinterBS")->setChecked(false);
    check("chkNaarBestand")->click();
    // Answering No to the overwrite question keeps the old bytes, builds no scratch copy and
    // leaves the dialog open for another name.
    fake.msgAnswers.push_back(mb::No);
    ok();
    ASSERT_EQ(fake.messages.size(), 1u);
    // The question names the file with native separators.
    EXPECT_EQ(fake.messages[0].prompt, QStringLiteral("Bestand ") + QDir::toNativeSeparators(target)
                                           + QStringLiteral(" bestaat al. Overschrijven?"));
    EXPECT_EQ(bytes(target), "oud");
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("temp/EB.rtf"))));
    EXPECT_TRUE(isOpen("frmAfdrukken"));

    // Chosen in the Save-As dialog, which asked already: no second question.
    fake.clear();
    // The fake Save-As dialog answers with the existing file; since that dialog already asked, OK
    // writes it without a message.
    fake.saveAnswers.push_back(target);
    in<QPushButton>("frmAfdrukken", "cmdAfdSelecteer")->click();
    ASSERT_EQ(fake.saveDialogs.size(), 1u);
    ok();
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_TRUE(bytes(target).startsWith("{\\rtf1"));
}

// The web page and the exchange file go under names the dialog made (its
// default, an added extension, a relative name in Recepten): a file already
// there is replaced only when confirmed, and Nee writes nothing at all.
TEST_F(PrintDialog, ExportsReplaceAnExistingFileOnlyWhenConfirmed)
{
    // typed nullptr leaves the dialog's default name; typed "  " counts as empty and falls back to
    // the default name too.
    struct Case {
        const char *check, *box;
        const char *typed;  // nullptr: the default name
        const char *file;
    } cases[] = {
        {"chkNaarXML", "txtNaarXML", nullptr, "Zomerblond.xml"},
        {"chkNaarXML", "txtNaarXML", "Mijn", "Mijn.xml"},
        {"chkNaarHTML", "txtNaarHTML", nullptr, "Zomerblond.html"},
        {"chkNaarHTML", "txtNaarHTML", "  ", "Zomerblond.html"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        if (!isOpen("frmAfdrukken"))
            trigger("mnuAfdrukken");
        fake.clear();
        const QString target = recepten(QString::fromLatin1(c.file));
        // A file already under the name the dialog will make, so OK must ask before replacing it.
        writeFileBytes(target, "ander recept");
        check("chkPrinterBS")->setChecked(false);
        check("chkNaarBestand")->setChecked(true);
        check(c.check)->setChecked(true);
        if (c.typed)
            box(c.box)->setText(QString::fromLatin1(c.typed));
        fake.msgAnswers = {mb::No};
        ok();
        // Exactly one question, the replace question for the full target path; No leaves every
        // output unwritten, including the report and its scratch copy.
        ASSERT_EQ(fake.prompts(), QStringList{replaceQuestionText(target)});
        EXPECT_EQ(bytes(target), "ander recept");
        EXPECT_FALSE(QFile::exists(recepten(QStringLiteral("Zomerblond.rtf"))));
        EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("temp/EB.rtf"))));
        EXPECT_TRUE(isOpen("frmAfdrukken"));
        // The box now holds the full name the dialog made from what was typed, e.g. "Mijn" becomes
        // Recepten/Mijn.xml.
        EXPECT_EQ(box(c.box)->text(), target);

        fake.clear();
        fake.msgAnswers = {mb::Yes};
        ok();
        EXPECT_EQ(fake.prompts().size(), 1);
        EXPECT_NE(bytes(target), "ander recept");
        // A relative name is placed in Recepten, never in the working directory.
        EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QString::fromLatin1(c.file))));
        // Removes all three outputs so the next case starts with none of them.
        for (const QString &written :
             {target, recepten(QStringLiteral("Zomerblond.rtf")), folder.file(QStringLiteral("temp/EB.rtf"))})
            QFile::remove(written);
    }
}

// With no Save-As answer queued, the fake dialog is cancelled and the typed name stays.
TEST_F(PrintDialog, SaveAsCancelKeepsTheName)
{
    check("chkNaarBestand")->click();
    box("txtAfdNaar")->setText(QStringLiteral("eigen.rtf"));
    in<QPushButton>("frmAfdrukken", "cmdAfdSelecteer")->click();
    EXPECT_EQ(box("txtAfdNaar")->text(), "eigen.rtf");
}

// Each case breaks one thing and presses OK with the screen as output; each expects a message
// titled "Attentie!" in the case's style, the dialog still open and no report window. The session
// and template are restored afterwards, so cases do not affect each other.
TEST_F(PrintDialog, FailuresAreReportedAndTheDialogStays)
{
    // The message given for failures that have no text of their own.
    const QString routine = QStringLiteral("Error in routine cmdAfdOK_Click (frmAfdrukken).");
    struct Case {
        const char *what;
        std::function<void()> breakIt;
        QString message;
        int style;
    } cases[] = {
        {"missing template", [&] { QFile::remove(folder.file(QStringLiteral("Templates/template_EB.rtf"))); }, routine,
         mb::OKOnly},
        {"a folder in the file's place",
         [&] {
             check("chkNaarBestand")->setChecked(true);
             QDir().mkpath(recepten(QStringLiteral("map.rtf")));
             box("txtAfdNaar")->setText(recepten(QStringLiteral("map.rtf")));
             // A folder exists under the chosen name, so OK asks to overwrite; Yes gets past the
             // question to the write that fails.
             fake.msgAnswers.push_back(mb::Yes);
         },
         QStringLiteral("Het bestand ") + recepten(QStringLiteral("map.rtf"))
             + QStringLiteral(" kon niet worden opgeslagen (het is een map)."),
         mb::Exclamation},
        {"a file in a folder that is not there",
         [&] {
             check("chkNaarBestand")->setChecked(true);
             box("txtAfdNaar")->setText(recepten(QStringLiteral("geen map/x.rtf")));
         },
         QStringLiteral("Het bestand ") + recepten(QStringLiteral("geen map/x.rtf"))
             + QStringLiteral(" kon niet worden opgeslagen (de map bestaat niet)."),
         mb::Exclamation},
        {"table out of shape", [&] { session().recipe.Maischschema.redim(0, 4); }, routine, mb::OKOnly},
    };
    const QByteArray shippedTemplate = fileBytes(templateFile());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Copied before breaking, and assigned back after the case.
        const Session saved = session();
        screenOnly();
        fake.clear();
        c.breakIt();
        ok();
        ASSERT_FALSE(fake.messages.empty());
        EXPECT_EQ(fake.messages.back().prompt, c.message);
        EXPECT_EQ(fake.messages.back().title, "Attentie!");
        EXPECT_EQ(fake.messages.back().style, c.style);
        EXPECT_TRUE(isOpen("frmAfdrukken"));
        EXPECT_FALSE(isOpen("frmReport"));
        session() = saved;
        // Removes the folder the second case made; the template is written back for the first
        // case.
        QDir(recepten(QStringLiteral("map.rtf"))).removeRecursively();
        writeTemplate(shippedTemplate);
    }
}

// Screen output opens frmReport without a printer dialog; a second OK after a change rebuilds the
// report from the changed recipe.
TEST_F(PrintDialog, ScreenOutputShowsTheReportAndASecondOkRebuildsIt)
{
    check("chkPrinterBS")->setChecked(false);
    check("chkNaarScherm")->setChecked(true);
    ok();
    ASSERT_TRUE(isOpen("frmReport"));
    EXPECT_TRUE(reportText().contains(QStringLiteral("Brouwschema Zomerblond")));
    EXPECT_EQ(fake.printDialogs, 0);

    session().recipe.Algemeen(0) = QStringLiteral("Winterwarmer");
    trigger("mnuAfdrukken");
    check("chkPrinterBS")->setChecked(false);
    check("chkNaarScherm")->setChecked(true);
    ok();
    ASSERT_TRUE(isOpen("frmReport"));
    EXPECT_TRUE(reportText().contains(QStringLiteral("Brouwschema Winterwarmer")));

    // Without the screen the open report closes.
    trigger("mnuAfdrukken");
    // Reopening restores the printer as the only output; with no print answer queued its dialog is
    // cancelled, and the report window closes.
    ok();  // printer only, cancelled
    EXPECT_FALSE(isOpen("frmReport"));
}

// With nothing checked, OK warns and still closes the dialog.
TEST_F(PrintDialog, NothingCheckedSaysSoAndCloses)
{
    check("chkPrinterBS")->setChecked(false);
    ok();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].prompt, "Niets af te drukken of op te slaan!");
    EXPECT_EQ(fake.messages[0].style, mb::Exclamation);
    EXPECT_FALSE(isOpen("frmAfdrukken"));
}

TEST_F(PrintDialog, HelpAndCancel)
{
    // The help picture opens the dialog's help page; Cancel closes without building the scratch
    // copy.
    QTest::mouseClick(in<QLabel>("frmAfdrukken", "picAfdrukken_Help"), Qt::LeftButton);
    EXPECT_EQ(fake.helpPages, QStringList{"MI_B_Afdrukken.htm"});
    in<QPushButton>("frmAfdrukken", "cmdAfdAnnuleer")->click();
    EXPECT_FALSE(isOpen("frmAfdrukken"));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("temp/EB.rtf"))));
}

// A double brew builds temp/DB.rtf instead of temp/EB.rtf, and its report holds the double-brew
// text.
TEST_F(OutputTest, ADoubleBrewUsesItsOwnTemplateAndScratchCopy)
{
    open("Herfstbok.zlv");
    ASSERT_TRUE(session().app.dubbelBrouw);
    trigger("mnuAfdrukken");
    check("chkPrinterBS")->setChecked(false);
    check("chkNaarScherm")->setChecked(true);
    ok();
    ASSERT_TRUE(isOpen("frmReport"));
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("temp/DB.rtf"))));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("temp/EB.rtf"))));
    EXPECT_TRUE(reportText().contains(QStringLiteral("Doelstelling dunbier:")));
}

// For both samples, every word shown in the report window must be found as a whole word in the
// printed PDF's text.
TEST_F(OutputTest, APrintedReportHoldsWholeWordsForCopyingAndSearching)
{
    for (const char *sample : {"Zomerblond.zlv", "Herfstbok.zlv"}) {
        SCOPED_TRACE(sample);
        open(sample);
        trigger("mnuAfdrukken");
        const QString pdf = printShownToPdf();
        ASSERT_TRUE(fake.messages.empty()) << qPrintable(fake.prompts().join(u'|'));
        const QString shown = reportText();
        // Words where Calibri joins "tt", "ti", "ft" and "fi" into one glyph
        // (a double brew has no boil-time estimate).
        for (const char *word : {"Bitterheid", "Botteldatum", "Geschatte", "kooktijd", "storting"})
            if (!session().app.dubbelBrouw || std::strcmp(word, "Geschatte") != 0) {
                // Checks the words that test the joined letters are shown at all, so their absence
                // from the PDF would be noticed; a double brew skips "Geschatte".
                EXPECT_TRUE(shown.contains(QLatin1String(word))) << word;
            }
        EXPECT_EQ(wordsMissingFromPdf(shown, pdf), QStringList());
        fake.clear();
    }
}

// Stores a 120 by 80 BMP as the sparge curve, then checks the scratch RTF holds it as a PNG
// picture of that size right after the notes, and the shown report holds an image.
TEST_F(PrintDialog, TheSpargeCurveFollowsTheNotes)
{
    QDir().mkpath(folder.file(QStringLiteral("temp")));
    QImage curve(120, 80, QImage::Format_RGB32);
    curve.fill(Qt::darkGreen);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && curve.save(&buffer, "BMP"));
    ASSERT_TRUE(BewaarSpoelcurvePlaatje(session().recipe, bmp));
    check("chkPrinterBS")->setChecked(false);
    check("chkNaarScherm")->setChecked(true);
    ok();
    ASSERT_TRUE(isOpen("frmReport"));
    const QByteArray scratch = bytes(folder.file(QStringLiteral("temp/EB.rtf")));
    const qsizetype notes = scratch.indexOf("Fris en licht kruidig.");
    ASSERT_GE(notes, 0);
    // The picture group starts at the byte where the notes text ends, with nothing between them.
    EXPECT_EQ(scratch.indexOf("{\\pict\\pngblip\\picw120\\pich80"),
              notes + qsizetype(strlen("Fris en licht kruidig.")));
    EXPECT_TRUE(reportText().contains(QChar::ObjectReplacementCharacter));
    EXPECT_TRUE(fake.messages.empty());
}

// A beer name whose picture and key names reach the bound of what the
// whole-file writer can replace: the sparge OK, given twice, writes both
// without a word, and the report shows the curve.
TEST_F(PrintDialog, ALongBeerNameKeepsItsSpargeCurve)
{
    // The curve is only kept with the recipe when this setting is on.
    ASSERT_TRUE(session().app.spoelcurveRecept);
    QDir().mkpath(folder.file(QStringLiteral("temp")));
    // "é" takes two bytes in UTF-8 and "€" three, so the cases grow the names in bytes past the
    // bound in different steps.
    const QString e(u'\u00E9');
    const struct {
        const char *what;
        QString beer;
    } cases[] = {
        {"114 two-byte letters", e.repeated(114)},
        {"one byte and 114 two-byte letters: the key's name at the bound", QStringLiteral("X") + e.repeated(114)},
        {"two bytes and 114 two-byte letters", QStringLiteral("XY") + e.repeated(114)},
        {"118 two-byte letters", e.repeated(118)},
        {"150 two-byte letters", e.repeated(150)},
        {"150 three-byte letters", QString(u'\u20AC').repeated(150)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        session().recipe.Algemeen(0) = c.beer;
        fake.clear();
        // OK given twice, so the second write replaces the files the first one made.
        for (int time = 0; time < 2; ++time) {
            trigger("mnuSpoelen");
            in<QPushButton>("frmSpoelen", "cmdSpoelOK")->click();
        }
        EXPECT_TRUE(fake.messages.empty()) << qPrintable(fake.prompts().join(u'|'));
        EXPECT_TRUE(QFile::exists(SpoelcurvePlaatje(session().recipe)));
        EXPECT_TRUE(QFile::exists(SpoelcurveSleutelBestand(session().recipe)));
        screenOnly();
        // Removes the scratch copy, so its presence afterwards shows this OK built it.
        QFile::remove(folder.file(QStringLiteral("temp/EB.rtf")));
        ok();
        ASSERT_TRUE(isOpen("frmReport"));
        EXPECT_TRUE(bytes(folder.file(QStringLiteral("temp/EB.rtf"))).contains("{\\pict\\pngblip"));
        EXPECT_TRUE(reportText().contains(QChar::ObjectReplacementCharacter));
        EXPECT_TRUE(fake.messages.empty()) << qPrintable(fake.prompts().join(u'|'));
        // Closes the report so the next case opens a fresh window.
        windows().unload(QStringLiteral("frmReport"));
    }
}

namespace {

// The pages of a PDF file as pictures at `dpi`; none without pdftoppm.
QList<QImage> pdfPictures(const QString &pdf, int dpi)
{
    // Runs pdftoppm to write one PNG per page next to the PDF, then reads them back in file name
    // order as RGB32 images.
    QList<QImage> pages;
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        return pages;
    const QString prefix = pdf + QStringLiteral("-blad");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf, prefix});
    p.waitForFinished(60000);
    QFileInfoList files = QFileInfo(prefix).dir().entryInfoList(
        {QFileInfo(prefix).fileName() + QStringLiteral("-*.png")}, QDir::Files, QDir::Name);
    for (const QFileInfo &file : files)
        pages << QImage(file.filePath()).convertToFormat(QImage::Format_RGB32);
    return pages;
}

// The right edge of what is printed on `page`: the last column not white.
int inkRight(const QImage &page)
{
    // Scans columns from the right; a pixel counts as ink when its grey value is below 240. A
    // blank page gives -1.
    for (int x = page.width() - 1; x >= 0; --x)
        for (int y = 0; y < page.height(); ++y)
            if (qGray(page.pixel(x, y)) < 240)
                return x;
    return -1;
}

// The lowest row of `page` above `y` that holds ink; -1 when none does.
int inkAbove(const QImage &page, int y)
{
    // Scans rows upward from just above y, returning the first row with a pixel darker than grey
    // 240.
    for (int row = y - 1; row >= 0; --row)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, row)) < 240)
                return row;
    return -1;
}

// Where `colour` fills `page` (in runs of a few pixels, so not where the
// edge of a letter happens to take it).
QRect area(const QImage &page, const QColor &colour)
{
    // A pixel matches when its red, green and blue differences from colour add up to less than 24.
    const auto near = [&colour](QRgb c) {
        return std::abs(qRed(c) - colour.red()) + std::abs(qGreen(c) - colour.green())
                   + std::abs(qBlue(c) - colour.blue())
               < 24;
    };
    // A pixel counts only once Run pixels in a row match, and then the whole run is added: matches
    // at x = 10 to 15 give run 6 at x = 15, adding a rectangle from x = 10, 6 wide.
    constexpr int Run = 6;
    QRect found;
    for (int y = 0; y < page.height(); ++y) {
        int run = 0;
        for (int x = 0; x < page.width(); ++x) {
            run = near(page.pixel(x, y)) ? run + 1 : 0;
            // Adding with |= grows found to the bounding rectangle of every run.
            if (run >= Run)
                found |= QRect(x - Run + 1, y, Run, 1);
        }
    }
    return found;
}

}  // namespace

// The sparge curve as the brewer keeps it (the sparge dialog's OK with
// "Spoelcurve bij Recept" checked), printed with the report on A4: the
// picture is scaled down to the text's width, keeping its proportions, and
// stands whole on one page; nothing reaches past the right margin. On
// screen the picture keeps its size.
TEST_F(PrintDialog, TheSpargeCurvePrintsWithinTheMargins)
{
    // Keeps the curve through the sparge dialog's own OK, prints the shown report to an A4 PDF,
    // then checks the screen copy and the printed pages.
    ASSERT_TRUE(session().app.spoelcurveRecept);
    QDir().mkpath(folder.file(QStringLiteral("temp")));
    trigger("mnuSpoelen");
    QWidget *spoelen = windows().find(QStringLiteral("frmSpoelen"));
    ASSERT_TRUE(spoelen);
    // The curve's size on screen is the sparge dialog's size; the shown image must keep this
    // width.
    const QSize picture = spoelen->size();
    in<QPushButton>("frmSpoelen", "cmdSpoelOK")->click();
    ASSERT_TRUE(QFile::exists(paths::spoelcurveFile(QStringLiteral("Zomerblond"))));
    if (!isOpen("frmAfdrukken"))
        trigger("mnuAfdrukken");
    const QString pdf = printShownToPdf();
    ASSERT_TRUE(fake.messages.empty()) << qPrintable(fake.prompts().join(u'|'));
    QTextDocument *shown = in<QTextEdit>("frmReport", "rtbReport")->document();
    for (QTextBlock b = shown->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                EXPECT_EQ(it.fragment().charFormat().toImageFormat().width(), picture.width()) << "shown whole";
            }

    constexpr int Dpi = 40;
    const QList<QImage> pages = pdfPictures(pdf, Dpi);
    if (pages.isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/install-deps.sh test)";
    // A4 is 210 mm wide and the text may reach 20 mm from the left edge less; at 40 dpi (210 − 20)
    // / 25.4 × 40 ≈ 299.2, rounded to 299, with one pixel of slack below.
    const int rightMargin = qRound((210 - 20) / 25.4 * Dpi);
    int withPicture = 0;
    for (int i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_LE(inkRight(pages[i]), rightMargin + 1);
        // A page counts as holding the curve when MainBackColor fills an area at least 20 pixels
        // wide on it.
        const QRect curve = area(pages[i], MainBackColor());
        if (curve.width() < 20)
            continue;
        ++withPicture;
        // The printed picture keeps the proportions it has on screen, within 0.05.
        EXPECT_NEAR(double(curve.width()) / curve.height(), double(picture.width()) / picture.height(), 0.05);
        // Right below the notes it follows: no blank of a line's height or
        // more between them (a line of text is about 7 pixels here).
        const int notes = inkAbove(pages[i], curve.top());
        EXPECT_GE(notes, 0);
        EXPECT_LT(curve.top() - notes, 7);
    }
    // Exactly one page holds the picture, so it is not split over two.
    EXPECT_EQ(withPicture, 1);
}

// The report over several pages: each line of it printed once, none lost,
// none at the foot of a page and again at the head of the next.
TEST_F(OutputTest, EachLineOfAPrintedReportStandsOnOnePage)
{
    // Prints each sample and reads it back page by page, checking no line is repeated across a
    // page break and that the letters of all pages together equal the shown report.
    for (const char *sample : {"Zomerblond.zlv", "Herfstbok.zlv"}) {
        SCOPED_TRACE(sample);
        open(sample);
        trigger("mnuAfdrukken");
        const QString pdf = printShownToPdf();
        ASSERT_TRUE(fake.messages.empty()) << qPrintable(fake.prompts().join(u'|'));
        bool found = false;
        const QString info = toolText(QStringLiteral("pdfinfo"), {pdf}, &found);
        if (!found)
            GTEST_SKIP() << "poppler-utils is not installed (scripts/install-deps.sh test)";
        // The page count from pdfinfo; the test needs more than one page to check any break.
        const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
        ASSERT_GT(pages, 1);
        QStringList words;
        QString lastLine;
        for (int page = 1; page <= pages; ++page) {
            const QString n = QString::number(page);
            QStringList lines =
                toolText(QStringLiteral("pdftotext"),
                         {QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf, QStringLiteral("-")}, &found)
                    .split(u'\n');
            for (QString &line : lines)
                line = line.simplified();
            lines.removeAll(QString());
            // Removes empty lines and the line that is only the page number, so only report lines
            // are compared.
            lines.removeAll(n);  // the page number
            ASSERT_FALSE(lines.isEmpty()) << page << " of " << pages;
            // A page's first line equal to the previous page's last line would mean one line
            // printed on both pages.
            EXPECT_NE(lines.first(), lastLine) << "page " << page;
            lastLine = lines.last();
            // Only the letter runs are kept, so line breaks, digits and punctuation placed
            // differently on paper and screen do not count.
            words += lines.join(u' ').split(QRegularExpression(QStringLiteral("\\P{L}+")), Qt::SkipEmptyParts);
        }
        EXPECT_EQ(words.join(u' '),
                  reportText().split(QRegularExpression(QStringLiteral("\\P{L}+")), Qt::SkipEmptyParts).join(u' '));
        fake.clear();
    }
}

// The printer dialog set to a strip of paper, 210 × 42 mm, with no room
// for a line between its margins: the report is refused naming the paper,
// no PDF is written, the report window shows the report as before.
TEST_F(PrintDialog, APaperTooSmallForALineIsNamedAndNothingIsPrinted)
{
    // Replaces the fake printer setup with one on a 210 by 42 mm page, and puts the previous setup
    // back when it goes out of scope.
    struct StripOfPaper {
        FakeServices::PdfPrinterSetup saved = FakeServices::pdfPrinterSetup;
        StripOfPaper()
        {
            FakeServices::pdfPrinterSetup = [](QPrinter &printer, const QString &pdf) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                printer.setPageSize(QPageSize(QSizeF(210, 42), QPageSize::Millimeter));
            };
        }
        ~StripOfPaper() { FakeServices::pdfPrinterSetup = saved; }
    } strip;
    const QString pdf = printShownToPdf();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].prompt, QStringLiteral("Het papier 210 × 42 mm is te klein: tussen de marges past geen "
                                                      "regel van de tekst. Er is geen brouwschema afgedrukt."));
    EXPECT_EQ(fake.messages[0].title, "Attentie!");
    // The refusal comes before any page is written, so no PDF file exists.
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(isOpen("frmAfdrukken"));
    ASSERT_TRUE(isOpen("frmReport"));
    EXPECT_TRUE(reportText().contains(QStringLiteral("Brouwschema Zomerblond")));
}

// XML only: no printer dialog, and a name typed without an extension gets ".xml".
TEST_F(PrintDialog, TheXmlRowExportsAfterTheReport)
{
    check("chkPrinterBS")->setChecked(false);
    check("chkNaarXML")->click();
    EXPECT_EQ(box("txtNaarXML")->text(), recepten(QStringLiteral("Zomerblond.xml")));
    box("txtNaarXML")->setText(recepten(QStringLiteral("uitwisseling")));
    ok();
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(fake.printDialogs, 0);
    EXPECT_FALSE(isOpen("frmAfdrukken"));
    const QByteArray xml = bytes(recepten(QStringLiteral("uitwisseling.xml")));
    EXPECT_TRUE(xml.startsWith("<?xml")) << xml.left(80).constData();
    EXPECT_TRUE(xml.contains("Zomerblond"));
}

// HTML only: a ".htm" name from the Save-As dialog is kept, and the page is written without
// building the report.
TEST_F(PrintDialog, TheHtmlRowWritesThePageBeforeTheXmlFile)
{
    check("chkPrinterBS")->setChecked(false);
    check("chkNaarHTML")->click();
    EXPECT_EQ(box("txtNaarHTML")->text(), recepten(QStringLiteral("Zomerblond.html")));
    // A name from the Save-As filter keeps its ".htm".
    fake.saveAnswers.push_back(recepten(QStringLiteral("blond.htm")));
    in<QPushButton>("frmAfdrukken", "cmdNaarHTML")->click();
    EXPECT_EQ(box("txtNaarHTML")->text(), recepten(QStringLiteral("blond.htm")));
    ok();
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(fake.printDialogs, 0);
    EXPECT_FALSE(isOpen("frmAfdrukken"));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("temp/EB.rtf"))));  // no report built
    const QByteArray page = bytes(recepten(QStringLiteral("blond.htm")));
    EXPECT_TRUE(page.startsWith("<HTML>\r\n<HEAD>\r\n")) << page.left(80).constData();
    EXPECT_TRUE(page.contains("<font size=4 align=center>Zomerblond</font>"));
}

// The page goes under a folder that does not exist, so its write fails with a message naming the
// path plus ".html"; the XML file is still written under its default name.
TEST_F(PrintDialog, AFailedPageIsReportedAndTheXmlFileStillWritten)
{
    check("chkPrinterBS")->setChecked(false);
    check("chkNaarHTML")->click();
    check("chkNaarXML")->click();
    const QString nowhere = recepten(QStringLiteral("geen/map/blond"));
    box("txtNaarHTML")->setText(nowhere);
    ok();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].prompt,
              QStringLiteral("Error in het aanmaken van ") + nowhere + QStringLiteral(".html"));
    EXPECT_EQ(fake.messages[0].title, "Attentie!");
    EXPECT_FALSE(isOpen("frmAfdrukken"));
    EXPECT_TRUE(bytes(recepten(QStringLiteral("Zomerblond.xml"))).startsWith("<?xml"));
}

TEST_F(PrintDialog, ATemplateTooLargeEmptyOrNotRtfIsNamedAndNothingIsWritten)
{
    const QByteArray shipped = bytes(templateFile());
    // why is the end of the message after the template's name; the first case is one byte past
    // MaxReportTemplateSize, the last puts four bytes before the shipped template so it no longer
    // starts like RTF.
    struct Case {
        const char *what;
        QByteArray rtf;
        const char *why;
    } cases[] = {
        {"one byte past the bound", oneLineTemplate(MaxReportTemplateSize + 1),
         " is groter dan 4 MB en wordt niet gelezen!"},
        {"empty", QByteArray(), " is leeg!"},
        {"plain text", "Brouwschema #Brouwschema#\r\n", " is geen RTF-bestand!"},
        {"a word processor's own format", QByteArray("PK\x03\x04", 4) + shipped, " is geen RTF-bestand!"},
    };
    // Screen and file both checked; the file's default name is read once, so each case can check
    // nothing was written there.
    check("chkNaarScherm")->setChecked(true);
    check("chkNaarBestand")->click();
    const QString target = box("txtAfdNaar")->text();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeTemplate(c.rtf);
        fake.clear();
        ok();
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_EQ(fake.messages[0].prompt, QStringLiteral("Het sjabloon ") + QDir::toNativeSeparators(templateFile())
                                               + QLatin1String(c.why)
                                               + QStringLiteral(" Er is geen brouwschema gemaakt."));
        EXPECT_EQ(fake.messages[0].title, "Attentie!");
        EXPECT_EQ(fake.messages[0].style, mb::Exclamation);
        EXPECT_EQ(fake.printDialogs, 0);
        EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("temp/EB.rtf"))));
        EXPECT_FALSE(QFile::exists(target));
        EXPECT_FALSE(isOpen("frmReport"));
        EXPECT_TRUE(isOpen("frmAfdrukken"));
    }
}

// Templates at the size bound in two shapes: the shipped paragraphs repeated, and one long
// unbroken line.
TEST_F(PrintDialog, TheLargestTemplateOfEachShapeIsShown)
{
    const QByteArray shipped = bytes(templateFile());
    // The body runs from the first "\pard" to just before the last closing brace; the header
    // before it is kept once.
    const qsizetype bodyFrom = shipped.indexOf("\\pard"), bodyTo = shipped.lastIndexOf('}');
    const QByteArray body = shipped.mid(bodyFrom, bodyTo - bodyFrom);
    QByteArray repeated = shipped.left(bodyFrom);
    // Adds a copy only while the header, the copies so far, one more copy and the closing brace
    // fit the bound, so the result never exceeds MaxReportTemplateSize.
    while (repeated.size() + body.size() + 1 <= MaxReportTemplateSize)
        repeated += body;
    repeated += '}';
    struct Case {
        const char *what;
        QByteArray rtf;
    } cases[] = {
        {"the shipped paragraphs repeated up to the bound", repeated},
        {"one line of 2 MB", oneLineTemplate(2 * 1024 * 1024)},
        {"one line at the bound", oneLineTemplate(MaxReportTemplateSize)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeTemplate(c.rtf);
        screenOnly();
        fake.clear();
        ok();
        EXPECT_TRUE(fake.messages.empty());
        ASSERT_TRUE(isOpen("frmReport"));
        QString text = reportText();
        // Only the one-line cases start with "{\rtf1 x"; the repeated case starts with the shipped
        // header.
        if (c.rtf.startsWith("{\\rtf1 x")) {
            EXPECT_EQ(bytes(folder.file(QStringLiteral("temp/EB.rtf"))), c.rtf);
            // Laid out in pieces, with nothing but invisible breaks added.
            text.remove(QChar(0x200B));
            text.remove(QLatin1Char('\n'));
            // The wrapper "{\rtf1 " and "}" take 8 bytes, so the text is size − 8 x's.
            EXPECT_EQ(text, QString(c.rtf.size() - 8, QLatin1Char('x')));
        } else {
            EXPECT_TRUE(text.startsWith(QStringLiteral("Brouwschema Zomerblond\n"))) << qPrintable(text.left(80));
            // Only the first occurrence of a field is filled.
            EXPECT_EQ(text.count(QStringLiteral("Brouwschema Zomerblond")), 1);
            // Every later copy of the field is left as "#Brouwschema#", over 1000 times in a
            // template this size.
            EXPECT_GT(text.count(QStringLiteral("#Brouwschema#")), 1000);
        }
    }
}

// Text layout stalls for good on a document taller than it can represent:
// a template whose report could lay out that tall is refused at once, one
// just short of it is shown.
TEST_F(PrintDialog, ATemplateTooTallToLayOutIsNamedAndOneJustShortIsShown)
{
    // A minimal RTF document with unit repeated count times before the closing brace.
    const auto repeated = [](const QByteArray &unit, int count) {
        QByteArray rtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Calibri;}}\\f0\\fs20 ");
        for (int i = 0; i < count; ++i)
            rtf += unit;
        return rtf + '}';
    };
    // Only the 300,000 line breaks are shown; each other case lays out taller and is refused with
    // one message.
    struct Case {
        const char *what;
        QByteArray rtf;
        bool shown;
    } cases[] = {
        {"300,000 line breaks", repeated("\\line ", 300000), true},
        {"450,000 line breaks", repeated("\\line ", 450000), false},
        {"390,000 empty paragraphs", repeated("\\par ", 390000), false},
        {"2,200 paragraphs with 3000 points of spacing after each", repeated("\\sa60000 x\\par ", 2200), false},
        {"30,000 lines at 300 points", repeated("\\fs600 x\\line ", 30000), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeTemplate(c.rtf);
        screenOnly();
        // Removes the scratch copy, so a refused build can be seen to write none.
        QFile::remove(folder.file(QStringLiteral("temp/EB.rtf")));
        fake.clear();
        ok();
        if (c.shown) {
            EXPECT_TRUE(fake.messages.empty());
            ASSERT_TRUE(isOpen("frmReport"));
            EXPECT_GE(in<QTextEdit>("frmReport", "rtbReport")->document()->characterCount(), 300000);
            EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("temp/EB.rtf"))));
            // Deletes the large report before the next case.
            windows().unload(QStringLiteral("frmReport"));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            continue;
        }
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_EQ(
            fake.messages[0].prompt,
            QStringLiteral("Het sjabloon ") + QDir::toNativeSeparators(templateFile())
                + QStringLiteral(" geeft een brouwschema dat te lang is om te tonen! Er is geen brouwschema gemaakt."));
        EXPECT_EQ(fake.messages[0].style, mb::Exclamation);
        EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("temp/EB.rtf"))));
        EXPECT_FALSE(isOpen("frmReport"));
        EXPECT_TRUE(isOpen("frmAfdrukken"));
    }
}

// An edit is held to the bound the template was read under: pasting the
// tallest report shown after itself is refused with a beep and the text stays
// as it was; a short paste is taken.
TEST_F(PrintDialog, AnEditCannotPushTheReportPastItsBound)
{
    // 300,000 line breaks between "Begin" and "Einde", the tallest report the previous test shows.
    QByteArray rtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Calibri;}}\\f0\\fs20 Begin");
    for (int i = 0; i < 300000; ++i)
        rtf += "\\line ";
    writeTemplate(rtf + "Einde}");
    screenOnly();
    ok();
    ASSERT_TRUE(fake.messages.empty());
    ASSERT_TRUE(isOpen("frmReport"));
    auto *report = in<QTextEdit>("frmReport", "rtbReport");
    report->setFocus();
    const int characters = report->document()->characterCount();
    fake.clear();
    // Select all, copy, go to the end and paste: the paste would double the text, so it is refused
    // with one beep and the text keeps its length.
    QTest::keyClick(report, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(report, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(report, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(report, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(fake.beeps, 1);
    EXPECT_EQ(report->document()->characterCount(), characters);
    EXPECT_TRUE(report->toPlainText().endsWith(QStringLiteral("Einde")));

    // The same paste over the whole text replaces it.
    QTest::keyClick(report, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(report, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(fake.beeps, 1);
    EXPECT_EQ(report->document()->characterCount(), characters);

    // A short paste at the start is taken without a beep.
    QApplication::clipboard()->setText(QStringLiteral("Nagisting "));
    QTest::keyClick(report, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(report, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(fake.beeps, 1);
    EXPECT_TRUE(report->toPlainText().startsWith(QStringLiteral("Nagisting Begin")));
}

// A report that cannot be shown or printed says why in a message.
TEST_F(PrintDialog, AReportThatCannotBeShownOrPrintedSaysWhy)
{
    // Shown before any build: the window reads the single-brew template.
    writeTemplate(QByteArray());
    // Loaded without a build, so showing the window reads the empty single-brew template and names
    // it.
    auto *report = windows().load<frmReport>(QStringLiteral("frmReport"));
    ASSERT_NE(report, nullptr);
    windows().show(QStringLiteral("frmReport"));
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].prompt, QStringLiteral("Het sjabloon ") + QDir::toNativeSeparators(templateFile())
                                           + QStringLiteral(" is leeg! Er is geen brouwschema gemaakt."));

    // Printed without its scratch copy: named, and no printer dialog.
    fake.clear();
    const QString scratch = folder.file(QStringLiteral("temp/EB.rtf"));
    QFile::remove(scratch);
    // Printing with the scratch copy removed names the missing file and opens no printer dialog.
    report->PrintRapport();
    EXPECT_EQ(fake.printDialogs, 0);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].prompt, QStringLiteral("Het brouwschema ") + QDir::toNativeSeparators(scratch)
                                           + QStringLiteral(" is niet gevonden! Er is geen brouwschema afgedrukt."));
    EXPECT_EQ(fake.messages[0].title, "Attentie!");
}

// Typed text in the report is replaced by the next build, even when the recipe has not changed.
TEST_F(PrintDialog, AnEditedReportIsReplacedByTheNextBuild)
{
    check("chkPrinterBS")->setChecked(false);
    check("chkNaarScherm")->setChecked(true);
    ok();
    ASSERT_TRUE(isOpen("frmReport"));
    auto *report = in<QTextEdit>("frmReport", "rtbReport");
    const QString built = report->toPlainText();
    QTest::keyClicks(report, QStringLiteral("eigen tekst "));
    ASSERT_NE(report->toPlainText(), built);
    // The same recipe gives the same report, which is read again all the same.
    trigger("mnuAfdrukken");
    check("chkPrinterBS")->setChecked(false);
    check("chkNaarScherm")->setChecked(true);
    ok();
    EXPECT_EQ(reportText(), built);
    // Typing can be undone, the build cannot.
    QTest::keyClicks(report, QStringLiteral("z"));
    report->undo();
    EXPECT_EQ(reportText(), built);
    // Undoing the typed "z" gives the built text back, and no further undo is left: the build
    // itself cannot be undone.
    EXPECT_FALSE(report->document()->isUndoAvailable());
}

// The default output: the report is read and printed before its window was
// ever shown, so before the box has a width of its own. The largest template
// prints some 1,500 pages; under AddressSanitizer one of a sixteenth of that
// size prints.
TEST_F(PrintDialog, TheLargestOneLineTemplatePrints)
{
    // The printer stays the only output from SetUp, so the report is built and printed without its
    // window being shown; under AddressSanitizer the template is a sixteenth of the bound.
    writeTemplate(oneLineTemplate(UnderAddressSanitizer ? MaxReportTemplateSize / 16 : MaxReportTemplateSize));
    const QString pdf = folder.file(QStringLiteral("rapport.pdf"));
    fake.printAnswers.push_back(pdf);
    ok();
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(fake.printDialogs, 1);
    EXPECT_FALSE(isOpen("frmReport"));
    EXPECT_TRUE(bytes(pdf).startsWith("%PDF"));
}
