// Object documents: a group of reflected objects that refer to each other by document id.
// Every object is created before any pointer is resolved, so a pointer may name an object
// that appears later in the document.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/basekit/dom/ITextDeserializer.h"
#include "platform/basekit/fs/ifile.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Rtti/CPtrResolverDeferred.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

namespace {

// Smallest binary record: an empty class name (2-byte length), the 8-byte id, and a field
// list holding only its end marker.
constexpr std::int64_t kMinHierarchyRecordBytes = 2 + 8 + 1;

CRTTIObject* HierarchyLookupCreated(long long id, void* context) {
  const auto& created = *static_cast<const IPtrResolver::CreatedObjects*>(context);
  const auto it = created.find(id);
  return it == created.end() ? nullptr : it->second;
}

CRTTIObject* HierarchyLookupMap(long long id, void* context) {
  const auto& ids = *static_cast<const std::map<long long, CRTTIObject*>*>(context);
  const auto it = ids.find(id);
  return it == ids.end() ? nullptr : it->second;
}

// Deletes every object a failed load made. Objects whose id a later object took are no
// longer in the id map, so the list decides, not the map.
void HierarchyDeleteAll(std::vector<CRTTIObject*>& objects) {
  for (CRTTIObject* object : objects) delete object;
  objects.clear();
}

const CRTTI* HierarchyFindClass(const char* name) {
  CRTTIManager* manager = GetRTTIManager();
  if (manager == nullptr) return nullptr;
  return manager->FindClass(name, CRTTIManager::FFindClass::FIND_PREFAB_FALLBACK, true);
}

bool HierarchyReadId(fs::ifile& in, long long& id) {
  unsigned char bytes[8] = {};
  if (in.read(bytes, 8) != 8) return false;
  unsigned long long v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | bytes[i];
  id = static_cast<long long>(v);
  return true;
}

}  // namespace

CRTTIObject* CRTTIObject::LoadObjectHierarchy(ITextDeserializer& in, bool notify, cbs::WorldIndex world) {
  CPtrResolverDeferred resolver;
  std::vector<CRTTIObject*> objects;
  long long id = 0;
  for (bool more = in.EnterChild("$Object"); more; more = in.EnterNextSibling("$Object")) {
    std::string className;
    if (in.EnterChild("$Class")) {
      if (const char* text = in.GetNodeValue()) className = text;
      in.LeaveNode();
    }
    if (in.EnterChild("$Id")) {
      const char* text = in.GetNodeValue();
      long long parsed = 0;
      if (text != nullptr && std::sscanf(text, "%lld", &parsed) == 1) id = parsed;
      in.LeaveNode();
    }
    // The resolver's map of created objects is this form's id map (an equal id replaces
    // the earlier entry), shared with inline objects of pointer lists.
    CRTTIObject* object =
        className.empty() ? nullptr : resolver.CreateObject(kvl::string_base<char>(className.c_str()), id);
    if (object == nullptr) {
      SC_LOG_ERROR("LoadObjectHierarchy: object {} of class '{}' cannot be created; document not loaded",
                   objects.size(), className);
      in.LeaveNode();
      // Objects whose id a later one took are only in the list; inline objects only in the map.
      for (const auto& entry : *resolver.GetCreatedObjects()) {
        if (std::find(objects.begin(), objects.end(), entry.second) == objects.end())
          objects.push_back(entry.second);
      }
      HierarchyDeleteAll(objects);
      return nullptr;
    }
    objects.push_back(object);
    object->LoadFields(in, resolver, notify);
    in.LeaveNode();
  }
  resolver.ResolvePtrs(world, nullptr, &HierarchyLookupCreated, nullptr, nullptr,
                       const_cast<IPtrResolver::CreatedObjects*>(resolver.GetCreatedObjects()));
  return objects.empty() ? nullptr : objects.front();
}

CRTTIObject* CRTTIObject::LoadObjectHierarchy(fs::ifile& in, bool notify, cbs::WorldIndex world) {
  const std::uint32_t count = in.get_uint();
  if (in.read_failed()) {
    SC_LOG_ERROR("LoadObjectHierarchy: document ends before its object count");
    return nullptr;
  }
  if (count == 0) return nullptr;
  // A damaged count must not make us reserve or walk far past the end of the data.
  const std::int64_t left = in.length() - in.tell();
  if (left < 0 || static_cast<std::int64_t>(count) > left / kMinHierarchyRecordBytes) {
    SC_LOG_ERROR("LoadObjectHierarchy: {} objects need at least {} bytes but {} remain; document not loaded",
                 count, static_cast<std::int64_t>(count) * kMinHierarchyRecordBytes, left);
    return nullptr;
  }

  std::vector<CRTTIObject*> objects;
  std::map<long long, CRTTIObject*> ids;
  objects.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string className;
    in.clear_read_failed();
    in >> className;
    const bool nameRead = !in.read_failed();
    const CRTTI* cls = nameRead ? HierarchyFindClass(className.c_str()) : nullptr;
    CRTTIObject* object = cls != nullptr ? cls->CreateInstance() : nullptr;
    if (object == nullptr) {
      if (nameRead)
        SC_LOG_ERROR("LoadObjectHierarchy: object {} of class '{}' cannot be created; document not loaded", i,
                     className);
      else
        SC_LOG_ERROR("LoadObjectHierarchy: class name of object {} is cut short; document not loaded", i);
      HierarchyDeleteAll(objects);
      return nullptr;
    }
    objects.push_back(object);
    long long id = 0;
    if (!HierarchyReadId(in, id)) {
      SC_LOG_ERROR("LoadObjectHierarchy: id of object {} ('{}') is cut short; document not loaded", i, className);
      HierarchyDeleteAll(objects);
      return nullptr;
    }
    ids[id] = object;
  }

  CPtrResolverDeferred resolver;
  for (CRTTIObject* object : objects) object->LoadFields(in, resolver, notify);
  resolver.ResolvePtrs(world, nullptr, &HierarchyLookupMap, nullptr, nullptr, &ids);
  return objects.front();
}
