/*
 * Drives the frmWaterAanpassing window through the CalculatorsTest fixture. It opens the window
 * from its menu, types into and leaves line edits, moves the salt scroll bars and presses buttons,
 * then checks the three grid rows, the salt labels, the status text and the WaterProfiel.txt
 * report in the temporary folder. Row 1 holds the profile chosen with "Ons profiel", row 2 the
 * computed water and row 3 the profile chosen with "Gewenst profiel". A fake service layer records
 * dialogs, prompts, messages, sounds, help pages and busy depth, and it answers open dialogs from
 * openAnswers in order, so a test queues each answer before pressing the button that asks for a
 * file.
 */
#include "calculators_fixture.h"

#include "calculators/frmWaterAanpassing.h"
#include "platform/QtServices.h"
#include "core/WholeFile.h"

#include "support/widgets/KeyOnScale.h"
#include "support/widgets/ModalCloser.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeySequence>
#include <QScrollBar>
#include <QTableWidget>

namespace mostarium::test {
namespace {

// Window helpers on top of CalculatorsTest; d is null until open() runs and each helper
// dereferences it.
class WaterAanpassingTest : public CalculatorsTest {
protected:
    // An ASSERT inside this void helper ends only the helper, not the calling test.
    void open()
    {
        d = qobject_cast<frmWaterAanpassing *>(CalculatorsTest::open("mnuWateraanpassing", "frmWaterAanpassing"));
        ASSERT_NE(d, nullptr);
    }
    // Reads a row through the window's cell accessor, so comparisons are made against the shown
    // text, formatting included.
    QStringList row(int r) const
    {
        QStringList cells;
        for (int c = 0; c < calc::WaterKolommen; ++c)
            cells << d->cell(r, c);
        return cells;
    }
    static QStringList cells(const char *line) { return QString::fromLatin1(line).split(u' '); }
    // Types into a box and leaves it, as a person tabbing on would.
    void enter(const char *name, const QString &t)
    {
        QLineEdit *e = box(d, name);
        e->setText(t);
        // Setting the text alone sends no focus-out, and the window recomputes only when a box is
        // left, so a FocusOut with the Tab reason is sent by hand.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(e, &out);
    }
    QScrollBar *bar(const char *name) { return in<QScrollBar>(d, name); }
    // The report the window rewrites after every recomputation.
    QString report() const { return temp(QStringLiteral("WaterProfiel.txt")); }
    // Path of a profile in the test program folder; tests delete, overwrite or add files there.
    QString profile(const char *name) const { return folder.file(QStringLiteral("WaterProfielen/") + name); }
    // The six labels with every slider at 0, in the report's order, which differs from the bars'
    // tab order.
    static QStringList zeroLabels()
    {
        return {"0.0 gr Calciumsulfaat (CaSO4).",   "0.0 gr Magnesiumsulfaat (MgSO4).",
                "0.0 gr Natriumchloride (NaCl).",   "0.0 gr Calciumchloride (CaCl2).",
                "0.0 gr Calciumcarbonaat (CaCO3).", "0.0 gr Natriumbicarbonaat (NaHCO3)."};
    }

    frmWaterAanpassing *d = nullptr;
};

// The default profile Dozovorarez2002 as the grid shows it; with no salts and no demineralised
// water, rows 1 and 2 both equal it.
const char *const tapWater = "60 8.5 45 30 50 185 0 180 148";

// The grid is three rows of nine read-only columns, and opening already computes row 2 and writes
// the report; busyDepth is back at 0 afterwards.
TEST_F(WaterAanpassingTest, OpensWithTheDefaultProfileComputedAndReported)
{
    open();
    EXPECT_TRUE(isOpen("frmWaterAanpassing"));
    EXPECT_EQ(d->windowTitle(), "Wateraanpassing");
    auto *grid = in<QTableWidget>(d, "MSFlexGrid1");
    ASSERT_EQ(grid->rowCount(), 3);
    ASSERT_EQ(grid->columnCount(), calc::WaterKolommen);
    QStringList heads;
    for (int c = 0; c < grid->columnCount(); ++c)
        heads << grid->horizontalHeaderItem(c)->text();
    EXPECT_EQ(heads, (QStringList{"Ca2+ ", "Mg2+ ", "SO4 ", "Na+ ", "Cl- ", "TH ", "CO3 ", "HCO3 ", "Alk  "}));
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);

