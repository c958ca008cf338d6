#include "simcore/engine/Rtti/CRTTIFieldSkinTags.h"

#include "platform/assetcorekit/TagsManager.h"

template class CRTTIFieldTypedEngineNativeScript<long long, CRTTIFieldSkinTags>;

kvl::string_base<char> CRTTIFieldSkinTags::ToString(const CRTTIObject* obj) {
  long long mask = 0;
  Get(obj, mask);
  return ConvertToString(mask);
}

void CRTTIFieldSkinTags::FromString(CRTTIObject* obj, const char* text) const {
  long long mask = 0;
  ConvertFromString(text, mask);
  Set(obj, mask);
}

bool CRTTIFieldSkinTags::CompareStringA(const CRTTIObject* obj, const char* text) const {
  long long parsed = 0;
  ConvertFromString(text, parsed);
  long long mask = 0;
  Get(obj, mask);
  return parsed == mask;
}

kvl::string_base<char> CRTTIFieldSkinTags::ConvertToString(const long long& mask) const {
  return TagsManager::Instance().MaskToNames(static_cast<std::uint64_t>(mask), '|');
}

void CRTTIFieldSkinTags::ConvertFromString(const char* text, long long& out) const {
  out = static_cast<long long>(TagsManager::Instance().NamesToMask(text, '|'));
}
