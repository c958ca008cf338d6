// The game's extension object (the tools facade creates it and hands it to the module).
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"

void CGame::CreateExtensionObject(const char* className) {
  if (GetExtensionObject() != nullptr) return;
  if (g_pFactoryBind == nullptr || className == nullptr || className[0] == '\0') return;
  IGSObject* object =
      g_pFactoryBind->CreateObject(className, nullptr, true, nullptr, 0, true, false);
  if (object == nullptr) {
    SC_LOG_ERROR("CGame: extension object of class '{}' could not be created; none kept",
                 className);
    return;
  }
  m_ExtensionObject = object;
}

IGSObject* CGame::GetExtensionObject() const {
  if (m_ExtensionObject == nullptr || g_pFactoryBind == nullptr) return nullptr;
  // Found again among the factory's live objects: ids need not be unique outside a level.
  for (CGSObject* o = g_pFactoryBind->GetFirst(); o != nullptr; o = o->GetNextObject())
    if (o->ToIGSObject() == m_ExtensionObject)
      return o->IsDestroyed() ? nullptr : m_ExtensionObject;
  return nullptr;
}
