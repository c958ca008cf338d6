#include "simcore/engine/GameTools/ToolsCallTable.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/basekit/text/Utf.h"
#include "simcore/engine/GameTools/ITools.h"

namespace {

using ToolsK = EToolsParamKind;
using ToolsA = SToolsCallArg;

// --- Section: results as text

std::string CallText(bool v) {
  return v ? "true" : "false";
}
std::string CallText(std::uint32_t v) {
  return fmt::format("{}", v);
}
std::string CallText(std::uint64_t v) {
  return fmt::format("{}", v);
}
std::string CallText(float v) {
  return fmt::format("{}", v);
}
std::string CallText(const char* v) {
  return v ? v : "";
}
std::string CallText(const ITools::String& v) {
  return v.c_str();
}
std::string CallText(const ITools::WString& v) {
  return WStringtoUTF8(v.c_str(), v.size()).c_str();
}
std::string CallText(const vec3& v) {
  return fmt::format("{} {} {}", v.x, v.y, v.z);
}
std::string CallVoid() {
  return "void";
}

ITools::String CallStr(const ToolsA& a) {
  return ITools::String(a.m_Text.c_str(), static_cast<std::uint32_t>(a.m_Text.size()));
}
ITools::WString CallWStr(const ToolsA& a) {
  return UTF8toWString(a.m_Text.c_str(), a.m_Text.size());
}
vec3 CallVec3(const ToolsA& a) {
  return vec3{a.m_Vec[0], a.m_Vec[1], a.m_Vec[2]};
}
int CallInt(const ToolsA& a) {
  return static_cast<int>(a.m_Int);
}
std::uint32_t CallUInt(const ToolsA& a) {
  return static_cast<std::uint32_t>(a.m_Int);
}

// Facade order; one entry per name.
const SToolsCallEntry kToolsCallEntries[] = {
    {"Reserved0",
     0,
     {},
     [](ITools& t, const ToolsA*) {
       t.Reserved0();
       return CallVoid();
     }},
    {"CreateGameExtensionObject",
     1,
     {ToolsK::String},
     [](ITools& t, const ToolsA* a) {
       t.CreateGameExtensionObject(CallStr(a[0]));
       return CallVoid();
     }},
    {"PlanePointDistance",
     3,
     {ToolsK::Vec3, ToolsK::Vec3, ToolsK::Vec3},
     [](ITools& t, const ToolsA* a) {
       return CallText(t.PlanePointDistance(CallVec3(a[0]), CallVec3(a[1]), CallVec3(a[2])));
     }},
    {"RotateVectorAroundAxis",
     4,
     {ToolsK::Vec3, ToolsK::Vec3, ToolsK::Float, ToolsK::Vec3},
     [](ITools& t, const ToolsA* a) {
       vec3 out = CallVec3(a[0]);
       return CallText(t.RotateVectorAroundAxis(out, CallVec3(a[1]), a[2].m_Float, CallVec3(a[3])));
     }},
    {"GetSystemTimeMs",
     0,
     {},
     [](ITools& t, const ToolsA*) { return CallText(t.GetSystemTimeMs()); }},
    {"GetGameTime", 0, {}, [](ITools& t, const ToolsA*) { return CallText(t.GetGameTime()); }},
    {"SetTimer",
     1,
     {ToolsK::Float},
     [](ITools& t, const ToolsA* a) {
       t.SetTimer(a[0].m_Float);
       return CallVoid();
     }},
    {"GetGameTimeInResolution",
     0,
     {},
     [](ITools& t, const ToolsA*) { return CallText(t.GetGameTimeInResolution()); }},
    {"GetTimeDelta", 0, {}, [](ITools& t, const ToolsA*) { return CallText(t.GetTimeDelta()); }},
    {"SetMaxTimeDeltaInMiliseconds",
     1,
     {ToolsK::UInt},
     [](ITools& t, const ToolsA* a) {
       t.SetMaxTimeDeltaInMiliseconds(CallUInt(a[0]));
       return CallVoid();
     }},
    {"SetSpeedUp",
     1,
     {ToolsK::Float},
     [](ITools& t, const ToolsA* a) {
       t.SetSpeedUp(a[0].m_Float);
       return CallVoid();
     }},
    {"GetSpeedUp", 0, {}, [](ITools& t, const ToolsA*) { return CallText(t.GetSpeedUp()); }},
    {"SetDissolveDuration",
     1,
     {ToolsK::Float},
     [](ITools& t, const ToolsA* a) {
       t.SetDissolveDuration(a[0].m_Float);
       return CallVoid();
     }},
    {"GetDissolveDuration",
     0,
     {},
     [](ITools& t, const ToolsA*) { return CallText(t.GetDissolveDuration()); }},
    {"ForceMeshLods",
     2,
     {ToolsK::Int, ToolsK::Int},
     [](ITools& t, const ToolsA* a) {
       t.ForceMeshLods(CallInt(a[0]), CallInt(a[1]));
       return CallVoid();
     }},
    {"ForceVisibilityByFactor",
     1,
     {ToolsK::Float},
     [](ITools& t, const ToolsA* a) { return CallText(t.ForceVisibilityByFactor(a[0].m_Float)); }},
    {"GetCLocaleName",
     0,
     {},
     [](ITools& t, const ToolsA*) { return CallText(t.GetCLocaleName()); }},
    {"GetLanguage", 0, {}, [](ITools& t, const ToolsA*) { return CallText(t.GetLanguage()); }},
    {"GetVoiceoverLanguage",
     0,
     {},
     [](ITools& t, const ToolsA*) { return CallText(t.GetVoiceoverLanguage()); }},
    {"GetLanguageOverride",
     0,
     {},
     [](ITools& t, const ToolsA*) { return CallText(t.GetLanguageOverride()); }},
    {"Localized_Get",
     2,
     {ToolsK::WString, ToolsK::String},
     [](ITools& t, const ToolsA* a) {
       ITools::WString out = CallWStr(a[0]);
       return CallText(t.Localized_Get(out, CallStr(a[1])));
     }},
    {"LocalizedWide_Get",
     2,
     {ToolsK::WString, ToolsK::WString},
     [](ITools& t, const ToolsA* a) {
       ITools::WString out = CallWStr(a[0]);
       return CallText(t.LocalizedWide_Get(out, CallWStr(a[1])));
     }},
    {"Localized_Exists",
     1,
     {ToolsK::String},
     [](ITools& t, const ToolsA* a) { return CallText(t.Localized_Exists(CallStr(a[0]))); }},
    {"LoadLocalization",
     3,
     {ToolsK::String, ToolsK::Bool, ToolsK::Int},
     [](ITools& t, const ToolsA* a) {
       return CallText(t.LoadLocalization(CallStr(a[0]), a[1].m_Bool, CallInt(a[2])));
     }},
    {"Reserved38",
     0,
     {},
     [](ITools& t, const ToolsA*) {
       t.Reserved38();
       return CallVoid();
     }},
    {"Localized_Add",
     4,
     {ToolsK::String, ToolsK::WString, ToolsK::Bool, ToolsK::String},
     [](ITools& t, const ToolsA* a) {
       return CallText(
           t.Localized_Add(CallStr(a[0]), CallWStr(a[1]), a[2].m_Bool, a[3].m_Text.c_str()));
     }},
    {"DelLocalizedString",
     1,
     {ToolsK::String},
     [](ITools& t, const ToolsA* a) {
       t.DelLocalizedString(CallStr(a[0]));
       return CallVoid();
     }},
    {"ModifyLocalizedString",
     2,
     {ToolsK::String, ToolsK::WString},
     [](ITools& t, const ToolsA* a) {
       t.ModifyLocalizedString(CallStr(a[0]), CallWStr(a[1]));
       return CallVoid();
     }},
    {"Localized_Load",
     2,
     {ToolsK::String, ToolsK::Bool},
     [](ITools& t, const ToolsA* a) {
       return CallText(t.Localized_Load(CallStr(a[0]), a[1].m_Bool));
     }},
    {"Localized_Unload",
     1,
     {ToolsK::String},
     [](ITools& t, const ToolsA* a) { return CallText(t.Localized_Unload(CallStr(a[0]))); }},
    {"Reserved44", 0, {}, [](ITools& t, const ToolsA*) { return CallText(t.Reserved44()); }},
    {"RemoveAllLocalizedStrings",
     0,
     {},
     [](ITools& t, const ToolsA*) {
       t.RemoveAllLocalizedStrings();
       return CallVoid();
     }},
    {"IsRAMSavingModeEnabled",
     0,
     {},
     [](ITools& t, const ToolsA*) { return CallText(t.IsRAMSavingModeEnabled()); }},
    {"Reserved50",
     0,
     {},
     [](ITools& t, const ToolsA*) {
       t.Reserved50();
       return CallVoid();
     }},
    {"Reserved51",
     0,
     {},
     [](ITools& t, const ToolsA*) {
       t.Reserved51();
       return CallVoid();
     }},
    {"DumpMeshes",
     1,
     {ToolsK::String},
     [](ITools& t, const ToolsA* a) {
       t.DumpMeshes(CallStr(a[0]));
       return CallVoid();
     }},
    {"DumpTextures",
     1,
     {ToolsK::String},
     [](ITools& t, const ToolsA* a) {
       t.DumpTextures(CallStr(a[0]));
       return CallVoid();
     }},
    {"FileCRC",
     3,
     {ToolsK::String, ToolsK::Int, ToolsK::Int},
     [](ITools& t, const ToolsA* a) {
       return CallText(t.FileCRC(CallStr(a[0]), CallInt(a[1]), CallInt(a[2])));
     }},
    {"FileCRC64",
     3,
     {ToolsK::String, ToolsK::Int, ToolsK::Int},
     [](ITools& t, const ToolsA* a) {
       return CallText(t.FileCRC64(CallStr(a[0]), CallInt(a[1]), CallInt(a[2])));
     }},
    {"FileCRCByStream",
     3,
     {ToolsK::String, ToolsK::Int, ToolsK::Int},
     [](ITools& t, const ToolsA* a) {
       return CallText(t.FileCRCByStream(CallStr(a[0]), CallInt(a[1]), CallInt(a[2])));
     }},
    {"GetEngineVersionString",
     0,
     {},
     [](ITools& t, const ToolsA*) { return CallText(t.GetEngineVersionString()); }},
    {"ScrambleString",
     1,
     {ToolsK::String},
     [](ITools& t, const ToolsA* a) { return CallText(t.ScrambleString(CallStr(a[0]))); }},
    {"UnscrambleString",
     1,
     {ToolsK::String},
     [](ITools& t, const ToolsA* a) { return CallText(t.UnscrambleString(CallStr(a[0]))); }},
    {"Reserved63", 0, {}, [](ITools& t, const ToolsA*) { return CallText(t.Reserved63()); }},
    {"GetUserName", 0, {}, [](ITools& t, const ToolsA*) { return CallText(t.GetUserName()); }},
    {"GetComputerName",
     0,
     {},
     [](ITools& t, const ToolsA*) { return CallText(t.GetComputerName()); }},
    {"WriteNoCollisionHullReport",
     0,
     {},
     [](ITools& t, const ToolsA*) {
       t.WriteNoCollisionHullReport();
       return CallVoid();
     }},
    {"SetDefaultCameraClipPlanes",
     2,
     {ToolsK::Float, ToolsK::Float},
     [](ITools& t, const ToolsA* a) {
       t.SetDefaultCameraClipPlanes(a[0].m_Float, a[1].m_Float);
       return CallVoid();
     }},
    {"SetCameraFov",
     1,
     {ToolsK::Float},
     [](ITools& t, const ToolsA* a) {
       t.SetCameraFov(a[0].m_Float);
       return CallVoid();
     }},
    {"GetCameraFov", 0, {}, [](ITools& t, const ToolsA*) { return CallText(t.GetCameraFov()); }},
    {"GetWidescreenFrustum",
     0,
     {},
     [](ITools& t, const ToolsA*) { return CallText(t.GetWidescreenFrustum()); }},
    {"SetWidescreenFrustum",
     1,
     {ToolsK::Bool},
     [](ITools& t, const ToolsA* a) {
       t.SetWidescreenFrustum(a[0].m_Bool);
       return CallVoid();
     }},
    {"OpenStoreOverlay",
     1,
     {ToolsK::UInt},
     [](ITools& t, const ToolsA* a) {
       t.OpenStoreOverlay(CallUInt(a[0]));
       return CallVoid();
     }},
    {"RegReadString",
     2,
     {ToolsK::String, ToolsK::String},
     [](ITools& t, const ToolsA* a) {
       return CallText(t.RegReadString(CallStr(a[0]), CallStr(a[1])));
     }},
    {"CloudFileExists",
     1,
     {ToolsK::String},
     [](ITools& t, const ToolsA* a) { return CallText(t.CloudFileExists(CallStr(a[0]))); }},
    {"CloudFileDelete",
     1,
     {ToolsK::String},
     [](ITools& t, const ToolsA* a) { return CallText(t.CloudFileDelete(CallStr(a[0]))); }},
    {"HasRendererVar",
     1,
     {ToolsK::String},
     [](ITools& t, const ToolsA* a) { return CallText(t.HasRendererVar(CallStr(a[0]))); }},
    {"UnloadScriptedVars",
     1,
     {ToolsK::String},
     [](ITools& t, const ToolsA* a) {
       return CallText(t.UnloadScriptedVars(a[0].m_Text.c_str()));
     }},
    {"GetVariableScriptDefs",
     0,
     {},
     [](ITools& t, const ToolsA*) { return CallText(t.GetVariableScriptDefs()); }},
    {"GetGameFolderName",
     0,
     {},
     [](ITools& t, const ToolsA*) { return CallText(t.GetGameFolderName()); }},
    {"GetGameFolderPath",
     0,
     {},
     [](ITools& t, const ToolsA*) { return CallText(t.GetGameFolderPath()); }},
    {"CopyFileNoOverwrite",
     2,
     {ToolsK::String, ToolsK::String},
     [](ITools& t, const ToolsA* a) {
       return CallText(t.CopyFileNoOverwrite(CallStr(a[0]), CallStr(a[1])));
     }},
};

// --- Section: argument texts

bool CallIsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string CallTrim(const std::string& text) {
  std::size_t b = 0, e = text.size();
  while (b < e && CallIsBlank(text[b])) ++b;
  while (e > b && CallIsBlank(text[e - 1])) --e;
  return text.substr(b, e - b);
}

// One pair of enclosing double quotes, as the console keeps them in the argument.
std::string CallUnquote(const std::string& text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    return text.substr(1, text.size() - 2);
  return text;
}

bool CallParseInt(const std::string& text, long long& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 0);
  if (errno != 0 || end == text.c_str() || *end != '\0') return false;
  out = v;
  return true;
}

