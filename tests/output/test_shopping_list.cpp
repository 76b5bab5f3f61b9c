/*
 * Tests of the shopping list command. The fixture fills the session with a Tripel's recipe fields
 * and schedule captions. Each test then triggers "mnuShoppingList" and checks three things: the
 * CP1252 file written under temp, the files and messages the fake services recorded, and in one
 * test the real text window and its printout. tripel() must run before the trigger, because the
 * command reads the file name, the double-brew flag, the targets and the captions from the
 * session. listFile and crlf give the expected path and bytes.
 */
#include "mainwindow/test_filecommands_fixture.h"

#include "core/Cp1252.h"
#include "platform/Printing.h"
#include "platform/QtServices.h"
#include "output_support.h"
#include "support/widgets/ModalCloser.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>

namespace mostarium::test {
namespace {

// The main window with its commands wired; a hand-made Tripel whose schedule
// captions hold what the list cuts.
class ShoppingListTest : public FileCommandsTest {
protected:
    static QByteArray bytes(const QString &path) { return fileBytes(path); }
    // Captions carry what the list cuts: the leading percentage of a grain line and the "; time"
    // tail of a hop line. Slots such as lbl_StIngred[2], Toevoegingen(0) and Gistkeuze(1) stay
    // empty, and the expected lists show empty entries are skipped. Doelstellingen(1) gives the
    // litres in the heading; Doelstellingen(6) gives the second beer's litres in double brew.
    void tripel(const QString &fileName, bool doubleBrew)
    {
        Session &s = session();
        // An empty name leaves the session without a recipe file, which
        // RecipeWithoutFileDoesNothingSilently relies on.
        s.app.fileName = fileName.isEmpty() ? QString() : folder.file(QStringLiteral("Recepten/") + fileName);
        s.app.dubbelBrouw = doubleBrew;
        s.recipe.Algemeen.redim(5);
        s.recipe.Algemeen(0) = QStringLiteral("Tripel");
        s.recipe.Doelstellingen.redim(10);
        s.recipe.Doelstellingen(1) = 20.0f;
        s.recipe.Doelstellingen(6) = 15.0f;
        s.view.lbl_StIngred[0].text = QStringLiteral("85%  6.00 kg Pilsmout");
        s.view.lbl_StIngred[1].text = QStringLiteral("10%  0.70 kg Münchener mout");
        s.view.lbl_StIngred[3].text = QStringLiteral("kandijsuiker 0.35 kg");
        s.view.lbl_Ahop[0].text = QStringLiteral("20 g Saaz 3.5%; 10 min");
        s.view.lbl_Bhop[1].text = QStringLiteral("35 g Hallertauer Magnum 12%; 60 min");
        // lbl_Bhop2 only reaches the list in double brew; the single-brew expectation has no line
        // for Styrian Goldings.
        s.view.lbl_Bhop2[0].text = QStringLiteral("10 g Styrian Goldings");
        s.recipe.Toevoegingen.redim(5);
        s.recipe.Toevoegingen(1) = QStringLiteral("5 g korianderzaad");
        s.recipe.Toevoegingen(4) = QStringLiteral("2 g sinaasappelschil");
        s.recipe.Gistkeuze.redim(3);
        s.recipe.Gistkeuze(0) = QStringLiteral("Wyeast 3787");
        s.recipe.Gistkeuze(2) = QStringLiteral("SafAle S-04");
    }
    QString listFile(const char *base) const
    {
        // Only the recipe's base name varies, so each test can name the list it expects, e.g.
        // "Tripel" gives temp/ShoppingList_Tripel.txt.
        return folder.file(QStringLiteral("temp/ShoppingList_") + QLatin1String(base) + QStringLiteral(".txt"));
    }
    static QByteArray crlf(const QStringList &lines)
    {
        // Every line, the last included, ends in CRLF; {"a", "b"} becomes "a\r\nb\r\n", encoded as
        // CP1252, so the comparison is byte for byte.
        return cp1252::encode(lines.join(QStringLiteral("\r\n")) + "\r\n");
    }
};

TEST_F(ShoppingListTest, SingleBrewListIsWrittenAndShown)
{
    tripel(QStringLiteral("Tripel.zlv"), false);
    // Without a supplier list nothing follows the yeasts.
    ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("Templates/Leveranciers.txt"))));
    trigger("mnuShoppingList");
    EXPECT_TRUE(fake.messages.empty()) << qPrintable(fake.prompts().join(u'|'));
    // Exactly one file was handed to the viewer, and it is the list just written.
    ASSERT_EQ(fake.textFiles, QStringList{listFile("Tripel")});
    EXPECT_EQ(bytes(listFile("Tripel")), crlf({"Shopping List for 20 L Tripel",
                                               "",
                                               "",
                                               "Benodigdheden storting:",
                                               "- 6.00 kg Pilsmout",
                                               "- 0.70 kg Münchener mout",
                                               "- kandijsuiker 0.35 kg",
                                               "",
                                               "Benodigdheden aromahop:",
                                               "- 20 g Saaz 3.5%",
                                               "",
                                               "Benodigdheden bitterhop:",
                                               "- 35 g Hallertauer Magnum 12%",
                                               "",
                                               "Toevoegingen:",
                                               "- 5 g korianderzaad",
                                               "- 2 g sinaasappelschil",
                                               "",
                                               "Gist:",
                                               "- Wyeast 3787",
                                               "- SafAle S-04"}));
    // The list holds "ü" as the single CP1252 byte 0xFC, not the two bytes UTF-8 would write.
    EXPECT_TRUE(bytes(listFile("Tripel"))
                    .contains("M\xfc"
                              "nchener"));
}

