#pragma once
// ICoWorldXform: how every component reads and sets the placement of its entity. The plain
// implementation is CoWorldXform; CoWorldXformStatic serves things that notify nobody.
#include <cstdint>

#include "platform/basekit/math/mtx.h"
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Prefab/PrefabXformComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class ICoWorldXform : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(ICoWorldXform, ::cbs::CAbstractSystem<ICoWorldXform, ::cbs::CSystemWorldData<ICoWorldXform>>)

 public:
  ICoWorldXform() = default;
  ~ICoWorldXform() override = default;

  // The component's prefab element as the transform's description; null without one or
  // when the element describes no transform.
  const cbs::PrefabXformComponent* GetPrefabComponent() const {
    return dynamic_cast<const cbs::PrefabXformComponent*>(GetPrefabElement());
  }
  cbs::PrefabXformComponent* GetPrefabComponent() {
    return dynamic_cast<cbs::PrefabXformComponent*>(GetPrefabElement());
  }

  // World matrix of the calling thread's copy; never fails.
  virtual const mtx34& GetWorldXform() const = 0;
  // Inverse of the world matrix, same copy; the identity while the world matrix is singular.
  virtual const mtx34& GetInvWorldXform() const = 0;
  // The world matrix of the previous frame, or the current one when not written last frame.
  virtual const mtx34& GetPrevWorldXform() const = 0;
  // Copies of the world matrix / its inverse; the element index is ignored.
  virtual mtx34 GetWorldXformElement(int element) const = 0;
  virtual mtx34 GetInvWorldXformElement(int element) const = 0;
  // Sets the world matrix; never fails.
  virtual void SetWorldXform(const mtx34& xform) = 0;
  // SetWorldXform; the element index is ignored.
  virtual void SetWorldXformElement(int element, const mtx34& xform) = 0;
  // Count of world-matrix changes (wrapping); 0 for transforms that keep none.
  virtual std::uint32_t GetRootUpdateRevision() const = 0;
  // Changes of sub-elements; 0 here.
  virtual std::uint32_t GetElementsUpdateRevision() const { return 0; }
  // The matrix relative to the parent; the world matrix for transforms without a parent.
  virtual const mtx34& GetLocalXform() const = 0;
  virtual void SetLocalXform(const mtx34& xform) = 0;
  // Translation column of the world matrix; never fails.
  virtual vec3 GetLookAtWorldPosition() const { return GetWorldXform().get_translation(); }
  // Enters / removes a component to tell about changes; a component is entered once.
  virtual void AddOnXformChanged(cbs::CComponent* component) = 0;
  virtual void RemoveOnXformChanged(const cbs::CComponent* component) = 0;

  // Elements plus root revision, wrapping; 0 for a transform never written.
  std::uint32_t GetUpdateRevision() const { return GetElementsUpdateRevision() + GetRootUpdateRevision(); }
  // Transforms may be merged when entities are flattened.
  bool AllowsFlattening() const override { return true; }
  // A transform component is its own transform.
  ICoWorldXform* GetXformComponent() override { return this; }
  const ICoWorldXform* GetXformComponent() const override { return this; }
  // Accepts every matrix; kept for callers that validate by name.
  void ValidateMatrix(const mtx34&, const char*) const {}

  // Names of the two reflected matrices.
  static const char* const s_WorldXform;
  static const char* const s_LocalXform;
};