    EXPECT_EQ(row(1), cells(tapWater));
    EXPECT_EQ(row(2), cells(tapWater));
    EXPECT_EQ(row(3), cells("0 0 0 0 0 0 0 0 0"));
    EXPECT_EQ(text(d, "txtWAVolume"), "100");
    EXPECT_EQ(text(d, "txtWAPercDemi"), "0");
    EXPECT_EQ(text(d, "txtAQCaCl2"), "0");
    EXPECT_EQ(text(d, "txtWABereikNaHCO3"), "10");
    EXPECT_EQ(bar("fsbNaCl")->value(), 0);
    EXPECT_EQ(bar("fsbNaCl")->pageStep(), 10);
    EXPECT_EQ(d->statusText(), "Voor resultaat zie: " + report());
    EXPECT_EQ(bytes(report()), crlf(QStringList{"Water aanpassing aan 100 L (0 % demi)", ""} + zeroLabels()));
    EXPECT_EQ(fake.busyDepth, 0);
}

// Without the default profile the window still opens, and all three rows are zero.
TEST_F(WaterAanpassingTest, WithoutTheDefaultProfileEveryRowIsZero)
{
    ASSERT_TRUE(QFile::remove(profile("Dozovorarez2002.txt")));
    open();
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(row(r), cells("0 0 0 0 0 0 0 0 0")) << r;
}

// At 100 % demineralised the tap water is gone, and with hydrate 2, a maximum of 10 and the bar at
// 50 the result is 5.0 g of CaSO4, the same row as the core test's gypsum case; the report heading
// carries the new percent.
TEST_F(WaterAanpassingTest, WorkedExampleThroughTheWindow)
{
    open();
    enter("txtWAPercDemi", QStringLiteral("100"));
    enter("txtAQCaSO4", QStringLiteral("2"));
    bar("fsbCaSO4")->setValue(50);
    EXPECT_EQ(caption(d, "lblCalciumSulfaat"), "5.0 gr Calciumsulfaat (CaSO4).");
    EXPECT_EQ(row(2), cells("12 0 28 0 0 29 0 0 0"));
    QStringList labels = zeroLabels();
    labels[0] = "5.0 gr Calciumsulfaat (CaSO4).";
    EXPECT_EQ(bytes(report()), crlf(QStringList{"Water aanpassing aan 100 L (100 % demi)", ""} + labels));

    // An empty maximum is no salt at all.
    enter("txtWABereikCaSO4", QString());
    EXPECT_EQ(caption(d, "lblCalciumSulfaat"), "0.0 gr Calciumsulfaat (CaSO4).");
    EXPECT_EQ(row(2), cells("0 0 0 0 0 0 0 0 0"));
}

// After OK and the grid, Tab reaches the six scroll bars in turn. A key
// moves a bar as its arrows do: Right and Left one step (a percent), Page
// Down and Page Up ten, End and Home to the ends, Down and Up one, the
// grams following at once.
TEST_F(WaterAanpassingTest, TheScrollBarsTakeTheKeysAsTheirArrowsDo)
{
    // Tab and key presses only act as a user's would once the window is active, hence
    // activateWindow and the wait.
    open();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    in<QPushButton>(d, "cmdWAOK")->setFocus(Qt::TabFocusReason);
    // Each Tab is sent to the widget that holds the focus at that moment, so the order is checked
    // hop by hop from OK.
    for (const char *next : {"MSFlexGrid1", "fsbCaSO4", "fsbCaCl2", "fsbCaCO3", "fsbMgSO4", "fsbNaCl", "fsbNaHCO3"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), next);
    }

