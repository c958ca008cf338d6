// The engine's own console commands: one table, registered in order when the console is
// first created. Commands whose target subsystem is not part of this build check their
// parameters as the others do and then do nothing.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Console/CParamList.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/CVideoSettings.h"
#include "simcore/engine/Game/IGame.h"

namespace {

enum EEngineCmdParams {
  kEcNone,
  kEcString,
  kEcInt,
  kEcFloat,
  kEcFloatBare,
  kEcStringString,
  kEcStringStringInt,
  kEcIntInt,
  kEcFloatFloat,
};

struct SEngineCommand {
  const char* m_Name;
  EEngineCmdParams m_Params;
  const char* m_Help;
  FConsoleCommand m_Callback;
};

bool g_EcDrawGridMode = false;

CEngineConsole* EcConsole() { return CEngineConsole::Instance(); }

// The game's video settings in use; null without a game.
CVideoSettings* EcVideoSettings() { return g_pGame ? g_pGame->GetVideoSettingsMutable() : nullptr; }

ECommandError EcStandIn(CParamList&) { return ECommandError_Ok; }

ECommandError EcNeedsOne(CParamList& params) {
  return params.Count() >= 1 ? ECommandError_Ok : ECommandError_TooFewParameters;
}

ECommandError EcNeedsTwo(CParamList& params) {
  return params.Count() >= 2 ? ECommandError_Ok : ECommandError_TooFewParameters;
}

ECommandError EcClear(CParamList&) {
  EcConsole()->ClearOutput();
  return ECommandError_Ok;
}

ECommandError EcList(CParamList&) {
  EcConsole()->PrintHelp();
  return ECommandError_Ok;
}

ECommandError EcDrawGridMode(CParamList&) {
  g_EcDrawGridMode = !g_EcDrawGridMode;
  return ECommandError_Ok;
}

ECommandError EcToggleDrawMovieFrame(CParamList&) {
  EcConsole()->SetDrawMovieFrame(!EcConsole()->GetDrawMovieFrame());
  return ECommandError_Ok;
}

ECommandError EcConsoleRows(CParamList& params) {
  if (params.Count() < 1) return ECommandError_InvalidParameter;
  EcConsole()->SetRows(static_cast<std::uint32_t>(std::max(0, std::atoi(params.Text(0)))));
  return ECommandError_Ok;
}

ECommandError EcConsoleOutputMemory(CParamList& params) {
  if (params.Count() < 1) return ECommandError_InvalidParameter;
  EcConsole()->SetOutputMemory(std::max(0, std::atoi(params.Text(0))));
  return ECommandError_Ok;
}

ECommandError EcConsoleAutocompleteMode(CParamList& params) {
  if (params.Count() < 1) return ECommandError_InvalidParameter;
  EcConsole()->SetAutocompletionMode(std::atoi(params.Text(0)));
  return ECommandError_Ok;
}

ECommandError EcMacroBegin(CParamList& params) {
  if (params.Count() >= 1) EcConsole()->BeginRecording(params.Text(0));
  return ECommandError_Ok;
}

ECommandError EcMacroEnd(CParamList&) {
  EcConsole()->EndRecording();
  return ECommandError_Ok;
}

ECommandError EcMacroPlay(CParamList& params) {
  if (params.Count() >= 1) EcConsole()->PlayRecordedCommand(params.Text(0));
  return ECommandError_Ok;
}

ECommandError EcMacroList(CParamList&) {
  CEngineConsole* console = EcConsole();
  for (const auto& macro : console->GetRecordedCommands()) ConsolePrintfNoop(console, "%s", macro.m_Name.c_str());
  return ECommandError_Ok;
}

ECommandError EcMacroShow(CParamList& params) {
  CEngineConsole* console = EcConsole();
  if (params.Count() < 1) return ECommandError_Ok;
  if (const CEngineConsole::SRecordedCommand* macro = console->FindRecordedCommand(params.Text(0)))
    for (const auto& line : macro->m_Lines) ConsolePrintfNoop(console, "%s", line.c_str());
  return ECommandError_Ok;
}

ECommandError EcMacroDelete(CParamList& params) {
  if (params.Count() >= 1) EcConsole()->DeleteRecordedCommand(params.Text(0));
  return ECommandError_Ok;
}

int EcClamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

ECommandError EcShowFps(CParamList& params) {
  EcConsole()->GetFpsSettings().m_Level = params.Count() >= 1 ? EcClamp(std::atoi(params.Text(0)), 0, 5) : 2;
  return ECommandError_Ok;
}

ECommandError EcHideFps(CParamList&) {
  EcConsole()->GetFpsSettings().m_Level = 1;
  return ECommandError_Ok;
}

ECommandError EcFpsReset(CParamList&) {
  CEngineConsole::SFpsSettings& fps = EcConsole()->GetFpsSettings();
  fps.m_Level = 2;
  fps.m_Type = 2;
  fps.m_Mode = 2;
  fps.m_Samples = 10;
  fps.m_Precision = 1;
  return ECommandError_Ok;
}

ECommandError EcFpsType(CParamList& params) {
  EcConsole()->GetFpsSettings().m_Type = params.Count() >= 1 ? EcClamp(std::atoi(params.Text(0)), 0, 5) : 0;
  return ECommandError_Ok;
}

ECommandError EcFpsMode(CParamList& params) {
  EcConsole()->GetFpsSettings().m_Mode = params.Count() >= 1 ? EcClamp(std::atoi(params.Text(0)), 0, 2) : 0;
  return ECommandError_Ok;
}

ECommandError EcFpsSamples(CParamList& params) {
  EcConsole()->GetFpsSettings().m_Samples = params.Count() >= 1 ? std::atoi(params.Text(0)) : -1;
  return ECommandError_Ok;
}

ECommandError EcFpsPrecision(CParamList& params) {
  EcConsole()->GetFpsSettings().m_Precision = params.Count() >= 1 ? EcClamp(std::atoi(params.Text(0)), 0, 3) : 1;
  return ECommandError_Ok;
}

// The texture quality goes to the game's settings in use, which are then saved as changed.
void EcSetTexQuality(int quality) {
  if (CVideoSettings* video = EcVideoSettings()) {
    video->GetCurrent().SetTexQuality(quality);
    video->SetChanged(true);
  }
}

ECommandError EcTexQuality(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  static constexpr const char* kWords[] = {"low", "medium", "normal", "high"};
  const char* word = params.Text(0);
  for (int i = 0; i < 4; ++i) {
    if (strcasecmp(word, kWords[i]) == 0) {
      EcSetTexQuality(i + 2);
      return ECommandError_Ok;
    }
  }
  ConsolePrintfNoop(EcConsole(), "Invalid argument '%s'!", word);
  return ECommandError_InvalidParameter;
}

ECommandError EcVidSetTextureQuality(CParamList& params) {
  if (params.Count() < 1) return ECommandError_InvalidParameter;
  const int value = std::atoi(params.Text(0));
  EcSetTexQuality(value == 0 ? 2 : (value == 1 ? 3 : 5));
  return ECommandError_Ok;
}

ECommandError EcSentryForceCrash(CParamList& params) {
  if (params.Count() < 1) return ECommandError_InvalidParameter;
  const int type = std::atoi(params.Text(0));
  if (type < 0 || type > 2) return ECommandError_InvalidParameter;
  return ECommandError_Ok;  // no crash reporter in this build: nothing to crash through
}

ECommandError EcForceSteamdeckVisuals(CParamList& params) {
  if (params.Count() < 1) return ECommandError_InvalidParameter;
  const int value = std::atoi(params.Text(0));
  return (value == 0 || value == 1) ? ECommandError_Ok : ECommandError_InvalidParameter;
}

// Applies `set` to the game's video settings in use and marks them changed (so they are
// written back); nothing without a game.
template <typename F>
void EcVideo(F&& set) {
  if (CVideoSettings* video = EcVideoSettings()) {
    set(video->GetCurrent());
    video->SetChanged(true);
  }
}

ECommandError EcVidAsyncCompute(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetAsyncCompute(std::atoi(params.Text(0)) != 0); });
  return ECommandError_Ok;
}

