#include "xml_fixtures.h"

#include "output/XmlDocumentBounds.h"
#include "output/XmlImport.h"
#include "output/XmlMarkupCount.h"

#include <QXmlStreamReader>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace mostarium::test {
namespace {

// A character of the text under count: each comparison and each conversion
// of one counts as a read, as does each character the standard library's
// searches on a view of them look at (through the traits below).
struct CountedChar {
    char16_t c;
    CountedChar() = default;
    constexpr CountedChar(char x) : c(char16_t(static_cast<unsigned char>(x))) {}
    explicit operator char32_t() const { return ++reads, c; }
    friend bool operator==(CountedChar a, CountedChar b) { return ++reads, a.c == b.c; }
    static inline std::size_t reads = 0;
};

}  // namespace
}  // namespace mostarium::test

template <>
struct std::char_traits<mostarium::test::CountedChar> {
    using char_type = mostarium::test::CountedChar;
    using int_type = std::uint_least32_t;
    using off_type = std::streamoff;
    using pos_type = std::streampos;
    using state_type = std::mbstate_t;
    using comparison_category = std::strong_ordering;

    static void assign(char_type &a, const char_type &b) noexcept { a = b; }
    static bool eq(char_type a, char_type b) { return a == b; }
    static bool lt(char_type a, char_type b) { return ++char_type::reads, a.c < b.c; }
    static int compare(const char_type *a, const char_type *b, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i)
            if (!(a[i] == b[i]))
                return a[i].c < b[i].c ? -1 : 1;
        return 0;
    }
    static std::size_t length(const char_type *s)
    {
        std::size_t n = 0;
        while (!(s[n] == char_type(0)))
            ++n;
        return n;
    }
    static const char_type *find(const char_type *s, std::size_t n, const char_type &a)
    {
        for (std::size_t i = 0; i < n; ++i)
            if (s[i] == a)
                return s + i;
        return nullptr;
    }
    static char_type *move(char_type *to, const char_type *from, std::size_t n)
    {
        return static_cast<char_type *>(std::memmove(to, from, n * sizeof(char_type)));
    }
    static char_type *copy(char_type *to, const char_type *from, std::size_t n)
    {
        return static_cast<char_type *>(std::memcpy(to, from, n * sizeof(char_type)));
    }
    static char_type *assign(char_type *s, std::size_t n, char_type a)
    {
        for (std::size_t i = 0; i < n; ++i)
            s[i] = a;
        return s;
    }
    static int_type to_int_type(char_type c) noexcept { return c.c; }
    static char_type to_char_type(int_type i) noexcept
    {
        char_type c;
        c.c = char16_t(i);
        return c;
    }
    static bool eq_int_type(int_type a, int_type b) noexcept { return a == b; }
    static int_type eof() noexcept { return 0xFFFFFFFF; }
    static int_type not_eof(int_type i) noexcept { return i == eof() ? 0 : i; }
};

// A name's hash reads its characters too.
template <>
struct std::hash<std::basic_string_view<mostarium::test::CountedChar>> {
    std::size_t operator()(std::basic_string_view<mostarium::test::CountedChar> v) const noexcept
    {
        std::size_t h = 1469598103934665603ull;
        for (const mostarium::test::CountedChar c : v)
            h = (h ^ char32_t(c)) * 1099511628211ull;
        return h;
    }
};

