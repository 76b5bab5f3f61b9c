// The autosave tick, called directly, the autosave bracket around the file
// commands, and the refusals while an optimiser runs.

#include "test_filecommands_fixture.h"

#include "core/LinkFiles.h"
#include "core/Optimisers.h"
#include "core/RecipeFile.h"
#include "core/WholeFile.h"
#include "mainwindow/WindowCatalogue.h"
#include "mainwindow/frmSysParameters.h"
#include "support/FileFaults.h"

#include <QLabel>
#include <QPushButton>
#include <cerrno>
#include <functional>
#include <memory>

using namespace mostarium;
using namespace mostarium::test;

namespace {

class AutoSave : public FileCommandsTest {
protected:
    // Places a sample under another name and opens it.
    QString openAs(const QString &relative)
    {
        // Its subfolders are made first so the sample can be copied there.
        const QString path = folder.file(relative);
        QDir().mkpath(QFileInfo(path).path());
        // QFile::copy does not overwrite, so a name opened again keeps the file already there,
        // with whatever a test changed in it.
        QFile::copy(sample(QStringLiteral("Zomerblond.zlv")), path);
        EXPECT_TRUE(fc->openFile(path));
        // Clearing the fake here leaves later checks only the messages that come after the open.
        fake.clear();
        return path;
    }
};

TEST(AutoSaveName, TakesThePartBeforeTheFileNamesOwnExtension)
{
    const struct {
        const char *path;
        const char *copy;
    } cases[] = {
        {"/r/Tripel.zlv", "/r/Tripel_AutoSave.zlv"},
        {"/r/Tripel.ZLV", "/r/Tripel_AutoSave.ZLV"},
        {"/r/oud.zlv/Bock.zlv", "/r/oud.zlv/Bock_AutoSave.zlv"},  // the folder's name plays no part
        {"/r/a.zlv.zlv", "/r/a.zlv_AutoSave.zlv"},
        {"/r/Recept", ""},
        {"/r/Import.xml", ""},
        {"/r/.zlv", ""},
        {"", ""},
    };
    // _AutoSave goes before the last extension only when that extension is .zlv in any letter
    // case; a name with no stem before it, another extension, no extension or an empty path gives
    // an empty name.
    for (const auto &c : cases)
        EXPECT_EQ(FileCommands::autoSaveName(QLatin1String(c.path)), QLatin1String(c.copy)) << c.path;
}

TEST_F(AutoSave, ATickWritesTheCopyBesideTheRecipeAndLeavesTheRecipeAsItWas)
{
    // The upper-case .ZLV shows that the copy keeps the extension as it was written.
    const QString path = openAs(QStringLiteral("Recepten/Tripel.ZLV"));
    const QByteArray original = bytes(path);
    setAutoSave(true);
    s().recipe.Algemeen(0) = QStringLiteral("Tripel in de maak");
    s().recipe.ReceptGewijzigd = true;

    // The handler is called directly, so the test needs no timer interval to pass.
    fc->tmrAutoSave_Timer();

    const QString copy = folder.file(QStringLiteral("Recepten/Tripel_AutoSave.ZLV"));
    EXPECT_TRUE(bytes(copy).contains("Biernaam=Tripel in de maak"));
    // Only the copy changes; the recipe's own bytes stay as they were opened.
    EXPECT_EQ(bytes(path), original);
    EXPECT_TRUE(s().recipe.ReceptGewijzigd) << "a copy is no save of the recipe";
    EXPECT_EQ(s().app.fileName, path);
    EXPECT_EQ(s().view.panels[7].text, path) << "panel 8 keeps naming the open recipe";
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("StatusBar_Panel8"))->text(), path);
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_TRUE(w->tmrAutoSave()->isActive());

    // The copy is replaced at every tick; Exit still asks for the recipe.
    s().recipe.Algemeen(0) = QStringLiteral("Tripel bijna klaar");
    fc->tmrAutoSave_Timer();
    EXPECT_TRUE(bytes(copy).contains("Biernaam=Tripel bijna klaar"));
}

