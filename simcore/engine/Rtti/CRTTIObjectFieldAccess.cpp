// Name-based field access of CRTTIObject (declared through QE_RTTI_OBJECT_FIELD_ACCESS_DECLS).
#include <cstring>
#include <type_traits>

#include "platform/basekit/math/aabb.h"
#include "platform/basekit/math/mtx.h"
#include "platform/basekit/math/quat.h"
#include "platform/basekit/math/vec.h"
#include "simcore/engine/Rtti/CDynamicRTTIObject.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldEmbeddedObject.h"
#include "simcore/engine/Rtti/CRTTIFieldEnum.h"
#include "simcore/engine/Rtti/CRTTIFieldVectorTyped.h"
#include "simcore/engine/GameTools/CTag.h"
#include "simcore/engine/Rtti/CRTTIFieldSkinTags.h"
#include "simcore/engine/Rtti/CRTTIFieldString.h"
#include "simcore/engine/Rtti/CRTTIFieldTag.h"
#include "simcore/engine/Rtti/CRTTIFieldUserData.h"
#include "simcore/engine/Rtti/CRTTIFieldTyped.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

namespace {

// The named field as the requested descriptor type; null when missing or of another type.
template <class Field>
const Field* FieldAccessFind(const CRTTIObject& obj, kvl::string_const<char> name) {
  return dynamic_cast<const Field*>(obj.FindField(name.c_str()));
}

}  // namespace

const CRTTIField* CRTTIObject::FindField(const char* name) const {
  const CRTTI* cls = GetRTTI();
  return cls && name ? cls->FindField(name) : nullptr;
}

const CRTTIField* CRTTIObject::FindField(kvl::string_view_base<char> name) const {
  const CRTTI* cls = GetRTTI();
  return cls ? cls->FindField(name) : nullptr;
}

const CRTTIField* CRTTIObject::FindFieldPString(const kvl::pstring& name) const {
  const CRTTI* cls = GetRTTI();
  return cls ? cls->FindField(name) : nullptr;
}

const CRTTIField* CRTTIObject::FindFieldIncludingAliases(const char* name) const {
  const CRTTI* cls = GetRTTI();
  if (!cls || !name || !*name) return nullptr;
  if (const CRTTIField* f = cls->FindField(name)) return f;
  return cls->FindRenamedField(name);
}

const CRTTIField* CRTTIObject::FindFieldIncludingAliases(kvl::string_view_base<char> name) const {
  const CRTTI* cls = GetRTTI();
  if (!cls || name.empty()) return nullptr;
  if (const CRTTIField* f = cls->FindField(name)) return f;
  return cls->FindRenamedField(name);
}

const CRTTIField* CRTTIObject::FindFieldDynamic(const kvl::pstring& name) const {
  const CRTTI* cls = GetRTTI();
  if (const CRTTIField* f = cls ? cls->FindField(name) : nullptr) return f;
  if (const CRTTIField* f = FindInDynamicFields(name)) return f;
  kvl::vector<const CRTTIField*> dynamic;
  GetDynamicFields(dynamic);
  for (const CRTTIField* f : dynamic)
    if (f && f->GetPName() == name) return f;
  return nullptr;
}

const CRTTIField* CRTTIObject::FindFieldDynamic(const char* name) const {
  if (!name) return nullptr;
  return FindFieldDynamic(kvl::string_view_base<char>(name));
}

const CRTTIField* CRTTIObject::FindFieldDynamic(kvl::string_view_base<char> name) const {
  const CRTTI* cls = GetRTTI();
  if (const CRTTIField* f = cls ? cls->FindField(name) : nullptr) return f;
  kvl::vector<const CRTTIField*> dynamic;
  GetDynamicFields(dynamic);
  for (const CRTTIField* f : dynamic) {
    const char* fieldName = f ? f->GetName() : "";
    if (std::strlen(fieldName) == name.length() && std::memcmp(fieldName, name.data(), name.length()) == 0) return f;
  }
  return nullptr;
}

const CRTTIField* CRTTIObject::FindInDynamicFields(const kvl::pstring&) const { return nullptr; }

void CRTTIObject::GetDynamicFields(kvl::vector<const CRTTIField*>&) const {}

kvl::pair<CRTTIObject*, const CRTTIField*> CRTTIObject::FindConnectedField(const CRTTIField*,
                                                                           kvl::string_const<char> name) {
  return kvl::pair<CRTTIObject*, const CRTTIField*>(this, FindField(name.c_str()));
}

void CRTTIObject::GetLocalFields(kvl::vector<const CRTTIField*>& out) const {
  out.clear();
  if (const CRTTI* cls = GetRTTI())
    for (const CRTTIField* f : cls->GetFields()) out.push_back(f);
  GetDynamicFields(out);
}

void CRTTIObject::GetAllLocalFields(kvl::vector<const CRTTIField*>& out) const {
  if (const CRTTI* cls = GetRTTI()) {
    CRTTI::AllFieldsVector all;
    cls->GetAllFields(all);
    for (const CRTTIField* f : all) out.push_back(f);
  }
  GetDynamicFields(out);
}

bool CRTTIObject::IsFieldChanged(const CRTTIField* field) const {
  const IDynamicRTTIObject* dynamic = GetDynamicRTTIObject();
  return dynamic ? dynamic->IsFieldChanged(field) : true;
}

void CRTTIObject::SetFieldChangedFlag(const CRTTIField* field, bool changed) {
  if (IDynamicRTTIObject* dynamic = GetDynamicRTTIObject()) dynamic->SetFieldChangedFlag(field, changed);
}

