#pragma once
// IDynamicRTTIObject: the by-name value store of an object whose fields are defined by data
// at run time (material parameters, variable lists, data layouts). Dynamic fields forward
// every Get and Set to it, keyed by the field's name. CDynamicRTTIObject answers everything
// with a neutral default; owners override the operations for the types they store.
#include <cstdint>

#include "platform/basekit/compat/Types.h"
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "platform/basekit/math/aabb.h"
#include "platform/basekit/math/mtx.h"
#include "platform/basekit/math/quat.h"
#include "platform/basekit/math/vec.h"
#include "simcore/engine/CBS/Core/EntityPointer.h"
#include "simcore/engine/GameTools/CTag.h"
#include "simcore/engine/Gui/Color.h"
#include "simcore/engine/Rtti/CRTTIFieldVectorTyped.h"
#include "simcore/engine/Rtti/Fwd.h"

class IGSObject;

namespace rtti::dyn {
using PtrContainer = kvl::vector<IGSObject*, kvl::vector_allocators::heap_allocator<IGSObject*>, 1>;
using RawPtrContainer = kvl::vector<CRTTIObject*, kvl::vector_allocators::heap_allocator<CRTTIObject*>, 1>;
using StringVector =
    kvl::vector<kvl::string_base<char>, kvl::vector_allocators::heap_allocator<kvl::string_base<char>>, 1>;
using WStringVector =
    kvl::vector<kvl::string_base<wchar16>, kvl::vector_allocators::heap_allocator<kvl::string_base<wchar16>>, 1>;
using PStringVector = kvl::vector<kvl::pstring>;
using StringList = kvl::vector<kvl::string_base<char>>;
// The layout ids of a user-data field (the field family's list type).
using LayoutIds = kvl::vector<unsigned char>;
}  // namespace rtti::dyn

class IDynamicRTTIObject {
 public:
  virtual ~IDynamicRTTIObject() = default;

