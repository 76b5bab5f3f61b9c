// The sparge curve in the core: its rows, its chart settings, its dump, and
// the sparge dialog's check.
#include "core/Cp1252.h"
#include "core/Formulas.h"
#include "core/NumText.h"
#include "core/Paths.h"
#include "core/Session.h"
#include "core/Sparge.h"
#include "core/Spoelcurve.h"
#include "core/WholeFile.h"
#include "editors/PlotGraphics.h"

#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace mostarium;
using namespace mostarium::test;

namespace {

// 5 kg of grain at a yield of 0.75 mashed with 15 L, 8 L under the false
// bottom (all fixed), sparged to 3.0 Plato: first wort 1062.4 kg/m3 (15.26
// Plato), 6.5 L free first wort and 21.8 L sparged, so N = 28.
Session fiveKilos()
{
    Session s;
    RecipeState &r = s.recipe;
    r.StortingMaisch = 5000;
    r.BZRMaisch = 0.75f;
    r.BeslaanVolume = 15;
    r.VolFilterPlaatBodem = 8;
    r.FixedVolFilterPlaatBodem = 8;
    r.SpoelenTot = 3;
    // The two updates fill the fields the tests below read back or overwrite: HWSG and
    // CoefficientA and B in Check, and the free and sparged volumes and CoefficientD in
    // NoCurveWithoutAShape.
    UpdateHoofdwort(s);
    UpdateSpoelen(s);
    return s;
}

QStringList readLines(const QString &path)
{
    QByteArray bytes;
    // These are EXPECT rather than ASSERT because gtest's ASSERT needs a void function; on a
    // failed read the bytes stay empty, and the caller's size check fails instead.
    EXPECT_EQ(readWholeFile(path, MaxTextFileSize, bytes), FileRead::Ok);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QStringList lines = cp1252::decode(bytes).split(QStringLiteral("\r\n"));
    // The file ends in CRLF, so split leaves one empty string after it; dropping it makes the list
    // count written lines only.
    lines.removeLast();
    return lines;
}

}  // namespace

