#include "simcore/engine/Rtti/UUIDPath.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "simcore/engine/CBS/Core/CComponentBase.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/CBS/Persistent/CStorage.h"
#include "simcore/engine/Rtti/CEmbeddedObjectPathResolveContext.h"
#include "simcore/engine/Rtti/CRTTIField.h"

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

namespace {

using cbs::ps::CStorage;
using cbs::ps::IStorage;

constexpr IStorage::EStringPathFormat kUuidPathFormat = IStorage::Serializable;

IStorage::FromStringOptions UuidPathOptions() {
  IStorage::FromStringOptions options;
  options.m_ClearOnFailure = true;
  return options;
}

cbs::CPointer<cbs::CEntity> UuidPathHandle(const cbs::CEntity* entity) { return cbs::CPointer<cbs::CEntity>(entity); }

const cbs::PrefabEntityComponent* UuidPathEntityElement(const cbs::CComponentBase* component) {
  if (component == nullptr || component->CastToEntity() == nullptr) return nullptr;
  return dynamic_cast<const cbs::PrefabEntityComponent*>(component->GetPrefabElement());
}

cbs::CEntityPointer UuidPathResolveGlobal(const char* text) {
  return cbs::ps::PathToPointer(CStorage::GetInstance().FromStringPath(text, UuidPathOptions()));
}

}  // namespace

bool GetPathFromString(kvl::string_const<char> text, cbs::CPcidPath& path) {
  path = CStorage::GetInstance().FromStringPath(text, UuidPathOptions());
  return !path.Empty();
}

const cbs::CEntity* GetEntityFromCRTTIObject(const CRTTIObject* object) {
  const auto* component = dynamic_cast<const cbs::CComponentBase*>(object);
  if (component == nullptr) return nullptr;
  const cbs::PrefabEntityComponent* element = UuidPathEntityElement(component);
  if (element == nullptr || !element->GetAlwaysSpawned()) return component->GetEntity();
  // An always-spawned entity stands in the world at its preserved place: the entity that
  // relative paths start from is the one at its path without the preserved part.
  cbs::CPcidPath path = CStorage::GetInstance().FromEntity(UuidPathHandle(component->CastToEntity()));
  const std::uint32_t preserved = element->GetPreservedPath().Empty() ? 1u : element->GetPreservedPath().Length();
  if (preserved < path.Length()) path = path.Substr(0, path.Length() - preserved);
  if (path.Empty()) return nullptr;
  return cbs::CEntityMgr::FindByGuid(cbs::ps::PathToGuid(path));
}

cbs::PrefabElement* GetPrefabElementFromCRTTIObject(CRTTIObject* object) {
  auto* component = dynamic_cast<cbs::CComponentBase*>(object);
  return component != nullptr ? component->GetPrefabElement() : nullptr;
}

const cbs::PrefabElement* GetPrefabElementFromCRTTIObject(const CRTTIObject* object) {
  return GetPrefabElementFromCRTTIObject(const_cast<CRTTIObject*>(object));
}

kvl::string_base<char> GetGlobalPathFromPointer(cbs::CEntityPointer pointer) {
  const cbs::CEntity* target = pointer.rw_ptr();
  if (target == nullptr) return {};
  CStorage& storage = CStorage::GetInstance();
  return storage.ToStringPath(storage.FromEntity(UuidPathHandle(target)), kUuidPathFormat);
}

bool GetGlobalPathFromPointer(cbs::CEntityPointer pointer, cbs::CPcidPath& path) {
  const cbs::CEntity* target = pointer.rw_ptr();
  if (target == nullptr) return false;
  path = CStorage::GetInstance().FromEntity(UuidPathHandle(target));
  return !path.Empty();
}

kvl::string_base<char> GetGlobalPathsFromPointers(const EntityPointerList& pointers) {
  std::string out;
  for (const cbs::CEntityPointer& p : pointers) {
    if (!out.empty()) out += ';';
    out += GetGlobalPathFromPointer(p).c_str();
  }
  return kvl::string_base<char>(out.c_str());
}

kvl::string_base<char> GetRelativePathFromPointer(const cbs::CEntity* entity, cbs::CEntityPointer pointer) {
  const cbs::CEntity* target = pointer.rw_ptr();
  if (target == nullptr) return {};
  return CStorage::GetInstance().ToRelativeStringPath(UuidPathHandle(entity), UuidPathHandle(target), kUuidPathFormat);
}

kvl::string_base<char> GetPathFromPointer(const CRTTIObject* object, cbs::CEntityPointer pointer) {
  if (pointer.rw_ptr() == nullptr) return {};
  if (const cbs::CEntity* entity = GetEntityFromCRTTIObject(object)) return GetRelativePathFromPointer(entity, pointer);
  return GetGlobalPathFromPointer(pointer);
}

kvl::string_base<char> GetPathsFromPointers(const CRTTIObject* object, const EntityPointerList& pointers) {
  std::string out;
  for (const cbs::CEntityPointer& p : pointers) {
    out += GetPathFromPointer(object, p).c_str();
    out += ';';
  }
  return kvl::string_base<char>(out.c_str());
}

