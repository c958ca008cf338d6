#pragma once
// The renderer's video settings record, reduced to what the game object builds at start and
// stores between runs: one record per quality profile, filled from the renderer's defaults
// with the command line's overrides applied, plus the values the stored-settings migration
// touches. The other settings join with the video settings code.
#include <cstdint>

namespace fs {
class ifile;
}

// Video options given on the command line; they win over a profile's defaults.
struct SVideoSettingsCmdLine {
  SVideoSettingsCmdLine() = default;
};

struct SVideoSettings {
  static constexpr std::int32_t kNoProfile = -1;
  // Version of the stored settings this build writes.
  static constexpr std::int32_t kCurrentVersion = 3;

  SVideoSettings() = default;

  // Fills the record with the defaults of `profile` (an EVideoLevel value: 0 Performance,
  // 1 Balanced, 2 Quality, 3 HiRes, 5 QualityRT, 6 Lowest), then applies `cmdLine`. The
  // stored version is kept.
  void LoadDefaults(std::int32_t profile, const SVideoSettingsCmdLine& cmdLine) {
    static_cast<void>(cmdLine);
    m_Profile = profile;
    m_Upscaler = 0;
    m_Sharpness = 0.f;
    m_HdrMinLuminance = 0.f;
    m_HdrMaxLuminance = 0.f;
    m_HdrLuminanceInitialized = false;
    m_TexQuality = 4;
  }
  // The profile whose defaults the record holds; kNoProfile before LoadDefaults.
  std::int32_t GetProfile() const { return m_Profile; }

  // Reads a stored settings script; false (record unchanged) when the file is missing or
  // does not parse. Unknown statements are skipped.
  bool Load(const char* path);
  // Writes the record as a settings script, option declarations first when `header`.
  // False when a write failed.
  bool Save(fs::ifile& file, bool header) const;
  // Brings out-of-range values back into range (sharpness 0..1, luminances not negative).
  void SanityCheck(bool editor);

  // Texture quality: 2 low, 3 medium, 4 normal, 5 high.
  void SetTexQuality(std::int32_t quality) { m_TexQuality = quality; }
  std::int32_t GetTexQuality() const { return m_TexQuality; }
  void SetSecondaryWindowOn(bool on) { m_SecondaryWindowOn = on; }
  bool IsSecondaryWindowOn() const { return m_SecondaryWindowOn; }

