#pragma once
// Per-class members of generated component and component-layer classes.
//
// In the class body:   QE_GEN_DECLARE_CLASS(X), QE_GEN_DECLARE_COMPONENT(X, SystemType) or, for the
//                      generic cbs::CComponentSystem, QE_GEN_DECLARE_GENERIC_COMPONENT(X)
// In one .cpp (global namespace, X fully qualified):
//   QE_GEN_IMPLEMENT_CLASS(X, Base::GetSTTI(), "X.gen", line, memCategory, hasDefaultObject)
//   QE_GEN_IMPLEMENT_COMPONENT(X, Base::GetSTTI(), "X.gen", line, memCategory, hasDefaultObject)
//   void X::RegisterSTTI(CRTTI* rtti) { ... }
//
// The static definitions run as four load-time steps, in this order: (1) fields
// registered through the type record and CRTTI::Initialize, (2) m_RTTI bound, (3) components
// only: s_System bound to the class's system (created and registered on the spot), (4) the
// class marked as forced usage. Descriptors enter the registry with CLASS_ID_AUTO.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

#include "platform/basekit/logger/Assert.h"
#include "platform/basekit/memory/EMem.h"
#include "simcore/engine/CBS/Core/CComponentSystemManager.h"
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Messages/RttiMessageDispatcher.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldMessagePipe.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/RttiClassMacros.h"
#include "simcore/engine/Rtti/RttiType.h"

namespace rtti::gen {

// Memory categories of generated classes: components, classes derived directly from the
// component base, and replication strategies.
inline constexpr EMem::TYPE kMemComponents = static_cast<EMem::TYPE>(149);
inline constexpr EMem::TYPE kMemComponentBases = EMem::MEM_RTTI_FIELDS;  // 107
inline constexpr EMem::TYPE kMemReplicationStrategies = EMem::MEM_REPLICATION;  // 91

// Init flags of registered fields: edited values and object pointers, and everything else
// (pipes, triggers, added fields).
inline constexpr unsigned char kInitEdited = 3;
inline constexpr unsigned char kInitPlain = 1;

// A message class's id: 64-bit FNV-1a over its lower-cased full name.
constexpr cbs::msg::MessageId MessageIdFromClassName(std::string_view name) {
  std::uint64_t h = 14695981039346656037ull;
  for (char c : name) {
    const unsigned char b = static_cast<unsigned char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
    h = (h ^ b) * 1099511628211ull;
  }
  return h;
}
inline constexpr cbs::msg::MessageId kSignalMessageId = MessageIdFromClassName("cbs::msg::MessageDataSignal");

// The descriptor type of generated classes. While the engine runs, CRTTI's own shutdown
// empties a descriptor; at process exit it does not, so this one frees the fields, pipes and
// pipe dispatchers it owns (nothing else reads them by then).
class GeneratedDescriptor : public CRTTI {
 public:
  using CRTTI::CRTTI;
  ~GeneratedDescriptor() override;
};

// Step 4: marks the class as forced usage; the flag byte's value (1).
unsigned char MarkForceUsage(::rtti::Type& type);

// Offset of a member from the object's CRTTIObject part, as native fields expect.
// Components derive singly from CRTTIObject, so the offset from the object start is the one
// needed; the .cpp using it silences -Winvalid-offsetof around its registration functions.
#define QE_GEN_MEMBER_OFFSET(X, member) static_cast<int>(offsetof(X, member))
// Offset of the stored value of a component property member (fields of properties reflect
// the value the property holds while it has no source).
#define QE_GEN_PROPERTY_OFFSET(X, member, T) \
  static_cast<int>(offsetof(X, member) + ::rtti::detail::kPropertyValueOffset<T>)

// Allocates, zero-fills and constructs a system; null when out of memory.
template <class S>
cbs::CSystemBase* CreateSystem() {
  void* block = ::operator new(sizeof(S), std::nothrow);
  if (block == nullptr) return nullptr;
  std::memset(block, 0, sizeof(S));
  return ::new (block) S();
}

// A new X from its system's typed Create; null for abstract systems (they have none).
template <class X, class S>
X* CreateTyped(S& system, cbs::WorldIndex world) {
  if constexpr (requires { system.Create(world); })
    return system.Create(world);
  else
    return nullptr;
}

// Fatal when a class's system could not be created: the class could never hold components.
void ReportMissingSystem(const char* className);

// The class's system, registered with the system manager by name on construction and
// unregistered at unload; the manager owns the system and destroys it when unregistered.
template <class S>
class SystemBinding {
 public:
  SystemBinding(cbs::CComponentSystemManager::Creator creator, const char* name) : m_Creator(creator) {
    cbs::CSystemBase* system = cbs::CComponentSystemManager::Get().Register(creator, name);
    if (system == nullptr) ReportMissingSystem(name);
    m_System = static_cast<S*>(system);
  }
  ~SystemBinding() { cbs::CComponentSystemManager::Get().Unregister(m_Creator, m_System); }
  SystemBinding(const SystemBinding&) = delete;
  SystemBinding& operator=(const SystemBinding&) = delete;
  S& Get() const { return *m_System; }

