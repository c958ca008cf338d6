#include "simcore/engine/Rtti/PrefabInterfaceVirtualField.h"

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/Rtti/CRTTIFieldString.h"
#include "simcore/engine/Rtti/CRTTIFieldTyped.h"

namespace cbs::pi {

namespace {

// The typed field family whose Get reads a T; the virtual field derives from it.
template <class T>
struct PiVirtualFieldBase {
  using Type = CRTTIFieldTyped<T>;
};
template <>
struct PiVirtualFieldBase<kvl::string_base<char>> {
  using Type = CRTTIFieldString;
};

}  // namespace

template <class T>
T VirtualField<T>::Get() const {
  T value{};
  if (this->m_Entity.IsNull()) return value;
  const cbs::CEntity* entity = this->m_Entity.Get();
  if (entity == nullptr || this->m_Field == nullptr) return value;
  // A field of another value type is not read: it would not fill a T.
  const auto* typed = dynamic_cast<const typename PiVirtualFieldBase<T>::Type*>(this->m_Field);
  if (typed == nullptr) return value;
  typed->Get(entity, value);
  return value;
}

template class VirtualField<float>;
template class VirtualField<bool>;
template class VirtualField<kvl::string_base<char>>;

}  // namespace cbs::pi
