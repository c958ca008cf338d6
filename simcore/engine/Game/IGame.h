#pragma once
// IGame: the game object as the host and the game-script module see it. The host's game
// class derives from it; the class factory pairs it with a CGame engine object, to which
// nearly every operation forwards. The host overrides the notifications it needs.
#include <cstdint>
#include <string>

#include "platform/basekit/kvl/string.h"
#include "simcore/engine/Game/GameHandles.h"
#include "simcore/engine/GameScript/IGSObject.h"

namespace Anim {
struct SAnimRuntimeOptions;
}
class CGame;
class CLevel;
class ICountersSystem;
class MeshPropertiesManager;
class IProgressIndicator;
struct SLoadModuleData;
namespace Net::Services {
struct Config;
}
class CRTTIVoidMethod;
namespace LLAI {
class ILocomotionManager;
}
namespace bp {
class BehaviorPlaceManager;
}

class IGame : public IGSObject {
  QE_RTTI_DECLARE_CLASS(IGame)

 public:
  static constexpr std::uint8_t kRunModeEditor = 1;

  IGame() = default;
  ~IGame() override = default;

  // Stores the engine object when it is a CGame; null otherwise.
  void SetEngineObject(CGSObject* engine) override;
  const IGame* GetGameObject() const override { return this; }
  IGame* GetGameObject() override { return this; }

  // Start-up points at which the game tells the host, in start-up order (the telemetry
  // notices come outside the editor only; RendererReady only with a real renderer).
  enum class EStartupNotice : std::uint8_t {
    PacksToUse,
    RendererReady,
    TelemetryBegin,
    TelemetrySettings,
    TelemetryEvents,  // with the file "telemetry_events.scr"
    DefaultPackageReady,
    StartupDone,
  };

  // --- Host notifications (empty in the base)
  // A start-up point was reached; `file` is null but for TelemetryEvents.
  virtual void OnStartupNotice(EStartupNotice notice, const char* file) {
    static_cast<void>(notice);
    static_cast<void>(file);
  }
  // A background frame is about to be drawn (the renderer began it).
  virtual void OnBackgroundFrame() {}
  // The GUI's default font and style; "" and 0 in the base.
  virtual const char* GetDefaultGuiFont() const { return ""; }
  virtual int GetDefaultGuiFontStyle() const { return 0; }
  // Once per game object, after its first logic frame.
  virtual void OnFirstLogicFrame() {}
  // --- Online notifications (empty in the base; the game's client stacks call them)
  // A session peer joined / left (reason: EDisconnectReason::TYPE).
  virtual void OnRemotePeerJoined(unsigned peer, const std::string& name) {
    static_cast<void>(peer);
    static_cast<void>(name);
  }
  virtual void OnRemotePeerLeft(unsigned peer, int reason) {
    static_cast<void>(peer);
    static_cast<void>(reason);
  }
  // This side lost the session.
  virtual void OnLobbyDisconnected(int reason) { static_cast<void>(reason); }
  virtual void OnGamePresenceOffline() {}
  // Whether entities hide their downloadable-content field from editors and dumps.
  virtual bool HidesDlcField() const { return false; }
  // Whether losing the window's focus also resets the input manager's state (held keys).
  virtual bool ResetsInputOnDeactivate() const { return false; }
  // Replication: the local target id changed; a target (machine of the session) joined or left.
  virtual void OnReplLocalIdChanged(std::uint16_t newId, std::uint16_t oldId) {
    static_cast<void>(newId);
    static_cast<void>(oldId);
  }
  virtual void OnReplTargetJoined(std::uint16_t target, std::uint32_t netId) {
    static_cast<void>(target);
    static_cast<void>(netId);
  }
  virtual void OnReplTargetLeft(std::uint16_t target, std::uint32_t netId) {
    static_cast<void>(target);
    static_cast<void>(netId);
  }
  // The game's message transport: `size` bytes for the machine with network id `target`.
  virtual void OnSendNetMessage(std::uint32_t target, const void* bytes, std::uint32_t size) {
    static_cast<void>(target);
    static_cast<void>(bytes);
    static_cast<void>(size);
  }
  // May change the speech id the game is about to switch to; the base keeps it.
  virtual void TryOverrideSpeechID(std::string&) {}
  // True stops model objects reporting, in the editor, mesh names the file system does not
  // find; the base keeps the check.
  virtual bool SkipsMissingMeshCheck() const { return false; }
  // Whether the module being loaded is a player-made map: its load also asks for the
  // developer-tools audio payload.
  virtual bool IsCustomMap() const { return false; }
  // The game's own reaction to a new LOD multiplier, called first by SetLodMultiplier; the
  // base does nothing.
  virtual void OnSetLodMultiplier(float x, bool apply) {
    static_cast<void>(x);
    static_cast<void>(apply);
  }
  // The game's folder name (the tools facade's data paths); "" when unset.
  virtual const char* GetGameFolder() const { return ""; }
  // Whether the game runs in its memory-saving mode; the base answers false.
  virtual bool IsRAMSavingModeEnabled() const { return false; }