#define QE_RTTI_OBJECT_DEFINE_TYPED_ACCESS(Name, T, Field)                                        \
  const Field* CRTTIObject::GetField##Name(kvl::string_const<char> name, T& out) const {          \
    const Field* f = FieldAccessFind<Field>(*this, name);                                         \
    if (f) f->Get(this, out);                                                                     \
    return f;                                                                                     \
  }                                                                                               \
  const Field* CRTTIObject::SetField##Name(kvl::string_const<char> name, const T& value) {        \
    const Field* f = FieldAccessFind<Field>(*this, name);                                         \
    if (f) f->Set(this, value);                                                                   \
    return f;                                                                                     \
  }
QE_RTTI_OBJECT_TYPED_ACCESS(QE_RTTI_OBJECT_DEFINE_TYPED_ACCESS)
#undef QE_RTTI_OBJECT_DEFINE_TYPED_ACCESS

const CRTTIFieldString* CRTTIObject::GetFieldString(kvl::string_const<char> name, kvl::string_base<char>& out) const {
  const CRTTIFieldString* f = FieldAccessFind<CRTTIFieldString>(*this, name);
  if (f) f->Get(this, out);
  return f;
}

const CRTTIFieldString* CRTTIObject::SetFieldString(kvl::string_const<char> name, kvl::string_const<char> value) {
  const CRTTIFieldString* f = FieldAccessFind<CRTTIFieldString>(*this, name);
  if (f) f->Set(this, value);
  return f;
}

#define QE_RTTI_OBJECT_DEFINE_VECTOR_ACCESS(Name, T, N)                                                         \
  static_assert(std::is_same_v<kvl::vector<T, kvl::vector_allocators::heap_allocator<T>, N>,                    \
                               rtti::VectorFieldValue<T>>,                                                      \
                "the declared list type is the vector field's value");                                         \
  const CRTTIFieldVectorTyped<T>* CRTTIObject::GetField##Name(kvl::string_const<char> name,                     \
                                                              rtti::VectorFieldValue<T>& out) const {          \
    const CRTTIFieldVectorTyped<T>* f = FieldAccessFind<CRTTIFieldVectorTyped<T>>(*this, name);                 \
    if (f) f->Get(this, out);                                                                                   \
    return f;                                                                                                   \
  }                                                                                                             \
  const CRTTIFieldVectorTyped<T>* CRTTIObject::SetField##Name(kvl::string_const<char> name,                     \
                                                              const rtti::VectorFieldValue<T>& value) {        \
    const CRTTIFieldVectorTyped<T>* f = FieldAccessFind<CRTTIFieldVectorTyped<T>>(*this, name);                 \
    if (f) f->Set(this, value);                                                                                 \
    return f;                                                                                                   \
  }
QE_RTTI_OBJECT_VECTOR_ACCESS(QE_RTTI_OBJECT_DEFINE_VECTOR_ACCESS)
#undef QE_RTTI_OBJECT_DEFINE_VECTOR_ACCESS

const CRTTIFieldStringVector* CRTTIObject::GetFieldStringVector(kvl::string_const<char> name,
                                                                rtti::StringVector& out) const {
  const CRTTIFieldStringVector* f = FieldAccessFind<CRTTIFieldStringVector>(*this, name);
  if (f) f->Get(this, out);
  return f;
}

const CRTTIFieldStringVector* CRTTIObject::SetFieldStringVector(kvl::string_const<char> name,
                                                                const rtti::StringVector& value) {
  const CRTTIFieldStringVector* f = FieldAccessFind<CRTTIFieldStringVector>(*this, name);
  if (f) f->Set(this, value);
  return f;
}

const CRTTIFieldPStringVector* CRTTIObject::GetFieldPStringVector(kvl::string_const<char> name,
                                                                  rtti::PStringVector& out) const {
  const CRTTIFieldPStringVector* f = FieldAccessFind<CRTTIFieldPStringVector>(*this, name);
  if (f) f->Get(this, out);
  return f;
}

const CRTTIFieldPStringVector* CRTTIObject::SetFieldPStringVector(kvl::string_const<char> name,
                                                                  const rtti::PStringVector& value) {
  const CRTTIFieldPStringVector* f = FieldAccessFind<CRTTIFieldPStringVector>(*this, name);
  if (f) f->Set(this, value);
  return f;
}

const CRTTIFieldEmbeddedObject* CRTTIObject::GetFieldEmbeddedObject(kvl::string_const<char> name,
                                                                    CEmbeddedObject*& out) const {
  const CRTTIFieldEmbeddedObject* f = FieldAccessFind<CRTTIFieldEmbeddedObject>(*this, name);
  if (f) f->Get(this, out);
  return f;
}

const CRTTIFieldEmbeddedObject* CRTTIObject::SetFieldEmbeddedObject(kvl::string_const<char> name,
                                                                    CEmbeddedObject* value) {
  const CRTTIFieldEmbeddedObject* f = FieldAccessFind<CRTTIFieldEmbeddedObject>(*this, name);
  if (f) f->Set(this, value);
  return f;
}

const CRTTIFieldEmbeddedObjectContainer* CRTTIObject::GetFieldEmbeddedObjectContainer(
    kvl::string_const<char> name, CRTTIFieldEmbeddedObjectContainer::List& out) const {
  const CRTTIFieldEmbeddedObjectContainer* f = FieldAccessFind<CRTTIFieldEmbeddedObjectContainer>(*this, name);
  if (f) f->Get(this, out);
  return f;
}

const CRTTIFieldEmbeddedObjectContainer* CRTTIObject::SetFieldEmbeddedObjectContainer(
    kvl::string_const<char> name, const CRTTIFieldEmbeddedObjectContainer::List& value) {
  const CRTTIFieldEmbeddedObjectContainer* f = FieldAccessFind<CRTTIFieldEmbeddedObjectContainer>(*this, name);
  if (f) f->Set(this, value);
  return f;
}
