// A recipe's report, exports and shopping list are the same however the
// recipe was reached: opened in a fresh program, or after another recipe (by
// Open, the recent files, New then Open, an import, Save As or a brew-mode
// switch). Nothing of the recipe before (a boil time, a colour, a sparge
// curve of the same beer name) reaches them.
#include "mainwindow/test_filecommands_fixture.h"

#include "core/CalcError.h"
#include "core/Spoelcurve.h"
#include "core/WholeFile.h"
#include "output/HtmlReport.h"
#include "output/RtfReport.h"
#include "output/ShoppingList.h"
#include "output/XmlExport.h"
#include "output/frmReport.h"

#include <QPushButton>
#include <cstring>
#include <map>

namespace mostarium::test {
namespace {

// Everything a recipe's outputs hold, from the session as it stands.
struct Outputs {
    QByteArray rtf, html, xml;
    QString shoppingList;
    bool curve = false;
    bool operator==(const Outputs &) const = default;
};

Outputs outputsOf(const Session &s)
{
    Outputs o;
    QByteArray source;
    EXPECT_EQ(readWholeFile(reportTemplateFile(s.app.dubbelBrouw), MaxTextFileSize, source), FileRead::Ok);
    const std::optional<RtfPicture> picture = spoelcurvePicture(s);
    o.curve = picture.has_value();
    o.rtf = fillTemplate(source, reportFields(s), picture).rtf;
    o.html = htmlReportBytes(s, QStringLiteral("rapport.html"));
    try {
        o.xml = xmlRecipeBytes(s.recipe);
    } catch (const CalcError &) {
        o.xml = "CalcError";
    }
    o.shoppingList = shoppingListText(s, QString());
    return o;
}

// The lines of `a` that `b` does not hold, for a readable failure.
QStringList linesOnlyIn(const QByteArray &a, const QByteArray &b)
{
    const QStringList other = QString::fromLatin1(b).split(QStringLiteral("\r\n"));
    QStringList only;
    for (const QString &line : QString::fromLatin1(a).split(QStringLiteral("\r\n")))
        if (!other.contains(line))
            only << line.left(200);
    return only;
}

class ReportRoutes : public FileCommandsTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("temp"))));  // as the start-up makes it
        const QByteArray zomerblond = bytes(sample(QStringLiteral("Zomerblond.zlv")));
        // The same beer name with other sparge figures, two recipes without a
        // name, and one of targets alone (its sparge figures skipped).
        const QByteArray sterk =
            iniWithValue(zomerblond, QStringLiteral("Maischschema"), QStringLiteral("Beslaan"), QStringLiteral("4.5"));
        const QByteArray naamloos1 =
            iniWithValue(zomerblond, QStringLiteral("Algemeen"), QStringLiteral("Biernaam"), QString());
        const QByteArray naamloos2 =
            iniWithValue(naamloos1, QStringLiteral("Maischschema"), QStringLiteral("Beslaan"), QStringLiteral("4.5"));
        const QByteArray doelen = iniWithValue(
            iniWithValue(zomerblond, QStringLiteral("ReceptStatus"), QStringLiteral("Status"), QStringLiteral("17")),
            QStringLiteral("Algemeen"), QStringLiteral("Biernaam"), QStringLiteral("Doelen"));
        writeFileBytes(sample(QStringLiteral("ZomerblondSterk.zlv")), sterk);
        writeFileBytes(sample(QStringLiteral("Naamloos1.zlv")), naamloos1);
        writeFileBytes(sample(QStringLiteral("Naamloos2.zlv")), naamloos2);
        writeFileBytes(sample(QStringLiteral("Doelen.zlv")), doelen);

        // An earlier run drew the curves of these three.
        for (const char *name : {"Zomerblond.zlv", "Herfstbok.zlv", "Naamloos1.zlv"}) {
            open(QLatin1String(name));
            drawCurve();
        }
        // Each recipe's exchange file, as an import finds it.
        for (const char *name : {"Zomerblond", "Herfstbok", "ZomerblondSterk", "Naamloos2"}) {
            restart();
            open(QLatin1String(name) + QStringLiteral(".zlv"));
            writeFileBytes(xmlFile(QLatin1String(name)), xmlRecipeBytes(s().recipe));
        }
        restart();
    }

    // The program closed and started again on the same program folder.
    void restart()
    {
        for (const WindowRow &r : windowCatalogue())
            windows().unload(r.window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w.reset();
        session() = Session{};
        session().app.geluidAan = false;
        s().recipe.ReceptPath = folder.file(QStringLiteral("Recepten"));
        w = std::make_unique<frmRecept>();
        wireCommands(*w, session());
        fc = &fileCommands(*w, session());
        fake.clear();
    }

    void open(const QString &name) { ASSERT_TRUE(fc->openFile(sample(name))) << qPrintable(name); }

    // The sparge dialog's OK, "Spoelcurve bij Recept" checked: the curve is
    // drawn for the open recipe.
    void drawCurve()
    {
        ASSERT_TRUE(s().app.spoelcurveRecept);
        trigger("mnuSpoelen");
        auto *ok = in<QPushButton>("frmSpoelen", "cmdSpoelOK");
        ASSERT_NE(ok, nullptr);
        ok->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(SpoelcurvePlaatjeVanRecept(s().recipe).isEmpty())
            << qPrintable(s().recipe.Algemeen(0)) << QFile::exists(SpoelcurvePlaatje(s().recipe))
            << fileBytes(SpoelcurveSleutelBestand(s().recipe)).constData() << SpoelcurveSleutel(s().recipe).constData()
            << qPrintable(fake.prompts().join(u'|'));
    }

    QString xmlFile(const QString &name) const
    {
        return folder.file(QStringLiteral("Recepten/") + name + QStringLiteral(".xml"));
    }

    void import(const QString &name)
    {
        fake.openAnswers.push_back(xmlFile(name));
        ASSERT_TRUE(fc->mnuImportXML_Click());
    }
};

