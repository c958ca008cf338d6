#include "simcore/engine/Levels/Level.h"

#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<Level>, Level, IGSObject::GetSTTI(), CLASS_ID_AUTO, false, false, true,
                           static_cast<EMem::TYPE>(93))

void Level::RegisterSTTI(CRTTI* rtti) { rtti->SetNativeClass(CLevel::GetSTTI()); }

void Level::OnCreate(IGSObject* creator) {
  IGSObject::OnCreate(creator);
  NotifyWorldCreated();
}

void Level::OnCreateEditor(IGSObject* creator) {
  IGSObject::OnCreateEditor(creator);
  NotifyWorldCreated();
}

void Level::NotifyWorldCreated() const {
  const auto* level = dynamic_cast<const CLevel*>(ToCGSObject());
  if (level != nullptr) cbs::GetComponentsPool().NotifyWorldCreated(level->GetWorldIndex());
}
