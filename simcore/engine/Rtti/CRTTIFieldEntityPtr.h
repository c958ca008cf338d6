#pragma once
// Entity pointer fields: weak references to entities, written as entity paths relative to
// the object holding the field. Paths read from prefab data are held back by the entity
// pointer resolver until the whole prefab instance exists. Not part of object documents.
#include <cstdint>

#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/CBS/Core/EntityPointer.h"
#include "simcore/engine/Rtti/BoundedBufferField.h"
#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"

class CRTTIFieldEntityPtr : public CRTTIFieldWithPtr {
 public:
  explicit CRTTIFieldEntityPtr(const CRTTI* ptrClass = nullptr);
  // Rebuilds the field from a stored class block (the pointer field's members).
  explicit CRTTIFieldEntityPtr(ClassReaderResolve const& image) : CRTTIFieldWithPtr(image) {}

  // The path from the owner's containing object for embedded owners, else the text the
  // owner's prefab element stores for the field (empty without one).
  kvl::string_base<char> ToString(const CRTTIObject* owner) override;
  // Resolves the path now; nothing for a null owner.
  void FromString(CRTTIObject* owner, const char* text) const override;
  // True when the path names the held entity.
  bool CompareStringA(const CRTTIObject* owner, const char* text) const override;
  void Load(CRTTIObject*, ITextDeserializer&, IPtrResolver&, bool) const override {}
  void Load(CRTTIObject*, fs::ifile&, IPtrResolver&, bool) const override {}
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }

  // Hands the text (not copied) to the resolver's entity pointer resolver; nothing without one.
  void FromString(CRTTIObject* owner, const char* text, IPtrResolver& resolver) const;
  // A virtual field of this kind with no destinations; null when out of memory.
  CRTTIField* CreateVirtualField() const override;
  virtual void Get(const CRTTIObject* owner, cbs::CEntityPointer& out) const = 0;
  // Does nothing here; natives store the value.
  virtual void Set(CRTTIObject*, cbs::CEntityPointer) const {}
};

class CRTTIFieldEntityPtrContainer : public CRTTIFieldWithPtr {
 public:
  using List = kvl::vector<cbs::CEntityPointer>;

  explicit CRTTIFieldEntityPtrContainer(const CRTTI* ptrClass = nullptr);
  // Rebuilds the field from a stored class block (the pointer field's members).
  explicit CRTTIFieldEntityPtrContainer(ClassReaderResolve const& image) : CRTTIFieldWithPtr(image) {}

  // Each path followed by ';' for embedded owners, else the prefab element's text.
  kvl::string_base<char> ToString(const CRTTIObject* owner) override;
  // Resolves the paths now; a result equal to the held list changes nothing.
  void FromString(CRTTIObject* owner, const char* text) const override;
  bool CompareStringA(const CRTTIObject* owner, const char* text) const override;
  void Load(CRTTIObject*, ITextDeserializer&, IPtrResolver&, bool) const override {}
  void Load(CRTTIObject*, fs::ifile&, IPtrResolver&, bool) const override {}

  void FromString(CRTTIObject* owner, const char* text, IPtrResolver& resolver) const;
  // A virtual field of this kind with no destinations; null when out of memory.
  CRTTIField* CreateVirtualField() const override;
  virtual void Get(const CRTTIObject* owner, List& out) const = 0;
  virtual void Set(CRTTIObject*, const List&) const {}
};

// One entity pointer at a member offset of the holder, with optional accessors.
class CRTTIFieldEntityPtrNative : public CRTTIFieldEntityPtr {
 public:
  using Getter = void (*)(const CRTTIObject* holder, cbs::CEntityPointer& out);
  using Setter = bool (*)(CRTTIObject* holder, const cbs::CEntityPointer& value);

  explicit CRTTIFieldEntityPtrNative(int offset, Getter getter = nullptr, Setter setter = nullptr);
  ESizeType GetSizeType() const override { return SIZE_DYNAMIC; }
  // The serialized pointer; 0 (nothing written) when `capacity` is short.
  int ToBuffer(const CRTTIObject* owner, char* out, int capacity) const override;
  int FromBuffer(CRTTIObject* owner, const char* in) const override;
  int GetBufferDataSize(const CRTTIObject* owner) const override;
  void Get(const CRTTIObject* owner, cbs::CEntityPointer& out) const override;
  // Stored unless a setter refuses it.
  void Set(CRTTIObject* owner, cbs::CEntityPointer value) const override;

 private:
  std::int32_t m_Offset;
  Setter m_Setter;
  Getter m_Getter;
};

// A list of entity pointers at a member offset, with callbacks on every change.
class CRTTIFieldVectorEntityPtrNative : public CRTTIFieldEntityPtrContainer, public rtti::IBoundedBufferField {
 public:
  using AddCallback = bool (*)(CRTTIObject* owner, const CRTTIFieldEntityPtrContainer* field, List& member,
                               cbs::CEntityPointer value);
  using RemoveCallback = void (*)(CRTTIObject* owner, const CRTTIFieldEntityPtrContainer* field, List& member,
                                  cbs::CEntityPointer value);
  using ChangeCallback = void (*)(CRTTIObject* owner, const CRTTIFieldEntityPtrContainer* field, List& member);

  CRTTIFieldVectorEntityPtrNative(int offset, AddCallback add = nullptr, RemoveCallback remove = nullptr,
                                  ChangeCallback change = nullptr);
  ESizeType GetSizeType() const override { return SIZE_INDIVIDUAL; }
  // u32 byte count N, then the serialized pointers; 0 when `capacity` < N + 4.
  int ToBuffer(const CRTTIObject* owner, char* out, int capacity) const override;
  // Reads a record written by ToBuffer; trusts the count (see FromBufferBounded).
  int FromBuffer(CRTTIObject* owner, const char* in) const override;
  // As FromBuffer, refusing a record longer than `available` or whose count does not end on
  // a pointer boundary; -1 (logged, nothing stored) then.
  int FromBufferBounded(CRTTIObject* owner, const char* in, int available) const override;
  int GetBufferDataSize(const CRTTIObject* owner) const override;
  // A copy of the member list.
  void Get(const CRTTIObject* owner, List& out) const override;
  // Old values leave (remove per value), the list is rebuilt from the values add accepts,
  // then change runs once.
  void Set(CRTTIObject* owner, const List& value) const override;
  int GetSize(const CRTTIObject* owner) const;

 private:
  List& Member(const CRTTIObject* owner) const;
  int PointersDataSize(const CRTTIObject* owner) const;
  int ReadRecord(CRTTIObject* owner, const char* in, std::uint32_t bytes) const;

  std::int32_t m_Offset;
  AddCallback m_Add;
  RemoveCallback m_Remove;
  ChangeCallback m_Change;
};
