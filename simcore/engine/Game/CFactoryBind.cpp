#include "simcore/engine/Game/CFactoryBind.h"

#include <strings.h>

#include <cstdio>
#include <map>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/IScriptManager.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "simcore/engine/ctrlobj/CControlObject.h"
#include "simcore/engine/ctrlobj/CModelObject.h"

CFactoryBind* g_pFactoryBind = nullptr;
IFactory* g_pIFactory = nullptr;

namespace {

// Linking into the list happens from any thread that creates objects.
std::mutex g_FactoryListLock;

// Clears the calling thread's context value for a creation and restores it on every exit.
class FactoryThreadContextScope {
 public:
  FactoryThreadContextScope() : m_Saved(g_ThreadContextManager.GetThreadContext()) {
    g_ThreadContextManager.SetThreadContext(0);
  }
  ~FactoryThreadContextScope() { g_ThreadContextManager.SetThreadContext(m_Saved); }
  FactoryThreadContextScope(const FactoryThreadContextScope&) = delete;
  FactoryThreadContextScope& operator=(const FactoryThreadContextScope&) = delete;

 private:
  std::uint32_t m_Saved;
};

IGSObject* FactoryScriptOf(CGSObject* object) { return object ? object->ToIGSObject() : nullptr; }

}  // namespace

// --- Section: CFactory

CFactory::~CFactory() {
  if (g_pFactoryBind && static_cast<CFactory*>(g_pFactoryBind) == this) {
    g_pFactoryBind = nullptr;
    g_pIFactory = nullptr;
  }
}

void CFactory::LinkObject(CGSObject* object) {
  std::lock_guard<std::mutex> lock(g_FactoryListLock);
  object->SetListLinks(nullptr, m_First);
  if (m_First) m_First->SetListLinks(object, m_First->GetNextObject());
  m_First = object;
  ++m_Count;
}

void CFactory::UnlinkObject(CGSObject* object) {
  std::lock_guard<std::mutex> lock(g_FactoryListLock);
  CGSObject* prev = object->GetPrevObject();
  CGSObject* next = object->GetNextObject();
  if (prev) prev->SetListLinks(prev->GetPrevObject(), next);
  if (next) next->SetListLinks(prev, next->GetNextObject());
  if (m_First == object) m_First = next;
  object->SetListLinks(nullptr, nullptr);
  --m_Count;
}

void CFactory::DeletePendingObjects() {
  // Deleting may destroy further objects (a game's teardown): they wait for the next call.
  std::vector<CGSObject*> pending;
  pending.swap(m_PendingDeletion);
  for (CGSObject* object : pending) {
    object->SetGSOFlags(gso::kDeleting);
    delete object->ToIGSObject();
    delete object;
  }
}

bool CFactory::SwapScriptObjects(CGSObject* a, CGSObject* b) {
  if (!a || !b || !a->ToIGSObject() || !b->ToIGSObject()) return false;
  const CRTTI* classA = a->ToIGSObject()->GetRTTI();
  const CRTTI* classB = b->ToIGSObject()->GetRTTI();
  const CRTTI* nativeA = CFactoryBind::FindNativeClass(classA);
  const CRTTI* nativeB = CFactoryBind::FindNativeClass(classB);
  if (!(nativeA == nativeB || nativeA == classB || nativeB == classA)) return false;
  IGSObject* scriptA = a->ToIGSObject();
  IGSObject* scriptB = b->ToIGSObject();
  a->SetGameScriptObject(scriptB);
  b->SetGameScriptObject(scriptA);
  scriptA->SetEngineObject(b);
  scriptB->SetEngineObject(a);
  return true;
}

namespace {

constexpr int kModelObjectEngineKind = 0x4001;

// The dump's mesh line of a model object ("<NULL>" before its mesh is made). Faces and vertices count the model's trace hull;
// meshes carry no collision trees in this build, so both are 0.
std::string FactoryMeshLine(const CModelObject& model) {
  const char* mesh = model.GetEmbeddedMesh() ? model.GetMeshName() : "<NULL>";
  return fmt::format("{:<40s}{:<25s}{:6d}{:12d}", mesh, model.GetSkinName(), 0, 0);
}

}  // namespace

