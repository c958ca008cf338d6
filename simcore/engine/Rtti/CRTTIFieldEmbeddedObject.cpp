#include "simcore/engine/Rtti/CRTTIFieldEmbeddedObject.h"

#include <cstring>
#include <new>

#include "simcore/engine/CBS/Prefab/PrefabEmbeddedObject.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldEmbeddedObjectVirtual.h"
#include "simcore/engine/Rtti/EmbeddedObjectParser.h"

namespace {

constexpr ERTTIEditFlags kEmbeddedBrowseClass = 0x40000000000ull;
constexpr ERTTIEditFlags kEmbeddedExpandable = 0x2000;

// Fills a new object from its preset text. The prefab builder takes this over once prefab
// elements exist; until then the object keeps the preset text itself.
void EmbeddedBuildFromPreset(CEmbeddedObject& object, const char* presets) {
  object.SetPresetsData(presets != nullptr && *presets != '\0' ? presets : nullptr);
}

}  // namespace

// --- Section: one embedded object

CRTTIFieldEmbeddedObject::CRTTIFieldEmbeddedObject(const CRTTI* objectClass, int offset)
    : CRTTIFieldWithPtr(objectClass), m_Offset(offset) {
  m_Type = RTTI_TYPE_EMBEDDED_OBJECT;
  m_EditFlags = kEmbeddedBrowseClass;
  m_MarkedPrivate = false;
}

void CRTTIFieldEmbeddedObject::Get(const CRTTIObject* owner, CEmbeddedObject*& out) const {
  out = owner != nullptr ? *reinterpret_cast<CEmbeddedObject**>(rtti::detail::PtrFieldMember(owner, m_Offset))
                         : nullptr;
}

kvl::string_base<char> CRTTIFieldEmbeddedObject::ToString(const CRTTIObject* owner) {
  CEmbeddedObject* value = nullptr;
  Get(owner, value);
  return ConvertToString(value);
}

bool CRTTIFieldEmbeddedObject::CompareStringA(const CRTTIObject* owner, const char* text) const {
  const kvl::string_base<char> mine = const_cast<CRTTIFieldEmbeddedObject*>(this)->ToString(owner);
  return std::strcmp(mine.c_str(), text != nullptr ? text : "") == 0;
}

CRTTIField* CRTTIFieldEmbeddedObject::CreateVirtualField() const {
  return new (std::nothrow) CRTTIFieldEmbeddedObjectVirtual(GetPtrClass());
}

kvl::string_base<char> CRTTIFieldEmbeddedObject::ConvertToString(CEmbeddedObject* const& value) {
  return EmbeddedObjectParser::ToString(value);
}

void CRTTIFieldEmbeddedObject::ConvertFromString(CRTTIObject& owner, const char* text, CEmbeddedObject*& out) const {
  const EmbeddedObjectParser::EmbeddedObjectData data = EmbeddedObjectParser::ParseEmbeddedObject(text);
  out = CEmbeddedObject::CreateRawEmbeddedObject(GetPtrClass(), data.m_ClassName.c_str(), &owner, this);
  if (out != nullptr) EmbeddedBuildFromPreset(*out, data.m_Presets.c_str());
}

// --- Section: embedded object vector

CRTTIFieldEmbeddedObjectContainer::CRTTIFieldEmbeddedObjectContainer(const CRTTI* objectClass, int offset)
    : CRTTIFieldWithPtr(objectClass), m_Offset(offset) {
  m_Type = RTTI_TYPE_EMBEDDED_OBJECT_VECTOR;
  m_EditFlags = kEmbeddedBrowseClass | kEmbeddedExpandable;
  m_MarkedPrivate = false;
}

kvl::string_base<char> CRTTIFieldEmbeddedObjectContainer::ToString(const CRTTIObject* owner) {
  List list;
  Get(owner, list);
  return ConvertToString(list);
}

bool CRTTIFieldEmbeddedObjectContainer::CompareStringA(const CRTTIObject* owner, const char* text) const {
  const kvl::string_base<char> mine = const_cast<CRTTIFieldEmbeddedObjectContainer*>(this)->ToString(owner);
  return std::strcmp(mine.c_str(), text != nullptr ? text : "") == 0;
}

CRTTIField* CRTTIFieldEmbeddedObjectContainer::CreateVirtualField() const {
  return new (std::nothrow) CRTTIFieldEmbeddedObjectContainerVirtual(GetPtrClass());
}

kvl::string_base<char> CRTTIFieldEmbeddedObjectContainer::ConvertToString(const List& value) {
  EmbeddedObjectParser::ObjectVector objects;
  for (CEmbeddedObject* object : value) objects.push_back(object);
  return EmbeddedObjectParser::ToString(objects);
}

void CRTTIFieldEmbeddedObjectContainer::ConvertFromString(CRTTIObject& owner, const char* text, List& out) const {
  List current;
  Get(&owner, current);
  const EmbeddedObjectParser::DataVector items = EmbeddedObjectParser::ParseEmbeddedObjectVector(text);
  for (const EmbeddedObjectParser::EmbeddedObjectData& item : items) {
    if (item.m_ClassName.length() == 0) {
      out.push_back(nullptr);
      continue;
    }
    CEmbeddedObject* existing = nullptr;
    if (item.m_Index >= 0 && static_cast<unsigned>(item.m_Index) < current.size())
      existing = current[static_cast<unsigned>(item.m_Index)];
    const CRTTI* existingClass = existing != nullptr ? existing->GetRTTI() : nullptr;
    if (existingClass != nullptr && std::strcmp(existingClass->GetClassNameA(), item.m_ClassName.c_str()) == 0) {
      if (existing->GetOwner() != &owner) existing->UpdateOwner(owner, *this);
      existing->SetPresetsData(item.m_Presets.c_str());
      out.push_back(existing);
      continue;
    }
    CEmbeddedObject* created =
        CEmbeddedObject::CreateRawEmbeddedObject(GetPtrClass(), item.m_ClassName.c_str(), &owner, this);
    if (created != nullptr) EmbeddedBuildFromPreset(*created, item.m_Presets.c_str());
    out.push_back(created);
  }
  out.release_unused_memory();
}
