/*
 * Builds a plain-text shopping list for the open recipe and writes it as Windows-1252 into the
 * temp folder, under a name taken from the recipe file. Its items come from the window's
 * ingredient and hop captions and the recipe's addition and yeast lists, followed by the brewer's
 * supplier file. MakeShoppingList reads the supplier file and writes the list;
 * ShowShoppingListToScreen opens the written file. The menu command shows the list only after a
 * successful write. With no recipe file name, both do nothing.
 */
#include "ShoppingList.h"

#include "core/Cp1252.h"
#include "core/EditedText.h"
#include "core/NumText.h"
#include "core/Paths.h"
#include "core/Services.h"
#include "core/Session.h"
#include "core/WholeFile.h"

#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace mostarium {

namespace {

// Separates the lines of the list and also ends its last line.
const QString CrLf = QStringLiteral("\r\n");

// The ingredient and its weight, without the leading percentages.
QString grainItem(const QString &caption)
{
    // The text after the first "%  " (two spaces) is kept; a caption without it is kept whole.
    const qsizetype at = caption.indexOf(QStringLiteral("%  "));
    return at < 0 ? caption : caption.mid(at + 3);
}

// The weight, variety and alpha acid, without the boil time.
QString hopItem(const QString &caption)
{
    // The text before the first semicolon; a caption without one is kept whole.
    const qsizetype at = caption.indexOf(u';');
    return at < 0 ? caption : caption.left(at);
}

template <typename Labels, typename Cut>
void addItems(QStringList &lines, const Labels &labels, Cut cut)
{
    // One "- " line per label with text, in label order; empty labels are skipped.
    for (const auto &label : labels)
        if (!label.text.isEmpty())
            lines << QStringLiteral("- ") + cut(label.text);
}

template <typename Table>
void addEntries(QStringList &lines, const Table &entries)
{
    // Entries are read from index 0 below size(); empty entries are skipped.
    for (int i = 0; i < entries.size(); ++i)
        if (!entries(i).isEmpty())
            lines << QStringLiteral("- ") + entries(i);
}

}  // namespace

QString shoppingListPath(const Session &s)
{
    // Without a recipe file there is no list name; callers treat the empty path as nothing to do.
    if (s.app.fileName.isEmpty())
        return {};
    // completeBaseName drops only the last extension, so "Recipe.zlv" gives
    // "temp/ShoppingList_Recipe.txt" once paths::safeFileName has treated the base.
    const QString base = paths::safeFileName(QFileInfo(s.app.fileName).completeBaseName());
    return paths::file(QStringLiteral("temp/ShoppingList_") + base + QStringLiteral(".txt"));
}

QString shoppingListText(const Session &s, const QString &suppliers)
{
    const RecipeState &r = s.recipe;
    const DisplayModel &v = s.view;
    QString header =
        QStringLiteral("Shopping List for ") + num::plain(r.Doelstellingen(1)) + QStringLiteral(" L ") + r.Algemeen(0);
    // A double brew adds the second beer's volume to the header.
    if (s.app.dubbelBrouw)
        header += QStringLiteral(" + ") + num::plain(r.Doelstellingen(6)) + QStringLiteral(" L dunbier");

    QStringList lines{header, QString(), QString(), QStringLiteral("Benodigdheden storting:")};
    addItems(lines, v.lbl_StIngred, grainItem);
    lines << QString() << QStringLiteral("Benodigdheden aromahop:");
    addItems(lines, v.lbl_Ahop, hopItem);
    lines << QString() << QStringLiteral("Benodigdheden bitterhop:");
    addItems(lines, v.lbl_Bhop, hopItem);
    if (s.app.dubbelBrouw) {
        lines << QString() << QStringLiteral("Benodigdheden aromahop dunbier:");
        addItems(lines, v.lbl_Ahop2, hopItem);
        lines << QString() << QStringLiteral("Benodigdheden bitterhop dunbier:");
        addItems(lines, v.lbl_Bhop2, hopItem);
    }
    lines << QString() << QStringLiteral("Toevoegingen:");
    addEntries(lines, r.Toevoegingen);
    lines << QString() << QStringLiteral("Gist:");
    addEntries(lines, r.Gistkeuze);

    // A null string leaves out the supplier block and its five blank lines; an empty, non-null
    // text still adds the blank lines.
    if (!suppliers.isNull()) {
        lines << QString() << QString() << QString() << QString() << QString();
        QString text = suppliers;
        // CR LF, then any lone CR, become LF, so the split sees exactly one separator per line
        // end.
        text.replace(CrLf, QStringLiteral("\n")).replace(u'\r', u'\n');
        QStringList own = text.split(u'\n');
        // A last line end closes the last line; it starts no empty one.
        if (!own.isEmpty() && own.last().isEmpty())
            own.removeLast();
        lines << own;
    }
    // Every line, the last included, ends with CR LF.
    return lines.join(CrLf) + CrLf;
}

bool MakeShoppingList(const Session &s)
{
    const QString path = shoppingListPath(s);
    // Having nothing to write counts as success; the show step then also returns at once.
    if (path.isEmpty())
        return true;
    try {
        // The brewer's own list, saved by any editor.
        QString suppliers;
        const FileRead read = readEditedTextFile(paths::file(QStringLiteral("Templates/Leveranciers.txt")), suppliers);
        // A missing supplier file is accepted; any other failed read ends in the catch block's
        // message.
        if (read != FileRead::Ok && read != FileRead::Missing)
            throw std::runtime_error("supplier list refused");
        paths::makeFolderOf(path);
        QString error;
        // A letter the list's code page cannot hold becomes its nearest.
        const QByteArray list = cp1252::encode(cp1252::storable(shoppingListText(s, suppliers)));
        if (writeWholeFile(path, list, &error))
            return true;
        // The list is named with the cause, and no older list is shown.
        services().msgBox(notWrittenText(path, error), mb::Exclamation, QStringLiteral("Attentie!"));
        return false;
    } catch (const std::exception &e) {
        // The cause goes to stderr; the brewer sees only the routine's name.
        std::fprintf(stderr, "MakeShoppingList: %s\n", e.what());
        services().msgBox(QStringLiteral("Error in routine MakeShoppingList!"), mb::Exclamation,
                          QStringLiteral("Attentie!"));
        return false;
    }
}

void ShowShoppingListToScreen(const Session &s)
{
    const QString path = shoppingListPath(s);
    if (path.isEmpty())
        return;
    // Only a false result from showTextFile is reported here.
    if (!services().showTextFile(path))
        services().msgBox(QStringLiteral("Error in routine ShowShoppingListToScreen!"), mb::Exclamation,
                          QStringLiteral("Attentie!"));
}

void mnuShoppingList_Click(const Session &s)
{
    // The list is shown only when it was made, or when there was nothing to make.
    if (MakeShoppingList(s))
        ShowShoppingListToScreen(s);
}

}  // namespace mostarium