ECommandError EcVidUpscaler(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetUpscaler(std::atoi(params.Text(0))); });
  return ECommandError_Ok;
}

ECommandError EcVidUpscalingMode(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetUpscalingMode(std::atoi(params.Text(0))); });
  return ECommandError_Ok;
}

ECommandError EcVidSharpness(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetSharpness(static_cast<float>(std::atof(params.Text(0)))); });
  return ECommandError_Ok;
}

ECommandError EcVidScalePostProcess(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetScalePostProcess(static_cast<float>(std::atof(params.Text(0)))); });
  return ECommandError_Ok;
}

ECommandError EcVidRaytracedAO(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetRaytracedAO(std::atoi(params.Text(0)) != 0); });
  return ECommandError_Ok;
}

ECommandError EcVidRaytracedSS(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetRaytracedSS(std::atoi(params.Text(0)) != 0); });
  return ECommandError_Ok;
}

ECommandError EcVidRaytracedLit(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetRaytracedLit(std::atoi(params.Text(0)) != 0); });
  return ECommandError_Ok;
}

ECommandError EcVidRaytracedGiDif(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetRaytracedGiDif(std::atoi(params.Text(0)) != 0); });
  return ECommandError_Ok;
}

ECommandError EcVidRaytracedGiSpc(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetRaytracedGiSpc(std::atoi(params.Text(0)) != 0); });
  return ECommandError_Ok;
}

ECommandError EcVidWindowMode(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetWindowMode(std::atoi(params.Text(0))); });
  return ECommandError_Ok;
}

ECommandError EcVidMonitorIndex(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetMonitorIndex(std::atoi(params.Text(0))); });
  return ECommandError_Ok;
}

ECommandError EcVidShadowMapSize(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetShadowMapSize(std::atoi(params.Text(0))); });
  return ECommandError_Ok;
}

ECommandError EcVidSpotShadowMapSize(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetSpotShadowMapSize(std::atoi(params.Text(0))); });
  return ECommandError_Ok;
}

ECommandError EcVidShadowsPreset(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetShadowsPreset(EcClamp(std::atoi(params.Text(0)), 0, 4)); });
  return ECommandError_Ok;
}

ECommandError EcVidFogQuality(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetFogQuality(std::atoi(params.Text(0))); });
  return ECommandError_Ok;
}

ECommandError EcVidReflectionsQuality(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetReflectionsQuality(std::atoi(params.Text(0))); });
  return ECommandError_Ok;
}

ECommandError EcVidVoxelizerReflectionsQuality(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetVoxelizerReflectionsQuality(EcClamp(std::atoi(params.Text(0)), 0, 2)); });
  return ECommandError_Ok;
}

ECommandError EcVidScreenSpaceShadows(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetScreenSpaceShadows(std::atoi(params.Text(0)) != 0); });
  return ECommandError_Ok;
}

