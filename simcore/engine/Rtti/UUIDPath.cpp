#include "simcore/engine/Rtti/UUIDPath.h"

#include <string>

#include "simcore/engine/CBS/Core/CComponentBase.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"

namespace UUIDPath {

bool IsPathGlobal(const char* text) {
  if (text == nullptr || *text == '\0') return true;
  const char c = *text;
  return !(c == '.' || c == '/' || (c >= '0' && c <= '9'));
}

void AppendPath(kvl::string_base<char>& path, const char* tail) {
  if (tail == nullptr || *tail == '\0') return;
  std::string s = path.c_str();
  if (!s.empty() && s.back() != '/') s += '/';
  s += tail[0] == '/' ? tail + 1 : tail;
  path = kvl::string_base<char>(s.c_str());
}

void CanonicalizePath(kvl::string_base<char>& path) {
  std::string s = path.c_str();
  while (!s.empty()) {
    const std::size_t b = s.rfind("/.");
    if (b == std::string::npos || b == 0) break;
    if (s[b - 1] == '.') {
      s.erase(b, 1);  // two dot runs meet: join them
      continue;
    }
    const std::size_t g = s.rfind('/', b - 1);
    const char c = b + 2 < s.size() ? s[b + 2] : '\0';
    if (c == '.') {
      const std::size_t from = g == std::string::npos ? 0 : g + 1;
      s.erase(from, b + 2 - from);  // into X and up N levels is up N-1 levels
    } else if (g != std::string::npos) {
      s.erase(g, b + 2 - g);
    } else {
      s.erase(0, c == '/' ? b + 3 : b + 2);
    }
  }
  path = kvl::string_base<char>(s.c_str());
}

kvl::string_base<char> RelativePath(const char* from, const char* to) {
  const std::string f = from != nullptr ? from : "";
  const std::string t = to != nullptr ? to : "";
  std::size_t p = 0;
  for (std::size_t i = 0; i < f.size() && i < t.size() && f[i] == t[i]; ++i)
    if (f[i] == '/') p = i;
  std::string out;
  for (std::size_t i = p + 1; i < f.size(); ++i)
    if (f[i] == '/') out += '.';
  out += "./";
  if (p < t.size()) out += t.substr(t[p] == '/' ? p + 1 : p);
  return kvl::string_base<char>(out.c_str());
}

std::optional<kvl::string_view_base<char>> GetParentPath(kvl::string_view_base<char> path) {
  const std::uint32_t n = path.length();
  if (n <= 1) return std::nullopt;
  for (std::uint32_t i = n; i-- > 0;) {
    if (path.data()[i] != '/') continue;
    if (i == 0) return std::nullopt;
    return kvl::string_view_base<char>(path.data(), i);
  }
  return std::nullopt;
}

std::optional<kvl::string_view_base<char>> GetPathLeaf(kvl::string_view_base<char> path) {
  const std::uint32_t n = path.length();
  if (n == 0) return std::nullopt;
  for (std::uint32_t i = n; i-- > 0;) {
    if (path.data()[i] != '/') continue;
    if (i + 1 == n) return std::nullopt;
    return kvl::string_view_base<char>(path.data() + i + 1, n - i - 1);
  }
  return std::nullopt;
}

void GetUuidsFromPaths(const kvl::string_base<char>& text, kvl::vector<kvl::string_base<char>>& out) {
  const std::string s = text.c_str();
  if (s.empty()) return;
  std::size_t start = 0;
  for (;;) {
    const std::size_t sep = s.find(';', start);
    if (sep == std::string::npos) {
      out.push_back(kvl::string_base<char>(s.substr(start).c_str()));
      return;
    }
    out.push_back(kvl::string_base<char>(s.substr(start, sep - start).c_str()));
    if (sep + 1 == s.size()) return;
    start = sep + 1;
  }
}

// --- Section: entity side

const cbs::CEntity* GetEntityFromCRTTIObject(const CRTTIObject* object) {
  const auto* component = dynamic_cast<const cbs::CComponentBase*>(object);
  if (component == nullptr) return nullptr;
  // An always-spawned entity is found through the storage's path of the entity; without
  // the storage it answers none rather than its parent.
  if (component->CastToEntity() != nullptr) {
    const auto* element = dynamic_cast<const cbs::PrefabEntityComponent*>(component->GetPrefabElement());
    if (element != nullptr && element->GetAlwaysSpawned()) return nullptr;
  }
  return component->GetEntity();
}

cbs::PrefabElement* GetPrefabElementFromCRTTIObject(CRTTIObject* object) {
  auto* component = dynamic_cast<cbs::CComponentBase*>(object);
  return component != nullptr ? component->GetPrefabElement() : nullptr;
}

const cbs::PrefabElement* GetPrefabElementFromCRTTIObject(const CRTTIObject* object) {
  return GetPrefabElementFromCRTTIObject(const_cast<CRTTIObject*>(object));
}

kvl::string_base<char> GetPathFromPointer(const CRTTIObject*, cbs::CEntityPointer) {
  return {};  // only pointers that resolve have a path
}

kvl::string_base<char> GetPathsFromPointers(const CRTTIObject* object, const EntityPointerList& pointers) {
  std::string out;
  for (const cbs::CEntityPointer& p : pointers) {
    out += GetPathFromPointer(object, p).c_str();
    out += ';';
  }
  return kvl::string_base<char>(out.c_str());
}

cbs::CEntityPointer GetPointerFromPath(const CRTTIObject*, const char* text) {
  if (text == nullptr || *text == '\0') return {};
  // Global and relative paths alike need the storage to name an entity.
  return {};
}

void GetPointersFromPaths(const CRTTIObject* object, const char* text, EntityPointerList& out) {
  std::string s = text != nullptr ? text : "";
  if (s.empty()) {
    out.clear();
    return;
  }
  if (s.back() != ';') s += ';';
  unsigned count = 0;
  for (char c : s) count += c == ';' ? 1 : 0;
  out.resize(count);
  std::size_t start = 0;
  for (unsigned i = 0; i < count; ++i) {
    const std::size_t sep = s.find(';', start);
    out[i] = GetPointerFromPath(object, s.substr(start, sep - start).c_str());
    start = sep + 1;
  }
}

kvl::string_base<char> ConvertPathsToLocal(const cbs::CEntity*, const char* text) {
  const std::string s = text != nullptr ? text : "";
  std::string out;
  std::size_t start = 0;
  while (start < s.size()) {
    const std::size_t sep = s.find(';', start);
    const std::string piece = s.substr(start, sep == std::string::npos ? std::string::npos : sep - start);
    // A global piece that names an entity would be rewritten relative to it; none does yet.
    if (!IsPathGlobal(piece.c_str())) out += piece;
    if (sep == std::string::npos) break;
    out += ';';
    start = sep + 1;
  }
  return kvl::string_base<char>(out.c_str());
}

kvl::string_base<char> GetPrefabValue(const CRTTIField*, const CRTTIObject*) { return {}; }

bool CheckPrefabValue(const CRTTIField*, const CRTTIObject*, const char*) { return false; }

}  // namespace UUIDPath
