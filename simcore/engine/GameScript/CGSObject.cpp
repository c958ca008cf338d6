#include "simcore/engine/GameScript/CGSObject.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/basekit/fs/ifile.h"
#include "platform/basekit/fs/vectorfile.h"
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/ChunkFile.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Audio/HighLevel/ICoAudioEventControl.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"
#include "simcore/engine/Rtti/IPtrResolver.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_RTTI_IMPLEMENT_CLASS(CRTTI, CGSObject, CRTTIObject, 1, static_cast<EMem::TYPE>(93))

void CGSObject::RegisterSTTI(CRTTI*) {}

CGSObject::CGSObject(IGSObject* script) : m_ScriptObject(script) {
  if (script) script->SetEngineObject(this);
}

CGSObject::~CGSObject() = default;

CRTTIObject* CGSObject::GetScriptRTTIObject() { return m_ScriptObject; }
const CRTTIObject* CGSObject::GetScriptRTTIObject() const { return m_ScriptObject; }

void CGSObject::DeleteThis() {
  if (g_pFactoryBind) g_pFactoryBind->DestroyObject(this);
}

void CGSObject::PreInitializeObject(CGSObject* creator) { CallOnPreCreate(creator); }

void CGSObject::InitializeObject(CGSObject* creator) {
  if (!g_pFactoryBind || !g_pFactoryBind->IsDeferredCreation()) {
    CallOnCreate(creator);
    CallOnPostCreate();
    return;
  }
  // Deferred creation waits for the level loading, which delivers both calls; without a
  // level the object never gets them.
  if (m_Level && m_Level != this) m_Level->AppendPendingCreation(this, g_pGame && g_pGame->IsLoadingModule());
}

void CGSObject::InitObject(CGSObject* creator) {
  PreInitializeObject(creator);
  InitializeObject(creator);
}

namespace {
bool GsoEditorLoad() { return g_pFactoryBind && g_pFactoryBind->IsEditorLoad(); }
IGSObject* GsoScriptOf(CGSObject* object) { return object ? object->ToIGSObject() : nullptr; }
}  // namespace

void CGSObject::CallOnPreCreate(CGSObject* creator) {
  m_GSOFlags |= gso::kCreationStarted;
  if (!m_ScriptObject) return;
  if (GsoEditorLoad())
    m_ScriptObject->OnPreCreateEditor(GsoScriptOf(creator));
  else
    m_ScriptObject->OnPreCreate(GsoScriptOf(creator));
}

void CGSObject::CallOnCreate(CGSObject* creator) {
  if (!m_ScriptObject) return;
  if (GsoEditorLoad())
    m_ScriptObject->OnCreateEditor(GsoScriptOf(creator));
  else
    m_ScriptObject->OnCreate(GsoScriptOf(creator));
}

void CGSObject::CallOnPostCreate() {
  if (m_ScriptObject) {
    if (GsoEditorLoad())
      m_ScriptObject->OnPostCreateEditor();
    else
      m_ScriptObject->OnPostCreate();
  }
  m_GSOFlags |= gso::kCreated;
  if (m_ReplicateStartPending) {
    m_ReplicateStartPending = false;
    if (m_ScriptObject) m_ScriptObject->OnReplicateStart();
  }
}

void CGSObject::CallOnDestroy() {
  m_GSOFlags |= gso::kDestructionStarted;
  if (!m_ScriptObject) return;
  if (GsoEditorLoad()) {
    m_ScriptObject->OnDestroyEditor();
  } else {
    m_ScriptObject->OnDestroy();
    m_ScriptObject->DeactivateOnModule();
  }
}

