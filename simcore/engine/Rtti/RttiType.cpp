#include "simcore/engine/Rtti/RttiType.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/registry/Registry.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"

namespace {

enum : std::uint32_t {
  kRegistrySystems = 0,
  kRegistryDescriptors = 2,
  kRegistrySourceRecords = 3,
  kRegistryOwners = 4,
};

void RttiTypeFreeSourceRecord(void* text) { std::free(text); }
void RttiTypeKeepInstance(void*) {}

constexpr core::logger::LogCategory kRttiFatalCategory("Fatal");

}  // namespace

namespace rtti {

Type::Type(const char* className, const IRttiFactory& factory, const char* sourceFile, int sourceLine) {
  Construct(className, factory, sourceFile, sourceLine);
}

Type::Type(const char* className, const IRttiFactory& factory) { Construct(className, factory, nullptr, 0); }

void Type::Construct(const char* className, const IRttiFactory& factory, const char* sourceFile, int sourceLine) {
  m_pInfo = static_cast<CRTTI*>(registry::core::get(kRegistryDescriptors, className));
  m_Factory = &factory;
  if (m_pInfo) return;
  CRTTI* info = factory.Create();
  info->SetRttiTypeObject(this);
  registry::core::set(kRegistryOwners, className, const_cast<IRttiFactory*>(&factory), &RttiTypeKeepInstance);
  registry::core::set(kRegistryDescriptors, className, info, &RttiTypeKeepInstance);
  if (sourceFile) {
    const int n = std::snprintf(nullptr, 0, "%s(%d)", sourceFile, sourceLine);
    char* record = static_cast<char*>(std::malloc(static_cast<std::size_t>(n) + 1));
    std::snprintf(record, static_cast<std::size_t>(n) + 1, "%s(%d)", sourceFile, sourceLine);
    registry::core::set(kRegistrySourceRecords, className, record, &RttiTypeFreeSourceRecord);
  }
  m_pInfo = info;
}

Type::~Type() {
  if (!m_pInfo) return;
  const char* name = m_pInfo->GetClassNameA();
  if (registry::core::get(kRegistryOwners, name) != static_cast<const void*>(m_Factory)) return;
  registry::core::remove(kRegistryOwners, name);
  registry::core::remove(kRegistryDescriptors, name);
  registry::core::remove(kRegistrySourceRecords, name);
}

const CRTTI* Type::GetNativeClass() const { return m_pInfo ? m_pInfo->GetNativeClass() : nullptr; }

const char* Type::GetClassNameA() const { return m_pInfo ? m_pInfo->GetClassNameA() : ""; }

void Type::AddField(CRTTIField* field) const {
  if (m_pInfo) m_pInfo->AddField(field);
}

SystemRef::SystemRef(const char* name, const ISystemFactory& factory) {
  m_System = registry::core::get(kRegistrySystems, name);
  if (m_System) return;
  m_System = factory.Create();
  registry::core::set(kRegistrySystems, name, m_System, &RttiTypeKeepInstance);
}

bool RegisterField(CRTTI* cls, CRTTIField* field, const char* name, const char* info, unsigned char initFlags) {
  if (field->Initialize(kvl::string_const<char>(name), kvl::string_const<char>(info), initFlags)) {
    cls->AddField(field);
    return true;
  }
  // A class whose field table cannot be read would load and save garbage: stop here. The
  // field goes first so nothing leaks should the abort handler unwind instead of ending.
  delete field;
  SC_LOGC_FATAL(kRttiFatalCategory, "RTTI FATAL ERROR {}.{}: {}", cls->GetClassNameA(), name ? name : "",
                info ? info : "");
  return false;
}

}  // namespace rtti
