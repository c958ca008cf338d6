#pragma once
// CHierarchyElement: one node of a transform tree. Its matrices and dirty bits live in the
// pool that owns it (CHierarchyElementPool); world, local and inverse world matrices are
// derived lazily from whichever was written last. Logic threads (contexts 0 and 1) read
// and write the logic arrays; a thread in context 2 reads the render copy made at the
// frame's synchronisation point.
#include <cstdint>

#include "platform/basekit/math/mtx.h"

class CHierarchyElementPool;

class CHierarchyElement {
 public:
  // Element flag bits (one byte per element in the pool).
  static constexpr std::uint8_t kLocalStale = 0x01;
  static constexpr std::uint8_t kWorldStale = 0x02;
  static constexpr std::uint8_t kInvWorldStale = 0x04;
  static constexpr std::uint8_t kRenderStale = 0x08;
  // What an invalidation sets, and what a world write sets (after clearing kWorldStale).
  static constexpr std::uint8_t kInvalidated = kWorldStale | kInvWorldStale | kRenderStale;
  static constexpr std::uint8_t kWorldWritten = kLocalStale | kInvWorldStale | kRenderStale;
  // Index word: bits 0-11 pool index, 12-23 extra matrix entry (0xFFF none), 24-31 tag.
  static constexpr std::uint32_t kIndexMask = 0xFFF;
  static constexpr std::uint32_t kExtraMask = 0x00FFF000;
  static constexpr std::uint32_t kMeshElementBit = 0x80000000u;

  CHierarchyElement() = default;
  CHierarchyElement(const CHierarchyElement&) = delete;
  CHierarchyElement& operator=(const CHierarchyElement&) = delete;

  // The world matrix: the render copy in context 2, else recomputed along the stale part
  // of the ancestor chain. Never fails.
  const mtx34& GetWorldMatrix();
  // The world matrix from the logic arrays whatever the calling context.
  const mtx34& GetWorldMatrixLogic();
  // The local matrix, derived from the world matrix when that was written last (logic
  // arrays in every context).
  const mtx34& GetLocalMatrix();
  // The inverse world matrix (general affine inverse; identity for a singular matrix).
  void GetInvWorldMatrix(mtx34& out);
  // Marks the element and its descendants world-stale, first fixing each local matrix
  // so that it reproduces the old world matrix; stops at subtrees already stale.
  void InvalidateSubtree();
  // Stores a world matrix written directly: flag byte (flags & ~0x02) | 0x0D. Under a
  // world-stale parent the local matrix is derived at once: a later move of that parent
  // would not walk down to this element, and the local would then be derived against the
  // parent's new place instead of the one the world matrix was written under.
  void SetWorldMatrixWritten(const mtx34& m);
  // World = parent world x local (local alone for a root) when the world is stale.
  void UpdateWorldFromLocal();
  // Leaves the parent's child list; parent and sibling links become null.
  void Unlink();
  // Unlinks, then becomes the first child of `parent`; a parent that is this element or
  // lies in its subtree is refused (the element stays a root). Null makes it a root.
  void SetParent(CHierarchyElement* parent);
  // As SetParent, but the element becomes the last child of `parent`.
  void LinkAsLastChild(CHierarchyElement* parent);
  // Whether `other` is this element or one of its descendants.
  bool IsInSubtree(const CHierarchyElement* other) const;

  // --- Raw access (the owner writes matrices and flags directly; no dirty handling)
  mtx34& LocalRef();
  mtx34& WorldRef();
  std::uint8_t& FlagsRef();
  std::uint8_t GetFlags() const;

  CHierarchyElement* GetParent() const { return m_Parent; }
  CHierarchyElement* GetFirstChild() const { return m_FirstChild; }
  CHierarchyElement* GetPrevSibling() const { return m_PrevSibling; }
  CHierarchyElement* GetNextSibling() const { return m_NextSibling; }
  CHierarchyElementPool* GetPool() const { return m_Pool; }
  std::uint32_t GetIndexWord() const { return m_Index; }
  std::uint32_t GetIndex() const { return m_Index & kIndexMask; }
  bool IsMeshElement() const { return (m_Index & kMeshElementBit) != 0; }

 private:
  friend class CHierarchyElementPool;
  // Re-derives the local matrix from the world matrix and the parent's world matrix.
  void DeriveLocalFromWorld();

  CHierarchyElement* m_Parent = nullptr;
  CHierarchyElement* m_FirstChild = nullptr;
  CHierarchyElement* m_PrevSibling = nullptr;
  CHierarchyElement* m_NextSibling = nullptr;
  CHierarchyElementPool* m_Pool = nullptr;
  std::uint32_t m_Index = 0;
};

// The pool lays elements out in 48-byte entries beside its matrices.
static_assert(sizeof(CHierarchyElement) == 48);
