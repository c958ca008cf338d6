#include "simcore/engine/Gui/CRTTIFieldGuiColor.h"

#include <cmath>
#include <cstring>

#include "platform/basekit/dom/ITextDeserializer.h"
#include "platform/basekit/fs/ifile.h"
#include "platform/basekit/kvl/format.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Rtti/ERTTIType.h"

namespace gui {

namespace {

unsigned GuiColorChannel(float value) {
  const float scaled = value * 255.0f;
  if (!(scaled > 0.0f)) return 0;  // negative and not-a-number
  if (scaled >= 255.0f) return 255;
  return static_cast<unsigned>(scaled);
}

}  // namespace

kvl::string_base<char> Color::ToHexString() const {
  const unsigned rr = GuiColorChannel(r), gg = GuiColorChannel(g), bb = GuiColorChannel(b), aa = GuiColorChannel(a);
  return kvl::vformat("{:02X}{:02X}{:02X}{:02X}", fmt::make_format_args(rr, gg, bb, aa));
}

CRTTIFieldGuiColor::CRTTIFieldGuiColor(TextConverter converter) : m_Converter(converter) {
  m_Type = RTTI_TYPE_GUI_COLOR;
}

// Named colours live in the colour library, which answers for them while it has them; this
// build has no library, so every colour is written by its own channels.
kvl::string_base<char> CRTTIFieldGuiColor::ConvertToString(const Color& value) { return value.ToHexString(); }

kvl::string_base<char> CRTTIFieldGuiColor::ToString(const CRTTIObject* obj) {
  Color value;
  Get(obj, value);
  return ConvertToString(value);
}

void CRTTIFieldGuiColor::FromString(CRTTIObject* obj, const char* text) const {
  if (m_Converter == nullptr) return;
  Color value;
  if (m_Converter(obj, text != nullptr ? text : "", value)) Set(obj, value);
}

bool CRTTIFieldGuiColor::CompareStringA(const CRTTIObject* obj, const char* text) const {
  Color value;
  Get(obj, value);
  return std::strcmp(ConvertToString(value).c_str(), text != nullptr ? text : "") == 0;
}

void CRTTIFieldGuiColor::Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver&, bool) const {
  const char* value = in.GetNodeValue();
  FromString(obj, value != nullptr ? value : "");
}

void CRTTIFieldGuiColor::Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver&, bool) const {
  const bool failedBefore = in.read_failed();
  kvl::string_base<char> text;
  in >> text;
  if (in.read_failed() && !failedBefore) {
    SC_LOG_ERROR("CRTTIFieldGuiColor: field '{}': stored text runs past the end of the file; value kept", GetName());
    return;
  }
  FromString(obj, text.c_str());
}

int CRTTIFieldGuiColor::ToBuffer(const CRTTIObject* obj, char* out, int capacity) const {
  if (capacity < 16) return 0;
  Color value;
  Get(obj, value);
  const float channels[4] = {value.r, value.g, value.b, value.a};
  std::memcpy(out, channels, 16);
  return 16;
}

int CRTTIFieldGuiColor::FromBuffer(CRTTIObject* obj, const char* in) const {
  float channels[4];
  std::memcpy(channels, in, 16);
  Set(obj, Color(channels[0], channels[1], channels[2], channels[3]));
  return 16;
}

}  // namespace gui