  virtual void SetBool(const char* name, bool value) = 0;
  virtual bool GetBool(const char* name) const = 0;
  virtual void SetFloat(const char* name, float value) = 0;
  virtual float GetFloat(const char* name) const = 0;
  virtual void SetInt(const char* name, int value) = 0;
  virtual int GetInt(const char* name) const = 0;
  virtual void SetUInt(const char* name, unsigned int value) = 0;
  virtual unsigned int GetUInt(const char* name) const = 0;
  virtual void SetUInt64(const char* name, unsigned long long value) = 0;
  virtual unsigned long long GetUInt64(const char* name) const = 0;
  virtual void SetString(const char* name, const char* value) = 0;
  virtual void SetWString(const char* name, const wchar16* value) = 0;
  // May answer null (read as the empty text).
  virtual const char* GetString(const char* name) const = 0;
  virtual const wchar16* GetWString(const char* name) const = 0;
  virtual void SetVec2(const char* name, const vec2& value) = 0;
  virtual const vec2& GetVec2(const char* name) const = 0;
  virtual void SetVec3(const char* name, const vec3& value) = 0;
  virtual const vec3& GetVec3(const char* name) const = 0;
  virtual void SetVec4(const char* name, const vec4& value) = 0;
  virtual const vec4& GetVec4(const char* name) const = 0;
  virtual void SetEnum8(const char* name, signed char value) = 0;
  virtual void SetEnum16(const char* name, short value) = 0;
  virtual void SetEnum(const char* name, int value) = 0;
  virtual void SetEnum64(const char* name, __int64 value) = 0;
  virtual signed char GetEnum8(const char* name) const = 0;
  virtual short GetEnum16(const char* name) const = 0;
  virtual int GetEnum(const char* name) const = 0;
  virtual __int64 GetEnum64(const char* name) const = 0;
  virtual void SetFlags8(const char* name, signed char value) = 0;
  virtual void SetFlags16(const char* name, short value) = 0;
  virtual void SetFlags(const char* name, int value) = 0;
  virtual void SetFlags64(const char* name, __int64 value) = 0;
  virtual signed char GetFlags8(const char* name) const = 0;
  virtual short GetFlags16(const char* name) const = 0;
  virtual int GetFlags(const char* name) const = 0;
  virtual __int64 GetFlags64(const char* name) const = 0;
  virtual void SetPtr(const char* name, IGSObject* value) = 0;
  virtual IGSObject* GetPtr(const char* name) const = 0;
  virtual quat GetQuat(const char* name) = 0;
  virtual void SetQuat(const char* name, quat value) = 0;
  virtual const CTag& GetTag(const char* name) const = 0;
  virtual void SetTag(const char* name, const CTag& value) = 0;
  virtual long long GetSkinTags(const char* name) const = 0;
  virtual void SetSkinTags(const char* name, long long value) = 0;
  virtual CRTTIObject* GetRawPtr(const char* name) const = 0;
  virtual void SetRawPtr(const char* name, CRTTIObject* value) = 0;
  virtual const gui::Color& GetGuiColor(const char* name) const = 0;
  virtual void SetGuiColor(const char* name, const gui::Color& value) = 0;
  virtual const mtx34& GetMtx34(const char* name) const = 0;
  virtual void SetMtx34(const char* name, const mtx34& value) = 0;
  virtual const mtx44& GetMtx44(const char* name) const = 0;
  virtual void SetMtx44(const char* name, const mtx44& value) = 0;
  virtual const aabb& GetAABB(const char* name) const = 0;
  virtual void SetAABB(const char* name, const aabb& value) = 0;
  virtual void SetPtrContainer(const char* name, const rtti::dyn::PtrContainer& value) = 0;
  virtual void GetPtrContainer(const char* name, rtti::dyn::PtrContainer& out) const = 0;
  virtual void SetRawPtrContainer(const char* name, const rtti::dyn::RawPtrContainer& value) = 0;
  virtual void GetRawPtrContainer(const char* name, rtti::dyn::RawPtrContainer& out) const = 0;
  virtual void SetStringVector(const char* name, const rtti::dyn::StringVector& value) = 0;
  virtual void GetStringVector(const char* name, rtti::dyn::StringVector& out) const = 0;
  virtual void SetWStringVector(const char* name, const rtti::dyn::WStringVector& value) = 0;
  virtual void GetWStringVector(const char* name, rtti::dyn::WStringVector& out) const = 0;
  virtual void SetPStringVector(const char* name, const rtti::dyn::PStringVector& value) = 0;
  virtual void GetPStringVector(const char* name, rtti::dyn::PStringVector& out) const = 0;
  virtual void SetIntVector(const char* name, const rtti::VectorFieldValue<int>& value) = 0;
  virtual void GetIntVector(const char* name, rtti::VectorFieldValue<int>& out) const = 0;
  virtual void SetFloatVector(const char* name, const rtti::VectorFieldValue<float>& value) = 0;
  virtual void GetFloatVector(const char* name, rtti::VectorFieldValue<float>& out) const = 0;
  virtual void SetVec2Vector(const char* name, const rtti::VectorFieldValue<vec2>& value) = 0;
  virtual void GetVec2Vector(const char* name, rtti::VectorFieldValue<vec2>& out) const = 0;
  virtual void SetVec3Vector(const char* name, const rtti::VectorFieldValue<vec3>& value) = 0;
  virtual void GetVec3Vector(const char* name, rtti::VectorFieldValue<vec3>& out) const = 0;
  virtual void SetVec4Vector(const char* name, const rtti::VectorFieldValue<vec4>& value) = 0;
  virtual void GetVec4Vector(const char* name, rtti::VectorFieldValue<vec4>& out) const = 0;
  virtual void SetMtx44Vector(const char* name, const rtti::VectorFieldValue<mtx44>& value) = 0;
  virtual void GetMtx44Vector(const char* name, rtti::VectorFieldValue<mtx44>& out) const = 0;
  virtual void SetBoolVector(const char* name, const rtti::VectorFieldValue<bool>& value) = 0;
  virtual void GetBoolVector(const char* name, rtti::VectorFieldValue<bool>& out) const = 0;
  virtual void SetEntityPtr(const char* name, const cbs::CEntityPointer& value) = 0;
  virtual void GetEntityPtr(const char* name, cbs::CEntityPointer& out) const = 0;
  virtual void SetUserData(const char* name, uint4 value) = 0;
  virtual void GetUserData(const char* name, uint4& out) const = 0;
  // Buffer form of a container held under `name` (layout is the owner's).
  virtual int ToBuffer(const char* name, char* buffer, int capacity) const = 0;
  virtual int FromBuffer(const char* name, const char* buffer) const = 0;
  virtual int GetBufferDataSize(const char* name) const = 0;
  virtual int GetSize(const char* name) const = 0;
  virtual void AddObject(const char* name, IGSObject* object) const = 0;
  virtual void RemoveObject(const char* name, IGSObject* object) const = 0;
  virtual void ClearField(const char* name) = 0;
  virtual bool IsFieldChanged(const CRTTIField* field) const = 0;
  virtual void SetFieldChangedFlag(const CRTTIField* field, bool changed) = 0;
  virtual kvl::string_base<char> ToggleDefaultValue(const CRTTIField* field) = 0;
  virtual bool GetValidFieldValuesEditor(const CRTTIField& field, rtti::dyn::StringList& values,
                                         rtti::dyn::StringList& texts) = 0;
  virtual void GetUserDataLayoutIds(const CRTTIField& field, rtti::dyn::LayoutIds& ids) const = 0;
  virtual void SetFieldExpanded(const CRTTIField* field, int index, bool expanded) = 0;
  virtual bool IsFieldExpanded(const CRTTIField* field, int index) const = 0;
};

