#include "simcore/engine/Rtti/CSerializableObject.h"

#include <cstdio>

#include "platform/basekit/fs/ifile.h"
#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/kvl/string.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/ChunkFile.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/ctrlobj/CModelObject.h"

namespace {
constexpr int kSerializableChunkHeaderSize = 6;
constexpr std::uint16_t kClassNameChunk = 23;
constexpr std::uint16_t kClassNameChunkAlt = 119;
constexpr std::uint16_t kClassKindChunk = 61;
constexpr int kDefaultClassKind = 0x4001;
constexpr int kLevelEngineKind = 0x9000;
constexpr std::uint64_t kLoadingFlag = 1ull << 0;
constexpr std::uint64_t kLoadFailedFlag = 1ull << 35;

const CRTTI* SerializableFindClass(const char* name) {
  return GetRTTIManager()->FindClass(name, CRTTIManager::FFindClass::FIND_DEFAULT, true);
}

// The registered class standing in for an unknown one of that kind; null for other kinds.
const CRTTI* SerializableSubstituteClass(int kind) {
  const char* name = nullptr;
  switch (kind) {
    case 1: name = "GameObject"; break;
    case 0x1000: name = "Level"; break;
    case 0x4000: name = "ControlObject"; break;
    case 0x4001: name = "ModelObject"; break;
    case 0x4002: name = "LightObject"; break;
    case 0x4004: name = "SelectionObject"; break;
    case 0x4006: name = "LodObject"; break;
    case 0xD007: name = "Movie"; break;
    default: return nullptr;
  }
  return SerializableFindClass(name);
}

// The class kind of chunk 61 when it comes next; the chunk is left in the stream for the
// object's own load.
int SerializablePeekClassKind(fs::ifile& file, long long remaining) {
  if (remaining < kSerializableChunkHeaderSize) return kDefaultClassKind;
  const std::int64_t at = file.tell();
  unsigned char header[6];
  int kind = kDefaultClassKind;
  if (file.read(header, sizeof header) == sizeof header) {
    const std::uint16_t id = static_cast<std::uint16_t>(header[0] | (header[1] << 8));
    const std::uint32_t chunkSize = static_cast<std::uint32_t>(header[2]) | (static_cast<std::uint32_t>(header[3]) << 8) |
                                    (static_cast<std::uint32_t>(header[4]) << 16) |
                                    (static_cast<std::uint32_t>(header[5]) << 24);
    // A kind chunk shorter than its 4 bytes keeps the default kind.
    if (id == kClassKindChunk && chunkSize >= 4 && remaining >= kSerializableChunkHeaderSize + 4) {
      unsigned char raw[4];
      if (file.read(raw, sizeof raw) == sizeof raw)
        kind = static_cast<int>(static_cast<std::uint32_t>(raw[0]) | (static_cast<std::uint32_t>(raw[1]) << 8) |
                                (static_cast<std::uint32_t>(raw[2]) << 16) | (static_cast<std::uint32_t>(raw[3]) << 24));
    }
  }
  // Back to the chunk's start whatever was read, so a kind chunk of another size cannot move
  // the position.
  file.seek(at, SEEK_SET);
  return kind;
}

}  // namespace

void CSerializableObject::Load(fs::ifile& file, int size) {
  long long total = 0;
  while (total < size) {
    // A file that ends inside the object would otherwise be walked in empty 6-byte steps.
    if (file.length() - file.tell() < kSerializableChunkHeaderSize) {
      SC_LOG_ERROR("CSerializableObject: '{}' data ends after {} of {} bytes; load incomplete", GetClassNameA(),
                   total, size);
      m_LoadComplete = false;
      return;
    }
    std::uint16_t id = 0;
    const std::uint32_t chunkSize = ChunkLoadHeader(file, &id);
    if (!LoadChunk(file, id, static_cast<int>(chunkSize))) file.seek(chunkSize, SEEK_CUR);
    total += static_cast<long long>(chunkSize) + kSerializableChunkHeaderSize;
    if (total > size) {
      SC_LOG_ERROR("CSerializableObject: chunk {} of '{}' runs past the object's {} bytes; load incomplete", id,
                   GetClassNameA(), size);
      m_LoadComplete = false;
      return;
    }
  }
  m_LoadComplete = true;
}

