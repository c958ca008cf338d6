#include "simcore/engine/Rtti/CSerializableObject.h"

#include <cstdio>

#include "platform/basekit/fs/ifile.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Game/ChunkFile.h"

namespace {
constexpr int kSerializableChunkHeaderSize = 6;
}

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
