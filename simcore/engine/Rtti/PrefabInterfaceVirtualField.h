#pragma once
// Virtual field members of prefab interfaces: each holds the bound entity's handle and the
// virtual field of that entity's class, and reads the field's current value on demand. The
// member owns neither; it checks its entity on every read.
#include "platform/basekit/kvl/string.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/Rtti/Fwd.h"

namespace cbs {
class CEntity;
}

namespace cbs::pi {

class IVirtualField {
 public:
  virtual ~IVirtualField() = default;
  // Stores the field (unchecked; null unbinds).
  virtual void SetPointer(const CRTTIField* field) = 0;
  // The stored field; null while unbound.
  virtual const CRTTIField* GetPointer() const = 0;
  // Stores the entity handle (unchecked).
  virtual void SetEntity(const cbs::CPointer<cbs::CEntity>& entity) = 0;
};

class VirtualFieldBase : public IVirtualField {
 public:
  void SetPointer(const CRTTIField* field) override { m_Field = field; }
  const CRTTIField* GetPointer() const override { return m_Field; }
  void SetEntity(const cbs::CPointer<cbs::CEntity>& entity) override { m_Entity = entity; }

 protected:
  cbs::CPointer<cbs::CEntity> m_Entity;
  const CRTTIField* m_Field = nullptr;
};

// Instantiated for float, bool and kvl::string_base<char> (PrefabInterfaceVirtualField.cpp).
template <class T>
class VirtualField : public VirtualFieldBase {
 public:
  // Reads through the virtual field's first destination; the type's zero value when the
  // entity is unset or gone, no field is stored or the field is not of this value type.
  virtual T Get() const;
};

extern template class VirtualField<float>;
extern template class VirtualField<bool>;
extern template class VirtualField<kvl::string_base<char>>;

}  // namespace cbs::pi
