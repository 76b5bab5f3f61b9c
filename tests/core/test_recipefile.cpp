// The recipe file writer: layout line by line, round trips, atomic saves.

#include "test_recipefile_samples.h"

#include "support/FakeServices.h"
#include "support/FileFaults.h"
#include "support/TempProgramFolder.h"
#include "core/Cp1252.h"
#include "core/Ini.h"
#include "core/RecipeFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cerrno>
#include <functional>
#include <limits>

using namespace mostarium;
using namespace mostarium::test;

namespace {

// Decodes the bytes as Windows-1252 and splits only on CR LF. A file that ends in CR LF therefore
// gives a last empty string, which is why the expected lists below end with "". A lone LF or CR
// stays inside its line and shows up as a mismatch.
QStringList linesOf(const QByteArray &bytes)
{
    QStringList lines = cp1252::decode(bytes).split(QStringLiteral("\r\n"));
    return lines;
}

// MOSTARIUM_SOURCE_DIR is joined to the folder literal at compile time. The name is taken as
// Latin-1, which is enough for the plain sample file names used here.
QString dataFile(const char *name) { return QStringLiteral(MOSTARIUM_SOURCE_DIR "/tests/data/") + QLatin1String(name); }

// The recipe parts a file carries, compared member by member.
void expectSameRecipe(const RecipeState &a, const RecipeState &b)
{
    // Compares only the recipe members a file carries. Session-level state such as app.dubbelBrouw
    // is checked by the callers themselves.
    EXPECT_EQ(a.ReceptStatus, b.ReceptStatus);
    EXPECT_EQ(a.Algemeen, b.Algemeen);
    EXPECT_EQ(a.Doelstellingen, b.Doelstellingen);
    EXPECT_EQ(a.Biersoort1, b.Biersoort1);
    EXPECT_EQ(a.Biersoort2, b.Biersoort2);
    EXPECT_EQ(a.Storting, b.Storting);
    EXPECT_EQ(a.Maischschema, b.Maischschema);
    EXPECT_EQ(a.ViaDecoctie, b.ViaDecoctie);
    EXPECT_EQ(a.SpoelenTot, b.SpoelenTot);
    EXPECT_EQ(a.Aromahop, b.Aromahop);
    EXPECT_EQ(a.Bitterhop, b.Bitterhop);
    EXPECT_EQ(a.Aromahop2, b.Aromahop2);
    EXPECT_EQ(a.Bitterhop2, b.Bitterhop2);
    EXPECT_EQ(a.Gistkeuze, b.Gistkeuze);
    EXPECT_EQ(a.Toevoegingen, b.Toevoegingen);
    EXPECT_EQ(a.Evaluatie, b.Evaluatie);
    EXPECT_EQ(a.Aantekening, b.Aantekening);
    EXPECT_EQ(a.InRecept, b.InRecept);
    // The index is streamed into each failure so that it names the tasting scale that differs.
    for (int i = 0; i < KenmerkenCount; ++i)
        EXPECT_EQ(a.Kenmerken[i], b.Kenmerken[i]) << i;
}

// A device that fails after a number of bytes, as a full disk does.
class FailingDevice : public QIODevice {
public:
    // Opens itself write-only at once, so the writer gets a device that is already open. m_limit
    // counts every byte accepted over the device's whole life, not per call.
    explicit FailingDevice(qint64 limit) : m_limit(limit) { open(QIODevice::WriteOnly); }
    // Every byte accepted so far, in order.
    QByteArray written;

protected:
    // The device is write-only, so any read attempt fails.
    qint64 readData(char *, qint64) override { return -1; }
    // Accepts up to the room left and then fails. With a limit of 100, 90 bytes already taken and
    // 30 offered, it takes 10 and returns 10. The next call finds no room and returns -1 with its
    // error string set.
    qint64 writeData(const char *data, qint64 len) override
    {
        const qint64 room = m_limit - written.size();
        // A limit of 0 fails the very first write. The second check in FailingDeviceReportsFailure
        // relies on this to get exactly this error string.
        if (room <= 0) {
            setErrorString(QStringLiteral("Schijf vol"));
            return -1;
        }
        // Both operands are qint64, so std::min needs no cast and a short write returns the part
        // that fit.
        const qint64 n = std::min(room, len);
        written.append(data, n);
        return n;
    }

private:
    qint64 m_limit;
};

// Pairs a sample file name with the function that builds the same recipe in memory. The name is
// looked up both under tests/data and in the program's Recepten folder.
struct Golden {
    const char *file;
    Session (*make)();
};

// A parameterized suite: each TEST_P below runs once for every Golden given to
// INSTANTIATE_TEST_SUITE_P.
class RecipeGolden : public ::testing::TestWithParam<Golden> {};

}  // namespace

// The lines are compared first so that a failure names the first line that differs, counted from
// 1. The byte comparison afterwards also catches encoding and line-ending differences that the
// decoded lines hide.
TEST_P(RecipeGolden, WriterMatchesTheLayoutLineByLine)
{
    // Stops here if the golden file is missing or empty, rather than going on to compare against
    // nothing.
    const QByteArray expected = fileBytes(dataFile(GetParam().file));
    ASSERT_FALSE(expected.isEmpty());
    const QByteArray written = recipeFileBytes(GetParam().make());

    const QStringList want = linesOf(expected);
    const QStringList got = linesOf(written);
    // Walks only the common prefix. ASSERT_EQ ends the test at the first differing line, so later
    // lines that are merely shifted do not flood the output.
    for (qsizetype i = 0; i < std::min(want.size(), got.size()); ++i)
        ASSERT_EQ(got[i], want[i]) << "line " << i + 1;
    // Checked after the prefix loop: this catches extra or missing lines at the end, which the
    // loop cannot see.
    EXPECT_EQ(got.size(), want.size());
    // CR LF everywhere, Windows-1252 bytes.
    EXPECT_EQ(written, expected);
    // Blank lines are written as CR LF CR LF, which holds no "\n\n". This only finds two bare LFs
    // in a row.
    EXPECT_FALSE(written.contains("\n\n"));
}

// Writes the sample to a temporary file, reads it into a fresh session, compares the recipe parts
// and then checks that writing the reread session gives the same bytes as the file.
TEST_P(RecipeGolden, RoundTripGivesTheSameRecipeAndTheSameBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Recept.zlv"));
    const Session original = GetParam().make();
    ASSERT_TRUE(writeRecipeFile(original, path));

    Session back;
    // The reader fills only what the file holds, so back starts from installationDefaults.
    // Revision is set as well because the writer puts it on the Versie line; without it the
    // rewrite in the last check could not match.
    installationDefaults(back.recipe);
    back.recipe.Revision = SampleRevision;
    const OpenResult r = readRecipeFile(back, path);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.brouwGelezen);
    EXPECT_FALSE(r.systeemParametersVerschillen);
    // dubbelBrouw lives in app rather than in the recipe, so expectSameRecipe does not compare it.
    EXPECT_EQ(back.app.dubbelBrouw, original.app.dubbelBrouw);
    expectSameRecipe(back.recipe, original.recipe);

    // Read-then-write must be stable: a second save of an unchanged file changes no byte.
    EXPECT_EQ(recipeFileBytes(back), fileBytes(path));
}

TEST_P(RecipeGolden, SampleInTheProgramFolderIsTheSameRecipe)
{
    // The copy shipped in the program's Recepten folder must equal the in-memory builder byte for
    // byte, and therefore also equal the tests/data golden file.
    const QString sample = QStringLiteral(MOSTARIUM_SOURCE_DIR "/resources/Recepten/") + QLatin1String(GetParam().file);
    EXPECT_EQ(fileBytes(sample), recipeFileBytes(GetParam().make()));
}

