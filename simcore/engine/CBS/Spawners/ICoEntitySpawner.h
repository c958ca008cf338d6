#pragma once
// ICoEntitySpawner: names a prefab to spawn and the binding script resolved when its spawn is
// replicated. Concrete despite its name (its own component system creates exactly this class);
// it does not derive from ICoSpawner. Spawning itself belongs to the spawning code.
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/math/mtx.h"
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/ComponentProperty.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

namespace BindingTools {
class BindingScript;
}

class ICoEntitySpawner : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(ICoEntitySpawner)

 public:
  // The transform spawns are placed with; the identity here.
  virtual mtx34 GetSpawnXform() const { return mtx34::IDENTITY; }
  // Releases what this spawner spawned; nothing here.
  virtual void CleanSpawnedEntities() {}
  // Whether any spawned chunk is visible; false here.
  virtual bool AreAnyChunksVisible() const { return false; }

  // Not owned; null until the descriptor that created the component sets it.
  void SetBindingScript(const BindingTools::BindingScript* script) { m_BindingScript = script; }
  const BindingTools::BindingScript* GetBindingScript() const { return m_BindingScript; }

  cbs::prop::PropertyIn<kvl::string_base<char>> m_Prefab;

 private:
  const BindingTools::BindingScript* m_BindingScript = nullptr;
};
