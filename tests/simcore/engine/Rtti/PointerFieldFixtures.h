#pragma once
// Reflected classes for the pointer field and object document tests: a host with one field
// of each pointer family, script objects found by id through the host, and a small record
// class that documents create.
#include <cstdint>
#include <map>

#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"

namespace qe::test {

// A script object and its engine half carrying the id (pointer targets only).
struct PtrGameObject {
  explicit PtrGameObject(int id) : engine(&script) { engine.SetID(id); }
  IGSObject script;
  CGSObject engine;
};

// Script objects the hosts can find by id; tests fill and clear it.
std::map<int, IGSObject*>& PtrWorldObjects();

class PtrHost : public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(PtrHost)

 public:
  IGSObject* FindObjectByID(int id) const override;

  IGSObject* m_Script = nullptr;
  CRTTIFieldPtrContainer::List m_Scripts;
  CRTTIObject* m_Raw = nullptr;
  CRTTIFieldRawPtrContainer::List m_Raws;
  int m_Value = 0;
};

// Field names of PtrHost: "Script", "Scripts", "Raw", "Raws", "Value".
const CRTTIField* PtrHostField(const char* name);

}  // namespace qe::test