// A file of the copy's name that this session did not write (an earlier
// session's copy, a recipe of that name) is replaced only when the brewer
// agrees, and is asked about once: Nee keeps it and makes no copy; after Ja
// the copy is replaced at every tick without a word.
TEST_F(AutoSave, AnEarlierFileOfTheCopysNameIsReplacedOnlyWhenAgreed)
{
    setAutoSave(true);
    openAs(QStringLiteral("Recepten/Tripel.zlv"));
    const QString copy = folder.file(QStringLiteral("Recepten/Tripel_AutoSave.zlv"));
    // This file is written before the first tick, so this session never wrote it.
    writeFileBytes(copy, "eerdere kopie\r\n");
    // The replace question is answered Nee.
    fake.msgAnswers = {mb::No};
    fc->tmrAutoSave_Timer();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_TRUE(fake.messages[0].prompt.startsWith(replaceQuestionText(copy))) << qPrintable(fake.messages[0].prompt);
    EXPECT_EQ(fake.messages[0].style, mb::YesNo | mb::Question);
    EXPECT_EQ(bytes(copy), "eerdere kopie\r\n");
    // A second tick neither asks again nor writes.
    fc->tmrAutoSave_Timer();
    EXPECT_EQ(fake.messages.size(), 1u) << "asked once";
    EXPECT_EQ(bytes(copy), "eerdere kopie\r\n");
    EXPECT_TRUE(w->tmrAutoSave()->isActive());

    // Another recipe, whose copy name also holds a file from outside this session, is answered Ja
    // this time.
    openAs(QStringLiteral("Recepten/Bock.zlv"));
    const QString bock = folder.file(QStringLiteral("Recepten/Bock_AutoSave.zlv"));
    writeFileBytes(bock, "eerdere kopie\r\n");
    fake.msgAnswers = {mb::Yes};
    fc->tmrAutoSave_Timer();
    // There is still one message: openAs cleared the earlier one, so this is the single question
    // about Bock's copy.
    EXPECT_EQ(fake.messages.size(), 1u);
    EXPECT_TRUE(bytes(bock).contains("Biernaam=Zomerblond"));
    s().recipe.Algemeen(0) = QStringLiteral("Bock bijna klaar");
    // After Ja the copy is rewritten with the changed name, and no question is asked.
    fc->tmrAutoSave_Timer();
    EXPECT_EQ(fake.messages.size(), 1u);
    EXPECT_TRUE(bytes(bock).contains("Biernaam=Bock bijna klaar"));
}

TEST_F(AutoSave, WritesNothingWhereThereIsNothingToCopyOrItMayNot)
{
    struct Case {
        const char *what;
        const char *file;  // opened recipe, relative; nullptr: none
        bool optionOn;
        bool readOnly;
        bool deleted;
        bool optimising;
    };
    const Case cases[] = {
        {"option off", "Recepten/Een.zlv", false, false, false, false},
        {"no recipe file", nullptr, true, false, false, false},
        {"read-only recipe", "Recepten/Twee.zlv", true, true, false, false},
        {"recipe file deleted", "Recepten/Drie.zlv", true, false, true, false},
        {"no .zlv extension", "Recepten/Vier", true, false, false, false},
        {"optimiser running", "Recepten/Vijf.zlv", true, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // New comes first, so a recipe from the previous case does not stay open for a case that
        // opens none.
        trigger("mnuNieuw");
        QString path;
        if (c.file)
            path = openAs(QLatin1String(c.file));
        if (c.readOnly)
            makeReadOnly(path);
        if (c.deleted)
            QFile::remove(path);
        setAutoSave(c.optionOn);
        s().app.optimiserBusy = c.optimising;
        // Any copy written would show as a new entry in this listing.
        const QStringList before = QDir(folder.file(QStringLiteral("Recepten"))).entryList(QDir::Files);

        fc->tmrAutoSave_Timer();

        EXPECT_EQ(QDir(folder.file(QStringLiteral("Recepten"))).entryList(QDir::Files), before);
        EXPECT_TRUE(fake.messages.empty());
        // The tick leaves the open file name as it was, which is empty in the case without a
        // recipe.
        EXPECT_EQ(s().app.fileName, path);
        // The flag is reset here, since while it is set commands such as New refuse (see
        // WhileOptimising below), which would spoil the next case.
        s().app.optimiserBusy = false;
    }
}

TEST_F(AutoSave, TheTimerRestsWhileACommandWorksAndRunsAgainAfterIt)
{
    setAutoSave(true);
    // The timer runs before the command, so its state during the dialog shows whether the command
    // stopped it.
    w->tmrAutoSave()->start();
    openSample();
    struct Probe : ScopedFakeServices {
        QTimer *timer = nullptr;
        bool activeDuringDialog = true;
        // This stands in for the open dialog: it records the timer's state while the dialog would
        // be shown and answers as a cancel.
        std::optional<QString> openFileName(const QString &, const QString &, const QString &) override
        {
            activeDuringDialog = timer->isActive();
            return std::nullopt;
        }
    } probe;
    probe.timer = w->tmrAutoSave();
    trigger("mnuOpen");
    EXPECT_FALSE(probe.activeDuringDialog);
    EXPECT_TRUE(w->tmrAutoSave()->isActive()) << "a cancelled dialog closes the bracket too";

    // With the option off the commands leave the timer alone.
    setAutoSave(false);
    // The timer is stopped by hand, so the check shows that the command did not start it.
    w->tmrAutoSave()->stop();
    trigger("mnuOpen");
    EXPECT_FALSE(w->tmrAutoSave()->isActive());
}

TEST_F(AutoSave, TheTimerTicksIntoTheTickHandler)
{
    const QString path = openAs(QStringLiteral("Recepten/Klok.zlv"));
    setAutoSave(true);
    const QString copy = folder.file(QStringLiteral("Recepten/Klok_AutoSave.zlv"));
    // A 1 ms interval makes the timer fire at once; the wait gives it up to 5 s to write the copy.
    w->tmrAutoSave()->start(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(copy).isFile(); }, 5000));
    w->tmrAutoSave()->stop();
    // The timer is stopped and given a 60000 ms interval, so it does not tick through later
    // checks.
    w->tmrAutoSave()->setInterval(60000);
    EXPECT_EQ(s().app.fileName, path);
}

