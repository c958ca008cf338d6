#pragma once
// Base of every pointer-like field: remembers the class pointed at and whether the objects
// pointed to are private to the owner ("MARK_AS_PRIVATE"). The single-pointer and container
// families below hand stored ids to an IPtrResolver while loading; the resolver sets them
// later through Set. Natives at the end place the pointer at a member offset of the holder.
#include <cstdint>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/ERTTIFlags.h"
#include "simcore/engine/Rtti/IPtrResolver.h"

class IGSObject;

class CRTTIFieldWithPtr : public CRTTIField {
 public:
  explicit CRTTIFieldWithPtr(const CRTTI* ptrClass) : m_PtrClass(ptrClass) {}
  // Rebuilds the field from a stored class block: CRTTIField's members, then S pointed class
  // (a class name; empty for none) and V1 private mark. An unknown class or a short block
  // logs an error and leaves the member null or false.
  explicit CRTTIFieldWithPtr(ClassReaderResolve const& image);

  const CRTTI* GetPtrClass() const override { return m_PtrClass; }
  // Whether the objects pointed to belong to the owner: with the private mark, when the
  // pointed class is a game object (CGSObject); without it, when it is an abstract class
  // under "GameObject". False for no class or an interface.
  bool IsPrivateObject() const override;
  bool IsMarkedPrivate() const { return m_MarkedPrivate; }

 protected:
  void ParseFlagsTokenData(const char* token, std::size_t length) override;

  const CRTTI* m_PtrClass;
  bool m_MarkedPrivate = false;
};

// One script object, stored by its 32-bit object id (-1 for none).
class CRTTIFieldPtr : public CRTTIFieldWithPtr {
 public:
  explicit CRTTIFieldPtr(const CRTTI* ptrClass);

  kvl::string_base<char> ToString(const CRTTIObject* owner) override;
  void FromString(CRTTIObject* owner, const char* text) const override;
  // True when the text's id names the held object ("-1": when the field is null).
  bool CompareStringA(const CRTTIObject* owner, const char* text) const override;
  // Both forms read an object id: -1 sets null at once, other ids go to the resolver.
  void Load(CRTTIObject* owner, ITextDeserializer& in, IPtrResolver& resolver,
            bool notify) const override;
  void Load(CRTTIObject* owner, fs::ifile& in, IPtrResolver& resolver, bool notify) const override;
  // Network form: the target's network pointer, 12 id bytes and the index byte; an empty
  // field writes the invalid pointer (13 bytes 0xFF). 0 (nothing written) below 13 bytes.
  int ToBuffer(const CRTTIObject* owner, char* out, int capacity) const override;
  // An invalid id sets null without a lookup; otherwise the object the owner finds for the
  // pointer (null when none). Always 13.
  int FromBuffer(CRTTIObject* owner, const char* in) const override;
  int GetBufferDataSize(const CRTTIObject*) const override { return kBufferSize; }
  static constexpr int kBufferSize = 13;
  // A new CRTTIFieldObjPtrAdapter for the pointed class, owned by the caller; null when out
  // of memory.
  CRTTIField* CreateVirtualField() const override;

  // The object's id as decimal text; "-1" for null.
  kvl::string_base<char> ConvertToString(const IGSObject* object) const { return ValueToString(object); }
  static kvl::string_base<char> ValueToString(const IGSObject* object);
  // The object the text's leading integer names, as seen from the owner; null for an empty
  // text, -1 or an id the owner cannot find.
  IGSObject* ConvertFromString(const CRTTIObject& owner, const char* text) const;
  virtual void Get(const CRTTIObject* owner, IGSObject*& out) const = 0;
  virtual void Set(CRTTIObject* owner, IGSObject* value) const = 0;
};

// One reflected object, stored in documents by its document id (0 for none) and in text
// and DOM forms by its address.
class CRTTIFieldRawPtr : public CRTTIFieldWithPtr {
 public:
  explicit CRTTIFieldRawPtr(const CRTTI* ptrClass);