bool CallParseFloat(const char* text, const char** end, float& out) {
  char* stop = nullptr;
  errno = 0;
  const float v = std::strtof(text, &stop);
  if (stop == text || errno == ERANGE || !std::isfinite(v)) return false;
  out = v;
  *end = stop;
  return true;
}

bool CallParseVector(const std::string& raw, int count, float* out) {
  std::string text = CallTrim(CallUnquote(CallTrim(raw)));
  if (text.size() >= 2 &&
      ((text.front() == '[' && text.back() == ']') || (text.front() == '(' && text.back() == ')')))
    text = text.substr(1, text.size() - 2);
  const char* p = text.c_str();
  for (int i = 0; i < count; ++i) {
    while (CallIsBlank(*p)) ++p;
    if (i > 0 && *p == ',') {
      ++p;
      while (CallIsBlank(*p)) ++p;
    }
    // strtof would skip other white space and take "nan"/"inf"; only plain numbers here.
    if (*p == '\0' || std::strchr("+-.0123456789", *p) == nullptr) return false;
    if (!CallParseFloat(p, &p, out[i])) return false;
  }
  while (CallIsBlank(*p)) ++p;
  return *p == '\0';
}

}  // namespace

const SToolsCallEntry* FindToolsCallEntry(const char* name) {
  if (!name || !*name) return nullptr;
  for (const SToolsCallEntry& entry : kToolsCallEntries)
    if (std::strcmp(entry.m_Name, name) == 0) return &entry;
  return nullptr;
}

