#pragma once
// A minimal sparse-set entity-component store, built only as a yardstick for the benchmarks:
// it does what the popular sparse-set ECS libraries do on their hot paths, so every bench run
// prints our figure beside one measured on the same machine under the same load.
// - entities are 32-bit ids, 20 bits of index and 12 of version; destroyed ids form an
//   implicit free list inside the entity array and come back with the next version;
// - each component type has a paged sparse array (entity index -> dense position) and two
//   packed dense arrays (owner ids, components); removal swaps the last element into the hole;
// - destroying an entity asks every storage to remove it, as those libraries do.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace yardstick {

using Entity = std::uint32_t;
inline constexpr Entity kNull = 0xFFFFFFFFu;
inline constexpr unsigned kIndexBits = 20;
inline constexpr Entity kIndexMask = (Entity{1} << kIndexBits) - 1;
inline constexpr Entity kVersionStep = Entity{1} << kIndexBits;

class StorageBase {
 public:
  virtual ~StorageBase() = default;
  // Removes the entity's component when it has one.
  virtual void RemoveIfPresent(Entity e) = 0;
};

template <class T>
class Storage final : public StorageBase {
 public:
  static constexpr std::uint32_t kPageSize = 4096;
  static constexpr std::uint32_t kNoPos = 0xFFFFFFFFu;

  bool Contains(Entity e) const {
    const std::uint32_t i = e & kIndexMask;
    const std::uint32_t page = i / kPageSize;
    if (page >= m_Sparse.size() || !m_Sparse[page]) return false;
    const std::uint32_t pos = m_Sparse[page][i % kPageSize];
    return pos != kNoPos && m_Dense[pos] == e;
  }

  template <class... Args>
  T& Emplace(Entity e, Args&&... args) {
    SparseRef(e & kIndexMask) = static_cast<std::uint32_t>(m_Dense.size());
    m_Dense.push_back(e);
    return m_Packed.emplace_back(std::forward<Args>(args)...);
  }

  void Remove(Entity e) {
    const std::uint32_t i = e & kIndexMask;
    std::uint32_t& slot = m_Sparse[i / kPageSize][i % kPageSize];
    const std::uint32_t pos = slot;
    const Entity last = m_Dense.back();
    m_Dense[pos] = last;
    m_Packed[pos] = std::move(m_Packed.back());
    m_Sparse[(last & kIndexMask) / kPageSize][(last & kIndexMask) % kPageSize] = pos;
    slot = kNoPos;
    m_Dense.pop_back();
    m_Packed.pop_back();
  }

  void RemoveIfPresent(Entity e) override {
    if (Contains(e)) Remove(e);
  }

  // The lambda sees each component in dense order, inlined like a library's view.each().
  template <class F>
  void Each(F&& f) {
    T* data = m_Packed.data();
    const std::size_t n = m_Packed.size();
    for (std::size_t k = 0; k < n; ++k) f(data[k]);
  }

  std::size_t Size() const { return m_Packed.size(); }

 private:
  std::uint32_t& SparseRef(std::uint32_t i) {
    const std::uint32_t page = i / kPageSize;
    if (page >= m_Sparse.size()) m_Sparse.resize(page + 1);
    if (!m_Sparse[page]) {
      m_Sparse[page] = std::make_unique<std::uint32_t[]>(kPageSize);
      for (std::uint32_t k = 0; k < kPageSize; ++k) m_Sparse[page][k] = kNoPos;
    }
    return m_Sparse[page][i % kPageSize];
  }

  std::vector<std::unique_ptr<std::uint32_t[]>> m_Sparse;
  std::vector<Entity> m_Dense;
  std::vector<T> m_Packed;
};

class Registry {
 public:
  Entity Create() {
    if (m_FreeHead != kNull) {
      const Entity index = m_FreeHead;
      const Entity stored = m_Entities[index];
      m_FreeHead = stored & kIndexMask;
      if (m_FreeHead == kIndexMask) m_FreeHead = kNull;
      const Entity e = (stored & ~kIndexMask) | index;
      m_Entities[index] = e;
      return e;
    }
    const auto e = static_cast<Entity>(m_Entities.size());
    m_Entities.push_back(e);
    return e;
  }

  bool Valid(Entity e) const {
    const Entity i = e & kIndexMask;
    return i < m_Entities.size() && m_Entities[i] == e;
  }

  // Every storage drops the entity's component, then the id goes to the free list with the
  // next version, so an old id never names the reused index.
  void Destroy(Entity e) {
    for (const std::unique_ptr<StorageBase>& s : m_Storages) s->RemoveIfPresent(e);
    const Entity i = e & kIndexMask;
    const Entity next = m_FreeHead == kNull ? kIndexMask : m_FreeHead;
    m_Entities[i] = ((e & ~kIndexMask) + kVersionStep) | next;
    m_FreeHead = i;
  }

  // The storage of T, made on first use; `slot` is the caller's fixed index for T.
  template <class T>
  Storage<T>& Get(std::size_t slot) {
    if (slot >= m_Storages.size()) m_Storages.resize(slot + 1);
    if (!m_Storages[slot]) m_Storages[slot] = std::make_unique<Storage<T>>();
    return static_cast<Storage<T>&>(*m_Storages[slot]);
  }

 private:
  std::vector<Entity> m_Entities;
  Entity m_FreeHead = kNull;
  std::vector<std::unique_ptr<StorageBase>> m_Storages;
};

}  // namespace yardstick
