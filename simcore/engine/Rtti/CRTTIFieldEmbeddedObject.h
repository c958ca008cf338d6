#pragma once
// Fields holding embedded objects (one, or a vector of them) owned by their holder. Objects
// are built from their text form by class name and preset data (ConvertFromString) by the
// holders' code (prefab elements, the editor); document loads leave these fields alone.
#include <cstdint>

#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/Rtti/CEmbeddedObject.h"
#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"

class CRTTIFieldEmbeddedObject : public CRTTIFieldWithPtr {
 public:
  explicit CRTTIFieldEmbeddedObject(const CRTTI* objectClass, int offset = 0);

  // "Class,(presets);" of the held object; "" for none.
  kvl::string_base<char> ToString(const CRTTIObject* owner) override;
  // Text and document forms do not build embedded objects: nothing happens.
  void FromString(CRTTIObject*, const char*) const override {}
  bool CompareStringA(const CRTTIObject* owner, const char* text) const override;
  void Load(CRTTIObject*, ITextDeserializer&, IPtrResolver&, bool) const override {}
  void Load(CRTTIObject*, fs::ifile&, IPtrResolver&, bool) const override {}
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }
  // A virtual embedded field for the same class, with no destinations; null when out of memory.
  CRTTIField* CreateVirtualField() const override;

  // The held object; reads the pointer at the field's offset in the owner.
  virtual void Get(const CRTTIObject* owner, CEmbeddedObject*& out) const;
  virtual void Set(CRTTIObject* owner, CEmbeddedObject* const& value) const = 0;
  static kvl::string_base<char> ConvertToString(CEmbeddedObject* const& value);
  // A new object of the text's class filled from its preset data, owned by the caller
  // (hand it to Set or destroy it); null when the class is unknown or not embedded.
  void ConvertFromString(CRTTIObject& owner, const char* text, CEmbeddedObject*& out) const;

 protected:
  std::int32_t m_Offset;
};

class CRTTIFieldEmbeddedObjectContainer : public CRTTIFieldWithPtr {
 public:
  using List = kvl::vector<CEmbeddedObject*, kvl::vector_allocators::heap_allocator<CEmbeddedObject*>, 1>;

  explicit CRTTIFieldEmbeddedObjectContainer(const CRTTI* objectClass, int offset = 0);

  // "Class,index,(presets);" per element, ";" per null element.
  kvl::string_base<char> ToString(const CRTTIObject* owner) override;
  void FromString(CRTTIObject*, const char*) const override {}
  bool CompareStringA(const CRTTIObject* owner, const char* text) const override;
  void Load(CRTTIObject*, ITextDeserializer&, IPtrResolver&, bool) const override {}
  void Load(CRTTIObject*, fs::ifile&, IPtrResolver&, bool) const override {}
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }
  // A virtual embedded vector field for the same class, with no destinations; null when out
  // of memory.
  CRTTIField* CreateVirtualField() const override;

  // Appends the held objects to `out`.
  virtual void Get(const CRTTIObject* owner, List& out) const = 0;
  virtual void Set(CRTTIObject* owner, const List& value) const = 0;
  static kvl::string_base<char> ConvertToString(const List& value);
  // The list the text describes. Held objects of the same class at the written index are
  // reused (re-owned, new preset data); others are created. Objects not reused stay owned
  // by the field until Set replaces them.
  void ConvertFromString(CRTTIObject& owner, const char* text, List& out) const;

 protected:
  std::int32_t m_Offset;
};

// The owner holds a vector of owning T* at the field's offset.
template <class T>
class CRTTIFieldEmbeddedTObjectContainer : public CRTTIFieldEmbeddedObjectContainer {
 public:
  using Stored = kvl::vector<T*>;
  using CRTTIFieldEmbeddedObjectContainer::CRTTIFieldEmbeddedObjectContainer;

  void Get(const CRTTIObject* owner, List& out) const override {
    for (T* object : Member(owner)) out.push_back(object);
  }
  // Objects kept by the new list survive; every other held object is destroyed, last first.
  void Set(CRTTIObject* owner, const List& value) const override {
    Stored& stored = Member(owner);
    for (T*& object : stored) {
      for (CEmbeddedObject* kept : value)
        if (kept == object) {
          object = nullptr;
          break;
        }
    }
    for (unsigned i = stored.size(); i-- > 0;) CEmbeddedObject::DestroyEmbeddedObject(stored[i]);
    stored.clear();
    stored.resize(value.size());
    for (unsigned i = 0; i < value.size(); ++i) stored[i] = static_cast<T*>(value[i]);
  }

 private:
  Stored& Member(const CRTTIObject* owner) const {
    return *reinterpret_cast<Stored*>(rtti::detail::PtrFieldMember(owner, m_Offset));
  }
};