ECommandError EcVidSpotShadowsQuality(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetSpotShadowsQuality(std::atoi(params.Text(0))); });
  return ECommandError_Ok;
}

ECommandError EcVidDRS(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetDRS(std::atoi(params.Text(0)) != 0); });
  return ECommandError_Ok;
}

ECommandError EcVidFPSLimiter(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetFPSLimiter(std::atoi(params.Text(0)) != 0); });
  return ECommandError_Ok;
}

ECommandError EcVidAmbientOcclusion(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetAmbientOcclusion(std::atoi(params.Text(0)) != 0); });
  return ECommandError_Ok;
}

ECommandError EcVidAmbientOcclusionQuality(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetAmbientOcclusionQuality(std::atoi(params.Text(0))); });
  return ECommandError_Ok;
}

ECommandError EcVidColorBlindMode(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetColorBlindMode(std::atoi(params.Text(0))); });
  return ECommandError_Ok;
}

ECommandError EcVidGpuFxQuality(CParamList& params) {
  if (params.Count() < 1) return ECommandError_InvalidParameter;
  EcVideo([&](SVideoSettings& v) { v.SetGpuFxQuality(std::atoi(params.Text(0))); });
  return ECommandError_Ok;
}

ECommandError EcVidOptSpotsCastShadow(CParamList& params) {
  if (params.Count() < 1) return ECommandError_InvalidParameter;
  EcVideo([&](SVideoSettings& v) { v.SetOptSpotsCastShadow(std::atoi(params.Text(0)) != 0); });
  return ECommandError_Ok;
}

ECommandError EcVidVoxels(CParamList& params) {
  if (params.Count() < 1) return ECommandError_InvalidParameter;
  EcVideo([&](SVideoSettings& v) { v.SetVoxels(std::atoi(params.Text(0))); });
  return ECommandError_Ok;
}

ECommandError EcVidFilmGrain(CParamList& params) {
  if (params.Count() < 1) return ECommandError_InvalidParameter;
  EcVideo([&](SVideoSettings& v) { v.SetFilmGrain(std::atoi(params.Text(0)) != 0); });
  return ECommandError_Ok;
}

ECommandError EcVidMotionBlur(CParamList& params) {
  if (params.Count() < 1) return ECommandError_InvalidParameter;
  EcVideo([&](SVideoSettings& v) { v.SetMotionBlur(std::atoi(params.Text(0)) != 0); });
  return ECommandError_Ok;
}

ECommandError EcVidMotionBlurIntensity(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetMotionBlurIntensity(static_cast<float>(std::atof(params.Text(0)))); });
  return ECommandError_Ok;
}

ECommandError EcVidLodQuality(CParamList& params) {
  if (params.Count() < 1) return ECommandError_InvalidParameter;
  EcVideo([&](SVideoSettings& v) { v.SetLodQuality(std::atoi(params.Text(0))); });
  return ECommandError_Ok;
}

ECommandError EcVidLodMultiplier(CParamList& params) {
  if (params.Count() < 1) return ECommandError_InvalidParameter;
  EcVideo([&](SVideoSettings& v) { v.SetLodMultiplier(std::atoi(params.Text(0))); });
  return ECommandError_Ok;
}

ECommandError EcVidAdditionalMipBias(CParamList& params) {
  if (params.Count() < 1) return ECommandError_InvalidParameter;
  EcVideo([&](SVideoSettings& v) { v.SetAdditionalMipBias(static_cast<float>(std::atoi(params.Text(0)))); });
  return ECommandError_Ok;
}

ECommandError EcVidBokeh(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetBokeh(std::atoi(params.Text(0)) != 0); });
  return ECommandError_Ok;
}

ECommandError EcVidSSSSQuality(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetSSSSQuality(std::atoi(params.Text(0))); });
  return ECommandError_Ok;
}

ECommandError EcVidAnisoOptOut(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetAnisoOptOut(std::atoi(params.Text(0)) == 0); });
  return ECommandError_Ok;
}

ECommandError EcVidAnisoOptMaxAnisotropy(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetAnisoOptMaxAnisotropy(std::atoi(params.Text(0))); });
  return ECommandError_Ok;
}

ECommandError EcVidExtraGameFov(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetExtraGameFov(std::atoi(params.Text(0))); });
  return ECommandError_Ok;
}

ECommandError EcVidLatencyReductionMode(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetLatencyReductionMode(EcClamp(std::atoi(params.Text(0)), 0, 5)); });
  return ECommandError_Ok;
}

ECommandError EcVidFrameGenerationMode(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetFrameGenerationMode(EcClamp(std::atoi(params.Text(0)), 0, 3)); });
  return ECommandError_Ok;
}

ECommandError EcVidFrameGenerationRatio(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetFrameGenerationRatio(std::atoi(params.Text(0))); });
  return ECommandError_Ok;
}

ECommandError EcVidHdr(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetHdr(std::atoi(params.Text(0)) != 0); });
  return ECommandError_Ok;
}

ECommandError EcVidHdrMinLuminance(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetHdrMinLuminance(static_cast<float>(std::atof(params.Text(0)))); });
  return ECommandError_Ok;
}

ECommandError EcVidHdrMidLuminance(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetHdrMidLuminance(static_cast<float>(std::atof(params.Text(0)))); });
  return ECommandError_Ok;
}

ECommandError EcVidHdrMaxLuminance(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetHdrMaxLuminance(static_cast<float>(std::atof(params.Text(0)))); });
  return ECommandError_Ok;
}

