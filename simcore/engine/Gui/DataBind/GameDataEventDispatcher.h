#pragma once
// The GUI game-data event dispatcher of one class: a table of {message id, handler} and one
// user pointer. Least form for the reflection core's resolve pass (create, copy, take over
// inherited messages); GUI data binding fills and calls it.
#include <cstdint>

#include "platform/basekit/kvl/vector.h"

class CRTTIObject;

namespace gui {

class CGameDataEventDispatcher {
 public:
  using Handler = void (*)(CRTTIObject* receiver, const void* event);
  struct SEntry {
    std::uint64_t m_Id;
    Handler m_Handler;
  };

  CGameDataEventDispatcher() = default;
  CGameDataEventDispatcher(const CGameDataEventDispatcher&) = default;
  CGameDataEventDispatcher& operator=(const CGameDataEventDispatcher&) = default;
  virtual ~CGameDataEventDispatcher() = default;

  void AddHandler(std::uint64_t id, Handler handler) { m_Entries.push_back(SEntry{id, handler}); }
  // The handler of that id; null when none.
  Handler FindHandler(std::uint64_t id) const {
    for (const SEntry& e : m_Entries)
      if (e.m_Id == id) return e.m_Handler;
    return nullptr;
  }
  // Takes every message of `base` that this dispatcher does not handle itself; a null base
  // adds nothing.
  void CopyNotOverriddenMessages(const CGameDataEventDispatcher* base) {
    if (!base) return;
    for (const SEntry& e : base->m_Entries)
      if (!FindHandler(e.m_Id)) m_Entries.push_back(e);
  }
  const kvl::vector<SEntry>& GetEntries() const { return m_Entries; }

  void* m_User = nullptr;

 private:
  kvl::vector<SEntry> m_Entries;
};

}  // namespace gui