  kvl::string_base<char> ToString(const CRTTIObject* owner) override;
  // Sets the pointer the text names; a text starting "---" instead loads the YAML field
  // list it holds into the owner and leaves the pointer alone; anything else sets null.
  void FromString(CRTTIObject* owner, const char* text) const override;
  bool CompareStringA(const CRTTIObject* owner, const char* text) const override;
  // Both forms read a document id: 0 sets null at once, other ids go to the resolver.
  void Load(CRTTIObject* owner, ITextDeserializer& in, IPtrResolver& resolver,
            bool notify) const override;
  void Load(CRTTIObject* owner, fs::ifile& in, IPtrResolver& resolver, bool notify) const override;
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }

  // The address as "%p" text.
  static kvl::string_base<char> ConvertToString(const CRTTIObject* object);
  // The address read with "%p"; null when the text does not parse.
  static CRTTIObject* ConvertFromString(const char* text);
  virtual void Get(const CRTTIObject* owner, CRTTIObject*& out) const = 0;
  virtual void Set(CRTTIObject* owner, CRTTIObject* value) const = 0;
};

// A raw pointer whose editor offers the objects that a named method of the owner lists.
class CRTTIFieldRawPtrSelector : public CRTTIFieldRawPtr {
 public:
  explicit CRTTIFieldRawPtrSelector(const CRTTI* ptrClass);

  // "" when not set.
  const char* GetMethodName() const { return m_MethodName.c_str(); }
  const char* GetMethodArgs() const { return m_MethodArgs.c_str(); }

 protected:
  // 'M'/'m': "name$args" (no '$': all arguments); other keys go to the base.
  bool ParseInitToken(char key, const char* value) override;

  kvl::string_base<char> m_MethodName;
  kvl::string_base<char> m_MethodArgs;
};

// A vector of script objects, stored by their object ids; null entries keep their place.
class CRTTIFieldPtrContainer : public CRTTIFieldWithPtr {
 public:
  using List = kvl::vector<IGSObject*, kvl::vector_allocators::heap_allocator<IGSObject*>, 1>;
  explicit CRTTIFieldPtrContainer(const CRTTI* ptrClass);
  ESizeType GetSizeType() const override { return SIZE_INDIVIDUAL; }

  kvl::string_base<char> ToString(const CRTTIObject* owner) override;
  // A "---" text loads the owner's fields from YAML and keeps the list; otherwise the list
  // becomes the parsed ids (empty text: cleared).
  void FromString(CRTTIObject* owner, const char* text) const override;
  // Byte-exact compare with ToString.
  bool CompareStringA(const CRTTIObject* owner, const char* text) const override;
  // Text: "Ptr" children; binary: a signed 32-bit count and 32-bit ids. A count of 0 or
  // less, a count larger than the bytes left, or no "Ptr" child leaves the field untouched.
  void Load(CRTTIObject* owner, ITextDeserializer& in, IPtrResolver& resolver,
            bool notify) const override;
  void Load(CRTTIObject* owner, fs::ifile& in, IPtrResolver& resolver, bool notify) const override;

  // "id;" per element, "-1;" for null.
  static kvl::string_base<char> ConvertToString(const List& list);
  // A new CRTTIFieldObjPtrContainerAdapter for the pointed class, owned by the caller; null
  // when out of memory.
  CRTTIField* CreateVirtualField() const override;

  // Appends one element per token: 0, -1 and unknown ids give null.
  void ConvertFromString(const CRTTIObject& owner, const char* text, List& list) const;
  virtual void Get(const CRTTIObject* owner, List& out) const = 0;
  virtual void Set(CRTTIObject* owner, const List& value) const = 0;
  // The list operations below default to Get/Set round trips; members override them.
  // Element count.
  virtual int GetSize(const CRTTIObject* owner) const;
  // Appends the object (null included).
  virtual void AddObject(CRTTIObject* owner, IGSObject* object) const;
  // Removes the first entry equal to the object; nothing when absent.
  virtual void RemoveObject(CRTTIObject* owner, IGSObject* object) const;
  // Empties the list.
  virtual void Clear(CRTTIObject* owner) const;
};

// A vector of reflected objects, stored by their document ids; text documents may carry
// the listed objects inline as "$Object" blocks.
class CRTTIFieldRawPtrContainer : public CRTTIFieldWithPtr {
 public:
  using List = kvl::vector<CRTTIObject*, kvl::vector_allocators::heap_allocator<CRTTIObject*>, 1>;
  explicit CRTTIFieldRawPtrContainer(const CRTTI* ptrClass);
  ESizeType GetSizeType() const override { return SIZE_INDIVIDUAL; }