INSTANTIATE_TEST_SUITE_P(Samples, RecipeGolden,
                         ::testing::Values(Golden{"Zomerblond.zlv", &zomerblond}, Golden{"Herfstbok.zlv", &herfstbok}),
                         [](const auto &info) {
                             // gtest parameter names may hold only letters, digits and
                             // underscores. Cutting at the first dot turns "Zomerblond.zlv" into
                             // "Zomerblond".
                             return std::string(info.param.file).substr(0, std::string(info.param.file).find('.'));
                         });

// A recipe with only the targets bit set gives the smallest file. Its expected contents are
// spelled out line by line, including the blank lines between sections.
TEST(RecipeWriter, TargetsOnlyGivesTheShortestFile)
{
    Session s;
    s.recipe.Revision = SampleRevision;
    s.recipe.ReceptStatus = StatusDoelstellingen;
    s.recipe.Doelstellingen.redim(5);
    // Index 1 of the targets comes out as Volume1=20 in the expected lines. Index 0 is left empty
    // and shows as Biersoort1= with no value.
    s.recipe.Doelstellingen(1) = 20;
    // 12.5 is exact in a float, so the expected text "Evaporatie=12.5" cannot depend on float
    // rounding.
    s.recipe.Evaporatie = 12.5f;
    const QStringList lines = linesOf(recipeFileBytes(s));
    const QStringList want = {"[Mostarium_Version]",
                              "Versie=Mostarium " + SampleRevision,
                              "",
                              "[ReceptStatus]",
                              "Status=1",
                              "",
                              "[Doelstellingen]",
                              "Brouw=Enkel",
                              "Biersoort1=",
                              "Volume1=20",
                              "AlcPerc1=0",
                              "FG1=0",
                              "EBU1=0",
                              "Koolzuur1=0",
                              "",
                              "[Spoelen]",
                              "SpoelenTot=3",
                              "",
                              "",  // where the evaluation would stand
                              "[SysteemParameters]",
                              "KetelInhoud=200",
                              "FixedVolFilterPlaatBodem=8",
                              "VolFilterPlaatBodem=8",
                              "Evaporatie=12.5",
                              "FilterKuipInhoud=150",
                              "BrouwVerlies=0",
                              "",
                              "[Kenmerken]",
                              "Kleur=",
                              "Helderheid=",
                              "Schuim=",
                              "SchuimStabiliteit=",
                              "Body=",
                              "Mondgevoel=",
                              "Koolzuur=",
                              "[Aantekeningen]",
                              "Aantekening=",
                              "InRecept=0",
                              ""};
    // A whole-list comparison, so the order of keys and every blank line count, not only which
    // keys are present.
    EXPECT_EQ(lines, want);
}

TEST(RecipeWriter, BrewModeDecidesTheSecondBeerKeysNotTheBits)
{
    // With dubbelBrouw cleared on a double-brew sample, every second-beer key in the list must be
    // missing and Brouw is Enkel.
    Session s = herfstbok();
    s.app.dubbelBrouw = false;  // switched back to a single brew
    const QString text = cp1252::decode(recipeFileBytes(s));
    // Each key is searched with its '=' so that a key is found, not a bare word that might occur
    // inside a value.
    for (const char *key : {"Biersoort2=", "Volume2=", "Koolzuur2=", "Gist6=", "Gist10=", "Toevoeging6=",
                            "Toevoeging10=", "OG2=", "FG2="})
        EXPECT_FALSE(text.contains(QLatin1String(key))) << key;
    // Bit 32 still writes the second beer's hops.
    EXPECT_TRUE(text.contains(QStringLiteral("[Aromahop2]\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Brouw=Enkel\r\n")));
}

TEST(RecipeWriter, TheFileClaimsTheFirstBeersTargetsAndMeasuredValuesWhateverTheBits)
{
    // status is the value expected under [ReceptStatus]. targets and measured say whether the
    // Doelstellingen and Evaluatie sections are expected. reread is the status a reader gives back
    // from those bytes.
    struct Case {
        const char *what;
        std::function<void(Session &)> setUp;
        int status;
        bool targets, measured;
        int reread;  // the status read back
    };
    // A switch to double brew clears bits 1 and 64 while the second beer has
    // nothing; the first beer's values stay in the recipe and in the file.
    const Case cases[] = {
        {"single brew switched to double, no second beer",
         [](Session &s) {
             s.app.dubbelBrouw = true;
             // redimPreserve keeps the first beer's targets while the array grows for a second
             // beer. The targets section is still expected although the bit is cleared.
             s.recipe.Doelstellingen.redimPreserve(10);
             // One measured value of the first beer is entered, so the Evaluatie section is
             // expected to be written.
             s.recipe.Evaluatie.redim(2, 1);
             s.recipe.Evaluatie(0, 0) = QStringLiteral("95");
             s.recipe.clearStatus(StatusDoelstellingen);
         },
         415 + 64, true, true, 414},
        // No switch restores bit 64 without a measured volume; the file keeps
        // the values all the same, and the reopened recipe shows them.
        {"measured values of the first beer with no volume",
         [](Session &s) { s.recipe.Evaluatie(1, 0) = QStringLiteral("1050"); }, 415 + 64, true, true, 415 + 64},
        {"targets array grown from its start shape, nothing entered",
         [](Session &s) {
             s.app.dubbelBrouw = true;
             // Status 0 and freshly sized arrays with nothing entered: the expectations are no
             // targets, no measured values and status 0 both written and reread.
             s.recipe.ReceptStatus = 0;
             s.recipe.Doelstellingen.redim(10);
             s.recipe.Evaluatie.redim(2, 1);
         },
         0, false, false, 0},
        {"a style chosen without targets",
         [](Session &s) {
             s.recipe.ReceptStatus = StatusStorting;
             // A style bit with an empty targets array writes no Doelstellingen section and keeps
             // the status as given.
             s.recipe.Doelstellingen.redim(0);
         },
         StatusStorting, false, false, StatusStorting},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh sample, so no case sees another case's changes.
        Session s = zomerblond();
        c.setUp(s);
        const QByteArray bytes = recipeFileBytes(s);
        // The written bytes are parsed as an INI document, so section presence and key values can
        // be checked without depending on their order in the file.
        const IniDocument ini(bytes);
        EXPECT_EQ(ini.value(u"ReceptStatus", u"Status"), QString::number(c.status));
        EXPECT_EQ(ini.hasSection(u"Doelstellingen"), c.targets);
        EXPECT_EQ(ini.hasSection(u"Evaluatie"), c.measured);
        if (c.targets) {
            // Volume1 and Biersoort1 must keep the sample's first-beer values whatever the case
            // did to the bits.
            EXPECT_EQ(ini.value(u"Doelstellingen", u"Brouw"), s.app.dubbelBrouw ? "Dubbel" : "Enkel");
            EXPECT_EQ(ini.value(u"Doelstellingen", u"Volume1"), "100");
            EXPECT_EQ(ini.value(u"Doelstellingen", u"Biersoort1"), "Belgisch Blond");
        }
        // The writer only reads the bits; a double brew read back without its
        // second beer's values gets the bits the switch gave.
        Session reread;
        // Read back from the same bytes under the sample's file name. For the first case the
        // status read back differs from the one written.
        ASSERT_TRUE(readRecipe(reread, bytes, QStringLiteral("Zomerblond.zlv")).ok);
        EXPECT_EQ(reread.recipe.ReceptStatus, c.reread);
    }
}