TEST_F(ShoppingListTest, DoubleBrewHasBeerTwoHopsAndTheSuppliersAfterFiveEmptyLines)
{
    tripel(QStringLiteral("Tripel.zlv"), true);
    // 22.5 keeps its decimal in the heading, while 20 in the single-brew test shows none.
    session().recipe.Doelstellingen(1) = 22.5f;
    // With both additions cleared, the "Toevoegingen:" heading still appears, followed directly by
    // its empty line.
    session().recipe.Toevoegingen(1).clear();
    session().recipe.Toevoegingen(4).clear();
    QFile f(folder.file(QStringLiteral("Templates/Leveranciers.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // LF and CRLF endings mixed, an empty line between, and CP1252 bytes for "één": the list keeps
    // the empty line and ends every supplier line in CRLF.
    f.write("Brouwland, Beverlo\n\nDe Bierwinkel \xe9\xe9n\r\n");
    f.close();
    trigger("mnuShoppingList");
    EXPECT_TRUE(fake.messages.empty()) << qPrintable(fake.prompts().join(u'|'));
    EXPECT_EQ(bytes(listFile("Tripel")), crlf({"Shopping List for 22.5 L Tripel + 15 L dunbier",
                                               "",
                                               "",
                                               "Benodigdheden storting:",
                                               "- 6.00 kg Pilsmout",
                                               "- 0.70 kg Münchener mout",
                                               "- kandijsuiker 0.35 kg",
                                               "",
                                               "Benodigdheden aromahop:",
                                               "- 20 g Saaz 3.5%",
                                               "",
                                               "Benodigdheden bitterhop:",
                                               "- 35 g Hallertauer Magnum 12%",
                                               "",
                                               "Benodigdheden aromahop dunbier:",
                                               "",
                                               "Benodigdheden bitterhop dunbier:",
                                               "- 10 g Styrian Goldings",
                                               "",
                                               "Toevoegingen:",
                                               "",
                                               "Gist:",
                                               "- Wyeast 3787",
                                               "- SafAle S-04",
                                               "",
                                               "",
                                               "",
                                               "",
                                               "",
                                               "Brouwland, Beverlo",
                                               "",
                                               "De Bierwinkel één"}));
}

TEST_F(ShoppingListTest, ShippedSupplierNoteFollowsTheYeasts)
{
    tripel(QStringLiteral("Tripel.zlv"), false);
    // The supplier note shipped in the test folder, not one written by the test.
    const QByteArray note = bytes(folder.file(QStringLiteral("Templates/Leveranciers.txt")));
    ASSERT_FALSE(note.isEmpty());
    // Only when decoding and re-encoding gives the same bytes can the raw note be compared with
    // the tail of the list.
    EXPECT_EQ(cp1252::encode(cp1252::decode(note)), note) << "the note reads as it is written";
    trigger("mnuShoppingList");
    EXPECT_TRUE(fake.messages.empty()) << qPrintable(fake.prompts().join(u'|'));
    const QByteArray list = bytes(listFile("Tripel"));
    // The CRLF ending the last yeast line plus five empty lines, then the note byte for byte.
    EXPECT_TRUE(list.endsWith("- SafAle S-04\r\n\r\n\r\n\r\n\r\n\r\n" + note)) << list.constData();
}

// The brewer's supplier list as any editor saves it: its letters reach the
// list file as written (the list's code page holds "è", "—" and "ß"; a letter
// it cannot hold becomes its nearest) and the text window shows them.
TEST_F(ShoppingListTest, TheSupplierListReachesTheListAndItsWindowAsWritten)
{
    const QString first = QString::fromUtf8("Bières et Brasseurs — Gaß, Straße 3");
    const struct {
        const char *editor;
        QByteArray bytes;
        // For the CP1252 case the source file was made by cp1252::encode, so "Ód?" is what that
        // file already holds and the list keeps.
        QString second;  // the second line as the list keeps it
    } cases[] = {
        {"UTF-8", (first + QString::fromUtf8("\nBrouwerij Łódź\n")).toUtf8(), QString::fromUtf8("Brouwerij Lódz")},
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF" + (first + QString::fromUtf8("\r\nBrouwerij Łódź\r\n")).toUtf8(),
         QString::fromUtf8("Brouwerij Lódz")},
        {"Windows-1252", cp1252::encode(first + QString::fromUtf8("\r\nBrouwerij Ódź\r\n")),
         QString::fromUtf8("Brouwerij Ód?")},
    };
    tripel(QStringLiteral("Tripel.zlv"), false);
    // The recipe stays the same across cases; only the supplier file changes, and fake.clear at
    // the end resets the recorded messages.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.editor);
        writeFileBytes(folder.file(QStringLiteral("Templates/Leveranciers.txt")), c.bytes);
        trigger("mnuShoppingList");
        EXPECT_TRUE(fake.messages.empty()) << qPrintable(fake.prompts().join(u'|'));
        const QByteArray list = bytes(listFile("Tripel"));
        EXPECT_TRUE(list.endsWith("- SafAle S-04\r\n\r\n\r\n\r\n\r\n\r\n" + crlf({first, c.second})))
            << list.constData();

        // The program's own text window, as the brewer sees the list, and
        // on paper as its "Afdrukken" prints it.
        QtServices real;
        QString shown;
        const QString pdf = folder.file(QStringLiteral("lijst.pdf"));
        // The callback runs once the modal window's event loop is turning, since showTextFile does
        // not return until the window is closed. The callback reads the text, prints it to PDF,
        // and closes the window so the call can return.
        QTimer::singleShot(0, [&shown, &pdf] {
            QWidget *window = QApplication::activeModalWidget();
            ASSERT_NE(window, nullptr);
            auto *text = window->findChild<QPlainTextEdit *>(QStringLiteral("txtTekst"));
            ASSERT_NE(text, nullptr);
            shown = text->toPlainText();
            QPrinter printer;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            QString error;
            // printTextWhole reports its failure text through error, shown in the test output.
            EXPECT_TRUE(printTextWhole(printer, *text->document(), &error)) << qPrintable(error);
            window->close();
        });
        ModalCloser closer;  // should the window not be found
        ASSERT_TRUE(real.showTextFile(listFile("Tripel")));
        // The window's plain text uses "\n" where the file has CRLF.
        EXPECT_TRUE(shown.endsWith(first + u'\n' + c.second + u'\n')) << qPrintable(shown);
        bool found = false;
        // pdftotext writes to standard output with "-". When the tool is not installed, found
        // stays false and the paper checks are skipped.
        const QString paper = toolText(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, &found);
        if (found) {
            EXPECT_TRUE(paper.contains(first)) << qPrintable(paper);
            EXPECT_TRUE(paper.contains(c.second)) << qPrintable(paper);
        }
        fake.clear();
    }
}

TEST_F(ShoppingListTest, ListNameFollowsTheRecipeFile)
{
    const struct {
        const char *recipe;
        const char *base;
    } cases[] = {
        {"Mijn.Tripel.zlv", "Mijn.Tripel"},  // only the last extension is cut
        {"Tripel", "Tripel"},                // no "." at all: used whole
    };
    for (const auto &c : cases) {
        // Cleared first so textFiles holds only this case's list.
        fake.clear();
        tripel(QLatin1String(c.recipe), false);
        trigger("mnuShoppingList");
        EXPECT_TRUE(fake.messages.empty()) << c.recipe;
        EXPECT_EQ(fake.textFiles, QStringList{listFile(c.base)}) << c.recipe;
        EXPECT_TRUE(QFileInfo::exists(listFile(c.base))) << c.recipe;
    }
}

TEST_F(ShoppingListTest, RecipeWithoutFileDoesNothingSilently)
{
    // No file name: no message, no window, and no ShoppingList_* file in temp.
    tripel(QString(), false);
    trigger("mnuShoppingList");
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_TRUE(fake.textFiles.empty());
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("temp"))).entryList({"ShoppingList_*"}).isEmpty());
}

