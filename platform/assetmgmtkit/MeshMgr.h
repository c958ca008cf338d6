#pragma once
// CMeshMgr, least form of the mesh manager: the loaded mesh files by name (compared without
// case). The mesh library loads files from the mounted data; until then files come only
// from RegisterMeshFile, and a name not registered is not found. Thread-safe.
//
// Header-only: the asset-management kit has no compiled sources yet.
#include <strings.h>

#include <memory>
#include <mutex>
#include <vector>

#include "platform/assetcorekit/IMeshFile.h"

class CMeshMgr {
 public:
  static CMeshMgr& Instance() {
    static CMeshMgr manager;
    return manager;
  }

  // Adds (or replaces) a file under its path name; a malformed file is refused (false).
  bool RegisterMeshFile(std::unique_ptr<IMeshFile> file) {
    if (!file || !file->IsWellFormed()) return false;
    std::lock_guard<std::mutex> lock(m_Lock);
    for (std::unique_ptr<IMeshFile>& f : m_Files)
      if (strcasecmp(f->GetPathName().c_str(), file->GetPathName().c_str()) == 0) {
        m_Retired.push_back(std::move(f));
        f = std::move(file);
        return true;
      }
    m_Files.push_back(std::move(file));
    return true;
  }
  // The file of that name; null when there is none.
  IMeshFile* LoadMesh(const char* name) const {
    if (!name) return nullptr;
    std::lock_guard<std::mutex> lock(m_Lock);
    for (const std::unique_ptr<IMeshFile>& f : m_Files)
      if (strcasecmp(f->GetPathName().c_str(), name) == 0) return f.get();
    return nullptr;
  }
  bool DoesMeshExist(const char* name) const { return LoadMesh(name) != nullptr; }

 private:
  mutable std::mutex m_Lock;
  std::vector<std::unique_ptr<IMeshFile>> m_Files;
  // Replaced files stay alive: meshes made from them still point at them.
  std::vector<std::unique_ptr<IMeshFile>> m_Retired;
};
