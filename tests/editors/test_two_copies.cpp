// Two copies of the program with one recipe file open, as two processes:
// each copy is this test program started again to run ProgramCopy, its own
// session, main window and dialogs, taking commands on standard input. The
// notes and the tasting words are written into the file at once; what one
// copy stored there the other does not undo unasked.
#include "open_dialog_fixture.h"

#include "core/RecipeFile.h"

#include <QPlainTextEdit>
#include <QDeadlineTimer>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace mostarium;
using namespace mostarium::test;

namespace {

// One line a copy answers with: a question it asked, or the end of a command.
constexpr char Asked[] = "copy asked: ";
constexpr char Done[] = "copy done";
// Said by a copy whose question stands open after "hold", until it reads a line.
constexpr char Waits[] = "copy waits";

class ProgramCopy : public OpenDialogTest {
protected:
    ProgramCopy() { QDir(folder.path()).mkpath(QStringLiteral("temp")); }  // as start-up makes it

    // Runs one command as the brewer would through the windows:
    //   answer Ja|Nee        the answer to the next question
    //   hold                 the next question stays open until a line comes on the input
    //   open <path>          File, Open
    //   notes [<line>]       the notes dialog, <line> typed on a line of its own at the end, OK
    //   words [<scale> <p>]  the tasting dialog, the bar hsbKM_<scale> to position p, Opslaan, Klaar
    //   look                 the tasting dialog opened and closed with Klaar
    //   save                 File, Save
    void run(const QString &command)
    {
        const QString verb = command.section(u' ', 0, 0), arg = command.section(u' ', 1);
        if (verb == QLatin1String("answer")) {
            fake.msgAnswers.push_back(arg == QLatin1String("Ja") ? mb::Yes : mb::No);
            return;
        }
        if (verb == QLatin1String("hold")) {
            fake.whileMsgBoxOpen.push_back([this] {
                std::printf("%s\n", Waits);
                std::fflush(stdout);
                if (input)
                    input->readLine();
            });
            return;
        }
        if (verb == QLatin1String("open")) {
            EXPECT_TRUE(fc->openFile(arg));
        } else if (verb == QLatin1String("notes")) {
            QWidget *d = open("mnuAantekeningen", "frmAantekeningen");
            auto *t = in<QPlainTextEdit>(d, QStringLiteral("txtAantekeningen"));
            if (t && !arg.isEmpty()) {
                t->setFocus();
                t->moveCursor(QTextCursor::End);
                QTest::keyClick(t, Qt::Key_Return);
                QTest::keyClicks(t, arg);
            }
            press(d, "cmdAanT_OK");
        } else if (verb == QLatin1String("words") || verb == QLatin1String("look")) {
            QWidget *d = open("mnuKenmerken", "frmKenmerken");
            const QStringList scale = arg.split(u' ', Qt::SkipEmptyParts);
            if (scale.size() == 2) {
                const QString bar = QStringLiteral("hsbKM_") + scale[0];
                if (auto *b = d ? d->findChild<QScrollBar *>(bar, Qt::FindChildrenRecursively) : nullptr)
                    b->setValue(scale[1].toInt());
                else
                    ADD_FAILURE() << qPrintable(bar);
            }
            if (verb == QLatin1String("words"))
                press(d, "cmdKM_OpSlaan");
            press(d, "cmdKM_Annuleren");
        } else if (verb == QLatin1String("save")) {
            trigger("mnuOpslaan");
        } else {
            ADD_FAILURE() << "no such command: " << qPrintable(command);
        }
        for (const QString &p : fake.prompts())
            std::printf("%s%s\n", Asked, p.toUtf8().toPercentEncoding().constData());
        fake.clear();
    }

