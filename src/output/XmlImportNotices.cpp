#include "XmlImportNotices.h"

#include "core/NumText.h"
#include "core/RecipeLimits.h"
#include "core/TextCut.h"

namespace mostarium::xmlimport {

using num::format;
using num::plain;
using num::val;

QString rowName(const QString &name)
{
    return name.trimmed().isEmpty() ? QStringLiteral("zonder naam") : quotedText(name);
}

QString hopLine(const Hop &h)
{
    const QString kind = h.dry        ? QStringLiteral("drooghop ")
                         : h.bitter() ? QStringLiteral("bitterhop ")
                                      : QStringLiteral("aromahop ");
    return QStringLiteral("- ") + kind + rowName(h.name) + QStringLiteral(": ") + format(val(h.amount) * 1000.0, u"##0")
           + QStringLiteral(" gr, ") + QString::number(h.fileTime) + QStringLiteral(" min");
}

QString shownName(const QString &name)
{
    return name.trimmed().isEmpty() ? rowName(name) : QStringLiteral("\"") + quotedText(name) + u'"';
}

QString namedRows(const QStringList &lines, const QString &others)
{
    if (lines.size() <= MaxNamedRows + 1)
        return lines.join(QStringLiteral("\r\n"));
    return (lines.mid(0, MaxNamedRows) << QStringLiteral("- en nog %1 %2").arg(lines.size() - MaxNamedRows).arg(others))
        .join(QStringLiteral("\r\n"));
}

QString stepLine(const Element &st, int place)
{
    const auto figure = [&st](const char *name, const char *unit, const char *none) {
        const auto t = text(st, name);
        if (!t || t->trimmed().isEmpty())
            return QString::fromUtf8(none);
        if (const auto v = fileNumber(t))
            return plain(*v) + QString::fromUtf8(unit);
        return u'"' + quotedText(*t) + u'"';
    };
    const QString name = textOr(st, "NAME");
    return QStringLiteral("- stap %1").arg(place)
           + (name.trimmed().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(quotedText(name)))
           + QStringLiteral(": ") + figure("STEP_TEMP", " °C", "geen temperatuur") + QStringLiteral(", ")
           + figure("STEP_TIME", " min", "geen tijd");
}

QString leftOutNotice(const QStringList &left, bool bitter, bool aroma)
{
    QString t = QStringLiteral("Het recept heeft plaats voor vier aromahoppen en vier bitterhoppen. ")
                + (left.size() == 1 ? QStringLiteral("Deze hop uit het bestand is niet overgenomen:\r\n")
                                    : QStringLiteral("Deze hoppen uit het bestand zijn niet overgenomen:\r\n"))
                + namedRows(left, QStringLiteral("andere hoppen"));
    if (bitter)
        t += QStringLiteral("\r\nDe overgenomen bitterhoppen geven samen de hele bitterheid: hun gewicht wordt "
                            "berekend op de bitterheid van de doelstellingen.");
    if (aroma)
        t += QStringLiteral("\r\nTel een weggelaten aromahop zo nodig op bij een overgenomen aromahop van dezelfde "
                            "soort en kooktijd.");
    return t;
}

QString mashNotice(const QStringList &skipped, const QStringList &noRoom)
{
    QStringList t;
    if (!skipped.isEmpty())
        t << (skipped.size() == 1 ? QStringLiteral("Deze maischstap uit het bestand heeft geen temperatuur of tijd en "
                                                   "is overgeslagen:\r\n")
                                  : QStringLiteral("Deze maischstappen uit het bestand hebben geen temperatuur of "
                                                   "tijd en zijn overgeslagen:\r\n"))
                 + namedRows(skipped, QStringLiteral("andere stappen"));
    static_assert(MaxMashSteps == 7, "the notice says seven");
    if (!noRoom.isEmpty())
        t << QStringLiteral("Het recept heeft plaats voor zeven maischstappen: de inmaischstap en zes rusten. ")
                 + (noRoom.size() == 1 ? QStringLiteral("Deze stap uit het bestand is niet overgenomen:\r\n")
                                       : QStringLiteral("Deze stappen uit het bestand zijn niet overgenomen:\r\n"))
                 + namedRows(noRoom, QStringLiteral("andere stappen"))
                 + QStringLiteral("\r\nVoeg zo nodig in Maisch schema twee rusten van ongeveer dezelfde temperatuur "
                                  "samen (tel hun tijden op), zodat er plaats komt voor een weggelaten stap.");
    return t.join(QStringLiteral("\r\n"));
}

QString dryHopNotice(const QStringList &dry)
{
    // What Hopgift shows of a dry hop and what its OK asks, so that the brewer
    // knows what to do there.
    return QStringLiteral("Als drooghop overgenomen (een aromahop zonder kooktijd, die geen bitterheid geeft):\r\n")
           + dry.join(QStringLiteral("\r\n"))
           + QStringLiteral("\r\nIn Hopgift is de kooktijd van een drooghop leeg, en OK vraagt daar van elke aromahop "
                            "een kooktijd %1 minuten: het lege vak wordt dan rood. Typ er 1 om Hopgift met OK te "
                            "sluiten (de drooghop telt dan als aromahop van één minuut koken, met een klein beetje "
                            "bitterheid), of sluit Hopgift met Annuleren om de drooghop zonder kooktijd te houden.")
                 .arg(limits::AromaTijd.text());
}

QString leftOutEntriesNotice(const QStringList &leftYeasts, const QStringList &leftAdditions)
{
    if (leftYeasts.isEmpty() && leftAdditions.isEmpty())
        return QString();
    const bool both = !leftYeasts.isEmpty() && !leftAdditions.isEmpty();
    const qsizetype n = leftYeasts.size() + leftAdditions.size();
    const QString these = both ? QStringLiteral("Deze gisten en toevoegingen")
                          : !leftYeasts.isEmpty()
                              ? (n == 1 ? QStringLiteral("Deze gist") : QStringLiteral("Deze gisten"))
                          : n == 1 ? QStringLiteral("Deze toevoeging")
                                   : QStringLiteral("Deze toevoegingen");
    const QString which = both                    ? QStringLiteral("gist of toevoeging")
                          : !leftYeasts.isEmpty() ? QStringLiteral("gist")
                                                  : QStringLiteral("toevoeging");
    const QString where = both                    ? QStringLiteral("Gistkeuze of Toevoegingen")
                          : !leftYeasts.isEmpty() ? QStringLiteral("Gistkeuze")
                                                  : QStringLiteral("Toevoegingen");
    QStringList lines;
    if (!leftYeasts.isEmpty())
        lines << namedRows(leftYeasts, QStringLiteral("andere gisten"));
    if (!leftAdditions.isEmpty())
        lines << namedRows(leftAdditions, QStringLiteral("andere toevoegingen"));
    static_assert(MaxEntries == 5, "the notice says five");
    return QStringLiteral("Het recept heeft plaats voor vijf gisten en vijf toevoegingen. ") + these
           + (n == 1 ? QStringLiteral(" uit het bestand is niet overgenomen:\r\n")
                     : QStringLiteral(" uit het bestand zijn niet overgenomen:\r\n"))
           + lines.join(QStringLiteral("\r\n"))
           + QStringLiteral("\r\nSchrijf een weggelaten %1 zo nodig bij een andere op een regel van %2.")
                 .arg(which, where);
}

}  // namespace mostarium::xmlimport