// A copy that cannot be written. Each fault, while it lasts, stands in the
// way of every tick; the shared pointer lifts it.
struct CopyFault {
    const char *what;
    QString reason;  // as the message gives it
    // make sets up the fault for the copy's path and returns an owner; releasing the last owner
    // lifts the fault.
    std::function<std::shared_ptr<void>(const QString &copy)> make;
};

// Runs `undo` when the last owner lets go.
class Undo {
public:
    // The destructor runs the stored function, so a shared_ptr<void> holding an Undo lifts its
    // fault when released.
    explicit Undo(std::function<void()> undo) : m_undo(std::move(undo)) {}
    ~Undo() { m_undo(); }
    Undo(const Undo &) = delete;
    Undo &operator=(const Undo &) = delete;

private:
    std::function<void()> m_undo;
};

std::shared_ptr<void> folderInPlaceOf(const QString &copy)
{
    // Any copy already there is removed so that the folder can take its name.
    QFile::remove(copy);
    EXPECT_TRUE(QDir().mkdir(copy));
    // The fault lasts until the returned owner is released, which removes the folder again.
    return std::make_shared<Undo>([copy] { QDir().rmdir(copy); });
}

// Each fault is paired with the reason the message should give: a full disk reports EFBIG, an
// unwritable folder EACCES, and a folder of the copy's name a read failure of kind Folder.
const CopyFault CopyFaults[] = {
    {"a full disk", writeFailureText(EFBIG), [](const QString &) { return std::make_shared<FullDisk>(100); }},
    {"a folder the brewer may not write", writeFailureText(EACCES),
     [](const QString &copy) {
         auto f = std::make_shared<UnwritableFolder>(QFileInfo(copy).path());
         // made() confirms that the fault was really set up; otherwise the ticks would not fail.
         EXPECT_TRUE(f->made());
         return f;
     }},
    {"a folder in the copy's place", readFailureText(FileRead::Folder), folderInPlaceOf},
};

class AutoSaveFailure : public AutoSave {
protected:
    static QString said(const QString &copy, const QString &reason)
    {
        // This is the expected message: the general save-failure text for the copy and reason,
        // wrapped in the autosave's own text.
        return FileCommands::autoSaveFailedText(saveFailedText(copy, reason));
    }
    void ticks(int n)
    {
        // Each call is one tick, sent straight to the handler.
        for (int i = 0; i < n; ++i)
            fc->tmrAutoSave_Timer();
    }
};