ECommandError EcVidHdrShadowLiftAmount(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetHdrShadowLiftAmount(static_cast<float>(std::atof(params.Text(0)))); });
  return ECommandError_Ok;
}

ECommandError EcVidHdrExposureScale(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetHdrExposureScale(static_cast<float>(std::atof(params.Text(0)))); });
  return ECommandError_Ok;
}

ECommandError EcVidHdrColorGamut(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetHdrColorGamut(std::atoi(params.Text(0))); });
  return ECommandError_Ok;
}

ECommandError EcVidHdrUiMaxLuminance(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetHdrUiMaxLuminance(static_cast<float>(std::atof(params.Text(0)))); });
  return ECommandError_Ok;
}

ECommandError EcVidHiZFormatRG16On(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetHiZFormatRG16On(std::atoi(params.Text(0)) != 0); });
  return ECommandError_Ok;
}

ECommandError EcVidSmartGIDownsampleFactor(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetSmartGIDownsampleFactor(std::atoi(params.Text(0))); });
  return ECommandError_Ok;
}

ECommandError EcVidSmartGIProbeFraction(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetSmartGIProbeFraction(static_cast<float>(std::atof(params.Text(0)))); });
  return ECommandError_Ok;
}

ECommandError EcVidSmartGIMaxTraceDistance(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetSmartGIMaxTraceDistance(static_cast<float>(std::atof(params.Text(0)))); });
  return ECommandError_Ok;
}

ECommandError EcVidSmartGIQuality(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) { v.SetSmartGIQuality(EcClamp(std::atoi(params.Text(0)), 0, 3)); });
  return ECommandError_Ok;
}

ECommandError EcVidVSync(CParamList& params) {
  if (params.Count() < 1) return ECommandError_TooFewParameters;
  const int value = std::atoi(params.Text(0));
  // Only the known rates; another number keeps the current one.
  if (value == 0 || value == 1 || value == 30 || value == 60) EcVideo([&](SVideoSettings& v) { v.SetFrameRate(value); });
  return ECommandError_Ok;
}

ECommandError EcVidResolution(CParamList& params) {
  if (params.Count() < 2) return ECommandError_TooFewParameters;
  EcVideo([&](SVideoSettings& v) {
    v.SetResolution(std::atoi(params.Text(0)), std::atoi(params.Text(1)), v.GetResolutionThird());
  });
  return ECommandError_Ok;
}

// Completion of "VidSet_Preset": the video level names for its first parameter.
void CompleteVideoPreset(const SCommandLineInput& input, kvl::vector<kvl::string_base<char>>& out) {
  out.clear();
  if (!input.m_Line) return;
  // Which word the caret is in: 0 is the command, 1 its first parameter.
  int word = 0;
  bool inWord = false;
  for (int i = 0; input.m_Line[i] && i < input.m_Caret; ++i) {
    const bool blank = input.m_Line[i] == ' ' || input.m_Line[i] == '\t';
    if (!blank && !inWord) ++word;
    inWord = !blank;
  }
  if (!inWord) ++word;  // the caret starts the next word
  if (word - 1 != 1) return;
  for (const char* level : {"Performance", "Quality", "Lowest", "QualityRT", "Balanced"}) out.push_back(level);
}

// Table order is registration order.
// The game's frame-pipelining request; the game's frame step applies it. Locked while the
// game's run-mode byte is not 0 (inside the editor). Always answers success.
ECommandError EcFramePipelining(CParamList& params) {
  IGame* game = IGame::GetGame();
  if (game && game->GetRunMode() == 0 && params.Count() >= 1)
    game->EnableFramePipelining(std::atoi(params.Text(0)) != 0);
  return ECommandError_Ok;
}

