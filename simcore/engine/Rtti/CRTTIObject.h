#pragma once
// CRTTIObject: the base of every reflected object. It has no data of its own; class queries
// forward to the object's descriptor (GetRTTI, the most derived class, script side where
// there is one; GetEngineRTTI, the engine class). Field-wise load and save bodies live in
// CRTTIObjectSerialize.cpp.
#include <cstddef>
#include <cstdint>

#include "platform/basekit/dom/IReader.h"
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include <optional>

#include "platform/basekit/kvl/function_ref.h"
#include "platform/basekit/kvl/list.h"
#include "platform/basekit/kvl/set.h"
#include "simcore/engine/Rtti/CRTTIObjectFieldAccess.h"
#include "simcore/engine/Rtti/ERTTIFlags.h"
#include "simcore/engine/Rtti/Fwd.h"
#include "simcore/engine/Rtti/IObject.h"
#include "simcore/engine/Rtti/RttiClassMacros.h"
#include "simcore/engine/Rtti/SRttiNetPointer.h"
#include "simcore/engine/CBS/Spawners/Uid.h"

class CEmbeddedObject;
namespace rtti {
// The value of an embedded-object vector field.
using EmbeddedObjectList = kvl::vector<CEmbeddedObject*, kvl::vector_allocators::heap_allocator<CEmbeddedObject*>, 1>;
}  // namespace rtti

class CRTTIObject : public IObject {
 public:
  QE_RTTI_DECLARE_CLASS(CRTTIObject)
  // Field access by name (CRTTIObjectFieldAccess.cpp).
  QE_RTTI_OBJECT_FIELD_ACCESS_DECLS

 public:
  CRTTIObject() = default;
  CRTTIObject(const CRTTIObject&) = default;
  CRTTIObject& operator=(const CRTTIObject&) = default;
  ~CRTTIObject() override = default;

  // Instances come from malloc-backed storage (descriptors create them with placement new
  // into malloc'd blocks); keep delete symmetric with that.
  static void* operator new(std::size_t size);
  static void operator delete(void* block);
  static void* operator new(std::size_t, void* where) { return where; }
  static void operator delete(void*, void*) {}

  // The engine object bound to a script object and the reverse; a plain reflected object
  // is both itself.
  virtual CRTTIObject* GetEngineRTTIObject() { return this; }
  virtual const CRTTIObject* GetEngineRTTIObject() const { return this; }
  virtual CRTTIObject* GetScriptRTTIObject() { return this; }
  virtual const CRTTIObject* GetScriptRTTIObject() const { return this; }

  // The sub-object (component) with that index; null for objects without sub-objects.
  virtual CRTTIObject* GetSubObject(unsigned) { return nullptr; }
  virtual const CRTTIObject* GetSubObject(unsigned) const { return nullptr; }

  // The dynamic (by-name) field store of the object; null for objects without one.
  virtual IDynamicRTTIObject* GetDynamicRTTIObject() { return nullptr; }
  virtual const IDynamicRTTIObject* GetDynamicRTTIObject() const { return nullptr; }
  // The script object with that id among the objects this one knows; null (base).
  virtual IGSObject* FindObjectByID(int) const { return nullptr; }
  // Where messages for this object's pipes are delivered: the object itself; a proxy answers
  // its game object.
  virtual CRTTIObject* GetMessagePipeTarget() { return this; }
  virtual const CRTTIObject* GetMessagePipeTarget() const { return this; }
  // The object's network reference; the invalid pointer for objects not on the network.
  virtual SRttiNetPointer GetNetPointer() const { return SRttiNetPointer(); }
  // The script object a network reference names among the objects this one knows; null
  // (base) when none.
  virtual IGSObject* FindObjectByNetPointer(const SRttiNetPointer&) const { return nullptr; }

  // Replicated fields of the whole class chain as a flat buffer (RttiUtils): bytes written,
  // bytes read, bytes needed.
  virtual int ToBufferReplicated(char* destination, int capacity) const;
  virtual int FromBufferReplicated(const char* source, int size);
  virtual int GetBufferReplicatedDataSize() const;

  // Loads a group of objects that refer to each other by id and returns the first (the
  // root); null when the document is unreadable (CRTTIObjectHierarchy.cpp).
  static CRTTIObject* LoadObjectHierarchy(ITextDeserializer& in, bool notify, cbs::WorldIndex world);
  static CRTTIObject* LoadObjectHierarchy(fs::ifile& in, bool notify, cbs::WorldIndex world);

