#pragma once
// CVarMgr, least form: the renderer's variable manager. Variables are declared by name and
// kind (integer, float, string, vec3, vec4); variable sets hold their values, which renderer
// passes read; scripts (varlists) are loaded into a set by name. The varlist language and its
// per-frame and per-tick scripts come with the varlist subsystem: until then a loaded script
// is only recorded, and executing a set's scripts only counts. Names compare exactly.
// Thread-safe: the logic and the render side reach the same sets.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/math/vec.h"

// A declared renderer variable: its name and kind. Owned by the manager until Reset.
class CVar {
 public:
  enum EVarID : int { VAR_INT = 1, VAR_FLOAT = 2, VAR_STRING = 3, VAR_VEC3 = 4, VAR_VEC4 = 5 };

  CVar(const char* name, EVarID id) : m_Name(name), m_Id(id) {}
  const char* GetName() const { return m_Name.c_str(); }
  EVarID GetId() const { return m_Id; }

 private:
  std::string m_Name;
  EVarID m_Id;
};

// One set of renderer variable values, by name and kind.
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
  // False (and `out` left alone) when the set holds no value of that name and kind.
  bool GetString(const char* name, std::string& out) const;
  bool GetVec3(const char* name, vec3& out) const;
  bool GetVec4(const char* name, vec4& out) const;
  // Scripts loaded into this set, in load order.
  std::vector<std::string> GetScripts() const;
  // Frame scripts and logic scripts run on this set so far.
  std::uint64_t GetFrameScriptRuns() const;
  std::uint64_t GetLogicScriptRuns() const;

 private:
  friend class CVarMgr;
  std::map<std::string, float> m_Floats;
  std::map<std::string, int> m_Ints;
  std::map<std::string, std::string> m_Strings;
  std::map<std::string, vec3> m_Vec3s;
  std::map<std::string, vec4> m_Vec4s;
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
  // Set a value in `set` (null: the default set), declaring the name as a variable of the
  // kind when it is new (the renderer's own passes set these without declaring first); a null
  // name is ignored.
  static void SetFloatVar(const char* name, float value, CVarSet* set = nullptr);
  static void SetIntVar(const char* name, int value, CVarSet* set = nullptr);
  // Declare a variable of the kind (once; a second add keeps the declaration) and store
  // `value` in the default set. Null for a null name.
  static CVar* AddStringVar(const char* name, const char* value);
  static CVar* AddVec3Var(const char* name, const vec3& value);
  static CVar* AddVec4Var(const char* name, const vec4& value);
  // Store `value` in `set` (null: the default set); false, nothing stored, when no variable
  // of the kind has the name (a name declared under another kind does not count).
  static bool SetStringVar(const char* name, const char* value, CVarSet* set = nullptr);
  static bool SetVec3Var(const char* name, const vec3& value, CVarSet* set = nullptr);
  static bool SetVec4Var(const char* name, const vec4& value, CVarSet* set = nullptr);
  // The declared variable of any kind, searched float, integer, string, vec3, vec4; null when
  // none (or a null name).
  static CVar* FindVar(const char* name);
  // Reads a float of `set` (null: the default set); `fallback` when it holds none.
  static float GetFloatVar(const char* name, float fallback, const CVarSet* set = nullptr);
  // Empties the default set (values and scripts) and forgets every declaration; a restarted
  // game starts from nothing.
  static void Reset();
};

// --- Reads for callers outside the renderer (the tools facade)
// The integer `name` of `set` (null: the default set) into `v`; false, `v` untouched, when
// the set holds none. The manager argument is the caller's; the manager is process-wide.
bool r_GetVarInt(int& v, const char* name, const CVarSet* set, CVarMgr* manager);
// The float `name` of `set` into `v`; false, `v` = `fallback`, when the set holds none.
bool r_GetVarFloat(float& v, const char* name, float fallback, const CVarSet* set, CVarMgr* manager);
// The declared string / vec3 / vec4 `name` as `set` (null: the default set) holds it, zero or
// empty when the set holds none; false, `out` untouched, when no variable of the kind has the
// name. The char* form copies with the terminator: the caller's buffer must be large enough.
bool r_GetVarString(kvl::string_base<char>& out, const char* name, const CVarSet* set, CVarMgr* manager);
bool r_GetVarString(char* out, const char* name, const CVarSet* set, CVarMgr* manager);
bool r_GetVarVec3(vec3* out, const char* name, const CVarSet* set, CVarMgr* manager);
bool r_GetVarVec4(vec4* out, const char* name, const CVarSet* set, CVarMgr* manager);
// The definitions varlist scripts are parsed against (one "!Var<Type>(s, <kind>) " line per
// value type); never null.
const char* GetVariableScriptDefs();