    QFile *input = nullptr;  // the commands
};

// Not a test of its own: the copy that CopiesOnOneRecipe starts, twice.
TEST_F(ProgramCopy, DISABLED_FollowsTheCommandsOnItsInput)
{
    if (qEnvironmentVariable("MOSTARIUM_PROGRAM_COPY") != QLatin1String("1"))
        GTEST_SKIP() << "runs only as a copy that CopiesOnOneRecipe starts";
    QFile input;
    ASSERT_TRUE(input.open(stdin, QIODevice::ReadOnly));
    this->input = &input;
    for (QByteArray line = input.readLine(); !line.isEmpty(); line = input.readLine()) {
        run(QString::fromUtf8(line.trimmed()));
        std::printf("%s\n", Done);
        std::fflush(stdout);
    }
}

// A copy of the program as its own process.
class Copy {
public:
    Copy()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("GTEST_OUTPUT"));
        env.insert(QStringLiteral("MOSTARIUM_PROGRAM_COPY"), QStringLiteral("1"));
        m_p.setProcessEnvironment(env);
        m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_also_run_disabled_tests"),
                   QStringLiteral("--gtest_filter=ProgramCopy.DISABLED_FollowsTheCommandsOnItsInput")});
        EXPECT_TRUE(m_p.waitForStarted(30000));
    }
    ~Copy()
    {
        m_p.closeWriteChannel();
        if (!m_p.waitForFinished(60000)) {
            m_p.kill();
            m_p.waitForFinished();
            ADD_FAILURE() << "the copy did not end";
        }
        EXPECT_EQ(m_p.exitCode(), 0) << "the copy's own checks failed";
    }
    Copy(const Copy &) = delete;
    Copy &operator=(const Copy &) = delete;

    // Runs `command` in the copy; the questions it asked.
    QStringList run(const QString &command)
    {
        m_p.write(command.toUtf8() + '\n');
        return answer(command, Done);
    }
    // Runs `command` in the copy up to its question, which stays open (after
    // "hold") until goOn.
    void runUpToTheQuestion(const QString &command)
    {
        m_p.write(command.toUtf8() + '\n');
        answer(command, Waits);
    }
    // The question held open is answered; the questions the command asked.
    QStringList goOn()
    {
        m_p.write("\n");
        return answer(QStringLiteral("the held question"), Done);
    }

private:
    // Reads the copy's lines up to `end`; the questions among them.
    QStringList answer(const QString &command, const char *end)
    {
        QStringList asked;
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            if (!m_p.canReadLine() && !m_p.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
                break;
            while (m_p.canReadLine()) {
                const QByteArray line = m_p.readLine().trimmed();
                if (line == end)
                    return asked;
                if (line.startsWith(Asked))
                    asked << QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(qsizetype(sizeof Asked) - 1)));
            }
        }
        ADD_FAILURE() << "no answer from the copy to " << qPrintable(command);
        return asked;
    }

    QProcess m_p;
};

}  // namespace

