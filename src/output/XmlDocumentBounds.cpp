/*
 * Works out the encoding QXmlStreamReader will read a document in, then counts the document's
 * markup in that encoding. xmlDocumentEncoding takes what Qt sees in the first bytes, else the
 * name in the XML declaration. xmlBoundsRefusal uses that result to run MarkupCount in one of two
 * ways. Encodings that write ASCII as ASCII are counted on the raw bytes. Any other encoding is
 * first decoded to UTF-16 text and counted on that.
 */
#include "XmlDocumentBounds.h"

#include "output/XmlMarkupCount.h"

#include <QStringDecoder>
#include <QXmlStreamReader>
#include <string_view>

namespace mostarium {

namespace {

// Encodings whose bytes write ASCII as ASCII: the attributes are counted on
// the bytes themselves.
bool asciiBytes(const QByteArray &name)
{
    // Upper-casing makes the comparison ignore case, so "utf-8" and "UTF-8" match alike.
    const QByteArray n = name.toUpper();
    return n == "UTF-8" || n == "UTF8" || n == "US-ASCII" || n == "ASCII" || n.startsWith("ISO-8859-")
           || n.startsWith("WINDOWS-125") || n.startsWith("CP125") || n.startsWith("LATIN");
}

}  // namespace

XmlEncoding xmlDocumentEncoding(const QByteArray &data)
{
    XmlEncoding e;
    e.shown = QStringConverter::encodingForData(data, u'<');
    e.bom = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const qsizetype end = data.indexOf("?>", e.bom);
    // Three cases leave declared empty: the first bytes already show an encoding, the bytes hold
    // no "?>", or the text after the BOM does not start with "<?xml".
    if (e.shown || end < 0 || !QByteArrayView(data).sliced(e.bom).startsWith("<?xml"))
        return e;
    // Only the declaration is read here, never an element.
    QXmlStreamReader declaration(data.left(end + 2));
    // A single readNext reads only the declaration, and documentEncoding then gives the name it
    // declares.
    declaration.readNext();
    e.declared = declaration.documentEncoding().toLatin1();
    return e;
}

// Counts in the encoding the reader reads the document in.
std::optional<XmlRefusal> xmlBoundsRefusal(const QByteArray &data)
{
    const auto onBytes = [&data](bool utf8) {
        return xmlbounds::MarkupCount<char>(std::string_view(data.constData(), std::size_t(data.size())), utf8)
            .refusal();
    };
    const auto onText = [](const QString &text) {
        return xmlbounds::MarkupCount<char16_t>(
                   std::u16string_view(reinterpret_cast<const char16_t *>(text.constData()), std::size_t(text.size())),
                   false)
            .refusal();
    };
    const XmlEncoding e = xmlDocumentEncoding(data);
    if (e.shown && *e.shown != QStringConverter::Utf8)
        return onText(QStringDecoder(*e.shown).decode(data));
    const QByteArray &name = e.declared;
    // A document without a name counts its bytes as UTF-8, and so does any name starting with
    // "UTF". Other ASCII-compatible names such as "ISO-8859-1" count one character per byte.
    if (name.isEmpty() || asciiBytes(name))
        return onBytes(name.isEmpty() || name.toUpper().startsWith("UTF"));
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid())
        return std::nullopt;
    return onText(decoder.decode(data));
}

}  // namespace mostarium