  // --- The options the console's video commands set.
  void SetAsyncCompute(bool v) { m_AsyncCompute = v; }
  bool GetAsyncCompute() const { return m_AsyncCompute; }
  void SetUpscaler(std::int32_t v) { m_Upscaler = v; }
  std::int32_t GetUpscaler() const { return m_Upscaler; }
  void SetUpscalingMode(std::int32_t v) { m_UpscalingMode = v; }
  std::int32_t GetUpscalingMode() const { return m_UpscalingMode; }
  void SetSharpness(float v) { m_Sharpness = v; }
  float GetSharpness() const { return m_Sharpness; }
  void SetScalePostProcess(float v) { m_ScalePostProcess = v; }
  float GetScalePostProcess() const { return m_ScalePostProcess; }
  // The 3D render scale (0.1..1; full resolution after construction).
  float GetScale3D() const { return m_Scale3D; }
  void SetRaytracedAO(bool v) { m_RaytracedAO = v; }
  bool GetRaytracedAO() const { return m_RaytracedAO; }
  void SetRaytracedSS(bool v) { m_RaytracedSS = v; }
  bool GetRaytracedSS() const { return m_RaytracedSS; }
  void SetRaytracedLit(bool v) { m_RaytracedLit = v; }
  bool GetRaytracedLit() const { return m_RaytracedLit; }
  void SetRaytracedGiDif(bool v) { m_RaytracedGiDif = v; }
  bool GetRaytracedGiDif() const { return m_RaytracedGiDif; }
  void SetRaytracedGiSpc(bool v) { m_RaytracedGiSpc = v; }
  bool GetRaytracedGiSpc() const { return m_RaytracedGiSpc; }
  void SetWindowMode(std::int32_t v) { m_WindowMode = v; }
  std::int32_t GetWindowMode() const { return m_WindowMode; }
  // Window place relative to the current monitor's top-left corner, in pixels.
  void SetWindowOffset(std::int32_t x, std::int32_t y) {
    m_WindowOffsetX = x;
    m_WindowOffsetY = y;
  }
  std::int32_t GetWindowOffsetX() const { return m_WindowOffsetX; }
  std::int32_t GetWindowOffsetY() const { return m_WindowOffsetY; }
  void SetMonitorIndex(std::int32_t v) { m_MonitorIndex = v; }
  std::int32_t GetMonitorIndex() const { return m_MonitorIndex; }
  void SetShadowMapSize(std::int32_t v) { m_ShadowMapSize = v; }
  std::int32_t GetShadowMapSize() const { return m_ShadowMapSize; }
  void SetSpotShadowMapSize(std::int32_t v) { m_SpotShadowMapSize = v; }
  std::int32_t GetSpotShadowMapSize() const { return m_SpotShadowMapSize; }
  void SetShadowsPreset(std::int32_t v) { m_ShadowsPreset = v; }
  std::int32_t GetShadowsPreset() const { return m_ShadowsPreset; }
  void SetFogQuality(std::int32_t v) { m_FogQuality = v; }
  std::int32_t GetFogQuality() const { return m_FogQuality; }
  void SetReflectionsQuality(std::int32_t v) { m_ReflectionsQuality = v; }
  std::int32_t GetReflectionsQuality() const { return m_ReflectionsQuality; }
  void SetVoxelizerReflectionsQuality(std::int32_t v) { m_VoxelizerReflectionsQuality = v; }
  std::int32_t GetVoxelizerReflectionsQuality() const { return m_VoxelizerReflectionsQuality; }
  void SetScreenSpaceShadows(bool v) { m_ScreenSpaceShadows = v; }
  bool GetScreenSpaceShadows() const { return m_ScreenSpaceShadows; }
  void SetSpotShadowsQuality(std::int32_t v) { m_SpotShadowsQuality = v; }
  std::int32_t GetSpotShadowsQuality() const { return m_SpotShadowsQuality; }
  void SetDRS(bool v) { m_DRS = v; }
  bool GetDRS() const { return m_DRS; }
  void SetFPSLimiter(bool v) { m_FPSLimiter = v; }
  bool GetFPSLimiter() const { return m_FPSLimiter; }
  void SetAmbientOcclusion(bool v) { m_AmbientOcclusion = v; }
  bool GetAmbientOcclusion() const { return m_AmbientOcclusion; }
  void SetAmbientOcclusionQuality(std::int32_t v) { m_AmbientOcclusionQuality = v; }
  std::int32_t GetAmbientOcclusionQuality() const { return m_AmbientOcclusionQuality; }
  void SetColorBlindMode(std::int32_t v) { m_ColorBlindMode = v; }
  std::int32_t GetColorBlindMode() const { return m_ColorBlindMode; }
  void SetGpuFxQuality(std::int32_t v) { m_GpuFxQuality = v; }
  std::int32_t GetGpuFxQuality() const { return m_GpuFxQuality; }
  void SetOptSpotsCastShadow(bool v) { m_OptSpotsCastShadow = v; }
  bool GetOptSpotsCastShadow() const { return m_OptSpotsCastShadow; }
  void SetVoxels(std::int32_t v) { m_Voxels = v; }
  std::int32_t GetVoxels() const { return m_Voxels; }
  void SetFilmGrain(bool v) { m_FilmGrain = v; }
  bool GetFilmGrain() const { return m_FilmGrain; }
  void SetMotionBlur(bool v) { m_MotionBlur = v; }
  bool GetMotionBlur() const { return m_MotionBlur; }
  void SetMotionBlurIntensity(float v) { m_MotionBlurIntensity = v; }
  float GetMotionBlurIntensity() const { return m_MotionBlurIntensity; }
  void SetLodQuality(std::int32_t v) { m_LodQuality = v; }
  std::int32_t GetLodQuality() const { return m_LodQuality; }
  void SetLodMultiplier(std::int32_t v) { m_LodMultiplier = v; }
  std::int32_t GetLodMultiplier() const { return m_LodMultiplier; }
  void SetAdditionalMipBias(float v) { m_AdditionalMipBias = v; }
  float GetAdditionalMipBias() const { return m_AdditionalMipBias; }
  void SetBokeh(bool v) { m_Bokeh = v; }
  bool GetBokeh() const { return m_Bokeh; }
  void SetSSSSQuality(std::int32_t v) { m_SSSSQuality = v; }
  std::int32_t GetSSSSQuality() const { return m_SSSSQuality; }
  void SetAnisoOptOut(bool v) { m_AnisoOptOut = v; }
  bool GetAnisoOptOut() const { return m_AnisoOptOut; }
  void SetAnisoOptMaxAnisotropy(std::int32_t v) { m_AnisoOptMaxAnisotropy = v; }
  std::int32_t GetAnisoOptMaxAnisotropy() const { return m_AnisoOptMaxAnisotropy; }
  void SetExtraGameFov(std::int32_t v) { m_ExtraGameFov = v; }
  std::int32_t GetExtraGameFov() const { return m_ExtraGameFov; }
  void SetLatencyReductionMode(std::int32_t v) { m_LatencyReductionMode = v; }
  std::int32_t GetLatencyReductionMode() const { return m_LatencyReductionMode; }
  void SetFrameGenerationMode(std::int32_t v) { m_FrameGenerationMode = v; }
  std::int32_t GetFrameGenerationMode() const { return m_FrameGenerationMode; }
  void SetFrameGenerationRatio(std::int32_t v) { m_FrameGenerationRatio = v; }
  std::int32_t GetFrameGenerationRatio() const { return m_FrameGenerationRatio; }
  void SetHdr(bool v) { m_Hdr = v; }
  bool GetHdr() const { return m_Hdr; }
  void SetHdrMinLuminance(float v) { m_HdrMinLuminance = v; }
  float GetHdrMinLuminance() const { return m_HdrMinLuminance; }
  void SetHdrMidLuminance(float v) { m_HdrMidLuminance = v; }
  float GetHdrMidLuminance() const { return m_HdrMidLuminance; }
  void SetHdrMaxLuminance(float v) { m_HdrMaxLuminance = v; }
  float GetHdrMaxLuminance() const { return m_HdrMaxLuminance; }
  void SetHdrShadowLiftAmount(float v) { m_HdrShadowLiftAmount = v; }
  float GetHdrShadowLiftAmount() const { return m_HdrShadowLiftAmount; }
  void SetHdrExposureScale(float v) { m_HdrExposureScale = v; }
  float GetHdrExposureScale() const { return m_HdrExposureScale; }
  void SetHdrColorGamut(std::int32_t v) { m_HdrColorGamut = v; }
  std::int32_t GetHdrColorGamut() const { return m_HdrColorGamut; }
  void SetHdrUiMaxLuminance(float v) { m_HdrUiMaxLuminance = v; }
  float GetHdrUiMaxLuminance() const { return m_HdrUiMaxLuminance; }
  void SetHiZFormatRG16On(bool v) { m_HiZFormatRG16On = v; }
  bool GetHiZFormatRG16On() const { return m_HiZFormatRG16On; }
  void SetSmartGIDownsampleFactor(std::int32_t v) { m_SmartGIDownsampleFactor = v; }
  std::int32_t GetSmartGIDownsampleFactor() const { return m_SmartGIDownsampleFactor; }
  void SetSmartGIProbeFraction(float v) { m_SmartGIProbeFraction = v; }
  float GetSmartGIProbeFraction() const { return m_SmartGIProbeFraction; }
  void SetSmartGIMaxTraceDistance(float v) { m_SmartGIMaxTraceDistance = v; }
  float GetSmartGIMaxTraceDistance() const { return m_SmartGIMaxTraceDistance; }
  void SetSmartGIQuality(std::int32_t v) { m_SmartGIQuality = v; }
  std::int32_t GetSmartGIQuality() const { return m_SmartGIQuality; }
  void SetFrameRate(std::int32_t v) { m_FrameRate = v; }
  std::int32_t GetFrameRate() const { return m_FrameRate; }
  // Width and height; the third value (refresh) stays as given.
  void SetResolution(std::int32_t width, std::int32_t height, std::int32_t third) {
    m_ResolutionWidth = width;
    m_ResolutionHeight = height;
    m_ResolutionThird = third;
  }
  std::int32_t GetResolutionWidth() const { return m_ResolutionWidth; }
  std::int32_t GetResolutionHeight() const { return m_ResolutionHeight; }
  std::int32_t GetResolutionThird() const { return m_ResolutionThird; }