    // Under a maximum of 10 each percent is 0.1 g: 50 plus Page Down (ten) gives 60 %, or 6.0 g,
    // and a move past either end stops there, so 95 plus Page Down gives 10.0.
    const struct {
        int from;
        Qt::Key key;
        const char *grams;  // under the maximum "10"
    } cases[] = {
        {0, Qt::Key_Right, "0.1"},   {0, Qt::Key_Left, "0.0"},       {50, Qt::Key_Right, "5.1"},
        {50, Qt::Key_Left, "4.9"},   {100, Qt::Key_Right, "10.0"},   {100, Qt::Key_Left, "9.9"},
        {50, Qt::Key_Down, "5.1"},   {50, Qt::Key_Up, "4.9"},        {50, Qt::Key_PageDown, "6.0"},
        {50, Qt::Key_PageUp, "4.0"}, {95, Qt::Key_PageDown, "10.0"}, {5, Qt::Key_PageUp, "0.0"},
        {50, Qt::Key_End, "10.0"},   {50, Qt::Key_Home, "0.0"},
    };
    // ASSERT_NO_FATAL_FAILURE ends the loop if keyOnScale itself hit a fatal failure.
    QScrollBar *b = bar("fsbCaSO4");
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << ", key "
                                        << QKeySequence(c.key).toString().toStdString());
        ASSERT_NO_FATAL_FAILURE(keyOnScale(b, c.from, c.key));
        EXPECT_EQ(caption(d, "lblCalciumSulfaat"),
                  QLatin1String(c.grams) + QStringLiteral(" gr Calciumsulfaat (CaSO4)."));
    }
}

// Leaving the maximum box rescales the grams at the same bar position: 50 % of 2 is 1.0 g, and the
// label, row 2 and the report change together.
TEST_F(WaterAanpassingTest, LeavingAMaximumRewritesItsLabelAndReport)
{
    open();
    bar("fsbNaCl")->setValue(50);
    EXPECT_EQ(caption(d, "lblNatriumChloride"), "5.0 gr Natriumchloride (NaCl).");
    enter("txtWABereikNaCl", QStringLiteral("2"));
    EXPECT_EQ(caption(d, "lblNatriumChloride"), "1.0 gr Natriumchloride (NaCl).");
    // 1 g of salt in 100 L: 3.9 mg/L sodium, 6.1 chloride on top of the tap water.
    EXPECT_EQ(row(2), cells("60 8.5 45 34 56 185 0 180 148"));
    // Index 4 is the NaCl label: it follows the heading, the blank line and the CaSO4 and MgSO4
    // labels.
    EXPECT_EQ(QString::fromLatin1(bytes(report())).split("\r\n").value(4), "1.0 gr Natriumchloride (NaCl).");
}

// At 99 %, 1 % of the tap water is left (Ca 60 gives 1, TH 185 gives 2) and row 1 is unchanged. At
// 100 % row 1 itself is cleared, and going back to 50 % does not bring it back; the report is
// still written with the zero labels.
TEST_F(WaterAanpassingTest, FullyDemineralisedClearsOurProfileForGood)
{
    open();
    enter("txtWAPercDemi", QStringLiteral("99"));
    EXPECT_EQ(row(1), cells(tapWater));
    EXPECT_EQ(row(2), cells("1 .1 0 0 1 2 0 2 1"));
    enter("txtWAPercDemi", QStringLiteral("100"));
    EXPECT_EQ(row(1), cells("0 0 0 0 0 0 0 0 0"));
    EXPECT_EQ(row(2), cells("0 0 0 0 0 0 0 0 0"));
    enter("txtWAPercDemi", QStringLiteral("50"));
    EXPECT_EQ(row(1), cells("0 0 0 0 0 0 0 0 0"));
    EXPECT_EQ(bytes(report()), crlf(QStringList{"Water aanpassing aan 100 L (50 % demi)", ""} + zeroLabels()));
}

