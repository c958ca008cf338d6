#pragma once
// The prefab-side record of an embedded object's authored field values: field -> value
// text. Only the value container is here; building objects from presets and following
// owner changes belong to the prefab code and do nothing until it exists.
#include <map>
#include <string>

class CRTTI;
class CRTTIField;
class CRTTIObject;
class CEmbeddedObject;

namespace cbs {

class PrefabEmbeddedObject {
 public:
  PrefabEmbeddedObject() = default;
  PrefabEmbeddedObject(const PrefabEmbeddedObject&) = default;
  PrefabEmbeddedObject& operator=(const PrefabEmbeddedObject&) = default;
  virtual ~PrefabEmbeddedObject() = default;

  // The stored text of the field; false (out untouched) when none is stored.
  bool Get(const CRTTIField* field, std::string& out) const {
    const auto it = m_Values.find(field);
    if (it == m_Values.end()) return false;
    out = it->second;
    return true;
  }
  // Replaces a stored value; false when the field has none yet.
  bool Set(const CRTTIField* field, const std::string& text) {
    const auto it = m_Values.find(field);
    if (it == m_Values.end()) return false;
    it->second = text;
    return true;
  }
  // Stores a first value; false when the field already has one.
  bool Add(const CRTTIField* field, const std::string& text) { return m_Values.emplace(field, text).second; }
  void Remove(const CRTTIField* field) { m_Values.erase(field); }
  bool Contains(const CRTTIField* field) const { return m_Values.count(field) != 0; }

  // Follows the object to a new owner class and field name.
  void Update(const CRTTI*, const char*) {}
  // Mirrors a changed nested object or vector into the record.
  void UpdateToObject(CRTTIObject*, CEmbeddedObject*, const CRTTIField*) {}
  template <class Vector>
  void UpdateToVector(CRTTIObject*, const Vector&, const CRTTIField*) {}

 private:
  std::map<const CRTTIField*, std::string> m_Values;
};

}  // namespace cbs
