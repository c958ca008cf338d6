#include "simcore/engine/Game/CGSObjectSet.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/basekit/classio/ClassReader.h"
#include "platform/basekit/classio/ClassReaderResolve.h"
#include "platform/basekit/fs/ifile.h"
#include "platform/basekit/fs/vectorfile.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CPtrResolverDeferred.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/CSerializableObject.h"

namespace {

// Reads a u32 length and that many bytes; the length is bounded by the bytes left, so a
// damaged length cannot ask for more memory than the file holds.
bool ObjectSetReadLength(fs::ifile& file, std::uint32_t& length) {
  std::uint8_t bytes[4];
  if (file.read(bytes, 4) != 4) return false;
  length = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  const std::int64_t left = file.length() - file.tell();
  return left >= 0 && static_cast<std::uint64_t>(length) <= static_cast<std::uint64_t>(left);
}

// What the construction step works on while the reader resolves one set: the callback
// carries no user pointer, and one set loads on one thread at a time.
struct ObjectSetLoadContext {
  const ClassReader* reader = nullptr;
  CLevel* level = nullptr;
  std::vector<CGSObject*>* made = nullptr;
  bool failed = false;
};
thread_local ObjectSetLoadContext* t_ObjectSetContext = nullptr;

// Index of the root object whose first class block starts at `block`; -1 for nested blocks.
int ObjectSetRootIndex(const ClassReader& reader, const void* block) {
  // A root object is 'O', then 'C' and the u32 class id; its values start right after.
  constexpr std::size_t kRootHeader = 6;
  for (unsigned i = 0; i < reader.GetObjectCount(); ++i) {
    const auto* root = static_cast<const std::uint8_t*>(reader.GetObjectA(i));
    if (root != nullptr && root + kRootHeader == block) return static_cast<int>(i);
  }
  return -1;
}

// Reads one root record into a new pair: ID, name, presets data, then the script half's
// field list. False (logged) when a value is missing or of the wrong kind.
bool ObjectSetReadRecord(const CRTTI& cls, const ClassReaderResolve& values, ObjectSetLoadContext& context) {
  IGSObject* script = g_pFactoryBind->CreateObject(&cls, nullptr, false, nullptr, 0, false, false);
  CGSObject* engine = script ? script->ToCGSObject() : nullptr;
  if (engine == nullptr) {
    SC_LOG_ERROR("CGSObjectSet: the factory could not make an object of class '{}'", cls.GetClassNameA());
    return false;
  }
  context.made->push_back(engine);
  std::uint32_t id = 0;
  std::string name;
  std::string presets;
  std::string fields;
  if (!values.ReadU32(id) || !values.ReadString(name) || !values.ReadString(presets) || !values.ReadString(fields)) {
    SC_LOG_ERROR("CGSObjectSet: record of class '{}' is incomplete (ID, name, presets, fields expected)",
                 cls.GetClassNameA());
    return false;
  }
  engine->SetLevel(context.level, false);
  engine->SetID(static_cast<int>(id));
  engine->SetName(name.c_str());
  engine->SetPresetsData(presets.c_str());
  // The field list is read from its own copy: a list without its end marker stops at the
  // record's end instead of running into the next one.
  fs::vectorfile list(std::vector<std::uint8_t>(fields.begin(), fields.end()));
  IPtrResolver* resolver = CSerializableObject::GetFieldPtrResolver();
  CPtrResolverDeferred local;
  script->LoadFields(list, resolver ? *resolver : local, false);
  return true;
}

// The construction step: generic blocks need nothing; the first class block of a root
// object becomes a game object; nested blocks of known classes belong to their root's
// record; anything else is unknown.
bool ObjectSetConstruct(void* objects, unsigned classId, unsigned count, void* resolve) {
  if (classId == ClassReader::kVectorClassId || classId == ClassReader::kStringClassId)
    return ClassReader::DefaultConstruct(objects, classId, count, resolve);
  const CRTTI* cls = GetRTTIManager()->FindClass(static_cast<int>(classId));
  if (cls == nullptr) {
    SC_LOG_ERROR("CGSObjectSet: unknown class id {:#x} in the object data", classId);
    return false;
  }
  ObjectSetLoadContext* context = t_ObjectSetContext;
  if (context == nullptr || context->failed) return context == nullptr;
  if (ObjectSetRootIndex(*context->reader, objects) < 0) return true;
  if (!ObjectSetReadRecord(*cls, *static_cast<const ClassReaderResolve*>(resolve), *context)) {
    context->failed = true;
    return false;
  }
  return true;
}

}  // namespace

bool CGSObjectSet::Load(fs::ifile& file, CLevel* level, std::vector<CGSObject*>& out) {
  std::uint32_t tableSize = 0;
  if (!ObjectSetReadLength(file, tableSize)) {
    SC_LOG_ERROR("CGSObjectSet: truncated description block; nothing loaded");
    return false;
  }
  std::vector<std::uint8_t> table(tableSize);
  if (tableSize != 0 && file.read(table.data(), tableSize) != tableSize) {
    SC_LOG_ERROR("CGSObjectSet: truncated description block; nothing loaded");
    return false;
  }
  std::uint32_t dataSize = 0;
  if (!ObjectSetReadLength(file, dataSize)) {
    SC_LOG_ERROR("CGSObjectSet: truncated object data ({} bytes announced); nothing loaded", dataSize);
    return false;
  }
  if (tableSize == 0 || dataSize == 0) return true;
  if (m_Alloc == nullptr) {
    SC_LOG_ERROR("CGSObjectSet: no allocation callback; nothing loaded");
    return false;
  }
  if (m_Data != nullptr) Free();
  m_Data = m_Alloc(dataSize, 8, m_User);
  if (m_Data == nullptr) {
    SC_LOG_ERROR("CGSObjectSet: allocation of {} bytes failed; nothing loaded", dataSize);
    return false;
  }
  if (file.read(m_Data, dataSize) != dataSize) {
    SC_LOG_ERROR("CGSObjectSet: object data shorter than its {} bytes; nothing loaded", dataSize);
    ReleaseData();
    return false;
  }
  ClassReader reader;
  if (!reader.Initialize(m_Data, dataSize, table.data(), table.size())) {
    ReleaseData();
    return false;
  }
  if (g_pFactoryBind == nullptr) {
    SC_LOG_ERROR("CGSObjectSet: no class factory; nothing loaded");
    ReleaseData();
    return false;
  }
  std::vector<CGSObject*> made;
  ObjectSetLoadContext context;
  context.reader = &reader;
  context.level = level;
  context.made = &made;
  t_ObjectSetContext = &context;
  const bool resolved = reader.Resolve(&ObjectSetConstruct);
  t_ObjectSetContext = nullptr;
  if (!resolved || context.failed) {
    // A set loads whole or not at all: the objects made so far go again.
    // The failing step logged what was wrong.
    for (CGSObject* object : made) g_pFactoryBind->DestroyObject(object);
    ReleaseData();
    return false;
  }
  m_Objects.insert(m_Objects.end(), made.begin(), made.end());
  out.insert(out.end(), made.begin(), made.end());
  return true;
}

void CGSObjectSet::Free() {
  if (g_pFactoryBind != nullptr)
    for (CGSObject* object : m_Objects) g_pFactoryBind->DestroyObject(object);
  m_Objects.clear();
  ReleaseData();
}

void CGSObjectSet::ReleaseData() {
  if (m_Data != nullptr && m_Release != nullptr) m_Release(m_Data, m_User);
  m_Data = nullptr;
}
