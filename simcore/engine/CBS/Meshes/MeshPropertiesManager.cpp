#include "simcore/engine/CBS/Meshes/MeshPropertiesManager.h"

#include "platform/basekit/fs/FileSystem.h"

bool MeshPropertiesManager::Initialize(const char* file) {
  m_File = file ? file : "";
  m_Loaded = false;
  if (m_File.empty()) return false;
  std::string text;
  // A game without the file runs on the default properties.
  m_Loaded = fs::load_text_file(m_File.c_str(), text);
  return m_Loaded;
}

void MeshPropertiesManager::Shutdown() {
  m_Loaded = false;
  m_File.clear();
}
