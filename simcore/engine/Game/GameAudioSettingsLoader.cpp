#include "simcore/engine/Game/GameAudioSettingsLoader.h"

#include <algorithm>

#include "platform/basekit/compat/Crt.h"
#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/fs/file.h"
#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/parser/Writer.h"
#include "platform/basekit/parser/Parse.h"
#include "platform/basekit/parser/ParamIterator.h"
#include "simcore/engine/Game/SGameAudioSettings.h"

namespace {

constexpr std::uint8_t kAudioFlags2EaxUnavailable = 0x02;
constexpr std::uint8_t kAudioFlags2FileRead = 0x04;

// Parsed "main" block of a script; null (nothing logged) when the file does not exist, so
// that an absent optional file is quiet while a broken one is reported by the parser.
parser::tree* AudioParseScript(const char* path) {
  if (!path || !fs::exists(path)) return nullptr;
  return parser::Parse(path, "main");
}

// "MaxVolume" 0 would make the scale infinite and every later volume NaN: keep the old one.
void AudioSetMaxVolume(const parser::func_iterator& stmt, SDefaultAudioVolumes& volumes) {
  const int value = stmt.get_param(0).get_int();
  if (value == 0) {
    SC_LOG_ERROR("Audio settings: MaxVolume(0) in {}({}); volume scale kept at {}", stmt.get_debug_text(),
                 stmt.get_debug_line(), volumes.m_MaxVolumeScale);
    return;
  }
  volumes.m_MaxVolumeScale = 1.f / static_cast<float>(value);
}

bool AudioSetVolume(const parser::func_iterator& stmt, SDefaultAudioVolumes& volumes) {
  const int value = stmt.get_param(0).get_int();
  if (stmt.iequal("FXVolume"))
    volumes.m_FxVolume = value;
  else if (stmt.iequal("WaveVolume"))
    volumes.m_WaveVolume = value;
  else if (stmt.iequal("SpeechVolume"))
    volumes.m_SpeechVolume = value;
  else if (stmt.iequal("MovieVolume"))
    volumes.m_MovieVolume = value;
  else if (stmt.iequal("MovieVolumeSource"))
    volumes.m_MovieVolumeSource = value;
  else
    return false;
  return true;
}

void AudioSetPair(std::int32_t (&pair)[2], std::int32_t value) { pair[0] = pair[1] = value; }


}  // namespace

SDefaultAudioVolumes& GetDefaultAudioVolumes() {
  static SDefaultAudioVolumes volumes;
  return volumes;
}

bool LoadGameAudioSettings(const char* path, SGameAudioSettings& settings) {
  parser::tree* script = AudioParseScript(path);
  if (!script) return false;
  for (parser::func_iterator stmt = script->get_first_stmt(); stmt; ++stmt) {
    const parser::param_iterator first = stmt.get_param(0);
    if (stmt.iequal("MixFrequency")) {
      AudioSetPair(settings.m_MixFrequency, first.get_int());
    } else if (stmt.iequal("Channels")) {
      AudioSetPair(settings.m_Channels, first.get_int());
    } else if (stmt.iequal("MixerBlocksCount")) {
      AudioSetPair(settings.m_MixerBlocks, std::clamp(first.get_int(), 0, 32));
    } else if (stmt.iequal("API")) {
      const kvl::string_base<char> name = first.get_string();
      if (crt::_stricmp(name.c_str(), "NoSound") == 0)
        AudioSetPair(settings.m_OutputApi, 0);
      else if (crt::_stricmp(name.c_str(), "FMOD") == 0)
        AudioSetPair(settings.m_OutputApi, 6);
    } else if (stmt.iequal("HL_EnableEventSystem")) {
      settings.m_EventSystemEnabled = stmt.get_num_params() == 0 || first.get_int() != 0;
    } else if (stmt.iequal("Quality3D")) {
      const kvl::string_base<char> name = first.get_string();
      if (crt::_stricmp(name.c_str(), "low") == 0)
        AudioSetPair(settings.m_Quality3D, 0);
      else if (crt::_stricmp(name.c_str(), "medium") == 0)
        AudioSetPair(settings.m_Quality3D, 1);
      else if (crt::_stricmp(name.c_str(), "high") == 0)
        AudioSetPair(settings.m_Quality3D, 2);
    } else if (stmt.iequal("ForceSoftware")) {
      settings.m_Flags |= 0x03;
    } else if (stmt.iequal("ForceSoftwareEAX")) {
      settings.m_Flags |= 0x0C;
    } else if (stmt.iequal("ForceNoFXes")) {
      settings.m_Flags |= 0x30;
    } else if (stmt.iequal("UseEAX")) {
      if (settings.m_Flags2 & kAudioFlags2EaxUnavailable)
        settings.m_Flags &= 0x3F;
      else
        settings.m_Flags |= 0xC0;
    } else if (stmt.iequal("FXVolume")) {
      settings.m_FxVolume = first.get_int();
    } else if (stmt.iequal("WaveVolume")) {
      settings.m_WaveVolume = first.get_int();
    } else if (stmt.iequal("SpeechVolume")) {
      settings.m_SpeechVolume = first.get_int();
    } else if (stmt.iequal("MovieVolume")) {
      settings.m_MovieVolume = first.get_int();
    } else if (stmt.iequal("MovieVolumeSource")) {
      settings.m_MovieVolumeSource = first.get_int();
    } else if (stmt.iequal("ExtraSounds01")) {
      settings.m_Flags2 |= 0x01;
    } else if (stmt.iequal("GlobalSettings")) {
      settings.m_GlobalSettings = first.get_string().c_str();
    } else if (stmt.iequal("MaxVolume")) {
      AudioSetMaxVolume(stmt, GetDefaultAudioVolumes());
    }
    // "DebugMode", "ReverbChannels" and statements of newer versions: accepted, no effect.
  }
  script->release();
  settings.m_Flags2 |= kAudioFlags2FileRead;
  return true;
}

