#include "XmlImportFill.h"
#include "XmlImportNotices.h"

#include "core/CalcError.h"
#include "core/Formulas.h"
#include "core/NumText.h"
#include "core/Recalc.h"
#include "core/RecipeLimits.h"
#include "core/TextCut.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace mostarium::xmlimport {

using num::format;
using num::plain;
using num::val;

[[noreturn]] void refuse(const QString &reason) { throw ImportRefused(reason); }

std::optional<double> fileNumber(const std::optional<QString> &t)
{
    if (!t)
        return std::nullopt;
    try {
        return num::strictDouble(*t);
    } catch (const CalcError &) {
        return std::nullopt;
    }
}

namespace {

// A strict number; a text that is none stops the import, naming `what`.
double strictOf(const QString &t, const QString &what)
{
    if (const std::optional<double> v = fileNumber(t))
        return *v;
    refuse(QStringLiteral("%1 is geen getal: \"%2\".").arg(what, quotedText(t)));
}

float strictSingleOf(const QString &t, const QString &what)
{
    try {
        return num::strictSingle(t);
    } catch (const CalcError &) {
        refuse(QStringLiteral("%1 is geen getal: \"%2\".").arg(what, quotedText(t)));
    }
}

// A strict number where present; a missing element gives 0.
float strictOrZero(const Element &parent, const char *name, const QString &what)
{
    const auto t = text(parent, name);
    return t ? strictSingleOf(*t, what) : 0.0f;
}

// A gravity as kg/m3. Other programs write a specific gravity, kg/m3 or
// degrees Plato; the range tells which. 0 means none given; anything that
// fits none of them stops the import rather than give an absurd figure.
double gravity(const QString &t, const QString &what)
{
    const double v = val(t);
    if (v == 0)
        return 0;
    if (v >= 0.9 && v <= 1.2)
        return v * 1000.0;
    if (v >= 900 && v <= 1200)
        return v;
    if ((v > 0 && v < 0.9) || (v > 1.2 && v <= 50))
        return val(format(PlatoToSG(float(v)), u"0.0"));
    refuse(QStringLiteral("%1 \"%2\" is geen dichtheid: Mostarium leest een SG (1.050), kg/m3 (1050) of graden "
                          "Plato (12.5).")
               .arg(what, quotedText(t)));
}

// Boil minutes as the recipe holds them: whole, within 0..32767, where the
// utilisation is flat long before the end.
std::int16_t minutes(double v)
{
    if (!(v > 0))
        return 0;
    return std::int16_t(num::toInt32(std::min(v, 32767.0)));
}

bool sameText(const QString &a, const char *b)
{
    return a.trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

Hop readHop(const Element &e)
{
    Hop h;
    h.name = textOr(e, "NAME");
    h.alpha = textOr(e, "ALPHA");
    h.amount = textOr(e, "AMOUNT");
    const auto form = text(e, "FORM");
    h.hasForm = form.has_value();
    h.formTag = form.value_or(QString());
    const QString use = textOr(e, "USE");
    h.dry = sameText(use, "Dry Hop");
    h.aromaUse = h.dry || sameText(use, "Aroma");
    // An empty or non-numeric time is no boil.
    h.fileTime = minutes(val(textOr(e, "TIME")));
    h.time = h.dry ? 0 : h.fileTime;
    return h;
}

// A style's range as kg/m3, read as a gravity is; its middle when both ends
// lie above water, else 0.
double stylePair(const Element &style, const char *lo, const char *hi)
{
    const auto one = [&](const char *name) {
        return val(format(gravity(textOr(style, name), QStringLiteral("<%1>").arg(QLatin1String(name))), u"####"));
    };
    const double a = one(lo), b = one(hi);
    if (a > 1000 && b > 1000)
        return val(format((a + b) / 2.0, u"####"));
    return 0;
}

// Target gravities a beer can have (kg/m3); a recipe outside them cannot be
// brewed, nor its schedule computed.
bool beer(double og, double fg) { return og > 1000 && og <= 1200 && fg > 990 && fg < og; }

// A misc's name with its amount before it, unless it carries one already.
QString additionText(const Element &e)
{
    const auto name = text(e, "NAME");
    if (!name)
        return QString();
    const auto amount = text(e, "AMOUNT");
    if (!amount)
        return *name;
    static const QRegularExpression hasAmount(QStringLiteral("^\\s*[0-9]+(\\.[0-9]*)?\\s(gr|ml)\\s"));
    if (hasAmount.match(*name).hasMatch())
        return *name;
    const bool weight =
        textOr(e, "AMOUNT_IS_WEIGHT").trimmed().compare(QStringLiteral("FALSE"), Qt::CaseInsensitive) != 0;
    return plain(val(*amount) * 1000.0) + (weight ? QStringLiteral(" gr ") : QStringLiteral(" ml ")) + *name;
}

// The brewhouse efficiencies (%) a file's EFFICIENCY may give; outside them
// the figure is taken for a slip, not for a brewhouse.
constexpr double MinEfficiency = 30, MaxEfficiency = 100;

// Fermentables that lose nothing in the mash: their yield reaches the wort whole.
bool sugarOrExtract(const Element &f)
{
    const QString type = textOr(f, "TYPE");
    return sameText(type, "Sugar") || sameText(type, "Extract") || sameText(type, "Dry Extract");
}

// The lowest laboratory yield (%) of a malt: roasted barley and black malt
// give some 55. A figure in points per pound, which some programs write in
// YIELD, lies below 47 (sucrose).
constexpr double MinMaltYield = 50, MaxYield = 100;

// The steps of the import, one per section of the file, in the order they
// run. A refusal, or a CalcError anywhere, stops it; `where` names the part
// being read, for the message of a CalcError. `notices` gets what the brewer
// should know about the recipe imported.
class Filler {
public:
    Filler(const Element &rec, QString &where, XmlImportResult &result)
        : m_rec(rec), m_where(where), m_notices(result.notices), m_result(result)
    {}

    XmlRecipe run()
    {
        general();
        gravities();
        targets();
        grainBill();
        mash();
        hopsOf();
        yeastsAndAdditions();
        measured();
        x.Aantekening = textOr(m_rec, "NOTES");
        return x;
    }

private:
    void add(int bit)
    {
        if (!(x.ReceptStatus & bit))
            x.ReceptStatus = std::int16_t(x.ReceptStatus + bit);
    }
    void at(const QString &where) { m_where = where; }

    void general();
    void gravities();
    void targets();
    void deriveTargets();
    void requireVolume(float volume) const;
    void grainBill();
    std::vector<QString> sharesOf(const std::vector<Element> &ferm, int rows, double total) const;
    double efficiencyOf(const std::vector<Element> &ferm, int rows);
    void checkYield(const Element &f, int row, const QString &given, double yield);
    void leftOutGrain(const std::vector<Element> &ferm, int kept, double keptTotal);
    void mash();
    void hopsOf();
    void yeastsAndAdditions();
    void measured();

    const Element m_rec;
    QString &m_where;
    QStringList &m_notices;
    XmlImportResult &m_result;
    XmlRecipe x;
    std::vector<Hop> m_hops;
    std::optional<QString> m_ogText, m_fgText;
    double m_ogRead = 0, m_fgRead = 0;
    Element m_obj;
    // The OG the recipe aims at: read, from the style, or what the targets give.
    double m_targetOG = 0;
};

void Filler::general()
{
    at(QStringLiteral("de algemene gegevens"));
    x.Algemeen.redim(7);
    x.Algemeen(0) = textOr(m_rec, "NAME");
    x.Algemeen(1) = textOr(m_rec, "BREWER");
    x.Algemeen(6) = textOr(m_rec, "DATE");
    add(StatusAlgemeen);
}

// The hops and the gravities the targets and the hop rows both read.
void Filler::gravities()
{
    at(QStringLiteral("de hop (<HOP>)"));
    for (const Element &e : items(m_rec, "HOPS", "HOP"))
        m_hops.push_back(readHop(e));
    at(QStringLiteral("de dichtheden (<OG>, <FG>)"));
    m_ogText = text(m_rec, "OG");
    m_fgText = text(m_rec, "FG");
    m_ogRead = m_ogText ? gravity(*m_ogText, QStringLiteral("<OG>")) : 0;
    m_fgRead = m_fgText ? gravity(*m_fgText, QStringLiteral("<FG>")) : 0;
}

// Hops boil in a volume: without one their bitterness cannot be computed.
void Filler::requireVolume(float volume) const
{
    if (!m_hops.empty() && !(volume > 0))
        refuse(m_obj.isNull() ? QStringLiteral("het bestand geeft geen volume (<BATCH_SIZE> ontbreekt of is niet boven "
                                               "0), en de bitterheid van de hop hangt daarvan af.")
                              : QStringLiteral("de doelstellingen (<OBJECTIVES>) geven geen volume (<VOLUME>), en de "
                                               "bitterheid van de hop hangt daarvan af."));
}

void Filler::targets()
{
    at(QStringLiteral("de doelstellingen"));
    auto &d = x.Doelstellingen;
    d.redim(5);
    m_obj = child(m_rec, "OBJECTIVES");
    if (!m_obj.isNull()) {
        const auto of = [](const char *name) { return QStringLiteral("<OBJECTIVES>/<%1>").arg(QLatin1String(name)); };
        d(1) = strictOrZero(m_obj, "VOLUME", of("VOLUME"));
        d(2) = strictOrZero(m_obj, "VOLPERCETHANOL", of("VOLPERCETHANOL"));
        d(3) = num::toSingle(val(textOr(m_obj, "FG")) * 1000.0);
        d(4) = strictOrZero(m_obj, "EBU", of("EBU"));
        d(5) = strictOrZero(m_obj, "CO2", of("CO2"));
    }
    if (d(1) == 0 && d(2) == 0 && d(3) == 0 && d(4) == 0 && d(5) == 0)
        deriveTargets();
    // Whichever way the targets came, the schedule starts from the gravity they give.
    if (const double og = expectedOG(d, FirstBeer); !beer(og, d(TargetFG)))
        refuse((m_obj.isNull() ? QStringLiteral("de doelstellingen uit het bestand (<OG>, <FG>, <CARBONATION>)")
                               : QStringLiteral("de doelstellingen (<OBJECTIVES>)"))
               + QStringLiteral(" geven geen bier: begin-SG %1 en eind-SG %2 (kg/m3).")
                     .arg(format(og, u"###0"), plain(d(TargetFG))));
    requireVolume(d(1));
    if (m_targetOG == 0)
        m_targetOG = expectedOG(d, FirstBeer);
    add(StatusDoelstellingen);
}

// Targets from the batch, the gravities (or the style's) and the hops, for a
// file that gives none.
void Filler::deriveTargets()
{
    auto &d = x.Doelstellingen;
    const double batch = val(textOr(m_rec, "BATCH_SIZE"));
    d(1) = batch == 0 ? 0.0f : strictSingleOf(format(batch, u"###.#"), QStringLiteral("<BATCH_SIZE>"));
    const Element style = child(m_rec, "STYLE");
    double og = val(format(m_ogRead, u"####"));
    if (og == 0)
        og = stylePair(style, "OG_MIN", "OG_MAX");
    double fg = val(format(m_fgRead, u"###0"));
    if (fg == 0)
        fg = stylePair(style, "FG_MIN", "FG_MAX");
    if (og == 0)
        refuse(QStringLiteral("het bestand geeft geen begin-SG: <OG> ontbreekt en <STYLE> geeft geen <OG_MIN> en "
                              "<OG_MAX>."));
    if (fg == 0)
        refuse(QStringLiteral("het bestand geeft geen eind-SG: <FG> ontbreekt en <STYLE> geeft geen <FG_MIN> en "
                              "<FG_MAX>."));
    if (!beer(og, fg))
        refuse(QStringLiteral("begin-SG %1 en eind-SG %2 (kg/m3) geven geen bier: de begin-SG ligt boven 1000 "
                              "tot en met 1200, de eind-SG boven 990 en onder de begin-SG.")
                   .arg(plain(og), plain(fg)));
    requireVolume(d(1));
    m_targetOG = og;
    d(2) = float(val(format(std::abs(og - fg) * 0.132, u"##.0")));
    d(3) = num::toSingle(fg);
    double ebu = 0;
    for (const Hop &h : m_hops) {
        at(QStringLiteral("de hop ") + quotedText(h.name));
        QString form = sameText(h.formTag, "Pellet") ? QStringLiteral("pellets") : QStringLiteral("bloemen");
        const double u = HopUtilisatie(num::toSingle(og), h.time);
        const QString of = QStringLiteral(" van hop ") + quotedText(h.name);
        ebu += u
               * BerekenEBU(num::toSingle(strictOf(h.amount, QStringLiteral("<AMOUNT>") + of) * 1000.0), form,
                            strictSingleOf(h.alpha, QStringLiteral("<ALPHA>") + of), d(1));
    }
    at(QStringLiteral("de doelstellingen"));
    d(4) = float(val(format(num::finite(ebu), u"0.0")));
    const double co2 = val(format(val(textOr(m_rec, "CARBONATION")) * 1.96, u"###0.0"));
    d(5) = co2 == 0 ? 5.0f : num::toSingle(co2);
}

// The brewhouse efficiency (a fraction) that weighs the mashed rows; 1 when
// the file has OBJECTIVES, mashes nothing or gives no usable figure (then
// with a notice).
double Filler::efficiencyOf(const std::vector<Element> &ferm, int rows)
{
    bool mashed = false;  // a row that the efficiency weighs
    for (int i = 0; i < rows; ++i)
        mashed = mashed || (!sugarOrExtract(ferm[std::size_t(i)]) && text(ferm[std::size_t(i)], "YIELD"));
    if (!m_obj.isNull() || !mashed)
        return 1;
    const auto given = text(m_rec, "EFFICIENCY");
    const std::optional<double> e = given ? num::leadingNumber(*given) : std::nullopt;
    if (e && *e >= MinEfficiency && *e <= MaxEfficiency)
        return *e / 100.0;
    const QString what = given ? QStringLiteral("<EFFICIENCY> is \"%1\", bruikbaar van %2 tot en met %3")
                                     .arg(quotedText(*given), plain(MinEfficiency), plain(MaxEfficiency))
                               : QStringLiteral("<EFFICIENCY> ontbreekt");
    m_notices << QStringLiteral("Het bestand geeft geen bruikbaar brouwzaalrendement (") + what
                     + QStringLiteral("). Het extractrendement (EE) van de mout is daarom de "
                                      "laboratoriumopbrengst (<YIELD>) uit het bestand, waarmee de storting te "
                                      "weinig mout afweegt. Pas het EE in Storting aan op uw brouwzaal.");
    return 1;
}

// Each row's share of the bill in percent ("##.00"; empty for a row without
// an amount). The grain dialog takes a bill only when its shares add up to
// 100.00 exactly, so when the rounded shares do not (three equal malts give
// 33.33 each), the hundredths go to the rows that rounding shortened most.
std::vector<QString> Filler::sharesOf(const std::vector<Element> &ferm, int rows, double total) const
{
    const auto n = std::size_t(rows);
    std::vector<QString> shares(n);
    std::vector<double> exact(n, -1);
    double hundredths = 0;
    bool whole = true;
    for (std::size_t i = 0; i < n; ++i) {
        if (const auto a = text(ferm[i], "AMOUNT")) {
            exact[i] = num::div(num::strictDouble(*a) * 100.0, total);
            shares[i] = format(exact[i], u"##.00");
            hundredths += std::round(val(shares[i]) * 100.0);
        } else {
            whole = false;
        }
    }
    if (!whole || hundredths == 10000)
        return shares;
    std::vector<double> cut(n);
    std::vector<std::size_t> order(n);
    double left = 10000;
    for (std::size_t i = 0; i < n; ++i) {
        cut[i] = std::floor(exact[i] * 100.0);
        left -= cut[i];
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return exact[a] * 100.0 - cut[a] > exact[b] * 100.0 - cut[b];
    });
    for (std::size_t k = 0; k < order.size() && left > 0; ++k, --left)
        cut[order[k]] += 1;
    for (std::size_t i = 0; i < n; ++i)
        shares[i] = format(cut[i] / 100.0, u"##.00");
    return shares;
}

// Grain bill: the schedule holds MaxGrainRows rows. A file of another program gives
// each malt's laboratory yield and the brewhouse's efficiency; the grain bill
// holds what reaches the wort, their product. A file this program wrote (it
// has OBJECTIVES) holds that product already.
void Filler::grainBill()
{
    at(QStringLiteral("de storting (<FERMENTABLE>)"));
    const std::vector<Element> ferm = items(m_rec, "FERMENTABLES", "FERMENTABLE");
    if (ferm.empty())
        refuse(QStringLiteral("het bestand bevat geen mout of suiker (<FERMENTABLE>)."));
    const int rows = std::min<int>(int(ferm.size()), MaxGrainRows);
    x.Storting.redim(rows - 1, 4);
    const double efficiency = efficiencyOf(ferm, rows);
    double total = 0;
    for (int i = 0; i < rows; ++i)
        if (const auto a = text(ferm[std::size_t(i)], "AMOUNT"))
            total += strictOf(*a, QStringLiteral("<AMOUNT> van ") + quotedText(textOr(ferm[std::size_t(i)], "NAME")));
    if (!(total > 0))
        refuse(QStringLiteral("de hoeveelheden van de mout en suiker (<AMOUNT>) tellen niet op tot meer dan 0."));
    const std::vector<QString> shares = sharesOf(ferm, rows, total);
    for (int i = 0; i < rows; ++i) {
        const Element &f = ferm[std::size_t(i)];
        x.Storting(i, StIngred) = textOr(f, "NAME");
        x.Storting(i, StPerc) = shares[std::size_t(i)];
        if (const auto y = text(f, "YIELD")) {
            const double yield = val(*y);
            x.Storting(i, StBZR) = format(yield / 100.0 * (sugarOrExtract(f) ? 1.0 : efficiency), u"0.00");
            // A yield whose share the grain dialog refuses is named with its share.
            if (holdsText(limits::StortingBZR, x.Storting(i, StBZR)))
                checkYield(f, i, *y, yield);
        }
        if (const auto c = text(f, "COLOR"))
            // The lightest malts are 0 EBC, never a negative colour.
            x.Storting(i, StEBC) = format(std::max(0.0f, LovibondToEBC(num::toSingle(val(*c)))), u"###0");
        x.Storting(i, StLaat) = QStringLiteral("0");
    }
    add(StatusStorting);
    if (int(ferm.size()) > rows)
        leftOutGrain(ferm, rows, total);
}

// The fermentables past the grain bill's rows, each with its weight and its
// share of the file's whole bill: the kept rows' percentages are of the kept
// rows alone, so the bill is not the file's. An amount that is no weight (no
// number, or past a thousand tonnes) is quoted as the file has it.
void Filler::leftOutGrain(const std::vector<Element> &ferm, int kept, double keptTotal)
{
    struct Left {
        QString name;
        std::optional<QString> text;
        std::optional<double> kg;
    };
    std::vector<Left> left;
    double all = keptTotal;
    for (std::size_t i = std::size_t(kept); i < ferm.size(); ++i) {
        Left l{textOr(ferm[i], "NAME"), text(ferm[i], "AMOUNT"), std::nullopt};
        l.kg = fileNumber(l.text);
        if (l.kg && !(std::abs(*l.kg) < 1e6))
            l.kg.reset();
        if (l.kg && *l.kg > 0)
            all += *l.kg;
        left.push_back(std::move(l));
    }
    QStringList lines;
    for (const Left &l : left) {
        QString line = QStringLiteral("- ") + rowName(l.name);
        if (l.kg)
            line += QStringLiteral(": %1 gr, %2 % van de storting in het bestand")
                        .arg(format(*l.kg * 1000.0, u"##0"), format(*l.kg * 100.0 / all, u"##0.0"));
        else if (l.text && !l.text->trimmed().isEmpty())
            line += QStringLiteral(": <AMOUNT> \"%1\"").arg(quotedText(*l.text));
        lines << line;
    }
    static_assert(MaxGrainRows == 10, "the notice says ten");
    m_notices << QStringLiteral("Het recept heeft plaats voor tien ingrediënten in de storting. ")
                     + (lines.size() == 1 ? QStringLiteral("Dit ingrediënt uit het bestand is niet overgenomen:\r\n")
                                          : QStringLiteral("Deze ingrediënten uit het bestand zijn niet "
                                                           "overgenomen:\r\n"))
                     + namedRows(lines, QStringLiteral("andere ingrediënten"))
                     + QStringLiteral("\r\nDe percentages in Storting zijn berekend over de tien overgenomen "
                                      "ingrediënten alleen. Tel een weggelaten ingrediënt zo nodig op bij een "
                                      "overgenomen ingrediënt dat erop lijkt.");
}

// A YIELD above 100 % no fermentable gives, nor one below MinMaltYield a
// malt: such a figure (points per pound, say) is taken as it stands and named
// with the values out of range.
void Filler::checkYield(const Element &f, int row, const QString &given, double yield)
{
    const bool malt = sameText(textOr(f, "TYPE"), "Grain");
    // Compared as the recipe keeps a yield, a fraction of two decimals: a
    // file's 100.00000000000009 is the 1.00 the grain dialog shows and takes.
    const double kept = val(format(yield / 100.0, u"0.00")) * 100.0;
    if (kept <= MaxYield && !(malt && kept > 0 && kept < MinMaltYield))
        return;
    const QString name = textOr(f, "NAME");
    OutOfRange v;
    v.dialog = QStringLiteral("Storting");
    v.what = QStringLiteral("opbrengst (<YIELD>) in het bestand, ")
             + (name.trimmed().isEmpty() ? QStringLiteral("rij %1").arg(row + 1) : quotedText(name));
    v.value = quotedText(given);
    v.range = malt ? QStringLiteral("van %1 tot en met %2 voor een mout").arg(plain(MinMaltYield), plain(MaxYield))
                   : QStringLiteral("boven 0 tot en met %1").arg(plain(MaxYield));
    v.ofFile = true;
    m_result.fileValues.push_back(v);
}

// Mash: the mash-in step and the rests, MaxMashSteps in all. A step without
// a temperature or time is overwritten by the next (the last such step stays
// in its row); the steps overwritten and those past the room are named.
void Filler::mash()
{
    at(QStringLiteral("het maischschema (<MASH>)"));
    const Element mash = child(m_rec, "MASH");
    const std::vector<Element> steps = items(mash, "MASH_STEPS", "MASH_STEP");
    float ph = 5.3f;
    if (const auto p = text(mash, "PH")) {
        ph = strictSingleOf(*p, QStringLiteral("<MASH>/<PH>"));
        if (ph < 3 || ph > 7)
            ph = 5.3f;
    }
    if (steps.empty()) {
        // Without a step the recipe gets one rest, which the schedule needs.
        x.Maischschema.redim(1, 4);
        x.Maischschema(0, 0) = 3.0f;
        x.Maischschema(0, 1) = ph;
        x.Maischschema(1, 0) = DefaultRestTemp;
        x.Maischschema(1, 1) = DefaultRestTime;
        const QString why = mash.isNull()                        ? QStringLiteral("<MASH> ontbreekt")
                            : child(mash, "MASH_STEPS").isNull() ? QStringLiteral("<MASH> heeft geen <MASH_STEPS>")
                                                                 : QStringLiteral("<MASH_STEPS> is leeg");
        m_notices << QStringLiteral("Het bestand geeft geen maischschema (%1). Het recept heeft daarom één rust "
                                    "gekregen, een infusie van %2 °C en %3 minuten, zodat het brouwschema berekend "
                                    "kan worden. Pas die zo nodig aan in Maisch schema.")
                         .arg(why, plain(DefaultRestTemp), plain(DefaultRestTime));
        add(StatusMaischschema);
        return;
    }
    std::vector<std::pair<float, float>> rows;  // temperature and time of each row
    bool open = false;                          // the last row holds a step without a temperature or time
    QString openLine;
    QStringList skipped, noRoom;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const Element &st = steps[k];
        const int place = int(k) + 1;
        if (!open && int(rows.size()) == MaxMashSteps) {
            noRoom << stepLine(st, place);
            continue;
        }
        const auto whole = [&](const char *name) {
            const auto t = text(st, name);
            return t ? float(num::toInt32(
                       strictOf(*t, QStringLiteral("<%1> van maischstap %2").arg(QLatin1String(name)).arg(place))))
                     : 0.0f;
        };
        const std::pair<float, float> rest{whole("STEP_TEMP"), whole("STEP_TIME")};
        if (open) {
            rows.pop_back();
            skipped << openLine;
        }
        rows.push_back(rest);
        open = rest.first == 0 || rest.second == 0;
        if (open)
            openLine = stepLine(st, place);
    }
    x.Maischschema.redim(int(rows.size()), 4);
    x.Maischschema(0, 0) = 3.0f;
    x.Maischschema(0, 1) = ph;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        x.Maischschema(int(i) + 1, 0) = rows[i].first;
        x.Maischschema(int(i) + 1, 1) = rows[i].second;
    }
    if (const QString t = mashNotice(skipped, noRoom); !t.isEmpty())
        m_notices << t;
    add(StatusMaischschema);
}

