#pragma once
// CVarMgr, least form: the renderer's variable manager. Variable sets hold named values
// that renderer passes read; scripts (varlists) are loaded into a set by name. The varlist
// language and its per-frame and per-tick scripts come with the varlist subsystem: until
// then a loaded script is only recorded, and executing a set's scripts only counts.
// Thread-safe: the logic and the render side reach the same sets.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One set of renderer variables (floats and integers by name).
class CVarSet {
 public:
  CVarSet() = default;
  // Leaves the manager's list of scripted sets, so no script operation reaches it later.
  ~CVarSet();
  CVarSet(const CVarSet&) = delete;
  CVarSet& operator=(const CVarSet&) = delete;
  // False (and `out` left alone) when the set holds no float of that name.
  bool GetFloat(const char* name, float& out) const;
  // False (and `out` left alone) when the set holds no integer of that name.
  bool GetInt(const char* name, int& out) const;
  // Scripts loaded into this set, in load order.
  std::vector<std::string> GetScripts() const;
  // Frame scripts and logic scripts run on this set so far.
  std::uint64_t GetFrameScriptRuns() const;
  std::uint64_t GetLogicScriptRuns() const;

 private:
  friend class CVarMgr;
  std::map<std::string, float> m_Floats;
  std::map<std::string, int> m_Ints;
  std::vector<std::string> m_Scripts;
  std::uint64_t m_FrameRuns = 0;
  std::uint64_t m_LogicRuns = 0;
};

class CVarMgr {
 public:
  // The set renderer passes use when no level brings its own; never null.
  static CVarSet* GetDefaultVarSet();
  // Loads the script file `script` into `set` (null: the default set). False, logged as a
  // warning, when the file does not exist; a script already loaded into the set is kept once.
  static bool LoadScripted(const char* script, CVarSet* set);
  // Drops the script from every set; false when no set had it.
  static bool UnloadScripted(const char* script);
  // Runs the per-frame scripts of `set` (null: the default set).
  static void ExecuteFrameScript(CVarSet* set);
  // Runs the per-tick scripts of `set` (null: the default set).
  static void ExecuteLogicScript(CVarSet* set);
  // Set a value in `set` (null: the default set); a null name is ignored.
  static void SetFloatVar(const char* name, float value, CVarSet* set = nullptr);
  static void SetIntVar(const char* name, int value, CVarSet* set = nullptr);
  // Reads a float of `set` (null: the default set); `fallback` when it holds none.
  static float GetFloatVar(const char* name, float fallback, const CVarSet* set = nullptr);
  // Empties the default set (values and scripts); a restarted game starts from nothing.
  static void Reset();
};

// --- Reads for callers outside the renderer (the tools facade)
// The integer `name` of `set` (null: the default set) into `v`; false, `v` untouched, when
// the set holds none. The manager argument is the caller's; the manager is process-wide.
bool r_GetVarInt(int& v, const char* name, const CVarSet* set, CVarMgr* manager);
// The float `name` of `set` into `v`; false, `v` = `fallback`, when the set holds none.
bool r_GetVarFloat(float& v, const char* name, float fallback, const CVarSet* set, CVarMgr* manager);
// The definitions varlist scripts are parsed against (one "!Var<Type>(s, <kind>) " line per
// value type); never null.
const char* GetVariableScriptDefs();
