#pragma once
// Members that are reflected objects laid out inside their owner: one member object, or a
// sequence of them. Their fields are read and written as a nested document; the fields
// never create or destroy the member objects themselves (the container's Resize, Clear and
// AddElement change the sequence). Accessors are implemented by generated fields.
#include "simcore/engine/Rtti/CRTTIField.h"

class CRTTIFieldMember : public CRTTIField {
 public:
  explicit CRTTIFieldMember(const CRTTI* memberClass);

  // {"class": member class name, "fields": {...}} as JSON text.
  kvl::string_base<char> ToString(const CRTTIObject* owner) override;
  // Reads that text into the member; malformed text is logged and changes nothing.
  void FromString(CRTTIObject* owner, const char* text) const override;
  bool CompareStringA(const CRTTIObject* owner, const char* text) const override;
  // The member loads its fields from the current entry / the file.
  void Load(CRTTIObject* owner, ITextDeserializer& in, IPtrResolver& resolver, bool notify) const override;
  void Load(CRTTIObject* owner, fs::ifile& in, IPtrResolver& resolver, bool notify) const override;
  void WriteToDom(dom::IWriter& out, const CRTTIObject* owner) const override;
  void ReadFromDom(const dom::IReader::Array& in, CRTTIObject* owner) const override;
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }

  const CRTTI* GetMemebrClass() const { return m_MemberClass; }
  // The owner's member object; null when it has none.
  virtual void GetMember(const CRTTIObject* owner, CRTTIObject*& out) const = 0;

 protected:
  const CRTTI* m_MemberClass;
};

class CRTTIFieldMemberContainer : public CRTTIField {
 public:
  explicit CRTTIFieldMemberContainer(const CRTTI* elementClass);

  // The DOM objects of all elements as JSON text (an array whose first value is the kind).
  kvl::string_base<char> ToString(const CRTTIObject* owner) override;
  // Fills the elements from such text; malformed text is logged and changes nothing.
  void FromString(CRTTIObject* owner, const char* text) const override;
  // Always false: element documents do not compare as text.
  bool CompareStringA(const CRTTIObject*, const char*) const override { return false; }
  // Clears, then one element per "$Object" child of the current entry.
  void Load(CRTTIObject* owner, ITextDeserializer& in, IPtrResolver& resolver, bool notify) const override;
  // A u32 count, then each element's field list; a count the bytes left cannot hold is
  // logged and loads nothing.
  void Load(CRTTIObject* owner, fs::ifile& in, IPtrResolver& resolver, bool notify) const override;
  void WriteToDom(dom::IWriter& out, const CRTTIObject* owner) const override;
  void ReadFromDom(const dom::IReader::Array& in, CRTTIObject* owner) const override;
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }

  const CRTTI* GetContainerElementClass() const { return m_ElementClass; }
  // Element at index; null out when out of range.
  virtual void GetElement(const CRTTIObject* owner, unsigned index, CRTTIObject*& out) const = 0;
  virtual unsigned GetSize(const CRTTIObject* owner) const = 0;
  // Keeps existing elements up to the new size.
  virtual void Resize(CRTTIObject* owner, unsigned size) const = 0;
  virtual void Clear(CRTTIObject* owner) const = 0;
  // The new last element; null when none could be added.
  virtual CRTTIObject* AddElement(CRTTIObject* owner) const = 0;

 protected:
  const CRTTI* m_ElementClass;
};
