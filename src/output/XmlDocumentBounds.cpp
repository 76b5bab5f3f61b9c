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
    const QByteArray n = name.toUpper();
    return n == "UTF-8" || n == "UTF8" || n == "US-ASCII" || n == "ASCII" || n.startsWith("ISO-8859-")
           || n.startsWith("WINDOWS-125") || n.startsWith("CP125") || n.startsWith("LATIN");
}

}  // namespace

// Counts in the encoding the reader reads the document in: the one its first
// bytes show (a byte-order mark, "<" in UTF-16 or UTF-32), else the one its
// declaration names, else UTF-8.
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
    const std::optional<QStringConverter::Encoding> shown = QStringConverter::encodingForData(data, u'<');
    if (shown && *shown != QStringConverter::Utf8) {
        QStringDecoder decoder(*shown);
        return onText(decoder.decode(data));
    }
    const qsizetype from = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const qsizetype end = data.indexOf("?>", from);
    if (shown || end < 0 || !QByteArrayView(data).sliced(from).startsWith("<?xml"))
        return onBytes(true);
    // Only the declaration is read here, never an element.
    QXmlStreamReader declaration(data.left(end + 2));
    declaration.readNext();
    const QByteArray name = declaration.documentEncoding().toLatin1();
    if (name.isEmpty() || asciiBytes(name))
        return onBytes(name.isEmpty() || name.toUpper().startsWith("UTF"));
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid())
        return std::nullopt;
    return onText(decoder.decode(data));
}

}  // namespace mostarium
