#include "simcore/engine/Rtti/IPtrResolver.h"

CRTTIObject* IPtrResolver::CreateObject(kvl::string_base<char> const&, long long) {
  return nullptr;
}

void IPtrResolver::DeleteCreatedObjects() {}

IPtrResolver::CreatedObjects const* IPtrResolver::GetCreatedObjects() const {
  return nullptr;
}

IEntityPtrResolver* IPtrResolver::GetEntityPtrResolver() const {
  return nullptr;
}

void IPtrResolver::SetEntityPtrResolver(IEntityPtrResolver*) {}
