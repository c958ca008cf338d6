#pragma once
// The property descriptions a prefab declares. Reduced to what class property sets call;
// creating and placing the properties belongs to prefab configuration.
class CRTTIObject;

namespace cbs {

class PrefabPropertySet {
 public:
  virtual ~PrefabPropertySet() = default;
  // Destroys the prefab-declared properties living in `object`'s properties container;
  // nothing when it has none (no container exists yet in this form).
  virtual void OnDestroyPropertySet(CRTTIObject* object) const { (void)object; }
};

}  // namespace cbs