bool CFactory::DumpObjects(const char* path) {
  if (!path) return false;
  std::FILE* file = std::fopen(path, "w");
  if (!file) {
    SC_LOG_ERROR("Factory: cannot open '{}' for the object dump; nothing written", path);
    return false;
  }
  std::fprintf(file, "Objects number: %d\n", m_Count);
  struct Counts {
    int m_Number = 0;
    int m_Active = 0;
  };
  std::map<std::string, Counts> byEngine;
  std::map<std::pair<std::string, std::string>, Counts> byPair;
  // Model objects grouped by classes and mesh line, for the mesh section.
  std::map<std::tuple<std::string, std::string, std::string>, Counts> byMesh;
  for (CGSObject* o = m_First; o; o = o->GetNextObject()) {
    const std::string engineName = o->GetEngineRTTI() ? o->GetEngineRTTI()->GetClassNameA() : "";
    const std::string scriptName = o->ToIGSObject() ? o->ToIGSObject()->GetClassNameA() : "";
    const int kind = o->GetEngineRTTI() ? o->GetEngineRTTI()->GetClassID() : 0;
    const bool active = o->ActiveOnLevel();
    std::fprintf(file, "%s %s %d %d\n", engineName.c_str(), scriptName.c_str(), kind, active ? 1 : 0);
    ++byEngine[engineName].m_Number;
    byEngine[engineName].m_Active += active;
    ++byPair[{engineName, scriptName}].m_Number;
    byPair[{engineName, scriptName}].m_Active += active;
    if (o->FromEngineClass(kModelObjectEngineKind)) {
      Counts& c = byMesh[{engineName, scriptName, FactoryMeshLine(*static_cast<CModelObject*>(o))}];
      ++c.m_Number;
      c.m_Active += active;
    }
  }
  if (m_Count > 0) {
    std::fprintf(file, "\n%-25sQuantity: Active:\n\n", "ENGINE CLASS:");
    for (const auto& [name, c] : byEngine) std::fprintf(file, "%-25s%6d %7d\n", name.c_str(), c.m_Number, c.m_Active);
    std::fprintf(file, "\n%-25s%-32sQuantity: Active:\n\n", "ENGINE CLASS:", "SCRIPT CLASS:");
    for (const auto& [names, c] : byPair)
      std::fprintf(file, "%-25s%-35s%6d %7d\n", names.first.c_str(), names.second.c_str(), c.m_Number, c.m_Active);
  }
  bool haveClasses = false;
  std::pair<std::string, std::string> classes;
  for (const auto& [key, c] : byMesh) {
    const auto& [engineName, scriptName, meshLine] = key;
    if (!haveClasses || classes.first != engineName || classes.second != scriptName) {
      classes = {engineName, scriptName};
      haveClasses = true;
      std::fprintf(file, "\n%s\t%s\n", engineName.c_str(), scriptName.c_str());
      std::fprintf(file, "%-40s%-25s%6s  %s Quantity: Active:\n", "MESH:", "SKIN:", "FACES:", "VERTICES:");
    }
    std::fprintf(file, "%-80s%10d %7d\n", meshLine.c_str(), c.m_Number, c.m_Active);
  }
  std::fclose(file);
  return true;
}

// --- Section: CFactoryBind

CFactoryBind::CFactoryBind() {
  g_pFactoryBind = this;
  g_pIFactory = this;
}

const CRTTI* CFactoryBind::FindNativeClass(const CRTTI* cls) {
  for (const CRTTI* c = cls; c; c = c->GetBaseClassPtr()) {
    if (c->IsEngineClass()) return c;
    if (c->GetNativeClass()) return c->GetNativeClass();
  }
  return nullptr;
}

