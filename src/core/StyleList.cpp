/*
 * Reads the program folder's style list, splits it into lines, answers questions about the styles
 * those lines name, sorts them, and writes the list back in Windows-1252. readStyleList finds and
 * reads the file and passes its bytes to styleLines. styleNames, styleDescription and
 * sortedStyleItems then work on those lines, each taking a style's name as the text before its
 * first comma. Sorting and insertion share one order: the accent- and case-free key first, then a
 * case-insensitive comparison to break ties.
 */
#include "StyleList.h"

#include "core/Cp1252.h"
#include "core/EditedText.h"
#include "core/Paths.h"
#include "core/WholeFile.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace mostarium {

namespace {

// Names are compared without the blanks around them, as the recipe file
// keeps a stored style name trimmed.
QStringView nameOf(QStringView line, qsizetype comma) { return line.left(comma).trimmed(); }

// Letters without their accents and case, so that "Kölsch" stands among the
// K's.
QString sortKey(const QString &text)
{
    // Compatibility decomposition splits "ö" into "o" plus a combining mark, which the loop then
    // drops.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    for (QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            key += c;
    return key.toCaseFolded();
}

}  // namespace

QStringList styleLines(QByteArrayView bytes)
{
    // Its names go into the recipe and back into this file, both in
    // Windows-1252: a letter that cannot be kept becomes its nearest.
    QString text = cp1252::storable(decodeEditedText(bytes));
    // CR LF goes first: replacing lone CRs before it would turn each CR LF into two breaks and add
    // an empty line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    // A final line break leaves one empty string after split, and it is dropped, so "a,b\r\n"
    // gives one line; only that last one goes.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

StyleList readStyleList()
{
    StyleList list;
    QString path = paths::existingFile(QStringLiteral("BierSoorten.txt"));
    // Something of that name that is no regular file (a pipe) is named too.
    if (path.isEmpty() && QFileInfo::exists(paths::file(QStringLiteral("BierSoorten.txt"))))
        path = paths::file(QStringLiteral("BierSoorten.txt"));
    if (path.isEmpty())
        return list;
    QByteArray bytes;
    // A pipe found by name reaches this read, which refuses it as NotRegular, so the list carries
    // a refusal instead of passing as absent.
    const FileRead read = readWholeFile(path, MaxTextFileSize, bytes);
    if (read == FileRead::Missing)
        return list;
    if (read != FileRead::Ok) {
        list.refusal = refusedFileText(QStringLiteral("BierSoorten.txt"), read);
        return list;
    }
    list.present = true;
    list.path = path;
    list.lines = styleLines(bytes);
    return list;
}

QStringList styleNames(const QStringList &lines)
{
    QStringList names;
    names.reserve(lines.size());
    for (const QString &line : lines) {
        const qsizetype comma = line.indexOf(u',');
        if (comma >= 0)
            names << line.left(comma);
    }
    return names;
}

std::optional<QString> styleDescription(const QStringList &lines, const QString &name)
{
    const QStringView wanted = QStringView(name).trimmed();
    // The search runs from the end, so when a name repeats, the last line that names it wins.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QString &line = lines[i];
        const qsizetype comma = line.indexOf(u',');
        if (comma >= 0 && nameOf(line, comma) == wanted)
            return line.mid(comma + 1);
    }
    return std::nullopt;
}

bool hasComma(QStringView text) { return text.contains(u','); }

bool styleOrderLess(const QString &a, const QString &b)
{
    const int byKey = sortKey(a).compare(sortKey(b));
    if (byKey != 0)
        return byKey < 0;
    // Lines whose keys are equal, such as "Kolsch" and "Kölsch", are ordered case-insensitively.
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

qsizetype sortedPlace(const QStringList &items, const QString &item)
{
    // This only holds when `items` is already in styleOrderLess order; upper_bound then places
    // `item` after every item it equals.
    const auto at = std::upper_bound(items.begin(), items.end(), item, styleOrderLess);
    return at - items.begin();
}

QStringList sortedStyleItems(const QStringList &lines)
{
    struct Keyed {
        QString key, line;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(std::size_t(lines.size()));
    for (const QString &line : lines)
        if (hasComma(line))
            keyed.push_back({sortKey(line), line});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        const int byKey = a.key.compare(b.key);
        return byKey != 0 ? byKey < 0 : a.line.compare(b.line, Qt::CaseInsensitive) < 0;
    });
    QStringList items;
    items.reserve(qsizetype(keyed.size()));
    for (const Keyed &k : keyed)
        items << k.line;
    return items;
}

std::optional<QString> unstorableChar(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n' || !cp1252::canEncode(c))
            return text.mid(i, c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1).toString();
    }
    return std::nullopt;
}

QByteArray styleListBytes(const QStringList &items) { return cp1252::encodeLines(items); }

bool writeStyleList(const QString &path, const QStringList &items, QString *error)
{
    return writeWholeFile(path, styleListBytes(items), error);
}

}  // namespace mostarium
