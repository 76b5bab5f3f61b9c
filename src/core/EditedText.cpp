#include "EditedText.h"

#include "Cp1252.h"

namespace mostarium {

namespace {

// Whether the bytes are UTF-8 as the standard allows it: no overlong form, no
// surrogate, nothing beyond U+10FFFF, no sequence cut short (also at the end).
bool validUtf8(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        unsigned lo = 0x80, hi = 0xBF;  // the second byte's range
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            if (b == 0xE0)
                lo = 0xA0;  // no overlong form
            else if (b == 0xED)
                hi = 0x9F;  // no surrogate
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            if (b == 0xF0)
                lo = 0x90;
            else if (b == 0xF4)
                hi = 0x8F;  // nothing beyond U+10FFFF
        } else {
            return false;
        }
        if (i + more >= n)
            return false;
        for (int k = 1; k <= more; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF))
                return false;
        }
        i += more + 1;
    }
    return true;
}

}  // namespace

QString decodeEditedText(QByteArrayView bytes)
{
    if (!validUtf8(bytes))
        return cp1252::decode(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    return QString::fromUtf8(bytes);
}

FileRead readEditedTextFile(const QString &path, QString &text, qint64 maxBytes)
{
    QByteArray bytes;
    const FileRead read = readWholeFile(path, maxBytes, bytes);
    text = QString();
    if (read == FileRead::Ok) {
        text = decodeEditedText(bytes);
        if (text.isNull())
            text = QStringLiteral("");  // there, though empty
    }
    return read;
}

}  // namespace mostarium
