#include "platform/basekit/parser/Detail/ScriptFile.h"

#include "platform/basekit/fs/FileSystem.h"

namespace parser::Detail {

std::string NormalizeScriptName(const std::string& file) {
  std::string out = file;
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

std::string ScriptFolderOf(const std::string& file) {
  std::string n = NormalizeScriptName(file);
  std::size_t slash = n.rfind('/');
  return slash == std::string::npos ? std::string() : n.substr(0, slash + 1);
}

bool ReadScriptFile(const std::string& file, std::string& text) {
  // Through the mounted file system: data names resolve in the mounts, without letter case
  // when needed, and never above their root.
  return fs::load_text_file(file, text);
}

}  // namespace parser::Detail
