/*
 * Parses the classification text into one flat vector of nodes that point to their parent by
 * index. parseBierIndeling cuts the text into lines and hands each one to a Builder. The Builder
 * keeps the index of the current class and subclass, so each marker line knows which node to hang
 * on. When a line cannot be placed, the Builder records why, parseBierIndeling records the 1-based
 * line number, and parsing ends there. readBierIndeling parses only text that was read Ok.
 */
#include "BierIndeling.h"

#include "core/EditedText.h"

#include <algorithm>

namespace mostarium {

namespace {

// Blanks only: a tab is part of the line.
QStringView trimBlanks(QStringView line)
{
    qsizetype from = 0;
    qsizetype to = line.size();
    while (from < to && line[from] == u' ')
        ++from;
    while (to > from && line[to - 1] == u' ')
        --to;
    return line.mid(from, to - from);
}

class Builder {
public:
    explicit Builder(BierIndeling &tree) : m_tree(tree) {}

    // False when the line cannot be placed.
    bool line(QStringView raw)
    {
        const QStringView line = trimBlanks(raw);
        if (line.isEmpty())
            return true;
        // The text after the marker keeps its own leading blanks: "  > Stout " trims to "> Stout",
        // and its rest is " Stout".
        const QString rest = line.mid(1).toString();
        switch (line[0].unicode()) {
        case u'%':
            if (!m_tree.nodes.empty())
                return fail(IndelingStop::SecondRoot);
            // The root's own line text is ignored; the root always gets the fixed text and no
            // parent.
            add(IndelingNode::Kind::Root, QString::fromUtf16(IndelingRootText), -1, false);
            return true;
        case u'*':
            if (m_tree.nodes.empty())
                return fail(IndelingStop::NoRoot);
            // Classes hang on node 0, the root, in file order; clearing m_subclass makes a beer
            // line before this class's first subclass fail with NoSubclass.
            m_class = add(IndelingNode::Kind::Class, rest, 0, false);
            m_subclass = -1;
            return true;
        case u'>':
            if (m_class < 0)
                return fail(IndelingStop::NoClass);
            m_subclass = add(IndelingNode::Kind::Subclass, rest, m_class, true);
            return true;
        case u'!':
            if (m_subclass < 0)
                return fail(IndelingStop::NoSubclass);
            add(IndelingNode::Kind::Beer, rest, m_subclass, false);
            return true;
        default:
            return true;
        }
    }

private:
    bool fail(IndelingStop why)
    {
        m_tree.stop = why;
        return false;
    }

    int add(IndelingNode::Kind kind, const QString &text, int parent, bool sortedPlace)
    {
        const int index = int(m_tree.nodes.size());
        m_tree.nodes.push_back({kind, text, parent, {}});
        if (parent >= 0) {
            // Taken only after push_back, because the push may reallocate nodes and would leave an
            // earlier reference dangling.
            std::vector<int> &siblings = m_tree.nodes[size_t(parent)].children;
            auto at = siblings.end();
            // After the last sibling that does not come later: equal texts keep
            // their file order.
            if (sortedPlace)
                at = std::upper_bound(siblings.begin(), siblings.end(), index, [this](int a, int b) {
                    return indelingLess(m_tree.nodes[size_t(a)].text, m_tree.nodes[size_t(b)].text);
                });
            siblings.insert(at, index);
        }
        return index;
    }

    BierIndeling &m_tree;
    int m_class = -1;
    int m_subclass = -1;  // of the current class
};

}  // namespace

bool indelingLess(const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; }

BierIndeling parseBierIndeling(QStringView text)
{
    BierIndeling tree;
    Builder builder(tree);
    int number = 0;
    qsizetype from = 0;
    while (from < text.size()) {
        // A line ends at CR LF, CR or LF.
        qsizetype end = from;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        // Counted before the call, so the first line is 1 and stopLine names the line that failed.
        ++number;
        if (!builder.line(text.mid(from, end - from))) {
            tree.stopLine = number;
            break;
        }
        from = end;
        // A CR directly followed by LF is one line end; "a\n\rb" gives three lines, the middle one
        // empty.
        if (from < text.size() && text[from] == u'\r')
            ++from;
        if (from < text.size() && text[from] == u'\n')
            ++from;
    }
    return tree;
}

FileRead readBierIndeling(const QString &path, BierIndeling &tree)
{
    QString text;
    const FileRead read = readEditedTextFile(path, text);
    // Any failed read leaves an empty tree, with stop None and stopLine 0, rather than keeping
    // earlier contents.
    tree = read == FileRead::Ok ? parseBierIndeling(text) : BierIndeling{};
    return read;
}

}  // namespace mostarium
