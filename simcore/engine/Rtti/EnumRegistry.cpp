#include "simcore/engine/Rtti/EnumRegistry.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/parser/FuncIterator.h"
#include "platform/basekit/parser/Parse.h"
#include "platform/basekit/parser/Tree.h"
#include "platform/basekit/registry/Registry.h"
#include "simcore/engine/Rtti/ParseEnumEntries.h"

namespace {

// The registry cannot be walked, so the proxies are also listed here in creation order.
// Leaked on purpose: the registry may release proxies during static destruction.
struct EnumProxyList {
  std::recursive_mutex mutex;
  std::vector<rtti::detail::EnumProxy*> proxies;
};

EnumProxyList& EnumProxies() {
  static EnumProxyList* list = new EnumProxyList();
  return *list;
}

void ReleaseEnumProxy(void* instance) {
  auto* proxy = static_cast<rtti::detail::EnumProxy*>(instance);
  {
    EnumProxyList& list = EnumProxies();
    std::lock_guard<std::recursive_mutex> lock(list.mutex);
    for (auto it = list.proxies.begin(); it != list.proxies.end(); ++it) {
      if (*it == proxy) {
        list.proxies.erase(it);
        break;
      }
    }
  }
  delete proxy->m_DynamicEntries;
  delete proxy;
}

// The registry keeps proxies past exit on purpose; the run-time entries they hold are ours,
// so they are emptied when this library unloads (the proxies stay valid, just empty).
struct EnumStorageTeardown {
  ~EnumStorageTeardown() {
    EnumProxyList& list = EnumProxies();
    std::lock_guard<std::recursive_mutex> lock(list.mutex);
    for (rtti::detail::EnumProxy* proxy : list.proxies) {
      if (!proxy->m_DynamicEntries) continue;
      proxy->m_DynamicEntries->clear();
      proxy->m_DynamicEntries->release_unused_memory();
    }
  }
};
const EnumStorageTeardown g_EnumStorageTeardown;

bool IsDynamicEnum(const rtti::EnumType& e) { return !e.m_SourceFile.empty() || e.m_IsDynamic != 0; }

void ReadDynamicEnumFile(const std::string& path, const std::vector<rtti::EnumType*>& enums) {
  if (!fs::exists(path)) return;
  kvl::string_base<char> errorText;
  parser::tree* tree = parser::Parse(path.c_str(), "main", parser::kParseLooseMain, nullptr, nullptr, nullptr,
                                     nullptr, &errorText);
  if (!tree) return;
  for (parser::func_iterator call = tree->get_first_stmt(); call; ++call) {
    if (!(call.equal("Enum") || call.equal("Flags")) || call.get_num_params() < 1) continue;
    const kvl::string_base<char> name = call.get_string(0);
    rtti::EnumType* target = nullptr;
    for (rtti::EnumType* e : enums) {
      if (std::strcmp(e->m_TypeName.c_str(), name.c_str()) == 0) {
        target = e;
        break;
      }
    }
    if (!target || !target->m_DynamicEntries) continue;
    const kvl::vector<SDynamicEnumEntry> entries = ParseEnumEntries(call);
    for (const SDynamicEnumEntry& parsed : entries) {
      rtti::EnumTypeEntry entry;
      entry.Value = parsed.value;
      entry.Name = kvl::pstring(parsed.name.view()).as_const();
      entry.Description = kvl::pstring(parsed.description.view()).as_const();
      target->m_DynamicEntries->push_back(entry);
    }
  }
  tree->release();
}

}  // namespace

namespace rtti {

detail::EnumProxy* GetEnumProxy(kvl::string_const<char> name) {
  if (name.empty()) return nullptr;
  EnumProxyList& list = EnumProxies();
  std::lock_guard<std::recursive_mutex> lock(list.mutex);
  const std::string key(name.c_str(), name.length());
  if (void* found = registry::core::get(kEnumProxyCategory, key.c_str()))
    return static_cast<rtti::detail::EnumProxy*>(found);
  auto* proxy = new rtti::detail::EnumProxy();
  if (!registry::core::set(kEnumProxyCategory, key.c_str(), proxy, &ReleaseEnumProxy)) {
    delete proxy;
    return nullptr;
  }
  list.proxies.push_back(proxy);
  return proxy;
}

void RegisterEnum(EnumType* e) {
  if (!e) return;
  rtti::detail::EnumProxy* proxy = GetEnumProxy(e->m_TypeName);
  if (!proxy) {
    e->m_DynamicEntries = nullptr;
    return;
  }
  if (!proxy->m_EnumType) {
    proxy->m_EnumType = e;
    if (!proxy->m_DynamicEntries && IsDynamicEnum(*e)) proxy->m_DynamicEntries = new kvl::vector<EnumTypeEntry>();
  }
  e->m_DynamicEntries = proxy->m_DynamicEntries;
}

void UnregisterEnum(EnumType* e) {
  if (!e) return;
  if (!e->m_TypeName.empty()) {
    const std::string key(e->m_TypeName.c_str(), e->m_TypeName.length());
    auto* proxy = static_cast<rtti::detail::EnumProxy*>(registry::core::get(kEnumProxyCategory, key.c_str()));
    if (proxy && proxy->m_EnumType == e) proxy->m_EnumType = nullptr;
  }
  e->m_DynamicEntries = nullptr;
}

EnumType* GetEnumByName(kvl::string_const<char> name) {
  if (name.empty()) return nullptr;
  const std::string key(name.c_str(), name.length());
  auto* proxy = static_cast<rtti::detail::EnumProxy*>(registry::core::get(kEnumProxyCategory, key.c_str()));
  return proxy ? proxy->m_EnumType : nullptr;
}

void ReloadDynamicEnums() {
  // std::map orders std::string keys byte-wise, a prefix first.
  std::map<std::string, std::vector<EnumType*>> byFile;
  {
    EnumProxyList& list = EnumProxies();
    std::lock_guard<std::recursive_mutex> lock(list.mutex);
    for (rtti::detail::EnumProxy* proxy : list.proxies) {
      if (proxy->m_DynamicEntries) {
        proxy->m_DynamicEntries->clear();
        proxy->m_DynamicEntries->release_unused_memory();
      }
    }
    for (rtti::detail::EnumProxy* proxy : list.proxies) {
      EnumType* e = proxy->m_EnumType;
      if (!e || e->m_SourceFile.empty()) continue;
      byFile[std::string(e->m_SourceFile.c_str(), e->m_SourceFile.length())].push_back(e);
    }
  }
  for (const auto& [path, enums] : byFile) ReadDynamicEnumFile(path, enums);
}

void DumpEnums() {
  EnumProxyList& list = EnumProxies();
  std::lock_guard<std::recursive_mutex> lock(list.mutex);
  for (rtti::detail::EnumProxy* proxy : list.proxies) (void)proxy;
}

}  // namespace rtti
