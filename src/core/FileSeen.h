#pragma once

#include <QByteArray>
#include <QString>

namespace mostarium {

// What a file held when this program last read or wrote it: its path, its
// size and a hash of its bytes. A save compares the file on disk with it, so
// that a change made meanwhile by another program (another copy of this one)
// is not written over unasked.
struct FileSeen {
    QString path;
    qint64 size = -1;
    QByteArray hash;
    // The file's text with each key as this program last read or wrote it
    // there: the bytes seen, with every key this program has set into the
    // file since set here too, also where the file held another program's
    // change (which `size` and `hash` keep, so that a save still asks). A
    // key written at once compares the file's value with this one.
    QByteArray keys;

    // The file at `path` as it holds `bytes`.
    static FileSeen of(const QString &path, QByteArrayView bytes);
    // The file at `path` as it stands now: as `of` gives it when it reads
    // whole within `maxBytes`; a file too large or not readable by its size
    // alone, without a hash; size -1 when no regular file stands there.
    static FileSeen onDisk(const QString &path, qint64 maxBytes);
    bool isEmpty() const { return path.isEmpty(); }
    // Seen at `path` (the same file under any spelling of its path).
    bool isAt(const QString &path) const;
    // The same bytes as seen.
    bool holds(QByteArrayView bytes) const;
    // The same size and hash as `other`: for two looks at one file, nothing
    // changed between them that either could tell.
    bool sameState(const FileSeen &other) const { return size == other.size && hash == other.hash; }
};

// True when `seen` is of `path` and the file there now differs from what was
// seen: other bytes, or a file too large or not readable to compare (asked
// about rather than written over). A file that is gone, or a folder or a
// pipe in its place, is no change that a save could lose: false.
bool changedOnDisk(const FileSeen &seen, const QString &path, qint64 maxBytes);

}  // namespace mostarium
