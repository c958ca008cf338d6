#pragma once
// IGSObject: the script half of a game object. The game-script module derives its classes
// from it; the class factory pairs each with an engine half (CGSObject) of its native
// class's kind, and the two live and die together. Almost everything here forwards to the
// engine half; the notifications are what game classes override.
#include <cstdint>
#include <span>
#include <string>

#include <vector>

#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/ComponentAdapter.h"
#include "simcore/engine/GameScript/CanSetFieldKinds.h"
#include "simcore/engine/GameScript/GSObjectFlags.h"
#include "simcore/engine/Replication/EFeature.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/RttiClassMacros.h"

class CControlObject;
class CGSObject;
class CLevel;
struct vec3;
namespace cbs {
class CEntity;
}
class CRTTI;
class CRTTIField;
class CRTTIVoidMethod;
class CVarSet;
class CVarlist;
class IGame;
class IGpuFx_Manager;
struct SCollision;
namespace Audio {
struct SAudioEventExtraData;
}
namespace cbs {
class ICoAudioEventControl;
}

class IGSObject : public CRTTIObject, public cbs::ComponentAdapter {
  QE_RTTI_DECLARE_CLASS(IGSObject)

 public:
  IGSObject() = default;
  // Copies the pairing and flag fields as they are.
  IGSObject(const IGSObject&) = default;
  IGSObject& operator=(const IGSObject&) = delete;
  ~IGSObject() override = default;

  CRTTIObject* GetEngineRTTIObject() override;
  const CRTTIObject* GetEngineRTTIObject() const override;
  CRTTIObject* GetScriptRTTIObject() override { return this; }
  // The IGSObject class.
  const CRTTI* GetAdaptedClass() const override;
  const CRTTIObject* GetScriptRTTIObject() const override { return this; }

  // --- Own virtual operations (the game-script module is built against this order)
  // Stores the engine half; companion interfaces of derived classes hear of it first.
  virtual void SetEngineObject(CGSObject* engine) { m_EngineObject = engine; }
  virtual const IGSObject* GetIGSObject() const { return this; }
  virtual IGSObject* GetIGSObject() { return this; }
  // The game interface of a script class that is the game; null otherwise.
  virtual const IGame* GetGameObject() const { return nullptr; }
  virtual IGame* GetGameObject() { return nullptr; }
  virtual void LegacyReset() {}
  // "<class>@0x<address>".
  virtual std::string toString() const;
  virtual void OnPrecache() {}
  virtual void OnLoadingProgress(float) {}
  // Whether an object with this ID may be created; false in the base.
  virtual bool OnAllowCreate(int) { return false; }
  virtual void OnPreCreate(IGSObject*) {}
  virtual void OnPreCreateEditor(IGSObject*) {}
  virtual void OnCreate(IGSObject*) {}
  virtual void OnCreateEditor(IGSObject*) {}
  virtual void OnPostCreate() {}
  virtual void OnPostCreateEditor() {}
  virtual void OnPreDestroy() {}
  // Both unregister every time handler of the object.
  virtual void OnDestroy() { UnregisterInTimeHandlerManager(); }
  virtual void OnDestroyEditor() { UnregisterInTimeHandlerManager(); }
  virtual void OnUpdateEditorAttributes(const CRTTIField*) {}
  virtual void OnFrame() {}
  virtual void OnFrameEditor() {}
  virtual void OnPreAnimUpdate() {}
  virtual void OnPostAnimatorUpdate() {}
  virtual void OnPostAnimUpdate() {}
  virtual void OnParallelPreUpdate() {}
  virtual void OnParallelPostUpdate() {}
  virtual void OnPostUpdate() {}
  virtual void OnPostUpdateEditor() {}
  virtual void OnLevelActivate() {}
  virtual void OnLevelDeactivate() {}
  // The base lets an active carrying component activate the object; nothing otherwise.
  virtual void OnActivateOnModule();
  virtual void OnDeactivateOnModule() {}
  // Replication hooks, reached through the carrying entity's proxy; empty here.
  virtual void OnReplicationResolve(Replication::EFeature) {}
  virtual void OnReplicatePostResolve() {}
  virtual void OnParallelReplicatePostResolve() {}
  virtual void OnReplicationPrepare(Replication::EFeature) {}
  virtual void OnParallelReplicatePrepare() {}
  virtual void OnReplicateStart() {}
  virtual void OnReplicateStop() {}
  virtual void OnReplicateOwnerChanged(bool) {}
  // Editor notifications: selection (selected, second flag), visualisation switch, and the
  // debug visualisation pass with the camera position.
  virtual void OnEditorSelect(bool, bool) {}
  virtual void EnableVisualizationEditor(bool) {}
  virtual void OnRenderVis(bool, const vec3&) {}
  // Whether the editor may give the field this value; the base allows everything and
  // leaves the message alone.
#define QE_GSO_DECLARE_CAN_SET(Name, Type) \
  virtual bool CanSetField##Name##Editor(const char*, Type, std::string&) { return true; }
  QE_GSO_CAN_SET_FIELD_KINDS(QE_GSO_DECLARE_CAN_SET)
#undef QE_GSO_DECLARE_CAN_SET
  // Stores the flag in the engine half's serializable flag; nothing without engine half.
  virtual void SetSerializable(bool serializable);
  virtual bool IsReplicatedOnStart() const { return false; }
  // Switches the object off on its level (unregisters its handlers, keeping priorities); a
  // carried object asks its proxy component instead. Nothing when already off.
  virtual void DeactivateOnModule();
  virtual bool ISharedObject_IsValid() const;
  // The level's current and previous game time in seconds, its time step; 0 without level.
  virtual float GetTime() const;
  virtual float GetLastTime() const;
  virtual float GetTimeDelta() const;
  // The level's frame step in milliseconds; 0 without level.
  virtual float GetTimeDeltaMiliseconds() const;
  // The audio-event-control component of the carrying entity; a null pointer in the base.
  virtual cbs::CPointer<cbs::ICoAudioEventControl> GetAudioEventControl() const;
  // The renderer-variable set and the varlist a class keeps for the tools facade's variable
  // operations; null in the base (the operations then do nothing).
  virtual CVarSet* GetVarSet() const { return nullptr; }
  virtual CVarlist* GetVarlist() const { return nullptr; }

