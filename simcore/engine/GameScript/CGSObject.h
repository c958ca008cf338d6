#pragma once
// CGSObject: the engine half of a game object. It carries identity (name, ID, level,
// owner), the state flags of the lifecycle and the link into the class factory's list of
// live objects. The factory builds it paired with its script half (IGSObject) and deletes
// both at the frame's safe point; neither half deletes the other.
#include <cstdint>
#include <string>

#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/GameScript/CanSetFieldKinds.h"
#include "simcore/engine/GameScript/GSObjectFlags.h"
#include "simcore/engine/Replication/IGameObject.h"
#include "simcore/engine/Rtti/CSerializableObject.h"
#include "simcore/engine/Rtti/RttiClassMacros.h"

class CLevel;
class CRTTIField;
class IGSObject;
struct vec3;
namespace fs {
class ifile;
}
namespace Replication {
struct CreateObjectOptions;
}
namespace cbs {
class ICoAudioEventControl;
}

// The second base is what the replication manager holds of the object.
class CGSObject : public CSerializableObject, public Net::Repl::IGameObject {
  QE_RTTI_DECLARE_CLASS(CGSObject)

 public:
  // Unpaired; only for the class registry's default-object machinery and derived tests.
  CGSObject() = default;
  // Pairs with `script` (which may be null): script->SetEngineObject(this).
  explicit CGSObject(IGSObject* script);
  CGSObject(const CGSObject&) = delete;
  CGSObject& operator=(const CGSObject&) = delete;
  ~CGSObject() override;

  CRTTIObject* GetScriptRTTIObject() override;
  const CRTTIObject* GetScriptRTTIObject() const override;

  // --- Virtual operations
  virtual void SetGameScriptObject(IGSObject* script) { m_ScriptObject = script; }
  // Asks the factory to destroy the pair; deleted at the next safe point.
  virtual void DeleteThis();
  virtual void ConstructObject(CGSObject*) {}
  // CallOnPreCreate.
  virtual void PreInitializeObject(CGSObject* creator);
  // CallOnCreate and CallOnPostCreate now, or later when the factory defers creation.
  virtual void InitializeObject(CGSObject* creator);
  // PreInitializeObject then InitializeObject.
  virtual void InitObject(CGSObject* creator);
  // Leaves the level's lists and index, cancels handlers; sets "destroyed".
  virtual void DestroyObject();
  virtual void CallOnPreCreate(CGSObject* creator);
  virtual void CallOnCreate(CGSObject* creator);
  virtual void CallOnPostCreate();
  virtual void CallOnDestroy();
  // Null clears the name.
  virtual void SetName(const char* name);
  // Moves the object to `level` (null: no level); assignId gives it the level's next
  // dynamic ID.
  virtual void SetLevel(CLevel* level, bool assignId);
  // True when the engine class is exactly one of the UI engine kinds.
  virtual bool IsExactUIEngineObject() const;
  // Editor descriptions are not implemented for plain objects: the text says so.
  virtual std::string GetDescriptionEditor(bool) const { return "CGSObject::GetDescriptionEditor not implemented!"; }
  virtual std::string GetGuidDescriptionEditor(bool) const {
    return "CGSObject::GetGuidDescriptionEditor not implemented!";
  }
  // The editor comment lives in the editor data, which objects only have when loaded for
  // the editor (not in this build): "" and nothing.
  std::u16string GetComment() const { return std::u16string(); }
  void SetComment(const std::u16string&) {}
  // --- Editor forwarding (the script half hears of selection, visualisation, attributes)
  // Tells the script half OnEditorSelect(select, false); objects keep no selection state of
  // their own without editor data.
  virtual void SelectObjectEditor(bool select);
  virtual void HideObjectEditor(bool) {}
  // Copies a game object's presets data (plain game-object kinds and their derivations)
  // and then every reflected field; nothing for null or itself.
  virtual void CopyObjectEditor(CGSObject* source);
  virtual bool IsObjectHiddenEditor() const { return false; }
  // Forwards to the script half; nothing without one.
  virtual void EnableVisualizationEditor(bool on);
  virtual void CallOnUpdateEditorAttributes(const CRTTIField* field);
  // The base reaction, then the private owner hears of it through each of its pointer
  // fields that refer to this object, then the editor attributes are refreshed when the
  // object has editor data. Answers false.
  bool OnFieldChanged(const CRTTIField* field, bool flag) override;
  // A stored field the class no longer has: true when the script half consumed it.
  bool OnFailedToLoadField(const char* name, fs::ifile& in, std::uint8_t storedType, int size) override;
  // The editor's value checks go to the script half; true (allowed) without one.
#define QE_GSO_DECLARE_CAN_SET_FORWARD(Name, Type) \
  virtual bool CanSetField##Name##Editor(const char* field, Type value, std::string& message);
  QE_GSO_CAN_SET_FIELD_KINDS(QE_GSO_DECLARE_CAN_SET_FORWARD)
#undef QE_GSO_DECLARE_CAN_SET_FORWARD
  // The script half's audio-event-control component; a null pointer without script half.
  virtual cbs::CPointer<cbs::ICoAudioEventControl> GetAudioEventControl() const;
  // Visualisation forced on for this object (GSO bit 2); the game-wide switch does not exist
  // in this build.
  bool ShouldRenderVisualization() const { return (GetGSOFlags() & kGSOVisualisationForced) != 0; }
  // Calls the script half's OnRenderVis(false, camera) when visualisation is on; nothing for
  // an object an entity carries, or without script half.
  void RenderVisualisation(const vec3& camera);
  static constexpr std::uint64_t kGSOVisualisationForced = 0x4;
  // Registers the object with its level's replication manager. Levels have no replication
  // manager in this build, so the options are dropped and nothing happens.
  virtual void InitializeReplicationObject(const Replication::CreateObjectOptions&) {}
  // Unregisters it again; nothing while it was never registered.
  virtual void FinalizeReplicationObject() {}
  // Reads one level-file chunk of the object (id and payload size from the chunk header).
  // True when the chunk was consumed (the file is then at the chunk's end); false for
  // chunks it does not know or a malformed payload (logged), which the caller skips.
  // Derived classes handle their own ids first.
  bool LoadChunk(fs::ifile& file, std::uint16_t chunkId, int size) override;

