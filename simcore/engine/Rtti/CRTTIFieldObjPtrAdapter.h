#pragma once
// Adapters: the virtual fields that game-object pointer fields create. They show the game
// objects of their destinations as entity pointers (the entity carrying each game object)
// and store, for each entity written, the game object standing for it (its proxy).
#include "simcore/engine/Rtti/CRTTIFieldEntityPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldPtrVirtual.h"
#include "simcore/engine/Rtti/CRTTIFieldVirtual.h"

class CRTTIFieldObjPtrAdapter : public CRTTIFieldEntityPtr {
 public:
  // Kind 72 with CHECK_STATUS over CRTTIFieldPtr destinations of `ptrClass`; no destinations.
  explicit CRTTIFieldObjPtrAdapter(const CRTTI* ptrClass);

  bool IsValid(const CRTTIObject* owner) const override { return m_Destinations.IsValid(owner); }
  const CRTTIField** GetDestinationForField(const CRTTIField* field) override {
    return m_Destinations.GetDestinationForField(field);
  }
  // Adds the destination when CheckVirtualFieldCompatibility passes; false otherwise.
  bool AddVirtualFieldDestination(const CRTTIField* destination, unsigned subObject,
                                  kvl::string_base<char>* errors) override;
  void GetVirtualFieldDestinations(kvl::vector<SVirtualFieldDestination>& out) const override {
    m_Destinations.GetVirtualFieldDestinations(out);
  }
  void ReleaseUnusedMemory() override { m_Destinations.ReleaseUnusedMemory(); }
  kvl::string_base<char> ClassWriterCompare(const CRTTI* lhsClass, const CRTTI* rhsClass,
                                            const CRTTIField& other) const override;
  // The entity of the game object in the first reachable destination; `out` untouched
  // when there is none or it holds null.
  void Get(const CRTTIObject* owner, cbs::CEntityPointer& out) const override;
  // The entity's proxy game object (null for an empty pointer, an entity without proxy or
  // one that no longer exists) goes into every reachable destination.
  void Set(CRTTIObject* owner, cbs::CEntityPointer value) const override;
  // False (reasons appended to `errors` when given) unless `destination` is a game-object
  // pointer field that may join the list.
  bool CheckVirtualFieldCompatibility(const CRTTIField* destination, unsigned subObject,
                                      kvl::string_base<char>* errors) const;

  const CRTTIFieldDestinations& GetDestinations() const { return m_Destinations; }

 private:
  CRTTIFieldDestinations m_Destinations;
};

// The list form over CRTTIFieldPtrContainer destinations. It keeps them in a list of its
// own; the operations it does not override work on the base's list, which stays empty, so
// they behave as a virtual field without destinations (no buffer form, no property).
class CRTTIFieldObjPtrContainerAdapter : public CRTTIFieldEntityPtrContainerVirtual {
 public:
  // Kind 73 with CHECK_STATUS and EXPANDABLE; no destinations in either list.
  explicit CRTTIFieldObjPtrContainerAdapter(const CRTTI* ptrClass);

  bool IsValid(const CRTTIObject* owner) const override {
    return m_AdapterDestinations.IsValid(owner);
  }
  const CRTTIField** GetDestinationForField(const CRTTIField* field) override {
    return m_AdapterDestinations.GetDestinationForField(field);
  }
  bool AddVirtualFieldDestination(const CRTTIField* destination, unsigned subObject,
                                  kvl::string_base<char>* errors) override;
  void GetVirtualFieldDestinations(kvl::vector<SVirtualFieldDestination>& out) const override {
    m_AdapterDestinations.GetVirtualFieldDestinations(out);
  }
  void ReleaseUnusedMemory() override { m_AdapterDestinations.ReleaseUnusedMemory(); }
  kvl::string_base<char> ClassWriterCompare(const CRTTI* lhsClass, const CRTTI* rhsClass,
                                            const CRTTIField& other) const override;
  // Appends the entity of each game object of the first reachable destination (the empty
  // pointer for a null entry); `out` untouched when no destination is reachable.
  void Get(const CRTTIObject* owner, List& out) const override;
  // The proxies of the entities, in order (null for a pointer naming no entity, left out
  // for an entity without proxy), stored whole into every reachable destination.
  void Set(CRTTIObject* owner, const List& value) const override;
  bool CheckVirtualFieldCompatibility(const CRTTIField* destination, unsigned subObject,
                                      kvl::string_base<char>* errors) const override;

  const CRTTIFieldDestinations& GetDestinations() const { return m_AdapterDestinations; }

 private:
  CRTTIFieldDestinations m_AdapterDestinations;
};

namespace rtti::detail {
// The entity carrying the game object; null for null or an object no entity carries.
cbs::CEntity* GetGameObjectEntity(const IGSObject* object);
// The game object standing for the entity; null for null or an entity without proxy.
IGSObject* GetEntityProxyGameObject(const cbs::CEntity* entity);
}  // namespace rtti::detail
