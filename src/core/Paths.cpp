/*
 * Builds every path the program uses under one program folder, and turns user text into names that
 * fit the file system. programFolder chooses, in this order, a folder set by setProgramFolder, the
 * MOSTARIUM_HOME variable, the executable's folder, or the current folder while no application
 * object exists. file() joins a relative path to that folder with the first folder part spelled
 * canonically, and existingFile, shownFile, zymIni and the sparge-curve names are built on file().
 * The sparge-curve stem is first made safe by safeFileName, then cut by cutToFileNameBytes to a
 * UTF-8 byte budget.
 */
#include "Paths.h"

#include "WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace mostarium::paths {

namespace {
// Set up on first use; while it is empty, programFolder falls through to its other sources.
QString &folderOverride()
{
    static QString folder;
    return folder;
}
}  // namespace

QString programFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    const QString env = qEnvironmentVariable("MOSTARIUM_HOME");
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

// Cleaned, so no trailing separator is kept; an empty folder switches the override off again.
void setProgramFolder(const QString &folder) { folderOverride() = QDir::cleanPath(folder); }

// mkpath also makes missing parents. A failure is not reported here; the write that follows then
// fails.
void makeFolderOf(const QString &path) { QDir().mkpath(QFileInfo(path).absolutePath()); }

// Absolute paths are compared as text, so a difference in letter case or a symbolic link counts as
// a different file.
bool sameFile(const QString &a, const QString &b)
{
    return !a.isEmpty() && !b.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

const QStringList &dataFolders()
{
    static const QStringList folders = {QStringLiteral("Documentatie"),  QStringLiteral("Recepten"),
                                        QStringLiteral("Sounds"),        QStringLiteral("temp"),
                                        QStringLiteral("Templates"),     QStringLiteral("URLs"),
                                        QStringLiteral("WaterProfielen")};
    return folders;
}

// Only the first part is given its canonical spelling, and only when a name follows it:
// "TEMP\x.ini" becomes "<folder>/temp/x.ini", while a lone "TEMP" stays as typed. Empty parts are
// dropped, so a leading, doubled or trailing separator leaves no trace; ".." parts are kept.
QString file(const QString &relative)
{
    QString rel = relative;
    rel.replace(u'\\', u'/');
    QStringList parts = rel.split(u'/', Qt::SkipEmptyParts);
    static const QStringList others = {QStringLiteral("Help"), QStringLiteral("Achtergronden"),
                                       QStringLiteral("Afbeeldingen")};
    if (parts.size() > 1) {
        for (const QString &known : dataFolders() + others) {
            if (parts[0].compare(known, Qt::CaseInsensitive) == 0) {
                parts[0] = known;
                break;
            }
        }
    }
    return programFolder() + u'/' + parts.join(u'/');
}

// Without QDir::CaseSensitive the name filter matches in any letter case. The compare then drops
// names that the filter matched only through "*" or "?" in the wanted name. No match gives an
// empty text.
QString existingFile(const QString &relative)
{
    const QString exact = file(relative);
    if (QFileInfo(exact).isFile())
        return exact;
    // The names have been written in more than one letter case over the years.
    const QFileInfo wanted(exact);
    const QDir dir = wanted.dir();
    const QStringList found = dir.entryList({wanted.fileName()}, QDir::Files);
    for (const QString &name : found)
        if (name.compare(wanted.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return {};
}

// Example: " ../a:b " is trimmed to "../a:b", becomes ".._a_b" with the separators replaced, and
// "_a_b" once its leading dots are removed. Trimming again after the dots turns ". x" into "x".
QString safeFileName(const QString &text)
{
    QString out;
    for (QChar c : text.trimmed()) {
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c))
            out += u'_';
        else
            out += c;
    }
    while (out.startsWith(u'.'))
        out.remove(0, 1);
    out = out.trimmed();
    if (out.isEmpty())
        out = QStringLiteral("recept");
    // 120 characters, a letter written as a surrogate pair kept whole.
    qsizetype end = std::min<qsizetype>(out.size(), 120);
    if (end < out.size() && out.at(end - 1).isHighSurrogate() && out.at(end).isLowSurrogate())
        --end;
    return out.left(end);
}

// Adds the encoded size of each letter until the next one would exceed the budget; a budget of 0
// or less gives an empty text. Example in UTF-8 with 6 bytes: "Brouwé" keeps "Brouw" (5 bytes),
// because "é" takes 2 more.
QString cutToFileNameBytes(const QString &text, qsizetype bytes)
{
    if (QFile::encodeName(text).size() <= bytes)
        return text;
    qsizetype end = 0, used = 0;
    while (end < text.size()) {
        const qsizetype letter =
            text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate() ? 2 : 1;
        used += QFile::encodeName(text.mid(end, letter)).size();
        if (used > bytes)
            break;
        end += letter;
    }
    return text.left(end);
}

namespace {

const QString SpoelcurvePrefix = QStringLiteral("Spoelcurve_");
const QString SpoelcurvePicture = QStringLiteral(".bmp");
const QString SpoelcurveKey = QStringLiteral(".sleutel");

// One stem for the picture and its key, cut so that the longer of the two
// names can be written (and replaced) whole. A name that fits as it is keeps
// every letter.
QString spoelcurveStem(const QString &beerName)
{
    // The bytes left for the stem after the prefix and the longer extension (".sleutel", 8 bytes,
    // against ".bmp", 4), so the picture and its key share one stem.
    const qsizetype room =
        MaxWrittenFileNameBytes - QFile::encodeName(SpoelcurvePrefix).size()
        - std::max(QFile::encodeName(SpoelcurvePicture).size(), QFile::encodeName(SpoelcurveKey).size());
    return cutToFileNameBytes(safeFileName(beerName.trimmed()), room);
}

}  // namespace

QString spoelcurveFile(const QString &beerName)
{
    return file(QStringLiteral("temp/") + SpoelcurvePrefix + spoelcurveStem(beerName) + SpoelcurvePicture);
}

QString spoelcurveKeyFile(const QString &beerName)
{
    return file(QStringLiteral("temp/") + SpoelcurvePrefix + spoelcurveStem(beerName) + SpoelcurveKey);
}

QString zymIni() { return file(QStringLiteral("ZYM.ini")); }

QString shownFile(const QString &relative) { return QDir::toNativeSeparators(file(relative)); }

// The path is shown as given, with only its separators converted.
QString fileNotFoundText(const QString &path)
{
    return QStringLiteral("Bestand ") + QDir::toNativeSeparators(path) + QStringLiteral(" niet gevonden!");
}

}  // namespace mostarium::paths