  // --- Pairing and identity
  IGSObject* ToIGSObject() const { return m_ScriptObject; }
  const std::string& GetName() const { return m_ObjectName; }
  int GetID() const { return m_ID; }
  // Re-indexes the object in its level; nothing for the current ID.
  void SetID(int id);
  CLevel* GetLevel() const { return m_Level; }
  // The script half of the object with that ID in this object's level: the level's ID index
  // first, then the factory's list. Null without level.
  IGSObject* FindObjectByID(int id) const override;
  // The level's replication look-up; null without level and while no object is on the
  // network (levels keep no look-ups yet).
  IGSObject* FindObjectByNetPointer(const SRttiNetPointer& pointer) const override;
  // Whether the object's ID is `id`.
  bool cmpID(int id) const { return m_ID == id; }
  CGSObject* GetNextObject() const { return m_NextObject; }
  CGSObject* GetPrevObject() const { return m_PrevObject; }
  void SetListLinks(CGSObject* prev, CGSObject* next) {
    m_PrevObject = prev;
    m_NextObject = next;
  }
  const std::string& GetPresetsData() const { return m_PresetsData; }
  // Null clears the text; the cached preset id is refreshed (0 without class presets).
  void SetPresetsData(const char* text);
  std::uint64_t GetPresetsId() const { return m_PresetId; }
  // Converts the id back to text through the class presets; nothing without class presets
  // (none are loaded by this build yet).
  virtual void SetPresetsId(std::uint64_t id);
  // Applies the class presets named by the text (or id) to the object; nothing for an
  // empty text, id 0 or a class without presets.
  virtual void ProcessPresets(const char* text);
  virtual void ProcessPresets(std::uint64_t id);
  void SetAndProcessPresets(const char* text) {
    SetPresetsData(text);
    ProcessPresets(text);
  }
  void SetAndProcessPresets(std::uint64_t id) {
    SetPresetsId(id);
    ProcessPresets(id);
  }
  void SetPresetsDataEditor(const char* text) { SetPresetsData(text); }
  void ProcessPresetsEditor(const char* text) { ProcessPresets(text); }
  void SetAndProcessPresetsEditor(const char* text) {
    SetPresetsDataEditor(text);
    ProcessPresetsEditor(text);
  }
  // --- Private ownership
  // Null makes the object public. An object still carrying the script module's
  // placeholder name "GameNativeCode" takes its class name once it has an owner.
  void MakePrivate(CGSObject* owner);
  void MakePublic() { m_PrivateOwner = nullptr; }
  CGSObject* GetPrivateOwner() const { return m_PrivateOwner; }
  bool IsPrivate() const { return m_PrivateOwner != nullptr; }
  // False for a null object.
  bool IsOwnerOf(const CGSObject* other) const { return other && other->m_PrivateOwner == this; }
  // The last owner up the chain; the object itself when public. A chain that loops back
  // answers the object where the loop was found instead of walking forever.
  virtual CGSObject* FindIndirectPrivateOwner();

  bool IsSerializable() const { return m_Serializable; }
  void SetSerializable(bool on) { m_Serializable = on; }

  // --- Flags and derived states
  std::uint64_t GetGSOFlags() const { return m_GSOFlags; }
  void SetGSOFlags(std::uint64_t mask) { m_GSOFlags |= mask; }
  void ClearGSOFlags(std::uint64_t mask) { m_GSOFlags &= ~mask; }
  bool ActiveOnLevel() const { return (m_GSOFlags & gso::kActiveOnLevel) != 0; }
  bool IsCreating() const { return (m_GSOFlags & gso::kCreationStarted) && !(m_GSOFlags & gso::kCreated); }
  bool IsCreated() const { return (m_GSOFlags & gso::kCreated) != 0; }
  bool IsDestroying() const {
    return (m_GSOFlags & gso::kDestructionStarted) && !(m_GSOFlags & gso::kDestroyed);
  }
  bool IsDestroyed() const { return (m_GSOFlags & gso::kDestroyed) != 0; }
  bool IsDestroyingOrDestroyed() const {
    return (m_GSOFlags & (gso::kDestructionStarted | gso::kDestroyed)) != 0;
  }

 private:
  // Chunk 121: the reflected fields in binary form, read with the level load's resolver.
  bool LoadFieldsChunk(fs::ifile& file, int size);

  IGSObject* m_ScriptObject = nullptr;
  CGSObject* m_PrevObject = nullptr;
  CGSObject* m_NextObject = nullptr;
  CGSObject* m_PrivateOwner = nullptr;
  std::uint64_t m_GSOFlags = 0;
  CLevel* m_Level = nullptr;
  std::string m_ObjectName;
  std::string m_PresetsData;
  std::uint64_t m_PresetId = 0;
  int m_ID = 0;
  bool m_Serializable = true;
  bool m_ReplicateStartPending = false;
};
