#pragma once
// Intrusive tree links. A node class T derives from TTreeNode<T>; the links point at T
// objects. The tree owns nothing: unlinking destroys nothing. No locking; users serialise
// changes to one tree.
template <class T>
class TTreeNode {
 public:
  TTreeNode() = default;
  // Copies the four links as they are, without relinking anything.
  TTreeNode(const TTreeNode&) = default;
  TTreeNode& operator=(const TTreeNode&) = default;
  TTreeNode& operator=(TTreeNode&&) = default;

  // Moves `child` to the front of this node's children. A child that is this node or one
  // of its ancestors is left detached (it was removed from its parent first): no cycles.
  void AddChild(T* child) { Link(Self(), child, false); }
  // As AddChild, the child becoming the last child.
  void AddChildAtEnd(T* child) { Link(Self(), child, true); }
  // Moves this node to the front of `parent`'s children; left detached when `parent` is
  // this node or one of its descendants.
  void AddAsChildTo(T* parent) { Link(parent, Self(), false); }
  void AddAsLastChildTo(T* parent) { Link(parent, Self(), true); }

  // Unlinks this node from its parent and siblings; its children stay with it.
  void RemoveFromParent() {
    if (!m_Parent) return;
    if (m_Prev) {
      Node(m_Prev)->m_Next = m_Next;
      if (m_Next) Node(m_Next)->m_Prev = m_Prev;
    } else {
      Node(m_Parent)->m_Child = m_Next;
      if (m_Next) Node(m_Next)->m_Prev = nullptr;
    }
    m_Parent = m_Prev = m_Next = nullptr;
  }
  void RemoveChild(T* child) {
    if (child) Node(child)->RemoveFromParent();
  }

  bool IsLeaf() const { return m_Child == nullptr; }
  bool IsRoot() const { return m_Parent == nullptr; }
  // True when this node is a proper ancestor of `node`.
  bool IsParentOf(const T* node) const {
    if (!node || Node(node) == this || !m_Child) return false;
    for (const T* p = Node(node)->m_Parent; p; p = Node(p)->m_Parent)
      if (Node(p) == this) return true;
    return false;
  }

  T* GetParent() const { return m_Parent; }
  T* GetChild() const { return m_Child; }
  T* GetPrev() const { return m_Prev; }
  T* GetNext() const { return m_Next; }
  void SetParent(T* v) { m_Parent = v; }
  void SetChild(T* v) { m_Child = v; }
  void SetPrev(T* v) { m_Prev = v; }
  void SetNext(T* v) { m_Next = v; }

 private:
  static TTreeNode* Node(T* t) { return static_cast<TTreeNode*>(t); }
  static const TTreeNode* Node(const T* t) { return static_cast<const TTreeNode*>(t); }
  T* Self() { return static_cast<T*>(this); }

  static void Link(T* parent, T* child, bool atEnd) {
    if (!parent || !child) return;
    TTreeNode* c = Node(child);
    c->RemoveFromParent();
    for (T* p = parent; p; p = Node(p)->m_Parent)
      if (p == child) return;
    TTreeNode* pn = Node(parent);
    if (!atEnd || !pn->m_Child) {
      c->m_Next = pn->m_Child;
      if (pn->m_Child) Node(pn->m_Child)->m_Prev = child;
      pn->m_Child = child;
    } else {
      T* last = pn->m_Child;
      while (Node(last)->m_Next) last = Node(last)->m_Next;
      Node(last)->m_Next = child;
      c->m_Prev = last;
    }
    c->m_Parent = parent;
  }

  T* m_Parent = nullptr;
  T* m_Child = nullptr;
  T* m_Prev = nullptr;
  T* m_Next = nullptr;
};
