#include "platform/basekit/registry/Registry.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/basekit/logger/Logger.h"

namespace registry {

namespace {

const ::core::logger::LogCategory kRegistryLog("Registry");

struct Entry {
  void* instance;
  core::release_fn release;
};

// Never destroyed: instances may belong to libraries already unloaded at exit, so their
// release functions must not run from a static destructor.
struct Store {
  std::mutex lock;
  std::map<std::pair<std::uint32_t, std::string>, Entry> entries;
};
Store& TheStore() {
  static Store* store = new Store;
  return *store;
}

void ReleaseEntry(const Entry& e) {
  if (e.release && e.instance) e.release(e.instance);
}

}  // namespace

void* core::get(std::uint32_t category, const char* name) {
  if (!name) return nullptr;
  Store& s = TheStore();
  std::lock_guard<std::mutex> guard(s.lock);
  auto it = s.entries.find({category, name});
  return it == s.entries.end() ? nullptr : it->second.instance;
}

bool core::has(std::uint32_t category, const char* name) {
  if (!name) return false;
  Store& s = TheStore();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.entries.count({category, name}) != 0;
}

bool core::set(std::uint32_t category, const char* name, void* instance, release_fn release) {
  if (!name || !instance) {
    SC_LOGC_ERROR(kRegistryLog, "registry: refused a null {} in category {}",
                  name ? "instance" : "name", category);
    return false;
  }
  Entry old{nullptr, nullptr};
  {
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    Entry& slot = s.entries[{category, name}];
    if (slot.instance != instance) old = slot;
    slot = Entry{instance, release};
  }
  ReleaseEntry(old);
  return true;
}

bool core::remove(std::uint32_t category, const char* name) {
  if (!name) return false;
  Entry old{nullptr, nullptr};
  {
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    auto it = s.entries.find({category, name});
    if (it == s.entries.end()) return false;
    old = it->second;
    s.entries.erase(it);
  }
  ReleaseEntry(old);
  return true;
}

std::uint32_t core::count(std::uint32_t category) {
  Store& s = TheStore();
  std::lock_guard<std::mutex> guard(s.lock);
  std::uint32_t n = 0;
  for (auto it = s.entries.lower_bound({category, std::string()});
       it != s.entries.end() && it->first.first == category; ++it) {
    ++n;
  }
  return n;
}

}  // namespace registry