cbs::CEntityPointer GetPointerFromGlobalPath(const char* text) { return UuidPathResolveGlobal(text); }

cbs::CEntityPointer GetPointerFromRelativePath(const cbs::CEntity* entity, const char* text) {
  return CStorage::GetInstance().ResolveEntityFromRelativePath(UuidPathHandle(entity), text);
}

cbs::CEntityPointer GetPointerFromPath(const CRTTIObject* object, const char* text) {
  if (text == nullptr || *text == '\0') return {};
  if (IsPathGlobal(text)) return UuidPathResolveGlobal(text);
  CStorage& storage = CStorage::GetInstance();
  if (const auto* context = dynamic_cast<const CEmbeddedObjectPathResolveContext*>(object)) {
    // The text climbs from the level of the element the context stands for.
    const kvl::string_base<char> base = storage.ToStringPath(cbs::CPcidPath(context->GetPath()), kUuidPathFormat);
    std::string prefix = base.c_str();
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    prefix += "./";
    kvl::string_base<char> path(prefix.c_str());
    AppendPath(path, text);
    CanonicalizePath(path);
    return UuidPathResolveGlobal(path.c_str());
  }
  if (const cbs::CEntity* entity = GetEntityFromCRTTIObject(object)) {
    kvl::string_base<char> path(text);
    const auto* component = dynamic_cast<const cbs::CComponentBase*>(object);
    const cbs::PrefabEntityComponent* element = UuidPathEntityElement(component);
    if (element != nullptr && element->GetPreservedPath().Length() > 1) {
      // A flattened entity: its text climbs from inside the preserved levels, so the levels
      // are spelled out first and the walk starts above them.
      if (std::strncmp(text, "/#", 2) != 0) {
        std::string rebuilt;
        const cbs::CPcidPath& preserved = element->GetPreservedPath();
        char number[16];
        for (std::uint32_t i = 0; i < preserved.Length(); ++i) {
          std::snprintf(number, sizeof(number), "%c%u", '~', static_cast<unsigned>(preserved[i]));
          rebuilt += '/';
          rebuilt += number;
        }
        if (!rebuilt.empty() && rebuilt.back() != '/') rebuilt += '/';
        rebuilt += '.';
        path = kvl::string_base<char>(rebuilt.c_str());
        AppendPath(path, text);
      }
      CanonicalizePath(path);
    }
    return storage.ResolveEntityFromRelativePath(UuidPathHandle(entity), kvl::string_const<char>(path.c_str()));
  }
  const auto* component = dynamic_cast<const cbs::CComponentBase*>(object);
  const cbs::PrefabEntityComponent* element = UuidPathEntityElement(component);
  if (element == nullptr || !element->GetAlwaysSpawned()) return {};
  const cbs::CPcidPath own = storage.FromEntity(UuidPathHandle(component->CastToEntity()));
  if (own.Empty()) return {};
  kvl::string_base<char> path = storage.ToStringPath(own, kUuidPathFormat);
  std::string prefix = path.c_str();
  if (prefix.empty() || prefix.back() != '/') prefix += '/';
  prefix += "./";
  path = kvl::string_base<char>(prefix.c_str());
  AppendPath(path, text);
  CanonicalizePath(path);
  return UuidPathResolveGlobal(path.c_str());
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

kvl::string_base<char> ConvertPathsToLocal(const cbs::CEntity* entity, const char* text) {
  const std::string s = text != nullptr ? text : "";
  std::string out;
  std::size_t start = 0;
  while (start < s.size()) {
    const std::size_t sep = s.find(';', start);
    const std::string piece = s.substr(start, sep == std::string::npos ? std::string::npos : sep - start);
    if (!IsPathGlobal(piece.c_str())) {
      out += piece;
    } else if (const cbs::CEntity* target = UuidPathResolveGlobal(piece.c_str()).rw_ptr()) {
      out += CStorage::GetInstance()
                 .ToRelativeStringPath(UuidPathHandle(entity), UuidPathHandle(target), kUuidPathFormat)
                 .c_str();
    }
    if (sep == std::string::npos) break;
    out += ';';
    start = sep + 1;
  }
  return kvl::string_base<char>(out.c_str());
}

kvl::string_base<char> GetPrefabValue(const CRTTIField* field, const CRTTIObject* object) {
  kvl::string_base<char> value;
  const cbs::PrefabElement* element = GetPrefabElementFromCRTTIObject(object);
  if (element == nullptr || field == nullptr) return value;
  if (!element->GetFieldValue(kvl::string_const<char>(field->GetName()), value)) return {};
  return value;
}

bool CheckPrefabValue(const CRTTIField* field, const CRTTIObject* object, const char* text) {
  const cbs::PrefabElement* element = GetPrefabElementFromCRTTIObject(object);
  if (element == nullptr || field == nullptr) return false;
  kvl::string_base<char> value;
  if (!element->GetFieldValue(kvl::string_const<char>(field->GetName()), value)) return false;
  return std::strcmp(value.c_str(), text != nullptr ? text : "") == 0;
}

}  // namespace UUIDPath