bool CSerializableObject::LoadChunk(fs::ifile&, unsigned short, int) { return false; }

CGSObject* CSerializableObject::ChunkLoadGSObject(fs::ifile& file, int size, int expectedClassKind, CGSObject* parent,
                                                  const CRTTI* requiredClass) {
  const std::int64_t start = file.tell();
  std::uint16_t id = 0;
  const std::uint32_t classChunkSize = ChunkLoadHeader(file, &id);
  if (id != kClassNameChunk && id != kClassNameChunkAlt) {
    SC_LOG_ERROR("ChunkLoadGSObject: FATAL ERROR No chunk with object's class name! (chunk {} at offset {}); "
                 "object of {} bytes skipped",
                 id, start, size);
    file.seek(start + (size > 0 ? size : 0), SEEK_SET);
    return nullptr;
  }
  const long long remaining = static_cast<long long>(size) - classChunkSize - kSerializableChunkHeaderSize;
  if (remaining < 0) {
    SC_LOG_ERROR("ChunkLoadGSObject: class-name chunk of {} bytes does not fit the object's {} bytes; skipped",
                 classChunkSize, size);
    file.seek(start + (size > 0 ? size : 0), SEEK_SET);
    return nullptr;
  }
  kvl::string_base<char> className;
  freadstringstl2(file, className);
  // The name chunk may hold more than the name; the object's chunks start after it.
  file.seek(start + kSerializableChunkHeaderSize + classChunkSize, SEEK_SET);
  const std::int64_t dataStart = file.tell();
  auto skipData = [&] { file.seek(dataStart + remaining, SEEK_SET); };

  const int classKind = SerializablePeekClassKind(file, remaining);
  const CRTTI* cls = SerializableFindClass(className.c_str());
  if (cls == nullptr && parent != nullptr && parent->GetEngineRTTI() != nullptr &&
      parent->GetEngineRTTI()->FromClass(kLevelEngineKind))
    cls = GetRTTIManager()->FindScriptClass("GameLevel");
  if (cls != nullptr && cls == CModelObject::GetSTTI()) cls = SerializableFindClass("ModelObject");
  if (cls == nullptr && !s_bLoad2Editor) cls = SerializableSubstituteClass(classKind);

  CGSObject* object = nullptr;
  if (cls != nullptr) {
    if (requiredClass != nullptr && !cls->FromClassOrInterface(requiredClass)) {
      skipData();
      return nullptr;
    }
    IGSObject* creator = parent != nullptr ? parent->ToIGSObject() : nullptr;
    IGSObject* made = g_pFactoryBind != nullptr
                          ? g_pFactoryBind->CreateObject(cls, creator, false, nullptr, 0, false, false)
                          : nullptr;
    object = made != nullptr ? made->ToCGSObject() : nullptr;
  }
  if (object == nullptr) {
    skipData();
    return nullptr;
  }
  if (object->GetEngineRTTI() == nullptr || !object->GetEngineRTTI()->FromClass(expectedClassKind)) {
    SC_LOG_ERROR("ChunkLoadGSObject: Obiekt klasy '{}' zostal usuniety, bo nie byl obiektem spodziewanej klasy "
                 "(kind 0x{:X}); its data skipped",
                 className.c_str(), expectedClassKind);
    g_pFactoryBind->DestroyObject(object);
    skipData();
    return nullptr;
  }
  object->SetGSOFlags(kLoadingFlag);
  object->Load(file, static_cast<int>(remaining));
  if (!object->IsLoadComplete()) {
    object->SetGSOFlags(kLoadFailedFlag);
    g_pFactoryBind->DestroyObject(object);
    return nullptr;
  }
  object->InitObject(parent);
  if (s_LoadedGSObjects != nullptr) s_LoadedGSObjects->push_back(object);
  return object;
}