void CGSObject::DestroyObject() {
  // The base OnDestroy unregisters the handlers, but a game class may override it without
  // calling the base: a handler list would then keep the object after it is freed.
  if (m_Level && m_ScriptObject)
    m_Level->GetTimeHandlerManager().UnregisterHandlers(m_ScriptObject, m_ScriptObject->GetIGSOFlags());
  if (m_Level && (m_GSOFlags & gso::kHasTimedCalls)) m_Level->GetTimeHandlerManager().CancelCallMethods(this);
  if (m_Level && m_Level != this) {
    m_Level->RemoveActiveObject(this);
    m_Level->GetTimeHandlerManager().RemoveAnimUpdateObject(this, gso::kInAnimUpdateList);
  }
  if (m_Level) m_Level->RemoveFromIdIndex(this, m_ID);
  // A pending object freed before the load delivered its calls must not be called then.
  if (m_Level && m_Level != this && IsCreating()) m_Level->RemovePendingCreation(this);
  // A freed object's address may come back for a new one: drop its owner number.
  if (g_pGame && g_pGame != this) g_pGame->ForgetObjectOwnerId(this);
  m_GSOFlags |= gso::kDestroyed;
}

void CGSObject::SetName(const char* name) {
  if (name)
    m_ObjectName = name;
  else
    m_ObjectName.clear();
}

void CGSObject::SetID(int id) {
  if (id == m_ID) return;
  if (m_Level) m_Level->RemoveFromIdIndex(this, m_ID);
  m_ID = id;
  if (m_Level) m_Level->AddToIdIndex(this, m_ID);
}

void CGSObject::SetLevel(CLevel* level, bool assignId) {
  if (m_Level) m_Level->RemoveFromIdIndex(this, m_ID);
  m_Level = level;
  if (!level) return;
  level->AddToIdIndex(this, m_ID);
  if (!assignId) return;
  const int id = level->NextDynamicId();
  if (id == m_ID) return;
  level->RemoveFromIdIndex(this, m_ID);
  m_ID = id;
  level->AddToIdIndex(this, m_ID);
}

void CGSObject::SetPresetsData(const char* text) {
  if (text)
    m_PresetsData = text;
  else
    m_PresetsData.clear();
  // Class presets are not loaded by this engine yet, so no text maps to an id.
  m_PresetId = 0;
}

// Class presets (their tables and the text/id conversion) belong to the reflection core,
// which has none yet: every class answers "no presets", so these change nothing.
void CGSObject::SetPresetsId(std::uint64_t) {}
void CGSObject::ProcessPresets(const char*) {}
void CGSObject::ProcessPresets(std::uint64_t) {}

bool CGSObject::IsExactUIEngineObject() const {
  static constexpr int kUiEngineKinds[] = {0x8004, 0x8002, 0x8034, 0x8044, 0x8054, 0x8014, 0x8116,
                                           0x8216, 0x8316, 0x8516, 0x8024, 0x8127, 0x8124};
  const CRTTI* engine = GetEngineRTTI();
  if (!engine) return false;
  const int kind = engine->GetClassID();
  for (int k : kUiEngineKinds)
    if (k == kind) return true;
  return false;
}

void CGSObject::MakePrivate(CGSObject* owner) {
  m_PrivateOwner = owner;
  if (owner && m_ObjectName == "GameNativeCode") {
    // The pair's class is the script half's (the engine half may be a shared native class).
    const CRTTIObject* named = m_ScriptObject ? static_cast<const CRTTIObject*>(m_ScriptObject) : this;
    SetName(named->GetClassNameA());
  }
}

CGSObject* CGSObject::FindIndirectPrivateOwner() {
  // Owner chains come from level files; a hostile or broken file may link them in a ring.
  CGSObject* slow = this;
  CGSObject* fast = this;
  while (fast->m_PrivateOwner) {
    fast = fast->m_PrivateOwner;
    if (!fast->m_PrivateOwner) return fast;
    fast = fast->m_PrivateOwner;
    slow = slow->m_PrivateOwner;
    if (slow == fast) {
      SC_LOG_ERROR("GSObject '{}': private owners form a loop; answering '{}'", m_ObjectName, fast->m_ObjectName);
      return fast;
    }
  }
  return fast;
}

namespace {

// Reads a little-endian 32-bit value; false when the chunk or the file is too short.
bool GsoReadU32(fs::ifile& file, int size, std::uint32_t& value) {
  unsigned char bytes[4];
  if (size < 4 || file.read(bytes, 4) != 4) return false;
  value = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
          static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  return true;
}

// A length-prefixed string that must end inside the chunk.
bool GsoReadChunkString(fs::ifile& file, int size, std::string& out) {
  const std::int64_t start = file.tell();
  kvl::string_base<char> text;
  freadstringstl2(file, text);
  if (size < 2 || file.tell() - start > size) return false;
  out = text.c_str();
  return true;
}

}  // namespace

