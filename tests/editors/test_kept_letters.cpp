// Letters the recipe file cannot hold, typed into any recipe dialog: the
// recipe keeps each as its nearest, the dialog shows that when opened again,
// and the file holds what the screen shows.
#include "open_dialog_fixture.h"

#include "core/Cp1252.h"
#include "editors/frmAantekeningen.h"

#include <QPlainTextEdit>
#include <QTest>
#include <functional>

using namespace mostarium;
using namespace mostarium::test;

namespace {

class KeptLettersTest : public OpenDialogTest {};

}  // namespace

// Each case types letters into one box through key events, presses OK and expects the recipe to
// hold the nearest letters the file's code page has. For example, Č becomes C, ł becomes l and ň
// becomes n, a letter with no near form becomes "?", and é, ý, Ž and the em dash stay. The dialog
// must show that kept text when reopened, and the saved file must hold it.
TEST_F(KeptLettersTest, EveryTextBoxStoresTheNearestLetters)
{
    const QString path = openCopy(QStringLiteral("Letters.zlv"), QStringLiteral("Zomerblond.zlv"));
    const struct {
        const char *command, *window, *box, *ok;
        const char16_t *typed, *kept;
        // Reads back the recipe field that this case's box stores into.
        std::function<QString(const RecipeState &)> stored;
    } cases[] = {
        {"mnuAlgemeen", "frmAlgemeen", "txtAlgBierNaam", "cmdAlgOK", u"\u010cern\u00e9 pivo \u0142",
         u"Cern\u00e9 pivo l", [](const RecipeState &r) { return r.Algemeen(0); }},
        {"mnuAlgemeen", "frmAlgemeen", "txtAlgBrouwers_0", "cmdAlgOK", u"\u0141ukasz Ko\u0142odziej",
         u"Lukasz Kolodziej", [](const RecipeState &r) { return r.Algemeen(1); }},
        {"mnuStorting", "frmStorting", "txtStIngred_0", "cmdStOK", u"Plze\u0148sk\u00fd slad", u"Plzensk\u00fd slad",
         [](const RecipeState &r) { return r.Storting(0, StIngred); }},
        {"mnuHopgift", "frmHopgift", "txtBHSoort_0", "cmdHGOK", u"\u017dateck\u00fd \u010derve\u0148\u00e1k",
         u"\u017dateck\u00fd cerven\u00e1k", [](const RecipeState &r) { return r.Bitterhop(0, HopSoort); }},
        {"mnuGistKeuze", "frmGistKeuze", "txtGKgist_0", "cmdGKOK", u"Kvasnice \u010d. 2 \u65e5", u"Kvasnice c. 2 ?",
         [](const RecipeState &r) { return r.Gistkeuze(0); }},
        {"mnuToeVoegingen", "frmToevoegingen", "txtToev_0", "cmdToeVOK", u"Km\u00edn \u0159 5 g", u"Km\u00edn r 5 g",
         [](const RecipeState &r) { return r.Toevoegingen(0); }},
        {"mnuAantekeningen", "frmAantekeningen", "txtAantekeningen", "cmdAanT_OK", u"Rmut \u2014 \u011b\u011b",
         u"Rmut \u2014 ee", [](const RecipeState &r) { return r.Aantekening; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        const QString typed = QString::fromUtf16(c.typed), kept = QString::fromUtf16(c.kept);
        QWidget *d = open(c.command, c.window);
        ASSERT_NE(d, nullptr);
        // Found as a plain QWidget because the box is either a QLineEdit or, for the notes, a
        // QPlainTextEdit.
        QWidget *box = in<QWidget>(d, QLatin1String(c.box));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        // Selecting all makes the typed text replace the sample recipe's text instead of adding to
        // it.
        if (auto *e = qobject_cast<QLineEdit *>(box))
            e->selectAll();
        else
            qobject_cast<QPlainTextEdit *>(box)->selectAll();
        // Letters beyond ASCII come as the keyboard sends them: a key with its text.
        for (QChar ch : typed)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        // The box keeps every typed letter; the change to the nearest letters happens only when OK
        // stores the text.
        ASSERT_EQ(shown(box), typed) << "shown whole while typing";
        press(d, c.ok);
        // The change to nearest letters must happen without any message box.
        EXPECT_TRUE(fake.messages.empty()) << qPrintable(fake.prompts().join(u'|'));
        EXPECT_EQ(c.stored(s().recipe), kept);

        // Opened again, the dialog shows what the recipe keeps.
        d = open(c.command, c.window);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(shown(in<QWidget>(d, QLatin1String(c.box))), kept);
        d->close();
        // Flushing the deferred deletions and clearing the fake's messages keeps this dialog's
        // leftovers out of the next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fake.clear();
    }

    trigger("mnuOpslaan");
    // The file is decoded as cp1252, so the kept letters can be looked for as "=" + text + CRLF.
    const QString file = cp1252::decode(bytes(path));
    for (const auto &c : cases)
        EXPECT_TRUE(file.contains(u'=' + QString::fromUtf16(c.kept) + QStringLiteral("\r\n")))
            << qPrintable(QString::fromUtf16(c.kept));
}

// A stored text longer than a text box holds (32,767 characters, as a recipe
// file or an import may bring) survives an OK that leaves its box alone.
TEST_F(KeptLettersTest, ALongStoredTextLeftAloneStaysWhole)
{
    openCopy(QStringLiteral("Lang.zlv"), QStringLiteral("Zomerblond.zlv"));
    // 5 + 100,000 + 4 = 100,009 characters, well past the 32,767 a box holds.
    const QString longText = QStringLiteral("Begin") + QString(100'000, u'x') + QStringLiteral("Eind");
    const struct {
        const char *command, *window, *ok;
        // Returns a reference, so the same accessor both plants the long text and reads it back.
        std::function<QString &(RecipeState &)> cell;
    } cases[] = {
        {"mnuStorting", "frmStorting", "cmdStOK", [](RecipeState &r) -> QString & { return r.Storting(0, StIngred); }},
        {"mnuHopgift", "frmHopgift", "cmdHGOK", [](RecipeState &r) -> QString & { return r.Bitterhop(0, HopSoort); }},
        {"mnuGistKeuze", "frmGistKeuze", "cmdGKOK", [](RecipeState &r) -> QString & { return r.Gistkeuze(0); }},
        {"mnuToeVoegingen", "frmToevoegingen", "cmdToeVOK",
         [](RecipeState &r) -> QString & { return r.Toevoegingen(0); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        // The text is put straight into the recipe, as a file or an import would bring it, without
        // passing through the box.
        c.cell(s().recipe) = longText;
        QWidget *d = open(c.command, c.window);
        ASSERT_NE(d, nullptr);
        // OK is pressed without touching the box, so only the untouched text is being tested.
        press(d, c.ok);
        EXPECT_TRUE(fake.messages.empty()) << qPrintable(fake.prompts().join(u'|'));
        // Comparing lengths first reports a cut text as two numbers instead of printing two
        // strings of 100,000 characters.
        EXPECT_EQ(c.cell(s().recipe).size(), longText.size());
        EXPECT_TRUE(c.cell(s().recipe) == longText);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fake.clear();
    }
}