TEST(Spoelcurve, WorkedExampleRowsAxesAndDump)
{
    TempProgramFolder folder;
    // CalculateSpoelcurve writes its dump to temp/spoelcurve.txt, which is read back below, so the
    // folder must exist first.
    QDir(folder.path()).mkpath(QStringLiteral("temp"));
    Session s = fiveKilos();
    // The two texts are echoed as given into the dump's first two lines, so "3.0" stays "3.0"
    // there.
    const auto curve = CalculateSpoelcurve(s, QStringLiteral("3.0"), QStringLiteral("15.3"));
    ASSERT_TRUE(curve.has_value());
    EXPECT_EQ(curve->N, 28);
    // rowUbound is the last row index: N + 1 = 29 gives 30 rows, litres 0 through 29; colUbound 2
    // gives three columns: litres, Plato and kilograms.
    EXPECT_EQ(curve->data.rowUbound(), 29);
    EXPECT_EQ(curve->data.colUbound(), 2);
    EXPECT_FALSE(curve->omslag.has_value()) << "single brew";

    const PlotSettings &p = curve->settings;
    EXPECT_EQ(p.XTitel, "Liters wort");
    EXPECT_EQ(p.YTitel, "\u00B0 Plato");
    EXPECT_TRUE(p.ZeroBased);
    EXPECT_TRUE(p.ShowGrid);
    EXPECT_EQ(p.FirstRow, 0);
    EXPECT_EQ(p.LastRow, 29);
    EXPECT_EQ(p.SeriesColumns, std::vector<double>{1});
    EXPECT_EQ(p.SeriesStyles, std::vector<std::int32_t>{SeriesLine});
    EXPECT_EQ(p.XAxisMax, 28) << "the axis ends at N, the data at N + 1";
    // The top of the Plato axis lies above the highest running, which is row 0 at 15.258.
    EXPECT_NEAR(p.YAxisMax, 16.26, 0.005);
    // At this size the 28 litres of the x axis split into 14 steps of 2 (14 × 2 = 28), and the
    // last text is turned.
    const ChartLayout l = LayoutChart(p, 11700, 8700);
    EXPECT_EQ(l.xStep, 2);
    EXPECT_EQ(l.xIntervals, 14);
    EXPECT_TRUE(l.texts.back().rotated);
    EXPECT_EQ(l.yStep, 1);

    // Litres, the runnings in Plato, the kilograms collected.
    EXPECT_EQ(curve->data(0, 0), 0);
    EXPECT_EQ(curve->data(29, 0), 29);
    EXPECT_NEAR(curve->data(0, 1), 15.258, 0.001);
    EXPECT_NEAR(curve->data(23, 1), 8.400, 0.001);  // the midpoint c: half of b
    EXPECT_EQ(curve->data(0, 2), 0);
    // One litre of first wort at 1062.4 kg/m3 weighs 1.0624 kg; the third column adds these up row
    // by row.
    EXPECT_NEAR(curve->data(1, 2), 1.0624, 0.0001);
    // After 29 litres the mean density of what was collected lies between 1.01 and 1.063 kg per
    // litre.
    EXPECT_GT(curve->data(29, 2), 29 * 1.01);
    EXPECT_LT(curve->data(29, 2), 29 * 1.063);

    const QStringList lines = readLines(folder.file(QStringLiteral("temp/spoelcurve.txt")));
    // There are 38 lines: two headers, a blank, 30 rows for litres 0 to 29, a blank and four
    // coefficients (2 + 1 + 30 + 1 + 4). Row k therefore sits at lines[k + 3].
    ASSERT_EQ(lines.size(), 28 + 10);
    EXPECT_EQ(lines[0], "Spoelen tot (plato) 3.0");
    EXPECT_EQ(lines[1], "Hoofdwort (plato) 15.3");
    EXPECT_EQ(lines[2], "");
    // Each row line starts with a space and the litre, then its values follow one another with no
    // separator.
    EXPECT_EQ(lines[3], " 0 163.0315.3");
    EXPECT_EQ(lines[4], " 1 163.0215.3");
    EXPECT_EQ(lines[15], " 12 161.2315.1");
    EXPECT_EQ(lines[26], " 23 88.328.4");
    EXPECT_EQ(lines[32], " 29 26.022.7");
    EXPECT_EQ(lines[33], "");
    // a + b come to 1 within float rounding (0.08333334 + 0.9166667), and c = 23 is the row whose
    // running is checked at 8.4 above.
    EXPECT_EQ(lines[34], "coefficient a uit model:  0.08333334");
    EXPECT_EQ(lines[35], "coefficient b uit model:  0.9166667");
    EXPECT_EQ(lines[36], "coefficient c uit model:  23");
    EXPECT_EQ(lines[37], "coefficient d uit model:  2.5");
}

TEST(Spoelcurve, NoCurveWithoutAShape)
{
    TempProgramFolder folder;
    // The folder exists, so a missing dump afterwards means the calculation wrote none, not that
    // it had nowhere to write.
    QDir(folder.path()).mkpath(QStringLiteral("temp"));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char *what;
        float vrij, gespoeld, d;
    };
    // N follows from free first wort plus sparged volume, as 6.5 + 21.8 gives 28 in fiveKilos: −3
    // + 1 gives −2, and 32767 + 1 gives 32768, one past a 16-bit count; d = 0 leaves the curve no
    // width.
    const Case cases[] = {
        {"no width", 6.5f, 21.8f, 0},
        {"N below 0", -3, 1, 2.5f},
        {"N beyond a 16-bit count", 32767, 1, 2.5f},
        {"N far beyond", 3e38f, 3e38f, 2.5f},
        {"N no number", float(nan), 1, 2.5f},
    };
    for (const Case &c : cases) {
        Session s = fiveKilos();
        s.recipe.VrijeHoofdwort = c.vrij;
        s.recipe.SpoelwortVolume = c.gespoeld;
        s.recipe.CoefficientD = c.d;
        // Removing the dump first lets the check below show that this call wrote none.
        QFile::remove(SpoelcurveTekstBestand());
        EXPECT_FALSE(CalculateSpoelcurve(s, QStringLiteral("3.0"), QStringLiteral("15.3"))) << c.what;
        EXPECT_FALSE(QFile::exists(SpoelcurveTekstBestand())) << c.what;
    }
    // The largest count still gives one.
    Session s = fiveKilos();
    s.recipe.VrijeHoofdwort = 32766;
    s.recipe.SpoelwortVolume = 1;
    // BerekenSpoelcurve is called on the recipe with empty texts; 32766 + 1 = 32767 is the largest
    // count and gives rowUbound 32768, which is N + 1 again.
    const auto big = BerekenSpoelcurve(s.recipe, {}, {});
    ASSERT_TRUE(big.has_value());
    EXPECT_EQ(big->data.rowUbound(), 32768);
}

