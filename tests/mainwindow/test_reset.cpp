// ResetRecept: the recipe, the schedule and every recipe dialog.

#include "core/Session.h"
#include "mainwindow/ResetRecept.h"
#include "platform/WindowRegistry.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace mostarium;

namespace {

// Stand-in dialogs under the recipe dialogs' names, removed again afterwards.
class ResetFixture : public ::testing::Test {
protected:
    // Only the names this fixture registered itself, so TearDown removes these and leaves any
    // factory that was already registered untouched.
    QStringList registered;

    // Registers a factory for each recipe dialog name and for frmTestRekenaar, a name outside that
    // list, so the close test can tell recipe dialogs from other windows. A name that already has
    // a factory is skipped and not recorded.
    void SetUp() override
    {
        for (const QString &name : receptDialogen() + QStringList{QStringLiteral("frmTestRekenaar")}) {
            if (windows().hasFactory(name))
                continue;
            // The name is captured by value, so each widget carries its own name as object name.
            windows().registerFactory(name, [name] {
                auto *w = new QWidget;
                w->setObjectName(name);
                return w;
            });
            registered << name;
        }
    }
    void TearDown() override
    {
        // Unloads before unregistering, so no window built by a factory outlives its factory.
        for (const QString &name : registered) {
            windows().unload(name);
            windows().unregisterFactory(name);
        }
        // Unloaded widgets are deleted through posted deferred deletes; sending them here deletes
        // them before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// A session where the fields ResetRecept must clear hold values unlike their reset values, and the
// fields it must keep hold values of their own, so each expectation can tell a reset field from an
// untouched one.
Session changedRecipe()
{
    Session s;
    RecipeState &r = s.recipe;
    s.app.dubbelBrouw = true;
    s.app.wizardActief = true;
    s.app.fileName = QStringLiteral("/recepten/Bock.zlv");
    r.ReceptStatus = 1023;
    r.ReceptGewijzigd = true;
    r.ViaDecoctie = true;
    r.SpoelenTot = 4.5f;
    r.ReceptNaam = QStringLiteral("Bock");
    r.Aantekening = QStringLiteral("oude notities");
    r.InRecept = 1;
    r.Biersoort1 = QStringLiteral("Bokbier");
    r.Kenmerken[0] = QStringLiteral("goud");
    // Shapes that differ from the ones the reset gives (Doelstellingen ubound 0, Storting rows 0
    // and columns 5, Evaluatie columns 1), so the checks see them change.
    r.Doelstellingen.redim(10);
    r.Storting.redim(4, 4);
    r.Evaluatie.redim(2, 0);
    r.OGSG = 1068;
    r.EvEBC2 = 30;
    r.OGGL2 = 80;
    r.OmslagL = 12;
    r.OmslagPlato = 6;
    r.TotaalExtract = 4000;
    r.KleurEBC2 = 12;
    r.CoefficientA = 0.5f;
    r.ReceptAttr = 1;
    r.ReceptPath = QStringLiteral("/recepten");
    r.ReceptEvaporatie = 30;
    // Sets each of these to 1, so the reset test sees every one go back to 0; EvEBC2 is set to 30
    // above and checked with them.
    for (float *d : {&r.OGSG2,         &r.OGGL,     &r.TotaleStorting,  &r.StortingMaisch, &r.BZRMaisch,
                     &r.BeslaanVolume, &r.HWSG,     &r.HoofdwortVolume, &r.VrijeHoofdwort, &r.SpoelwortVolume,
                     &r.Spoelwater,    &r.AromaEBU, &r.KleurEBC,        &r.EvAlc,          &r.EvAlc2,
                     &r.EvBZR,         &r.EvBZR2,   &r.EvSVG,           &r.EvSVG2,         &r.EvEBU,
                     &r.EvEBU2,        &r.EvEBC})
        *d = 1;
    // The status panel shows the file name; after the reset it must still equal fileName.
    s.view.panels[7].text = s.app.fileName;
    s.view.panels[2].enabled = true;
    r.KetelInhoud = 120;
    r.Revision = QStringLiteral("Rev. 1.00 [0] 1 januari 2026");
    s.view.fraBrouwSchema.caption = QStringLiteral("Bock Brouwschema ");
    s.view.fraBrouwSchema.visible = true;
    s.view.fraEvalEv2.visible = true;
    // Label colours and tips: the reset clears those of lbl_StIngred and lbl_Ahop, while
    // lbl_vol_maisch loses its colour but keeps its tool tip.
    s.view.lbl_StIngred[3].back = RgbLateGrain;
    s.view.lbl_StIngred[3].toolTip = QStringLiteral("laat");
    s.view.lbl_vol_maisch.toolTip = QStringLiteral("blijft");
    s.view.lbl_vol_maisch.back = RgbRed;
    s.view.lbl_Ahop[2].toolTip = QStringLiteral("hop");
    s.view.lbl_VerwachteKooktijd.text = QStringLiteral("Geschatte kooktijd: 70 min");
    s.view.lbl_VerwachteKooktijd.toolTip = QStringLiteral("Geschatte kooktijd gebaseerd op inkoken van 127 L");
    return s;
}

}  // namespace

// Checks the recipe is emptied field by field, while the brew mode, file name, installation and
// the values the recalculation needs keep what changedRecipe gave them.
TEST_F(ResetFixture, EmptiesTheRecipeAndKeepsTheInstallation)
{
    Session s = changedRecipe();
    ResetRecept(s);
    const RecipeState &r = s.recipe;

    EXPECT_FALSE(s.app.wizardActief);
    EXPECT_EQ(r.ReceptStatus, 0);
    EXPECT_FALSE(r.ReceptGewijzigd);
    EXPECT_FALSE(r.ViaDecoctie);
    EXPECT_EQ(r.SpoelenTot, 3.0f);
    EXPECT_EQ(r.ReceptNaam, QString());
    // Nothing of the previous recipe carries over.
    EXPECT_EQ(r.Aantekening, QString());
    EXPECT_EQ(r.InRecept, 0);
    EXPECT_EQ(r.Biersoort1, QString());
    EXPECT_EQ(r.Kenmerken[0], QString());
    // Reset shapes.
    EXPECT_EQ(r.Doelstellingen.ubound(), 0);
    EXPECT_EQ(r.Storting.rowUbound(), 0);
    EXPECT_EQ(r.Storting.colUbound(), 5);
    EXPECT_EQ(r.Evaluatie.colUbound(), 1);
    EXPECT_EQ(r.Aromahop.colUbound(), 6);
    EXPECT_EQ(r.Gistkeuze.ubound(), 10);
    for (float d : {r.OGSG,
                    r.OGSG2,
                    r.OGGL,
                    r.TotaleStorting,
                    r.StortingMaisch,
                    r.BZRMaisch,
                    r.BeslaanVolume,
                    r.HWSG,
                    r.HoofdwortVolume,
                    r.VrijeHoofdwort,
                    r.SpoelwortVolume,
                    r.Spoelwater,
                    r.AromaEBU,
                    r.KleurEBC,
                    r.EvAlc,
                    r.EvAlc2,
                    r.EvBZR,
                    r.EvBZR2,
                    r.EvSVG,
                    r.EvSVG2,
                    r.EvEBU,
                    r.EvEBU2,
                    r.EvEBC,
                    r.EvEBC2})
        EXPECT_EQ(d, 0.0f);
    // Figures a report prints, which the recipe before would leave.
    for (float d : {r.OGGL2, r.OmslagL, r.OmslagPlato, r.TotaalExtract, r.KleurEBC2})
        EXPECT_EQ(d, 0.0f);
    EXPECT_FALSE(s.view.panels[2].enabled);  // the targets' panel

    // What stays: brew mode, file name, installation, revision, the values
    // the recalculation keeps.
    EXPECT_TRUE(s.app.dubbelBrouw);
    EXPECT_EQ(s.app.fileName, QStringLiteral("/recepten/Bock.zlv"));
    EXPECT_EQ(r.KetelInhoud, 120);
    EXPECT_FALSE(r.Revision.isEmpty());
    EXPECT_EQ(r.CoefficientA, 0.5f);
    EXPECT_EQ(r.ReceptAttr, 1);
    EXPECT_EQ(r.ReceptPath, QStringLiteral("/recepten"));
    EXPECT_EQ(r.ReceptEvaporatie, 30.0f);
    EXPECT_EQ(s.view.panels[7].text, s.app.fileName);
}

// Checks the brewing schedule frames get their blank captions back and are hidden, and labels lose
// their colours and tips.
TEST_F(ResetFixture, RestoresTheBlankSchedule)
{
    Session s = changedRecipe();
    ResetRecept(s);
    const DisplayModel &v = s.view;
    EXPECT_EQ(v.fraBrouwSchema.caption, QStringLiteral(" Brouwschema "));
    EXPECT_EQ(v.fraEvaluatie.caption, QStringLiteral(" Evaluatie "));
    EXPECT_EQ(v.fraBSIngrdienten.caption, QStringLiteral(" Ingredienten storting "));
    EXPECT_FALSE(v.fraBrouwSchema.visible);
    EXPECT_FALSE(v.fraEvaluatie.visible);
    EXPECT_FALSE(v.fraEvalEv2.visible);
    EXPECT_FALSE(v.lbl_StIngred[3].back.has_value());
    EXPECT_EQ(v.lbl_StIngred[3].toolTip, QString());
    EXPECT_EQ(v.lbl_Ahop[2].toolTip, QString());
    // lbl_vol_maisch keeps its tool tip "blijft" even though its colour is cleared.
    EXPECT_FALSE(v.lbl_vol_maisch.back.has_value());
    EXPECT_EQ(v.lbl_vol_maisch.toolTip, QStringLiteral("blijft"));
    // The boil time's figures stand in its tool tip: they go with its caption.
    EXPECT_EQ(v.lbl_VerwachteKooktijd.text, QString());
    EXPECT_EQ(v.lbl_VerwachteKooktijd.toolTip, QString());
}

// Opens every recipe dialog and one other window, resets, and checks that only the recipe dialogs
// are unloaded and, after deferred deletes run, deleted.
TEST_F(ResetFixture, ClosesEveryRecipeDialogAndNothingElse)
{
    // A QPointer turns null once its widget is deleted, which shows the dialogs are gone and not
    // only hidden.
    QList<QPointer<QWidget>> dialogs;
    for (const QString &name : receptDialogen()) {
        QWidget *w = windows().show(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        dialogs << w;
    }
    QPointer<QWidget> other = windows().show(QStringLiteral("frmTestRekenaar"));
    ASSERT_NE(other, nullptr);

    Session s = changedRecipe();
    ResetRecept(s);
    for (const QString &name : receptDialogen())
        EXPECT_FALSE(windows().isLoaded(name)) << name.toStdString();
    EXPECT_TRUE(windows().isLoaded(QStringLiteral("frmTestRekenaar")));

    // Unloading defers deletion; sending the posted DeferredDelete events makes the deletions
    // visible through the QPointers now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto &d : dialogs)
        EXPECT_TRUE(d.isNull());
    EXPECT_FALSE(other.isNull());

    // A reset with nothing open is harmless.
    ResetRecept(s);
}
