#pragma once
// CVarlist, least form: a named collection of values for renderer variables, by type (int,
// float, string, vec3, vec4), keys compared byte by byte. The varlist subsystem binds the
// entries to the renderer's variables and writes them into a variable set; until then a list
// only keeps the values it is given. Not thread-safe: logic thread.
//
// Header-only: the renderer-integration folder has no compiled sources yet.
#include <map>
#include <string>

#include "platform/basekit/math/vec.h"

class CVarlist {
 public:
  // Insert or overwrite the entry of that type; a null name is ignored.
  void Set(const char* name, int value) { Put(m_Ints, name, value); }
  void Set(const char* name, float value) { Put(m_Floats, name, value); }
  void Set(const char* name, const char* value) {
    if (name) m_Strings[name] = value ? value : "";
  }
  void Set(const char* name, const vec3& value) { Put(m_Vec3s, name, value); }
  void Set(const char* name, const vec4& value) { Put(m_Vec4s, name, value); }

  // The entry's value; 0, 0.0, "", the zero vector for a name without an entry of that type.
  int GetInt(const char* name) const { return Find(m_Ints, name, 0); }
  float GetFloat(const char* name) const { return Find(m_Floats, name, 0.f); }
  const char* GetString(const char* name) const {
    if (!name) return "";
    const auto it = m_Strings.find(name);
    return it != m_Strings.end() ? it->second.c_str() : "";
  }
  vec3 GetVec3(const char* name) const { return Find(m_Vec3s, name, vec3{0.f, 0.f, 0.f}); }
  vec4 GetVec4(const char* name) const { return Find(m_Vec4s, name, vec4{0.f, 0.f, 0.f, 0.f}); }
  // True when any of the five kinds has the name.
  bool ContainVariable(const char* name) const {
    return name && (m_Floats.count(name) || m_Ints.count(name) || m_Strings.count(name) ||
                    m_Vec3s.count(name) || m_Vec4s.count(name));
  }

 private:
  template <class T>
  static void Put(std::map<std::string, T>& map, const char* name, const T& value) {
    if (name) map[name] = value;
  }
  template <class T>
  static T Find(const std::map<std::string, T>& map, const char* name, T fallback) {
    if (!name) return fallback;
    const auto it = map.find(name);
    return it != map.end() ? it->second : fallback;
  }

  std::map<std::string, float> m_Floats;
  std::map<std::string, int> m_Ints;
  std::map<std::string, vec3> m_Vec3s;
  std::map<std::string, vec4> m_Vec4s;
  std::map<std::string, std::string> m_Strings;
};