  std::int32_t m_Version = 0;
  std::int32_t m_Upscaler = 0;  // 0 TAAU, 1 DLSS, 2 FSR2, 3 FSR3, 4 XeSS
  float m_Sharpness = 0.f;      // 0..1
  float m_HdrMinLuminance = 0.f;
  float m_HdrMaxLuminance = 0.f;
  bool m_HdrLuminanceInitialized = false;
  std::int32_t m_TexQuality = 4;
  bool m_SecondaryWindowOn = false;
  bool m_AsyncCompute = false;
  std::int32_t m_UpscalingMode = 0;
  // Both scales start at full resolution: a scale of 0 would render nothing.
  float m_ScalePostProcess = 1.f;
  float m_Scale3D = 1.f;
  bool m_RaytracedAO = false;
  bool m_RaytracedSS = false;
  bool m_RaytracedLit = false;
  bool m_RaytracedGiDif = false;
  bool m_RaytracedGiSpc = false;
  std::int32_t m_WindowMode = 0;
  std::int32_t m_MonitorIndex = 0;
  std::int32_t m_ShadowMapSize = 0;
  std::int32_t m_SpotShadowMapSize = 0;
  std::int32_t m_ShadowsPreset = 0;
  std::int32_t m_FogQuality = 0;
  std::int32_t m_ReflectionsQuality = 0;
  std::int32_t m_VoxelizerReflectionsQuality = 0;
  bool m_ScreenSpaceShadows = false;
  std::int32_t m_SpotShadowsQuality = 0;
  bool m_DRS = false;
  bool m_FPSLimiter = false;
  bool m_AmbientOcclusion = false;
  std::int32_t m_AmbientOcclusionQuality = 0;
  std::int32_t m_ColorBlindMode = 0;
  std::int32_t m_GpuFxQuality = 0;
  bool m_OptSpotsCastShadow = false;
  std::int32_t m_Voxels = 0;
  bool m_FilmGrain = false;
  bool m_MotionBlur = false;
  float m_MotionBlurIntensity = 0.f;
  std::int32_t m_LodQuality = 0;
  std::int32_t m_LodMultiplier = 0;
  float m_AdditionalMipBias = 0.f;
  bool m_Bokeh = false;
  std::int32_t m_SSSSQuality = 0;
  bool m_AnisoOptOut = false;
  std::int32_t m_AnisoOptMaxAnisotropy = 0;
  std::int32_t m_ExtraGameFov = 0;
  std::int32_t m_LatencyReductionMode = 0;
  std::int32_t m_FrameGenerationMode = 0;
  std::int32_t m_FrameGenerationRatio = 0;
  bool m_Hdr = false;
  float m_HdrMidLuminance = 0.f;
  float m_HdrShadowLiftAmount = 0.f;
  float m_HdrExposureScale = 0.f;
  std::int32_t m_HdrColorGamut = 0;
  std::int32_t m_WindowOffsetX = 0;
  std::int32_t m_WindowOffsetY = 0;
  float m_HdrUiMaxLuminance = 0.f;
  bool m_HiZFormatRG16On = false;
  std::int32_t m_SmartGIDownsampleFactor = 0;
  float m_SmartGIProbeFraction = 0.f;
  float m_SmartGIMaxTraceDistance = 0.f;
  std::int32_t m_SmartGIQuality = 0;
  std::int32_t m_FrameRate = 60;
  std::int32_t m_ResolutionWidth = 0;
  std::int32_t m_ResolutionHeight = 0;
  std::int32_t m_ResolutionThird = 0;

 private:
  std::int32_t m_Profile = kNoProfile;
};