// Said once, naming the copy and why; the recipe file and the changed flag
// stay. A copy written again (the way clear) says nothing, and a failure
// after it is said once more.
TEST_F(AutoSaveFailure, IsSaidOnceUntilACopyIsWrittenAgain)
{
    setAutoSave(true);
    for (const CopyFault &f : CopyFaults) {
        SCOPED_TRACE(f.what);
        const QString path = openAs(QStringLiteral("Recepten/Kopie/Blond.zlv"));
        const QString copy = FileCommands::autoSaveName(path);
        // The previous fault's pass may have written a copy; removing it lets the check below show
        // that no failing tick wrote one.
        QFile::remove(copy);
        s().recipe.Algemeen(0) = QStringLiteral("Blond in de maak");
        s().recipe.ReceptGewijzigd = true;
        const QByteArray recipe = bytes(path);
        const QString failure = said(copy, f.reason);

        {
            // The fault lasts only for this block; its owner is released at the closing brace.
            const auto fault = f.make(copy);
            // These are three failing ticks, and the checks below expect one message from them.
            ticks(3);
        }
        EXPECT_EQ(fake.prompts(), QStringList{failure});
        ASSERT_FALSE(fake.messages.empty());
        // The message has a single OK button with the exclamation icon and the program's title.
        EXPECT_EQ(fake.messages[0].style, mb::OKOnly + mb::Exclamation);
        EXPECT_EQ(fake.messages[0].title, AppTitle);
        EXPECT_EQ(bytes(path), recipe);
        EXPECT_FALSE(QFileInfo(copy).isFile());
        EXPECT_TRUE(s().recipe.ReceptGewijzigd);
        EXPECT_EQ(s().app.fileName, path);
        EXPECT_TRUE(w->tmrAutoSave()->isActive());

        // With the fault lifted, one tick writes the copy, and the prompts stay at the one
        // failure.
        ticks(1);
        EXPECT_TRUE(bytes(copy).contains("Biernaam=Blond in de maak"));
        EXPECT_EQ(fake.prompts(), QStringList{failure});

        {
            // The same fault after a good write is said once more, giving two messages in all.
            const auto fault = f.make(copy);
            ticks(3);
        }
        EXPECT_EQ(fake.prompts(), QStringList({failure, failure}));
        EXPECT_EQ(bytes(path), recipe);
        // The fake is cleared so that the next fault starts with no messages.
        fake.clear();
    }
}

TEST_F(AutoSaveFailure, FaultsOfOtherKindsOneAfterAnotherAreOneFailure)
{
    setAutoSave(true);
    const QString path = openAs(QStringLiteral("Recepten/Kopie/Amber.zlv"));
    const QString copy = FileCommands::autoSaveName(path);
    for (const CopyFault &f : CopyFaults) {
        // Each fault is released at the end of its loop pass, so six failing ticks of three kinds
        // run in turn; together they give one message, with the first fault's reason.
        const auto fault = f.make(copy);
        ticks(2);
    }
    EXPECT_EQ(fake.prompts(), QStringList{said(copy, CopyFaults[0].reason)});
}

// What gives the open recipe another copy, or the same recipe anew, or the
// option switched, says the next failure again; ticks alone and a Save As
// onto the recipe's own file do not.
TEST_F(AutoSaveFailure, IsSaidAgainAfterTheRecipeOrTheOptionChanges)
{
    struct Case {
        const char *what;
        // act changes something and returns the open recipe's path afterwards; saysAgain tells
        // whether the next failing ticks should speak.
        std::function<QString(const QString &path)> act;  // the open recipe's path after it
        bool saysAgain;
    };
    const Case cases[] = {
        {"ticks alone", [](const QString &path) { return path; }, false},
        {"the option off and on",
         [this](const QString &path) {
             // The first trigger switches the option off and stops the timer; the second switches
             // it on again.
             trigger("mnuAutoSaveOn");
             EXPECT_FALSE(w->tmrAutoSave()->isActive());
             trigger("mnuAutoSaveOn");
             return path;
         },
         true},
        {"the same recipe opened again",
         [this](const QString &path) {
             EXPECT_TRUE(fc->openFile(path));
             return path;
         },
         true},
        {"New, then the recipe opened",
         [this](const QString &path) {
             trigger("mnuNieuw");
             EXPECT_TRUE(fc->openFile(path));
             return path;
         },
         true},
        {"another recipe opened", [this](const QString &) { return openAs(QStringLiteral("Recepten/Ander.zlv")); },
         true},
        {"Save As under another name",
         [this](const QString &) {
             // The Save As dialog is answered with the new name.
             fake.saveAnswers = {sample(QStringLiteral("Nieuw.zlv"))};
             trigger("mnuOpslaanAls");
             return s().app.fileName;
         },
         true},
        {"Save As onto its own file",
         [this](const QString &path) {
             fake.saveAnswers = {path};
             trigger("mnuOpslaanAls");
             return s().app.fileName;
         },
         false},
    };
    setAutoSave(true);
    // A folder in the place of every copy this test makes.
    std::vector<std::shared_ptr<void>> folders;
    // These folders stand where the copies of Eigen, Ander and the Save As target Nieuw would go,
    // and the vector keeps them until the test ends.
    for (const char *name : {"Eigen", "Ander", "Nieuw"})
        folders.push_back(folderInPlaceOf(sample(QLatin1String(name) + QStringLiteral("_AutoSave.zlv"))));
    const QString reason = readFailureText(FileRead::Folder);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = openAs(QStringLiteral("Recepten/Eigen.zlv"));
        ticks(2);
        // Each case opens Eigen anew, and its first failing ticks must speak once before the act;
        // the ASSERT makes sure of that.
        ASSERT_EQ(fake.prompts(), QStringList{said(FileCommands::autoSaveName(path), reason)});
        fake.clear();

        const QString now = c.act(path);
        ASSERT_EQ(s().app.fileName, now);
        fake.clear();
        ticks(2);
        // After the act, two ticks give either one message naming the copy of the recipe now open,
        // or none.
        EXPECT_EQ(fake.prompts(),
                  c.saysAgain ? QStringList{said(FileCommands::autoSaveName(now), reason)} : QStringList{});
        fake.clear();
        // The Save As target is removed so that each case starts without it.
        QFile::remove(sample(QStringLiteral("Nieuw.zlv")));
    }
}