TEST(RecipeWriter, ExtraColumnsOfTheDialogsAreNotWritten)
{
    // Tables are grown past the columns the file layout has, and values are put into the extra
    // cells. None of them may reach the file.
    Session s = zomerblond();
    // redimPreserve keeps the sample's rows while making room for column 5.
    s.recipe.Storting.redimPreserve(2, 5);
    s.recipe.Storting(0, 5) = QStringLiteral("geheim");
    s.recipe.Bitterhop.redimPreserve(0, 7);
    s.recipe.Bitterhop(0, HopBerekendGram) = QStringLiteral("31.2");
    s.recipe.Maischschema(1, 3) = 99;
    const QByteArray bytes = recipeFileBytes(s);
    // Each check searches the whole file, so it relies on the sample holding no other "geheim",
    // "31.2" or "99".
    EXPECT_FALSE(bytes.contains("geheim"));
    EXPECT_FALSE(bytes.contains("31.2"));
    EXPECT_FALSE(bytes.contains("99"));
}

TEST(RecipeWriter, LineBreaksInTextsBecomeBlanks)
{
    // Each CR LF becomes two blanks and a lone LF or CR becomes one, as the expected lines show.
    // This way every key stays on its own line.
    Session s = zomerblond();
    s.recipe.Algemeen(0) = QStringLiteral("Zomer\r\nblond");
    s.recipe.Storting(0, StIngred) = QStringLiteral("Pils\nmout");
    s.recipe.Aantekening = QStringLiteral("regel 1\r\nregel 2\rregel 3");
    const QStringList lines = linesOf(recipeFileBytes(s));
    EXPECT_TRUE(lines.contains(QStringLiteral("Biernaam=Zomer  blond")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Ingred1=Pils mout")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Aantekening=regel 1  regel 2 regel 3")));
}

// The reader refuses a file with a NUL byte (a binary file): whatever text
// the state holds, neither a save nor a key set into the open file writes one.
// The file is the one the texts without their NULs give, and reads back as
// that recipe.
TEST(RecipeWriter, ANulInAnyTextIsLeftOutSoTheFileOpensAgain)
{
    // clean is the reference. s is a copy in which every text the file carries gets a NUL in its
    // middle.
    const Session clean = herfstbok();
    Session s = clean;
    RecipeState &r = s.recipe;
    // The NUL goes in at size()/2. An empty text becomes a lone NUL, which must come out as an
    // empty value.
    const auto withNul = [](QString &t) { t.insert(t.size() / 2, QChar(u'\0')); };
    // ubound is the last index, so the loop runs with <=.
    for (int i = 0; i <= r.Algemeen.ubound(); ++i)
        withNul(r.Algemeen(i));
    withNul(r.Biersoort1);
    withNul(r.Biersoort2);
    // rows() is a count and colUbound() a last index, which is why the two loops use < and <=.
    for (Table2D<QString> *t : {&r.Storting, &r.Aromahop, &r.Bitterhop, &r.Aromahop2, &r.Bitterhop2, &r.Evaluatie})
        for (int i = 0; i < t->rows(); ++i)
            for (int j = 0; j <= t->colUbound(); ++j)
                withNul((*t)(i, j));
    for (Table1D<QString> *t : {&r.Gistkeuze, &r.Toevoegingen})
        for (int i = 0; i <= t->ubound(); ++i)
            withNul((*t)(i));
    for (QString &word : r.Kenmerken)
        withNul(word);
    withNul(r.Aantekening);

    const QByteArray bytes = recipeFileBytes(s);
    // The bytes must equal the clean sample's bytes exactly, so each NUL is dropped, not replaced
    // by another character.
    EXPECT_FALSE(bytes.contains('\0'));
    EXPECT_EQ(bytes, recipeFileBytes(clean));
    Session back;
    ASSERT_TRUE(readRecipe(back, bytes, QStringLiteral("Herfstbok.zlv")).ok);
    expectSameRecipe(back.recipe, clean.recipe);

    // The notes and the tasting words set into the open file.
    QTemporaryDir dir;
    // The second part checks the keys that are written into an open file without a full save.
    Session open = clean;
    open.app.fileName = dir.filePath(QStringLiteral("Herfstbok.zlv"));
    ASSERT_TRUE(writeRecipeFile(open, open.app.fileName));
    // The tab is expected back unchanged: only the NUL is left out.
    open.recipe.Aantekening = QStringLiteral("Lang") + QChar(u'\0') + QStringLiteral("\tlageren");
    open.recipe.Kenmerken[0] = QChar(u'\0') + QStringLiteral("goud");
    ASSERT_EQ(SaveAantekeningen(open), KeysSaved::Written);
    ASSERT_EQ(SaveKenmerken(open), KeysSaved::Written);
    // SaveKenmerk for a word the file already holds still returns Written.
    ASSERT_EQ(SaveKenmerk(open, 0), KeysSaved::Written);
    EXPECT_FALSE(fileBytes(open.app.fileName).contains('\0'));
    ASSERT_TRUE(readRecipeFile(back, open.app.fileName).ok);
    EXPECT_EQ(back.recipe.Aantekening, QStringLiteral("Lang\tlageren"));
    EXPECT_EQ(back.recipe.Kenmerken[0], QStringLiteral("goud"));

    // A file that holds a NUL already stays refused with the reader's message.
    QByteArray damaged = bytes;
    // "Biernaam=" is 9 bytes long, so the NUL lands right after the '=', at the start of the beer
    // name's value.
    damaged.insert(damaged.indexOf("Biernaam=") + 9, '\0');
    const OpenResult refused = readRecipe(back, damaged, QStringLiteral("Herfstbok.zlv"));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, OpenReceptFout);
}

TEST(RecipeWriter, TastingSectionHasItsSevenKeysWhateverTheWordsAndBits)
{
    // The seven tasting keys with empty values, followed directly by [Aantekeningen] with no blank
    // line between them.
    const QByteArray empty =
        QByteArrayLiteral("[Kenmerken]\r\nKleur=\r\nHelderheid=\r\nSchuim=\r\n"
                          "SchuimStabiliteit=\r\nBody=\r\nMondgevoel=\r\nKoolzuur=\r\n[Aantekeningen]");
    Session s = zomerblond();
    EXPECT_TRUE(recipeFileBytes(s).contains(empty));
    // Setting the bit adds nothing while the words are empty.
    s.recipe.setStatus(StatusKenmerken);
    EXPECT_TRUE(recipeFileBytes(s).contains(empty));
    // Words read from a file whose status lacks the bit are kept.
    s.recipe.clearStatus(StatusKenmerken);
    s.recipe.Kenmerken[0] = QStringLiteral("goud");
    EXPECT_TRUE(recipeFileBytes(s).contains("[Kenmerken]\r\nKleur=goud\r\n"));
    // A default-constructed session, with no sample applied, also writes the seven keys.
    Session none;
    EXPECT_TRUE(recipeFileBytes(none).contains(empty));
}

TEST(RecipeWriter, StateThatCannotBeWrittenFailsWithoutWriting)
{
    Session s = zomerblond();
    // A NaN target cannot be written as a number. writeRecipe must return false, leave the buffer
    // empty and fill error.
    s.recipe.Doelstellingen(2) = std::numeric_limits<float>::quiet_NaN();
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    QString error;
    EXPECT_FALSE(writeRecipe(s, buf, &error));
    EXPECT_TRUE(buf.data().isEmpty());
    EXPECT_FALSE(error.isEmpty());

    Session t = zomerblond();
    // Here the same kind of failure escapes recipeFileBytes as CalcError, whereas writeRecipe
    // turns a failure into false and a message.
    t.recipe.Doelstellingen.redim(0);  // bit set, targets missing
    EXPECT_THROW(recipeFileBytes(t), CalcError);
}

TEST(RecipeWriter, FailingDeviceReportsFailure)
{
    // A recipe is longer than 100 bytes, so the write fails part-way and an error is reported.
    FailingDevice dev(100);
    QString error;
    EXPECT_FALSE(writeRecipe(zomerblond(), dev, &error));
    EXPECT_FALSE(error.isEmpty());
    FailingDevice none(0);
    EXPECT_FALSE(writeRecipe(zomerblond(), none, &error));
    // With a limit of 0 the reported error is the device's own error string, unchanged.
    EXPECT_EQ(error, QStringLiteral("Schijf vol"));
}

