#pragma once
// hashtab: the table of control objects by level ID that hierarchy building looks children
// up in: 1024 buckets, an object with ID i in bucket (i + (i >> 3)) & 0x3FF, each bucket a
// chain of {ID, object}. Several objects may share an ID; lookups answer the first added.
#include <cstdint>
#include <vector>

class CControlObject;

class hashtab {
 public:
  static constexpr std::uint32_t kBuckets = 1024;
  static constexpr std::uint32_t Bucket(std::uint32_t id) { return (id + (id >> 3)) & 0x3FF; }

  hashtab() : m_Buckets(kBuckets) {}
  void Add(std::uint32_t id, CControlObject* object) { m_Buckets[Bucket(id)].push_back({id, object}); }
  // Null when no entry has the ID (or the entry holds null).
  CControlObject* Find(std::uint32_t id) const {
    for (const Entry& e : m_Buckets[Bucket(id)])
      if (e.m_Id == id) return e.m_Object;
    return nullptr;
  }
  // Forgets every entry holding `object` (it was destroyed).
  void Remove(const CControlObject* object) {
    for (std::vector<Entry>& chain : m_Buckets) std::erase_if(chain, [object](const Entry& e) { return e.m_Object == object; });
  }
  std::size_t GetBucketSize(std::uint32_t bucket) const { return bucket < kBuckets ? m_Buckets[bucket].size() : 0; }

 private:
  struct Entry {
    std::uint32_t m_Id;
    CControlObject* m_Object;
  };
  std::vector<std::vector<Entry>> m_Buckets;
};