TEST_F(ShoppingListTest, ListThatCannotBeWrittenIsNotShown)
{
    tripel(QStringLiteral("Tripel.zlv"), false);
    // A folder at the list's path makes the write fail, and the message names it as a folder.
    ASSERT_TRUE(QDir().mkpath(listFile("Tripel")));  // a folder in the list's place
    trigger("mnuShoppingList");
    EXPECT_EQ(fake.prompts(), QStringList{QStringLiteral("Het bestand ") + listFile("Tripel")
                                          + QStringLiteral(" kon niet worden opgeslagen (het is een map).")});
    // The failure is reported as an exclamation titled "Attentie!", and no viewer is opened.
    EXPECT_EQ(fake.messages.at(0).style, mb::Exclamation);
    EXPECT_EQ(fake.messages.at(0).title, QStringLiteral("Attentie!"));
    EXPECT_TRUE(fake.textFiles.empty());
}

TEST_F(ShoppingListTest, ViewerFailureIsReported)
{
    tripel(QStringLiteral("Tripel.zlv"), false);
    // The fake viewer reports failure, which gives the routine's own error text.
    fake.showTextFileResult = false;
    trigger("mnuShoppingList");
    EXPECT_EQ(fake.prompts(), QStringList{"Error in routine ShowShoppingListToScreen!"});
}

TEST_F(ShoppingListTest, SampleRecipeGivesItsGrainsWithoutPercentages)
{
    // A shipped sample with its real computed captions, unlike the hand-made Tripel.
    openSample(QStringLiteral("Zomerblond.zlv"));
    trigger("mnuShoppingList");
    const QString text = cp1252::decode(bytes(listFile("Zomerblond")));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Shopping List for "))) << qPrintable(text);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // indexOf gives -1 when the heading is missing; the ASSERT_GE keeps lines.at(grains + 1) in
    // range.
    const qsizetype grains = lines.indexOf(QStringLiteral("Benodigdheden storting:"));
    ASSERT_GE(grains, 0);
    ASSERT_TRUE(lines.at(grains + 1).startsWith(QStringLiteral("- "))) << qPrintable(text);
    // The grain line keeps its weight and name but loses the percentage the schedule shows before
    // it.
    EXPECT_FALSE(lines.at(grains + 1).contains(u'%')) << qPrintable(text);
}

}  // namespace
}  // namespace mostarium::test