// Hops: four of each kind at most; those left over are named.
void Filler::hopsOf()
{
    at(QStringLiteral("de hop (<HOP>)"));
    const auto &d = x.Doelstellingen;
    if (m_hops.empty())
        refuse(QStringLiteral("het bestand bevat geen hop (<HOP>), en zonder bitterhop heeft het recept geen "
                              "bitterheid."));
    if (std::none_of(m_hops.begin(), m_hops.end(), [](const Hop &h) { return h.bitter(); }))
        refuse(QStringLiteral("geen hop in het bestand kookt langer dan 10 minuten als bitterhop (aroma- en drooghop "
                              "tellen niet mee), en zonder bitterhop heeft het recept geen bitterheid."));
    int nBitter = 0, nAroma = 0;
    for (const Hop &h : m_hops)
        (h.bitter() ? nBitter : nAroma)++;
    nBitter = std::min(nBitter, 4);
    nAroma = std::min(nAroma, 4);
    x.Aromahop.redim(std::max(nAroma, 1) - 1, 7);
    x.Bitterhop.redim(std::max(nBitter, 1) - 1, 7);
    int ia = 0, ib = 0;
    double sum = 0;
    std::vector<double> ebus;
    QStringList left, dry;
    bool leftBitter = false, leftAroma = false;
    for (const Hop &h : m_hops) {
        int &row = h.bitter() ? ib : ia;
        if (row >= 4) {
            left << hopLine(h);
            (h.bitter() ? leftBitter : leftAroma) = true;
            continue;
        }
        if (h.dry) {
            m_result.dryHopRows.push_back(row);
            dry << QStringLiteral("- ") + rowName(h.name) + QStringLiteral(": ")
                       + format(val(h.amount) * 1000.0, u"##0") + QStringLiteral(" gr");
        }
        at(QStringLiteral("de hop ") + quotedText(h.name));
        Table2D<QString> &t = h.bitter() ? x.Bitterhop : x.Aromahop;
        t(row, HopSoort) = h.name;
        const QString up = h.formTag.trimmed().toUpper();
        // Plugs are pressed whole hops.
        if (!h.hasForm || up == QStringLiteral("LEAF") || up == QStringLiteral("WHOLE") || up == QStringLiteral("PLUG"))
            t(row, HopHoedanigheid) = QStringLiteral("bloemen");
        else if (up == QStringLiteral("PELLET"))
            t(row, HopHoedanigheid) = QStringLiteral("pellets");
        t(row, HopAlfazuur) = num::formatText(h.alpha, u"###.0");
        t(row, HopGram) = format(val(h.amount) * 1000.0, u"###");
        t(row, HopKooktijd) = format(double(h.time), u"###");
        // Without an OG in the document the hops boil in the wort the targets
        // aim at; a gravity of 0 would give them no weight at all.
        const double og = m_ogRead > 0 ? m_ogRead : m_targetOG;
        t(row, HopGravity) = format(h.bitter() ? og - 10.0 : og, u"####");
        if (h.bitter()) {
            QString form = t(row, HopHoedanigheid);
            const double e =
                HopUtilisatie(num::toSingle(val(t(row, HopGravity))), minutes(val(t(row, HopKooktijd))))
                * BerekenEBU(num::toSingle(val(t(row, HopGram))), form, num::toSingle(val(t(row, HopAlfazuur))), d(1));
            ebus.push_back(e);
            sum += e;
        }
        ++row;
    }
    at(QStringLiteral("de hop (<HOP>)"));
    if (!(sum > 0))
        refuse(QStringLiteral("de bitterhop geeft geen bitterheid: van elke bitterhop is het alfazuur (<ALPHA>) of de "
                              "hoeveelheid (<AMOUNT>) niet boven 0, of de vorm (<FORM>) geen Leaf, Whole, Plug of "
                              "Pellet."));
    for (int i = 0; i < int(ebus.size()); ++i)
        x.Bitterhop(i, HopPercBitterheid) = format(num::finite(ebus[std::size_t(i)] * 100.0 / sum), u"###.0");
    if (!left.isEmpty())
        m_notices << leftOutNotice(left, leftBitter, leftAroma);
    if (!dry.isEmpty())
        m_notices << dryHopNotice(dry);
    add(StatusHopgift);
}

