#pragma once

#include <QString>

// Saving the open recipe as Save, Save As and the autosave do it.
namespace mostarium {

struct Session;

// True when the file name's extension is ".xml" in any letter case.
bool hasXmlExtension(const QString &path);
// The same path with an ".xml" extension replaced by ".zlv"; the rest of the
// path keeps its letters as they are.
QString zlvFileName(const QString &path);

enum class SaveOutcome { Saved, Cancelled, Failed };
struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Failed;
    QString error;    // why it failed, in the user's words, as the message gives it
    QString message;  // the whole message of a failure: the file and why
};

// Who tells the brewer that a save failed: the save itself, in a message box,
// or its caller, from SaveResult::message (the autosave says a failure once).
enum class FailureReport { Shown, ToCaller };

// The complete save onto s.app.fileName, as Save, Save As and the autosave
// run it. An ".xml" name asks first (OK saves under the ".zlv" name; Cancel
// writes nothing). `confirmed` names the file the brewer chose: the open
// recipe's own file or the name confirmed in a file dialog. Any other file
// that already stands where the save arrives (the ".zlv" name of an ".xml"
// file) is replaced only after the question replaceQuestionText; Nee ends the
// save as Cancel does. A recipe whose file would be larger than
// MaxRecipeFileSize is refused with saveTooLargeText. The confirmed file,
// when it changed on disk since this program read or wrote it (s.app.fileSeen),
// is replaced only after the question changedOnDiskQuestion; Nee ends the save
// as Cancel does. Ja answers for the file as it was while the question stood:
// written again by another program before the answer, it is asked about
// again. A written file clears ReceptGewijzigd, shows the path in
// status-bar panel 8, becomes s.app.fileName and s.app.fileSeen; a cancelled
// or failed save (a failure, also a full disk, shows saveFailedText with the
// file and the reason, or hands that text to the caller) leaves the old file,
// s.app.fileName, the flag and the panel as they were.
SaveResult SaveRecept(Session &s, QString confirmed, FailureReport report = FailureReport::Shown);
// The same with s.app.fileName as the confirmed name.
SaveResult SaveRecept(Session &s);

// What became of keys set into the open recipe file: written, no recipe file
// to take them (none yet, an imported ".xml", one removed since), a file that
// is there but could not be read or replaced, that no longer reads as a
// recipe, that would grow above MaxRecipeFileSize, or that was gone when the
// brewer answered Ja to the question below (left as it was, nothing made in
// its place; the caller shows notWrittenText with the reason put in `why`), or
// kept: the brewer answered Nee to the question whether to write over another
// program's change, and the file stays as it was. A file that holds the
// values already is not written again: Written.
//
// Each key is compared with the file's as this program last read or wrote it
// (s.app.fileSeen.keys). Where another program (a second Mostarium) changed
// it since, a value this program still holds as it had it is not written, so
// that the other program's change stays; a value changed here is written
// over it only after the question. The answer may come after another
// program wrote the file again: the keys then go over the file as it is at
// the answer, by the same rule, so that its other changes stay; Ja covers
// this program's changed keys, also one changed there meanwhile. A write into
// the file as this program last saw it keeps s.app.fileSeen current; into a
// file another program changed, only the keys written count as seen, so that
// a save still asks.
enum class KeysSaved { Written, NoFile, Failed, Kept };

// Writes the seven tasting words of the state into the existing recipe file
// named by s.app.fileName, replacing the keys present, whole or not at all.
// Only an existing ".zlv" file is touched. Asks kenmerkenChangedOnDiskQuestion
// before it writes over another program's words.
[[nodiscard]] KeysSaved SaveKenmerken(Session &s, QString *why = nullptr);
// One tasting word (0 = Kleur .. 6 = Koolzuur) the same way, asking nothing:
// a word another program changed in the file stays as it is.
[[nodiscard]] KeysSaved SaveKenmerk(Session &s, int scale, QString *why = nullptr);
// The notes and their print choice into [Aantekeningen] of the same file, on
// the same terms as SaveKenmerken, asking notesChangedOnDiskQuestion; each
// line break of the notes is written as a blank, the state keeps them.
[[nodiscard]] KeysSaved SaveAantekeningen(Session &s, QString *why = nullptr);

}  // namespace mostarium
