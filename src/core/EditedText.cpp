#include "EditedText.h"

#include "Cp1252.h"

#include <QStringDecoder>

namespace mostarium {

QString decodeEditedText(QByteArrayView bytes)
{
    // Stateless, the decoder counts a sequence cut short at the end as an
    // error, besides overlong forms, surrogates and anything past U+10FFFF;
    // it drops a leading byte-order mark.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? cp1252::decode(bytes) : text;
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
