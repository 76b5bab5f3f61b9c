// The tasting words: the scales, the store through the scratch file into the
// open recipe file, and the words as recipe state that outlive a
// recalculation, a Save and an Open.
#include "open_dialog_fixture.h"

#include "core/Recalc.h"
#include "core/RecipeFile.h"
#include "editors/frmKenmerken.h"
#include "support/widgets/KeyOnScale.h"

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QScrollBar>

using namespace mostarium;
using namespace mostarium::test;

namespace {

// Each test starts from the single-brew setup loaded by the fixture, and the helpers find a
// scale's widgets by object names built from that scale's tag.
class KenmerkenTest : public OpenDialogTest {
protected:
    KenmerkenTest()
    {
        load(singleBrew());
        // scratch() names a file inside this folder, so the store has somewhere to put its scratch
        // copy.
        QDir(folder.path()).mkpath(QStringLiteral("temp"));  // as start-up makes it
    }

    // The dialog builds its scales from this same vector, so index i here is also the i-th entry
    // of Kenmerken and of KenmerkenKeys as the tests below use them.
    static const std::vector<frmKenmerken::Scale> &scales() { return frmKenmerken::scales(); }
    QWidget *openIt() { return open("mnuKenmerken", "frmKenmerken"); }
    static QScrollBar *bar(QWidget *d, int i)
    {
        // The scroll bar is named "hsbKM_" followed by the scale's tag.
        return in<QScrollBar>(d, QStringLiteral("hsbKM_") + QLatin1String(scales()[std::size_t(i)].tag));
    }
    static QLabel *word(QWidget *d, int i)
    {
        // The label with the current word carries the caption's name with "R" appended; caption()
        // below finds the caption itself.
        return in<QLabel>(d, QStringLiteral("lblKM_") + QLatin1String(scales()[std::size_t(i)].tag) + u'R');
    }
    static QLabel *caption(QWidget *d, int i)
    {
        return in<QLabel>(d, QStringLiteral("lblKM_") + QLatin1String(scales()[std::size_t(i)].tag));
    }
    QString scratch() const { return folder.file(QStringLiteral("temp/Kenmerken.ini")); }
    // Unloading through the window registry means the next openIt() builds a fresh dialog that
    // must read its positions back from the recipe state.
    void close() { windows().unload(QStringLiteral("frmKenmerken")); }
};

}  // namespace

// Each scale runs from 0 to its word count minus one in steps of one, so each step is exactly one
// word; the colour scale's 12 words give 0 to 11.
TEST_F(KenmerkenTest, TheScalesAsWritten)
{
    const int counts[7] = {12, 11, 7, 9, 7, 8, 7};
    const char *const firsts[7] = {"bleek", "briljant", "mousse", "blijvende laag", "dun", "plakkend", "weinig"};
    const char *const lasts[7] = {
        "zwart (niet doorschijnend)", "melkachtig", "grove bellen", "cola-achtig", "vol", "alcoholwarmend", "veel"};
    ASSERT_EQ(scales().size(), 7u);
    QWidget *d = openIt();
    for (int i = 0; i < 7; ++i) {
        const frmKenmerken::Scale &sc = scales()[std::size_t(i)];
        EXPECT_EQ(sc.words.size(), counts[i]);
        EXPECT_EQ(sc.words.first(), firsts[i]);
        EXPECT_EQ(sc.words.last(), lasts[i]);
        QScrollBar *b = bar(d, i);
        EXPECT_EQ(b->minimum(), 0);
        EXPECT_EQ(b->maximum(), counts[i] - 1);
        EXPECT_EQ(b->singleStep(), 1);
        EXPECT_EQ(b->pageStep(), 1);
        EXPECT_EQ(b->focusPolicy(), Qt::StrongFocus);
        // With no words in the recipe yet, every scale starts at position 0 and shows its first
        // word.
        EXPECT_EQ(b->value(), 0) << "a recipe without words";
        EXPECT_EQ(word(d, i)->text(), firsts[i]);
    }
    // These spot checks cover inner and last positions, where a mistyped entry would not show up
    // in the first/last checks.
    EXPECT_EQ(scales()[3].words[5], "ring/ringetje");
    EXPECT_EQ(scales()[3].words[8], "cola-achtig");
    EXPECT_EQ(scales()[0].words[11], "zwart (niet doorschijnend)");
    EXPECT_EQ(scales()[5].words[7], "alcoholwarmend");
}