TEST(RecipeSave, SaveWritesClearsTheFlagAndShowsThePath)
{
    // ScopedFakeServices records the message boxes and the busy depth for the lifetime of the
    // test.
    ScopedFakeServices fake;
    QTemporaryDir dir;
    Session s = zomerblond();
    s.recipe.ReceptGewijzigd = true;
    s.app.fileName = dir.filePath(QStringLiteral("Zomerblond.zlv"));
    const SaveResult r = SaveRecept(s);
    EXPECT_EQ(r.outcome, SaveOutcome::Saved);
    EXPECT_FALSE(s.recipe.ReceptGewijzigd);
    // After a save, panel 7 of the view must show the file path.
    EXPECT_EQ(s.view.panels[7].text, s.app.fileName);
    EXPECT_EQ(fileBytes(s.app.fileName), recipeFileBytes(s));
    EXPECT_TRUE(fake.messages.empty());
    // Whatever busy state the save enters, it must have left it again, returning to 0.
    EXPECT_EQ(fake.busyDepth, 0);
}

TEST(RecipeSave, FailedSaveKeepsTheOldFileTheFlagAndThePanel)
{
    ScopedFakeServices fake;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zomerblond.zlv"));
    // The existing file holds other bytes, so a failed save can be seen to keep it as it was.
    writeFileBytes(path, "oud recept\r\n");

    Session s = zomerblond();
    // The targets bit stays set while the targets array is emptied, which makes the recipe
    // impossible to write.
    s.recipe.Doelstellingen.redim(0);  // cannot be written
    s.recipe.ReceptGewijzigd = true;
    s.view.panels[7].text = QStringLiteral("vorige");
    s.app.fileName = path;
    EXPECT_EQ(SaveRecept(s).outcome, SaveOutcome::Failed);
    EXPECT_EQ(fileBytes(path), QByteArray("oud recept\r\n"));
    EXPECT_TRUE(s.recipe.ReceptGewijzigd);
    EXPECT_EQ(s.view.panels[7].text, QStringLiteral("vorige"));
    ASSERT_EQ(fake.messages.size(), 1u);
    // A single message: the save-error text, a blank line, then the path and the reason.
    EXPECT_EQ(fake.messages[0].prompt,
              OpslaanFout + QStringLiteral("\r\n\r\nHet bestand ") + path
                  + QStringLiteral(" kon niet worden opgeslagen (het recept heeft een onvolledig deel of een waarde "
                                   "die geen getal is)."));
    EXPECT_EQ(fake.messages[0].style, mb::OKOnly + mb::Exclamation);
    EXPECT_EQ(fake.busyDepth, 0);

    // A folder that does not exist fails the same way.
    fake.clear();
    Session t = zomerblond();
    t.app.fileName = dir.filePath(QStringLiteral("weg/Zomerblond.zlv"));
    EXPECT_EQ(SaveRecept(t).outcome, SaveOutcome::Failed);
    EXPECT_EQ(fake.prompts(), QStringList{saveFailedText(t.app.fileName, QStringLiteral("de map bestaat niet"))});
}

TEST(RecipeSave, AFullDiskFailsTheSaveAndTheTastingWordsAndKeepsTheOldFile)
{
    ScopedFakeServices fake;
    QTemporaryDir dir;
    Session s = zomerblond();
    s.app.fileName = dir.filePath(QStringLiteral("Zomerblond.zlv"));
    ASSERT_TRUE(writeRecipeFile(s, s.app.fileName));
    const QByteArray old = fileBytes(s.app.fileName);

    s.recipe.Algemeen(0) = QStringLiteral("Zomerblond 2");
    s.recipe.Kenmerken[0] = QStringLiteral("goud");
    s.recipe.ReceptGewijzigd = true;
    s.view.panels[7].text = QStringLiteral("vorige");
    // Both start at the opposite of the expected result, so the checks cannot pass unless the
    // calls really ran inside the block.
    SaveOutcome saved = SaveOutcome::Saved;
    KeysSaved wordsSaved = KeysSaved::Written;
    {
        // FullDisk lives only inside this block, so the file reads after it work normally.
        FullDisk full(100);
        saved = SaveRecept(s).outcome;
        wordsSaved = SaveKenmerken(s);
    }
    EXPECT_EQ(saved, SaveOutcome::Failed);
    EXPECT_EQ(wordsSaved, KeysSaved::Failed);
    EXPECT_EQ(fileBytes(s.app.fileName), old);
    EXPECT_TRUE(s.recipe.ReceptGewijzigd);
    EXPECT_EQ(s.view.panels[7].text, QStringLiteral("vorige"));
    // The reason given is the write-failure text for EFBIG.
    EXPECT_EQ(fake.prompts(), QStringList{saveFailedText(s.app.fileName, writeFailureText(EFBIG))});
    // Hidden files are listed too. The failed atomic save must leave no temporary file beside the
    // recipe.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Zomerblond.zlv")});
}

// Writer and reader share one bound: a file of exactly MaxRecipeFileSize is
// written and opens again with its notes whole; one byte more is refused
// before anything is written, with a message that says why, and a file of
// that size made elsewhere is named as too large by the reader.
TEST(RecipeSave, TheWriterRefusesWhatTheReaderWouldRefuse)
{
    ScopedFakeServices fake;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Groot.zlv"));
    Session s = zomerblond();
    s.app.fileName = path;
    // The notes are emptied before measuring, so the measured size is the file without notes. Each
    // 'a' then adds exactly one byte: with a 3000-byte base, the notes get MaxRecipeFileSize −
    // 3000 letters.
    s.recipe.Aantekening.clear();
    s.recipe.Aantekening = QString(MaxRecipeFileSize - recipeFileBytes(s).size(), u'a');
    ASSERT_EQ(recipeFileBytes(s).size(), MaxRecipeFileSize);
    ASSERT_EQ(SaveRecept(s).outcome, SaveOutcome::Saved);
    Session back = zomerblond();
    ASSERT_TRUE(readRecipeFile(back, path).ok);
    EXPECT_EQ(back.recipe.Aantekening, s.recipe.Aantekening);

    const QByteArray old = fileBytes(path);
    // One more letter puts the file one byte over the bound. The save must then be refused with
    // the too-large message and change nothing.
    s.recipe.Aantekening += u'a';
    s.recipe.ReceptGewijzigd = true;
    s.view.panels[7].text = QStringLiteral("vorige");
    EXPECT_EQ(SaveRecept(s).outcome, SaveOutcome::Failed);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].prompt, saveTooLargeText(path));
    EXPECT_TRUE(fake.messages[0].prompt.contains(QStringLiteral("te groot om op te slaan")));
    EXPECT_TRUE(fake.messages[0].prompt.contains(QStringLiteral("4 MB")));
    EXPECT_EQ(fake.messages[0].style, mb::OKOnly + mb::Exclamation);
    EXPECT_EQ(fileBytes(path), old);
    EXPECT_TRUE(s.recipe.ReceptGewijzigd);
    EXPECT_EQ(s.view.panels[7].text, QStringLiteral("vorige"));
    EXPECT_EQ(s.app.fileName, path);
    // The lower-level writers refuse too: the file keeps its bytes and the buffer stays empty.
    EXPECT_FALSE(writeRecipeFile(s, path));
    EXPECT_EQ(fileBytes(path), old);
    QBuffer device;
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    EXPECT_FALSE(writeRecipe(s, device));
    EXPECT_TRUE(device.data().isEmpty());

    // A file one byte over the bound, written directly rather than through the program.
    writeFileBytes(path, old + ' ');
    // Both readers, from the path and from bytes, must give the same message naming only the
    // file's base name.
    for (const OpenResult &r : {readRecipeFile(back, path), readRecipe(back, old + ' ', path)}) {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, openTooLargeText(QStringLiteral("Groot.zlv")));
        EXPECT_EQ(r.error,
                  QStringLiteral("Fout in openen recept!\r\nGroot.zlv is groter dan 4 MB en wordt niet gelezen!"));
    }
}