  kvl::string_base<char> ToString(const CRTTIObject* owner) override;
  void FromString(CRTTIObject* owner, const char* text) const override;
  bool CompareStringA(const CRTTIObject* owner, const char* text) const override;
  // Text: "Ptr" children, then inline "$Object" blocks created through the resolver;
  // binary: a signed 32-bit count and 64-bit ids (bounded by the bytes left).
  void Load(CRTTIObject* owner, ITextDeserializer& in, IPtrResolver& resolver,
            bool notify) const override;
  void Load(CRTTIObject* owner, fs::ifile& in, IPtrResolver& resolver, bool notify) const override;
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }

  // "%p;" per element.
  static kvl::string_base<char> ConvertToString(const List& list);
  // Appends one element per token; empty or unparsable tokens give null.
  static void ConvertFromString(const char* text, List& list);
  virtual void Get(const CRTTIObject* owner, List& out) const = 0;
  virtual void Set(CRTTIObject* owner, const List& value) const = 0;
  // A new element object at min(index, size); null (a null entry inserted) when creation
  // fails. Lists that own no objects answer null and change nothing.
  virtual CRTTIObject* CreateObjectAt(CRTTIObject*, unsigned) const { return nullptr; }
  // Deletes and removes the element; false when index is out of range or the list owns no
  // objects.
  virtual bool RemoveObjectAt(CRTTIObject*, unsigned) const { return false; }
};

namespace rtti::detail {

// Splits a list text at blanks and ';': empty pieces count, a trailing separator adds none.
// Calls `fn(begin, length)` per token; an absent or empty text gives no token.
template <class Fn>
void ForEachPtrListToken(const char* text, Fn&& fn) {
  if (text == nullptr || *text == '\0') return;
  const char* start = text;
  const char* p = text;
  for (;; ++p) {
    const bool end = *p == '\0';
    if (end || *p == ' ' || *p == ';') {
      if (!(end && p == start && p != text)) fn(start, static_cast<std::size_t>(p - start));
      if (end) return;
      start = p + 1;
    }
  }
}

// A binary id list: signed 32-bit count, then `idBytes` little-endian bytes per id. False
// (no ids) for a count of 0 or less; also false, logged, when the file ends early or the
// count needs more bytes than remain.
bool ReadPtrIdList(fs::ifile& in, int idBytes, const char* fieldName, IPtrResolver::IdVector& ids);
// Every "Ptr" child's value read with "%lld" (0 when nothing parses), in order.
void ReadPtrChildren(ITextDeserializer& in, IPtrResolver::IdVector& ids);

inline char* PtrFieldMember(const CRTTIObject* holder, std::int32_t offset) {
  return reinterpret_cast<char*>(const_cast<CRTTIObject*>(holder)) + offset;
}

}  // namespace rtti::detail

// A T* at a member offset of the holder, with optional accessors; owns nothing.
template <class T, class Base = CRTTIFieldRawPtr>
class CRTTIFieldRawPtrNative : public Base {
 public:
  using Setter = bool (*)(CRTTIObject* holder, T* value);
  using Getter = void (*)(const CRTTIObject* holder, T*& out);

  CRTTIFieldRawPtrNative(const CRTTI* ptrClass, std::int32_t offset, Getter getter = nullptr,
                         Setter setter = nullptr)
      : Base(ptrClass), m_Offset(offset), m_Setter(setter), m_Getter(getter) {}

  void Get(const CRTTIObject* owner, CRTTIObject*& out) const override {
    const CRTTIObject* holder = Holder(owner);
    T* value = nullptr;
    if (m_Getter)
      m_Getter(holder, value);
    else
      value = *reinterpret_cast<T**>(rtti::detail::PtrFieldMember(holder, m_Offset));
    out = value;
  }
  // The target is taken as a T: callers give objects of the pointed class.
  void Set(CRTTIObject* owner, CRTTIObject* value) const override {
    CRTTIObject* holder = const_cast<CRTTIObject*>(Holder(owner));
    T* typed = static_cast<T*>(value);
    if (m_Setter && !m_Setter(holder, typed)) return;
    *reinterpret_cast<T**>(rtti::detail::PtrFieldMember(holder, m_Offset)) = typed;
  }

 private:
  const CRTTIObject* Holder(const CRTTIObject* owner) const {
    return (this->m_Flags & RTTI_FLAG_GAMESCRIPT) ? owner->GetScriptRTTIObject()
                                                  : owner->GetEngineRTTIObject();
  }

  std::int32_t m_Offset;
  Setter m_Setter;
  Getter m_Getter;
};

template <class T>
using CRTTIFieldRawPtrSelectorNative = CRTTIFieldRawPtrNative<T, CRTTIFieldRawPtrSelector>;
