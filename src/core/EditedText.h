#pragma once

#include "WholeFile.h"

#include <QByteArrayView>
#include <QString>

// Text files the brewer is told to edit in an editor of his own: the supplier
// list, the style list, the classification, water profiles and link files.
// Editors today save UTF-8, older ones Windows-1252; both read as written.
namespace mostarium {

// UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark dropped),
// else Windows-1252. Text in plain ASCII reads the same either way, and text
// with letters beyond it in Windows-1252 is almost never valid UTF-8.
QString decodeEditedText(QByteArrayView bytes);

// readWholeFile and decodeEditedText: `text` is null unless the result is Ok,
// and an empty file gives an empty text that is not null.
FileRead readEditedTextFile(const QString &path, QString &text, qint64 maxBytes = MaxTextFileSize);

}  // namespace mostarium