IGSObject* CFactoryBind::CreateObject(const char* className, IGSObject* creator, bool init,
                                      const Replication::CreateObjectOptions* options, int rootType, bool assignId,
                                      bool usePrefab) {
  if (!className) return nullptr;
  const CRTTI* cls =
      GetRTTIManager()->FindClass(className, CRTTIManager::FFindClass::FIND_PREFAB_FALLBACK, true);
  if (!cls) return nullptr;
  return CreateObject(cls, creator, init, options, rootType, assignId, usePrefab);
}

IGSObject* CFactoryBind::CreateObject(const rtti::Type& type, IGSObject* creator, bool init,
                                      const Replication::CreateObjectOptions* options, int rootType, bool assignId,
                                      bool usePrefab) {
  return CreateObject(type.m_pInfo, creator, init, options, rootType, assignId, usePrefab);
}

namespace {

// Whether the class's prefab should build the object (an entity carrying it) instead of a
// plain allocation: only in the game (not the editor), on a level running the entity
// system, with the game's object-prefab switch on and for classes that allow it.
bool FactoryWantsPrefab(const CRTTI* cls, IGSObject* creator, bool usePrefab) {
  if (!usePrefab || !g_pGame || (g_pFactoryBind && g_pFactoryBind->IsEditorLoad())) return false;
  CLevel* level = creator ? creator->GetEngineLevel() : nullptr;
  if (!level || !level->IsCbsEnabled() || !g_pGame->GetUseObjectPrefabs()) return false;
  return !cls->IsClassFlag(CLASS_FLAG_NO_CLASS_PREFAB);
}

// Entities, spawn contexts and the proxy component are not part of this build, so a prefab
// cannot build the object yet: the failure is reported rather than handing out an object
// of the wrong shape.
IGSObject* FactoryCreateThroughPrefab(const cbs::Prefab* prefab) {
  SC_LOG_ERROR("Factory: prefab '{}' cannot create its object (no entity spawning in this build); none created",
               prefab->GetClassNameA());
  return nullptr;
}

}  // namespace

IGSObject* CFactoryBind::CreateObject(const CRTTI* cls, IGSObject* creator, bool init,
                                      const Replication::CreateObjectOptions* options, int, bool assignId,
                                      bool usePrefab) {
  if (!cls) return nullptr;
  // Prefabs are made through their entity, never as a class of their own.
  if (dynamic_cast<const cbs::Prefab*>(cls)) return nullptr;
  FactoryThreadContextScope contextScope;
  if (FactoryWantsPrefab(cls, creator, usePrefab)) {
    if (const cbs::Prefab* prefab = cbs::GetPrefabManager().GetPrefab(cls->GetClassNameA(), false, nullptr))
      return FactoryCreateThroughPrefab(prefab);
  }
  IGSObject* object = CreateEngineObject(cls, creator, assignId);
  if (object && options && cls->IsClassFlag(CLASS_FLAG_REPLICATED) && object->ToCGSObject())
    object->ToCGSObject()->InitializeReplicationObject(*options);
  if (object && init) object->InitObject(creator);
  return object;
}

