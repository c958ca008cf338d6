#pragma once
// Skin-tag fields: a 64-bit mask whose bits stand for skin-tag names of the mesh library.
// Text form: the names joined by '|'; every other form (documents, files, buffers) is the
// 64-bit integer's, so stored data holds the mask as a number.
#include "simcore/engine/Rtti/CRTTIFieldTyped.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedEngineNativeScript.h"

class CRTTIFieldSkinTags : public CRTTIFieldTyped<long long> {
 public:
  CRTTIFieldSkinTags() { m_Type = RTTI_TYPE_SKIN_TAGS; }
  CRTTIFieldSkinTags(const CRTTIFieldSkinTags&) = default;

  kvl::string_base<char> ToString(const CRTTIObject* obj) override;
  void FromString(CRTTIObject* obj, const char* text) const override;
  // True when the text names the same mask.
  bool CompareStringA(const CRTTIObject* obj, const char* text) const override;

  kvl::string_base<char> ConvertToString(const long long& mask) const;
  void ConvertFromString(const char* text, long long& out) const;
};

extern template class CRTTIFieldTypedEngineNativeScript<long long, CRTTIFieldSkinTags>;
