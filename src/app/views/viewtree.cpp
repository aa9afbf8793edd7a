/*
 * Builds and walks a tree in which a parent owns its children and a child points back to its
 * parent, so positions are worked out on demand instead of stored.
 */
#include "viewtree.h"

ViewNode *ViewNode::Add(const QString &text)
{
    auto node = std::make_unique<ViewNode>();
    node->Text = text;
    // The parent is kept by address, so a node with children must not be moved. The returned
    // pointer stays valid while siblings are added.
    node->m_parent = this;
    m_children.push_back(std::move(node));
    return m_children.back().get();
}

ViewNode *ViewNode::Child(int index) const
{
    return index >= 0 && index < Count() ? m_children[std::size_t(index)].get() : nullptr;
}

int ViewNode::Level() const
{
    // Starting at -1 leaves the invisible root out of the count.
    int level = -1;
    for (const ViewNode *p = m_parent; p; p = p->m_parent)
        ++level;
    return level;
}

int ViewNode::Index() const
{
    if (!m_parent)
        return 0;
    for (int i = 0; i < m_parent->Count(); ++i) {
        if (m_parent->m_children[std::size_t(i)].get() == this)
            return i;
    }
    return -1;
}

ViewNode *ViewNode::NextSibling() const
{
    return m_parent ? m_parent->Child(Index() + 1) : nullptr;
}

ViewNode *ViewNode::PrevSibling() const
{
    // For the first child this asks for index -1, which Child answers with nullptr.
    return m_parent ? m_parent->Child(Index() - 1) : nullptr;
}

ViewNode *ViewNode::FindChildStartingWith(const QString &prefix) const
{
    for (const auto &c : m_children) {
        if (c->Text.startsWith(prefix))
            return c.get();
    }
    return nullptr;
}

void ViewTree::SetExpanded(bool on)
{
    const auto walk = [on](auto &self, ViewNode &n) -> void {
        n.Expanded = on;
        for (int i = 0; i < n.Count(); ++i)
            self(self, *n.Child(i));
    };
    walk(walk, m_root);
}