  // Forwards to the engine half (which tells the private owner); false without one.
  bool OnFieldChanged(const CRTTIField* field, bool flag) override;

  // --- Pairing and identity
  CGSObject* ToCGSObject() const { return m_EngineObject; }
  // A copy of the engine half's name; "" without engine half.
  std::string GetName() const;
  // Null clears the name. Nothing without engine half.
  void SetName(const char* name);
  // The engine half's name; "" when empty or without engine half. Valid until renamed.
  const char* GetNameCStr() const;
  // "<name:class>".
  std::string GetNameAndClass() const;
  // 0 without engine half.
  int GetID() const;
  // The engine half's level; null without level.
  CLevel* GetEngineLevel() const;
  // Whether the object's level is the one whose objects the factory is destroying now.
  bool IsLevelShutdown() const;
  // The script half of the next object in the factory's list; null at the end.
  IGSObject* GetNext() const;
  // The object with that ID in this object's level, through the factory; null without
  // level or factory.
  IGSObject* FindObjectByID(int id) const override;
  // Whether the object's ID is `id`; false without engine half.
  bool cmpID(int id) const;
  // Whether both objects have the same ID; false when either is null.
  static bool cmpIDs(const IGSObject* a, const IGSObject* b);
  // Moves `other` into this object's level with the level's next module ID (control objects
  // also restart their update time). Nothing without level or for an unpaired object.
  void AcquireObjectModule(IGSObject* other);

  // --- Presets (forward to the engine half; "" / 0 / nothing without it)
  const char* GetPresetsDataStr() const;
  std::uint64_t GetPresetsId() const;
  void ProcessPresets(const char* text);
  void SetAndProcessPresets(const char* text);

  // --- Private ownership (all forward to the engine half)
  // The owner's script half; null for a public object or without engine half.
  IGSObject* GetPrivateOwner() const;
  // False for a public object or without engine half.
  bool IsPrivate() const;
  // Null owner makes the object public; nothing without engine half.
  void MakePrivate(IGSObject* owner);
  void MakePublic();
  // Whether this object privately owns `other`; false for null or unpaired objects.
  bool IsOwnerOf(const IGSObject* other) const;
  // The script half of the last owner up the chain; itself when public or unpaired.
  IGSObject* FindIndirectPrivateOwner() const;