namespace mostarium::test {
namespace {

const QString misplaced = QStringLiteral("Het document heeft een DOCTYPE binnen of na het hoofdelement.");
const QString second = QStringLiteral("Het document heeft meer dan één DOCTYPE.");
const QString grows = QStringLiteral("De entiteiten van het document groeien uit tot meer dan 1 MB tekst.");
const QString deep = QStringLiteral("De entiteiten van het document zijn dieper genest dan 8 niveaus.");
const QString parameter = QStringLiteral("De DTD van het document gebruikt parameterentiteiten.");

QByteArray doc(const QByteArray &subset, const QByteArray &body)
{
    return "<!DOCTYPE r [" + subset + "]><r>" + body + "</r>";
}

const QByteArray text4000 = "<!ENTITY e \"" + QByteArray(4000, 'x') + "\">";

TEST(XmlDocumentBounds, OneDoctypeBeforeTheRootAndEveryReferenceAfterIt)
{
    const struct {
        const char *what;
        QByteArray doc;
        QString reason;  // empty: accepted
        qsizetype line = 0, column = 0;
    } cases[] = {
        {"a DTD before the root", doc("<!ENTITY n \"Noel\">", "&n;"), {}},
        {"DOCTYPE text in a comment or CDATA after it",
         doc("<!ENTITY n \"Noel\">", "<![CDATA[<!DOCTYPE r>]]>") + "<!-- <!DOCTYPE r> -->",
         {}},
        {"in the root", "<r><x/><!DOCTYPE r></r>", misplaced, 1, 7},
        {"after the root", "<r/>\n <!DOCTYPE r>", misplaced, 2, 1},
        {"a DTD, the root, then a second DTD", doc({}, {}) + "<!DOCTYPE r>", misplaced, 1, 22},
        {"a second before the root", "<!DOCTYPE r><!DOCTYPE r><r/>", second, 1, 12},
        {"60,000 references to 4,000 characters, then a second DTD",
         doc(text4000, QByteArray("&e;").repeated(60000)) + "<!DOCTYPE r [<!ENTITY f \"y\">]>", misplaced},
        {"references in an attribute of the root",
         "<!DOCTYPE r [" + text4000 + "]><r a=\"" + QByteArray("&e;").repeated(300) + "\"/>", grows},
        {"references after the root", doc(text4000, {}) + QByteArray("&e;").repeated(300), grows},
        // Where e is referred to, the reader would declare f of 4,000
        // characters.
        {"a DTD in an entity's text",
         doc("<!ENTITY e \"<!DOCTYPE q [<!ENTITY f '" + QByteArray(4000, 'y') + "'>]>\">",
             "&e;" + QByteArray("&f;").repeated(60000)),
         QStringLiteral("Een entiteit van het document bevat een DOCTYPE."), 1, 25},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<XmlRefusal> r = xmlBoundsRefusal(c.doc);
        if (c.reason.isEmpty()) {
            EXPECT_FALSE(r) << qPrintable(r->reason);
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(r->reason, c.reason);
        if (c.line) {
            EXPECT_EQ(r->line, c.line);
            EXPECT_EQ(r->column, c.column);
        }
    }
}

// The import answers a second DTD after the recipe with its own reason, before
// the reader expands the references in front of it.
TEST(XmlDocumentBounds, ADoctypeAfterTheRecipeIsRefusedWithTheLoadMessage)
{
    QByteArray file = "<!DOCTYPE RECIPES [" + text4000 + "]>" + xml::Recipe().bytes();
    file.insert(file.indexOf("</NOTES>"), QByteArray("&e;").repeated(60000));
    file += "<!DOCTYPE RECIPES>";
    const XmlImportResult r = importXmlRecipe(file, QStringLiteral("dubbel.xml"));
    ASSERT_EQ(int(r.outcome), int(XmlImportResult::Outcome::LoadFailed));
    EXPECT_TRUE(r.message.contains(QStringLiteral("Error #: 1: ") + misplaced + QStringLiteral("\r\n")))
        << qPrintable(r.message);
}

// `name`1 of plain text, `name`2 referring to `name`1, and so on up to
// `name``height`.
QByteArray chain(const QByteArray &name, int height)
{
    QByteArray d = "<!ENTITY " + name + "1 \"t\">";
    for (int i = 2; i <= height; ++i)
        d += "<!ENTITY " + name + QByteArray::number(i) + " \"&" + name + QByteArray::number(i - 1) + ";\">";
    return d;
}

// The depth of an entity is the longest path below it, whichever path first
// reaches it and whether it was counted before.
TEST(XmlDocumentBounds, EntitiesNestAtMostEightDeepOnEveryPath)
{
    const struct {
        const char *what;
        QByteArray subset, body;
        bool refused;
    } cases[] = {
        {"a chain of 8", chain("x", 8), "&x8;", false},
        {"a chain of 9", chain("x", 9), "&x9;", true},
        // a refers to x6 (x6 three deep) and then to b, through which x6 is
        // four deep.
        {"reached shallow first, then deeper: 8", chain("x", 6) + "<!ENTITY b \"&x6;\"><!ENTITY a \"&x6;&b;\">", "&a;",
         false},
        {"reached shallow first, then deeper: 9", chain("x", 7) + "<!ENTITY b \"&x7;\"><!ENTITY a \"&x7;&b;\">", "&a;",
         true},
        {"reached deep first, then shallower: 9", chain("x", 7) + "<!ENTITY b \"&x7;\"><!ENTITY a \"&b;&x7;\">", "&a;",
         true},
        // x7 is counted from the text, then reached again two deeper.
        {"counted from the text, then through two entities: 9",
         chain("x", 7) + "<!ENTITY b \"&x7;\"><!ENTITY c \"&b;\">", "&x7;&c;", true},
        {"counted through two entities, then from the text: 8",
         chain("x", 6) + "<!ENTITY b \"&x6;\"><!ENTITY c \"&b;\">", "&c;&x6;", false},
        // a's depth is that of its deeper branch, not of the first.
        {"counted with a shallow first branch, then referred to deeper: 9",
         chain("x", 7) + "<!ENTITY s \"t\"><!ENTITY a \"&s;&x7;\"><!ENTITY d \"&a;\">", "&a;&d;", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<XmlRefusal> r = xmlBoundsRefusal(doc(c.subset, c.body));
        if (!c.refused) {
            EXPECT_FALSE(r) << qPrintable(r->reason);
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(r->reason, deep);
    }
}

// Wherever "%" stands in a declaration but in an attribute default, it is
// refused where it stands.
TEST(XmlDocumentBounds, AParameterEntityIsRefusedAtItsPercentSign)
{
    const struct {
        const char *what;
        QByteArray subset;
        bool refused;
    } cases[] = {
        {"declared", "<!ENTITY e \"x\"><!ENTITY % p \"x\">", true},
        {"declared without a blank", "<!ENTITY %p \"x\">", true},
        {"referred to between declarations", "<!ENTITY e \"x\">%p;", true},
        {"referred to in an entity's text", "<!ENTITY e \"a%p;\">", true},
        {"referred to in an attribute list", "<!ATTLIST r a CDATA %p;>", true},
        {"a percent sign in an attribute default", "<!ATTLIST r a CDATA \"50%\">", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray d = doc(c.subset, {});
        const std::optional<XmlRefusal> r = xmlBoundsRefusal(d);
        if (!c.refused) {
            EXPECT_FALSE(r) << qPrintable(r->reason);
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(r->reason, parameter);
        EXPECT_EQ(r->line, 1);
        EXPECT_EQ(r->column, d.indexOf('%'));
    }
}

// The pass's reads of `doc` (UTF-8), counted by the characters it reads
// through: its comparisons and the standard library's searches.
struct CountedPass {
    std::optional<XmlRefusal> refusal;
    std::size_t reads = 0;
};

CountedPass countedPass(const QByteArray &doc)
{
    const std::vector<CountedChar> text(doc.begin(), doc.end());
    CountedChar::reads = 0;
    CountedPass c;
    c.refusal = xmlbounds::MarkupCount<CountedChar>({text.data(), text.size()}, true).refusal();
    c.reads = CountedChar::reads;
    return c;
}

// Counting the references reads no text twice: the work grows with the
// number of entities, not with its square, also where an entity's text is
// followed by megabytes without a reference.
TEST(XmlDocumentBounds, CountingTheReferencesGrowsLinearlyWithTheEntities)
{
    const auto name = [](const char *prefix, int i) { return prefix + QByteArray::number(i).rightJustified(6, '0'); };
    const struct {
        const char *what;
        std::function<QByteArray(int)> doc;
    } shapes[] = {
        {"distinct entities, each referred to once",
         [&](int n) {
             QByteArray subset, body;
             for (int i = 0; i < n; ++i) {
                 subset += "<!ENTITY " + name("e", i) + " \"tekst\">";
                 body += "&" + name("e", i) + ";";
             }
             return doc(subset, body);
         }},
        {"each referring to one of its own",
         [&](int n) {
             QByteArray subset, body;
             for (int i = 0; i < n; ++i) {
                 subset += "<!ENTITY " + name("a", i) + " \"voor &" + name("b", i) + "; na\"><!ENTITY " + name("b", i)
                           + " \"tekst\">";
                 body += "&" + name("a", i) + ";";
             }
             return doc(subset, body);
         }},
    };
    for (const auto &s : shapes) {
        SCOPED_TRACE(s.what);
        std::size_t previous = 0;
        for (const int n : {500, 1000, 2000}) {
            SCOPED_TRACE(n);
            const QByteArray d = s.doc(n);
            const CountedPass c = countedPass(d);
            EXPECT_FALSE(c.refusal) << qPrintable(c.refusal->reason);
            EXPECT_LE(c.reads, std::size_t(16 * d.size()));
            if (previous) {
                EXPECT_LE(double(c.reads) / double(previous), 2.1);
            }
            previous = c.reads;
        }
    }
}

// A recipe file with the DTD `subset` and `extra` after its recipe.
QByteArray recipeWithDtd(const QByteArray &subset, const QByteArray &extra)
{
    const QByteArray recipe = xml::Recipe().bytes();
    const qsizetype end = recipe.indexOf("</RECIPES>");
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE RECIPES [" + subset + "]>\n" + recipe.left(end) + extra
           + recipe.mid(end);
}

// `subset` padded with blanks so that its DOCTYPE is `length` characters.
QByteArray dtdOfLength(const QByteArray &subset, qsizetype length)
{
    const qsizetype around = qsizetype(sizeof("<!DOCTYPE RECIPES []>")) - 1;
    return subset + QByteArray(length - around - subset.size(), ' ');
}

// What each shape of DTD may make the reader do is bounded by the document:
// its length, and the attributes it declares times the elements they are
// looked up for. Each shape is answered, the pass reads each character a few
// times, and an accepted file gives the reader's elements at most
// MaxXmlDeclaredAttributeUses defaults, counted from what the reader gives.
TEST(XmlDocumentBounds, WhatADtdMakesTheReaderDoIsBoundedByTheDocument)
{
    const auto attlist = [](const char *element, int count, const char *dflt = "\"v\"") {
        QByteArray d = QByteArray("<!ATTLIST ") + element;
        for (int i = 0; i < count; ++i)
            d += " x" + QByteArray::number(i) + " CDATA " + dflt;
        return d + ">";
    };
    int recipeElements = 0;
    for (QXmlStreamReader reader(xml::Recipe().bytes()); !reader.atEnd();)
        recipeElements += reader.readNext() == QXmlStreamReader::StartElement;
    // The `<a/>` that 64 declared attributes leave room for beside the recipe.
    const int room = int(MaxXmlDeclaredAttributeUses / 64) - recipeElements;
    const QByteArray fill = QByteArray("<a/>").repeated(room);
    const QByteArray elementsEntity = "<!ENTITY e \"" + QByteArray("<a/>").repeated(100) + "\">";
    const int nesting = int(MaxXmlDtdText - 60) / 2;
    const QByteArray brackets =
        "<!ELEMENT a " + QByteArray(nesting, '(') + "b" + QByteArray(nesting, ')') + "><!ELEMENT b EMPTY>";
    QByteArray entities;
    for (int i = 0; entities.size() < MaxXmlDtdText - 100; ++i)
        entities += "<!ENTITY e" + QByteArray::number(i).rightJustified(6, '0') + " \"x\">";
    const QString longer = QStringLiteral("De DTD van het document beslaat meer dan 256 kB tekst.");
    const QString uses64 =
        QStringLiteral("Het document heeft meer dan 15625 elementen bij de 64 attributen die zijn DTD declareert.");
    const struct {
        const char *what;
        QByteArray doc;
        QString reason;         // empty: accepted
        QByteArray where = {};  // the text the refusal points at, its last in the file; empty: the DOCTYPE
    } cases[] = {
        {"64 defaults of an element, as many of it as they leave room for", recipeWithDtd(attlist("a", 64), fill), {}},
        {"64 defaults of an element, one of it more", recipeWithDtd(attlist("a", 64), fill + "<a/>"), uses64, "<a/>"},
        {"64 defaults of another element", recipeWithDtd(attlist("b", 64), fill + "<a/>"), uses64, "<a/>"},
        {"64 attributes without a default", recipeWithDtd(attlist("a", 64, "#IMPLIED"), fill + "<a/>"), uses64, "<a/>"},
        {"one default, 50,000 elements", recipeWithDtd(attlist("a", 1), QByteArray("<a/>").repeated(50000)), {}},
        {"64 defaults and an entity of 100 elements referred to",
         recipeWithDtd(attlist("a", 64) + elementsEntity, QByteArray("&e;").repeated(room / 100 + 1)), uses64, "&e;"},
        {"nested brackets filling the DTD", recipeWithDtd(dtdOfLength(brackets, MaxXmlDtdText), "<a><b/></a>"), {}},
        {"nested brackets one past", recipeWithDtd(dtdOfLength(brackets, MaxXmlDtdText + 1), "<a><b/></a>"), longer},
        {"declared entities filling the DTD", recipeWithDtd(dtdOfLength(entities, MaxXmlDtdText), "&e000001;"), {}},
        {"declared entities one past", recipeWithDtd(dtdOfLength(entities, MaxXmlDtdText + 1), "&e000001;"), longer},
        {"a DOCTYPE that does not end", "<!DOCTYPE RECIPES [" + QByteArray(MaxXmlDtdText, ' '), longer},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const CountedPass counted = countedPass(c.doc);
        EXPECT_LE(counted.reads, std::size_t(16 * c.doc.size()));
        const std::optional<XmlRefusal> r = xmlBoundsRefusal(c.doc);
        EXPECT_EQ(bool(r), bool(counted.refusal));
        const XmlImportResult imported = importXmlRecipe(c.doc, QStringLiteral("dtd.xml"));
        if (c.reason.isEmpty()) {
            EXPECT_FALSE(r) << qPrintable(r->reason);
            EXPECT_TRUE(imported.ok()) << qPrintable(imported.message);
            qsizetype defaults = 0;
            for (QXmlStreamReader reader(c.doc); !reader.atEnd();)
                if (reader.readNext() == QXmlStreamReader::StartElement)
                    defaults += reader.attributes().size();
            EXPECT_LE(defaults, MaxXmlDeclaredAttributeUses);
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(r->reason, c.reason);
        const qsizetype at = c.where.isEmpty() ? c.doc.indexOf("<!DOCTYPE") : c.doc.lastIndexOf(c.where);
        EXPECT_EQ(r->line, c.doc.left(at).count('\n') + 1);
        const qsizetype lineStart = c.doc.lastIndexOf('\n', at - 1) + 1;
        EXPECT_EQ(r->column, QString::fromUtf8(c.doc.mid(lineStart, at - lineStart)).size());
        EXPECT_EQ(int(imported.outcome), int(XmlImportResult::Outcome::LoadFailed));
        EXPECT_TRUE(imported.message.contains(QStringLiteral("Error #: 1: ") + c.reason + QStringLiteral("\r\n")))
            << qPrintable(imported.message);
    }
}

}  // namespace
}  // namespace mostarium::test
