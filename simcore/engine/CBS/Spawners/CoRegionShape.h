#pragma once
// CoRegionShape: names the region that its entity's shape belongs to. Data only: no frame
// calls. Created in pool memory by its component system.
#include "platform/basekit/kvl/string.h"
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoRegionShape : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoRegionShape)

 public:
  kvl::string_base<char> m_RegionName;
};
