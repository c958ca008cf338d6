#pragma once
// Tag fields: a member holding one CTag (a name from the process-wide tag table) or a list
// of them. Text forms are tag names ("none" for the empty tag; lists joined by ';');
// files hold the names; buffers hold plain table indexes, meaningful only within the
// process that wrote them.
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/GameTools/CTag.h"
#include "simcore/engine/Rtti/BoundedBufferField.h"
#include "simcore/engine/Rtti/CRTTIField.h"

namespace rtti {
using TagVector = kvl::vector<CTag>;
}

class CRTTIFieldTag : public CRTTIField {
 public:
  using ValueType = CTag;
  using SetArg = const CTag&;

  CRTTIFieldTag();
  CRTTIFieldTag(const CRTTIFieldTag&) = default;

  kvl::string_base<char> ToString(const CRTTIObject* obj) override;
  void FromString(CRTTIObject* obj, const char* text) const override;
  bool CompareStringA(const CRTTIObject* obj, const char* text) const override;
  void Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver& resolver, bool notify) const override;
  // One stored name; a name running past the end logs an error and keeps the tag.
  void Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver& resolver, bool notify) const override;
  // The 2-byte table index; 0 (nothing written) below 2 bytes of capacity.
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override;
  int FromBuffer(CRTTIObject* obj, const char* in) const override;
  int GetBufferDataSize(const CRTTIObject*) const override { return 2; }
  // A new virtual tag field, owned by the caller; null when out of memory.
  CRTTIField* CreateVirtualField() const override;

  static kvl::string_base<char> ConvertToString(const CTag& tag) { return tag.ToString(); }
  void ConvertFromString(const char* text, CTag& out) const { out = CTag(text); }

  virtual void Get(const CRTTIObject* obj, CTag& out) const = 0;
  virtual void Set(CRTTIObject* obj, const CTag& value) const = 0;
};

// A tag member of the script part, with optional getter and setter (the setter may veto).
class CRTTIFieldTagNativeScript : public CRTTIFieldTag {
 public:
  using Getter = void (*)(const CRTTIObject* holder, CTag& out);
  using Setter = bool (*)(CRTTIObject* holder, const CTag& value);

  explicit CRTTIFieldTagNativeScript(int offset, Getter getter = nullptr, Setter setter = nullptr)
      : m_Offset(offset), m_Setter(setter), m_Getter(getter) {}
  CRTTIFieldTagNativeScript(const CRTTIFieldTagNativeScript&) = default;

  void Get(const CRTTIObject* obj, CTag& out) const override;
  void Set(CRTTIObject* obj, const CTag& value) const override;

 private:
  int m_Offset;
  Setter m_Setter;
  Getter m_Getter;
};

class CRTTIFieldTagContainer : public CRTTIField {
 public:
  using ValueType = rtti::TagVector;
  using SetArg = const rtti::TagVector&;

  CRTTIFieldTagContainer();
  CRTTIFieldTagContainer(const CRTTIFieldTagContainer&) = default;

  // Names joined by ';' (no separator at either end).
  kvl::string_base<char> ToString(const CRTTIObject* obj) override;
  // Split on ';', empty pieces skipped; null text gives an empty list.
  void FromString(CRTTIObject* obj, const char* text) const override;
  bool CompareStringA(const CRTTIObject* obj, const char* text) const override;
  // The entry's value text, as FromString.
  void Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver& resolver, bool notify) const override;
  // i32 count then names; a count below 1 leaves the list untouched, a count the file
  // cannot hold or a cut name logs an error and keeps the list.
  void Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver& resolver, bool notify) const override;
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }

  virtual void Get(const CRTTIObject* obj, rtti::TagVector& out) const = 0;
  virtual void Set(CRTTIObject* obj, const rtti::TagVector& value) const = 0;
};

// A tag list of the script part at a fixed offset; no callbacks (the constructor takes and
// drops them). Buffer form: u32 count and a 2-byte index per tag.
class CRTTIFieldTagContainerNativeScript : public CRTTIFieldTagContainer, public rtti::IBoundedBufferField {
 public:
  using Getter = void (*)(const CRTTIObject* holder, rtti::TagVector& out);
  using Setter = bool (*)(CRTTIObject* holder, const rtti::TagVector& value);

  explicit CRTTIFieldTagContainerNativeScript(int offset, Getter = nullptr, Setter = nullptr) : m_Offset(offset) {}
  CRTTIFieldTagContainerNativeScript(const CRTTIFieldTagContainerNativeScript&) = default;

  void Get(const CRTTIObject* obj, rtti::TagVector& out) const override;
  void Set(CRTTIObject* obj, const rtti::TagVector& value) const override;
  // 0 (nothing written) when the capacity is below 2 * count + 4.
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override;
  int FromBuffer(CRTTIObject* obj, const char* in) const override;
  // 2 * count + 4; 4 without an object.
  int GetBufferDataSize(const CRTTIObject* obj) const override;
  // FromBuffer after checking the count against `available`; -1 (logged) when it does not fit.
  int FromBufferBounded(CRTTIObject* obj, const char* in, int available) const override;

 private:
  rtti::TagVector& Stored(const CRTTIObject* obj) const;

  int m_Offset;
};
