#include "RecipeFileSave.h"

#include "Ini.h"
#include "Paths.h"
#include "RecipeFile.h"
#include "RecipeFileWriter.h"
#include "Services.h"
#include "Session.h"
#include "WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <algorithm>

namespace mostarium {

namespace {

QString fileNamePart(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}

}  // namespace

bool hasXmlExtension(const QString &path)
{
    return fileNamePart(path).endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive);
}

QString zlvFileName(const QString &path)
{
    if (!hasXmlExtension(path))
        return path;
    return path.left(path.size() - 4) + QStringLiteral(".zlv");
}

QString saveTooLargeText(const QString &path)
{
    return QStringLiteral("Het recept is te groot om op te slaan: als bestand zou het groter worden dan ")
           + sizeText(MaxRecipeFileSize)
           + QStringLiteral(", en zo'n receptbestand kan niet meer worden geopend.\r\nMaak bijvoorbeeld de "
                            "aantekeningen korter. Er is niets opgeslagen in ")
           + QDir::toNativeSeparators(path) + QStringLiteral(".");
}

QString recipeTooLargeReason()
{
    return QStringLiteral("het receptbestand zou groter worden dan ") + sizeText(MaxRecipeFileSize)
           + QStringLiteral(" en dan niet meer te openen zijn");
}

QString saveFailedText(const QString &path, const QString &reason)
{
    return OpslaanFout + QStringLiteral("\r\n\r\n") + notWrittenText(path, reason);
}

QString changedOnDiskQuestion(const QString &path)
{
    return QStringLiteral("Het bestand ") + QDir::toNativeSeparators(path)
           + QStringLiteral(" is gewijzigd sinds Mostarium het opende of opsloeg, bijvoorbeeld door een ander "
                            "programma of een tweede Mostarium.\r\nOverschrijven met het recept zoals het hier "
                            "open staat? Bij Nee wordt er niets opgeslagen.");
}

namespace {

// Asks changedOnDiskQuestion about the recipe file at `path`. Ja answers for
// the file as it was while the question stood: when another program wrote it
// again before the answer came, the question comes again. A file gone or a
// folder in its place by then is no change a save could lose: the write
// makes the file or fails with its reason.
bool mayReplaceOnDisk(const QString &path)
{
    FileSeen asked = FileSeen::onDisk(path, MaxRecipeFileSize);
    for (;;) {
        if (!mayReplaceFile(path, changedOnDiskQuestion(path)))
            return false;
        const FileSeen now = FileSeen::onDisk(path, MaxRecipeFileSize);
        if (now.size < 0 || now.sameState(asked))
            return true;
        asked = now;
    }
}

}  // namespace

SaveResult SaveRecept(Session &s) { return SaveRecept(s, QString(s.app.fileName)); }

SaveResult SaveRecept(Session &s, QString confirmed, FailureReport report)
{
    SaveResult res;
    const auto failed = [&](const QString &message) {
        res.message = message;
        if (report == FailureReport::Shown)
            services().msgBox(message, mb::OKOnly + mb::Exclamation, AppTitle);
    };
    // The recipe takes the ".zlv" name of an ".xml" file only once it was
    // written there.
    const QString asked = s.app.fileName;
    const auto end = [&](SaveOutcome outcome) {
        s.app.fileName = asked;
        res.outcome = outcome;
        return res;
    };
    if (hasXmlExtension(asked)) {
        if (services().msgBox(XmlOpslaanVraag, mb::OKCancel, XmlOpslaanTitel) != mb::OK)
            return end(SaveOutcome::Cancelled);
        s.app.fileName = zlvFileName(asked);
    }
    const QString path = s.app.fileName;

    QByteArray bytes;
    RecipeBytes made = RecipeBytes::Unwritable;
    {
        BusyCursor busy;
        made = recipeFileToWrite(s, bytes, &res.error);
    }
    if (made == RecipeBytes::TooLarge) {
        failed(saveTooLargeText(path));
        return end(SaveOutcome::Failed);
    }
    // Another file under a name the brewer did not choose, and the recipe's
    // own file when it changed on disk since this program read or wrote it
    // (another program, a second Mostarium), are replaced only when asked;
    // Nee ends the save as Cancel does.
    if (made == RecipeBytes::Made && !path.isEmpty()) {
        const bool chosen = paths::sameFile(path, confirmed);
        if (!chosen && !mayReplaceFile(path))
            return end(SaveOutcome::Cancelled);
        if (chosen && changedOnDisk(s.app.fileSeen, path, MaxRecipeFileSize) && !mayReplaceOnDisk(path))
            return end(SaveOutcome::Cancelled);
    }
    if (made == RecipeBytes::Made && path.isEmpty())
        res.error = QStringLiteral("er is geen bestandsnaam");

    bool written = false;
    {
        BusyCursor busy;
        written = made == RecipeBytes::Made && !path.isEmpty() && writeWholeFile(path, bytes, &res.error);
    }
    if (!written) {
        failed(saveFailedText(path, res.error));
        return end(SaveOutcome::Failed);
    }
    s.app.fileSeen = FileSeen::of(path, bytes);
    s.view.panels[7].text = path;
    s.viewChanged();
    s.recipe.ReceptGewijzigd = false;
    res.outcome = SaveOutcome::Saved;
    return res;
}