const SEngineCommand kEngineCommands[] = {
    {"DumpVectorStats", kEcNone, "Dump kvl::vector stats", &EcStandIn},
    {"DumpPVCStats", kEcNone, "Dump Prefab Value Container statistics", &EcStandIn},
    {"FindPrefab", kEcString, "Find prefab", &EcStandIn},
    {"FindByGuid", kEcString, "Find by GUID", &EcStandIn},
    {"FindMesh", kEcString, "Find mesh", &EcStandIn},
    {"FindPrefabInRegion", kEcStringString, "Find prefab in specified Region", &EcStandIn},
    {"FindMeshInRegion", kEcStringString, "Find mesh in specified Region", &EcStandIn},
    {"FindPrefabWithPreset", kEcStringString, "Find prefab with specified preset", &EcStandIn},
    {"FindPrefabWithValues", kEcStringString, "Find prefab with specified fields values", &EcStandIn},
    {"DumpPrivateObjectsRTTI", kEcString, "Dumps rtti into a file", &EcStandIn},
    {"DrawGridMode", kEcNone, "", &EcDrawGridMode},
    {"ReloadAllTexts", kEcNone, "", &EcStandIn},
    {"MTRender", kEcNone, "", &EcStandIn},
    {"SkipRenderToggle", kEcNone, "", &EcStandIn},
    {"heapsum", kEcNone, "", &EcStandIn},
    {"clear", kEcNone, "", &EcClear},
    {"list", kEcNone, "", &EcList},
    {"dumpstart", kEcNone, "", &EcStandIn},
    {"dumpend", kEcNone, "", &EcStandIn},
    {"RAPICmd", kEcString, "", &EcStandIn},
    {"DumpExpressionVariables", kEcNone, "", &EcStandIn},
    {"DumpTextures", kEcString, "DumpAllTextures - arguments: <sort:[size|name|format|height|source]>", &EcStandIn},
    {"DumpTexturesOnly", kEcString, "DumpTexturesOnly (without render-targets) - arguments: <sort:[size|name|format|height|source]>", &EcStandIn},
    {"DumpTexturesOnlyEx", kEcStringStringInt, "DumpTexturesToFile - arguments: <sort:[size|name|format|height|source]> <ext+|*> <presence:[0=all|1=loaded|2=loaded w/o streaming]>", &EcStandIn},
    {"DumpTexturesRenderable", kEcString, "DumpTexturesRenderable (render-targets) -- arguments: <sort:[size|name|format|height|source]>", &EcStandIn},
    {"DumpTexToFile", kEcString, "", &EcStandIn},
    {"DumpMeshes", kEcNone, "Dumps meshes info", &EcStandIn},
    {"DumpMeshesStart", kEcNone, "Dumps meshes info and creates a snapshot point. Next DumpMeshes* will also dump delta info from the snapshot.", &EcStandIn},
    {"DumpMeshesStop", kEcNone, "Removes the snapshot point. No more delta info from now on.", &EcStandIn},
    {"DumpHumanAIPresetsAndModels", kEcNone, "", &EcStandIn},
    {"DumpPPBuffers", kEcNone, "", &EcStandIn},
    {"DumpPPBuffersEx", kEcNone, "", &EcStandIn},
    {"DumpLightsInfo", kEcNone, "", &EcStandIn},
    {"DumpEnvprobesInfo", kEcNone, "", &EcStandIn},
    {"ReloadEnvprobes", kEcNone, "", &EcStandIn},
    {"ReloadVoxelizer", kEcNone, "", &EcStandIn},
    {"DumpPPBuffersInfo", kEcNone, "", &EcStandIn},
    {"DumpPPBuffersInfoToFile", kEcNone, "", &EcStandIn},
    {"CaptureGPUFrame", kEcNone, "", &EcStandIn},
    {"ScheduleCaptureGPUFrames", kEcIntInt, "", &EcNeedsTwo},
    {"ReloadVoxels", kEcNone, "", &EcStandIn},
    {"ReloadPPFX", kEcNone, "", &EcStandIn},
    {"ValidatePPFX", kEcNone, "", &EcStandIn},
    {"DebugPPFX", kEcInt, "", &EcStandIn},
    {"DelayedWaitForUavs", kEcInt, "", &EcStandIn},
    {"GpuFxDump", kEcNone, "Dumps GPUFX statistics", &EcStandIn},
    {"GpuFxTexDump", kEcString, "Dumps GPUFX texture array stats. Sort by: [nam]e, [tex]tures, [sli]des, [ins]tances, [seq]uences", &EcStandIn},
    {"GpuFxAllTextureDump", kEcNone, "Dump usage of all textures for GpuFx", &EcStandIn},
    {"GpuFxClear", kEcNone, "Removes all existing particles", &EcStandIn},
    {"GpuFxShowSequenceRoots", kEcInt, "1 - show position of every sequence, 0 - default", &EcStandIn},
    {"GpuFxShowResidentEmitterRoots", kEcInt, "1 - shows position of every emitter, 0 - default", &EcStandIn},
    {"GpuFxShowNonResidentEmitterRoots", kEcInt, "1 - shows position of every evicted emitter, 0 - default", &EcStandIn},
    {"GpuFxShowTrailsDbg", kEcInt, "1 - show trails dbg info, 0 - default", &EcStandIn},
    {"GpuFxShowMeshFxRoots", kEcInt, "1 - show positions of every meshfx, 0 - default", &EcStandIn},
    {"GpuFxShowAudioFxRoots", kEcInt, "1 - show positions of every meshfx, 0 - default", &EcStandIn},
    {"GpuFxShowImpulsesDbg", kEcInt, "1 - show impulses dbg info, 0 - default", &EcStandIn},
    {"GpuFxSimEnabled", kEcInt, "0 - stops simulation and emission, 1 - default", &EcStandIn},
    {"GpuFxRenderMode", kEcInt, "0 - debug mode, 1 - no lit mode, 2 - vs lit mode, 3 - ps lit mode, 4 - ps lit mode+", &EcStandIn},
    {"GpuFxMultithreading", kEcInt, "0 - disabled, 1 - default", &EcStandIn},
    {"GpuFxMtGranuality", kEcInt, "min=32", &EcStandIn},
    {"GpuFxSpawnLimitPerFrame", kEcInt, "max number of sequences to spawn per frame", &EcStandIn},
    {"GpuFxNoWeatherFxes", kEcInt, "1 - block weather fxes, 0 - allow  (default)", &EcStandIn},
    {"GpuFxOverrideVisRange", kEcInt, ">= 0 - off, 1 - override value for distance in meters", &EcStandIn},
    {"GpuFxMaxDeltaTime", kEcFloat, "max delta time", &EcStandIn},
    {"GpuFxDebugPreset", kEcInt, "0 - default, 1 - use debug features, 2 - use more features", &EcStandIn},
    {"GpuFxAreaSpawningLod", kEcInt, "3 - default (3 biggest lods only), 1 - only biggest lod, 9999 - all lods created by artist", &EcStandIn},
    {"DumpPlayingSounds", kEcNone, "", &EcStandIn},
    {"DumpUpdatingSounds", kEcNone, "", &EcStandIn},
    {"Quit", kEcNone, "", &EcStandIn},
    {"TrackIOTimes", kEcFloat, "Enable tracking of I/O read operations taking longer than specified number of miliseconds, track all operations using value of 0, disable by specifying negative value (eg. -1)", &EcStandIn},
    {"ToggleDrawMovieFrame", kEcNone, "", &EcToggleDrawMovieFrame},
    {"ResPackInfo", kEcNone, "", &EcStandIn},
    {"ObjectsStats", kEcNone, "", &EcStandIn},
    {"ReloadTextures", kEcString, "", &EcStandIn},
    {"cloth.ReloadClothSettingsScript", kEcNone, "Reload script with global cloth settings", &EcStandIn},
    {"TestLoadSomeMeshes", kEcNone, "", &EcStandIn},
    {"LoadDynamicPatchRpack", kEcString, "Load any rpack in a DynamicPatch mode", &EcStandIn},
    {"UnloadDynamicPatchRpack", kEcString, "Unload previously loaded rpack in DynamicPatch mode", &EcStandIn},
    {".begin", kEcString, "", &EcMacroBegin},
    {".end", kEcNone, "", &EcMacroEnd},
    {".play", kEcString, "", &EcMacroPlay},
    {".run", kEcString, "", &EcMacroPlay},
    {".list", kEcNone, "", &EcMacroList},
    {".show", kEcString, "", &EcMacroShow},
    {".delete", kEcString, "", &EcMacroDelete},
    {"ShowFPS", kEcInt, "", &EcShowFps},
    {"HideFPS", kEcNone, "", &EcHideFps},
    {"fps_Show", kEcInt, "", &EcShowFps},
    {"fps_Hide", kEcNone, "", &EcHideFps},
    {"fps_Reset", kEcNone, "", &EcFpsReset},
    {"fps_Type", kEcInt, "", &EcFpsType},
    {"fps_Mode", kEcInt, "0 - last, 1 - average, 2 - worst", &EcFpsMode},
    {"fps_Samples", kEcInt, "", &EcFpsSamples},
    {"fps_Precision", kEcInt, "", &EcFpsPrecision},
    {"EvictStreamingTextures", kEcNone, "", &EcStandIn},
    {"SetStreamingMipCountLimit", kEcInt, "", &EcStandIn},
    {"SetStreamingTexturesMemLimitMB", kEcInt, "", &EcStandIn},
    {"ToggleFullMipChainTextureStreaming", kEcNone, "Toggle between loading whole mip-chain or fine-grained mip-levels set", &EcStandIn},
    {"ResMan.DumpStreamOps", kEcNone, "Dump information about active (allocated) StreamOp handles", &EcStandIn},
    {"TexQuality", kEcString, "texture quality: low, medium, normal, high", &EcTexQuality},
    {"EnableTextureRecording", kEcInt, "", &EcStandIn},
    {"ShowStreamedTexturesLog", kEcNone, "", &EcStandIn},
    {"TextureStreamingDebugToggle", kEcNone, "Output texture streaming traffic to debug console", &EcStandIn},
    {"FramePipelining", kEcInt, "", &EcFramePipelining},
    {"DumpVideoMem", kEcNone, "", &EcStandIn},
    {"DumpVideoMemToFile", kEcNone, "", &EcStandIn},
    {"DumpSurfaces", kEcNone, "", &EcStandIn},
    {"ConsoleRows", kEcInt, "", &EcConsoleRows},
    {"ConsoleOutputMemory", kEcInt, "", &EcConsoleOutputMemory},
    {"ConsoleAutocompleteMode", kEcInt, "", &EcConsoleAutocompleteMode},
    {"IOCancel", kEcInt, "0 - disabled, 1 - enabled", &EcStandIn},
    {"SaveStreamedTexturesLog", kEcNone, "", &EcStandIn},
    {"ChangeVisRange", kEcFloatFloat, "", &EcNeedsTwo},
    {"rastocc_Distance", kEcInt, "", &EcNeedsOne},
    {"DumpPerfInfo", kEcNone, "", &EcStandIn},
    {"VidSet_Preset", kEcString, "Apply video preset", &EcNeedsOne},
    {"VidSet_ClearOverrides", kEcNone, "", &EcStandIn},
    {"VidSet_EnableOverride", kEcFloatBare, "", &EcNeedsOne},
    {"VidSet_DisableOverride", kEcFloatBare, "", &EcNeedsOne},
    {"VidSet_Dump", kEcNone, "", &EcStandIn},
    {"VidSet_AsyncCompute", kEcInt, "0 - off, 1 - on", &EcVidAsyncCompute},
    {"VidSet_Resolution", kEcIntInt, "", &EcVidResolution},
    {"VidSet_Upscaler", kEcInt, "0=TAAU, 1=DLSS; 2=FSR2, 3=FSR3, 4=XeSS", &EcVidUpscaler},
    {"VidSet_Upscaling", kEcInt, "0 - perf, 1 - balanced, 2 - quality, 3 - native", &EcVidUpscalingMode},
    {"VidSet_Sharpness", kEcFloat, "normalized sharpness value 0-1", &EcVidSharpness},
    {"VidSet_ScalePostProcess", kEcFloat, "resolution scale for post processing (0.1 - 1)", &EcVidScalePostProcess},
    {"VidSet_RTAO", kEcInt, "0 - off, 1 - on", &EcVidRaytracedAO},
    {"VidSet_RTSS", kEcInt, "0 - off, 1 - on", &EcVidRaytracedSS},
    {"VidSet_RTLit", kEcInt, "0 - off, 1 - on", &EcVidRaytracedLit},
    {"VidSet_RTGiDif", kEcInt, "0 - off, 1 - on", &EcVidRaytracedGiDif},
    {"VidSet_RTGiSpc", kEcInt, "0 - off, 1 - on", &EcVidRaytracedGiSpc},
    {"VidSet_VSync", kEcInt, "0 - off, 1 - on", &EcVidVSync},
    {"VidSet_WindowMode", kEcInt, "", &EcVidWindowMode},
    {"VidSet_MonitorIndex", kEcInt, "", &EcVidMonitorIndex},
    {"VidSet_ShadowmapSize", kEcInt, "", &EcVidShadowMapSize},
    {"VidSet_SpotShadowmapSize", kEcInt, "", &EcVidSpotShadowMapSize},
    {"VidSet_ShadowsQuality", kEcInt, "0 - PCF, 1 - PCSS low, 2 - PCSS med, 3 - PCSS high, 4 - RT", &EcVidShadowsPreset},
    {"VidSet_FogQuality", kEcInt, "0 - low, 1 - med, 2 - high", &EcVidFogQuality},
    {"VidSet_ReflectionsQuality", kEcInt, "0 - low, 1 - med, 2 - high, 3 - stochastic", &EcVidReflectionsQuality},
    {"VidSet_VoxelizerReflectionsQuality", kEcInt, "0 - off, 1 - low (half res), 2 - high (full res)", &EcVidVoxelizerReflectionsQuality},
    {"VidSet_ScreenSpaceShadows", kEcInt, "0 - off, 1 - on", &EcVidScreenSpaceShadows},
    {"VidSet_SpotShadowsQuality", kEcInt, "0 - low, 1 - med, 2 - high", &EcVidSpotShadowsQuality},
    {"VidSet_DRS", kEcInt, "", &EcVidDRS},
    {"VidSet_DRSMode", kEcInt, "-1 auto controll, 0 - native, 1 - one step lower, 2 - ...", &EcStandIn},
    {"VidSet_DRSModeWithCapture", kEcIntInt, "-1 auto controll, 0 - native, 1 - one step lower, 2 - ..., num frames to campture", &EcNeedsTwo},
    {"VidSet_DRSTargetFPS", kEcInt, ">=1 override, otherwise - video settings", &EcStandIn},
    {"VidSet_FPSLimiter", kEcInt, "", &EcVidFPSLimiter},
    {"VidSet_FPSLimiterTargetFPS", kEcInt, "<=0 disabled, >=1 FPS limit", &EcStandIn},
    {"VidSet_FPSLimiterLowLatency", kEcInt, ">=1 override, otherwise - automatic", &EcStandIn},
    {"VidSet_AmbientOcclusion", kEcInt, "0 - disabled, 1 - enabled", &EcVidAmbientOcclusion},
    {"VidSet_AmbientOcclusionQuality", kEcInt, "0 - low, 1 - med, 2 - high, 3 - debug", &EcVidAmbientOcclusionQuality},
    {"VidSet_ColorBlindMode", kEcInt, "0 - none, 1 - protanopia, 2 - deuteranopia, 3 - tritanopia", &EcVidColorBlindMode},
    {"VidSet_GpuFxQuality", kEcInt, "0 - low, 1 - high", &EcVidGpuFxQuality},
    {"VidSet_OptimizedSpotShadows", kEcInt, "0 - disabled, 1 - enabled", &EcVidOptSpotsCastShadow},
    {"VidSet_Voxels", kEcInt, "0 - none, 1 - low, 2 - medium, 3 - high, 4 - max", &EcVidVoxels},
    {"VidSet_FilmGrain", kEcInt, "0 - off, 1 - on", &EcVidFilmGrain},
    {"VidSet_MotionBlur", kEcInt, "0 - off, 1 - on", &EcVidMotionBlur},
    {"VidSet_MotionBlurIntensity", kEcFloat, "0 - min, 1 - max", &EcVidMotionBlurIntensity},
    {"VidSet_LodQuality", kEcInt, "0 - low, 1 - high", &EcVidLodQuality},
    {"VidSet_LodMultiplier", kEcInt, "100 - default (%)", &EcVidLodMultiplier},
    {"VidSet_TextureQuality", kEcInt, "0 - low, 1 - medium, 2 - normal, 3 - high", &EcVidSetTextureQuality},
    {"VidSet_AdditionalMipBias", kEcInt, "", &EcVidAdditionalMipBias},
    {"VidSet_Bokeh", kEcInt, "0 - off, 1 - on", &EcVidBokeh},
    {"VidSet_SSSSQuality", kEcInt, "0 - low, 1 - med, 2 - high", &EcVidSSSSQuality},
    {"VidSet_AnisoOpt", kEcInt, "Anisotropic filter on some materials: 0 - disabled, 1 - enabled", &EcVidAnisoOptOut},
    {"VidSet_AnisoOptMaxAniso", kEcInt, "Set max anisotropy for aniso opt samplers: values 1, 2, 4, 8 or 16", &EcVidAnisoOptMaxAnisotropy},
    {"VidSet_ExtraFOV", kEcInt, "x - additional fov in degrees (default range is: -10 to 20)", &EcVidExtraGameFov},
    {"VidSet_LatencyReduction", kEcInt, "0 - off, 1 - reflex on, 2 - reflex on + boost, 4 - xell on, 5 - xell on + boost", &EcVidLatencyReductionMode},
    {"VidSet_FrameGeneration", kEcInt, "0 - off, 1 - dlssg, 2 - fsr3_fg, 3 - xess_fg", &EcVidFrameGenerationMode},
    {"VidSet_FrameGenerationRatio", kEcInt, "frames if multiframe generation supported", &EcVidFrameGenerationRatio},
    {"VidSet_VSM", kEcInt, "0 - off, 1 - on", &EcStandIn},
    {"VidSet_HDR", kEcInt, "0 - off, 1 - on", &EcVidHdr},
    {"VidSet_HDRMinLuminance", kEcFloat, "Set ACES tonemapper output min luminance", &EcVidHdrMinLuminance},
    {"VidSet_HDRMidLuminance", kEcFloat, "Set ACES tonemapper output mid luminance", &EcVidHdrMidLuminance},
    {"VidSet_HDRMaxLuminance", kEcFloat, "Set ACES tonemapper output max luminance", &EcVidHdrMaxLuminance},
    {"VidSet_HDRShadowLiftAmount", kEcFloat, "", &EcVidHdrShadowLiftAmount},
    {"VidSet_HDRExposureScale", kEcFloat, "", &EcVidHdrExposureScale},
    {"VidSet_HDRColorGamut", kEcInt, "Set HDR pipeline output color gamut: 0 - sRGB, 1 - P3, 2 - BT.2020", &EcVidHdrColorGamut},
    {"VidSet_HDRUiMaxLuminance", kEcFloat, "Set UI luminance scale factor in HDR pipeline", &EcVidHdrUiMaxLuminance},
    {"VidSet_AltScene", kEcInt, "0 - off, 1 - on", &EcStandIn},
    {"VidSet_HiZFormatRG16", kEcInt, "0 - off, 1 - on", &EcVidHiZFormatRG16On},
    {"VidSet_SmartGIDownsampleFactor", kEcInt, "32 - low, 16 - high", &EcVidSmartGIDownsampleFactor},
    {"VidSet_SmartGIProbeFraction", kEcFloat, "0.0 - low, 0.5 - high", &EcVidSmartGIProbeFraction},
    {"VidSet_SmartGIMaxTraceDistance", kEcFloat, "12 - low, 24 - high", &EcVidSmartGIMaxTraceDistance},
    {"VidSet_SmartGIQuality", kEcFloat, "0 - very low, 1 - low, 2 - meduim, 3 - high", &EcVidSmartGIQuality},
    {"SetJobManSpinCount", kEcInt, "number of spins until worker thread will go to sleep", &EcStandIn},
    {"SetVSMFeedbackMode", kEcInt, "0 - texture, 1 - sampler feedback", &EcStandIn},
    {"GILDump", kEcNone, "Dumps GIL statistics", &EcStandIn},
    {"SetFogVersion", kEcInt, "1 - old, 2 - new", &EcStandIn},
    {"SmartGI", kEcInt, "0 - off, 1 - on", &EcStandIn},
    {"ForceUnlockInputProcessing", kEcNone, "", &EcStandIn},
    {"sentry.force_crash", kEcInt, "0 - fastfail, 1 - fatal, 2 - stack_overflow", &EcSentryForceCrash},
    {"ForceSteamdeckVisuals", kEcInt, "0 - false, 1 - true", &EcForceSteamdeckVisuals},
    {"PreloadPSOs", kEcNone, "", &EcStandIn},
};

}  // namespace

