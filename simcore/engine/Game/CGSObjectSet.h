#pragma once
// CGSObjectSet: game objects loaded together from a saved object set (a level's saved
// objects). The file holds two length-prefixed blocks: the class reader's root table and the
// object data. The object data lives in memory the set's owner hands out and takes back
// through two callbacks; the objects are made through the class factory, so they stay in
// its list until the set is freed.
#include <cstddef>
#include <vector>

class CGSObject;
class CLevel;
namespace fs {
class ifile;
}

class CGSObjectSet {
 public:
  // Allocates `size` bytes aligned to `alignment`; null when out of memory.
  using AllocFn = void* (*)(std::size_t size, std::size_t alignment, void* user);
  using ReleaseFn = void (*)(void* data, void* user);

  CGSObjectSet(AllocFn alloc, ReleaseFn release, void* user) : m_Alloc(alloc), m_Release(release), m_User(user) {}
  CGSObjectSet(const CGSObjectSet&) = delete;
  CGSObjectSet& operator=(const CGSObjectSet&) = delete;
  ~CGSObjectSet() { Free(); }

  // Reads the set from `file`: every object it yields joins the factory's list and `level`
  // and is appended to `out`. Each root object is one class block of its script class
  // holding, in order, the u32 ID, the name, the presets data and the script half's binary
  // field list (a string token). An empty block loads nothing and succeeds. False, logged
  // and nothing kept (objects made so far destroyed, memory handed back), for a truncated or
  // malformed file, an incomplete record, a missing allocation callback, a failed
  // allocation, a class the engine does not know, or no class factory.
  bool Load(fs::ifile& file, CLevel* level, std::vector<CGSObject*>& out);
  // Destroys the set's objects through the factory and hands the object data back.
  void Free();

  const std::vector<CGSObject*>& GetObjects() const { return m_Objects; }

 private:
  void ReleaseData();

  AllocFn m_Alloc = nullptr;
  ReleaseFn m_Release = nullptr;
  void* m_User = nullptr;
  void* m_Data = nullptr;
  std::vector<CGSObject*> m_Objects;
};
