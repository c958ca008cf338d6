#pragma once
// CFactoryBind: the engine's one class factory. It creates every game-object pair (script
// half from the class descriptor, engine half by the native class's engine kind), destroys
// them and deletes them later at a safe point. Created by CGame::InitializeGameScript.
#include "simcore/engine/Game/CFactory.h"
#include "simcore/engine/Game/IFactory.h"

class CFactoryBind : public CFactory, public IFactory {
 public:
  // Installs itself in g_pFactoryBind and g_pIFactory.
  CFactoryBind();
  ~CFactoryBind() override = default;

  IGSObject* CreateObject(const char* className, IGSObject* creator, bool init,
                          const Replication::CreateObjectOptions* options, int rootType, bool assignId,
                          bool usePrefab) override;
  IGSObject* CreateObject(const CRTTI* cls, IGSObject* creator, bool init,
                          const Replication::CreateObjectOptions* options, int rootType, bool assignId,
                          bool usePrefab) override;
  IGSObject* CreateObject(const rtti::Type& type, IGSObject* creator, bool init,
                          const Replication::CreateObjectOptions* options, int rootType, bool assignId,
                          bool usePrefab) override;
  void DestroyObject(IGSObject* object) override;
  int GetObjectCount() const override { return m_Count; }
  IGSObject* GetFirstObject() const override;
  IGSObject* FindObjectByID(CLevel* level, int id) const override;
  void DeletePendingObjects() override;
  IGSObject* CreateEngineObject(const CRTTI* cls, IGSObject* creator, bool assignId) override;

  // Engine-side destruction: notifications, unlinking, queueing. Nothing for an object
  // that is destroying or destroyed, or null.
  void DestroyObject(CGSObject* object);
  // Destroys every listed object of `level` but the level itself, then deletes the
  // level's queued objects at once.
  void DestroyLevelObjects(CLevel* level);
  // The first listed object whose name matches, ignoring case; null when none.
  CGSObject* FindObjectByName(const char* name) const;

  // The native class of `cls` (itself for an engine class); null when none is found.
  static const CRTTI* FindNativeClass(const CRTTI* cls);
};

// The process's factory, as itself and as the module's interface; null outside
// CGame::InitializeGameScript .. UninitializeGameScript.
extern CFactoryBind* g_pFactoryBind;
extern IFactory* g_pIFactory;