// KetelInhoud is set to 100 before opening, so 500 L falls outside the guard. Volumes "0", "" and
// "500" leave row 2 as it was, yet each report heading shows the typed text unchanged; "20." is
// accepted and changes row 2, and a demineralised 101 % is refused the same way.
TEST_F(WaterAanpassingTest, OutsideTheGuardRowTwoStaysAndTheReportIsWritten)
{
    session().recipe.KetelInhoud = 100;
    open();
    bar("fsbCaCO3")->setValue(100);
    const QStringList before = row(2);
    auto firstLine = [this] { return QString::fromLatin1(bytes(report())).section(QStringLiteral("\r\n"), 0, 0); };
    for (const char *volume : {"0", "", "500"}) {
        SCOPED_TRACE(volume);
        enter("txtWAVolume", QString::fromLatin1(volume));
        EXPECT_EQ(row(2), before);
        EXPECT_EQ(firstLine(), "Water aanpassing aan " + QString::fromLatin1(volume) + " L (0 % demi)");
    }
    enter("txtWAVolume", QStringLiteral("20."));
    EXPECT_NE(row(2), before);
    EXPECT_EQ(firstLine(), "Water aanpassing aan 20. L (0 % demi)");
    enter("txtWAVolume", QStringLiteral("100"));
    enter("txtWAPercDemi", QStringLiteral("101"));
    EXPECT_EQ(row(2), before);
    EXPECT_TRUE(bytes(report()).startsWith("Water aanpassing aan 100 L (101 % demi)\r\n"));
}

// A cancelled dialog (a nullopt answer) changes no row. "Gewenst profiel" never writes the report,
// even after Burton fills row 3, while "Ons profiel" writes it both on cancel and on a load.
TEST_F(WaterAanpassingTest, ProfileButtonsAndTheirCancel)
{
    open();
    ASSERT_TRUE(QFile::remove(report()));
    fake.openAnswers.push_back(std::nullopt);
    press(d, "cmdWAGewenstProf");
    EXPECT_EQ(fake.openDialogs.size(), 1);
    EXPECT_EQ(row(3), cells("0 0 0 0 0 0 0 0 0"));
    EXPECT_FALSE(QFile::exists(report()));

    fake.openAnswers.push_back(std::nullopt);
    press(d, "cmdWAOnsProf");
    EXPECT_EQ(row(1), cells(tapWater));
    EXPECT_TRUE(QFile::exists(report()));

    ASSERT_TRUE(QFile::remove(report()));
    fake.openAnswers.push_back(profile("Burton.txt"));
    press(d, "cmdWAGewenstProf");
    EXPECT_EQ(row(3), cells("295 45 725 55 25 925 0 300 246"));
    EXPECT_EQ(row(2), cells(tapWater));
    EXPECT_FALSE(QFile::exists(report()));

    fake.openAnswers.push_back(profile("Pilsen.txt"));
    press(d, "cmdWAOnsProf");
    EXPECT_EQ(row(1), cells("7 2 5 2 5 26 0 15 12"));
    // Row 2 is computed and formatted by the calculation, so Mg shows as "2." where row 1 shows
    // the file's "2".
    EXPECT_EQ(row(2), cells("7 2. 5 2 5 26 0 15 12"));
    EXPECT_TRUE(QFile::exists(report()));
}

