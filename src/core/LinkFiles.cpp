/*
 * Writes, reads and opens Windows Internet Shortcut (.url) files kept in the program's URLs
 * folder, and gives the web addresses the program links to. internetShortCuts lists the link files
 * that CreateInternetShortCuts writes at start-up. OpenSiteLink writes one of them only when it is
 * missing, then opens it through OpenInternetShortCut. That function reads a .url file with
 * ReadInternetShortCut, which takes the URL key of the first [InternetShortcut] section and
 * refuses an address that is missing, too long, holds control characters, has no host or uses a
 * scheme other than http, https or ftp. Any other existing file is handed to the system as a local
 * file URL, and every open, message and program start goes through services().
 */
#include "LinkFiles.h"

#include "Cp1252.h"
#include "EditedText.h"
#include "Paths.h"
#include "Services.h"
#include "WholeFile.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <cstdio>

namespace mostarium {

namespace {

// Shared base of onlineSiteAddress, guildSiteAddress and the table's second row; each appends its
// own path to it, so it carries no trailing slash.
const QString GuildHost = QStringLiteral("http://www.zolv.nl");

// Longer addresses are not what a link file of ours or a user's holds.
constexpr int MaxAddressLength = 2048;

// Link messages name the file alone, without its folder.
QString bareName(const QString &path) { return QFileInfo(path).fileName(); }

}  // namespace

QString onlineSiteAddress() { return GuildHost + QStringLiteral("/mostarium/"); }
QString guildSiteAddress() { return GuildHost + QStringLiteral("/"); }
QString contactAddress() { return QStringLiteral("mostarium@zolv.nl"); }

// Built on the first call and kept for the program's life. Each row pairs a bare file name in the
// URLs folder with the address written into it; one name is the shared constant YeastLinkFile.
const std::vector<InternetShortCut> &internetShortCuts()
{
    static const std::vector<InternetShortCut> rows = {
        {QStringLiteral("MostariumOnline.url"), onlineSiteAddress()},
        {QStringLiteral("ZOLV.url"), GuildHost + QStringLiteral("/index.php")},
        {QStringLiteral("tWortWat.url"), QStringLiteral("http://www.twortwat.nl/")},
        {QStringLiteral("SNAB.url"), QStringLiteral("http://www.snab.nl/")},
        {QStringLiteral("Dampegheest.url"), QStringLiteral("http://www.dampegheest.nl/")},
        {QStringLiteral("STIBON.url"), QStringLiteral("http://www.stibon.nl/index.html")},
        {QStringLiteral("Startpagina Brouw-Bier.url"), QStringLiteral("http://brouw-bier.startpagina.nl/")},
        {QStringLiteral("Hobbybrouwen.url"), QStringLiteral("http://www.hobbybrouwen.nl/")},
        {QStringLiteral("FAWBG.url"), QStringLiteral("http://www.fawbg.nl/")},
        {QStringLiteral("Brouwplaats.url"), QStringLiteral("http://www.brouwplaats.nl/")},
        {YeastLinkFile, QStringLiteral("https://fermentis.com/")},
        {QStringLiteral("WYeast.url"), QStringLiteral("http://www.wyeastlab.com/")},
        {QStringLiteral("BierKeurMeesterGilde.url"), QStringLiteral("http://www.bierkeurmeestergilde.nl/")},
        {QStringLiteral("HopUnion.url"), QStringLiteral("http://www.hopunion.com/")},
        {QStringLiteral("Hopsoorten.url"), QStringLiteral("http://www.hopsteiner.com/hops/")},
        {QStringLiteral("Campaign For Real Ale.url"), QStringLiteral("http://www.camra.org.uk/")},
        {QStringLiteral("PINT.url"), QStringLiteral("http://www.pint.nl/")},
    };
    return rows;
}

// CR and LF become blanks so the address stays on the URL= line and cannot start a line or section
// of its own. The text is the two-line form with CR LF ends, encoded as Windows-1252 and written
// whole by writeWholeFile, whose result is returned.
bool WriteInternetShortCut(const QString &path, const QString &address)
{
    QString url = address;
    url.replace(u'\r', u' ').replace(u'\n', u' ');
    const QString text = QStringLiteral("[InternetShortcut]\r\nURL=") + url + QStringLiteral("\r\n");
    return writeWholeFile(path, cp1252::encode(text));
}

// paths::file maps the backslash path onto the canonical URLs folder under the program folder, so
// fileName must be a bare name.
QString siteLinkFile(const QString &fileName) { return paths::file(QStringLiteral("\\URLs\\") + fileName); }

// An existing link file is opened as it stands, even when it holds a different address, so a
// brewer's edit is kept; only a missing one is written, after its folder is made again. The result
// is false only when that write fails: a refused link shows its own message inside
// OpenInternetShortCut.
bool OpenSiteLink(const QString &fileName, const QString &address)
{
    const QString path = siteLinkFile(fileName);
    if (!ExistFile(path)) {
        paths::makeFolderOf(path);
        if (!WriteInternetShortCut(path, address))
            return false;
    }
    OpenInternetShortCut(path);
    return true;
}

// Only a failed write is reported here, naming the link's full path; a link that is refused on
// opening has already been reported.
void openSiteLinkOrShowNotWritten(const QString &fileName, const QString &address)
{
    if (!OpenSiteLink(fileName, address))
        showNotWritten(siteLinkFile(fileName));
}

void CreateInternetShortCuts()
{
    for (const InternetShortCut &row : internetShortCuts()) {
        // An existing file is never overwritten, so a link the brewer changed survives every
        // start.
        const QString path = siteLinkFile(row.fileName);
        // One that cannot be written now is written when it is first opened,
        // which says so should it fail again.
        if (!ExistFile(path) && !WriteInternetShortCut(path, row.address))
            std::fprintf(stderr, "CreateInternetShortCuts: %s not written\n", qPrintable(path));
    }
}

// Gives either an address or a Dutch refusal text. The checks run in a fixed order and the message
// names the first problem found: the read, a missing URL, the length, a disallowed scheme, then
// any other invalid address.
LinkTarget ReadInternetShortCut(const QString &path)
{
    const QString name = bareName(path);
    LinkTarget t;
    QByteArray bytes;
    const FileRead read = readWholeFile(path, MaxTextFileSize, bytes);
    // A file that exists but is not an ordinary text file gets the shared refusal wording; any
    // other read failure gets a plain cannot-be-read message.
    if (read == FileRead::Folder || read == FileRead::NotRegular || read == FileRead::TooLarge) {
        t.refusal = refusedFileText(QStringLiteral("Link \"%1\"").arg(name), read);
        return t;
    }
    if (read != FileRead::Ok) {
        t.refusal = QStringLiteral("Link \"%1\" kan niet gelezen worden.").arg(name);
        return t;
    }
    // A link the brewer made in an editor of his own.
    const QString text = decodeEditedText(bytes);

    // Private-profile reading: section and key without regard to case, the
    // first of each wins.
    bool inSection = false;
    bool seenSection = false;
    bool found = false;
    QString value;
    // CR LF is tried first, so it ends one line rather than two.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        // A header met after the wanted section ends the search, so a URL key in a later section
        // is never used. Only the first InternetShortcut section counts, because seenSection keeps
        // a second one from being entered. A header without "]" takes the rest of the line as its
        // name; "[abc]" gives "abc".
        if (line.startsWith(u'[')) {
            const int close = line.indexOf(u']');
            const QString section = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            if (inSection)
                break;
            inSection = !seenSection && section.compare(QStringLiteral("InternetShortcut"), Qt::CaseInsensitive) == 0;
            seenSection = seenSection || inSection;
            continue;
        }
        if (!inSection)
            continue;
        const int eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        if (line.left(eq).trimmed().compare(QStringLiteral("URL"), Qt::CaseInsensitive) == 0) {
            value = line.mid(eq + 1).trimmed();
            found = true;
            break;
        }
    }

