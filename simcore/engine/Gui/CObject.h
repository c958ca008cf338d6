#pragma once
// gui::CObject, least form: a live object of the GUI factory (a display-list object such as
// an element or a canvas). It carries its name and its place in the factory's lists; the
// element tree, its components and its drawing come with the GUI framework.
#include <string>

#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/RttiClassMacros.h"

namespace gui {

class CFactory;

class CObject : public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(gui::CObject)

 public:
  CObject() = default;
  ~CObject() override = default;
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;

  // The object's own name (its id in the GUI data); "" until set.
  const std::string& GetName() const { return m_Name; }
  void SetName(const char* name) { m_Name = name != nullptr ? name : ""; }
  // True once the factory destroyed it (it waits to be freed).
  bool IsDestroyed() const { return m_Destroyed; }
  // The next object of the factory list it is on; null at the end.
  CObject* GetNext() const { return m_Next; }

 private:
  friend class CFactory;
  std::string m_Name;
  CObject* m_Next = nullptr;
  bool m_Destroyed = false;
};

}  // namespace gui
