#pragma once

#include <QString>

#include <memory>
#include <vector>

class TObjFahrerEintrag;
class TObjTagesEintrag;
class TDTCO_Obj_Basis;

/** A node of a view's section tree: text, children and the model entry it shows (not owned). */
class ViewNode
{
public:
    QString Text;
    TObjFahrerEintrag *Fahrer = nullptr;
    TObjTagesEintrag *Tag = nullptr;
    TDTCO_Obj_Basis *Objekt = nullptr; ///< the record a status-file node shows (not owned)
    double Von = 0;                    ///< first begin of a speed day node
    double Bis = 0;                    ///< last end of a speed day node
    bool Expanded = true;

    ViewNode *Add(const QString &text);
    void ClearChildren() { m_children.clear(); }
    int Count() const { return int(m_children.size()); }
    ViewNode *Child(int index) const;
    ViewNode *Parent() const { return m_parent; }
    /** 0 for a top node. */
    int Level() const;
    /** Position among its siblings. */
    int Index() const;
    /** The sibling after / before this node, nullptr at the end. */
    ViewNode *NextSibling() const;
    ViewNode *PrevSibling() const;
    /** The first child whose text begins with `prefix`; nullptr when none. */
    ViewNode *FindChildStartingWith(const QString &prefix) const;

private:
    ViewNode *m_parent = nullptr;
    std::vector<std::unique_ptr<ViewNode>> m_children;
};

/** A section tree: an invisible root whose children are the top nodes. */
class ViewTree
{
public:
    ViewNode *Add(const QString &text) { return m_root.Add(text); }
    void Clear() { m_root.ClearChildren(); }
    int Count() const { return m_root.Count(); }
    ViewNode *Top(int index) const { return m_root.Child(index); }
    ViewNode &Root() { return m_root; }
    const ViewNode &Root() const { return m_root; }
    /** Sets `Expanded` of every node. */
    void SetExpanded(bool on);

private:
    ViewNode m_root;
};
