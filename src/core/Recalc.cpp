// Text concatenations build each label in one allocation.
#define QT_USE_QSTRINGBUILDER

#include "Recalc.h"

#include "CalcError.h"
#include "Evaluation.h"
#include "Formulas.h"
#include "NumText.h"
#include "ScheduleDisplay.h"
#include "Services.h"
#include "Session.h"
#include "Sparge.h"

#include <QVarLengthArray>

namespace mostarium {

using num::div;
using num::format;
using num::plain;
using num::toSingle;
using num::val;

// UpdateBrouwschema shows this text in a message box and returns it in its outcome when a
// CalcError stops the recalculation.
const QString RecalcFoutmelding = QStringLiteral("        Recept kan niet korrekt berekend worden.\n"
                                                 "Controleer inhoud bestand van recept of ontwerp recept opnieuw.");

namespace {

const QString kDegC = QStringLiteral(" \u00B0C");
const QString kOrdPlato = QStringLiteral("\u00BAPlato");

// A label of a fixed row of the window: a row beyond it is an error, as a
// recipe with more rows than the window shows cannot be displayed.
template <std::size_t N>
LabelSlot &row(std::array<LabelSlot, N> &labels, int i)
{
    // `i` is zero-based; N is the fixed number of labels the window has for this list.
    if (i < 0 || i >= int(N))
        throwSubscript();
    return labels[std::size_t(i)];
}

// The gravity part of an OG line ("1047 kg/m3 = 11.6 °Plato").
QString ogText(float og)
{
    return format(og, u"####") % QStringLiteral(" kg/m3 = ") % format(SGToPlato(og), u"#0.0 \u00B0Plato");
}

// perc is the row's share of the grain bill in percent, ebc its colour, and laat is 1 for an
// addition during the boil and 0 for the mash. bzr divides the row's extract to give its weight
// and weights its share of the total extract.
struct GrainRow {
    double perc, bzr, ebc, laat;
    QString percText;  // the stored percentage as the schedule shows it
};

// Reads every grain row once into g, then sets TotaleStorting, TotaalExtract, the row labels, the
// colours, StortingMaisch and BZRMaisch in that order; later steps divide by totals that earlier
// ones set. The totals are added to, so they rely on clearDerived having set them to 0. v1 is the
// first beer's volume with the brewing loss included.
void grainBill(Session &s, float v1)
{
    RecipeState &r = s.recipe;
    DisplayModel &v = s.view;
    const bool dubbel = s.app.dubbelBrouw;
    const int rows = r.Storting.rows();

    QVarLengthArray<GrainRow, 16> g;
    for (int i = 0; i < rows; ++i) {
        // The percentage is read once for the figures and for its text: a
        // text that is wholly a number shows as that number, another as typed.
        const QStringView perc = QStringView(r.Storting(i, StPerc)).trimmed();
        GrainRow x;
        bool wholeNumber = true;
        try {
            // strictDouble succeeds only for a text that is wholly a number. Otherwise val
            // supplies the figure, and the label keeps the text as typed.
            x.perc = num::strictDouble(perc);
        } catch (const CalcError &) {
            wholeNumber = false;
            x.perc = val(perc);
        }
        // Example: "12" shows as "12.0" and "12.50" as "12.5".
        x.percText = wholeNumber ? format(x.perc, u"##0.0#") : perc.toString();
        x.bzr = val(QStringView(r.Storting(i, StBZR)).trimmed());
        x.ebc = val(QStringView(r.Storting(i, StEBC)).trimmed());
        x.laat = val(r.Storting(i, StLaat));
        g.append(std::move(x));
    }
    // Grams of one row: each beer's extract spread by the row's share and yield.
    auto weight = [&](int i) {
        // The first beer's extract (OGGL times v1) is split by the row's perc and divided by its
        // bzr; a double brew adds the second beer's, whose volume is Doelstellingen(6). With OGGL
        // 120, v1 20, perc 50 and bzr 0.75, the row weighs 120·20·50/(0.75·100) = 1600.
        double w = div(double(r.OGGL) * double(v1) * g[i].perc, g[i].bzr * 100.0);
        if (dubbel)
            w += div(double(r.OGGL2) * double(r.Doelstellingen(6)) * g[i].perc, g[i].bzr * 100.0);
        return w;
    };
    auto totalCaption = [&] {
        writeText(v.fraBSIngrdienten.caption, QStringLiteral(" Ingredienten storting (totaal ")
                                                  + format(r.TotaleStorting, u"######") + QStringLiteral(" gr) "));
    };
    int done = 0;
    // The total grows row by row. If a row's weight throws, the caption shows the total of the
    // rows done so far, or is left alone when the first row failed, and the error passes on to
    // UpdateBrouwschema.
    try {
        for (; done < rows; ++done)
            r.TotaleStorting = toSingle(double(r.TotaleStorting) + weight(done));
    } catch (const CalcError &) {
        if (done > 0)
            totalCaption();  // the caption follows the total row by row
        throw;
    }
    if (rows > 0)
        totalCaption();

    double extractShare = 0;
    for (const GrainRow &x : g)
        extractShare += x.bzr * x.perc / 100.0;
    // TotaalExtract is the total grain times Σ bzr·perc/100, so the shares below
    // (bzr·perc·ts/TotaalExtract) add up to 100 percent.
    r.TotaalExtract = toSingle(double(r.TotaleStorting) * extractShare);

    for (int i = 0; i < rows; ++i) {
        const double ts = r.TotaleStorting;
        const QString share = format(div(g[i].bzr * g[i].perc * ts, double(r.TotaalExtract)), u"##0.0#");
        // The label reads "<extract share>% || <bill share>%  <name> <grams> gr".
        row(v.lbl_StIngred, i)
            .setText(share + QStringLiteral("% || ") + g[i].percText + QStringLiteral("%  ") + r.Storting(i, StIngred)
                     + u' ' + format(ts * g[i].perc / 100.0, u"#####") + QStringLiteral(" gr"));
    }
    // Late rows are marked after every label is written. The marks were cleared at the start of
    // UpdateBrouwschema, so a row that is no longer late loses its mark.
    for (int i = 0; i < rows; ++i) {
        if (g[i].laat == 1.0) {
            LabelSlot &l = row(v.lbl_StIngred, i);
            l.back = RgbLateGrain;
            l.toolTip = QStringLiteral("Toevoeging tijdens kookfase!");
        }
    }

    // The colour sums Plato(OG)/860·perc·ebc over all rows, late ones included; the second beer
    // uses its own OG.
    r.KleurEBC = 0;
    for (const GrainRow &x : g)
        r.KleurEBC = toSingle(double(r.KleurEBC) + double(SGToPlato(r.OGSG)) / 860.0 * x.perc * x.ebc);
    if (dubbel) {
        r.KleurEBC2 = 0;
        for (const GrainRow &x : g)
            r.KleurEBC2 = toSingle(double(r.KleurEBC2) + double(SGToPlato(r.OGSG2)) / 860.0 * x.perc * x.ebc);
    }

    // Only rows with laat 0 count toward the mash. A laat other than 0 or 1 is neither marked late
    // nor counted in the mash.
    for (int i = 0; i < rows; ++i) {
        if (g[i].laat == 0.0)
            r.StortingMaisch = toSingle(double(r.StortingMaisch) + weight(i));
    }
    double sumBP = 0, sumP = 0;
    for (const GrainRow &x : g) {
        if (x.laat == 0.0) {
            sumBP += x.bzr * x.perc;
            sumP += x.perc;
        }
    }
    // BZRMaisch is the perc-weighted mean bzr of the mash rows. With no mash share it stays 0, and
    // then the sparge figures are not worked out.
    if (sumP > 0)
        r.BZRMaisch = toSingle(sumBP / sumP);
}

// UpdateHoofdwort and UpdateSpoelen fill `sparge` and the sparge dialog's fields; the schedule
// labels then show those same figures.
void spargeFigures(Session &s, float v1)
{
    RecipeState &r = s.recipe;
    DisplayModel &v = s.view;
    const bool dubbel = s.app.dubbelBrouw;

    // The sparge routines' figures and the dialog's boxes, shown again here.
    SpargeTexts sparge;
    UpdateHoofdwort(s, &sparge);
    UpdateSpoelen(s, &sparge);
    v.lbl_SG_Hoofdwort.setText(QStringLiteral("SG Hoofdwort: ") + sparge.hwsg + QStringLiteral(" kg/m3"));
    const SpargeView &dialog = v.spoelen;
    v.lbl_Plato_Hoofdwort.setText(QStringLiteral("Hoofdwort in ") + kOrdPlato + QStringLiteral(": ")
                                  + dialog.txtSpWerkelijkSGHoofdwort);
    v.lbl_SpoelenTot.setText(QStringLiteral("Spoelen tot: ") + dialog.txtSPSpoelenTot + u' ' + kOrdPlato
                             + QStringLiteral(" = ") + format(PlatoToSG(r.SpoelenTot), u"#### kg/m3"));
    // Without a sparge solution these lines show the water and the wort as
    // they stand: no sparge water, the free first wort alone.
    if (!sparge.wort)
        sparge.spoelwater = format(r.Spoelwater, u"###");
    v.lbl_L_spoelwater.setText(QStringLiteral("Benodigd spoelwater: ") + sparge.spoelwater + QStringLiteral(" L"));
    // sparge.wort stays empty when there is no sparge solution. BerekenWortNaSpoelen then supplies
    // the wort from the recipe, so wort below is always set.
    if (!sparge.wort) {
        sparge.wort = BerekenWortNaSpoelen(r);
        sparge.wortLitres = format(sparge.wort->litres, u"###");
        // Example: 25 L at 1050 kg/m3 gives 25/1000·1050 = 26.25 kg, shown as "26.3 kg".
        sparge.wortKg = format(sparge.wort->litres / 1000.0 * double(sparge.wort->sg), u"###.0 kg");
    }
    const WortNaSpoelen &wort = *sparge.wort;
    const double k = wort.litres;
    v.lbl_L_WortnaSpoelen.setText(QStringLiteral("Wort na spoelen: ") + sparge.wortLitres + QStringLiteral(" L = ")
                                  + sparge.wortKg);
    // Red when the wort is more than the kettle holds, compared as float.
    v.lbl_L_WortnaSpoelen.fore = toSingle(k) <= float(r.KetelInhoud) ? RgbBlack : RgbRed;

    v.lbl_VerwachteKooktijd.visible = true;
    if (!dubbel) {
        // The boil time to bring k litres down to v1 at Evaporatie litres an hour; only a single
        // brew shows it.
        const double t = GeschatteKooktijd(k, v1, r.Evaporatie);
        v.lbl_VerwachteKooktijd.setText(QStringLiteral("Geschatte kooktijd: ") + format(t, u"### min"));
        writeText(v.lbl_VerwachteKooktijd.toolTip, QStringLiteral("Geschatte kooktijd gebaseerd op inkoken van ")
                                                       + sparge.wortLitres + QStringLiteral(" L wort naar ")
                                                       + format(v1, u"###")
                                                       + QStringLiteral(" L met een evaporatie van")
                                                       + num::signedText(r.Evaporatie) + QStringLiteral(" L/uur"));
        v.lbl_VerwachteKooktijd.fore = t >= 60 ? RgbBlack : t >= 30 ? RgbBlue : RgbRed;
    }
    // A double brew, or one without sparge wort, leaves this line blank.
    if (!dubbel && r.SpoelwortVolume > 0) {
        v.lbl_VerwachtSGNaSpoelen.setText(QStringLiteral("SG na spoelen: ") + format(wort.sg, u"####")
                                          + QStringLiteral(" kg/m3 = ")
                                          + format(GLToPlato(wort.gl), u"#0.0 \u00BAPlato"));
    } else {
        blankText(v.lbl_VerwachtSGNaSpoelen.text);
    }
    // A double brew gets its change-over figures from UpdateOmslag instead.
    if (dubbel)
        UpdateOmslag(s);
    // An optional callback, called only when it is set.
    if (s.closeSpargeWindow)
        s.closeSpargeWindow();
}

// Row 0 of Maischschema holds the settings by column: ratio 0, pH 1, then the decoction's
// temperatures (2 and 3) and time (4). Row 1 is the mash-in step, and each row from 2 up is a
// rest.
void mashSchedule(Session &s)
{
    RecipeState &r = s.recipe;
    DisplayModel &v = s.view;
    const Table2D<float> &m = r.Maischschema;

    v.lbl_MS[0].setText(QStringLiteral("Inmaischstap: ") + plain(m(1, 0)) + kDegC + QStringLiteral("; ")
                        + plain(m(1, 1)) + QStringLiteral(" min"));
    // Row i goes to label i-1, label 0 being the mash-in, so the row with i = 2 is "Rust1". A
    // schedule with more rests than labels hits row()'s error.
    for (int i = 2; i <= m.rowUbound(); ++i) {
        const QString temp = plain(m(i, 0)), time = plain(m(i, 1));
        // A rest the schedule has a row for: its number is one digit.
        LabelSlot &l = row(v.lbl_MS, i - 1);
        l.setText(QStringLiteral("Rust") + QChar(char16_t(u'0' + (i - 1))) + QStringLiteral(": ") + temp + kDegC
                  + QStringLiteral("; ") + time + QStringLiteral(" min"));
    }
    // The ratio as typed: 2.7 L/kg counts as exactly 2.7.
    const QString ratio = plain(m(0, 0));
    // Example: "2.7" with 5000 g of mash grain gives 2.7·5000/1000 = 13.5 L.
    r.BeslaanVolume = toSingle(val(ratio) * double(r.StortingMaisch) / 1000.0);
    v.lbl_L_inmaischen.setText(QStringLiteral("Inmaischen met ") + format(r.BeslaanVolume, u"####")
                               + QStringLiteral(" L (") + ratio + QStringLiteral(" L/kg)"));
    v.lbl_pH_Maisch.setText(QStringLiteral("pH maisch: ") + format(m(0, 1), u"##.0"));

    if (r.ViaDecoctie) {
        const double w = r.BeslaanVolume;
        const double t1 = m(1, 0), td = m(0, 2), tw = m(0, 3), tijd = m(0, 4);
        // Mixing rule: the decocted part brings the rest from Tw to the first rest.
        float decoct = toSingle(div((t1 - tw) * w, td - tw));
        const float rest = toSingle(w - double(decoct));
        decoct = toSingle(double(decoct) + double(r.Evaporatie) * tijd / 60.0);
        v.lblMDecoctieStap.setText(QStringLiteral("Decoc: ") + format(decoct, u"### L ") + plain(m(0, 2)) + kDegC
                                   + QStringLiteral(" + ") + format(rest, u"### L ") + plain(m(0, 3)) + kDegC);
    } else {
        blankText(v.lblMDecoctieStap.text);
    }
}

// The aroma additions give their bitterness first, summed into r.AromaEBU. The bitter additions
// then share what is left of `target` by their percentage, and each computed weight is written
// back into the bitter table as text. AromaEBU is added to, so it must be 0 before the call.
void hops(Session &s, Table2D<QString> &aroma, Table2D<QString> &bitter, float volume, float target,
          std::array<LabelSlot, 4> &aromaLabels, std::array<LabelSlot, 4> &bitterLabels)
{
    RecipeState &r = s.recipe;
    auto minutes = [](const QString &t) { return num::toInt16(val(t)); };
    auto caption = [](LabelSlot &l, const QString &gram, const Table2D<QString> &h, int i) {
        l.setText(gram + QStringLiteral(" gr. ") + h(i, HopSoort) + u' ' + h(i, HopHoedanigheid) + QStringLiteral(" (")
                  + h(i, HopAlfazuur) + QStringLiteral("%); ") + h(i, HopKooktijd) + QStringLiteral(" min. kooktijd"));
    };

    QVarLengthArray<double, 8> grams;
    for (int i = 0; i < aroma.rows(); ++i) {
        grams.append(val(aroma(i, HopGram)));
        const float ebu =
            BerekenEBU(toSingle(grams.back()), aroma(i, HopHoedanigheid), toSingle(val(aroma(i, HopAlfazuur))), volume);
        r.AromaEBU = toSingle(
            double(r.AromaEBU)
            + double(ebu) * HopUtilisatie(toSingle(val(aroma(i, HopGravity))), minutes(aroma(i, HopKooktijd))));
    }
    // Only aroma rows with a positive weight get a label; every bitter row gets one.
    for (int i = 0; i < aroma.rows(); ++i) {
        if (grams[i] > 0)
            caption(row(aromaLabels, i), aroma(i, HopGram), aroma, i);
    }
    // What the bitter additions still have to bring; below 0 when the aroma
    // additions already overshoot.
    const double rest = double(target) - double(r.AromaEBU);
    for (int i = 0; i < bitter.rows(); ++i) {
        // Example: 20 EBU left and a row of 60 percent give 12 EBU for that row.
        const double share = rest * val(bitter(i, HopPercBitterheid)) / 100.0;
        const float grams = BerekenHopGewicht(bitter(i, HopHoedanigheid), toSingle(share), volume,
                                              toSingle(val(bitter(i, HopAlfazuur))));
        // The weight from BerekenHopGewicht is divided by the utilisation for the row's gravity
        // and boil time.
        const float w = toSingle(
            div(double(grams), HopUtilisatie(toSingle(val(bitter(i, HopGravity))), minutes(bitter(i, HopKooktijd)))));
        // Kept as text in the recipe's table; the captions below read it back from there.
        bitter(i, HopBerekendGram) = format(w, u"###");
    }
    for (int i = 0; i < bitter.rows(); ++i)
        caption(row(bitterLabels, i), bitter(i, HopBerekendGram), bitter, i);
}

// Each figure UpdateBrouwschema adds to (grain totals, mash figures, AromaEBU, colours) must start
// at 0, and the rest are reset so that a skipped block leaves none of a previous run's values.
void clearDerived(RecipeState &r)
{
    // The second beer's colour too: a grain block skipped (a double brew
    // without its second beer's targets yet) leaves none.
    r.KleurEBC2 = 0;
    r.OGSG = r.OGSG2 = r.OGGL = r.OGGL2 = 0;
    r.TotaalExtract = r.TotaleStorting = r.StortingMaisch = r.BZRMaisch = r.BeslaanVolume = 0;
    r.HWSG = r.HoofdwortVolume = r.VrijeHoofdwort = r.SpoelwortVolume = r.Spoelwater = 0;
    r.AromaEBU = r.KleurEBC = 0;
    r.EvAlc = r.EvAlc2 = r.EvBZR = r.EvBZR2 = r.EvSVG = r.EvSVG2 = 0;
    r.EvEBU = r.EvEBU2 = r.EvEBC = r.EvEBC2 = 0;
}

}  // namespace

// FG plus the alcohol turned back into gravity, corrected by the Koolzuur target's distance from
// 2.25. Example: FG 1010, 5 percent and 2.25 give 1010 + 5/0.132 ≈ 1047.9.
float expectedOG(const Table1D<float> &d, BeerIndex beer)
{
    const double fg = d(targetIndex(TargetFG, beer));
    const double alc = d(targetIndex(TargetAlcPerc, beer));
    const double co2 = d(targetIndex(TargetKoolzuur, beer));
    return toSingle(fg + (alc - (co2 - 2.25) * 0.125) / 0.132);
}

// Clears the window and every derived figure, then rebuilds them in dependency order: expected OG,
// grain bill, mash schedule and sparge, mash volume, hops, evaluation. Each block runs only when
// the recipe's status bits show that its input is there. The brewing loss is added to target 1 for
// the calculation and is put back both after a normal run and after a CalcError.
RecalcOutcome UpdateBrouwschema(Session &s)
{
    RecipeState &r = s.recipe;
    DisplayModel &v = s.view;
    RecalcOutcome outcome;
    // Tells the handler whether Doelstellingen(1) holds the raised volume and needs to be put
    // back.
    bool lossAdded = false;
    float volume = 0;  // the target volume as it was: put back, never recomputed

    try {
        WisBrouwschema(s);
        clearDerived(r);
        ClearOmslag(s);

        // No targets yet (a grain bill or mash entered first): nothing to
        // calculate, and nothing wrong either.
        if (!r.Doelstellingen.has(1)) {
            UpdateStatusBar(s);
            s.viewChanged();
            return outcome;
        }

        volume = r.Doelstellingen(1);
        // Example: 20 L with a loss of 2 gives 22 L for every figure below.
        r.Doelstellingen(1) = toSingle(double(volume) + double(r.BrouwVerlies));
        lossAdded = true;
        const float v1 = r.Doelstellingen(1);
        const bool dubbel = s.app.dubbelBrouw;

        QString &caption = v.fraBrouwSchema.caption;
        // A double brew shows both volumes, as in "22/10 L".
        const QString volumes = dubbel ? plain(v1) + u'/' + plain(r.Doelstellingen(6)) : plain(v1);
        writeText(caption, QStringLiteral(" Brouwschema ") + r.Algemeen(0) + u' ' + volumes + QStringLiteral(" L"));
        // Bit 1 of ReceptAttr marks the recipe read-only; the note is added after writeText has
        // set the caption.
        if (r.ReceptAttr & 1)
            caption += QStringLiteral("  (Alleen lezen!) ");

        for (LabelSlot &l : v.lbl_StIngred) {
            l.back.reset();  // the frame's own colour
            l.toolTip.clear();
        }

        const bool targets = r.hasStatus(StatusDoelstellingen);
        if (targets) {
            r.OGSG = expectedOG(r.Doelstellingen, FirstBeer);
            r.OGGL = SGToGL(r.OGSG);
            const QString og1 = ogText(r.OGSG);
            v.lbl_verwachtOG.setText(QStringLiteral("Verwacht OG: ") % og1);
            v.lbl_VerwachtOG2.visible = false;
            // The second beer's OG needs target 10 and a double brew.
            if (r.Doelstellingen.has(10) && dubbel) {
                r.OGSG2 = expectedOG(r.Doelstellingen, SecondBeer);
                v.lbl_VerwachtOG2.visible = true;
                v.lbl_VerwachtOG2.setText(QStringLiteral("OG (dunbier): ") % ogText(r.OGSG2));
                v.lbl_verwachtOG.setText(QStringLiteral("OG (dikbier): ") % og1);
                r.OGGL2 = SGToGL(r.OGSG2);
            }
        }

        if (targets && r.hasStatus(StatusStorting))
            grainBill(s, v1);

        if (r.hasStatus(StatusMaischschema)) {
            mashSchedule(s);
            // The sparge figures need the mash yield, the mash grain and the mash-in volume, so
            // both the grain bill and the mash schedule must have run.
            if (r.BZRMaisch > 0 && r.StortingMaisch != 0 && r.BeslaanVolume > 0)
                spargeFigures(s, v1);
        }

        if (r.hasStatus(StatusMaischschema) && r.hasStatus(StatusStorting)) {
            // Red when the estimate is more than the lauter tun holds.
            const double estimate = GeschatMaischVolume(r.Maischschema(0, 0), r.StortingMaisch, r.VolFilterPlaatBodem);
            v.lbl_vol_maisch.setText(QStringLiteral("Geschat volume maisch (L): ") + format(estimate, u"###"));
            v.lbl_vol_maisch.fore = toSingle(estimate) <= r.FilterKuipInhoud ? RgbBlack : RgbRed;
        }

        if (targets && r.hasStatus(StatusHopgift))
            hops(s, r.Aromahop, r.Bitterhop, v1, r.Doelstellingen(4), v.lbl_Ahop, v.lbl_Bhop);
        // A single brew has no second beer. Its hop lists stay with the recipe
        // (their bit is kept while they hold rows), but a single-brew file
        // holds the first beer's targets only.
        if (targets && r.hasStatus(StatusHopgift2) && dubbel) {
            // The second beer's aroma bitterness starts again from 0, replacing the first beer's
            // total.
            r.AromaEBU = 0;
            hops(s, r.Aromahop2, r.Bitterhop2, r.Doelstellingen(6), r.Doelstellingen(9), v.lbl_Ahop2, v.lbl_Bhop2);
        }

        // An evaluation failure is reported only through the outcome, with no message box here,
        // unlike a CalcError.
        if (!Evalueer(s))
            outcome = {false, EvalueerFoutmelding};
        UpdateStatusBar(s);
        r.Doelstellingen(1) = volume;
    } catch (const CalcError &) {
        services().msgBox(RecalcFoutmelding, mb::Exclamation, QString());
        outcome = {false, RecalcFoutmelding};
        if (lossAdded)
            r.Doelstellingen(1) = volume;
    }
    // The view is refreshed after a normal run and after an error alike, as it also is on the
    // early return.
    s.viewChanged();
    return outcome;
}

}  // namespace mostarium