bool CGSObject::LoadFieldsChunk(fs::ifile& file, int size) {
  IPtrResolver* resolver = GetFieldPtrResolver();
  if (!resolver) {
    SC_LOG_ERROR("GSObject '{}': field chunk 121 read outside a level load (no pointer resolver); skipped",
                 m_ObjectName);
    return false;
  }
  if (size < 0 || file.tell() + size > file.length()) {
    SC_LOG_ERROR("GSObject '{}': field chunk 121 of {} bytes runs past the file; skipped", m_ObjectName, size);
    return false;
  }
  // The field list is read from a copy of the chunk alone: a list whose end marker is
  // missing must not read the chunks after it as fields.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (size > 0 && file.read(bytes.data(), bytes.size()) != bytes.size()) {
    SC_LOG_ERROR("GSObject '{}': field chunk 121 could not be read; skipped", m_ObjectName);
    return false;
  }
  fs::vectorfile chunk(std::move(bytes));
  // Fields belong to the carrying entity when there is one; entities do not carry objects
  // in this build, so they go into the engine half.
  LoadFields(chunk, *resolver, false);
  return true;
}

bool CGSObject::LoadChunk(fs::ifile& file, std::uint16_t chunkId, int size) {
  switch (chunkId) {
    case 20: {
      std::uint32_t id = 0;
      if (!GsoReadU32(file, size, id)) {
        SC_LOG_ERROR("GSObject '{}': ID chunk 20 of {} bytes is truncated; ID kept", m_ObjectName, size);
        return false;
      }
      SetID(static_cast<std::int32_t>(id));
      if (m_Level) m_Level->RaiseHighestLoadedId(m_ID);
      return true;
    }
    case 22:
    case 167: {
      std::string text;
      if (!GsoReadChunkString(file, size, text)) {
        SC_LOG_ERROR("GSObject '{}': string chunk {} of {} bytes is malformed; ignored", m_ObjectName, chunkId, size);
        return false;
      }
      if (chunkId == 22)
        SetName(text.c_str());
      else
        SetAndProcessPresets(text.c_str());
      return true;
    }
    case 124: {
      std::uint32_t owner = 0;
      if (!GsoReadU32(file, size, owner)) {
        SC_LOG_ERROR("GSObject '{}': owner chunk 124 of {} bytes is truncated; object stays public", m_ObjectName,
                     size);
        return false;
      }
      if (owner != 0xFFFFFFFFu && g_pGame) g_pGame->SetObjectOwnerId(this, owner);
      return true;
    }
    case 121:
      return LoadFieldsChunk(file, size);
    case 122: {
      // A nested game-script object, created under this one. Whatever the nested load read,
      // the walk goes on right after the chunk.
      const std::int64_t start = file.tell();
      ChunkLoadGSObject(file, size, 1, this, nullptr);
      file.seek(start + (size > 0 ? size : 0), SEEK_SET);
      return true;
    }
    default:
      // 125 and unknown ids are left to the caller.
      return false;
  }
}

void CGSObject::SelectObjectEditor(bool select) {
  if (IGSObject* script = ToIGSObject()) script->OnEditorSelect(select, false);
}

void CGSObject::EnableVisualizationEditor(bool on) {
  if (IGSObject* script = ToIGSObject()) script->EnableVisualizationEditor(on);
}

void CGSObject::CallOnUpdateEditorAttributes(const CRTTIField* field) {
  if (IGSObject* script = ToIGSObject()) script->OnUpdateEditorAttributes(field);
}

void CGSObject::RenderVisualisation(const vec3& camera) {
  IGSObject* script = ToIGSObject();
  if (script == nullptr || script->IsCarriedByEntity()) return;
  if (ShouldRenderVisualization()) script->OnRenderVis(false, camera);
}