// Ticks come while a box waits for the brewer. A failing tick then says it
// once; ticks while that message is open stack no second box.
TEST_F(AutoSaveFailure, TicksWhileABoxIsOpenSayItOnce)
{
    struct TicksWhileOpen : ScopedFakeServices {
        std::function<void()> tick;
        int depth = 0;
        int msgBox(const QString &prompt, int style, const QString &title) override
        {
            // It answers like the plain fake; then, while the box would be open, it runs three
            // ticks, and nested boxes do the same until the depth reaches 2.
            const int answer = FakeServices::msgBox(prompt, style, title);
            if (tick && depth < 2) {
                ++depth;
                for (int i = 0; i < 3; ++i)
                    tick();
                --depth;
            }
            return answer;
        }
    };
    setAutoSave(true);
    const QString path = openAs(QStringLiteral("Recepten/Eigen.zlv"));
    const QString copy = FileCommands::autoSaveName(path);
    const auto fault = folderInPlaceOf(copy);
    TicksWhileOpen probe;
    probe.tick = [this] { fc->tmrAutoSave_Timer(); };
    // An unrelated question opens first; the ticks run inside it, and the failure box they raise
    // runs three more ticks of its own.
    services().msgBox(QStringLiteral("Een andere vraag"), mb::YesNo, QStringLiteral("Attentie!"));
    // Six ticks inside open boxes give one failure message after the question.
    EXPECT_EQ(probe.prompts(),
              QStringList({QStringLiteral("Een andere vraag"), said(copy, readFailureText(FileRead::Folder))}));
    probe.tick = nullptr;
    // With the hook gone, two more ticks add no message, so the count stays at two.
    ticks(2);
    EXPECT_EQ(probe.messages.size(), 2u);
}

// A file of the copy's name, agreed to be replaced, is asked about once, also
// when the copy then cannot be written.
TEST_F(AutoSaveFailure, AnAgreedReplaceIsAskedOnceAlsoWhenTheWriteFails)
{
    setAutoSave(true);
    const QString path = openAs(QStringLiteral("Recepten/Tripel.zlv"));
    const QString copy = FileCommands::autoSaveName(path);
    writeFileBytes(copy, "eerdere kopie\r\n");
    // The replace question is answered Ja.
    fake.msgAnswers = {mb::Yes};
    {
        // The full-disk fault lasts for this block; the ticks ask once, get Ja, and then fail to
        // write.
        FullDisk full(10);
        ticks(3);
    }
    // There are two messages: the replace question and the single failure.
    ASSERT_EQ(fake.messages.size(), 2u) << qPrintable(fake.prompts().join(u'|'));
    EXPECT_EQ(fake.messages[1].prompt, said(copy, writeFailureText(EFBIG)));
    // The failed write left the earlier file untouched.
    EXPECT_EQ(bytes(copy), "eerdere kopie\r\n");
    // With the disk fault lifted, the next tick writes without asking again.
    ticks(1);
    EXPECT_EQ(fake.messages.size(), 2u);
    EXPECT_TRUE(bytes(copy).contains("Biernaam=Zomerblond"));
}