  // --- Forwarded to the engine object (no effect, 0 or false without one)
  CGame* GetEngineGame() const { return m_Game; }
  // Starts the engine (see CGame::Initialize); 0 after a completed start, 1 without an
  // engine object.
  int Initialize(char* commandLine, int showCommand, HICON largeIcon, HICON smallIcon,
                 const Net::Services::Config& config, std::uint32_t unused1, std::uint32_t unused2,
                 IProgressIndicator* progress);
  // "MountHelper" takes a Mount::IMountHelper* (the game keeps a clone). False for another
  // key or without an engine object.
  bool SetProperty(const char* key, void* value);
  // Module loading (see CGame); null results for a missing file or no engine object.
  CLevel* LoadModule(const char* name, IGSObject* owner, IProgressIndicator* progress);
  SLoadModuleData* LoadModuleBegin(const char* name, IGSObject* owner, IProgressIndicator* progress);
  bool LoadModuleFinished(const SLoadModuleData* data) const;
  CLevel* LoadModuleEnd(SLoadModuleData* data, bool wait);
  // Locale and speech ids; "" / false without an engine object.
  const char* GetLocaleID() const;
  bool SetLocaleID(const char* id);
  bool SetSpeechID(const char* id, bool remount);
  const char* GetRootDirectory() const;
  bool SetRootDirectory(const char* path);
  // The argument vector of the command line (element 0 the program outside the editor);
  // null / 0 without arguments or without an engine object.
  const char* const* GetCommandLineArgs() const;
  int GetCommandLineArgsCount() const;
  bool GetIsPatchingEnabled() const;
  // The locale id again (as GetLocaleID), and the speech id waiting for its install chunk.
  const char* GetVoiceLocaleID() const;
  std::string GetPendingSpeechID() const;
  // See CGame: the game's (or fallback) locale, the speech a language implies, the fallback
  // files' ids, "<not implemented>".
  static const char* GetDefaultLocaleID();
  static std::string GetDefaultSpeechID(const char* id);
  static const char* GetFallbackLocaleID();
  static const char* GetFallbackSpeechID();
  static const char* GetSystemLocaleID();
  // False without an engine object.
  bool AreVOLocaleMismatched();
  bool AttemptToRemountSpeechLocale();
  // Asks the installation for the speech chunk of `id` first; nothing for an unknown chunk.
  void InstallVoiceoverChunkFirst(const char* id);
  // The clock a freshly loaded level starts from (seconds).
  void SetDefaultModuleStartTime(float seconds);
  // The shares of object creation and of the game script in the load progress.
  static void SetLoadingPercentage(float objectsWeight, float scriptWeight);
  // Resource packs: false when the pack did not load (or no engine object).
  bool LoadPack(const char* name, bool a, bool b);
  void FreePack(const char* name);
  bool IsAnyRPackLoaded() const;
  // Answers the previous keep-resources mode (0 without an engine object).
  std::int32_t KeepResources(std::int32_t mode);
  void KeepResourcesDefault();
  // Loads the animation packs (the options are not consulted); fatal when none loads.
  void LoadAnimAssets(const Anim::SAnimRuntimeOptions& options);
  // Frees the animation packs; packs that are not loaded are skipped.
  void UnloadAnimAssets();
  // The engine counters; null before the engine starts.
  ICountersSystem* GetCountersSystem() const;
  void SetLodMultiplier(float x, bool apply);
  // CoLodByDistance::s_LodDistancesMultiplier (the engine-wide value, also without an
  // engine object).
  float GetLodMultiplier() const;
  // The engine start-up's locomotion and behaviour-place managers; null without an engine
  // object or before the start-up.
  LLAI::ILocomotionManager* GetLocomotionManager() const;
  bp::BehaviorPlaceManager* GetBehaviorPlaceManager() const;
  // The engine start-up's mesh properties manager; null without an engine object.
  MeshPropertiesManager* GetMeshPropertiesManager() const;
  // The online objects the game started (platform, services, their frame object); nulls
  // when it stops them. Only the game sets them.
  void SetOnlineObjects(void* platform, void* services, void* frame) {
    m_Platform = platform;
    m_Services = services;
    m_OnlineFrameObject = frame;
  }
  void* GetOnlinePlatform() const { return m_Platform; }
  void* GetOnlineServices() const { return m_Services; }
  // The network's keep-connections switch (connections survive time-outs while debugging).
  void EnableDontDropConnetion(bool keep);
  // Renders one frame without a logic step; nothing without an engine object.
  void RenderGame();
  // One frame step; answers the game's exit code.
  int Main();
  // Asks the game window to close; the next step posts the quit message.
  void ExitGame();
  // The game window; null when the game has none.
  HWND GethWnd() const;
  // Brings the game window to the front; nothing without one.
  void SetFocusOnWindow();
  // Sets the window title verbatim; it shows at the next activation or deactivation (or at
  // the window's creation when it does not exist yet). Nothing without an engine object.
  void SetGameNameExplicit(const kvl::string_base<wchar16>& title);
  // Whether the video settings' window mode is 2 (full screen); false without an engine
  // object or video settings.
  bool VideoSettingsIsFullScreen() const;
  // Sets the window title to the localized text of `key` (empty without the tools facade or
  // the text); shows like SetGameNameExplicit.
  void SetGameName(const kvl::string_base<char>& key);
  // Waits for the logic task and the render work in flight.
  void WaitForPipelineThreads();
  // Requests frame pipelining on or off; the next frame step applies it to the thread-context
  // manager. Nothing without an engine object.
  void EnableFramePipelining(bool on);
  // Whether background rendering is on / blocked; false without an engine object.
  bool IsBackgroundRender() const;
  bool IsBackgroundRenderBlocked() const;
  // "" when CreateGame was given no directory.
  const char* GetGameDirectoryName() const;
  std::uint32_t GetConstantTimeDeltaUs() const;
  // Runs `method` on `object` at the end of the next tick; duplicates, null objects and
  // null methods are ignored.
  void CallOnFrameEnd(IGSObject* object, const CRTTIVoidMethod* method);
  void RemoveFromFrameEnd(IGSObject* object, const CRTTIVoidMethod* method);
  void RemoveFromFrameEnd(IGSObject* object);

  // True when the engine runs inside the editor.
  bool IsEditor() const { return m_RunMode == kRunModeEditor; }
  void SetRunMode(std::uint8_t mode) { m_RunMode = mode; }
  // 0 for a game with its own window, 1 (kRunModeEditor) inside the editor.
  std::uint8_t GetRunMode() const { return m_RunMode; }

  // The running game object; null before CreateGame and after DestroyGame.
  static IGame* GetGame() { return s_Game; }
  // Installs (or, with null, removes) the running game object.
  static void SetGame(IGame* game) { s_Game = game; }

 private:
  CGame* m_Game = nullptr;
  void* m_OnlineFrameObject = nullptr;
  void* m_Platform = nullptr;
  void* m_Services = nullptr;
  std::uint8_t m_RunMode = 0;
  static inline IGame* s_Game = nullptr;
};