// For each p from 0 to 11, every scale is set to p (or its end if it is shorter), stored, checked
// in the recipe, the open file and the scratch copy, and then reopened to check that each scale
// returns to that position.
TEST_F(KenmerkenTest, EachWordAtItsPositionBothWays)
{
    const QString path = openCopy(QStringLiteral("Proef.zlv"));
    for (int p = 0; p < 12; ++p) {
        SCOPED_TRACE(p);
        QWidget *d = openIt();
        for (int i = 0; i < 7; ++i)
            bar(d, i)->setValue(std::min(p, bar(d, i)->maximum()));
        press(d, "cmdKM_OpSlaan");
        EXPECT_TRUE(loaded("frmKenmerken")) << "the store keeps the dialog open";
        for (int i = 0; i < 7; ++i) {
            const QStringList &words = scales()[std::size_t(i)].words;
            // The same clamp as the setter, so p = 9 on a 7-word scale expects words[6].
            const QString expected = words[std::min<qsizetype>(p, words.size() - 1)];
            EXPECT_EQ(s().recipe.Kenmerken[i], expected);
            // One store writes the word into both the open recipe file and the scratch copy.
            EXPECT_EQ(ReadINI(path, QStringLiteral("Kenmerken"), QLatin1String(KenmerkenKeys[i]), {}), expected);
            EXPECT_EQ(ReadINI(scratch(), QStringLiteral("Kenmerken"), QLatin1String(KenmerkenKeys[i]), {}), expected);
        }
        close();
        // Read back at their positions.
        d = openIt();
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(bar(d, i)->value(), std::min(p, bar(d, i)->maximum())) << i;
            EXPECT_EQ(word(d, i)->text(), s().recipe.Kenmerken[i]);
        }
        close();
    }
}

// A stored word counts only if it matches a list entry exactly: "Rood" differs from the list's
// "rood" in case, so scale 0 falls back to position 0, while "melkachtig" is found at 10 on scale
// 1 and "tamelijk veel/veel" at 5 on scale 6.
TEST_F(KenmerkenTest, AWordInOtherLettersIsNotRecognised)
{
    const QString path = openCopy(QStringLiteral("Proef.zlv"));
    // With the bit set the dialog reads the words on opening, and SaveKenmerken must put them in
    // the file first so the byte comparison below starts from that state.
    s().recipe.setStatus(StatusKenmerken);
    s().recipe.Kenmerken[0] = QStringLiteral("Rood");
    s().recipe.Kenmerken[1] = QStringLiteral("melkachtig");
    s().recipe.Kenmerken[6] = QStringLiteral("tamelijk veel/veel");
    ASSERT_EQ(SaveKenmerken(s()), KeysSaved::Written);
    const QByteArray before = bytes(path);
    QWidget *d = openIt();
    EXPECT_EQ(bar(d, 0)->value(), 0);
    EXPECT_EQ(word(d, 0)->text(), "bleek");
    EXPECT_EQ(bar(d, 1)->value(), 10);
    EXPECT_EQ(bar(d, 6)->value(), 5);
    // Opening writes the carbonation word (scale 6) back into the file; since it is found at
    // position 5, the same word goes back and the bytes stay equal.
    EXPECT_EQ(bytes(path), before) << "the carbonation word written back unchanged";
    // The dialog shows "bleek", but only a store changes the recipe, so "Rood" stays and the
    // recipe is not marked changed.
    EXPECT_EQ(s().recipe.Kenmerken[0], "Rood") << "loading changes no word";
    EXPECT_FALSE(s().recipe.ReceptGewijzigd);
}

// The file has no [Kenmerken] section. With the bit set, opening appends one holding only Koolzuur
// with the first carbonation word, "weinig", and puts that word in the recipe.
TEST_F(KenmerkenTest, WithoutWordsTheFileGainsTheCarbonationAlone)
{
    const QString path = folder.file(QStringLiteral("Recepten/Kaal.zlv"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Algemeen]\r\nNaam=Kaal\r\n");
    }
    s().app.fileName = path;
    s().recipe.setStatus(StatusKenmerken);
    QWidget *d = openIt();
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(bar(d, i)->value(), 0);
    EXPECT_EQ(bytes(path), "[Algemeen]\r\nNaam=Kaal\r\n[Kenmerken]\r\nKoolzuur=weinig\r\n");
    EXPECT_EQ(s().recipe.Kenmerken[6], "weinig");

    // Without the bit nothing is read or written.
    close();
    QFile::remove(path);
    // With the bit cleared, opening neither reads nor writes, so the removed file is not created
    // again.
    s().recipe.clearStatus(StatusKenmerken);
    openIt();
    EXPECT_FALSE(QFile::exists(path));
}