TEST_F(WaterAanpassingTest, TheRealProfileDialogLeavesTheWindowInFrontOfTheMainWindow)
{
    // The real QtServices bring up a real file dialog; the old services are put back at the end,
    // after the window is unloaded and its deferred deletion has run.
    QtServices real;
    Services *old = setServices(&real);
    w->show();
    open();
    QApplication::setActiveWindow(d);
    // ModalCloser records the title and parent of each modal dialog that appears while it exists.
    ModalCloser closer;
    press(d, "cmdWAGewenstProf");
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), d);
    EXPECT_EQ(closer.titles, QStringList{QStringLiteral("Openen")});
    EXPECT_EQ(closer.parents.value(0).data(), d) << "the dialog belongs to the window that asked";
    windows().unload(QStringLiteral("frmWaterAanpassing"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setServices(old);
}

// The report path is blocked, so writing fails but row 2 is still computed. The failure is
// prompted once and stays in the status bar while later moves keep failing. Once the blocking
// directory is removed, the next move writes the report and the status points to it again with no
// second prompt.
TEST_F(WaterAanpassingTest, AReportThatCannotBeWrittenIsSaidOnceAndNeverPointedTo)
{
    open();
    const QString pointer = "Voor resultaat zie: " + report();
    ASSERT_TRUE(QFile::remove(report()));
    blockWith(report());
    bar("fsbCaCO3")->setValue(100);
    // The result is shown all the same.
    EXPECT_EQ(row(2), cells("100 8.5 45 30 50 285 60 180 248"));
    EXPECT_EQ(fake.prompts(), QStringList{notWrittenText(report())});
    EXPECT_EQ(d->statusText(), notWrittenText(report()));
    // Not again at every move while it keeps failing.
    bar("fsbCaCO3")->setValue(90);
    EXPECT_EQ(fake.prompts().size(), 1);
    EXPECT_EQ(d->statusText(), notWrittenText(report()));

    ASSERT_TRUE(QDir(report()).removeRecursively());
    bar("fsbCaCO3")->setValue(80);
    EXPECT_EQ(d->statusText(), pointer);
    EXPECT_TRUE(bytes(report()).contains("8.0 gr Calciumcarbonaat (CaCO3)."));
    EXPECT_EQ(fake.prompts().size(), 1);
    EXPECT_EQ(fake.busyDepth, 0);
}

// The HCO3 value of 1e39 overflows a float: row 1 shows it as 1E+39, and row 2 is recomputed only
// up to that column.
TEST_F(WaterAanpassingTest, AValueBeyondSinglePrecisionKeepsTheCellsBeforeIt)
{
    open();
    bar("fsbCaCO3")->setValue(100);
    QFile big(folder.file(QStringLiteral("WaterProfielen/Groot.txt")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write("[Profiel]\r\nCa=10\r\nHCO3=1e39\r\n");
    big.close();
    ASSERT_TRUE(QFile::remove(report()));
    fake.openAnswers.push_back(big.fileName());
    press(d, "cmdWAOnsProf");
    // Row 2's HCO3 180 and Alk 248 are the values from the chalk-only computation made before the
    // load; Ca to CO3 are new, with Ca 10 plus 40 from the chalk giving 50.
    EXPECT_EQ(row(1), cells("10 0 0 0 0 0 0 1E+39 0"));
    EXPECT_EQ(row(2), cells("50 0 0 0 0 125 60 180 248"));
    // The report holds no ion values: it is the one of these inputs.
    EXPECT_TRUE(bytes(report()).contains("10.0 gr Calciumcarbonaat (CaCO3)."));
    EXPECT_EQ(d->statusText(), "Voor resultaat zie: " + report());
    EXPECT_TRUE(fake.prompts().isEmpty());
    EXPECT_EQ(fake.busyDepth, 0);
}

// A profile value beyond any number ("1e999") is named in a message, and the
// window opens with zeros every time.
TEST_F(WaterAanpassingTest, AProfileBeyondAnyNumberIsNamedAndLocksNothing)
{
    // Ca=1e999 and Mg=-1e999 are beyond any double. Each is opened twice to show that the refusal
    // leaves nothing behind: every time the window opens with zero rows, the message names the
    // file and the key, and the report is still written.
    const QString standaard = profile("Dozovorarez2002.txt");
    for (const char *bad : {"Ca=1e999", "Mg=-1e999"}) {
        SCOPED_TRACE(bad);
        fake.messages.clear();
        writeFileBytes(standaard, QByteArray("[Profiel]\r\nNa=30\r\n") + bad + "\r\n");
        const QString key = QString::fromLatin1(bad).section(u'=', 0, 0);
        const QString message = "Het waterprofiel " + QDir::toNativeSeparators(standaard)
                                + " heeft een ongeldige waarde voor " + key + " en wordt niet gebruikt.";
        // The same message is expected at prompt index time - 1, so each opening must add exactly
        // one prompt.
        for (int time = 1; time <= 2; ++time) {
            open();
            ASSERT_TRUE(isOpen("frmWaterAanpassing")) << time;
            EXPECT_EQ(row(1), cells("0 0 0 0 0 0 0 0 0")) << time;
            EXPECT_EQ(row(2), cells("0 0 0 0 0 0 0 0 0")) << time;
            EXPECT_EQ(fake.prompts().value(time - 1), message) << time;
            EXPECT_TRUE(QFile::exists(report())) << time;
            press(d, "cmdWAOK");
            // Runs the deferred deletion so the window closed by OK is gone before the next open.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Chosen with "Ons profiel", the row keeps the profile it showed.
    writeFileBytes(standaard, "[Profiel]\r\nCa=60\r\n");
    open();
    fake.messages.clear();
    fake.openAnswers.push_back(profile("Slecht.txt"));
    // The bad file is written after its answer is queued and before the press that reads it.
    writeFileBytes(profile("Slecht.txt"), "[Profiel]\r\nCa=1e999\r\n");
    press(d, "cmdWAOnsProf");
    EXPECT_EQ(row(1), cells("60 0 0 0 0 0 0 0 0"));
    EXPECT_EQ(fake.prompts().size(), 1);
    EXPECT_TRUE(fake.prompts().value(0).contains("Slecht.txt"));
}

// The salt percent box drops the point ("7.5" kept as "75"); a maximum stops at three characters;
// the volume box drops '-' and '/' and stops at three ("20."); the demineralised box stops at
// three ("100").
TEST_F(WaterAanpassingTest, KeyFiltersAndLengths)
{
    open();
    struct Row {
        const char *box, *typed, *kept;
    };
    const Row rows[] = {
        {"txtAQMgSO4", "7.5", "75"},      {"txtWABereikMgSO4", "2.5", "2.5"}, {"txtWABereikMgSO4", "1234", "123"},
        {"txtWAVolume", "-2/0.5", "20."}, {"txtWAPercDemi", "1000", "100"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.box);
        QLineEdit *e = box(d, r.box);
        e->clear();
        QTest::keyClicks(e, QString::fromLatin1(r.typed));
        EXPECT_EQ(e->text(), QString::fromLatin1(r.kept));
    }
}

// Pressing the menu button again returns the open window with its bar where it was. No sound plays
// until OK, which closes the window and plays the compute sound once; the help icon opens its
// page.
TEST_F(WaterAanpassingTest, OkPlaysTheComputeSoundASecondOpenKeepsTheValues)
{
    session().app.geluidAan = true;
    open();
    bar("fsbMgSO4")->setValue(30);
    clickButton("Wateraanpassing");
    EXPECT_EQ(windows().find(QStringLiteral("frmWaterAanpassing")), d);
    EXPECT_EQ(bar("fsbMgSO4")->value(), 30);
    EXPECT_TRUE(fake.sounds.isEmpty());
    QTest::mouseClick(in<ClickLabel>(d, "picWAHelp"), Qt::LeftButton);
    EXPECT_EQ(fake.helpPages, QStringList{"MI_T_Wateraanpassing.htm"});
    press(d, "cmdWAOK");
    EXPECT_FALSE(isOpen("frmWaterAanpassing"));
    ASSERT_EQ(fake.sounds.size(), 1);
    EXPECT_TRUE(fake.sounds[0].endsWith("Sounds/zadiver_plop.wav"));
}

}  // namespace
}  // namespace mostarium::test
