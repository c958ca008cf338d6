#pragma once
// Property members of prefab interfaces: each holds only the entity's component property,
// stored when the interface is bound (null while unbound). No checking is done.
#include "simcore/engine/Rtti/ComponentProperty.h"

namespace cbs::pi {

class IProperty {
 public:
  virtual ~IProperty() = default;
  // Stores the property (unchecked).
  virtual void SetPointer(cbs::prop::IProperty* property) = 0;
  // The stored property; null while unbound.
  virtual cbs::prop::IProperty* GetPointer() const = 0;
};

class PropertyBase : public IProperty {
 public:
  void SetPointer(cbs::prop::IProperty* property) override { m_Property = property; }
  cbs::prop::IProperty* GetPointer() const override { return m_Property; }

 private:
  cbs::prop::IProperty* m_Property = nullptr;
};

template <class T>
class PropertyIn : public PropertyBase {};

template <class T>
class PropertyOut : public PropertyBase {};

}  // namespace cbs::pi
