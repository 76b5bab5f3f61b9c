#include "XmlImport.h"
#include "XmlImportFill.h"
#include "XmlImportNotices.h"
#include "XmlImportTree.h"

#include "core/Cp1252.h"
#include "core/TextCut.h"
#include "core/WholeFile.h"
#include "output/XmlDocumentBounds.h"

#include <QFileInfo>
#include <QStringConverter>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

namespace mostarium {

namespace xmlimport {

QString mapC1(QString t)
{
    for (QChar &c : t) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && u <= 0x9F) {
            const char b = char(u);
            c = cp1252::decode(QByteArrayView(&b, 1)).at(0);
        }
    }
    return t;
}

Element child(const Element &parent, const char *name) { return parent.firstChildElement(QString::fromLatin1(name)); }

std::optional<QString> text(const Element &parent, const char *name)
{
    const Element e = child(parent, name);
    if (e.isNull())
        return std::nullopt;
    return cp1252::storable(mapC1(e.text()));
}

QString textOr(const Element &parent, const char *name) { return text(parent, name).value_or(QString()); }

std::vector<Element> items(const Element &parent, const char *group, const char *item)
{
    std::vector<Element> out;
    for (Element g = child(parent, group); !g.isNull(); g = g.nextSiblingElement(QString::fromLatin1(group)))
        for (Element e = child(g, item); !e.isNull(); e = e.nextSiblingElement(QString::fromLatin1(item)))
            out.push_back(e);
    return out;
}

}  // namespace xmlimport

namespace {

using namespace xmlimport;

// The most of the offending line the load message shows.
constexpr qsizetype MaxSourceText = 120;

// The RECIPEs of a document after the first, which the import leaves out:
// their number and the NAMEs of the first MaxNamedRecipes. Fed the reader's
// events outside the first RECIPE once that is read.
struct LaterRecipes {
    int count = 0;
    QStringList names;

    void start(QStringView element, int depth)
    {
        if (m_recipe == 0) {
            if (element == QLatin1String("RECIPE")) {
                ++count;
                m_recipe = depth;
                m_named = false;
                m_name.clear();
            }
        } else if (!m_named && m_nameAt == 0 && depth == m_recipe + 1 && element == QLatin1String("NAME")) {
            m_nameAt = depth;
        }
    }
    void text(QStringView t)
    {
        if (m_nameAt > 0 && count <= MaxNamedRecipes)
            m_name += t;
    }
    void end(int depth)
    {
        if (depth == m_nameAt) {
            m_nameAt = 0;
            m_named = true;
        } else if (depth == m_recipe) {
            if (count <= MaxNamedRecipes)
                names << mapC1(m_name);
            m_recipe = 0;
        }
    }

    // The notice that names the recipe taken and those left out.
    QString notice(const QString &taken) const
    {
        QString t = QStringLiteral("Het bestand bevat %1 recepten. Geïmporteerd is het eerste: %2. Niet geïmporteerd:")
                        .arg(count + 1)
                        .arg(shownName(taken));
        for (const QString &n : names)
            t += QStringLiteral("\r\n- ") + shownName(n);
        if (const qsizetype more = count - names.size(); more == 1)
            t += QStringLiteral("\r\n- en nog één ander recept");
        else if (more > 1)
            t += QStringLiteral("\r\n- en nog %1 andere recepten").arg(more);
        return t;
    }

private:
    int m_recipe = 0;  // the depth of the RECIPE being read, 0 outside one
    int m_nameAt = 0;  // the depth of its NAME being read, 0 outside it
    bool m_named = false;
    QString m_name;
};

// The import's refusal: the message that an import stopped half-way, and
// the line that says why.
XmlImportResult refused(const QString &reason)
{
    XmlImportResult r;
    r.outcome = XmlImportResult::Outcome::Failed;
    r.message = XmlImportFoutmelding + QStringLiteral("\r\nReden: ") + reason;
    return r;
}

// A recipe file's outermost element: a list of recipes, or one recipe.
bool recipeRoot(QStringView name) { return name == QLatin1String("RECIPES") || name == QLatin1String("RECIPE"); }

// Why a well-formed document is no recipe file: it holds no RECIPE (another
// format, or a BeerXML of another version, which writes its elements in lower
// case), or its RECIPE sits in another format's outermost element.
QString notRecipeFileReason(const QByteArray &data, bool holdsRecipe)
{
    QXmlStreamReader reader(data);
    reader.setNamespaceProcessing(false);
    QString root;
    bool lowerRecipe = false;
    while (!reader.atEnd() && !lowerRecipe && !(holdsRecipe && !root.isEmpty())) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (root.isEmpty())
            root = reader.qualifiedName().toString();
        lowerRecipe = reader.qualifiedName() != QLatin1String("RECIPE")
                      && reader.qualifiedName().compare(QLatin1String("recipe"), Qt::CaseInsensitive) == 0;
    }
    if (lowerRecipe)
        return QStringLiteral("dit is geen BeerXML 1.0 recept: het bestand schrijft <%1> waar BeerXML 1.0 <RECIPE> "
                              "schrijft (een andere versie, zoals BeerXML 2, leest Mostarium niet).")
            .arg(quotedText(reader.qualifiedName()));
    if (root.isEmpty())
        return QStringLiteral("dit is geen BeerXML 1.0 recept: het bestand bevat geen enkel element.");
    if (holdsRecipe)
        return QStringLiteral("dit is geen BeerXML 1.0 recept: het bestand schrijft <%1> waar BeerXML 1.0 <RECIPES> "
                              "schrijft.")
            .arg(quotedText(root));
    return QStringLiteral("dit is geen BeerXML 1.0 recept: het bestand (<%1>) bevat geen element <RECIPE>.")
        .arg(quotedText(root));
}