QString keysChangedOnDiskQuestion(const QString &what, const QString &path)
{
    return what + QStringLiteral(" in het bestand ") + QDir::toNativeSeparators(path)
           + QStringLiteral(" zijn gewijzigd sinds Mostarium het opende of opsloeg, bijvoorbeeld door een ander "
                            "programma of een tweede Mostarium.\r\nOverschrijven met ")
           + what.toLower() + QStringLiteral(" zoals ze hier staan? Bij Nee blijft het bestand zoals het is.");
}

QString notesChangedOnDiskQuestion(const QString &path)
{
    return keysChangedOnDiskQuestion(QStringLiteral("De aantekeningen"), path);
}

QString kenmerkenChangedOnDiskQuestion(const QString &path)
{
    return keysChangedOnDiskQuestion(QStringLiteral("De kenmerken"), path);
}

namespace {

// What a write does with a key that another program changed in the file
// since this program last read or wrote it there, when this program's value
// differs from what it had read or written: ask `question` (Nee leaves the
// file as it was), or leave that key as the other program wrote it.
struct OtherChange {
    QString question;  // empty: keep the other program's value, unasked
};

// The recipe file at `path` read for keys to be set into it: Missing when no
// file is there; Refused (with `reason`) for a file that is there but cannot
// be read, or that the reader would not take as a recipe: keys set into it
// would be lost with it.
enum class KeysFile { Ok, Missing, Refused };

KeysFile readForKeys(const QString &path, QByteArray &bytes, QString &reason)
{
    bytes.clear();
    const FileRead read = readWholeFile(path, MaxRecipeFileSize, bytes);
    if (read == FileRead::Missing)
        return KeysFile::Missing;
    if (read != FileRead::Ok) {
        reason = readFailureText(read, MaxRecipeFileSize);
        return KeysFile::Refused;
    }
    if (!readsAsRecipe(bytes)) {
        reason = QStringLiteral("Mostarium kan het niet als recept openen");
        return KeysFile::Refused;
    }
    return KeysFile::Ok;
}

// The file's bytes with the keys set, the keys set, and whether one of them
// goes over another program's change (which `other` then asks about).
struct KeysPlan {
    QByteArray changed;
    QList<std::pair<QString, QString>> set;
    bool overOther = false;
};

// Each key's value in `bytes` is compared with the key as this program last
// read or wrote it (`seen.keys`, when `known`). Where another program changed
// it since, a value this program still holds as it had it is not set (the
// other program's change stays), and a changed one only as `other` says.
KeysPlan planKeys(const FileSeen &seen, bool known, const QByteArray &bytes, const QString &section,
                  const QList<std::pair<QString, QString>> &keys, const OtherChange &other)
{
    KeysPlan plan{bytes, {}, false};
    const IniDocument onDisk(bytes);
    const IniDocument asSeen(known ? QByteArrayView(seen.keys) : QByteArrayView());
    for (const auto &[key, text] : keys) {
        const QString value = lineValue(text);
        if (known) {
            const std::optional<QString> was = asSeen.find(section, key);
            const std::optional<QString> now = onDisk.find(section, key);
            const QString mine = iniValueRead(value);
            if (now != was && now != mine) {
                if (other.question.isEmpty() || was == mine)
                    continue;
                plan.overOther = true;
            }
        }
        plan.changed = iniWithValue(plan.changed, section, key, value);
        plan.set.append({key, value});
    }
    return plan;
}

// Keys set in the open recipe file, as the settings-file writer sets them
// (every line break a blank), the file replaced whole. Only an existing,
// writable file with the extension ".zlv" in any letter case that reads as a
// recipe is touched: an imported ".xml" file keeps its own contents. A file
// that would grow above MaxRecipeFileSize is left as it was: the reader would
// refuse it. Keys another program changed are treated as planKeys says.
//
// The question waits for the brewer, and meanwhile another program may write
// the file. After Ja the file is read again, and the keys go over it as it is
// then, by the same rule: its other changes stay, and Ja answers for this
// program's changed keys, also one the other program changed again meanwhile.
// A file gone by then, or no longer readable as a recipe, is not written:
// Failed, with the reason.
KeysSaved setRecipeFileKeys(Session &s, const QString &section, const QList<std::pair<QString, QString>> &keys,
                            const OtherChange &other, QString *why)
{
    const auto failed = [why](const QString &reason) {
        if (why)
            *why = reason;
        return KeysSaved::Failed;
    };
    const QString path = s.app.fileName;
    if (!fileNamePart(path).endsWith(QStringLiteral(".zlv"), Qt::CaseInsensitive))
        return KeysSaved::NoFile;
    QByteArray bytes;
    QString reason;
    switch (readForKeys(path, bytes, reason)) {
    case KeysFile::Ok:
        break;
    case KeysFile::Missing:
        return KeysSaved::NoFile;
    case KeysFile::Refused:
        return failed(reason);
    }

    FileSeen &seen = s.app.fileSeen;
    const bool known = seen.isAt(path);
    KeysPlan plan = planKeys(seen, known, bytes, section, keys, other);
    if (plan.overOther) {
        if (plan.changed.size() > MaxRecipeFileSize)
            return failed(recipeTooLargeReason());
        if (!mayReplaceFile(path, other.question))
            return KeysSaved::Kept;
        switch (readForKeys(path, bytes, reason)) {
        case KeysFile::Ok:
            break;
        case KeysFile::Missing:
            return failed(QStringLiteral("het bestaat niet meer"));
        case KeysFile::Refused:
            return failed(reason);
        }
        plan = planKeys(seen, known, bytes, section, keys, other);
    }

    // What this program wrote, or found written already, is what it has seen
    // of these keys. The whole file counts as seen only when it was as seen
    // before: a change made by another program stays one that a save asks
    // about.
    const auto seenNow = [&] {
        if (!known)
            return;
        if (seen.holds(bytes)) {
            seen = FileSeen::of(seen.path, plan.changed);
            return;
        }
        for (const auto &[key, value] : plan.set)
            seen.keys = iniWithValue(seen.keys, section, key, value);
    };
    // A file that holds these values already is left alone (a read-only one
    // too): nothing was lost.
    if (plan.changed == bytes) {
        seenNow();
        return KeysSaved::Written;
    }
    if (plan.changed.size() > MaxRecipeFileSize)
        return failed(recipeTooLargeReason());
    if (!writeWholeFile(path, plan.changed, &reason))
        return failed(reason);
    seenNow();
    return KeysSaved::Written;
}

}  // namespace