const SToolsCallEntry* GetToolsCallEntries(std::size_t& count) {
  count = sizeof(kToolsCallEntries) / sizeof(kToolsCallEntries[0]);
  return kToolsCallEntries;
}

std::string ConvertToolsCallArg(EToolsParamKind kind, const std::string& text, SToolsCallArg& out) {
  const std::string trimmed = CallTrim(text);
  switch (kind) {
    case ToolsK::Int:
    case ToolsK::UInt: {
      long long v = 0;
      if (!CallParseInt(trimmed, v)) return "Invalid parameter";
      if (kind == ToolsK::Int && (v < INT32_MIN || v > INT32_MAX)) return "Invalid parameter";
      if (kind == ToolsK::UInt && (v < 0 || v > static_cast<long long>(UINT32_MAX)))
        return "Invalid parameter";
      out.m_Int = v;
      return std::string();
    }
    case ToolsK::Float: {
      const char* end = nullptr;
      float v = 0.f;
      if (trimmed.empty() || std::strchr("+-.0123456789", trimmed[0]) == nullptr ||
          !CallParseFloat(trimmed.c_str(), &end, v) || *end != '\0')
        return "Invalid parameter";
      out.m_Float = v;
      return std::string();
    }
    case ToolsK::Bool: {
      if (trimmed == "true" || trimmed == "1") {
        out.m_Bool = true;
      } else if (trimmed == "false" || trimmed == "0") {
        out.m_Bool = false;
      } else {
        return "Invalid parameter";
      }
      return std::string();
    }
    case ToolsK::String:
    case ToolsK::WString:
      out.m_Text = CallUnquote(trimmed);
      return std::string();
    case ToolsK::Vec3:
      return CallParseVector(trimmed, 3, out.m_Vec) ? std::string() : std::string("Invalid vector");
  }
  return "Invalid parameter";
}