// Yeasts and additions: the five lines of a single brew that the dialogs
// show and Save keeps; those past them are named in one notice. An entry
// without text takes no line.
void Filler::yeastsAndAdditions()
{
    at(QStringLiteral("de gist en de toevoegingen"));
    // The entries past the lines, each named after `kind`.
    const auto fill = [](Table1D<QString> &list, const std::vector<QString> &entries, const QString &kind) {
        list.redim(10);
        QStringList left;
        int i = 0;
        for (const QString &e : entries) {
            if (e.trimmed().isEmpty())
                continue;
            if (i < MaxEntries)
                list(i++) = e;
            else
                left << QStringLiteral("- ") + kind + u' ' + quotedText(e);
        }
        return left;
    };
    std::vector<QString> yeasts, additions;
    for (const Element &e : items(m_rec, "YEASTS", "YEAST"))
        yeasts.push_back(textOr(e, "NAME"));
    for (const Element &e : items(m_rec, "MISCS", "MISC"))
        additions.push_back(additionText(e));
    const QStringList leftYeasts = fill(x.Gistkeuze, yeasts, QStringLiteral("gist"));
    add(StatusGistkeuze);
    const QStringList leftAdditions = fill(x.Toevoegingen, additions, QStringLiteral("toevoeging"));
    add(StatusToevoegingen);
    if (const QString t = leftOutEntriesNotice(leftYeasts, leftAdditions); !t.isEmpty())
        m_notices << t;
}

// Measured values are taken only as a set the evaluation can show: a batch
// size alone is no measurement, and the recipe file would bring it back as
// one.
void Filler::measured()
{
    at(QStringLiteral("de gemeten waarden"));
    x.Evaluatie.redim(2, 0);
    const auto batchText = text(m_rec, "BATCH_SIZE");
    if (batchText && val(*batchText) > 0 && m_ogText && m_fgText && m_ogRead > 1000 && m_ogRead < 1150 && m_fgRead > 990
        && m_fgRead < 1050) {
        x.Evaluatie(0, 0) = *batchText;
        x.Evaluatie(1, 0) = plain(m_ogRead);
        x.Evaluatie(2, 0) = plain(m_fgRead);
        add(StatusEvaluatie);
    }
}

}  // namespace

XmlRecipe fillRecipe(const Element &rec, QString &where, XmlImportResult &result)
{
    return Filler(rec, where, result).run();
}

}  // namespace mostarium::xmlimport
