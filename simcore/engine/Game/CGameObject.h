#pragma once
// CGameObject: the reflected base of engine game objects, reduced to what the object pair
// uses so far: the editor data (only made when classes load for the editor) and the
// process-wide "loaded for the editor" switch.
#include "simcore/engine/Rtti/CRTTIObject.h"

class CEditorData;

class CGameObject : public CRTTIObject {
 public:
  // Makes the editor data when s_bLoad2Editor is set.
  CGameObject();
  // A copy gets editor data of its own (fresh), never the source's.
  CGameObject(const CGameObject& other);
  CGameObject& operator=(const CGameObject& other);
  ~CGameObject() override;

  // True when the game runs inside the editor and objects keep editor data.
  static inline bool s_bLoad2Editor = false;

  // Null when the object was made outside the editor.
  CEditorData* GetEditorData() const { return m_EditorData; }

 protected:
  CEditorData* m_EditorData = nullptr;
};