IGSObject* CGSObject::FindObjectByID(int id) const {
  if (m_Level == nullptr) return nullptr;
  if (CGSObject* indexed = m_Level->FindInIdIndex(id)) return indexed->ToIGSObject();
  // Objects outside the index (it is kept only for the level the game indexes).
  for (CGSObject* o = g_pFactoryBind ? g_pFactoryBind->GetFirst() : nullptr; o; o = o->GetNextObject())
    if (o->m_Level == m_Level && o->m_ID == id) return o->ToIGSObject();
  return nullptr;
}

void CGSObject::CopyObjectEditor(CGSObject* source) {
  if (source == nullptr || source == this) return;
  // Presets first: applying presets later must not undo the copied fields.
  if (source->FromEngineClass(1)) SetPresetsData(source->GetPresetsData().c_str());
  CopyFields(source, true);
}

namespace {

// Owners whose notification runs on this thread: an ownership chain that loops back stops
// there instead of recursing for ever.
thread_local std::vector<const CGSObject*> t_GsoNotifyingOwners;

bool GsoFieldRefersTo(const CRTTIObject& holder, const CRTTIField* field, const IGSObject* target) {
  const ERTTIType type = field->GetType();
  if (type == RTTI_TYPE_PTR) {
    IGSObject* value = nullptr;
    static_cast<const CRTTIFieldPtr*>(field)->Get(&holder, value);
    return value == target;
  }
  if (type != RTTI_TYPE_PTRLIST && type != RTTI_TYPE_PTRVECTOR) return false;
  CRTTIFieldPtrContainer::List list;
  static_cast<const CRTTIFieldPtrContainer*>(field)->Get(&holder, list);
  for (IGSObject* entry : list)
    if (entry == target) return true;
  return false;
}

}  // namespace

bool CGSObject::OnFieldChanged(const CRTTIField* field, bool flag) {
  CSerializableObject::OnFieldChanged(field, flag);
  CGSObject* owner = m_PrivateOwner;
  IGSObject* ownerScript = owner ? owner->ToIGSObject() : nullptr;
  if (ownerScript != nullptr && m_ScriptObject != nullptr &&
      std::find(t_GsoNotifyingOwners.begin(), t_GsoNotifyingOwners.end(), owner) == t_GsoNotifyingOwners.end()) {
    t_GsoNotifyingOwners.push_back(owner);
    const CRTTI* cls = ownerScript->GetRTTI();
    for (const CRTTI* c = cls; c != nullptr; c = CRTTI::NextOnChain(cls, c))
      for (const CRTTIField* ownerField : c->GetFields())
        if (GsoFieldRefersTo(*ownerScript, ownerField, m_ScriptObject)) owner->OnFieldChanged(ownerField, true);
    t_GsoNotifyingOwners.pop_back();
  }
  // Editor data exists only when objects are loaded for the editor, which this build never
  // does: there are no editor attributes to refresh.
  return false;
}

bool CGSObject::OnFailedToLoadField(const char* name, fs::ifile& in, std::uint8_t storedType, int size) {
  return m_ScriptObject != nullptr && m_ScriptObject->OnFailedToLoadField(name, in, storedType, size);
}

#define QE_GSO_DEFINE_CAN_SET_FORWARD(Name, Type)                                                 \
  bool CGSObject::CanSetField##Name##Editor(const char* field, Type value, std::string& message) { \
    return m_ScriptObject == nullptr || m_ScriptObject->CanSetField##Name##Editor(field, value, message); \
  }
QE_GSO_CAN_SET_FIELD_KINDS(QE_GSO_DEFINE_CAN_SET_FORWARD)
#undef QE_GSO_DEFINE_CAN_SET_FORWARD

cbs::CPointer<cbs::ICoAudioEventControl> CGSObject::GetAudioEventControl() const {
  return m_ScriptObject ? m_ScriptObject->GetAudioEventControl() : cbs::CPointer<cbs::ICoAudioEventControl>();
}

IGSObject* CGSObject::FindObjectByNetPointer(const SRttiNetPointer&) const {
  // Levels keep no replication look-ups yet, so no object is reachable by net pointer.
  return nullptr;
}