// How the recipe is reached, in a program that may have had another first.
enum class Way { Open, RecentFiles, NewThenOpen, Import, SaveAs, Switch };

struct Route {
    Way way;
    const char *before;  // the recipe the program had first (its curve drawn), or none
    const char *recipe;  // without ".zlv"
};

const char *wayName(Way w)
{
    switch (w) {
    case Way::Open:
        return "Open";
    case Way::RecentFiles:
        return "recent files";
    case Way::NewThenOpen:
        return "New then Open";
    case Way::Import:
        return "XML import";
    case Way::SaveAs:
        return "Save As";
    case Way::Switch:
        return "brew-mode switch";
    }
    return "";
}

TEST_F(ReportRoutes, AReportReachedAfterAnotherRecipeIsTheReportAlone)
{
    const std::pair<const char *, const char *> pairs[] = {
        {"Zomerblond", "Herfstbok"},        // a double brew after a single brew's boil time
        {"Herfstbok", "Zomerblond"},        // a single brew after a double brew's colour
        {"Zomerblond", "ZomerblondSterk"},  // the same beer name, other sparge figures
        {"Naamloos1", "Naamloos2"},         // two recipes without a name
        {"Zomerblond", "Doelen"},           // targets alone: no sparge figures
    };
    std::vector<Route> routes;
    for (Way way : {Way::Open, Way::RecentFiles, Way::NewThenOpen, Way::Import, Way::SaveAs})
        for (const auto &[before, recipe] : pairs)
            // An exchange file without grain is no recipe to import.
            if (way != Way::Import || std::strcmp(recipe, "Doelen") != 0)
                routes.push_back({way, before, recipe});
    // The switch to double brew skips the grain block without the second
    // beer's targets, and back to single brew.
    routes.push_back({Way::Switch, "Herfstbok", "Zomerblond"});
    routes.push_back({Way::Switch, "Zomerblond", "Herfstbok"});
    routes.push_back({Way::Switch, "Naamloos1", "Naamloos2"});

    // The curves drawn for a recipe (in an earlier run) are its own alone.
    const std::map<QString, bool> curveAlone = {
        {"Zomerblond", true}, {"Herfstbok", true}, {"ZomerblondSterk", false}, {"Naamloos2", false}, {"Doelen", false}};

    int saved = 0;
    for (const Route &route : routes) {
        const QString recipe = QLatin1String(route.recipe);
        SCOPED_TRACE(QStringLiteral("%1 after %2, by %3")
                         .arg(recipe, QLatin1String(route.before), QLatin1String(wayName(route.way)))
                         .toStdString());
        QString reachedFile = recipe + QStringLiteral(".zlv");

        // After another recipe.
        restart();
        if (route.way == Way::RecentFiles)
            open(reachedFile);
        open(QLatin1String(route.before) + QStringLiteral(".zlv"));
        drawCurve();
        fake.clear();
        switch (route.way) {
        case Way::Open:
        case Way::Switch:
            open(reachedFile);
            break;
        case Way::RecentFiles:
            ASSERT_TRUE(fc->OpenFileHistoryEntry(2));
            ASSERT_EQ(s().app.fileName, sample(reachedFile));
            break;
        case Way::NewThenOpen:
            fc->mnuNieuw_Click();
            open(reachedFile);
            break;
        case Way::Import:
            import(recipe);
            break;
        case Way::SaveAs:
            open(reachedFile);
            reachedFile = QStringLiteral("Kopie%1.zlv").arg(++saved);
            fake.saveAnswers.push_back(sample(reachedFile));
            ASSERT_EQ(fc->mnuOpslaanAls_Click(), SaveAsResult::Saved);
            break;
        }
        if (route.way == Way::Switch)
            trigger("mnuDubBrouw");
        const Outputs after = outputsOf(s());

        // Alone, in a fresh program.
        restart();
        if (route.way == Way::Import)
            import(recipe);
        else
            open(reachedFile);
        if (route.way == Way::Switch)
            trigger("mnuDubBrouw");
        const Outputs alone = outputsOf(s());

        EXPECT_EQ(after.curve, alone.curve);
        EXPECT_EQ(linesOnlyIn(after.rtf, alone.rtf), QStringList()) << "RTF";
        EXPECT_EQ(linesOnlyIn(after.html, alone.html), QStringList()) << "HTML";
        EXPECT_TRUE(after == alone);
        if (route.way != Way::Switch && route.way != Way::Import) {
            EXPECT_EQ(alone.curve, curveAlone.at(recipe));
        }
        // No empty boil-time brackets either.
        EXPECT_FALSE(after.rtf.contains("()"));
    }
}

}  // namespace
}  // namespace mostarium::test
