#include "simcore/engine/Rtti/Detail/FieldNameIndex.h"

#include <mutex>

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"

namespace rtti::detail {

namespace {

constinit std::atomic<std::uint64_t> s_NextFieldTableVersion{1};
// Only rebuilding locks; lookups of a current index never do.
constinit std::mutex s_FieldIndexBuildLock;

std::uint64_t NextFieldTableVersion() {
  return s_NextFieldTableVersion.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

// --- Section: index

std::uint32_t FieldNameIndex::Hash(const char* name, std::size_t length) {
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < length; ++i)
    h = (h ^ static_cast<std::uint32_t>(static_cast<unsigned char>(name[i]))) * 16777619u;
  return h;
}

void FieldNameIndex::Reserve(std::vector<std::uint32_t>& slots, std::size_t count) {
  std::size_t size = 8;
  while (size < count * 2) size *= 2;
  slots.assign(size, 0);
}

void FieldNameIndex::AddFirst(std::vector<SEntry>& entries, std::vector<std::uint32_t>& slots,
                              const kvl::pstring& name, const CRTTIField* field) {
  const char* text = name.c_str();
  const std::uint32_t length = name.length();
  const std::uint32_t hash = Hash(text, length);
  const std::size_t mask = slots.size() - 1;
  std::size_t i = hash & mask;
  for (; slots[i] != 0; i = (i + 1) & mask)
    if (Same(entries[slots[i] - 1], text, length)) return;
  entries.push_back(SEntry{text, length, hash, field});
  slots[i] = static_cast<std::uint32_t>(entries.size());
}

FieldNameIndex::FieldNameIndex(const CRTTI* owner) {
  std::size_t count = 0;
  for (const CRTTI* c = owner; c != nullptr; c = CRTTI::NextOnChain(owner, c)) {
    m_Walk.push_back(SLink{c, c->GetFieldTableVersion()});
    count += c->GetFields().size();
  }
  Reserve(m_NameSlots, count);
  Reserve(m_RenamedSlots, count);
  m_Names.reserve(count);
  // Only the first field of a name is reachable, as in a search along the walk.
  for (const SLink& link : m_Walk)
    for (const CRTTIField* f : link.m_Class->GetFields()) {
      AddFirst(m_Names, m_NameSlots, f->GetNameRef(), f);
      if (!f->GetPreviousPName().empty()) AddFirst(m_Renamed, m_RenamedSlots, f->GetPreviousPName(), f);
    }
  m_NameCount = static_cast<std::uint32_t>(m_Names.size());
}

bool FieldNameIndex::IsCurrent(const CRTTI* owner) const {
  const CRTTI* c = owner;
  for (const SLink& link : m_Walk) {
    if (c != link.m_Class || c->GetFieldTableVersion() != link.m_Version) return false;
    c = CRTTI::NextOnChain(owner, c);
  }
  return c == nullptr;
}

const FieldNameIndex::SEntry* FieldNameIndex::Lookup(const std::vector<SEntry>& entries,
                                                     const std::vector<std::uint32_t>& slots,
                                                     const char* name, std::size_t length) {
  const std::size_t mask = slots.size() - 1;
  for (std::size_t i = Hash(name, length) & mask; slots[i] != 0; i = (i + 1) & mask) {
    const SEntry& e = entries[slots[i] - 1];
    if (Same(e, name, length)) return &e;
  }
  return nullptr;
}

const CRTTIField* FieldNameIndex::Find(const char* name, std::size_t length) const {
  const SEntry* e = Lookup(m_Names, m_NameSlots, name, length);
  return e != nullptr ? e->m_Field : nullptr;
}

const CRTTIField* FieldNameIndex::FindRenamed(const char* name, std::size_t length) const {
  const SEntry* e = Lookup(m_Renamed, m_RenamedSlots, name, length);
  return e != nullptr ? e->m_Field : nullptr;
}

const CRTTIField* FieldNameIndex::FindAfterMiss(const char* name, std::size_t length,
                                                std::uint32_t& cursor) const {
  const SEntry* e = Lookup(m_Names, m_NameSlots, name, length);
  if (e == nullptr) return nullptr;
  cursor = static_cast<std::uint32_t>(e - m_Names.data()) + 1;
  return e->m_Field;
}

// --- Section: slot

FieldNameIndexSlot::FieldNameIndexSlot() : m_Version(NextFieldTableVersion()) {}

FieldNameIndexSlot::FieldNameIndexSlot(const FieldNameIndexSlot&) : m_Version(NextFieldTableVersion()) {}

FieldNameIndexSlot& FieldNameIndexSlot::operator=(const FieldNameIndexSlot& other) {
  if (this != &other) Invalidate();
  return *this;
}

FieldNameIndexSlot::~FieldNameIndexSlot() { Free(); }

void FieldNameIndexSlot::Free() {
  FieldNameIndex* index = m_Index.exchange(nullptr, std::memory_order_acq_rel);
  while (index != nullptr) {
    FieldNameIndex* older = index->m_Retired;
    delete index;
    index = older;
  }
}

void FieldNameIndexSlot::Invalidate() {
  // The owner's table is being changed, so nobody may be reading its index now.
  Free();
  m_Version = NextFieldTableVersion();
}

const FieldNameIndex& FieldNameIndexSlot::Get(const CRTTI* owner) const {
  const FieldNameIndex* index = m_Index.load(std::memory_order_acquire);
  if (index != nullptr && index->IsCurrent(owner)) return *index;
  return Rebuild(owner);
}

const FieldNameIndex& FieldNameIndexSlot::Rebuild(const CRTTI* owner) const {
  std::lock_guard<std::mutex> lock(s_FieldIndexBuildLock);
  FieldNameIndex* current = m_Index.load(std::memory_order_acquire);
  if (current != nullptr && current->IsCurrent(owner)) return *current;
  // A base's table changed: other threads may still hold the old index of this walk, so it
  // is kept (chained to the new one) until the slot is invalidated or destroyed.
  auto* fresh = new FieldNameIndex(owner);
  fresh->m_Retired = current;
  m_Index.store(fresh, std::memory_order_release);
  return *fresh;
}

}  // namespace rtti::detail
