// Text files the brewer edits in an editor of his own read as he wrote them,
// whether the editor saved UTF-8 (with or without a byte-order mark) or
// Windows-1252.
#include "core/BierIndeling.h"
#include "core/Cp1252.h"
#include "core/EditedText.h"
#include "core/LinkFiles.h"
#include "core/StyleList.h"

#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace mostarium {
namespace {

using test::TempProgramFolder;
using test::writeFileBytes;

const QString Written = QString::fromUtf8("Bières et Brasseurs — Gaß");

// The text as each kind of editor saves it.
struct Saved {
    const char *editor;
    QByteArray bytes;
};
std::vector<Saved> savedAs(const QString &text)
{
    return {{"UTF-8", text.toUtf8()},
            {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + text.toUtf8()},
            {"Windows-1252", cp1252::encode(text)}};
}

TEST(EditedText, UnicodeWhenValidElseWindows1252)
{
    for (const Saved &s : savedAs(Written)) {
        SCOPED_TRACE(s.editor);
        EXPECT_EQ(decodeEditedText(s.bytes), Written);
    }
    const struct {
        const char *what;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"empty", QByteArray(), QString()},
        {"plain ASCII", "Pils, licht\r\n", QStringLiteral("Pils, licht\r\n")},
        {"a letter beyond Windows-1252", "Grodzisk \xC5\x82", QString::fromUtf8("Grodzisk ł")},
        // Not valid UTF-8: each byte as Windows-1252 has it.
        {"a cut sequence", "caf\xC3", QString::fromUtf8("cafÃ")},
        {"an overlong form", "a\xC0\xAF", QString::fromUtf8("aÀ¯")},
        {"an encoded surrogate", "\xED\xA0\x80", QString::fromUtf8("í\u00A0€")},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", QString::fromUtf8("ô\u0090€€")},
        {"a letter beyond the 16-bit plane", "\xF0\x9F\x8D\xBA", QString::fromUtf8("🍺")},
        {"UTF-8 and Windows-1252 mixed", "\xC3\xA9\xE9", QString::fromUtf8("Ã©é")},
        {"the unassigned bytes", "\x81\x8D", QString(QChar(0x81)) + QChar(0x8D)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decodeEditedText(c.bytes), c.text);
    }
}

TEST(EditedText, AReadFileIsNeverNullAndAMissingOneIs)
{
    TempProgramFolder folder;
    QString text = QStringLiteral("oud");
    EXPECT_EQ(readEditedTextFile(folder.file(QStringLiteral("weg.txt")), text), FileRead::Missing);
    EXPECT_TRUE(text.isNull());
    writeFileBytes(folder.file(QStringLiteral("leeg.txt")), QByteArray());
    EXPECT_EQ(readEditedTextFile(folder.file(QStringLiteral("leeg.txt")), text), FileRead::Ok);
    EXPECT_FALSE(text.isNull());
    EXPECT_TRUE(text.isEmpty());
}

// The style list, the classification and a link file, each saved by every
// kind of editor: the first line's meaning survives a byte-order mark, and
// the letters read as written. The style list keeps its names as the recipe
// file can (a letter beyond Windows-1252 as its nearest).
TEST(EditedText, TheBrewersFilesReadAsWritten)
{
    for (const Saved &s : savedAs(QString::fromUtf8("Bière,— Gaß\r\nGrodziskie ł,rook\r\n"))) {
        SCOPED_TRACE(s.editor);
        TempProgramFolder folder;
        writeFileBytes(folder.file(QStringLiteral("BierSoorten.txt")), s.bytes);
        const bool unicode = QLatin1String(s.editor).startsWith(QLatin1String("UTF-8"));
        EXPECT_EQ(readStyleList().lines,
                  (QStringList{QString::fromUtf8("Bière,— Gaß"),
                               unicode ? QStringLiteral("Grodziskie l,rook") : QStringLiteral("Grodziskie ?,rook")}));
    }
    for (const Saved &s : savedAs(QString::fromUtf8("%Bieren\r\n*Belgi\u00eb\r\n>Trappist — Gaß\r\n!Bières\r\n"))) {
        SCOPED_TRACE(s.editor);
        TempProgramFolder folder;
        const QString path = folder.file(QStringLiteral("BierIndeling.txt"));
        writeFileBytes(path, s.bytes);
        BierIndeling tree;
        ASSERT_EQ(readBierIndeling(path, tree), FileRead::Ok);
        EXPECT_EQ(tree.stop, IndelingStop::None);
        ASSERT_EQ(tree.nodes.size(), 4u);
        EXPECT_EQ(tree.nodes[1].text, QString::fromUtf8("België"));
        EXPECT_EQ(tree.nodes[2].text, QString::fromUtf8("Trappist — Gaß"));
        EXPECT_EQ(tree.nodes[3].text, QString::fromUtf8("Bières"));
    }
    for (const Saved &s : savedAs(QString::fromUtf8("[InternetShortcut]\r\nURL=https://example.org/bières\r\n"))) {
        SCOPED_TRACE(s.editor);
        TempProgramFolder folder;
        const QString path = folder.file(QStringLiteral("Brouwclub.url"));
        writeFileBytes(path, s.bytes);
        const LinkTarget link = ReadInternetShortCut(path);
        EXPECT_TRUE(link.ok()) << link.refusal.toStdString();
        // The letter as the address carries it: its UTF-8 bytes.
        EXPECT_EQ(link.address, QStringLiteral("https://example.org/bi%C3%A8res"));
    }
}

}  // namespace
}  // namespace mostarium