// The elements of a BeerXML 1.0 RECIPE that the import reads.
bool recipePart(const QString &name)
{
    static const QStringList parts = {
        QStringLiteral("NAME"),       QStringLiteral("BREWER"), QStringLiteral("DATE"),
        QStringLiteral("BATCH_SIZE"), QStringLiteral("OG"),     QStringLiteral("FG"),
        QStringLiteral("EFFICIENCY"), QStringLiteral("STYLE"),  QStringLiteral("CARBONATION"),
        QStringLiteral("OBJECTIVES"), QStringLiteral("HOPS"),   QStringLiteral("FERMENTABLES"),
        QStringLiteral("MASH"),       QStringLiteral("YEASTS"), QStringLiteral("MISCS"),
        QStringLiteral("NOTES")};
    return parts.contains(name);
}

// Why the RECIPE read is none of BeerXML 1.0: it holds text of its own and
// no element of a recipe (another format's element of that name, as in
// <RECIPE type="2">189</RECIPE>). None when it may be one.
std::optional<QString> foreignRecipeReason(const RecipeTree &tree)
{
    const RecipeTree::Node &recipe = tree.node(0);
    QString own;
    for (const auto &[c, t] : recipe.content)
        if (c < 0)
            own += t;
    if (own.trimmed().isEmpty() || std::any_of(recipe.children.begin(), recipe.children.end(), [&tree](int c) {
            return recipePart(tree.node(c).name);
        }))
        return std::nullopt;
    return QStringLiteral("dit is geen BeerXML 1.0 recept: <RECIPE> bevat de tekst \"%1\" en geen element van een "
                          "recept, zoals <NAME>, <HOPS> of <FERMENTABLES>.")
        .arg(quotedText(own.trimmed()));
}

// The document as the reader reads it: in the encoding its first bytes show
// (a byte-order mark, "<" in UTF-16 or UTF-32), else the one its declaration
// names, else UTF-8. An encoding no decoder takes is read as Latin-1, one
// character a byte.
QString documentText(const QByteArray &data)
{
    const XmlEncoding e = xmlDocumentEncoding(data);
    if (e.shown && *e.shown != QStringConverter::Utf8)
        return QStringDecoder(*e.shown).decode(data);
    const QByteArrayView text = QByteArrayView(data).sliced(e.bom);
    if (e.declared.isEmpty() || e.declared.toUpper().startsWith("UTF"))
        return QString::fromUtf8(text);
    QStringDecoder decoder(e.declared.constData());
    return decoder.isValid() ? QString(decoder.decode(text)) : QString::fromLatin1(text);
}

// Where a fault of the reader sits: its line as the file writes it, cut
// around the fault, and the characters before it in the file.
struct FaultPlace {
    QString source;
    qint64 position = 0;
};

FaultPlace faultPlace(const QByteArray &data, int line, int column)
{
    FaultPlace f;
    if (line < 1)
        return f;
    const QString text = documentText(data);
    qsizetype start = 0;
    for (int i = 1; i < line && start >= 0; ++i) {
        start = text.indexOf(u'\n', start);
        if (start >= 0)
            ++start;
    }
    if (start < 0)
        return f;
    qsizetype end = text.indexOf(u'\n', start);
    if (end < 0)
        end = text.size();
    QString shown = text.sliced(start, end - start);
    // A file on one long line shows the part around the fault, not
    // megabytes in a message box.
    if (shown.size() > MaxSourceText)
        shown = shown.mid(std::max<qsizetype>(0, column - MaxSourceText / 2), MaxSourceText);
    f.source = mapC1(shown).trimmed();
    f.position = start + column;
    return f;
}

QString loadMessage(int code, const QString &reason, int line, int column, qint64 position, const QString &source,
                    const QString &url)
{
    // The reader's reasons may quote a name from the file.
    constexpr qsizetype ReasonKeep = 200;
    const QString shown = middleCut(reason, ReasonKeep);
    return QStringLiteral("Your XML Document failed to load") + QStringLiteral("due the following error.\r\n")
           + QStringLiteral("Error #: ") + QString::number(code) + QStringLiteral(": ") + shown
           + (shown.endsWith(u'\n') ? QString() : QStringLiteral("\r\n")) + QStringLiteral("Line #: ")
           + QString::number(line) + QStringLiteral("\r\nLine Position: ") + QString::number(column)
           + QStringLiteral("\r\nPosition In File: ") + QString::number(position) + QStringLiteral("\r\nSource Text: ")
           + source + QStringLiteral("\r\nDocument URL: ") + url;
}

