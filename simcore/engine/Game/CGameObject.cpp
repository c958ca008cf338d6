#include "simcore/engine/Game/CGameObject.h"

#include "simcore/engine/ctrlobj/CEditorData.h"

CGameObject::CGameObject() {
  if (s_bLoad2Editor) m_EditorData = new CEditorData(this);
}

CGameObject::CGameObject(const CGameObject& other) : CRTTIObject(other) {
  if (s_bLoad2Editor) m_EditorData = new CEditorData(this);
}

CGameObject& CGameObject::operator=(const CGameObject& other) {
  CRTTIObject::operator=(other);
  return *this;
}

CGameObject::~CGameObject() {
  delete m_EditorData;
  m_EditorData = nullptr;
}
