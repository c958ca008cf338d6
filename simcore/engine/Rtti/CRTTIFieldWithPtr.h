#pragma once
// Base of every pointer-like field: remembers the class pointed at and whether the objects
// pointed to are private to the owner ("MARK_AS_PRIVATE"). The single-pointer and container
// families below hand stored ids to an IPtrResolver while loading; the resolver sets them
// later through Set.
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/Rtti/CRTTIField.h"

class IGSObject;

class CRTTIFieldWithPtr : public CRTTIField {
 public:
  explicit CRTTIFieldWithPtr(const CRTTI* ptrClass) : m_PtrClass(ptrClass) {}

  const CRTTI* GetPtrClass() const override { return m_PtrClass; }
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
  virtual void Get(const CRTTIObject* owner, IGSObject*& out) const = 0;
  virtual void Set(CRTTIObject* owner, IGSObject* value) const = 0;
};

// A vector of script objects, stored by their object ids.
class CRTTIFieldPtrContainer : public CRTTIFieldWithPtr {
 public:
  using List = kvl::vector<IGSObject*, kvl::vector_allocators::heap_allocator<IGSObject*>, 1>;
  explicit CRTTIFieldPtrContainer(const CRTTI* ptrClass);
  ESizeType GetSizeType() const override { return SIZE_INDIVIDUAL; }
  virtual void Get(const CRTTIObject* owner, List& out) const = 0;
  virtual void Set(CRTTIObject* owner, const List& value) const = 0;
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

// A vector of reflected objects, stored by their document ids.
class CRTTIFieldRawPtrContainer : public CRTTIFieldWithPtr {
 public:
  using List = kvl::vector<CRTTIObject*, kvl::vector_allocators::heap_allocator<CRTTIObject*>, 1>;
  explicit CRTTIFieldRawPtrContainer(const CRTTI* ptrClass);
  ESizeType GetSizeType() const override { return SIZE_INDIVIDUAL; }
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }
  virtual void Get(const CRTTIObject* owner, List& out) const = 0;
  virtual void Set(CRTTIObject* owner, const List& value) const = 0;
};
