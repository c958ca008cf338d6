#pragma once
// cbs::memory: the entity-component system's own memory, kept apart from the general heap
// in six named, tagged category pools (so statistics show it by purpose) and two pools of
// fixed-size cells. Every failure is fatal: callers never see a null block. Safe from any
// thread (the pools lock themselves); Compact runs at the end of the logic task.
#include <cstddef>
#include <cstdint>

#include "platform/basekit/memory/EMem.h"

namespace cbs::memory {

enum Category : int {
  kEntityComponentCollection = 0,  // component lists of entities
  kEntityFieldsContainer = 1,      // fields defined outside classes, transmitter pipes
  kCalls = 2,                      // call records and call-map nodes
  kPcidPaths = 3,                  // prefab-id paths not held inline
  kComponentEnumerators = 4,       // enumerator arrays past their inline entries
  kPersistentStorage = 5,          // persistent-storage containers and value buffers
};
inline constexpr int kCategoryCount = 6;

namespace impl {

// A block of `size` bytes in the category; never null (fatal on failure or a bad category).
void* Allocate(Category category, unsigned long long size);
// Gives back a block of the category; fatal when the pool refuses it (wrong category or
// not a block); nothing for null.
void Deallocate(Category category, void* p);
// Resizes a block of the category keeping its bytes (null allocates); never null.
void* Reallocate(Category category, void* p, unsigned long long size);
// 24-byte cells for message-pipe receivers; never null.
void* AllocateMessageReceiver();
void DeallocateMessageReceiver(void* p);
// 56-byte cells for dynamic message-pipe sets; the caller constructs the object there.
void* AllocateDynamicMessagePipeSet();
void DeallocateDynamicMessagePipeSet(void* p);
// Counts logic frames; every 16th call compacts the six pools and the receiver cells.
// Returns true on the calls that compacted.
bool Compact();
// Queries every pool's usage (fatal when a query fails); writes nothing.
void Dump();

}  // namespace impl

// Stateless allocator for the engine's vectors, putting their storage in one category;
// the memory type the vector passes is ignored.
template <class T, Category C>
class VectorAllocator {
 public:
  VectorAllocator() = default;
  VectorAllocator(const VectorAllocator&) = default;
  VectorAllocator& operator=(const VectorAllocator&) { return *this; }
  VectorAllocator& operator=(VectorAllocator&&) { return *this; }

  T* allocate(EMem::TYPE, unsigned count) { return static_cast<T*>(impl::Allocate(C, Bytes(count))); }
  T* reallocate(EMem::TYPE, T* p, unsigned /*oldCount*/, unsigned newCount) {
    return static_cast<T*>(impl::Reallocate(C, p, Bytes(newCount)));
  }
  void deallocate(T* p, unsigned /*count*/) { impl::Deallocate(C, p); }

 private:
  static unsigned long long Bytes(unsigned count) { return static_cast<unsigned long long>(count) * sizeof(T); }
};

// Standard-library allocator over one category, for the engine's ordered maps (their nodes
// come from the category); allocation failure is fatal there, never an exception.
template <Category C, class T = char>
class LegacyAllocator {
 public:
  using value_type = T;
  template <class U>
  struct rebind {
    using other = LegacyAllocator<C, U>;
  };
  LegacyAllocator() = default;
  template <class U>
  LegacyAllocator(const LegacyAllocator<C, U>&) {}

  T* allocate(std::size_t count) {
    return static_cast<T*>(impl::Allocate(C, static_cast<unsigned long long>(count) * sizeof(T)));
  }
  void deallocate(T* p, std::size_t /*count*/) { impl::Deallocate(C, p); }

  template <class U>
  bool operator==(const LegacyAllocator<C, U>&) const {
    return true;
  }
};

}  // namespace cbs::memory