  // --- Network queries. Objects are not replicated in this build (no network object):
  // these are the answers the replication code gives without one.
  // The authoritative peer; 0xFFFF without network object.
  std::uint16_t ReplGetAuthoritativeId() const { return 0xFFFF; }
  // Whether the local peer is the authority; true without network object.
  bool ReplIsAuthoritative() const { return true; }
  // Readable peer descriptions; "" without network object.
  std::string ReplGetAuthoritativeString() const { return std::string(); }
  std::string ReplGetRequestingString() const { return std::string(); }
  // The game's local client id; -1 without network client.
  int GetLocalClientId() const { return -1; }
  // The null replication object's answers: no id (0), index 255, no owner (0xFFFF), owned
  // locally, neither replicable nor replicated, ownership changes not blocked, relevance 0.
  std::uint32_t ReplGetId() const { return 0; }
  std::uint8_t ReplGetObjectIdx() const { return 0xFF; }
  std::uint16_t ReplGetOwnerId() const { return 0xFFFF; }
  int GetNetOwnerID() const { return ReplGetOwnerId(); }
  bool ReplIsOwner() const { return true; }
  bool GetNetIsOwner() const { return ReplIsOwner(); }
  // Owner and authority; true without network object.
  bool GetNetIsUniqueOwner() const { return ReplIsOwner() && ReplIsAuthoritative(); }
  // Whether the local peer requests or holds the authority; true without network object.
  bool ReplIsOwnerNoLocal() const { return true; }
  bool ReplIsReplicable() const { return false; }
  bool IsReplicable() const { return ReplIsReplicable(); }
  bool ReplIsReplicated() const { return false; }
  bool IsReplicationEnabled() const { return ReplIsReplicated(); }
  bool ReplIsBlockChangeOwnership() const { return false; }
  float ReplGetRelevance() const { return 0.f; }
  float ReplGetRelevance(std::uint16_t) const { return 0.f; }
  // Commands to the replication object: nothing happens without one.
  void ReplBlockChangeOwnership(bool) {}
  void ReplRequestOwnership() {}
  void RequestOwnership() { ReplRequestOwnership(); }
  void ReplSendNow() {}
  void ReplSetLocalReplicationInterval(float, float) {}
  void ReplSetRelevance(float) {}
  void ReplSetRelevance(std::uint16_t, float) {}
  // Relevance 1 when enabled, -1 when disabled.
  void SetIsReplicationEnabled(bool enabled) { ReplSetRelevance(enabled ? 1.f : -1.f); }
  void SetReplicationRelevance(float relevance) { ReplSetRelevance(relevance); }

  // --- Network references. The level's replication look-ups have no network objects in
  // this build: every look-up answers null and the level's id is 0.
  // The object's net pointer (object id and index): the null replication object's invalid one.
  SRttiNetPointer GetNetPointer() const override { return SRttiNetPointer(); }
  // Null without level, and while no object is on the network.
  IGSObject* FindObjectByNetPointer(const SRttiNetPointer& pointer) const override;
  cbs::CEntity* FindEntityByNetPointer(const SRttiNetPointer& pointer) const;
  CRTTIObject* FindRTTIObjectByNetPointer(const SRttiNetPointer& pointer) const;
  cbs::CEntity* FindReplicableEntity(std::uint32_t replicationId) const;
  // The level's replication id; 0 without level.
  std::uint32_t GetLevelNetId() const;

  // --- Editor-only queries. Objects keep editor data only when loaded for the editor, which
  // this build never does: they answer 0, null or false and change nothing.
  unsigned EditorGetAttributeMarkedToSaveCount() const { return 0; }
  const CRTTIField* EditorGetAttributeMarkedToSave(unsigned) const { return nullptr; }
  void EditorMarkAttributeToSave(const char*) {}
  bool EditorIsSelected() const { return false; }
  bool EditorIsRemoveAtCompilationSet() const { return false; }
  bool EditorIsNeverStatic() const { return false; }
  void EditorRemoveAtCompilation(bool) {}

  // --- Ray queries through the level
  // Whether the segment from `from` to `to` hits something. False for a non-finite point or
  // without level, and while levels have no collision world to ask.
  bool Raytest(std::uint8_t kind, const vec3& from, const vec3& to, std::uint16_t collision, bool flag,
               const CControlObject* ignore, std::uint32_t queryFlags, std::uint16_t second, std::uint64_t value,
               std::span<cbs::CEntity* const> ignoreEntities) const;
  // Where the segment first hits something: the hit goes to `out` (when given) and the
  // answer is non-zero on a hit. 0 for a non-finite point, without level, and while levels
  // have no collision world to ask.
  std::uint8_t Raytrace(std::uint8_t kind, const vec3& from, const vec3& to, SCollision* out, std::uint16_t collision,
                        bool flag, const CControlObject* ignore, std::uint32_t queryFlags, std::uint16_t second,
                        std::uint64_t value, std::span<cbs::CEntity* const> ignoreEntities) const;
  // One hit flag per segment from[i]..to[i] into `hits`. False (hits empty) without level or
  // for vectors of different lengths (logged); all flags false while levels have no
  // collision world.
  bool MultiRaytest(std::uint8_t kind, const std::vector<vec3>& from, const std::vector<vec3>& to,
                    std::vector<bool>& hits, std::uint16_t collision, std::uint32_t queryFlags,
                    const cbs::CEntity* ignoreEntity) const;
  // The same from one start point to each end point.
  bool MultiRaytest(std::uint8_t kind, const vec3& from, const std::vector<vec3>& to, std::vector<bool>& hits,
                    std::uint16_t collision, std::uint32_t queryFlags, const cbs::CEntity* ignoreEntity) const;
  // Starts the named audio event at `position` through the audio-event-control component;
  // its instance id, 0 without a live component.
  unsigned PlayAudioEvent(const char* name, const Audio::SAudioEventExtraData* extra, const vec3& position) const;
  // The level's particle manager; null without level or while no particle system runs.
  IGpuFx_Manager* GetGpuFxManager() const;
  // The query flags a ray query passes on (bit 3 always set).
  static std::uint32_t RayQueryFlags(std::uint32_t queryFlags) { return queryFlags | 0x8u; }
  // The hit mode of the query flags: 1 with bit 5 (0x20), 2 with bit 3 (0x8), 3 with both,
  // 0 with neither.
  static int RayHitMode(std::uint32_t queryFlags) {
    return ((queryFlags & 0x20u) ? 1 : 0) | ((queryFlags & 0x8u) ? 2 : 0);
  }

