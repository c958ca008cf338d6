#pragma once
// CGameObject: the reflected base of engine game objects, reduced to what the object pair
// uses so far: the editor-data slot (only filled when classes load for the editor) and the
// process-wide "loaded for the editor" switch.
#include "simcore/engine/Rtti/CRTTIObject.h"

class CGameObject : public CRTTIObject {
 public:
  CGameObject() = default;
  ~CGameObject() override = default;

  // True when the game runs inside the editor and objects keep editor data.
  static inline bool s_bLoad2Editor = false;

 protected:
  void* m_EditorData = nullptr;
};