bool LoadDefaultAudioVolumes(const char* gamePath, const char* fallbackPath) {
  parser::tree* script = AudioParseScript(gamePath);
  if (!script) script = AudioParseScript(fallbackPath);
  if (!script) return false;
  SDefaultAudioVolumes& volumes = GetDefaultAudioVolumes();
  for (parser::func_iterator stmt = script->get_first_stmt(); stmt; ++stmt) {
    if (stmt.iequal("MaxVolume"))
      AudioSetMaxVolume(stmt, volumes);
    else
      AudioSetVolume(stmt, volumes);
  }
  script->release();
  return true;
}

bool SGameAudioSettings::Load(const char* path) { return LoadGameAudioSettings(path, *this); }

const char* SGameAudioSettings::ApiName(std::int32_t api) {
  switch (api) {
    case 1: return "aDS3D";
    case 2: return "aOpenAL";
    case 3: return "aXACT";
    case 4: return "XAudio2";
    case 6: return "FMOD";
    default: return "NoSound";
  }
}

bool SGameAudioSettings::Write(fs::ifile& file, bool header) const {
  static constexpr const char* kOptionLines[] = {
      "!API(s)            // aDS3D, aOpenAL, aXACT, XAudio2, FMOD, NoSound",
      "!MixFrequency(i)",
      "!Channels(i)",
      "!ForceSoftware()",
      "!ForceSoftwareEAX()",
      "!ForceNoFXes()",
      "!Quality3D(s)      // low, medium, high",
      "!UseEAX()",
      "!ExtraSounds01()",
      "!SpeechVolume(i)",
      "!FXVolume(i)",
      "!WaveVolume(i) //music",
      "!MaxVolume(i)",
      "!MovieVolume(i)",
      "!MovieVolumeSource(i)",
      "!GlobalSettings(s)",
      "!ReverbChannels(i)",
      "!DebugMode()",
      "!MixerBlocksCount(i)",
      "!HL_EnableEventSystem(i)",
  };
  static constexpr const char* kQualityNames[] = {"low", "medium", "high"};
  bool ok = true;
  const auto line = [&file, &ok](int written) { ok = ok && written >= 0; };
  if (header)
    for (const char* option : kOptionLines) line(file.printf("%s\r\n", option));
  line(file.printf("API(\"%s\")\r\n", ApiName(m_OutputApi[0])));
  line(file.printf("MixFrequency(%i)\r\n", m_MixFrequency[0]));
  line(file.printf("Channels(%i)\r\n", m_Channels[0]));
  if (m_Quality3D[0] >= 0 && m_Quality3D[0] <= 2) line(file.printf("Quality3D(\"%s\")\r\n", kQualityNames[m_Quality3D[0]]));
  if (m_Flags & 0x01) line(file.printf("ForceSoftware()\r\n"));
  if ((m_Flags & 0x04) && (m_Flags & 0x40)) line(file.printf("ForceSoftwareEAX()\r\n"));
  if (m_Flags & 0x10) line(file.printf("ForceNoFXes()\r\n"));
  if (m_Flags & 0x40) line(file.printf("UseEAX()\r\n"));
  if (m_Flags2 & 0x01) line(file.printf("ExtraSounds01()\r\n"));
  line(file.printf("FXVolume(%i)\r\n", m_FxVolume));
  line(file.printf("WaveVolume(%i)\r\n", m_WaveVolume));
  line(file.printf("SpeechVolume(%i)\r\n", m_SpeechVolume));
  line(file.printf("MovieVolume(%i)\r\n", m_MovieVolume));
  line(file.printf("MovieVolumeSource(%i)\r\n", m_MovieVolumeSource));
  // Escaped: a raw quote would make the whole file unreadable at the next start.
  line(file.printf("GlobalSettings(%s)\r\n", parser::QuoteScriptString(m_GlobalSettings).c_str()));
  line(file.printf("MixerBlocksCount(%i)\r\n", m_MixerBlocks[0]));
  line(file.printf("HL_EnableEventSystem(%i)\r\n", m_EventSystemEnabled ? 1 : 0));
  line(file.printf("\r\n"));
  return ok;
}

bool SGameAudioSettings::SaveAs(const char* path) const {
  if (!path) return false;
  fs::file out(path, fs::file::MODE_WRITE);
  if (!out.is_open()) {
    SC_LOG_ERROR("Audio settings: cannot write {}; not saved", path);
    return false;
  }
  return Write(out, true);
}
