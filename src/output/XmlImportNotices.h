#pragma once

// The wording of the import's notices: how rows of the file are named and
// what the brewer is told of those the recipe has no room for. Internal to
// the XML import.

#include "XmlImportFill.h"
#include "XmlImportTree.h"

#include <QString>
#include <QStringList>

namespace mostarium::xmlimport {

// A row's name as the lists of left-out rows give it.
QString rowName(const QString &name);

// A hop the recipe has no room for, as the message names it.
QString hopLine(const Hop &h);

// The name of a part of the file as a message gives it.
QString shownName(const QString &name);

// Lines that name left-out rows: all of them up to one past MaxNamedRows,
// else the first MaxNamedRows and the number of the `others`.
QString namedRows(const QStringList &lines, const QString &others);

// A mash step of the file as the message names it: its place in the file,
// its name, its temperature and time as the file gives them.
QString stepLine(const Element &st, int place);

// What the brewer can do about the hops the recipe has no room for.
QString leftOutNotice(const QStringList &left, bool bitter, bool aroma);

// The mash steps skipped (without a temperature or time) and those past the
// room, named; empty when there are none.
QString mashNotice(const QStringList &skipped, const QStringList &noRoom);

// The dry hops taken, one line each.
QString dryHopNotice(const QStringList &dry);

// The yeasts and additions past the lines of a single brew, named after
// their kind; empty when there are none.
QString leftOutEntriesNotice(const QStringList &leftYeasts, const QStringList &leftAdditions);

}  // namespace mostarium::xmlimport
