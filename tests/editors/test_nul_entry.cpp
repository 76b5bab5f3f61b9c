// A NUL character, as text copied from a terminal or a binary file holds one,
// typed, pasted or dropped into any box whose text the recipe file keeps: the
// recipe keeps the text without it, so the file saved (or, for the notes,
// written at OK) opens again and holds the rest of the text.
#include "open_dialog_fixture.h"

#include "editors/frmAantekeningen.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QTest>
#include <functional>

using namespace mostarium;
using namespace mostarium::test;

namespace {

class NulEntryTest : public OpenDialogTest {};

const QChar Nul(u'\0');

enum class Way { Typed, Pasted, Dropped };

void clear(QWidget *box)
{
    if (auto *e = qobject_cast<QLineEdit *>(box))
        e->clear();
    else
        qobject_cast<QPlainTextEdit *>(box)->clear();
}

// A text dragged from another program and let go over the box.
void drop(QWidget *box, const QString &text)
{
    QWidget *target = box;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(box))
        target = area->viewport();
    QMimeData data;
    data.setText(text);
    const QPoint at(4, 4);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &dropped);
}

void enter(QWidget *box, Way way, const QString &text)
{
    box->setFocus();
    clear(box);
    switch (way) {
    case Way::Typed:
        // A NUL comes as a key with that text (Ctrl+@ on many keyboards).
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        break;
    case Way::Pasted:
        QApplication::clipboard()->setText(text);
        QMetaObject::invokeMethod(box, "paste");
        break;
    case Way::Dropped:
        drop(box, text);
        break;
    }
}

}  // namespace

