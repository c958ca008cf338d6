#include "simcore/engine/Rtti/CRTTIObject.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/basekit/memory/EMem.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIMethod.h"
#include "simcore/engine/Rtti/CRTTINative.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "simcore/engine/Rtti/RttiUtils.h"

// The root class: id 2, no base, memory category 93; only allows a default object.
QE_RTTI_IMPLEMENT_CLASS_EX(CRTTINative<CRTTIObject>, CRTTIObject, nullptr, 2, false, false, false,
                           static_cast<EMem::TYPE>(93))

void CRTTIObject::RegisterSTTI(CRTTI* rtti) { rtti->SetClassFlags(CLASS_FLAG_DEFAULT_OBJECT); }

bool rtti::detail::DefaultObjectAllowed(const CRTTI* descriptor) {
  return descriptor && descriptor->IsDefaultObjectRuntimeSupported();
}

void* CRTTIObject::operator new(std::size_t size) {
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}

void CRTTIObject::operator delete(void* block) { std::free(block); }

bool CRTTIObject::FromClass(const CRTTI* cls) const {
  const CRTTI* r = GetRTTI();
  return r && r->FromClass(cls);
}
bool CRTTIObject::FromClass(const rtti::Type& type) const { return FromClass(type.m_pInfo); }
bool CRTTIObject::FromClass(const rtti::Type* type) const { return type && FromClass(type->m_pInfo); }
bool CRTTIObject::FromClass(int classId) const {
  const CRTTI* r = GetRTTI();
  return r && r->FromClass(classId);
}
bool CRTTIObject::FromClassByName(const char* name) const {
  const CRTTI* r = GetRTTI();
  return r && r->FromClassByName(name);
}
bool CRTTIObject::FromClassOrInterface(int classId) const {
  const CRTTI* r = GetRTTI();
  return r && r->FromClassOrInterface(classId);
}
bool CRTTIObject::FromClassOrInterface(const CRTTI* cls) const {
  const CRTTI* r = GetRTTI();
  return r && r->FromClassOrInterface(cls);
}
bool CRTTIObject::FromClassOrInterface(const rtti::Type* type) const {
  const CRTTI* r = GetRTTI();
  return r && r->FromClassOrInterface(type);
}
bool CRTTIObject::FromClassOrInterfaceByName(const char* name) const {
  const CRTTI* r = GetRTTI();
  return r && r->FromClassOrInterfaceByName(name);
}
bool CRTTIObject::IsExactClass(const CRTTI* cls) const { return GetRTTI() && GetRTTI() == cls; }
bool CRTTIObject::IsExactClass(const rtti::Type& type) const { return GetRTTI() && GetRTTI() == type.m_pInfo; }
bool CRTTIObject::IsExactClass(const rtti::Type* type) const {
  return type && GetRTTI() && GetRTTI() == type->m_pInfo;
}
bool CRTTIObject::IsExactClass(int classId) const {
  const CRTTI* r = GetRTTI();
  return r && r->IsExactClass(classId);
}
bool CRTTIObject::FromEngineClass(const rtti::Type& type) const {
  const CRTTI* r = GetEngineRTTI();
  return r && r->FromEngineClass(type);
}
bool CRTTIObject::FromEngineClass(const CRTTI* cls) const {
  const CRTTI* r = GetEngineRTTI();
  return r && r->FromEngineClass(cls);
}
bool CRTTIObject::FromEngineClass(int classId) const {
  const CRTTI* r = GetEngineRTTI();
  return r && r->FromEngineClass(classId);
}
bool CRTTIObject::IsExactEngineClass(int classId) const {
  const CRTTI* r = GetEngineRTTI();
  return r && r->IsExactClass(classId);
}
bool CRTTIObject::IsExactClassByName(const char* name) const {
  const CRTTI* r = GetRTTI();
  return r && name && std::strcmp(r->GetClassNameA(), name) == 0;
}
const char* CRTTIObject::GetClassNameA() const {
  const CRTTI* r = GetRTTI();
  return r ? r->GetClassNameA() : "";
}
kvl::temp_string_base<char, 240> CRTTIObject::GetClassNameWithoutNamespace() const {
  const CRTTI* r = GetRTTI();
  return r ? kvl::temp_string_base<char, 240>(r->GetClassNameWithoutNamespace()) : kvl::temp_string_base<char, 240>();
}
std::uint8_t CRTTIObject::GetMemCategory() const {
  const CRTTI* r = GetRTTI();
  return r ? r->GetMemCategory() : 0;
}
const CRTTIMethod* CRTTIObject::FindMethod(const char* name) const {
  const CRTTI* r = GetRTTI();
  return r ? r->FindMethod(name) : nullptr;
}
kvl::string_base<char> CRTTIObject::GetDebugDescription() const {
  char text[512];
  std::snprintf(text, sizeof(text), "Instance of '%s' class\n", GetClassNameA());
  return kvl::string_base<char>(text);
}
void CRTTIObject::CallVoidMethod(const char* name) {
  if (const CRTTIMethod* m = FindMethod(name)) m->InvokeAsVoid(this);
}

int CRTTIObject::ToBufferReplicated(char* destination, int capacity) const {
  return RttiUtils::ToBufferReplicated(this, destination, capacity);
}
int CRTTIObject::FromBufferReplicated(const char* source, int size) {
  return RttiUtils::FromBufferReplicated(this, source, size);
}
int CRTTIObject::GetBufferReplicatedDataSize() const { return RttiUtils::GetBufferReplicatedDataSize(this); }
const cbs::msg::StaticMessagePipeSet& CRTTIObject::GetMessagePipeSet() const {
  return GetRTTI()->GetMessagePipeSet();
}
const cbs::prop::StaticPropertySet& CRTTIObject::GetPropertySet() const { return GetRTTI()->GetPropertySet(); }

bool CRTTIObject::GetValidFieldValuesEditor(const CRTTIField&, kvl::vector<kvl::string_base<char>>&,
                                            kvl::vector<kvl::string_base<char>>&) {
  return false;
}

bool CRTTIObject::OnEmbeddedObjectChanged(CEmbeddedObject*, const rtti::EmbeddedObjectList*, const CRTTIField*, bool) {
  return false;
}

bool CRTTIObject::OnFieldChanged(const CRTTIField* field, bool flag) {
  if (!field) return false;
  const ERTTIType t = field->GetType();
  if (t == RTTI_TYPE_EMBEDDED_OBJECT || t == RTTI_TYPE_EMBEDDED_OBJECT_VECTOR) return false;
  return field->CallOnFieldChanged(this, flag);
}
