#include "simcore/engine/GameTools/TextEntityDecoder.h"

#include <map>
#include <mutex>
#include <string>

namespace {

struct TextEntityTables {
  std::mutex lock;
  std::map<std::string, char> narrow;
  std::map<std::u16string, wchar16> wide;
};

TextEntityTables& GetTextEntityTables() {
  static TextEntityTables tables;
  return tables;
}

}  // namespace

void RegisterTextEntity(const char* name, char value) {
  if (name == nullptr || *name == '\0') return;
  TextEntityTables& tables = GetTextEntityTables();
  std::lock_guard<std::mutex> guard(tables.lock);
  tables.narrow[name] = value;
  // Entity names are ASCII: widen byte by byte.
  std::u16string wideName;
  for (const char* c = name; *c; ++c) wideName += static_cast<wchar16>(static_cast<unsigned char>(*c));
  tables.wide[wideName] = static_cast<wchar16>(static_cast<unsigned char>(value));
}

bool FindTextEntity(const char* name, char& value) {
  if (name == nullptr) return false;
  TextEntityTables& tables = GetTextEntityTables();
  std::lock_guard<std::mutex> guard(tables.lock);
  auto it = tables.narrow.find(name);
  if (it == tables.narrow.end()) return false;
  value = it->second;
  return true;
}

bool FindTextEntity(const wchar16* name, wchar16& value) {
  if (name == nullptr) return false;
  TextEntityTables& tables = GetTextEntityTables();
  std::lock_guard<std::mutex> guard(tables.lock);
  auto it = tables.wide.find(name);
  if (it == tables.wide.end()) return false;
  value = it->second;
  return true;
}