// A recipe file the program saved at the size bound would no longer open
// with one more key: neither the carbonation word written back on opening
// nor a store goes in, each says so and names the file, and the file stays
// byte for byte. The stored words wait in the recipe for a Save.
TEST_F(KenmerkenTest, ARecipeFileAtTheBoundTakesNoWordsAndStaysAsItWas)
{
    // Empty words force the opening to write Koolzuur back, which is the first write the size
    // bound must refuse.
    s().recipe.setStatus(StatusKenmerken);
    for (QString &w : s().recipe.Kenmerken)
        w.clear();
    const QString path = saveAtTheBound(QStringLiteral("Groot.zlv"));
    const QByteArray atBound = bytes(path);
    const QString refused = notWrittenText(path, recipeTooLargeReason());

    QWidget *d = openIt();
    // Exactly one prompt, with the text that names the file and the size reason.
    EXPECT_EQ(fake.prompts(), QStringList{refused}) << "opening writes Koolzuur=weinig";
    EXPECT_EQ(bytes(path), atBound);

    fake.clear();
    // Position 4 on the colour scale is "goud", as checked below.
    bar(d, 0)->setValue(4);
    press(d, "cmdKM_OpSlaan");
    ASSERT_EQ(fake.prompts(), QStringList{refused});
    EXPECT_EQ(fake.messages[0].style, mb::Exclamation);
    EXPECT_EQ(bytes(path), atBound);
    EXPECT_EQ(s().recipe.Kenmerken[0], "goud");
    // The refused word is still held in the recipe, which is marked changed so a later Save takes
    // it.
    EXPECT_TRUE(s().recipe.ReceptGewijzigd);
    close();
    // The file was left untouched at the bound, so it still opens.
    EXPECT_TRUE(fc->openFile(path));
}

// Status 11 lacks bit 512, so the first store sets it (11 + 512 = 523) and writes a [ReceptStatus]
// section ahead of [Kenmerken] in the scratch copy. A second store with the bit already set writes
// no status section.
TEST_F(KenmerkenTest, TheFirstStoreSetsTheBitAndWritesTheStatusOnce)
{
    s().recipe.ReceptStatus = 11;
    // Sound is switched on, so the empty list below shows that the store itself makes no sound.
    s().app.geluidAan = true;
    QWidget *d = openIt();
    press(d, "cmdKM_OpSlaan");
    EXPECT_EQ(s().recipe.ReceptStatus, 523);
    EXPECT_TRUE(s().recipe.ReceptGewijzigd);
    const QByteArray first = bytes(scratch());
    EXPECT_EQ(first.count("Status="), 1);
    EXPECT_TRUE(first.startsWith("[ReceptStatus]\r\nStatus=523\r\n[Kenmerken]\r\nKleur=bleek\r\n"))
        << first.constData();
    EXPECT_TRUE(fake.sounds.isEmpty()) << "no sound";

    QFile::remove(scratch());
    // Position 6 on scale 4 (Body) is "vol".
    bar(d, 4)->setValue(6);
    press(d, "cmdKM_OpSlaan");
    const QByteArray second = bytes(scratch());
    EXPECT_FALSE(second.contains("ReceptStatus"));
    EXPECT_TRUE(second.contains("Body=vol\r\n"));
    EXPECT_EQ(s().recipe.ReceptStatus, 523);
}

// The cancel button closes the dialog and leaves no trace: no status bit, no change mark and no
// scratch file.
TEST_F(KenmerkenTest, KlaarStoresNothing)
{
    QWidget *d = openIt();
    bar(d, 2)->setValue(3);
    press(d, "cmdKM_Annuleren");
    EXPECT_FALSE(loaded("frmKenmerken"));
    EXPECT_FALSE(s().recipe.hasStatus(StatusKenmerken));
    EXPECT_FALSE(s().recipe.ReceptGewijzigd);
    EXPECT_FALSE(QFile::exists(scratch()));
}

