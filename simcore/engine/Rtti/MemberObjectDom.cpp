#include "simcore/engine/Rtti/MemberObjectDom.h"

#include <cstring>
#include <memory>

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Rtti/CPtrResolverDeferred.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

namespace rtti {

namespace {

CRTTIObject* MemberDomCreatedLookup(long long id, void* context) {
  const auto* created = static_cast<const IPtrResolver::CreatedObjects*>(context);
  if (!created) return nullptr;
  auto it = created->find(id);
  return it != created->end() ? it->second : nullptr;
}

void MemberDomLoadMembers(const dom::IReader::Object& object, CRTTIObject* member, IPtrResolver& resolver) {
  for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
    const char* key = it.GetName();
    if (std::strcmp(key, "class") == 0) {
      (void)it.GetValue().GetString();  // the object's class is neither checked nor changed
    } else if (std::strcmp(key, "fields") == 0) {
      member->LoadFields(it.GetValue().GetObject(), resolver, false, nullptr);
    }
  }
}

}  // namespace

bool ReadMemberObjectFromDom(const dom::IReader::Value& value, CRTTIObject* member, IPtrResolver* resolver) {
  if (!member) {
    SC_LOG_ERROR("ReadMemberObjectFromDom: no member object to read into; value skipped");
    return false;
  }
  if (!value.IsObject()) {
    SC_LOG_ERROR("ReadMemberObjectFromDom: value for a '{}' member is not an object; skipped",
                 member->GetClassNameA());
    return false;
  }
  const dom::IReader::Object object = value.GetObject();
  if (resolver) {
    MemberDomLoadMembers(object, member, *resolver);
    return true;
  }
  // No outer load to resolve later: resolve here, before the resolver and its requests go.
  CPtrResolverDeferred local;
  MemberDomLoadMembers(object, member, local);
  if (local.GetPendingCount() != 0) {
    auto* created = const_cast<IPtrResolver::CreatedObjects*>(local.GetCreatedObjects());
    local.ResolvePtrs(-1, nullptr, &MemberDomCreatedLookup, nullptr, nullptr, created);
  }
  return true;
}

bool ReadMemberObjectFromDomText(const char* text, CRTTIObject* member, IPtrResolver* resolver) {
  if (!text) text = "";
  dom::ReaderPtr reader = dom::CreateReader(text, std::strlen(text));
  if (!reader || !reader->Parse()) {
    // The reader has logged the error and where it is; add what was being read.
    SC_LOG_WARNING("ReadMemberObjectFromDom: malformed member object text '{}'; skipped", text);
    return false;
  }
  return ReadMemberObjectFromDom(reader->GetRoot(), member, resolver);
}

}  // namespace rtti