  // --- Flags
  std::uint64_t GetIGSOFlags() const { return m_IGSOFlags; }
  void SetIGSOFlags(std::uint64_t mask) { m_IGSOFlags |= mask; }
  void ClearIGSOFlags(std::uint64_t mask) { m_IGSOFlags &= ~mask; }
  // The engine half's GSO flags (0, and nothing changed, without engine half).
  std::uint64_t GetGSOFlags() const;
  void SetGSOFlags(std::uint64_t mask);
  void ClearGSOFlags(std::uint64_t mask);
  // False without engine half.
  bool IsActiveOnModule() const;

  // --- Lifecycle
  // Creates an object of `cls` through the class factory with this object as creator (its
  // level, a new dynamic ID), running its creation phases when `initialize` is set. Null
  // without factory, for a null class or a failed creation.
  // With a preset name the presets are set and applied before the creation phases run.
  IGSObject* CreateObject(const CRTTI* cls, bool initialize = true, const char* presetName = nullptr);
  // Runs the engine half's creation phases with the creator's engine half.
  void InitObject(IGSObject* creator);
  // OnPreDestroy the first time only.
  void PreDestroy();
  // Asks the factory to destroy the pair (deleted at the next safe point).
  void DeleteThis();
  // Switches the object on on its level; registers again the frame and post-update handlers
  // asked for while it was off. A carried object asks its proxy component instead. Nothing
  // when already on or without level.
  void ActivateOnModule();

  // --- Per-frame handlers (nothing without level)
  // active-only: when the object is off, the request is kept and registers on activation.
  void EnableOnFrameHandler(int priority, bool activeOnly);
  void EnableOnPostUpdateHandler(int priority, bool activeOnly);
  void EnableOnFrameEditorHandler();
  void EnableOnPreAnimUpdateHandler();
  void EnableOnPostAnimatorUpdateHandler();
  void EnableOnPostAnimUpdateHandler();
  void EnableOnPostUpdateEditorHandler();
  void DisableOnFrameHandler();
  void DisableOnPostUpdateHandler();
  void DisableOnFrameEditorHandler();
  void DisableOnPreAnimUpdateHandler();
  void DisableOnPostAnimatorUpdateHandler();
  void DisableOnPostAnimUpdateHandler();
  void DisableOnPostUpdateEditorHandler();
  // Removes every handler kind named in the flags; the stored priorities stay.
  void UnregisterInTimeHandlerManager();

  // --- Timed method calls (nothing without level)
  // Calls `method` once, `delay` seconds of level time from now.
  void CallMethodIn(const CRTTIVoidMethod* method, float delay);
  // Calls `method` every `period` seconds, the first time `period` + `offset` from now; a
  // second request for the same method replaces the first.
  void CallMethodEvery(const CRTTIVoidMethod* method, float period, float offset);
  // Cancels the object's calls of `method`.
  void DisableCallMethod(const CRTTIVoidMethod* method);

  // The stored 3-bit values of a handler priority argument (1 for unknown values).
  static std::uint64_t FramePriorityValue(int priority);
  static std::uint64_t PostUpdatePriorityValue(int priority);

 private:
  friend class CGSObject;
  // The entity-side proxy switches its object on and off without the module checks.
  friend class ::CoIGSObjectProxy;
  void ActivateOnModuleInternal();
  void DeactivateOnModuleInternal();
  void RegisterHandlerMask(std::uint64_t mask);
  void UnregisterHandlerMask(std::uint64_t mask);

  CGSObject* m_EngineObject = nullptr;
  std::uint64_t m_IGSOFlags = 0;
};
