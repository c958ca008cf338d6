#pragma once
// ICoSkeleton: the interface of skeleton components, a hierarchy whose elements (bones) other
// hierarchies can hang from; its res::ISkeleton side looks elements up by name. Abstract: its
// system creates nothing and reaches the components of every class below. Least form: the
// element lookups; the element transforms come with the rest of the mesh code.
#include "simcore/engine/CBS/Core/CoHierarchy.h"
#include "simcore/engine/CBS/Meshes/ISkeleton.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

namespace Anim {
class IPoseElement;
}

class ICoSkeleton : public CoHierarchy, public res::ISkeleton {
  QE_GEN_DECLARE_COMPONENT(
      ICoSkeleton, ::cbs::CAbstractSystem<ICoSkeleton, ::cbs::CSystemWorldData<ICoSkeleton>>)

 public:
  // The pose element through which animation moves the skeleton's bones; null here.
  virtual Anim::IPoseElement* AnimGetSkeletonPoseElement() { return nullptr; }
  virtual const Anim::IPoseElement* AnimGetSkeletonPoseElement() const { return nullptr; }
};