TEST_F(KenmerkenTest, TheWordFollowsADraggedThumb)
{
    QWidget *d = openIt();
    QScrollBar *b = bar(d, 0);
    b->setTracking(false);  // the word must not wait for the drop
    // With tracking off, the value changes only when the slider is released. The word label still
    // follows the slider position during the drag, so it shows position 8, "rood", before the
    // value changes.
    b->setSliderDown(true);
    b->setSliderPosition(8);
    EXPECT_EQ(word(d, 0)->text(), "rood");
    b->setSliderDown(false);
    EXPECT_EQ(b->value(), 8);
}

TEST_F(KenmerkenTest, TheScaleWithTheFocusShowsBlue)
{
    QWidget *d = openIt();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    // The caption of the scale with focus turns blue and the others stay black. Moving the focus
    // to a button leaves all seven captions black.
    const QColor blue(0, 0, 255), black(0, 0, 0);
    bar(d, 0)->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(caption(d, 0)->palette().color(QPalette::WindowText), blue);
    QTest::mouseClick(bar(d, 1), Qt::LeftButton);
    EXPECT_EQ(caption(d, 0)->palette().color(QPalette::WindowText), black);
    EXPECT_EQ(word(d, 0)->palette().color(QPalette::WindowText), black);
    EXPECT_EQ(caption(d, 1)->palette().color(QPalette::WindowText), blue);
    EXPECT_EQ(word(d, 1)->palette().color(QPalette::WindowText), blue);
    in<QPushButton>(d, "cmdKM_OpSlaan")->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(caption(d, i)->palette().color(QPalette::WindowText), black);
}

// A key moves the scale with the focus as its arrows do: Right towards the
// right arrow (the later word), Left back; Down, Page Down and End towards
// the last word, Up, Page Up and Home towards the first. The word shown
// follows, and "&Opslaan" stores it.
TEST_F(KenmerkenTest, TheKeysMoveAScaleAsItsArrowsDo)
{
    constexpr int Body = 4;  // "dun" 0, "medium" 2, "vol" 6
    // For example, from 2 Right gives position 3, "medium/tamelijk vol"; from 6 Right stays at the
    // last word; from 0 Up stays at the first.
    const struct {
        int from;
        Qt::Key key;
        const char *word;
    } cases[] = {
        {0, Qt::Key_Right, "dun/medium"},
        {0, Qt::Key_Left, "dun"},
        {2, Qt::Key_Right, "medium/tamelijk vol"},
        {2, Qt::Key_Left, "dun/medium"},
        {6, Qt::Key_Right, "vol"},
        {6, Qt::Key_Left, "tamelijk vol/vol"},
        {2, Qt::Key_Down, "medium/tamelijk vol"},
        {2, Qt::Key_Up, "dun/medium"},
        {2, Qt::Key_PageDown, "medium/tamelijk vol"},
        {2, Qt::Key_PageUp, "dun/medium"},
        {0, Qt::Key_Up, "dun"},
        {6, Qt::Key_PageDown, "vol"},
        {2, Qt::Key_End, "vol"},
        {2, Qt::Key_Home, "dun"},
    };
    const QString path = openCopy(QStringLiteral("Proef.zlv"));
    QWidget *d = openIt();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    QScrollBar *b = bar(d, Body);
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << ", key "
                                        << QKeySequence(c.key).toString().toStdString());
        // ASSERT_NO_FATAL_FAILURE stops the test if an assertion inside keyOnScale fails, instead
        // of checking words on a scale left in an unknown state.
        ASSERT_NO_FATAL_FAILURE(keyOnScale(b, c.from, c.key));
        EXPECT_EQ(word(d, Body)->text(), c.word);
        // Each case is stored, so the open file is checked after every key and not only at the
        // end.
        press(d, "cmdKM_OpSlaan");
        EXPECT_EQ(s().recipe.Kenmerken[Body], c.word);
        EXPECT_EQ(ReadINI(path, QStringLiteral("Kenmerken"), QStringLiteral("Body"), {}), c.word);
    }
}

