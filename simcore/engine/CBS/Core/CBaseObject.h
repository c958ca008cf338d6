#pragma once
// cbs::CBaseObject: the root of every pooled entity-component object. It carries the
// object's pool handle as its first data member, right after the vtable pointer, where the
// pool and the entity lists read it.
#include "simcore/engine/CBS/Core/Handle.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/CBS/Core/Contracts.h"
#include "simcore/engine/Rtti/RttiClassMacros.h"

class CLevel;
class ILevel;

namespace cbs {

// The game's level of a world (CBaseObjectLevel.cpp); null for an index outside 0..63, a
// world without a level, or while no game runs.
CLevel* GetCLevel(WorldIndex world);
// That level's script-side level object; null as above.
ILevel* GetILevel(WorldIndex world);

class CBaseObject : public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(cbs::CBaseObject)

 public:
  // A destroyed object answers the null handle to anyone still holding its address.
  ~CBaseObject() override { m_Handle = detail::kNullHandle; }

  // The object's pool handle; 0 for an object outside the pool or once released.
  detail::Handle GetHandle() const { return m_Handle; }
  detail::Handle GetAllocHandle() const { return m_Handle; }
  // The world of the handle (0 for the null handle).
  std::uint32_t GetWorldId() const { return detail::HandleWorld(m_Handle); }
  // Written only by the components pool, after the object is constructed in its slot.
  void SetPoolHandle(detail::Handle handle) { m_Handle = handle; }
  // Gives the object the next generation (wrapping), so every copy of the old handle stops
  // resolving. Nothing for an object outside the pool or no longer live at its handle.
  void InvalidateHandle(contracts::ApiInvalidatePointer);
  // The level of the handle's world; null without one (see cbs::GetCLevel).
  CLevel* GetCLevel() const;
  ILevel* GetILevel() const;

  // The reflected object's description, then "Low level active: true|false\n" (the bit that
  // lets the object's per-frame calls run; false for anything that is not a component).
  kvl::string_base<char> GetDebugDescription() const override;

 protected:
  CBaseObject() = default;
  CBaseObject(const CBaseObject&) = default;
  CBaseObject& operator=(const CBaseObject&) = default;

 private:
  detail::Handle m_Handle = detail::kNullHandle;
};

}  // namespace cbs