IGSObject* CFactoryBind::CreateEngineObject(const CRTTI* cls, IGSObject* creator, bool assignId) {
  if (!cls) return nullptr;
  FactoryThreadContextScope contextScope;
  const CRTTI* native = FindNativeClass(cls);
  IGSObject* script = nullptr;
  if (native && native != cls) {
    CRTTIObject* instance = cls->CreateInstance();
    script = dynamic_cast<IGSObject*>(instance);
    if (!script) {
      delete instance;
      return nullptr;
    }
  }
  const int kind = native ? native->GetClassID() : -1;
  CGSObject* engine = nullptr;
  CLevel* newLevel = nullptr;
  switch (kind) {
    case 1:
      engine = new CGSObject(script);
      break;
    case 0x1000:
      engine = newLevel = new CLevel(script);
      break;
    case 0x9000:
      engine = new CGame(script);
      break;
    case 0x4000:
    case 0x4001:
      // Null when the script class lacks the interfaces of its kind (logged there).
      engine = kind == 0x4000 ? static_cast<CGSObject*>(CControlObject::CreateEngineHalf(script))
                              : static_cast<CGSObject*>(CModelObject::CreateEngineHalf(script));
      if (!engine) {
        delete script;
        return nullptr;
      }
      break;
    default:
      // Engine kinds whose classes are not built yet end here too.
      delete script;
      SC_LOGC_FATAL(core::logger::kDefaultCategory, "FATAL ERROR [CFactory::CreateObject] Unknown class '{}'",
                    cls->GetClassNameA());
      return nullptr;
  }
  LinkObject(engine);
  CGSObject* creatorEngine = creator ? creator->ToCGSObject() : nullptr;
  CLevel* level = newLevel ? newLevel : (creatorEngine ? creatorEngine->GetLevel() : nullptr);
  engine->SetLevel(level, assignId);
  engine->ConstructObject(creatorEngine);
  return script;
}

void CFactoryBind::DestroyObject(IGSObject* object) {
  if (object) DestroyObject(object->ToCGSObject());
}

void CFactoryBind::DestroyObject(CGSObject* object) {
  if (!object || object->IsDestroyingOrDestroyed()) return;
  IGSObject* script = object->ToIGSObject();
  if (script) script->PreDestroy();
  object->CallOnDestroy();
  object->DestroyObject();
  object->FinalizeReplicationObject();
  UnlinkObject(object);
  for (IScriptManager* listener : m_DestroyListeners)
    if (listener) listener->OnObjectDestroyed(script);
  if (!(object->GetGSOFlags() & gso::kNoDeferredDeletion)) m_PendingDeletion.push_back(object);
}

IGSObject* CFactoryBind::GetFirstObject() const { return FactoryScriptOf(m_First); }

IGSObject* CFactoryBind::FindObjectByID(CLevel* level, int id) const {
  if (level) {
    if (CGSObject* found = level->FindInIdIndex(id)) return FactoryScriptOf(found);
  }
  for (CGSObject* o = m_First; o; o = o->GetNextObject())
    if (o->GetLevel() == level && o->GetID() == id) return FactoryScriptOf(o);
  return nullptr;
}

void CFactoryBind::DeletePendingObjects() { CFactory::DeletePendingObjects(); }

void CFactoryBind::DestroyLevelObjects(CLevel* level) {
  const bool savedVerify = m_VerifyOnDestroy;
  CLevel* savedLevel = m_LevelBeingCleared;
  m_VerifyOnDestroy = false;
  m_LevelBeingCleared = level;
  CGSObject* head = nullptr;
  do {
    head = m_First;
    for (CGSObject* o = m_First; o;) {
      CGSObject* next = o->GetNextObject();
      if (o->GetLevel() == level && o != level) DestroyObject(o);
      o = next;
    }
  } while (head != m_First);
  m_VerifyOnDestroy = savedVerify;
  m_LevelBeingCleared = savedLevel;
  std::vector<CGSObject*> keep;
  std::vector<CGSObject*> pending;
  pending.swap(m_PendingDeletion);
  for (CGSObject* o : pending) {
    if (o->GetLevel() == level && o != level) {
      o->SetGSOFlags(gso::kDeleting);
      delete o->ToIGSObject();
      delete o;
    } else {
      keep.push_back(o);
    }
  }
  keep.insert(keep.end(), m_PendingDeletion.begin(), m_PendingDeletion.end());
  m_PendingDeletion.swap(keep);
}

CGSObject* CFactoryBind::FindObjectByName(const char* name) const {
  if (!name) return nullptr;
  for (CGSObject* o = m_First; o; o = o->GetNextObject())
    if (strcasecmp(o->GetName().c_str(), name) == 0) return o;
  return nullptr;
}