XmlImportResult loadFailed(const QString &message)
{
    XmlImportResult r;
    r.outcome = XmlImportResult::Outcome::LoadFailed;
    r.message = message;
    return r;
}

}  // namespace

XmlImportResult importXmlRecipe(QByteArrayView bytes, const QString &url)
{
    const QByteArray data = bytes.toByteArray();
    QString reason;
    int line = 0, column = 0;
    // Attributes and entities are counted before the reader would take them.
    if (const std::optional<XmlRefusal> r = xmlBoundsRefusal(data)) {
        reason = r->reason;
        line = int(r->line);
        column = int(r->column);
    }
    // One streaming pass reads the whole document, refusing it past the depth
    // bound before anything grows with it, and keeps the first RECIPE.
    RecipeTree tree;
    LaterRecipes later;
    QString root;  // the outermost element
    if (reason.isEmpty()) {
        QXmlStreamReader reader(data);
        reader.setNamespaceProcessing(false);
        std::vector<int> open;  // the open elements of the first RECIPE
        bool recipeRead = false;
        int depth = 0;
        while (!reader.atEnd() && reason.isEmpty()) {
            switch (reader.readNext()) {
            case QXmlStreamReader::StartElement:
                if (depth == 0 && root.isEmpty())
                    root = reader.qualifiedName().toString();
                if (++depth > MaxXmlDepth) {
                    reason = QStringLiteral("Het document is dieper genest dan %1 niveaus.").arg(MaxXmlDepth);
                    break;
                }
                if (!open.empty() || (!recipeRead && reader.qualifiedName() == QLatin1String("RECIPE"))) {
                    // Every element of the recipe is kept: their number is bounded.
                    if (tree.size() >= MaxXmlRecipeElements) {
                        reason = QStringLiteral("Het recept bevat meer dan %1 elementen.").arg(MaxXmlRecipeElements);
                        break;
                    }
                    open.push_back(tree.open(reader.qualifiedName().toString(), open.empty() ? -1 : open.back()));
                } else if (recipeRead) {
                    later.start(reader.qualifiedName(), depth);
                }
                break;
            case QXmlStreamReader::EndElement:
                if (open.empty() && recipeRead)
                    later.end(depth);
                --depth;
                if (!open.empty()) {
                    open.pop_back();
                    recipeRead = open.empty();
                }
                break;
            case QXmlStreamReader::Characters:
                // Text of blanks alone stands between elements, not in them; a
                // CDATA section is kept whatever it holds.
                if (!open.empty() && (reader.isCDATA() || !reader.text().trimmed().isEmpty()))
                    tree.addText(open.back(), reader.text());
                else if (open.empty() && recipeRead)
                    later.text(reader.text());
                break;
            default:
                break;
            }
        }
        if (reason.isEmpty() && reader.hasError())
            reason = reader.errorString();
        line = int(reader.lineNumber());
        column = int(reader.columnNumber());
    }
    if (!reason.isEmpty()) {
        const FaultPlace at = faultPlace(data, line, column);
        return loadFailed(loadMessage(1, reason, line, column, at.position, at.source, url));
    }
    XmlImportResult r;
    QString where = QStringLiteral("het bestand");
    try {
        if (tree.empty() || !recipeRoot(root))
            refuse(notRecipeFileReason(data, !tree.empty()));
        if (const std::optional<QString> foreign = foreignRecipeReason(tree))
            refuse(*foreign);
        r.recipe = fillRecipe(Element(&tree, 0), where, r);
        r.outcome = XmlImportResult::Outcome::Ok;
        if (later.count > 0)
            r.notices.prepend(later.notice(r.recipe.Algemeen(0)));
    } catch (const ImportRefused &e) {
        r = refused(e.reason);
    } catch (const std::exception &) {
        r = refused(QStringLiteral("een waarde in ") + where + QStringLiteral(" is onbruikbaar."));
    }
    return r;
}

XmlImportResult importXmlFile(const QString &path)
{
    QByteArray bytes;
    const FileRead why = readWholeFile(path, MaxXmlFileSize, bytes);
    if (why != FileRead::Ok) {
        const QString reason = why == FileRead::Missing
                                   ? QStringLiteral("Het bestand bestaat niet.")
                                   : refusedFileText(QFileInfo(path).fileName(), why, MaxXmlFileSize);
        return loadFailed(loadMessage(1, reason, 0, 0, 0, QString(), path));
    }
    return importXmlRecipe(bytes, path);
}

}  // namespace mostarium
