#include "simcore/engine/ctrlobj/CHierarchyElement.h"

#include <vector>

#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/ctrlobj/CHierarchyElementPool.h"

namespace {

bool HeIsRenderContext() { return g_ThreadContextManager.GetThreadContext() == 2; }

}  // namespace

mtx34& CHierarchyElement::LocalRef() { return m_Pool->GetLocalMatrices()[GetIndex()]; }
mtx34& CHierarchyElement::WorldRef() { return m_Pool->GetWorldMatrices()[GetIndex()]; }
std::uint8_t& CHierarchyElement::FlagsRef() { return m_Pool->GetFlags()[GetIndex()]; }
std::uint8_t CHierarchyElement::GetFlags() const { return m_Pool->GetFlags()[GetIndex()]; }

const mtx34& CHierarchyElement::GetWorldMatrix() {
  if (HeIsRenderContext()) return m_Pool->GetRenderWorldMatrices()[GetIndex()];
  return GetWorldMatrixLogic();
}

const mtx34& CHierarchyElement::GetWorldMatrixLogic() {
  if (!(GetFlags() & kWorldStale)) return WorldRef();
  // Collect the stale part of the chain; deep chains spill into the heap.
  CHierarchyElement* inlineChain[32];
  std::vector<CHierarchyElement*> heapChain;
  CHierarchyElement** chain = inlineChain;
  std::size_t count = 0;
  CHierarchyElement* e = this;
  while (e && (e->GetFlags() & kWorldStale)) {
    if (count == 32 && heapChain.empty()) {
      heapChain.reserve(48);
      heapChain.assign(inlineChain, inlineChain + 32);
    }
    if (count >= 32) {
      heapChain.push_back(e);
      chain = heapChain.data();
    } else {
      inlineChain[count] = e;
    }
    ++count;
    e = e->m_Parent;
  }
  // `e` is now the first valid ancestor, or null when the chain reached a root.
  for (std::size_t i = count; i-- > 0;) {
    CHierarchyElement* c = chain[i];
    CHierarchyElement* above = (i + 1 < count) ? chain[i + 1] : e;
    c->WorldRef() = above ? above->WorldRef() * c->LocalRef() : c->LocalRef();
    c->FlagsRef() &= static_cast<std::uint8_t>(~kWorldStale);
  }
  return WorldRef();
}

void CHierarchyElement::DeriveLocalFromWorld() {
  if (m_Parent) {
    const mtx34& parentWorld = m_Parent->GetWorldMatrixLogic();
    LocalRef() = parentWorld.get_inverted() * WorldRef();
  } else {
    LocalRef() = WorldRef();
  }
}

const mtx34& CHierarchyElement::GetLocalMatrix() {
  std::uint8_t& flags = FlagsRef();
  if (flags & kLocalStale) {
    DeriveLocalFromWorld();
    flags &= static_cast<std::uint8_t>(~kLocalStale);
  }
  return LocalRef();
}

void CHierarchyElement::GetInvWorldMatrix(mtx34& out) {
  if (HeIsRenderContext()) {
    out = m_Pool->GetRenderWorldMatrices()[GetIndex()].get_inverted();
    return;
  }
  mtx34& inv = m_Pool->GetInvWorldMatrices()[GetIndex()];
  if (GetFlags() & kInvWorldStale) {
    inv = GetWorldMatrixLogic().get_inverted();
    FlagsRef() &= static_cast<std::uint8_t>(~kInvWorldStale);
  }
  out = inv;
}

void CHierarchyElement::InvalidateSubtree() {
  CHierarchyElement* e = this;
  for (;;) {
    // Entering `e`.
    std::uint8_t& flags = e->FlagsRef();
    bool descended = false;
    if (flags & kWorldStale) {
      flags |= kInvalidated;
    } else {
      e->m_Pool->QueueForSynchronization();
      if (flags & kLocalStale) {
        e->DeriveLocalFromWorld();
        flags &= static_cast<std::uint8_t>(~kLocalStale);
      }
      if (e->m_FirstChild) {
        e = e->m_FirstChild;
        descended = true;
      } else {
        flags |= kInvalidated;
      }
    }
    if (descended) continue;
    // Leaving `e`: next sibling, or climb (marking each parent on the way out).
    for (;;) {
      if (e == this) return;
      if (e->m_NextSibling) {
        e = e->m_NextSibling;
        break;
      }
      e = e->m_Parent;
      e->FlagsRef() |= kInvalidated;
    }
  }
}

void CHierarchyElement::SetWorldMatrixWritten(const mtx34& m) {
  WorldRef() = m;
  std::uint8_t& flags = FlagsRef();
  flags = static_cast<std::uint8_t>((flags & ~kWorldStale) | kWorldWritten);
  if (m_Parent && (m_Parent->GetFlags() & kWorldStale)) {
    DeriveLocalFromWorld();
    flags &= static_cast<std::uint8_t>(~kLocalStale);
  }
}

void CHierarchyElement::UpdateWorldFromLocal() {
  std::uint8_t& flags = FlagsRef();
  if (!(flags & kWorldStale)) return;
  WorldRef() = m_Parent ? m_Parent->GetWorldMatrixLogic() * LocalRef() : LocalRef();
  flags &= static_cast<std::uint8_t>(~kWorldStale);
}

void CHierarchyElement::Unlink() {
  if (m_Parent) {
    if (m_PrevSibling)
      m_PrevSibling->m_NextSibling = m_NextSibling;
    else
      m_Parent->m_FirstChild = m_NextSibling;
    if (m_NextSibling) m_NextSibling->m_PrevSibling = m_PrevSibling;
  }
  m_Parent = nullptr;
  m_PrevSibling = nullptr;
  m_NextSibling = nullptr;
}

bool CHierarchyElement::IsInSubtree(const CHierarchyElement* other) const {
  for (const CHierarchyElement* e = other; e; e = e->m_Parent)
    if (e == this) return true;
  return false;
}

void CHierarchyElement::SetParent(CHierarchyElement* parent) {
  Unlink();
  if (!parent || IsInSubtree(parent)) return;
  m_Parent = parent;
  m_NextSibling = parent->m_FirstChild;
  if (m_NextSibling) m_NextSibling->m_PrevSibling = this;
  parent->m_FirstChild = this;
}

void CHierarchyElement::LinkAsLastChild(CHierarchyElement* parent) {
  Unlink();
  if (!parent || IsInSubtree(parent)) return;
  m_Parent = parent;
  CHierarchyElement* last = parent->m_FirstChild;
  if (!last) {
    parent->m_FirstChild = this;
    return;
  }
  while (last->m_NextSibling) last = last->m_NextSibling;
  last->m_NextSibling = this;
  m_PrevSibling = last;
}
