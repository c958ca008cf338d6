#pragma once
// CMeshMgr, least form of the mesh manager: the loaded mesh files by name (compared without
// case). The mesh library loads files from the mounted data; until then files come only
// from RegisterMeshFile, and a name not registered is not found. Thread-safe.
//
// Header-only: the asset-management kit has no compiled sources yet.
#include <strings.h>

#include <cstdio>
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
        if (m_Default == f.get()) m_Default = file.get();
        m_Retired.push_back(std::move(f));
        f = std::move(file);
        return true;
      }
    m_Files.push_back(std::move(file));
    return true;
  }
  // The file of that name; the default file (null when none is set) when there is none.
  IMeshFile* LoadMesh(const char* name) const {
    std::lock_guard<std::mutex> lock(m_Lock);
    IMeshFile* f = FindLocked(name);
    return f ? f : m_Default;
  }
  // The file of that name; null when there is none (no default).
  IMeshFile* FindMesh(const char* name) const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return FindLocked(name);
  }
  bool DoesMeshExist(const char* name) const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return FindLocked(name) != nullptr;
  }
  // Names the registered file given instead of a missing one; null or an unknown name
  // clears it (false for an unknown name).
  bool SetDefaultMeshFile(const char* name) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Default = FindLocked(name);
    return m_Default != nullptr || !name;
  }
  // Null when none is set.
  IMeshFile* GetDefaultMeshFile() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Default;
  }

  // The LOD range every mesh is held to (the tools' override; both -1 when none is forced).
  void ForceLods(int first, int last) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_ForcedLods[0] = first;
    m_ForcedLods[1] = last;
  }
  void GetForcedLods(int& first, int& last) const {
    std::lock_guard<std::mutex> lock(m_Lock);
    first = m_ForcedLods[0];
    last = m_ForcedLods[1];
  }
  // Factor on every mesh's visibility distances (1 until set).
  void ForceVisibilityByFactor(float factor) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_VisibilityFactor = factor;
  }
  float GetVisibilityFactor() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_VisibilityFactor;
  }
  // Writes one line per registered mesh file ("<path name> <node count> nodes"), in
  // registration order; false when the file cannot be written.
  bool DumpMeshes(const char* path) const {
    if (!path || !*path) return false;
    std::FILE* out = std::fopen(path, "w");
    if (!out) return false;
    bool ok = true;
    {
      std::lock_guard<std::mutex> lock(m_Lock);
      for (const std::unique_ptr<IMeshFile>& f : m_Files)
        ok = std::fprintf(out, "%s %zu nodes\n", f->GetPathName().c_str(), f->GetNodes().size()) >= 0 && ok;
    }
    return std::fclose(out) == 0 && ok;
  }

 private:
  IMeshFile* FindLocked(const char* name) const {
    if (!name) return nullptr;
    for (const std::unique_ptr<IMeshFile>& f : m_Files)
      if (strcasecmp(f->GetPathName().c_str(), name) == 0) return f.get();
    return nullptr;
  }

  mutable std::mutex m_Lock;
  IMeshFile* m_Default = nullptr;
  int m_ForcedLods[2] = {-1, -1};
  float m_VisibilityFactor = 1.f;
  std::vector<std::unique_ptr<IMeshFile>> m_Files;
  // Replaced files stay alive: meshes made from them still point at them.
  std::vector<std::unique_ptr<IMeshFile>> m_Retired;
};