void RegisterEngineConsoleCommands(CEngineConsole* console) {
  if (!console) return;
  // Shared one-parameter records; the override setters declare a float without default.
  static const SCommandParam kString(EVariable_String, "");
  static const SCommandParam kInt(EVariable_Int, "1");
  static const SCommandParam kFloat(EVariable_Float, "-1");
  static const SCommandParam kFloatBare[] = {SCommandParam(EVariable_Float, "")};
  static const SCommandParam kStringString[] = {SCommandParam(EVariable_String, ""), SCommandParam(EVariable_String, "")};
  static const SCommandParam kStringStringInt[] = {SCommandParam(EVariable_String, ""),
                                                   SCommandParam(EVariable_String, ""), SCommandParam(EVariable_Int, "")};
  static const SCommandParam kIntInt[] = {SCommandParam(EVariable_Int, ""), SCommandParam(EVariable_Int, "")};
  static const SCommandParam kFloatFloat[] = {SCommandParam(EVariable_Float, ""), SCommandParam(EVariable_Float, "")};
  for (const SEngineCommand& command : kEngineCommands) {
    const SCommandParam* params = nullptr;
    int count = 1;
    switch (command.m_Params) {
      case kEcNone: count = 0; break;
      case kEcString: params = &kString; break;
      case kEcInt: params = &kInt; break;
      case kEcFloat: params = &kFloat; break;
      case kEcFloatBare: params = kFloatBare; break;
      case kEcStringString: params = kStringString; count = 2; break;
      case kEcStringStringInt: params = kStringStringInt; count = 3; break;
      case kEcIntInt: params = kIntInt; count = 2; break;
      case kEcFloatFloat: params = kFloatFloat; count = 2; break;
    }
    const kvl::lstring help{command.m_Help, static_cast<std::uint32_t>(std::strlen(command.m_Help))};
    const bool preset = std::strcmp(command.m_Name, "VidSet_Preset") == 0;
    console->RegisterCommand(command.m_Callback, command.m_Name, params, count, help,
                             preset ? &CompleteVideoPreset : &ParamHelpCallbackDefault, nullptr);
  }
}
