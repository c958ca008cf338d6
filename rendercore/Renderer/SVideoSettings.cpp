#include "rendercore/Renderer/SVideoSettings.h"

#include <algorithm>

#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/fs/ifile.h"
#include "platform/basekit/parser/ParamIterator.h"
#include "platform/basekit/parser/Parse.h"
#include "platform/basekit/parser/Tree.h"

bool SVideoSettings::Load(const char* path) {
  if (!path || !fs::exists(path)) return false;
  parser::tree* script = parser::Parse(path, "main");
  if (!script) return false;
  for (parser::func_iterator stmt = script->get_first_stmt(); stmt; ++stmt) {
    const parser::param_iterator p = stmt.get_param(0);
    const bool number = p.is_int() || p.is_float();
    if (stmt.iequal("Version") && p.is_int())
      m_Version = p.get_int();
    else if (stmt.iequal("Profile") && p.is_int())
      m_Profile = p.get_int();
    else if (stmt.iequal("Upscaler") && p.is_int())
      m_Upscaler = p.get_int();
    else if (stmt.iequal("Sharpness") && number)
      m_Sharpness = p.get_float();
    else if (stmt.iequal("HdrMinLuminance") && number)
      m_HdrMinLuminance = p.get_float();
    else if (stmt.iequal("HdrMaxLuminance") && number)
      m_HdrMaxLuminance = p.get_float();
    else if (stmt.iequal("TexQuality") && p.is_int())
      m_TexQuality = p.get_int();
  }
  script->release();
  return true;
}

bool SVideoSettings::Save(fs::ifile& file, bool header) const {
  bool ok = true;
  const auto line = [&ok](int written) { ok = ok && written >= 0; };
  if (header) {
    line(file.printf("!Version(i)\r\n!Profile(i)\r\n!Upscaler(i)\r\n!Sharpness(f)\r\n"));
    line(file.printf("!HdrMinLuminance(f)\r\n!HdrMaxLuminance(f)\r\n!TexQuality(i)\r\n"));
  }
  line(file.printf("Version(%d)\r\n", m_Version));
  line(file.printf("Profile(%d)\r\n", m_Profile));
  line(file.printf("Upscaler(%d)\r\n", m_Upscaler));
  line(file.printf("Sharpness(%.6f)\r\n", static_cast<double>(m_Sharpness)));
  line(file.printf("HdrMinLuminance(%.6f)\r\n", static_cast<double>(m_HdrMinLuminance)));
  line(file.printf("HdrMaxLuminance(%.6f)\r\n", static_cast<double>(m_HdrMaxLuminance)));
  line(file.printf("TexQuality(%d)\r\n", m_TexQuality));
  return ok;
}

void SVideoSettings::SanityCheck(bool) {
  m_Sharpness = std::clamp(m_Sharpness, 0.f, 1.f);
  m_HdrMinLuminance = std::max(m_HdrMinLuminance, 0.f);
  m_HdrMaxLuminance = std::max(m_HdrMaxLuminance, m_HdrMinLuminance);
}
