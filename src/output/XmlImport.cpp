/*
 * Holds the import's steps that work on a session: the message of a failed import, a trial save
 * that refuses a recipe too large for its recipe file, the notice shown after the recalculation,
 * and the copy of an imported XmlRecipe into the session. recipeFileRefusal works on a copy of the
 * open session and replays the reset and applyXmlRecipe on it. A refusal therefore leaves the open
 * recipe as it was.
 */
#include "XmlImport.h"

#include "core/Cp1252.h"
#include "core/RecipeFile.h"
#include "core/RecipeFileWriter.h"
#include "core/RecipeLimits.h"
#include "core/RecipeReset.h"
#include "core/Session.h"
#include "core/WholeFile.h"

#include <QDir>
#include <algorithm>
#include <optional>
#include <vector>

namespace mostarium {

const QString XmlImportFoutmelding =
    QStringLiteral("Mostarium kan het XML bestand niet goed verwerken omdat er essentiale info ontbreekt in de "
                   "xml!\r\nKontroleer <FG>, <OG>, <FG_MIN>, <FG_MAX>, <OG_MIN> en <OG_MAX> in het XML bestand.");

std::optional<QString> recipeFileRefusal(const Session &open, const XmlRecipe &x, const QString &url)
{
    // The session as the import command leaves it, up to the recalculation,
    // which changes nothing the file holds.
    Session trial(open);
    // The reset runs first, so only the reset's values and the imported parts reach the trial
    // file. ReceptAttr and dubbelBrouw are then set as the import command sets them.
    ResetReceptState(trial);
    applyXmlRecipe(trial, x);
    trial.recipe.ReceptAttr = 0;
    trial.app.dubbelBrouw = false;
    QByteArray bytes;
    // Only a too-large recipe file is refused here; any other result of the trial write lets the
    // import go on.
    if (recipeFileToWrite(trial, bytes) != RecipeBytes::TooLarge)
        return std::nullopt;
    // The largest text of the recipe, named with its size.
    struct Part {
        // Starting at -1 lets even an empty text become the largest. When sizes are equal, the
        // first part considered stays the largest.
        qsizetype size = -1;
        QString what;
        bool plural = false;
    } largest;
    const auto consider = [&largest](const QString &text, const QString &what, bool plural = false) {
        // Sizes are counted as the bytes of the text's CP1252 encoding.
        const qsizetype n = cp1252::encode(text).size();
        if (n > largest.size)
            largest = {n, what, plural};
    };
    consider(x.Aantekening, QStringLiteral("de aantekeningen (<NOTES>)"), true);
    consider(x.Algemeen(0), QStringLiteral("de naam van het recept (<NAME>)"));
    consider(x.Algemeen(1), QStringLiteral("de brouwer (<BREWER>)"));
    consider(x.Algemeen(6), QStringLiteral("de datum (<DATE>)"));
    if (x.Evaluatie.has(0, 0))
        consider(x.Evaluatie(0, 0), QStringLiteral("het volume (<BATCH_SIZE>)"));
    for (int i = 0; i < x.Storting.rows(); ++i)
        consider(x.Storting(i, StIngred), QStringLiteral("de naam van een mout of suiker (<FERMENTABLE>/<NAME>)"));
    for (const Table2D<QString> *t : {&x.Aromahop, &x.Bitterhop})
        for (int i = 0; i < t->rows(); ++i)
            consider((*t)(i, HopSoort), QStringLiteral("de naam van een hop (<HOP>/<NAME>)"));
    for (int i = 0; i <= x.Gistkeuze.ubound(); ++i)
        consider(x.Gistkeuze(i), QStringLiteral("de naam van een gist (<YEAST>/<NAME>)"));
    for (int i = 0; i <= x.Toevoegingen.ubound(); ++i)
        consider(x.Toevoegingen(i), QStringLiteral("een toevoeging (<MISC>)"));
    const QString size = sizeText(largest.size, MaxRecipeFileSize);
    const QString is = largest.plural ? QStringLiteral("zijn") : QStringLiteral("is");
    // When one part alone passes MaxRecipeFileSize, the message says that part alone already has
    // that size. Otherwise it names the largest part and its size as the biggest share of the
    // file.
    const QString which =
        largest.size > MaxRecipeFileSize
            ? QStringLiteral("; %1 alleen %2 al %3.").arg(largest.what, is, size)
            : QStringLiteral("; het grootste deel daarvan %1 %2, met %3.").arg(is, largest.what, size);
    return QStringLiteral("Het recept uit ") + QDir::toNativeSeparators(url)
           + QStringLiteral(" wordt als receptbestand groter dan ") + sizeText(MaxRecipeFileSize) + which
           + QStringLiteral(" Zo'n recept kan niet worden opgeslagen en weer geopend. Het recept is niet "
                            "geïmporteerd.");
}

QString importNotice(const XmlImportResult &imp, const RecipeState &r)
{
    QStringList notices = imp.notices;
    std::vector<OutOfRange> values;
    for (OutOfRange &v : valuesOutOfRange(r)) {
        // A dry hop's empty boil time is said with the dry hops.
        const bool dryTime = v.table == QLatin1String("Aromahop") && v.column == HopKooktijd
                             && std::find(imp.dryHopRows.begin(), imp.dryHopRows.end(), v.row) != imp.dryHopRows.end();
        if (!dryTime)
            values.push_back(std::move(v));
    }
    // The file's values after the grain bill's, in the order of the dialogs.
    auto at = values.begin();
    // The insert point ends just past the last Doelstellingen or Storting entry, or stays at the
    // start when there is none. For example, with entries for Doelstellingen, Storting and
    // Aromahop, the file's values go in before the Aromahop one.
    for (auto i = values.begin(); i != values.end(); ++i)
        if (i->dialog == QLatin1String("Doelstellingen") || i->dialog == QLatin1String("Storting"))
            at = i + 1;
    values.insert(at, imp.fileValues.begin(), imp.fileValues.end());
    if (!values.empty())
        notices << outOfRangeMessage(values);
    // Each notice becomes a paragraph, separated from the next by a blank line in CRLF.
    return notices.join(QStringLiteral("\r\n\r\n"));
}

void applyXmlRecipe(Session &s, const XmlRecipe &x)
{
    RecipeState &r = s.recipe;
    r.ReceptStatus = x.ReceptStatus;
    r.Algemeen = x.Algemeen;
    r.Doelstellingen = x.Doelstellingen;
    r.Storting = x.Storting;
    r.Maischschema = x.Maischschema;
    r.Aromahop = x.Aromahop;
    r.Bitterhop = x.Bitterhop;
    r.Gistkeuze = x.Gistkeuze;
    r.Toevoegingen = x.Toevoegingen;
    r.Evaluatie = x.Evaluatie;
    r.Aantekening = x.Aantekening;
    r.InRecept = 1;
    r.SpoelenTot = 3.0f;
    // Both frame captions carry the recipe's name, taken from Algemeen(0).
    s.view.fraBrouwSchema.caption = QStringLiteral(" Brouwschema ") + x.Algemeen(0);
    s.view.fraEvaluatie.caption = QStringLiteral(" Evaluatie ") + x.Algemeen(0);
}

}  // namespace mostarium