// Position 9 on the colour scale is "robijn rood" and position 2 on the carbonation scale is
// "normaal"; both must survive each step below.
TEST_F(KenmerkenTest, WordsOutliveARecalculationASaveAndAnOpen)
{
    const QString path = openCopy(QStringLiteral("Proef.zlv"));
    QWidget *d = openIt();
    bar(d, 0)->setValue(9);
    bar(d, 6)->setValue(2);
    press(d, "cmdKM_OpSlaan");
    close();

    // The recalculation deletes the scratch copy, but the words remain in the recipe state.
    UpdateBrouwschema(s());
    EXPECT_FALSE(QFile::exists(scratch())) << "the recalculation removes the scratch copy";
    EXPECT_EQ(s().recipe.Kenmerken[0], "robijn rood");

    // Save writes the words into the file, and opening that file brings them back both into the
    // recipe and onto the scales.
    EXPECT_EQ(fc->mnuOpslaan_Click(), SaveAsResult::Saved);
    ASSERT_TRUE(fc->openFile(path));
    EXPECT_EQ(s().recipe.Kenmerken[0], "robijn rood");
    EXPECT_EQ(s().recipe.Kenmerken[6], "normaal");
    d = openIt();
    EXPECT_EQ(bar(d, 0)->value(), 9);
    EXPECT_EQ(word(d, 6)->text(), "normaal");
}

// With no file name, a store has no recipe file to write into. The words stay in the recipe
// through the recalculation until Save asks for a name and writes Helderheid (position 4 on scale
// 1, "tweeschijn") with status bit 512.
TEST_F(KenmerkenTest, ANeverSavedRecipeKeepsItsWordsUntilItIsSaved)
{
    ASSERT_TRUE(s().app.fileName.isEmpty());
    QWidget *d = openIt();
    bar(d, 1)->setValue(4);
    press(d, "cmdKM_OpSlaan");
    close();
    UpdateBrouwschema(s());

    const QString path = folder.file(QStringLiteral("Recepten/Nieuw.zlv"));
    fake.saveAnswers.push_back(path);
    EXPECT_EQ(fc->mnuOpslaan_Click(), SaveAsResult::Saved);
    EXPECT_EQ(ReadINI(path, QStringLiteral("Kenmerken"), QStringLiteral("Helderheid"), {}), "tweeschijn");
    EXPECT_TRUE(ReadINI(path, QStringLiteral("ReceptStatus"), QStringLiteral("Status"), {}).toInt() & 512);
}

// A store leaves an imported .xml byte for byte as it was. The Save, after the OK answer, writes a
// .zlv of the same name that holds the stored word, "branderig" (position 3 on scale 5).
TEST_F(KenmerkenTest, AnImportedRecipeIsNeverWrittenAndKeepsItsWords)
{
    const QString xml = folder.file(QStringLiteral("Recepten/Import.xml"));
    const QByteArray xmlBytes = "<RECIPES><RECIPE><NAME>Import</NAME></RECIPE></RECIPES>\r\n";
    {
        QFile f(xml);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xmlBytes);
    }
    s().app.fileName = xml;
    QWidget *d = openIt();
    bar(d, 5)->setValue(3);
    press(d, "cmdKM_OpSlaan");
    EXPECT_EQ(bytes(xml), xmlBytes);

    fake.msgAnswers.push_back(mb::OK);  // save as ".zlv"
    EXPECT_EQ(fc->mnuOpslaan_Click(), SaveAsResult::Saved);
    EXPECT_EQ(bytes(xml), xmlBytes);
    const QString zlv = folder.file(QStringLiteral("Recepten/Import.zlv"));
    EXPECT_EQ(ReadINI(zlv, QStringLiteral("Kenmerken"), QStringLiteral("Mondgevoel"), {}), "branderig");
}

using ResetDialogsTest = OpenDialogTest;

TEST_F(ResetDialogsTest, NewClosesTheFiveDialogs)
{
    load(singleBrew());
    const char *const dialogs[][2] = {{"mnuEvaluatie", "frmEvaluatie"},
                                      {"mnuGistKeuze", "frmGistKeuze"},
                                      {"mnuToeVoegingen", "frmToevoegingen"},
                                      {"mnuKenmerken", "frmKenmerken"},
                                      {"mnuAantekeningen", "frmAantekeningen"}};
    for (const auto &dlg : dialogs)
        ASSERT_NE(open(dlg[0], dlg[1]), nullptr);
    // New asks whether to save the current recipe; the No answer lets it go on without a save
    // dialog.
    fake.msgAnswers.push_back(mb::No);  // do not save
    fc->mnuNieuw_Click();
    // The closed dialogs are deleted later, so the deferred deletions are flushed before loaded()
    // is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto &dlg : dialogs)
        EXPECT_FALSE(loaded(dlg[1])) << dlg[1];
}