// Neutral answers for every operation: setters do nothing, getters give zero, empty,
// identity, the empty box or no tag, out-parameters stay as they are, editor state reads as changed
// and expanded.
class CDynamicRTTIObject : public IDynamicRTTIObject {
 public:
  void SetBool(const char*, bool) override {}
  bool GetBool(const char*) const override { return false; }
  void SetFloat(const char*, float) override {}
  float GetFloat(const char*) const override { return 0.f; }
  void SetInt(const char*, int) override {}
  int GetInt(const char*) const override { return 0; }
  void SetUInt(const char*, unsigned int) override {}
  unsigned int GetUInt(const char*) const override { return 0; }
  void SetUInt64(const char*, unsigned long long) override {}
  unsigned long long GetUInt64(const char*) const override { return 0; }
  void SetString(const char*, const char*) override {}
  void SetWString(const char*, const wchar16*) override {}
  const char* GetString(const char*) const override { return ""; }
  const wchar16* GetWString(const char*) const override { return u""; }
  void SetVec2(const char*, const vec2&) override {}
  const vec2& GetVec2(const char*) const override { return kZero2; }
  void SetVec3(const char*, const vec3&) override {}
  const vec3& GetVec3(const char*) const override { return kZero3; }
  void SetVec4(const char*, const vec4&) override {}
  const vec4& GetVec4(const char*) const override { return kZero4; }
  void SetEnum8(const char*, signed char) override {}
  void SetEnum16(const char*, short) override {}
  void SetEnum(const char*, int) override {}
  void SetEnum64(const char*, __int64) override {}
  signed char GetEnum8(const char*) const override { return 0; }
  short GetEnum16(const char*) const override { return 0; }
  int GetEnum(const char*) const override { return 0; }
  __int64 GetEnum64(const char*) const override { return 0; }
  void SetFlags8(const char*, signed char) override {}
  void SetFlags16(const char*, short) override {}
  void SetFlags(const char*, int) override {}
  void SetFlags64(const char*, __int64) override {}
  signed char GetFlags8(const char*) const override { return 0; }
  short GetFlags16(const char*) const override { return 0; }
  int GetFlags(const char*) const override { return 0; }
  __int64 GetFlags64(const char*) const override { return 0; }
  void SetPtr(const char*, IGSObject*) override {}
  IGSObject* GetPtr(const char*) const override { return nullptr; }
  quat GetQuat(const char*) override { return quat(0.f, 0.f, 0.f, 1.f); }
  void SetQuat(const char*, quat) override {}
  const CTag& GetTag(const char*) const override { return kNoTag; }
  void SetTag(const char*, const CTag&) override {}
  long long GetSkinTags(const char*) const override { return 0; }
  void SetSkinTags(const char*, long long) override {}
  CRTTIObject* GetRawPtr(const char*) const override { return nullptr; }
  void SetRawPtr(const char*, CRTTIObject*) override {}
  const gui::Color& GetGuiColor(const char*) const override { return gui::Color::WHITE; }
  void SetGuiColor(const char*, const gui::Color&) override {}
  const mtx34& GetMtx34(const char*) const override { return kIdentity34; }
  void SetMtx34(const char*, const mtx34&) override {}
  const mtx44& GetMtx44(const char*) const override { return kIdentity44; }
  void SetMtx44(const char*, const mtx44&) override {}
  const aabb& GetAABB(const char*) const override { return kEmptyBox; }
  void SetAABB(const char*, const aabb&) override {}
  void SetPtrContainer(const char*, const rtti::dyn::PtrContainer&) override {}
  void GetPtrContainer(const char*, rtti::dyn::PtrContainer&) const override {}
  void SetRawPtrContainer(const char*, const rtti::dyn::RawPtrContainer&) override {}
  void GetRawPtrContainer(const char*, rtti::dyn::RawPtrContainer&) const override {}
  void SetStringVector(const char*, const rtti::dyn::StringVector&) override {}
  void GetStringVector(const char*, rtti::dyn::StringVector&) const override {}
  void SetWStringVector(const char*, const rtti::dyn::WStringVector&) override {}
  void GetWStringVector(const char*, rtti::dyn::WStringVector&) const override {}
  void SetPStringVector(const char*, const rtti::dyn::PStringVector&) override {}
  void GetPStringVector(const char*, rtti::dyn::PStringVector&) const override {}
  void SetIntVector(const char*, const rtti::VectorFieldValue<int>&) override {}
  void GetIntVector(const char*, rtti::VectorFieldValue<int>&) const override {}
  void SetFloatVector(const char*, const rtti::VectorFieldValue<float>&) override {}
  void GetFloatVector(const char*, rtti::VectorFieldValue<float>&) const override {}
  void SetVec2Vector(const char*, const rtti::VectorFieldValue<vec2>&) override {}
  void GetVec2Vector(const char*, rtti::VectorFieldValue<vec2>&) const override {}
  void SetVec3Vector(const char*, const rtti::VectorFieldValue<vec3>&) override {}
  void GetVec3Vector(const char*, rtti::VectorFieldValue<vec3>&) const override {}
  void SetVec4Vector(const char*, const rtti::VectorFieldValue<vec4>&) override {}
  void GetVec4Vector(const char*, rtti::VectorFieldValue<vec4>&) const override {}
  void SetMtx44Vector(const char*, const rtti::VectorFieldValue<mtx44>&) override {}
  void GetMtx44Vector(const char*, rtti::VectorFieldValue<mtx44>&) const override {}
  void SetBoolVector(const char*, const rtti::VectorFieldValue<bool>&) override {}
  void GetBoolVector(const char*, rtti::VectorFieldValue<bool>&) const override {}
  void SetEntityPtr(const char*, const cbs::CEntityPointer&) override {}
  void GetEntityPtr(const char*, cbs::CEntityPointer&) const override {}
  void SetUserData(const char*, uint4) override {}
  void GetUserData(const char*, uint4&) const override {}
  int ToBuffer(const char*, char*, int) const override { return 0; }
  int FromBuffer(const char*, const char*) const override { return 0; }
  int GetBufferDataSize(const char*) const override { return 0; }
  int GetSize(const char*) const override { return 0; }
  void AddObject(const char*, IGSObject*) const override {}
  void RemoveObject(const char*, IGSObject*) const override {}
  void ClearField(const char*) override {}
  bool IsFieldChanged(const CRTTIField*) const override { return true; }
  void SetFieldChangedFlag(const CRTTIField*, bool) override {}
  kvl::string_base<char> ToggleDefaultValue(const CRTTIField*) override { return kvl::string_base<char>(); }
  bool GetValidFieldValuesEditor(const CRTTIField&, rtti::dyn::StringList&, rtti::dyn::StringList&) override {
    return false;
  }
  void GetUserDataLayoutIds(const CRTTIField&, rtti::dyn::LayoutIds&) const override {}
  void SetFieldExpanded(const CRTTIField*, int, bool) override {}
  bool IsFieldExpanded(const CRTTIField*, int) const override { return true; }

 private:
  static inline const vec2 kZero2{0.f, 0.f};
  static inline const vec3 kZero3{0.f, 0.f, 0.f};
  static inline const vec4 kZero4{0.f, 0.f, 0.f, 0.f};
  static inline const mtx34 kIdentity34 = mtx34::IDENTITY;
  static inline const mtx44 kIdentity44 = mtx44::IDENTITY;
  static inline const aabb kEmptyBox = aabb::EMPTY;
  static inline const CTag kNoTag{};
};