TEST(RecipeSave, ReadOnlyFileIsNotReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Oud.zlv"));
    writeFileBytes(path, "oud\r\n");
    // The file is made read-only so that replacing it must fail and leave the old bytes.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    EXPECT_FALSE(writeRecipeFile(zomerblond(), path));
    EXPECT_EQ(fileBytes(path), QByteArray("oud\r\n"));
    // Write permission is given back so that QTemporaryDir can remove the folder.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(RecipeSave, XmlExtensionBecomesZlvAndNothingElseChanges)
{
    struct Case {
        const char *in;
        bool xml;
        const char *out;
    };
    // The extension check ignores case and looks only at the last name. A ".xml" inside a folder
    // name or in the middle of a name does not count, and backslash paths are handled.
    const Case cases[] = {
        {"/Recepten/Tripel.xml", true, "/Recepten/Tripel.zlv"},
        {"/Recepten/Mijn Bieren/Tripel.XML", true, "/Recepten/Mijn Bieren/Tripel.zlv"},
        {"/Recepten/Oud.xml.d/Bock.zlv", false, "/Recepten/Oud.xml.d/Bock.zlv"},
        {"C:\\Brouwen\\Xml.Recepten\\Stout.Xml", true, "C:\\Brouwen\\Xml.Recepten\\Stout.zlv"},
        {"/Recepten/Stout.zlv", false, "/Recepten/Stout.zlv"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(hasXmlExtension(QString::fromLatin1(c.in)), c.xml) << c.in;
        EXPECT_EQ(zlvFileName(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    }
}

TEST(RecipeSave, XmlNameAsksAndCancelWritesNothing)
{
    ScopedFakeServices fake;
    QTemporaryDir dir;
    Session s = zomerblond();
    s.app.fileName = dir.filePath(QStringLiteral("Import.XML"));
    // msgAnswers is a queue: each message box the code opens takes the next answer.
    fake.msgAnswers.push_back(mb::Cancel);
    EXPECT_EQ(SaveRecept(s).outcome, SaveOutcome::Cancelled);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].prompt, XmlOpslaanVraag);
    EXPECT_EQ(fake.messages[0].title, XmlOpslaanTitel);
    EXPECT_EQ(fake.messages[0].style, mb::OKCancel);
    // Cancel writes no file at all and keeps the .XML name.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(s.app.fileName, dir.filePath(QStringLiteral("Import.XML")));

    // After OK, the file is saved under the same base name with .zlv, and the session takes that
    // name from then on.
    fake.msgAnswers.push_back(mb::OK);
    EXPECT_EQ(SaveRecept(s).outcome, SaveOutcome::Saved);
    EXPECT_EQ(s.app.fileName, dir.filePath(QStringLiteral("Import.zlv")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Import.zlv"))));
}

// A read-only recipe file fails only when the words would change it: the
// tasting dialog's write-back of the word it found there says nothing.
TEST(RecipeSave, KeysAFileHoldsAlreadyAreNotWrittenAgain)
{
    QTemporaryDir dir;
    Session s = zomerblond();
    s.app.fileName = dir.filePath(QStringLiteral("Zomerblond.zlv"));
    // The word is written once while the file can still be written.
    s.recipe.Kenmerken[6] = QStringLiteral("veel");
    ASSERT_TRUE(writeRecipeFile(s, s.app.fileName));
    const QByteArray old = fileBytes(s.app.fileName);
    QFile::setPermissions(s.app.fileName, QFileDevice::ReadOwner | QFileDevice::ReadUser);

    // The file is read-only now. Writing back the same word returns Written without touching the
    // file, while a new word fails.
    EXPECT_EQ(SaveKenmerk(s, 6), KeysSaved::Written);
    s.recipe.Kenmerken[6] = QStringLiteral("weinig");
    EXPECT_EQ(SaveKenmerk(s, 6), KeysSaved::Failed);
    EXPECT_EQ(fileBytes(s.app.fileName), old);
}

TEST(RecipeSave, SaveKenmerkenReplacesTheWordsOfAnExistingRecipeOnly)
{
    QTemporaryDir dir;
    Session s = zomerblond();
    s.app.fileName = dir.filePath(QStringLiteral("Zomerblond.zlv"));
    s.recipe.Kenmerken[0] = QStringLiteral("goud");
    // With no file yet, the words are not written and no file is created for them.
    EXPECT_EQ(SaveKenmerken(s), KeysSaved::NoFile);  // no file yet
    EXPECT_FALSE(QFile::exists(s.app.fileName));

    s.recipe.Kenmerken[0].clear();
    ASSERT_TRUE(writeRecipeFile(s, s.app.fileName));
    s.recipe.Kenmerken[0] = QStringLiteral("goud");
    s.recipe.Kenmerken[6] = QStringLiteral("veel");
    ASSERT_EQ(SaveKenmerken(s), KeysSaved::Written);
    // Helderheid exists with an empty value, so ReadINI gives back "" rather than the "?" default.
    EXPECT_EQ(ReadINI(s.app.fileName, QStringLiteral("Kenmerken"), QStringLiteral("Kleur"), QStringLiteral("?")),
              QStringLiteral("goud"));
    EXPECT_EQ(ReadINI(s.app.fileName, QStringLiteral("Kenmerken"), QStringLiteral("Helderheid"), QStringLiteral("?")),
              QString());
    // The keys are replaced where they stand: the file is what a save writes now.
    EXPECT_EQ(fileBytes(s.app.fileName), recipeFileBytes(s));

    // Once more: replaced in place, not added twice.
    s.recipe.Kenmerken[0] = QStringLiteral("blond");
    ASSERT_EQ(SaveKenmerken(s), KeysSaved::Written);
    const QByteArray after = fileBytes(s.app.fileName);
    // A second store must not add the section a second time.
    EXPECT_EQ(after.count("[Kenmerken]"), 1);
    EXPECT_TRUE(after.contains("Kleur=blond\r\n"));

    Session other = s;
    other.app.fileName = dir.filePath(QStringLiteral("Zomerblond.txt"));
    // A file that holds no recipe, here with a .txt name, gets NoFile and keeps its bytes.
    writeFileBytes(other.app.fileName, "tekst\r\n");
    EXPECT_EQ(SaveKenmerken(other), KeysSaved::NoFile);
    EXPECT_EQ(fileBytes(other.app.fileName), QByteArray("tekst\r\n"));
}

// A recipe file the program saved at exactly MaxRecipeFileSize takes no key
// that would make it larger: the reader would refuse it ever after. The
// file stays byte for byte; a key that keeps the size still goes in.
TEST(RecipeSave, KeysThatWouldGrowAFileAtTheBoundAreRefused)
{
    ScopedFakeServices fake;
    QTemporaryDir dir;
    Session s = zomerblond();
    s.app.fileName = dir.filePath(QStringLiteral("Groot.zlv"));
    // The words are cleared and the notes fill the file to exactly MaxRecipeFileSize, so any key
    // that adds a byte crosses the bound.
    s.recipe.setStatus(StatusKenmerken);
    for (QString &word : s.recipe.Kenmerken)
        word.clear();
    // InRecept is 0 here, so switching it to 1 at the end keeps the file the same length.
    s.recipe.InRecept = 0;
    s.recipe.Aantekening.clear();
    s.recipe.Aantekening = QString(MaxRecipeFileSize - recipeFileBytes(s).size(), u'a');
    ASSERT_EQ(SaveRecept(s).outcome, SaveOutcome::Saved);
    const QByteArray atBound = fileBytes(s.app.fileName);
    ASSERT_EQ(atBound.size(), MaxRecipeFileSize);

    struct Case {
        const char *what;
        std::function<KeysSaved(Session &, QString *)> write;
    };
    const Case cases[] = {
        {"the carbonation word written back",
         [](Session &t, QString *why) {
             t.recipe.Kenmerken[6] = QStringLiteral("weinig");
             return SaveKenmerk(t, 6, why);
         }},
        {"the seven words stored",
         [](Session &t, QString *why) {
             for (QString &word : t.recipe.Kenmerken)
                 word = QStringLiteral("veel");
             return SaveKenmerken(t, why);
         }},
        {"a longer note",
         [](Session &t, QString *why) {
             t.recipe.Aantekening += u'b';
             return SaveAantekeningen(t, why);
         }},
    };
    for (const Case &c : cases) {
        // Each case works on its own copy, so the file and s stay at the bound for the next case.
        Session t = s;
        QString why;
        EXPECT_EQ(c.write(t, &why), KeysSaved::Failed) << c.what;
        EXPECT_EQ(why, recipeTooLargeReason()) << c.what;
        EXPECT_EQ(fileBytes(s.app.fileName), atBound) << c.what;
        // After a refusal, the copy's record of the file still matches the unchanged bytes.
        EXPECT_TRUE(t.app.fileSeen.holds(atBound)) << c.what;
    }
    EXPECT_EQ(notWrittenText(s.app.fileName, recipeTooLargeReason()),
              QStringLiteral("Het bestand ") + s.app.fileName
                  + QStringLiteral(" kon niet worden opgeslagen (het receptbestand zou groter worden dan 4 MB en "
                                   "dan niet meer te openen zijn)."));

    // The print choice takes as many bytes either way.
    s.recipe.InRecept = 1;
    // The one-digit change keeps the size, so it goes in without any message, and what the copy
    // has seen is updated to its own write.
    ASSERT_EQ(SaveAantekeningen(s), KeysSaved::Written);
    EXPECT_EQ(fileBytes(s.app.fileName).size(), MaxRecipeFileSize);
    EXPECT_TRUE(fileBytes(s.app.fileName).contains("InRecept=1\r\n"));
    EXPECT_TRUE(s.app.fileSeen.holds(fileBytes(s.app.fileName))) << "its own write is what it has seen";
    EXPECT_TRUE(fake.messages.empty());
}

namespace {

// Two copies of the program with one recipe file open, each with its own
// session: `a` saved it, `b` opened it.
struct TwoCopies {
    // Declared first on purpose: members are initialized in declaration order, and path is built
    // from dir.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Gedeeld.zlv"));
    // b starts as a default session and takes the recipe only from the file.
    Session a = zomerblond(), b;

    TwoCopies()
    {
        a.app.fileName = path;
        // a's save also records what a has seen of the file. b reads the file next and is then
        // pointed at the same path.
        EXPECT_EQ(SaveRecept(a).outcome, SaveOutcome::Saved);
        EXPECT_TRUE(readRecipeFile(b, path).ok);
        b.app.fileName = path;
    }
    // `a` stores a note: written into the file at once.
    void aStoresANote(const QString &note)
    {
        a.recipe.Aantekening = note;
        EXPECT_EQ(SaveAantekeningen(a), KeysSaved::Written);
    }
};

}  // namespace

TEST(RecipeSave, ASaveAsksBeforeItReplacesAFileAnotherCopyChanged)
{
    ScopedFakeServices fake;
    TwoCopies two;
    // a's note changes the file after b read it, so b's next save must ask first.
    two.aStoresANote(QStringLiteral("Notitie van A"));
    const QByteArray withNote = fileBytes(two.path);
    two.b.recipe.Algemeen(0) = QStringLiteral("Zomerblond van B");
    two.b.recipe.ReceptGewijzigd = true;
    two.b.view.panels[7].text = QStringLiteral("vorige");

    fake.msgAnswers = {mb::No};
    // Nee cancels the save: the file, the flag, the panel and the file name all stay as they were.
    EXPECT_EQ(SaveRecept(two.b).outcome, SaveOutcome::Cancelled);
    ASSERT_EQ(fake.prompts(), QStringList{changedOnDiskQuestion(two.path)});
    EXPECT_EQ(fake.messages[0].style, mb::YesNo | mb::Question);
    EXPECT_TRUE(fake.messages[0].prompt.contains(two.path));
    EXPECT_EQ(fileBytes(two.path), withNote);
    EXPECT_TRUE(two.b.recipe.ReceptGewijzigd);
    EXPECT_EQ(two.b.view.panels[7].text, QStringLiteral("vorige"));
    EXPECT_EQ(two.b.app.fileName, two.path);

    // Asked again at the next save; Ja replaces the file.
    fake.clear();
    fake.msgAnswers = {mb::Yes};
    // The question is asked again and Ja writes the whole recipe of b.
    EXPECT_EQ(SaveRecept(two.b).outcome, SaveOutcome::Saved);
    EXPECT_EQ(fake.prompts(), QStringList{changedOnDiskQuestion(two.path)});
    EXPECT_EQ(fileBytes(two.path), recipeFileBytes(two.b));
    EXPECT_FALSE(two.b.recipe.ReceptGewijzigd);

    // Now the other way round: A's save meets B's file.
    fake.clear();
    // Now b's write is a change that a did not see, so a's save asks in turn.
    EXPECT_EQ(SaveRecept(two.a).outcome, SaveOutcome::Cancelled);
    EXPECT_EQ(fake.prompts(), QStringList{changedOnDiskQuestion(two.path)});
    EXPECT_EQ(fileBytes(two.path), recipeFileBytes(two.b));
}

// Notes written at once over another copy's: Nee keeps the file and what was
// seen of it; after Ja the copy's own notes are its own (no question at the
// next store), while a save still asks about the other copy's change.
TEST(RecipeSave, NotesOverAnotherCopysAskAndNeeKeepsTheFile)
{
    ScopedFakeServices fake;
    TwoCopies two;
    two.aStoresANote(QStringLiteral("Notitie van A"));
    const QByteArray withNote = fileBytes(two.path);
    // A copy of what b has seen, kept so the checks can show that Nee leaves it unchanged.
    const FileSeen seen = two.b.app.fileSeen;
    two.b.recipe.Aantekening = QStringLiteral("Notitie van B");

    fake.msgAnswers = {mb::No};
    // Nee gives Kept: the file keeps a's note.
    EXPECT_EQ(SaveAantekeningen(two.b), KeysSaved::Kept);
    ASSERT_EQ(fake.prompts(), QStringList{notesChangedOnDiskQuestion(two.path)});
    EXPECT_EQ(fake.messages[0].style, mb::YesNo | mb::Question);
    EXPECT_EQ(fileBytes(two.path), withNote);
    EXPECT_EQ(two.b.app.fileSeen.keys, seen.keys);
    EXPECT_EQ(two.b.app.fileSeen.hash, seen.hash);

    fake.clear();
    fake.msgAnswers = {mb::Yes};
    // Ja writes b's note over a's.
    EXPECT_EQ(SaveAantekeningen(two.b), KeysSaved::Written);
    EXPECT_EQ(fake.prompts(), QStringList{notesChangedOnDiskQuestion(two.path)});
    EXPECT_TRUE(fileBytes(two.path).contains("Aantekening=Notitie van B\r\n"));

    fake.clear();
    two.b.recipe.Aantekening = QStringLiteral("Notitie van B, verbeterd");
    // b's next note asks nothing, because the file holds only what b itself wrote last.
    EXPECT_EQ(SaveAantekeningen(two.b), KeysSaved::Written);
    EXPECT_TRUE(fake.messages.empty()) << qPrintable(fake.prompts().join(u'|'));
    fake.msgAnswers = {mb::No};
    EXPECT_EQ(SaveRecept(two.b).outcome, SaveOutcome::Cancelled);
    EXPECT_EQ(fake.prompts(), QStringList{changedOnDiskQuestion(two.path)});
}

// What asks and what does not: the copy's own writes, a file written again
// with the same bytes or removed lose nothing; keys set into a file that
// another copy changed carry that change, so the save still asks.
TEST(RecipeSave, OnlyAChangeThisCopyDidNotSeeIsAskedAbout)
{
    struct Case {
        const char *what;
        std::function<void(TwoCopies &)> meanwhile;
        bool asks;
    };
    // The same bytes written again and the file removed do not ask. Another copy's change, or a
    // file of the same size with other bytes, does ask, so the check does not go by size alone.
    const Case cases[] = {
        {"nothing happened", [](TwoCopies &) {}, false},
        {"its own note and words",
         [](TwoCopies &t) {
             t.b.recipe.Aantekening = QStringLiteral("eigen notitie");
             EXPECT_EQ(SaveAantekeningen(t.b), KeysSaved::Written);
             t.b.recipe.Kenmerken[0] = QStringLiteral("goud");
             EXPECT_EQ(SaveKenmerken(t.b), KeysSaved::Written);
         },
         false},
        {"the same bytes written again", [](TwoCopies &t) { writeFileBytes(t.path, fileBytes(t.path)); }, false},
        {"the file removed", [](TwoCopies &t) { QFile::remove(t.path); }, false},
        {"a note of the other copy", [](TwoCopies &t) { t.aStoresANote(QStringLiteral("van A")); }, true},
        {"the same size, other bytes",
         [](TwoCopies &t) {
             QByteArray other = fileBytes(t.path);
             // Both words have the same length, so the file keeps its size and only its bytes
             // differ.
             other.replace("Zomerblond", "Zomerbloem");
             writeFileBytes(t.path, other);
         },
         true},
        {"its own words set into a file the other copy changed",
         [](TwoCopies &t) {
             t.aStoresANote(QStringLiteral("van A"));
             t.b.recipe.Kenmerken[0] = QStringLiteral("goud");
             EXPECT_EQ(SaveKenmerken(t.b), KeysSaved::Written);
         },
         true},
        {"a file too large to read", [](TwoCopies &t) { makeLargeFile(t.path, MaxRecipeFileSize + 1); }, true},
    };
    for (const Case &c : cases) {
        ScopedFakeServices fake;
        TwoCopies two;
        c.meanwhile(two);
        // The "removed" case leaves no file to read, so the bytes before the save are taken only
        // when the file exists.
        const bool existed = QFile::exists(two.path);
        const QByteArray before = existed ? fileBytes(two.path) : QByteArray();
        fake.msgAnswers = {mb::No};
        const SaveOutcome out = SaveRecept(two.b).outcome;
        if (c.asks) {
            EXPECT_EQ(out, SaveOutcome::Cancelled) << c.what;
            EXPECT_EQ(fake.prompts(), QStringList{changedOnDiskQuestion(two.path)}) << c.what;
            EXPECT_EQ(fileBytes(two.path), before) << c.what;
        } else {
            EXPECT_EQ(out, SaveOutcome::Saved) << c.what;
            // When no question is asked, the save writes the whole recipe of b.
            EXPECT_TRUE(fake.messages.empty()) << c.what << qPrintable(fake.prompts().join(u'|'));
            EXPECT_EQ(fileBytes(two.path), recipeFileBytes(two.b)) << c.what;
        }
    }
}

// B's question about A's earlier change stands open while A stores again.
// After Ja B writes its changed keys over the file as it is at the answer:
// what A wrote meanwhile elsewhere stays, a key A wrote that B changed too
// takes B's value (that is what Ja means); after Nee the file is what A left.
TEST(RecipeSave, WhatAnotherCopyWritesDuringTheQuestionStays)
{
    using Keys = QList<std::pair<const char *, const char *>>;  // "section/key", value
    struct Case {
        const char *what;
        // before runs ahead of the question, meanwhile while the question box is open, and write
        // is b's store.
        std::function<void(TwoCopies &)> before;     // A, then B's own change
        std::function<void(TwoCopies &)> meanwhile;  // A, while B's question stands open
        std::function<KeysSaved(Session &)> write;   // B
        // The question text function expected for that store.
        QString (*question)(const QString &path);
        int answer;
        // The "section/key" pairs and the values the file must hold afterwards.
        Keys holds;
    };
    const auto notes = [](Session &b) { return SaveAantekeningen(b); };
    const auto words = [](Session &b) { return SaveKenmerken(b); };
    const auto aNote = [](const char *note) {
        return [note](TwoCopies &t) { t.aStoresANote(QString::fromLatin1(note)); };
    };
    const auto aWord = [](int scale, const char *word) {
        return [scale, word](TwoCopies &t) {
            t.a.recipe.Kenmerken[scale] = QString::fromLatin1(word);
            EXPECT_EQ(SaveKenmerken(t.a), KeysSaved::Written);
        };
    };
    const auto bNote = [](TwoCopies &t) { t.b.recipe.Aantekening = QStringLiteral("Notitie van B"); };
    // Chains two set-ups, so one case can give a's write and b's own change.
    const auto both = [](std::function<void(TwoCopies &)> x, std::function<void(TwoCopies &)> y) {
        return [x, y](TwoCopies &t) {
            x(t);
            y(t);
        };
    };
    const Case cases[] = {
        {"B's notes, A's colour meanwhile",
         both(aNote("Notitie van A"), bNote),
         aWord(0, "goud"),
         notes,
         notesChangedOnDiskQuestion,
         mb::Yes,
         {{"Aantekeningen/Aantekening", "Notitie van B"}, {"Kenmerken/Kleur", "goud"}}},
        {"B's words, A's notes meanwhile",
         [](TwoCopies &t) {
             t.a.recipe.Kenmerken[0] = QStringLiteral("goud");
             EXPECT_EQ(SaveKenmerken(t.a), KeysSaved::Written);
             t.b.recipe.Kenmerken[0] = QStringLiteral("rood");
         },
         aNote("Notitie van A"),
         words,
         kenmerkenChangedOnDiskQuestion,
         mb::Yes,
         {{"Kenmerken/Kleur", "rood"}, {"Aantekeningen/Aantekening", "Notitie van A"}}},
        {"B's notes, A's print choice meanwhile",
         both(aNote("Notitie van A"), bNote),
         [](TwoCopies &t) {
             t.a.recipe.InRecept = 0;
             EXPECT_EQ(SaveAantekeningen(t.a), KeysSaved::Written);
         },
         notes,
         notesChangedOnDiskQuestion,
         mb::Yes,
         {{"Aantekeningen/Aantekening", "Notitie van B"}, {"Aantekeningen/InRecept", "0"}}},
        {"B's notes, A's notes again meanwhile",
         both(aNote("Notitie van A"), bNote),
         aNote("Notitie van A, later"),
         notes,
         notesChangedOnDiskQuestion,
         mb::Yes,
         {{"Aantekeningen/Aantekening", "Notitie van B"}}},
        {"B's notes, Nee, A's colour meanwhile",
         both(aNote("Notitie van A"), bNote),
         aWord(0, "goud"),
         notes,
         notesChangedOnDiskQuestion,
         mb::No,
         {{"Aantekeningen/Aantekening", "Notitie van A"}, {"Kenmerken/Kleur", "goud"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScopedFakeServices fake;
        TwoCopies two;
        // The sample prints its notes, so a setting InRecept to 0 in one case is a real change.
        ASSERT_EQ(two.a.recipe.InRecept, 1) << "the sample prints its notes";
        c.before(two);
        QByteArray leftByA;
        // whileMsgBoxOpen runs while the fake message box is shown, so a writes during b's
        // question. leftByA keeps the file as a left it.
        fake.whileMsgBoxOpen.push_back([&] {
            c.meanwhile(two);
            leftByA = fileBytes(two.path);
        });
        fake.msgAnswers = {c.answer};
        // Ja writes and gives Written. Nee gives Kept.
        EXPECT_EQ(c.write(two.b), c.answer == mb::Yes ? KeysSaved::Written : KeysSaved::Kept);
        EXPECT_EQ(fake.prompts(), QStringList{c.question(two.path)});
        for (const auto &[key, value] : c.holds) {
            // Each expected key is split at '/' into section and key for ReadINI.
            const QStringList at = QString::fromLatin1(key).split(u'/');
            EXPECT_EQ(ReadINI(two.path, at[0], at[1], QStringLiteral("?")), QString::fromLatin1(value)) << key;
        }
        EXPECT_TRUE(c.answer == mb::Yes || fileBytes(two.path) == leftByA) << "Nee keeps the file as A left it";
        // The other copy's change is still one a save of B asks about.
        fake.clear();
        // After the store, b's full save still asks about a's change.
        EXPECT_EQ(SaveRecept(two.b).outcome, SaveOutcome::Cancelled);
        EXPECT_EQ(fake.prompts(), QStringList{changedOnDiskQuestion(two.path)});
    }
}

// While B's question about A's notes stands open, the file stops being one
// the keys can go into. After Ja nothing is written or made in its place,
// the failure says why, and B's seen file stays as it was, so that its next
// save asks. A file damaged without any question refuses the keys too.
TEST(RecipeSave, KeysAfterJaGoOnlyIntoARecipeFile)
{
    struct Case {
        const char *what;
        // meanwhile replaces the file while the question box is open. reason is the text the
        // failure must give.
        std::function<void(const QString &)> meanwhile;
        QString reason;
    };
    const Case cases[] = {
        {"removed", [](const QString &p) { QFile::remove(p); }, QStringLiteral("het bestaat niet meer")},
        {"a folder in its place",
         [](const QString &p) {
             QFile::remove(p);
             QDir().mkdir(p);
         },
         readFailureText(FileRead::Folder)},
        {"damaged", [](const QString &p) { writeFileBytes(p, "[ReceptStatus]\r\nStatus=4\r\n"); },
         QStringLiteral("Mostarium kan het niet als recept openen")},
        {"a NUL byte", [](const QString &p) { writeFileBytes(p, fileBytes(p) + QByteArray(1, '\0')); },
         QStringLiteral("Mostarium kan het niet als recept openen")},
        {"too large", [](const QString &p) { makeLargeFile(p, MaxRecipeFileSize + 1); },
         readFailureText(FileRead::TooLarge, MaxRecipeFileSize)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScopedFakeServices fake;
        TwoCopies two;
        two.aStoresANote(QStringLiteral("Notitie van A"));
        const FileSeen seen = two.b.app.fileSeen;
        two.b.recipe.Aantekening = QStringLiteral("Notitie van B");
        QByteArray left;
        fake.whileMsgBoxOpen.push_back([&] {
            c.meanwhile(two.path);
            // left stays empty when the path is gone or is a folder.
            left = QFileInfo(two.path).isFile() ? fileBytes(two.path) : QByteArray();
        });
        fake.msgAnswers = {mb::Yes};
        QString why;
        EXPECT_EQ(SaveAantekeningen(two.b, &why), KeysSaved::Failed);
        EXPECT_EQ(why, c.reason);
        EXPECT_EQ(fake.prompts(), QStringList{notesChangedOnDiskQuestion(two.path)});
        const QFileInfo after(two.path);
        if (left.isEmpty()) {
            // Nothing is made in the file's place: the path is missing, or it is the empty folder
            // the case made.
            EXPECT_TRUE(!after.exists() || (after.isDir() && QDir(two.path).isEmpty()));
        } else {
            EXPECT_EQ(fileBytes(two.path), left);
        }
        // What b has seen is left as it was, so b's next save still asks.
        EXPECT_EQ(two.b.app.fileSeen.keys, seen.keys);
        EXPECT_EQ(two.b.app.fileSeen.hash, seen.hash);
    }

    // No question: B's own notes, the file damaged by another program.
    ScopedFakeServices fake;
    TwoCopies two;
    // A NUL byte appended as another program might, with no question open.
    const QByteArray damaged = fileBytes(two.path) + QByteArray(1, '\0');
    writeFileBytes(two.path, damaged);
    two.b.recipe.Aantekening = QStringLiteral("Notitie van B");
    QString why;
    // b's notes fail with the reason and show no message at all, and the file keeps its damaged
    // bytes.
    EXPECT_EQ(SaveAantekeningen(two.b, &why), KeysSaved::Failed);
    EXPECT_EQ(why, QStringLiteral("Mostarium kan het niet als recept openen"));
    EXPECT_EQ(fileBytes(two.path), damaged);
    EXPECT_TRUE(fake.messages.empty());
}

// Save's question about another copy's change: that copy writing the file
// again while it stands open brings the question again, so that Ja never
// answers for a change the brewer was not asked about. A file removed
// meanwhile loses nothing: the whole recipe is written.
TEST(RecipeSave, ASaveAsksAgainWhenTheFileChangesDuringItsQuestion)
{
    struct Case {
        const char *what;
        std::function<void(TwoCopies &)> meanwhile;
        // One answer for each question expected. asked is how many questions must be shown.
        std::deque<int> answers;
        int asked;
        SaveOutcome outcome;
    };
    const auto aWord = [](TwoCopies &t) {
        t.a.recipe.Kenmerken[0] = QStringLiteral("goud");
        EXPECT_EQ(SaveKenmerken(t.a), KeysSaved::Written);
    };
    // Rewriting the same bytes during the question asks no more. a's word written during the
    // question asks a second time. A removed file is simply written.
    const Case cases[] = {
        {"nothing meanwhile", [](TwoCopies &) {}, {mb::Yes}, 1, SaveOutcome::Saved},
        {"the same bytes written again",
         [](TwoCopies &t) { writeFileBytes(t.path, fileBytes(t.path)); },
         {mb::Yes},
         1,
         SaveOutcome::Saved},
        {"A's word, then Ja", aWord, {mb::Yes, mb::Yes}, 2, SaveOutcome::Saved},
        {"A's word, then Nee", aWord, {mb::Yes, mb::No}, 2, SaveOutcome::Cancelled},
        {"the file removed", [](TwoCopies &t) { QFile::remove(t.path); }, {mb::Yes}, 1, SaveOutcome::Saved},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScopedFakeServices fake;
        TwoCopies two;
        two.aStoresANote(QStringLiteral("Notitie van A"));
        two.b.recipe.Algemeen(0) = QStringLiteral("Zomerblond van B");
        QByteArray left;
        // left keeps the file as the meanwhile step left it, or stays empty if the file is gone.
        fake.whileMsgBoxOpen.push_back([&] {
            c.meanwhile(two);
            left = QFile::exists(two.path) ? fileBytes(two.path) : QByteArray();
        });
        fake.msgAnswers = c.answers;
        EXPECT_EQ(SaveRecept(two.b).outcome, c.outcome);
        // QStringList(n, text) holds n copies of the question, one for each time it was asked.
        EXPECT_EQ(fake.prompts(), QStringList(c.asked, changedOnDiskQuestion(two.path)));
        // A save writes b's recipe. A cancel keeps what was left during the question.
        EXPECT_EQ(fileBytes(two.path), c.outcome == SaveOutcome::Saved ? recipeFileBytes(two.b) : left);
    }
}
