#pragma once
// MeshPropertiesManager: the per-mesh property table the engine start-up reads from
// "mesh_properties.scr". Least form: it records whether the file was read; the table's
// entries come with the mesh subsystem. The game owns one (IGame::GetMeshPropertiesManager).
#include <string>

class MeshPropertiesManager {
 public:
  // Reads the property file; false (defaults kept, nothing logged) when it is missing. A
  // second call reads the file again.
  bool Initialize(const char* file);
  // Forgets what was read; safe without Initialize.
  void Shutdown();
  bool IsLoaded() const { return m_Loaded; }
  // The file last given to Initialize; empty before.
  const std::string& GetFile() const { return m_File; }

 private:
  std::string m_File;
  bool m_Loaded = false;
};