 private:
  cbs::CComponentSystemManager::Creator m_Creator;
  S* m_System = nullptr;
};

// Adds a static input pipe named `name` under `pipeKey` (a bad name is fatal, as for every
// field) and enters each handler into the class's dispatcher for that pipe unless its
// message id is there already: the first registration of an id wins. Null when the field
// was not added.
CRTTIFieldMessagePipeIn* AddPipeIn(CRTTI* cls, const char* name, unsigned pipeKey, const ::rtti::SPipeMessageHandler* handlers,
                                   int count);
// Adds an output pipe over the member at `offset`; null when the field was not added.
CRTTIField* AddPipeOut(CRTTI* cls, const char* name, int offset);

}  // namespace rtti::gen

#define QE_GEN_DECLARE_CLASS(X)                \
  QE_RTTI_DECLARE_CLASS(X)                     \
 private:                                      \
  static unsigned char __INTERNAL_force_usage; \
                                               \
 public:

#define QE_GEN_DECLARE_COMPONENT(X, ...) QE_GEN_DECLARE_COMPONENT_WD(X, ::cbs::CSystemWorldData<X>, __VA_ARGS__)

// For a type that keeps its own per-world data class (constructible from a world index).
#define QE_GEN_DECLARE_COMPONENT_WD(X, WorldData, ...)                                             \
  QE_GEN_DECLARE_CLASS(X)                                                                          \
  using ThisSystem = __VA_ARGS__;                                                                  \
  using ThisWorldData = WorldData;                                                                 \
  static ThisSystem& s_System;                                                                     \
  /* The class's system, registered with the system manager on the first call. */                 \
  static ThisSystem& GetSystemInstance();                                                          \
  ::cbs::CSystemBase& GetSystem() const override;                                                  \
  /* Per-world data of the component's world / of `world`; null outside worlds 0..63. */         \
  ThisWorldData* GetWorldDataInstance() const;                                                     \
  static ThisWorldData* GetWorldDataInstance(::cbs::WorldIndex world);                             \
  /* A new component in `world`; null for an abstract class, a bad world or no memory. */         \
  static X* Create(::cbs::WorldIndex world);                                                       \
  /* The call-table slot of a call kind; null until something installs a method. */               \
  static ::cbs::CallMethod& GetMethodToCallImpl(::cbs::Call::TYPE type);                           \
                                                                                                   \
 private:                                                                                          \
  static ::cbs::CSystemBase* __INTERNAL_system_creator();                                          \
  static ::cbs::CallMethod s_MethodsToCall[::cbs::Call::kCount];                                   \
                                                                                                   \
 public:

#define QE_GEN_DECLARE_GENERIC_COMPONENT(X) QE_GEN_DECLARE_COMPONENT(X, ::cbs::CComponentSystem<X, ::cbs::CSystemWorldData<X>>)