  // --- Class queries (false when the descriptor is missing)
  bool FromClass(const CRTTI* cls) const;
  bool FromClass(const rtti::Type& type) const;
  bool FromClass(const rtti::Type* type) const;
  bool FromClass(int classId) const;
  bool FromClassByName(const char* name) const;
  bool FromClassOrInterface(int classId) const;
  bool FromClassOrInterface(const CRTTI* cls) const;
  bool FromClassOrInterface(const rtti::Type* type) const;
  bool FromClassOrInterfaceByName(const char* name) const;
  bool IsExactClass(const CRTTI* cls) const;
  bool IsExactClass(const rtti::Type& type) const;
  bool IsExactClass(const rtti::Type* type) const;
  bool IsExactClass(int classId) const;
  bool FromEngineClass(const rtti::Type& type) const;
  bool FromEngineClass(const CRTTI* cls) const;
  bool FromEngineClass(int classId) const;
  bool IsExactEngineClass(int classId) const;
  // Exact, case-sensitive compare with the class name.
  bool IsExactClassByName(const char* name) const;
  // The class name; "" without a descriptor.
  const char* GetClassNameA() const;
  // The class name after the last ':'.
  kvl::temp_string_base<char, 240> GetClassNameWithoutNamespace() const;
  std::uint8_t GetMemCategory() const;
  // The method of that name on GetRTTI(); null when there is none.
  const CRTTIMethod* FindMethod(const char* name) const;
  // "Instance of '<class>' class\n"; classes below append their own lines. Never fails.
  virtual kvl::string_base<char> GetDebugDescription() const;
  // The invalid uid (all bits set) for objects without one.
  virtual Uid GetUid() const { return Uid::INVALID; }
  virtual std::size_t CalcMemoryUsage() const { return sizeof(CRTTIObject); }
  // Calls the method of that name with this object; nothing when there is none.
  virtual void CallVoidMethod(const char* name);
  virtual const cbs::msg::StaticMessagePipeSet& GetMessagePipeSet() const;
  virtual const cbs::prop::StaticPropertySet& GetPropertySet() const;
  // The object whose class holds this object's properties: itself unless a proxy says otherwise.
  virtual CRTTIObject* GetPropertySetRttiObject() { return this; }
  virtual const CRTTIObject* GetPropertySetRttiObject() const { return this; }

  // --- Field-wise load and save (CRTTIObjectSerialize.cpp)
  // Loads one stored field of a compatible stored type; false (nothing read) otherwise.
  virtual bool LoadField(const CRTTIField* field, std::uint8_t storedType, fs::ifile& in, IPtrResolver& resolver,
                         bool notify);
  using MissingFieldCallback = bool (*)(const char* name, CRTTIObject* obj);
  virtual void LoadFields(const dom::IReader::Object& in, IPtrResolver& resolver, bool notify,
                          MissingFieldCallback missing);
  virtual void LoadFields(ITextDeserializer& in, IPtrResolver& resolver, bool notify);
  virtual void LoadFields(fs::ifile& in, IPtrResolver& resolver, bool notify);
  virtual void SaveFields(dom::IWriter& out, ERTTIFlags mask, bool filter) const;
  // Whether a field is saved and copied; the base answers true.
  virtual bool ShouldSaveField(const CRTTIField* field) const;
  // Copies fields from `other` along the class chain; false for objects of unrelated classes.
  virtual bool CopyFields(const CRTTIObject* other, bool withPointers);
  virtual bool CopyPointerFields(const CRTTIObject* other);
  virtual bool ExchangePointerFields(CRTTIObject* other);
  // Unknown text field; the base answers false.
  virtual bool OnUnknownTextField(const char* name, ITextDeserializer& in);
  // A stored field that was not loaded; true when the payload was consumed (base: false).
  virtual bool OnFailedToLoadField(const char* name, fs::ifile& in, std::uint8_t storedType, int size);
  // Answers true and does nothing else.
  static bool DefaultMissingFieldCallback(const char* name, CRTTIObject* obj);

  // Appends the private script objects referred to by the object's script-pointer fields
  // (class chain, fields in declaration order; with `savedOnly` only fields ShouldSaveField
  // accepts), each followed by its own when `recursive` (depth-first pre-order). An object
  // already being walked further up is listed but not walked again.
  virtual void GetPrivateObjects(kvl::list<IGSObject*>* out, bool recursive, bool savedOnly);
  // Destroys, through the class factory, the private script objects the object's
  // script-pointer fields refer to and clears those references (and the placeholder 1);
  // public objects stay. Nothing is destroyed while there is no factory.
  virtual void DestroyPrivateObjects();
  // Every script object reachable through pointer fields (CRTTIObjectWalks.cpp).
  virtual void GetAllObjects(kvl::vector<IGSObject*>& out, bool recursive);
  // Every reflected object reachable through pointer fields; elements of raw pointer vectors
  // also go to `rawVectorElements`; `filter` may stop the walk at an object.
  virtual void GetAllObjects(kvl::set<CRTTIObject*>& all, kvl::set<CRTTIObject*>& rawVectorElements, bool recursive,
                             std::optional<kvl::function_ref<bool(CRTTIObject*)>> filter);

  // Public path to OnFieldChanged (virtual-field destinations call it on sub-objects).
  bool OnFieldChanged2(const CRTTIField* field, bool flag) { return OnFieldChanged(field, flag); }
  // An embedded object (`object`) or a vector of them (`vector`) held in this object's field
  // `field` has changed; embedded owners record it and pass it up. False and nothing here.
  virtual bool OnEmbeddedObjectChanged(CEmbeddedObject* object, const rtti::EmbeddedObjectList* vector,
                                       const CRTTIField* field, bool changed);

  // --- Editor support
  // Valid values of a field for editors; false without an answer (base).
  virtual bool GetValidFieldValuesEditor(const CRTTIField& field, kvl::vector<kvl::string_base<char>>& values,
                                         kvl::vector<kvl::string_base<char>>& texts);

 protected:
  // After a loaded field when notify is set; the base calls the field's CallOnFieldChanged.
  virtual bool OnFieldChanged(const CRTTIField* field, bool flag);
};
