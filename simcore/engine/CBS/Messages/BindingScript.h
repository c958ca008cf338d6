#pragma once
// BindingTools::BindingScript: binds a spawned entity's properties and pipes to its spawner
// as a prefab's binding script describes. Least form: the operations exist and do nothing
// here (false); scripts that bind derive from it.
namespace cbs {
class CEntity;
}

namespace BindingTools {

class BindingScript {
 public:
  virtual ~BindingScript() = default;
  // Binds `spawned` to `spawner`; false when nothing was bound.
  virtual bool BindObjects(cbs::CEntity* spawner, cbs::CEntity* spawned) const {
    (void)spawner, (void)spawned;
    return false;
  }
  // Undo the bindings; both accept null entities. False when nothing was unbound.
  virtual bool UnbindProperties(cbs::CEntity* spawner, cbs::CEntity* spawned) const {
    (void)spawner, (void)spawned;
    return false;
  }
  virtual bool UnbindPipes(cbs::CEntity* spawner, cbs::CEntity* spawned) const {
    (void)spawner, (void)spawned;
    return false;
  }
};

}  // namespace BindingTools