TEST(Spoelcurve, PictureLiesInTempUnderTheBeerName)
{
    TempProgramFolder folder;
    RecipeState r;
    // Algemeen gets room for index 0, where the beer name is read from.
    r.Algemeen.redim(7);
    const struct {
        const char *beer, *file;
    } cases[] = {{"  Blond ", "Spoelcurve_Blond.bmp"}, {"a/b:c", "Spoelcurve_a_b_c.bmp"}};
    for (const auto &c : cases) {
        r.Algemeen(0) = QString::fromUtf8(c.beer);
        EXPECT_EQ(SpoelcurvePlaatje(r), folder.file(QStringLiteral("temp/") + QLatin1String(c.file)));
    }
}

// The picture and its key share one stem, cut where the longer name (the
// key's) would pass what the whole-file writer can replace (248 bytes: its
// new file is written beside the old one under the name and ".XXXXXX"),
// never inside a letter; a name that fits keeps every letter. Both files are
// written, replaced and found.
TEST(Spoelcurve, ALongBeerNameGivesPictureAndKeyOneStemThatFits)
{
    TempProgramFolder folder;
    QDir(folder.path()).mkpath(QStringLiteral("temp"));
    RecipeState r;
    r.Algemeen.redim(7);
    // In UTF-8 these letters take 1, 2, 3 and 4 bytes; the face is also two UTF-16 units, a
    // surrogate pair.
    const QString a(u'a'), ab = QStringLiteral("ab"), e(u'\u00E9'), euro(u'\u20AC'),
                           face = QStringLiteral("\U0001F600");
    const struct {
        const char *what;
        QString beer, stem;
    } cases[] = {
        {"120 ASCII letters: as before", QString(120, u'a'), QString(120, u'a')},
        {"150 ASCII letters: 120 as before", QString(150, u'a'), QString(120, u'a')},
        {"114 two-byte letters: as before", e.repeated(114), e.repeated(114)},
        {"at the bound: one byte and 114 two-byte letters", a + e.repeated(114), a + e.repeated(114)},
        {"one byte past it, cut before the letter it would split", ab + e.repeated(114), ab + e.repeated(113)},
        {"150 two-byte letters", e.repeated(150), e.repeated(114)},
        {"150 three-byte letters", euro.repeated(150), euro.repeated(76)},
        {"four-byte letters (surrogate pairs)", face.repeated(100), face.repeated(57)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        r.Algemeen(0) = c.beer;
        const QString picture = SpoelcurvePlaatje(r), key = SpoelcurveSleutelBestand(r);
        EXPECT_EQ(picture, folder.file(QStringLiteral("temp/Spoelcurve_") + c.stem + QStringLiteral(".bmp")));
        EXPECT_EQ(key, folder.file(QStringLiteral("temp/Spoelcurve_") + c.stem + QStringLiteral(".sleutel")));
        // "Spoelcurve_" (11 bytes) and ".sleutel" (8) leave the stem 248 − 19 = 229 bytes. 1 + 114
        // × 2 = 229 fits, but 2 + 114 × 2 = 230 does not and drops one é to reach 228. 76 × 3 and
        // 57 × 4 (both 228) are likewise the most that fit.
        EXPECT_LE(QFile::encodeName(QFileInfo(key).fileName()).size(), MaxWrittenFileNameBytes);
        // The second write replaces the first, so replacing is tried under the longest name too.
        for (const char *bmp : {"BM1", "BM2"}) {
            EXPECT_TRUE(BewaarSpoelcurvePlaatje(r, QByteArrayView(bmp))) << bmp;
            EXPECT_EQ(fileBytes(picture), bmp);
            EXPECT_EQ(SpoelcurvePlaatjeVanRecept(r), picture);
        }
        // Deleting removes both the picture and its key.
        VerwijderSpoelcurvePlaatje(r);
        EXPECT_FALSE(QFile::exists(picture) || QFile::exists(key));
    }
    // A safe name of 120 characters never ends inside a surrogate pair.
    EXPECT_EQ(paths::safeFileName(a + face.repeated(100)), a + face.repeated(59));
}

TEST(Spoelcurve, Check)
{
    const Session s = fiveKilos();
    const float hwsg = s.recipe.HWSG;
    const double p0 = SGToPlato(hwsg);
    const float a = s.recipe.CoefficientA, b = s.recipe.CoefficientB;
    // A first wort near 15 Plato and a floor coefficient at which 3 Plato
    // gives the sparge model a zero divisor.
    const float glT = PlatoToGL(3);
    float zeroM = 15, zeroA = 0;
    auto zeroDivisor = [&](float m) {
        const float glM = PlatoToGL(m);
        // x runs over every float from one step below glT / glM to two steps above it, since the
        // rounded quotient need not be the value whose product hits glT.
        for (float x = std::nextafter(glT / glM, 0.f), end = std::nextafter(std::nextafter(glT / glM, 1.f), 1.f);
             x <= end; x = std::nextafter(x, 1.f))
            if (num::toSingle(double(x) * double(glM)) == glT) {
                zeroA = x;
                return true;
            }
        return false;
    };
    // M climbs from 15 one float step at a time, for at most 10000 steps, until some A gives the
    // exact product.
    for (int i = 0; i < 10000 && !zeroDivisor(zeroM); ++i)
        zeroM = std::nextafter(zeroM, 16.f);
    // Without a hit zeroA would stay 0, and the zero-divisor case would test a zero coefficient
    // instead.
    ASSERT_NE(zeroA, 0);
    const float hwsg15 = PlatoToSG(15);

    struct Case {
        const char *what;
        std::optional<double> t, m;
        float kept, a, b;
        bool ok, tBad, mBad;
    };
    // First wort between 0.75 and 1.25 times the kept HWSG's Plato passes, and 1.26 times marks it
    // bad. With a = 0.2, T = 3 and M = 15 give T / M = 0.2 exactly. nullopt stands for a box whose
    // number does not fit a double.
    const Case cases[] = {
        {"below 3", 2.9, 15.3, hwsg, a, b, false, true, false},
        {"3 passes", 3, 15.3, hwsg, a, b, true, false, false},
        {"first wort at 0.75", 3, 0.75 * p0, hwsg, a, b, true, false, false},
        {"first wort at 1.25", 3, 1.25 * p0, hwsg, a, b, true, false, false},
        {"first wort at 1.26", 3, 1.26 * p0, hwsg, a, b, false, false, true},
        {"T equal to M", 12, 12, hwsg, a, b, false, true, false},
        {"T above M", 14, 12, hwsg, a, b, false, true, false},
        {"T / M at the floor", 3, 15, hwsg15, 0.2f, b, false, true, false},
        {"no sparge volume", 12, 15, hwsg15, a, 0.5f, false, true, false},
        {"zero divisor", 3, zeroM, hwsg15, zeroA, b, false, true, false},
        {"next to the zero divisor", 3, zeroM, hwsg15, std::nextafter(zeroA, 0.f), b, true, false, false},
        {"empty boxes", 0, 0, hwsg, a, b, false, true, true},
        {"sparge-until beyond a double", std::nullopt, 15.3, hwsg, a, b, false, true, false},
        {"first wort beyond a double", 3, std::nullopt, hwsg, a, b, false, true, true},
    };
    for (const Case &c : cases) {
        // The check gets both box values as parsed, the kept first wort gravity and the
        // coefficients, and reports each box apart as well as overall.
        const SpoelControle r = ControleerSpoelen(c.t, c.m, c.kept, c.a, c.b);
        EXPECT_EQ(r.ok, c.ok) << c.what;
        EXPECT_EQ(r.spoelenTotBad, c.tBad) << c.what;
        EXPECT_EQ(r.hoofdwortBad, c.mBad) << c.what;
    }
}