// Copy B opens the recipe, then copy A; A stores, then B. Whatever B leaves
// as it showed it keeps A's words; what B changed over A's asks first, and
// Nee keeps the file; a key A did not touch takes B's change unasked. Each
// copy's own writes ask it nothing, while a save of B still asks about A's.
TEST(CopiesOnOneRecipe, ACopyNeverUndoesTheOthersStoredWordsUnasked)
{
    enum Asks { Nothing, Notes, Words, Save };
    struct Step {
        char copy;
        const char *command;
        Asks asks = Nothing;
        const char *answer = "Nee";
    };
    struct Case {
        const char *what;
        std::vector<Step> steps;
        QList<std::pair<const char *, QByteArray>> holds;  // keys of the file afterwards
        bool lastStepKeepsTheFile;
    };
    const QByteArray notes = "Decoctie: een kwart van het beslag apart koken. Dunbier van de naloop na de omslag.";
    const Case cases[] = {
        {"B's notes OK without an edit",
         {{'A', "notes van A"}, {'B', "notes"}},
         {{"Aantekening", notes + "  van A"}},
         true},
        {"B's edited notes, Nee",
         {{'A', "notes van A"}, {'B', "notes van B", Notes}},
         {{"Aantekening", notes + "  van A"}},
         true},
        {"B's edited notes, Ja",
         {{'A', "notes van A"}, {'B', "notes van B", Notes, "Ja"}},
         {{"Aantekening", notes + "  van B"}},
         false},
        {"B's own notes twice, A's words between",
         {{'B', "notes eerste"}, {'A', "words Kleur 4"}, {'B', "notes tweede"}},
         {{"Aantekening", notes + "  eerste  tweede"}, {"Kleur", "goud"}},
         false},
        {"B's words stored unchanged",
         {{'A', "words Kleur 4"}, {'B', "words"}},
         {{"Kleur", "goud"}, {"Body", "tamelijk vol"}},
         true},
        {"B's changed colour, Nee", {{'A', "words Kleur 4"}, {'B', "words Kleur 8", Words}}, {{"Kleur", "goud"}}, true},
        {"B's other word goes in, A's stays; B's save still asks",
         {{'A', "words Kleur 4"}, {'B', "words Body 6"}, {'B', "save", Save}},
         {{"Kleur", "goud"}, {"Body", "vol"}},
         true},
        {"B's tasting dialog opened over A's carbonation",
         {{'A', "words Koolzuur 6"}, {'B', "look"}},
         {{"Koolzuur", "veel"}},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Herfstbok.zlv"));
        writeFileBytes(path, fileBytes(QStringLiteral(MOSTARIUM_SOURCE_DIR "/resources/Recepten/Herfstbok.zlv")));
        Copy a, b;
        EXPECT_TRUE(b.run(QStringLiteral("open ") + path).isEmpty());
        EXPECT_TRUE(a.run(QStringLiteral("open ") + path).isEmpty());
        QByteArray before;
        for (const Step &step : c.steps) {
            Copy &copy = step.copy == 'A' ? a : b;
            before = fileBytes(path);
            copy.run(QStringLiteral("answer ") + QLatin1String(step.answer));
            const QStringList asked = copy.run(QLatin1String(step.command));
            const QStringList expected = step.asks == Notes   ? QStringList{notesChangedOnDiskQuestion(path)}
                                         : step.asks == Words ? QStringList{kenmerkenChangedOnDiskQuestion(path)}
                                         : step.asks == Save  ? QStringList{changedOnDiskQuestion(path)}
                                                              : QStringList{};
            EXPECT_EQ(asked, expected) << step.copy << ": " << step.command;
        }
        EXPECT_TRUE(!c.lastStepKeepsTheFile || fileBytes(path) == before) << "the last step changed the file";
        for (const auto &[key, value] : c.holds) {
            const QString section = QLatin1String(key) == QLatin1String("Aantekening") ? QStringLiteral("Aantekeningen")
                                                                                       : QStringLiteral("Kenmerken");
            EXPECT_EQ(ReadINI(path, section, QLatin1String(key), QString()), QString::fromLatin1(value)) << key;
        }
    }
}

// B's notes over A's ask; while B's question stands open, A stores a tasting
// word. B's Ja writes its notes over the file as A left it: A's word stays.
TEST(CopiesOnOneRecipe, AWordStoredWhileTheOtherCopyAsksStaysAfterItsJa)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Herfstbok.zlv"));
    writeFileBytes(path, fileBytes(QStringLiteral(MOSTARIUM_SOURCE_DIR "/resources/Recepten/Herfstbok.zlv")));
    const QString notes = ReadINI(path, QStringLiteral("Aantekeningen"), QStringLiteral("Aantekening"), QString());
    Copy a, b;
    EXPECT_TRUE(b.run(QStringLiteral("open ") + path).isEmpty());
    EXPECT_TRUE(a.run(QStringLiteral("open ") + path).isEmpty());
    EXPECT_TRUE(a.run(QStringLiteral("notes van A")).isEmpty());
    b.run(QStringLiteral("answer Ja"));
    b.run(QStringLiteral("hold"));
    b.runUpToTheQuestion(QStringLiteral("notes van B"));
    EXPECT_TRUE(a.run(QStringLiteral("words Kleur 4")).isEmpty());
    EXPECT_EQ(b.goOn(), QStringList{notesChangedOnDiskQuestion(path)});
    EXPECT_EQ(ReadINI(path, QStringLiteral("Aantekeningen"), QStringLiteral("Aantekening"), QString()),
              notes + QStringLiteral("  van B"));
    EXPECT_EQ(ReadINI(path, QStringLiteral("Kenmerken"), QStringLiteral("Kleur"), QString()), QStringLiteral("goud"));
}
