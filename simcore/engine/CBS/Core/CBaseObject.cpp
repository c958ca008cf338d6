#include "simcore/engine/CBS/Core/CBaseObject.h"

#include <cstddef>

#include <fmt/format.h>

#include <string>

#include "simcore/engine/CBS/Core/CComponentBase.h"

// The pool and the entity lists read the handle one pointer into the object.
static_assert(sizeof(CRTTIObject) == sizeof(void*),
              "CBaseObject's handle must follow the vtable pointer");

namespace cbs {

// The bit lives with the component base (mirrored into the pool's active bits), so objects
// outside the pool report it too.
kvl::string_base<char> CBaseObject::GetDebugDescription() const {
  kvl::string_base<char> text = CRTTIObject::GetDebugDescription();
  const auto* component = dynamic_cast<const CComponentBase*>(this);
  const bool lowLevelActive = component != nullptr && component->GetLowLevelActive();
  const std::string line = fmt::format("Low level active: {}\n", lowLevelActive);
  text.append(line.c_str(), static_cast<std::uint32_t>(line.size()));
  return text;
}

}  // namespace cbs