KeysSaved SaveKenmerken(Session &s, QString *why)
{
    // The seven keys go in together.
    QList<std::pair<QString, QString>> keys;
    for (int i = 0; i < KenmerkenCount; ++i)
        keys.append({QString::fromLatin1(KenmerkenKeys[i]), s.recipe.Kenmerken[i]});
    return setRecipeFileKeys(s, QStringLiteral("Kenmerken"), keys, {kenmerkenChangedOnDiskQuestion(s.app.fileName)},
                             why);
}

KeysSaved SaveKenmerk(Session &s, int scale, QString *why)
{
    if (scale < 0 || scale >= KenmerkenCount)
        return KeysSaved::NoFile;
    return setRecipeFileKeys(s, QStringLiteral("Kenmerken"),
                             {{QString::fromLatin1(KenmerkenKeys[scale]), s.recipe.Kenmerken[scale]}}, {}, why);
}

KeysSaved SaveAantekeningen(Session &s, QString *why)
{
    return setRecipeFileKeys(
        s, QStringLiteral("Aantekeningen"),
        {{QStringLiteral("Aantekening"), s.recipe.Aantekening},
         {QStringLiteral("InRecept"), s.recipe.InRecept == 1 ? QStringLiteral("1") : QStringLiteral("0")}},
        {notesChangedOnDiskQuestion(s.app.fileName)}, why);
}

}  // namespace mostarium