class WhileOptimising : public FileCommandsTest {};

TEST_F(WhileOptimising, CommandsThatReplaceTheRecipeRefuseAndChangeNothing)
{
    // A history entry makes the first recent-file command, mnu1, there to try.
    history::UpdateFileHistory(sample(QStringLiteral("Zomerblond.zlv")));
    const struct {
        const char *command;
    } cases[] = {{"mnuNieuw"}, {"mnuOpen"}, {"mnu1"}, {"mnuAfsluiten"}, {"close box"}};
    // The window is shown so that a close that went ahead would leave it hidden.
    w->show();
    openSample();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        s().recipe.ReceptGewijzigd = true;
        s().app.optimiserBusy = true;
        // An answer is ready, so a command that went ahead would open Zomerblond and the checks
        // would see it.
        fake.openAnswers = {sample(QStringLiteral("Zomerblond.zlv"))};
        if (QLatin1String(c.command) == QLatin1String("close box"))
            w->close();
        else
            trigger(c.command);
        // There is exactly one message, under the optimiser's title, and no open dialog; the
        // recipe stays the sample opened above.
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_EQ(fake.messages[0].title, OptiMaischerTitle);
        EXPECT_TRUE(fake.openDialogs.isEmpty());
        EXPECT_EQ(s().recipe.ReceptNaam, QStringLiteral("Herfstbok"));
        EXPECT_TRUE(w->isVisible());
        fake.clear();
    }
    s().app.optimiserBusy = false;
}

TEST_F(WhileOptimising, TheSystemParametersWindowKeepsItsValuesUntilTheRunEnds)
{
    // The window is registered with this session and loaded so that its OK button can be clicked.
    registerWindow(QStringLiteral("frmSysParameters"), session());
    auto *win = windows().load(QStringLiteral("frmSysParameters"));
    ASSERT_NE(win, nullptr);
    s().app.optimiserBusy = true;
    // OK during a run gives one message, leaves StartUp's EersteMaal as it was and keeps the
    // window loaded.
    QTest::mouseClick(win->findChild<QPushButton *>(QStringLiteral("cmdSP_OK")), Qt::LeftButton);
    EXPECT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(zym("StartUp", "EersteMaal"), QStringLiteral("<none>"));
    EXPECT_TRUE(windows().isLoaded(QStringLiteral("frmSysParameters")));

    s().app.optimiserBusy = false;
    // Once the run is over, the same click stores the value.
    QTest::mouseClick(win->findChild<QPushButton *>(QStringLiteral("cmdSP_OK")), Qt::LeftButton);
    EXPECT_EQ(zym("StartUp", "EersteMaal"), QStringLiteral("0"));
}

class OnlineSite : public FileCommandsTest {};

TEST_F(OnlineSite, WritesAMissingLinkFileAndOpensAnExistingOneAsItIs)
{
    const QString link = paths::file(QStringLiteral("URLs/MostariumOnline.url"));
    // The link file is removed so that the command has to write it.
    QFile::remove(link);
    trigger("mnuOpenMostariumOnline");
    // A missing link file is written as an Internet shortcut section with CRLF lines, and the
    // site's address is opened.
    EXPECT_EQ(bytes(link), QByteArray("[InternetShortcut]\r\nURL=") + onlineSiteAddress().toLatin1() + "\r\n");
    EXPECT_EQ(fake.urls, QStringList{onlineSiteAddress()});

    fake.clear();
    // An existing link with another address is opened as it is, not rewritten.
    ASSERT_TRUE(WriteInternetShortCut(link, QStringLiteral("https://example.org/eigen/")));
    trigger("mnuOpenMostariumOnline");
    EXPECT_EQ(fake.urls, QStringList{QStringLiteral("https://example.org/eigen/")});
}

TEST_F(OnlineSite, ALinkFileThatCannotBeWrittenIsReported)
{
    QDir(folder.file(QStringLiteral("URLs"))).removeRecursively();
    // A plain file named URLs stops the folder from being made, so the link file cannot be
    // written.
    QFile blocker(folder.file(QStringLiteral("URLs")));  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    trigger("mnuOpenMostariumOnline");
    // The failure is reported under the handler's name, and no address is opened.
    EXPECT_EQ(fake.prompts(), QStringList{QStringLiteral("Error in mnuOpenMostariumOnline_Click")});
    EXPECT_TRUE(fake.urls.isEmpty());
}

}  // namespace