TEST_F(NulEntryTest, ANulTypedPastedOrDroppedIntoAnyStoredBoxIsLeftOut)
{
    struct Box {
        const char *command, *window, *box, *ok;
        std::function<QString(const RecipeState &)> stored;
        const char *end = "";  // what the box's check asks of its text (a hop form, kept in lower case)
    };
    // The notes first: their OK writes into the open file at once.
    const Box boxes[] = {
        {"mnuAantekeningen", "frmAantekeningen", "txtAantekeningen", "cmdAanT_OK",
         [](const RecipeState &r) { return r.Aantekening; }},
        {"mnuAlgemeen", "frmAlgemeen", "txtAlgBierNaam", "cmdAlgOK",
         [](const RecipeState &r) { return r.Algemeen(0); }},
        {"mnuAlgemeen", "frmAlgemeen", "txtAlgBrouwers_4", "cmdAlgOK",
         [](const RecipeState &r) { return r.Algemeen(5); }},
        {"mnuAlgemeen", "frmAlgemeen", "txtAlgBrouwdatum", "cmdAlgOK",
         [](const RecipeState &r) { return r.Algemeen(6); }},
        {"mnuAlgemeen", "frmAlgemeen", "txtAlgBotteldatum", "cmdAlgOK",
         [](const RecipeState &r) { return r.Algemeen(7); }},
        {"mnuStorting", "frmStorting", "txtStIngred_1", "cmdStOK",
         [](const RecipeState &r) { return r.Storting(1, StIngred); }},
        {"mnuHopgift", "frmHopgift", "txtAHSoort_0", "cmdHGOK", [](const RecipeState &r) { return r.Aromahop(0, 0); }},
        {"mnuHopgift", "frmHopgift", "comBHHoedanigheid_0", "cmdHGOK",
         [](const RecipeState &r) { return r.Bitterhop(0, HopHoedanigheid); }, " pellets"},
        {"mnuGistKeuze", "frmGistKeuze", "txtGKgist_1", "cmdGKOK", [](const RecipeState &r) { return r.Gistkeuze(1); }},
        {"mnuToeVoegingen", "frmToevoegingen", "txtToev_2", "cmdToeVOK",
         [](const RecipeState &r) { return r.Toevoegingen(2); }},
    };
    // A key cannot type a tab into a box (it moves the focus); a paste and a
    // drop bring one, and it stays, as the non-breaking space does.
    const QString typed = QStringLiteral("pa") + Nul + QStringLiteral("le\u00a0ale") + Nul + Nul + QStringLiteral("2");
    const QString given =
        Nul + QStringLiteral("pa") + Nul + QStringLiteral("le\tale\u00a0") + Nul + QStringLiteral("2");
    const struct {
        const char *what;
        Way way;
        QString text, kept;
    } ways[] = {
        {"typed", Way::Typed, typed, QStringLiteral("pale\u00a0ale2")},
        {"pasted", Way::Pasted, given, QStringLiteral("pale\tale\u00a02")},
        {"dropped", Way::Dropped, given, QStringLiteral("pale\tale\u00a02")},
    };
    for (const auto &w : ways) {
        SCOPED_TRACE(w.what);
        const QString path = openCopy(QStringLiteral("Nul.zlv"), QStringLiteral("Zomerblond.zlv"));
        for (const Box &b : boxes) {
            SCOPED_TRACE(b.box);
            QWidget *d = open(b.command, b.window);
            ASSERT_NE(d, nullptr);
            QWidget *box = in<QWidget>(d, QLatin1String(b.box));
            ASSERT_NE(box, nullptr);
            if (auto *combo = qobject_cast<QComboBox *>(box))
                box = combo->lineEdit();
            const QString end = QString::fromLatin1(b.end);
            enter(box, w.way, w.text + end);
            ASSERT_EQ(QString(shown(box)).remove(Nul), w.kept + end) << "the rest of the text reached the box";
            press(d, b.ok);
            EXPECT_TRUE(fake.messages.empty()) << qPrintable(fake.prompts().join(u'|'));
            EXPECT_FALSE(loaded(b.window)) << "OK stored and closed";
            EXPECT_EQ(b.stored(s().recipe), w.kept + end);
            if (QLatin1String(b.window) == QLatin1String("frmAantekeningen")) {
                // Written into the file at OK: another copy of the program opens it.
                Session other;
                ASSERT_TRUE(readRecipeFile(other, path).ok);
                EXPECT_EQ(other.recipe.Aantekening, w.kept);
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        trigger("mnuOpslaan");
        EXPECT_TRUE(fake.messages.empty()) << qPrintable(fake.prompts().join(u'|'));
        EXPECT_FALSE(bytes(path).contains('\0'));

        ASSERT_TRUE(fc->openFile(path));
        EXPECT_TRUE(fake.messages.empty()) << qPrintable(fake.prompts().join(u'|'));
        EXPECT_EQ(s().app.fileName, path);
        for (const Box &b : boxes)
            EXPECT_EQ(b.stored(s().recipe), w.kept + QString::fromLatin1(b.end)) << b.box;
        // The rest of the recipe is the sample's.
        EXPECT_EQ(s().recipe.Storting(0, StIngred), QStringLiteral("Pilsmout"));
        EXPECT_EQ(s().recipe.Gistkeuze(0), QStringLiteral("Safale US-05"));
    }
}

// A style list that holds a NUL in a style's name (written by hand or by
// another program): the list shows the style without it, and so it enters
// the recipe.
TEST_F(NulEntryTest, AStyleNameWithANulIsChosenWithoutIt)
{
    const QString path = openCopy(QStringLiteral("Stijl.zlv"), QStringLiteral("Zomerblond.zlv"));
    QByteArray list = fileBytes(folder.file(QStringLiteral("BierSoorten.txt")));
    list += QByteArray("Oud\0 Bruin,Een zoetig donker bier\r\n", 36);
    writeFileBytes(folder.file(QStringLiteral("BierSoorten.txt")), list);

    QWidget *d = open("mnuDoel", "frmDoelstellingen");
    ASSERT_NE(d, nullptr);
    auto *combo = in<QComboBox>(d, QStringLiteral("comBier"));
    ASSERT_NE(combo, nullptr);
    const int i = combo->findText(QStringLiteral("Oud Bruin"));
    ASSERT_GE(i, 0);
    combo->setCurrentIndex(i);
    emit combo->activated(i);
    EXPECT_EQ(s().recipe.Biersoort1, QStringLiteral("Oud Bruin"));
    press(d, "cmdDSOK");
    EXPECT_TRUE(fake.messages.empty()) << qPrintable(fake.prompts().join(u'|'));

    trigger("mnuOpslaan");
    ASSERT_TRUE(fc->openFile(path));
    EXPECT_TRUE(fake.messages.empty()) << qPrintable(fake.prompts().join(u'|'));
    EXPECT_EQ(s().recipe.Biersoort1, QStringLiteral("Oud Bruin"));
}

// A one-line box cannot give a line break back from the file, which holds a
// blank for it: a pasted line break is that blank at once, on the screen too.
TEST_F(NulEntryTest, ALineBreakPastedIntoAOneLineBoxIsTheBlankTheFileHolds)
{
    const QString path = openCopy(QStringLiteral("Regels.zlv"), QStringLiteral("Zomerblond.zlv"));
    QWidget *d = open("mnuAlgemeen", "frmAlgemeen");
    ASSERT_NE(d, nullptr);
    auto *name = in<QLineEdit>(d, QStringLiteral("txtAlgBierNaam"));
    enter(name, Way::Pasted, QStringLiteral("Zomer\r\nblond\nextra") + Nul);
    press(d, "cmdAlgOK");
    const QString kept = QStringLiteral("Zomer  blond extra");
    EXPECT_EQ(s().recipe.Algemeen(0), kept);
    EXPECT_TRUE(s().view.fraEvaluatie.caption.endsWith(kept));
    trigger("mnuOpslaan");
    ASSERT_TRUE(fc->openFile(path));
    EXPECT_TRUE(fake.messages.empty()) << qPrintable(fake.prompts().join(u'|'));
    EXPECT_EQ(s().recipe.Algemeen(0), kept);
}
