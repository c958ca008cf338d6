#pragma once
// The name registry of reflected enumerations. Each enumeration name has one proxy, kept in
// the named-instance registry (category 5) and created on first request, so a field can
// bind an enumeration by name before it registers. Dynamic enumerations share the proxy's
// entry storage, refilled from their script files by ReloadDynamicEnums. Registration runs
// in load-time initializers and the reload on the main thread.
#include <cstddef>
#include <cstdint>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "platform/basekit/rtti/EnumType.h"

namespace rtti {

// Registry category of the enumeration proxies.
inline constexpr std::uint32_t kEnumProxyCategory = 5;

namespace detail {

// One per enumeration name; owned by the registry, which frees the dynamic storage with it.
struct EnumProxy {
  EnumType* m_EnumType = nullptr;
  kvl::vector<EnumTypeEntry>* m_DynamicEntries = nullptr;
};

}  // namespace detail

// The proxy of `name`, created (empty) when missing; null for an empty name.
detail::EnumProxy* GetEnumProxy(kvl::string_const<char> name);
// Binds `e` to the proxy of its name unless another enumeration holds it (the first one
// stays); creates shared dynamic storage for a dynamic enumeration. Null is ignored.
void RegisterEnum(EnumType* e);
// Unbinds `e` from its proxy when bound there and clears its storage pointer; the proxy and
// its storage stay. Null is ignored.
void UnregisterEnum(EnumType* e);
// The enumeration registered under `name`; null when none (never creates a proxy).
EnumType* GetEnumByName(kvl::string_const<char> name);
// Empties every dynamic storage, then reads each source file once (in path order) into the
// enumerations that name it. Missing or unparsable files are skipped (the parser logs why).
void ReloadDynamicEnums();
// Visits every proxy; writes nothing.
void DumpEnums();

// A static record over `entries` named `typeName`, for an enumeration's GetRTTI.
template <class Record, std::size_t N>
Record MakeEnumRecord(const char* typeName, const EnumTypeEntry (&entries)[N]) {
  Record r;
  r.m_TypeName = typeName;
  r.m_Entries = entries;
  r.m_EntryCount = N;
  return r;
}

// Keeps an enumeration registered while it lives: a global of it binds the record when the
// library loads and unbinds it at unload.
class ScopedEnumRegistration {
 public:
  explicit ScopedEnumRegistration(EnumType* e) : m_Enum(e) { RegisterEnum(e); }
  ~ScopedEnumRegistration() { UnregisterEnum(m_Enum); }
  ScopedEnumRegistration(const ScopedEnumRegistration&) = delete;
  ScopedEnumRegistration& operator=(const ScopedEnumRegistration&) = delete;

 private:
  EnumType* m_Enum;
};

}  // namespace rtti