    // An empty URL= counts the same as a missing one.
    if (!found || value.isEmpty()) {
        t.refusal = QStringLiteral("Link \"%1\" bevat geen internetadres (URL=) en wordt niet geopend.").arg(name);
        return t;
    }
    if (value.size() > MaxAddressLength) {
        t.refusal = QStringLiteral("Het internetadres in link \"%1\" is te lang en wordt niet geopend.").arg(name);
        return t;
    }
    // Any character below 0x20, or DEL, makes the address invalid, whatever QUrl's tolerant parse
    // makes of it.
    bool control = false;
    for (QChar c : value)
        control = control || c.unicode() < 0x20 || c.unicode() == 0x7f;
    const QUrl url(value, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!control && url.isValid() && !scheme.isEmpty() && scheme != QLatin1String("http")
        && scheme != QLatin1String("https") && scheme != QLatin1String("ftp")) {
        t.refusal = QStringLiteral("Link \"%1\" wordt niet geopend: alleen http-, https- en ftp-adressen zijn "
                                   "toegestaan.")
                        .arg(name);
        return t;
    }
    // This also refuses an address without a host, such as "http:foo".
    if (control || !url.isValid() || scheme.isEmpty() || url.host().isEmpty()) {
        t.refusal = QStringLiteral("Link \"%1\" bevat geen geldig internetadres en wordt niet geopend.").arg(name);
        return t;
    }
    // FullyEncoded percent-encodes spaces and non-ASCII letters before the address is handed to
    // openUrl.
    t.address = url.toString(QUrl::FullyEncoded);
    return t;
}

bool OpenInternetShortCut(const QString &path)
{
    if (!ExistFile(path))
        return false;
    if (QFileInfo(path).suffix().compare(QStringLiteral("url"), Qt::CaseInsensitive) != 0)
        return services().openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString());
    const LinkTarget t = ReadInternetShortCut(path);
    if (!t.ok()) {
        services().msgBox(t.refusal, mb::OKOnly + mb::Exclamation, QStringLiteral("Attentie!"));
        return false;
    }
    return services().openUrl(t.address);
}

// An empty path is false at once. Any existing entry that is not a folder counts, special files
// included.
bool ExistFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo fi(path);
    return fi.exists() && !fi.isDir();
}

// An empty program name is ignored without a message; `wait` is passed on to startProgram.
void ShellAndWait(const QString &program, const QStringList &arguments, bool wait)
{
    if (program.isEmpty())
        return;
    services().startProgram(program, arguments, wait);
}

}  // namespace mostarium