// Steps 1 and 2 and the descriptor, type record and default object.
#define QE_GEN_IMPLEMENT_CLASS_CORE(X, baseExpr, sourceName, sourceLine, memCategory, hasDefaultObject)                  \
  CRTTI* X::__INTERNAL_crtti_factory() {                                                                                \
    static ::rtti::gen::GeneratedDescriptor s_Descriptor(#X, CLASS_ID_AUTO, &X::RegisterSTTI, (baseExpr), nullptr, nullptr, false, false, false,   \
                              static_cast<int>(sizeof(X)), (memCategory), true,                                         \
                              (hasDefaultObject) ? &X::GetDefaultObject : nullptr);                                     \
    return &s_Descriptor;                                                                                               \
  }                                                                                                                     \
  ::rtti::Type& X::__INTERNAL_type_factory() {                                                                          \
    static const ::rtti::RttiFunctionFactory s_Factory(&X::__INTERNAL_crtti_factory);                                   \
    static ::rtti::Type s_Type(#X, s_Factory, (sourceName), (sourceLine));                                              \
    return s_Type;                                                                                                      \
  }                                                                                                                     \
  bool X::__INTERNAL_crtti_fields_initialized_function() { return X::__INTERNAL_type_factory().m_pInfo->Initialize(); } \
  bool X::__INTERNAL_crtti_fields_initialized_field = X::__INTERNAL_crtti_fields_initialized_function();                \
  ::rtti::Type& X::m_RTTI = X::__INTERNAL_type_factory();                                                               \
  CRTTI* X::GetSTTI() { return X::__INTERNAL_type_factory().m_pInfo; }                                                  \
  ::rtti::Type& X::typeinfo() { return X::__INTERNAL_type_factory(); }                                                  \
  CRTTI* X::GetRTTI() const { return X::m_RTTI.m_pInfo; }                                                               \
  CRTTI* X::GetEngineRTTI() const { return X::m_RTTI.m_pInfo; }                                                         \
  const CRTTIObject* X::GetDefaultObject() {                                                                            \
    if constexpr (!(hasDefaultObject)) {                                                                                \
      return nullptr;                                                                                                   \
    } else {                                                                                                            \
      static const CRTTIObject* s_Default = ::rtti::detail::MakeDefaultObject<X>(X::m_RTTI.m_pInfo);                    \
      return s_Default;                                                                                                 \
    }                                                                                                                   \
  }

// Step 4.
#define QE_GEN_IMPLEMENT_FORCE_USAGE(X) unsigned char X::__INTERNAL_force_usage = ::rtti::gen::MarkForceUsage(X::m_RTTI);

#define QE_GEN_IMPLEMENT_CLASS(X, baseExpr, sourceName, sourceLine, memCategory, hasDefaultObject)  \
  QE_GEN_IMPLEMENT_CLASS_CORE(X, baseExpr, sourceName, sourceLine, memCategory, hasDefaultObject) \
  QE_GEN_IMPLEMENT_FORCE_USAGE(X)

#define QE_GEN_IMPLEMENT_COMPONENT(X, baseExpr, sourceName, sourceLine, memCategory, hasDefaultObject)        \
  QE_GEN_IMPLEMENT_CLASS_CORE(X, baseExpr, sourceName, sourceLine, memCategory, hasDefaultObject)             \
  ::cbs::CallMethod X::s_MethodsToCall[::cbs::Call::kCount] = {};                                             \
  ::cbs::CSystemBase* X::__INTERNAL_system_creator() { return ::rtti::gen::CreateSystem<X::ThisSystem>(); }   \
  X::ThisSystem& X::GetSystemInstance() {                                                                     \
    static const ::rtti::gen::SystemBinding<X::ThisSystem> s_Binding(&X::__INTERNAL_system_creator, #X);     \
    return s_Binding.Get();                                                                                   \
  }                                                                                                           \
  X::ThisSystem& X::s_System = X::GetSystemInstance();                                                        \
  ::cbs::CSystemBase& X::GetSystem() const { return X::s_System; }                                            \
  X::ThisWorldData* X::GetWorldDataInstance() const { return X::s_System.GetWorldData(GetWorld()); }          \
  X::ThisWorldData* X::GetWorldDataInstance(::cbs::WorldIndex world) {                                        \
    return X::GetSystemInstance().GetWorldData(world);                                                        \
  }                                                                                                           \
  X* X::Create(::cbs::WorldIndex world) { return ::rtti::gen::CreateTyped<X>(X::GetSystemInstance(), world); } \
  ::cbs::CallMethod& X::GetMethodToCallImpl(::cbs::Call::TYPE type) {                                         \
    SC_ASSERT(type >= 0 && type < ::cbs::Call::kCount);                                                       \
    return X::s_MethodsToCall[type];                                                                          \
  }                                                                                                           \
  QE_GEN_IMPLEMENT_FORCE_USAGE(X)
