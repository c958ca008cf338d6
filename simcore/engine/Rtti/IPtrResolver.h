#pragma once
// What every load hands to pointer fields. Pointer fields never look their target up while
// they are read: they report the stored ids here, and the resolver sets the fields once
// every object of the load exists.
#include "platform/basekit/kvl/map.h"
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"

class CRTTIObject;
class CRTTIField;
class IGSObject;

// Held-back entity pointers given by path text; resolved after the entity hierarchy exists.
class IEntityPtrResolver {
 public:
  virtual ~IEntityPtrResolver() = default;
  // Records the text for the field; the text is borrowed and must outlive the resolve.
  virtual void ResolvePtr(CRTTIObject* owner, CRTTIField const* field, char const* text) = 0;
  // Resolves every recorded text and forgets them.
  virtual void ResolveEntityPtrs() = 0;
};

class IPtrResolver {
 public:
  using IdVector = kvl::vector<long long, kvl::vector_allocators::heap_allocator<long long>, 1>;
  using CreatedObjects = kvl::map<long long, CRTTIObject*>;

  IPtrResolver() = default;
  IPtrResolver(IPtrResolver const&) {}
  IPtrResolver& operator=(IPtrResolver const&) { return *this; }
  virtual ~IPtrResolver() = default;

  // One more stored id for the field of `owner`.
  virtual void ResolvePtr(CRTTIObject* owner, CRTTIField const* field, long long id) = 0;
  // All stored ids of a container field at once.
  virtual void ResolvePtrs(CRTTIObject* owner, CRTTIField const* field, IdVector const& ids) = 0;
  // Creates an object stored inline under its id; null when the resolver cannot create.
  virtual CRTTIObject* CreateObject(kvl::string_base<char> const& className, long long id);
  // Deletes the objects made by CreateObject; does nothing here.
  virtual void DeleteCreatedObjects();
  // Objects made by CreateObject by id; null when the resolver keeps none.
  virtual CreatedObjects const* GetCreatedObjects() const;
  // The resolver of entity pointers given by path; null when none is installed.
  virtual IEntityPtrResolver* GetEntityPtrResolver() const;
  // Installs (or with null removes) the entity-pointer resolver; ignored here.
  virtual void SetEntityPtrResolver(IEntityPtrResolver* resolver);
};

// One pending pointer assignment: the stored ids of one field, or of one callback.
struct SFieldPtrInfo {
  using IdVector = IPtrResolver::IdVector;
  using ObjectVector =
      kvl::vector<IGSObject*, kvl::vector_allocators::heap_allocator<IGSObject*>, 1>;
  using Callback = void (*)(ObjectVector& objects, void* data);

  SFieldPtrInfo() = default;
  SFieldPtrInfo(CRTTIObject* owner, CRTTIField const* field) : m_Owner(owner), m_Field(field) {}
  SFieldPtrInfo(Callback callback, void* data) : m_Callback(callback), m_CallbackData(data) {}

  CRTTIObject* m_Owner = nullptr;
  CRTTIField const* m_Field = nullptr;
  IdVector m_Ids;
  Callback m_Callback = nullptr;
  void* m_CallbackData = nullptr;
};

// One held-back entity pointer; the text is borrowed, never copied.
struct SFieldEntityPtrInfo {
  SFieldEntityPtrInfo(CRTTIObject* owner, CRTTIField const* field, char const* text)
      : m_Owner(owner), m_Field(field), m_Text(text) {}

  CRTTIObject* m_Owner;
  CRTTIField const* m_Field;
  char const* m_Text;
};
