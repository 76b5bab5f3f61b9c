/*
 * Records a file's size, SHA-256 hash and bytes, and later tells whether the file on disk has
 * drifted from that record. Both onDisk and changedOnDisk read through readWholeFile and sort its
 * outcomes into three groups: the bytes, a size with no bytes, or no file at all.
 */
#include "FileSeen.h"

#include "Paths.h"
#include "WholeFile.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace mostarium {

namespace {

QByteArray hashOf(QByteArrayView bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

}  // namespace

FileSeen FileSeen::of(const QString &path, QByteArrayView bytes)
{
    return FileSeen{path, qint64(bytes.size()), hashOf(bytes), bytes.toByteArray()};
}

FileSeen FileSeen::onDisk(const QString &path, qint64 maxBytes)
{
    QByteArray bytes;
    switch (readWholeFile(path, maxBytes, bytes)) {
    case FileRead::Ok:
        return of(path, bytes);
    case FileRead::TooLarge:
    case FileRead::Unreadable:
        // Only the size is known; the hash stays empty, so holds never matches any bytes.
        return FileSeen{path, QFileInfo(path).size(), {}, {}};
    case FileRead::Missing:
    case FileRead::Folder:
    case FileRead::NotRegular:
        break;
    }
    return FileSeen{path, -1, {}, {}};
}

bool FileSeen::isAt(const QString &other) const { return paths::sameFile(path, other); }

bool FileSeen::holds(QByteArrayView bytes) const { return size == bytes.size() && hash == hashOf(bytes); }

bool changedOnDisk(const FileSeen &seen, const QString &path, qint64 maxBytes)
{
    // With no record, or a record of another file, there is nothing a save could overwrite unseen.
    if (seen.isEmpty() || !seen.isAt(path))
        return false;
    // Another size is another file without reading it.
    const QFileInfo fi(path);
    // isFile guards the size check, so a missing path or a folder falls through to readWholeFile
    // and gets false below.
    if (fi.isFile() && fi.size() != seen.size)
        return true;
    QByteArray bytes;
    switch (readWholeFile(path, maxBytes, bytes)) {
    case FileRead::Ok:
        return !seen.holds(bytes);
    case FileRead::Missing:
    case FileRead::Folder:
    case FileRead::NotRegular:
        return false;
    case FileRead::TooLarge:
    case FileRead::Unreadable:
        return true;
    }
    return true;
}

}  // namespace mostarium
