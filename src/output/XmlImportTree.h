#pragma once

// The import's reading of the exchange file: the first RECIPE as a small
// element tree and the readers of its texts. Internal to the XML import.

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace mostarium::xmlimport {

// Most tools that declare ISO-8859-1 write Windows-1252: its printable
// characters sit where ISO-8859-1 has control codes.
QString mapC1(QString t);

// The first RECIPE of a document: its elements with their names and text,
// all the import reads.
class RecipeTree {
public:
    struct Node {
        QString name;
        int parent = -1;
        int place = 0;              // among the parent's element children
        std::vector<int> children;  // element children
        // Text and element children in document order (text when child < 0).
        std::vector<std::pair<int, QString>> content;
    };

    int open(const QString &name, int parent)
    {
        const int i = int(m_nodes.size());
        Node n;
        n.name = name;
        n.parent = parent;
        if (parent >= 0) {
            Node &p = m_nodes[std::size_t(parent)];
            n.place = int(p.children.size());
            p.children.push_back(i);
            p.content.emplace_back(i, QString());
        }
        m_nodes.push_back(std::move(n));
        return i;
    }
    void addText(int node, QStringView text) { m_nodes[std::size_t(node)].content.emplace_back(-1, text.toString()); }
    const Node &node(int i) const { return m_nodes[std::size_t(i)]; }
    bool empty() const { return m_nodes.empty(); }
    int size() const { return int(m_nodes.size()); }

    // The text of the node and all it holds, in document order.
    void appendText(int i, QString &out) const
    {
        for (const auto &[c, t] : node(i).content) {
            if (c < 0)
                out += t;
            else
                appendText(c, out);
        }
    }

private:
    std::vector<Node> m_nodes;
};

// An element of the tree, or none.
class Element {
public:
    Element() = default;
    Element(const RecipeTree *t, int i) : m_t(t), m_i(i) {}
    bool isNull() const { return !m_t || m_i < 0; }

    Element firstChildElement(const QString &name) const
    {
        if (isNull())
            return {};
        return childFrom(m_i, 0, name);
    }
    Element nextSiblingElement(const QString &name) const
    {
        if (isNull() || m_t->node(m_i).parent < 0)
            return {};
        return childFrom(m_t->node(m_i).parent, m_t->node(m_i).place + 1, name);
    }
    QString text() const
    {
        QString out;
        if (!isNull())
            m_t->appendText(m_i, out);
        return out;
    }

private:
    Element childFrom(int parent, int from, const QString &name) const
    {
        const std::vector<int> &c = m_t->node(parent).children;
        for (std::size_t k = std::size_t(from); k < c.size(); ++k)
            if (m_t->node(c[k]).name == name)
                return {m_t, c[k]};
        return {};
    }

    const RecipeTree *m_t = nullptr;
    int m_i = -1;
};

Element child(const Element &parent, const char *name);

// The text as the recipe keeps it.
std::optional<QString> text(const Element &parent, const char *name);

QString textOr(const Element &parent, const char *name);

// All `item` children of all `group` children of `parent`, in document order.
std::vector<Element> items(const Element &parent, const char *group, const char *item);

}  // namespace mostarium::xmlimport
