// Level-file chunks of control objects and the children load data they carry.
#include <cstring>

#include "platform/basekit/fs/ifile.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/ctrlobj/CControlObject.h"
#include "simcore/engine/ctrlobj/IControlObject.h"
#include "simcore/engine/ctrlobj/hashtab.h"

namespace {

constexpr std::uint16_t kChunkMatrix44 = 4;
constexpr std::uint16_t kChunkChildren = 137;
constexpr std::uint16_t kChunkFlags = 190;
constexpr std::uint16_t kChunkMatrix34 = 223;
constexpr std::uint16_t kChunkLodCoarse = 314;

// Little-endian reads; false when the file ends first.
bool CocReadU32(fs::ifile& file, std::uint32_t& out) {
  unsigned char b[4];
  if (file.read(b, 4) != 4) return false;
  out = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
        static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
  return true;
}

bool CocReadF32(fs::ifile& file, float& out) {
  std::uint32_t bits = 0;
  if (!CocReadU32(file, bits)) return false;
  std::memcpy(&out, &bits, sizeof(out));
  return true;
}

bool CocReadU16(fs::ifile& file, std::uint16_t& out) {
  unsigned char b[2];
  if (file.read(b, 2) != 2) return false;
  out = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
  return true;
}

}  // namespace

void CControlObject::ApplyLoadedLocalMatrix(mtx34 m) {
  if (!m.validate(true)) {
    ReportInvalidMatrixToLevel();
    const vec3 t = m.get_translation();
    m = mtx34::IDENTITY;
    m.set_translation(t);
    if (!m.validate(true)) m = mtx34::IDENTITY;
  }
  SetLocalXform(m);
}

bool CControlObject::LoadChildrenChunk(fs::ifile& file, int size) {
  m_ChildrenLoadData = std::make_unique<std::vector<SChildLoadData>>();
  int remaining = size;
  while (remaining > 0) {
    SChildLoadData record;
    std::uint16_t length = 0;
    if (remaining < 6 || !CocReadU32(file, record.m_ChildId) || !CocReadU16(file, length) ||
        static_cast<int>(length) > remaining - 6) {
      SC_LOG_ERROR("CControlObject '{}': children chunk 137 breaks off inside a record ({} of {} bytes left); "
                   "{} records kept",
                   GetName(), remaining, size, m_ChildrenLoadData->size());
      return false;
    }
    std::string name(length, '\0');
    if (length > 0 && file.read(name.data(), length) != length) {
      SC_LOG_ERROR("CControlObject '{}': children chunk 137 runs past the file; {} records kept", GetName(),
                   m_ChildrenLoadData->size());
      return false;
    }
    record.m_ParentElement = kvl::string_base<char>(name.c_str(), length);
    m_ChildrenLoadData->push_back(std::move(record));
    remaining -= 6 + length;
  }
  return true;
}

bool CControlObject::LoadChunk(fs::ifile& file, std::uint16_t chunkId, int size) {
  switch (chunkId) {
    case kChunkMatrix44:
    case kChunkMatrix34: {
      const int floats = chunkId == kChunkMatrix44 ? 16 : 12;
      if (size < floats * 4) {
        SC_LOG_ERROR("CControlObject '{}': matrix chunk {} has {} bytes, needs {}; matrix kept", GetName(), chunkId,
                     size, floats * 4);
        return false;
      }
      float v[16] = {1.f, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f};
      for (int i = 0; i < floats; ++i) {
        if (!CocReadF32(file, v[i])) {
          SC_LOG_ERROR("CControlObject '{}': matrix chunk {} runs past the file; matrix kept", GetName(), chunkId);
          return false;
        }
      }
      mtx34 m;
      // Chunk 4 holds a 4x4 matrix column by column; its first three rows are ours.
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) m.m[r][c] = chunkId == kChunkMatrix44 ? v[c * 4 + r] : v[r * 4 + c];
      ApplyLoadedLocalMatrix(m);
      return true;
    }
    case kChunkChildren:
      return LoadChildrenChunk(file, size);
    case kChunkFlags: {
      std::uint32_t flags = 0;
      std::uint32_t coll = 0;
      if (size < 8 || !CocReadU32(file, flags) || !CocReadU32(file, coll)) {
        SC_LOG_ERROR("CControlObject '{}': flags chunk 190 of {} bytes is truncated; flags kept", GetName(), size);
        return false;
      }
      // Straight into the frame data: the grid and collision trees hear of it on insertion.
      m_FrameData.GetForWrite().m_Flags =
          (flags & ~static_cast<std::uint32_t>(COFlags::MODEL_OBJECT | COFlags::IGNORE_OCCLUDERS | COFlags::RENDERABLE)) |
          COFlags::GRID_RENDERABLE;
      m_CollFlags = coll & ~0x10u;
      SetCollType(static_cast<int>(m_CollFlags & 0xF));
      return true;
    }
    case kChunkLodCoarse: {
      std::uint32_t ignored = 0;
      if (size < 4 || !CocReadU32(file, ignored)) {
        SC_LOG_ERROR("CControlObject '{}': LOD chunk 314 of {} bytes is truncated; ignored", GetName(), size);
        return false;
      }
      SetLodCoarseObjectHierarchy(true);
      return true;
    }
    default:
      return CGSObject::LoadChunk(file, chunkId, size);
  }
}

void CControlObject::BuildHierarchyFromChildrenLoadData(const hashtab& objects) {
  if (!m_ChildrenLoadData) return;
  // Attaching may run script callbacks; work on the list as it is now.
  const std::vector<SChildLoadData> records = *m_ChildrenLoadData;
  for (const SChildLoadData& record : records) {
    CControlObject* child = objects.Find(record.m_ChildId);
    if (!child || child == this) continue;
    const bool keepWorld = child->KeepsWorldWhenLoadedAsChild();
    if (record.m_ParentElement.empty()) {
      AttachChild(child, keepWorld);
      continue;
    }
    // A named parent element is honoured only by model objects.
    AttachChildToNamedElement(child, record.m_ParentElement, keepWorld);
  }
  if (!(m_LoadFlags & 0x1)) m_ChildrenLoadData.reset();
}

void CControlObject::ReportInvalidMatrixToLevel() {
  SC_LOG_WARNING("CControlObject '{}' (ID {}): stored matrix is invalid; repaired", GetName(), GetID());
  if (GetLevel()) GetLevel()->ReportInvalidMatrix(this);
}
