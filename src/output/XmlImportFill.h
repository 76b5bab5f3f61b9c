#pragma once

// The import's filling of an XmlRecipe from the file's first RECIPE, and the
// number readers it shares with the notices. Internal to the XML import.

#include "XmlImport.h"
#include "XmlImportTree.h"

#include <QString>
#include <cstdint>
#include <exception>
#include <optional>

namespace mostarium::xmlimport {

// Why an import stops, in the brewer's words: the line the refusal adds.
struct ImportRefused : std::exception {
    explicit ImportRefused(QString r) : reason(std::move(r)) {}
    const char *what() const noexcept override { return "import refused"; }
    QString reason;
};

[[noreturn]] void refuse(const QString &reason);

// A number of the file; none when it is missing or no number.
std::optional<double> fileNumber(const std::optional<QString> &t);

struct Hop {
    QString name, alpha, amount, formTag;
    bool hasForm = false;
    // Used for aroma ("Aroma") or in the fermenter ("Dry Hop"): an aroma row
    // whatever its time.
    bool aromaUse = false;
    bool dry = false;
    std::int16_t fileTime = 0;  // the file's TIME, in whole minutes
    std::int16_t time = 0;      // the boil the row gets: none for a dry hop
    bool bitter() const { return !aromaUse && time > 10; }
};

// The steps of the import, one per section of the file below `rec`, in the
// order they run. A refusal (ImportRefused), or a CalcError anywhere, stops
// it; `where` names the part being read, for the message of a CalcError.
// The result's notices get what the brewer should know about the recipe
// imported, its fileValues and dryHopRows what they hold.
XmlRecipe fillRecipe(const Element &rec, QString &where, XmlImportResult &result);

}  // namespace mostarium::xmlimport
