#pragma once
// gui::CManager, least form: the process-wide GUI manager. The game creates it once the
// renderer and the language are known, runs its frame once per tick (and once per
// background frame), lets it pre-render into the renderer's frame record and synchronise
// at the frame's safe point. No GUI element exists yet, so each of these only advances the
// manager's own counters; the GUI framework fills them in place.
#include <cstdint>
#include <string>

#include "platform/basekit/kvl/vector.h"

class CRTTI;
class CRTTIObject;
class IHLRenderer;
class IGame;

namespace gui {

class CGameData;

class CManager {
 public:
  // Makes the manager for `renderer` and `game` (either may be null: the null renderer
  // draws nothing); a second call keeps the first manager. Never null.
  static CManager* Create(IHLRenderer* renderer, IGame* game);
  // Deletes the manager; nothing when none exists.
  static void Destroy();
  // The manager; null outside Create..Destroy.
  static CManager* Get();

  // Language rules taken before Create: right-to-left text for Arabic, and the rules of
  // the language `language` (line breaking, number forms). Kept across Destroy.
  static void SetIsArabic(bool arabic);
  static bool IsArabic();
  static void SetLanguageDependantRules(const char* language);
  static const std::string& GetLanguageRules();

  // The window the GUI draws into: 0 the main window, 1 the secondary one.
  static void SetActiveWindowType(int type);
  static int GetActiveWindowType();

  // The font new text uses and its style; "" and 0 until set.
  void SetDefaultFont(const char* font, int style);
  const std::string& GetDefaultFont() const { return m_DefaultFont; }
  int GetDefaultFontStyle() const { return m_DefaultFontStyle; }
  // The renderer's variable list has been loaded: GUI variables may be read from now on.
  void OnVarlistLoaded() { m_VarlistLoaded = true; }
  bool IsVarlistLoaded() const { return m_VarlistLoaded; }
  // One GUI frame; `background` when it runs for a background frame (no input then).
  void Frame(bool background);
  // Adds the GUI's draw work to the renderer's frame record (null: nothing to add to).
  void PreRender(void* frame, int pass);
  // The render side takes the GUI state the logic side left; logic is idle meanwhile.
  void SyncFrameRender_SafePhase();

  // The game's root data object (not owned; null at start). Display lists take it as their
  // data context once they exist.
  void SetGameData(CGameData* data) { m_GameData = data; }
  CGameData* GetGameData() const { return m_GameData; }
  // Appends every game-data object of `cls` (or a derived class) reachable from the root
  // through reflected raw-pointer fields and raw-pointer vectors, depth first in field
  // order; an object reached along two paths comes twice. `out` is unchanged without a root.
  void FindAllGamedataObjects(kvl::vectorm<93, CGameData*>& out, const CRTTI* cls) const;

  std::uint64_t GetFrames() const { return m_Frames; }
  std::uint64_t GetBackgroundFrames() const { return m_BackgroundFrames; }
  std::uint64_t GetPreRenders() const { return m_PreRenders; }
  std::uint64_t GetSafePhaseSyncs() const { return m_SafePhaseSyncs; }
  IHLRenderer* GetRenderer() const { return m_Renderer; }
  IGame* GetGame() const { return m_Game; }

 protected:
  // `path` holds the objects above `object`: a field leading back onto the path (a cycle in
  // the game's data) is skipped with a warning instead of recursing forever.
  void FindAllGamedataObjects(kvl::vectorm<93, CGameData*>& out, const CRTTI* cls, CRTTIObject* object,
                              kvl::vector<CRTTIObject*>& path) const;

 private:
  CManager(IHLRenderer* renderer, IGame* game) : m_Renderer(renderer), m_Game(game) {}

  IHLRenderer* m_Renderer = nullptr;
  IGame* m_Game = nullptr;
  CGameData* m_GameData = nullptr;
  std::string m_DefaultFont;
  int m_DefaultFontStyle = 0;
  bool m_VarlistLoaded = false;
  std::uint64_t m_Frames = 0;
  std::uint64_t m_BackgroundFrames = 0;
  std::uint64_t m_PreRenders = 0;
  std::uint64_t m_SafePhaseSyncs = 0;
};

}  // namespace gui
