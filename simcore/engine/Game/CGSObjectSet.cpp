#include "simcore/engine/Game/CGSObjectSet.h"

#include <cstdint>
#include <vector>

#include "platform/basekit/classio/ClassReader.h"
#include "platform/basekit/fs/ifile.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIManager.h"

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

// The construction step of the reader: generic blocks need nothing; a class block of a
// class the engine knows is made by the factory afterwards; anything else is unknown.
bool ObjectSetConstruct(void* objects, unsigned classId, unsigned count, void* resolve) {
  if (classId == ClassReader::kVectorClassId || classId == ClassReader::kStringClassId)
    return ClassReader::DefaultConstruct(objects, classId, count, resolve);
  if (GetRTTIManager()->FindClass(static_cast<int>(classId)) != nullptr) return true;
  SC_LOG_ERROR("CGSObjectSet: unknown class id {:#x} in the object data", classId);
  return false;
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
  if (!reader.Initialize(m_Data, dataSize, table.data(), table.size()) || !reader.Resolve(&ObjectSetConstruct)) {
    ReleaseData();
    return false;
  }
  if (g_pFactoryBind == nullptr) {
    SC_LOG_ERROR("CGSObjectSet: no class factory; nothing loaded");
    ReleaseData();
    return false;
  }
  // Field values are not read into the objects yet: the pairs are made empty, linked at the
  // head of the factory's list and registered with the level.
  for (unsigned i = 0; i < reader.GetObjectCount(); ++i) {
    const CRTTI* cls = GetRTTIManager()->FindClass(static_cast<int>(reader.GetObjectClass(i)));
    if (cls == nullptr) continue;  // a generic root block: no game object
    IGSObject* script = g_pFactoryBind->CreateObject(cls, nullptr, false, nullptr, 0, false, false);
    CGSObject* engine = script ? script->ToCGSObject() : nullptr;
    if (engine == nullptr) {
      SC_LOG_ERROR("CGSObjectSet: the factory could not make an object of class '{}'; skipped",
                   cls->GetClassNameA());
      continue;
    }
    engine->SetLevel(level, false);
    m_Objects.push_back(engine);
    out.push_back(engine);
  }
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
