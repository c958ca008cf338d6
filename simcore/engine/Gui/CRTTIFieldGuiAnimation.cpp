#include "simcore/engine/Gui/CRTTIFieldGuiAnimation.h"

#include <cstring>

#include "platform/basekit/dom/ITextDeserializer.h"
#include "platform/basekit/fs/ifile.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Rtti/ERTTIType.h"

namespace gui {

CRTTIFieldGuiAnimation::CRTTIFieldGuiAnimation(TextConverter converter) : m_Converter(converter) {
  m_Type = RTTI_TYPE_GUI_ANIMATION;
}

kvl::string_base<char> CRTTIFieldGuiAnimation::ToString(const CRTTIObject* obj) {
  CAnimClipProxy value;
  Get(obj, value);
  return ConvertToString(value);
}

void CRTTIFieldGuiAnimation::FromString(CRTTIObject* obj, const char* text) const {
  if (m_Converter == nullptr) return;
  CAnimClipProxy value;
  if (m_Converter(obj, text != nullptr ? text : "", value)) Set(obj, value);
}

bool CRTTIFieldGuiAnimation::CompareStringA(const CRTTIObject* obj, const char* text) const {
  CAnimClipProxy value;
  Get(obj, value);
  return std::strcmp(ConvertToString(value).c_str(), text != nullptr ? text : "") == 0;
}

bool CRTTIFieldGuiAnimation::ConvertFromString(const char* text, CPackage* package, CAnimClipProxy& out) const {
  if (m_Converter == nullptr) return false;
  out.FromString(text, package);
  return true;
}

void CRTTIFieldGuiAnimation::Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver&, bool) const {
  const char* value = in.GetNodeValue();
  FromString(obj, value != nullptr ? value : "");
}

void CRTTIFieldGuiAnimation::Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver&, bool) const {
  const bool failedBefore = in.read_failed();
  kvl::string_base<char> text;
  in >> text;
  if (in.read_failed() && !failedBefore) {
    SC_LOG_ERROR("CRTTIFieldGuiAnimation: field '{}': stored text runs past the end of the file; value kept",
                 GetName());
    return;
  }
  FromString(obj, text.c_str());
}

}  // namespace gui
