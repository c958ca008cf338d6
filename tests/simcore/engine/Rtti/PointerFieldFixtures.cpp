#include "tests/simcore/engine/Rtti/PointerFieldFixtures.h"

#include "platform/basekit/memory/EMem.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldTyped.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/RttiType.h"

namespace qe::test {
namespace {

class PtrHostScriptField final : public CRTTIFieldPtr {
 public:
  PtrHostScriptField() : CRTTIFieldPtr(nullptr) {}
  void Get(const CRTTIObject* owner, IGSObject*& out) const override {
    out = static_cast<const PtrHost*>(owner)->m_Script;
  }
  void Set(CRTTIObject* owner, IGSObject* value) const override { static_cast<PtrHost*>(owner)->m_Script = value; }
};

class PtrHostScriptListField final : public CRTTIFieldPtrContainer {
 public:
  PtrHostScriptListField() : CRTTIFieldPtrContainer(nullptr) {}
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }
  void Get(const CRTTIObject* owner, List& out) const override { out = static_cast<const PtrHost*>(owner)->m_Scripts; }
  void Set(CRTTIObject* owner, const List& value) const override { static_cast<PtrHost*>(owner)->m_Scripts = value; }
};

class PtrHostRawListField final : public CRTTIFieldRawPtrContainer {
 public:
  PtrHostRawListField() : CRTTIFieldRawPtrContainer(CRTTIObject::GetSTTI()) {}
  void Get(const CRTTIObject* owner, List& out) const override { out = static_cast<const PtrHost*>(owner)->m_Raws; }
  void Set(CRTTIObject* owner, const List& value) const override { static_cast<PtrHost*>(owner)->m_Raws = value; }
};

class PtrHostIntField final : public CRTTIFieldTyped<int> {
 public:
  void Get(const CRTTIObject* obj, int& out) const override { out = static_cast<const PtrHost*>(obj)->m_Value; }
  void Set(CRTTIObject* obj, SetArg value) const override { static_cast<PtrHost*>(obj)->m_Value = value; }
};

std::int32_t PtrHostRawOffset() {
  PtrHost h;
  return static_cast<std::int32_t>(reinterpret_cast<const char*>(&h.m_Raw) -
                                   reinterpret_cast<const char*>(static_cast<CRTTIObject*>(&h)));
}

}  // namespace

std::map<int, IGSObject*>& PtrWorldObjects() {
  static std::map<int, IGSObject*> s_Objects;
  return s_Objects;
}

IGSObject* PtrHost::FindObjectByID(int id) const {
  const auto it = PtrWorldObjects().find(id);
  return it == PtrWorldObjects().end() ? nullptr : it->second;
}

const CRTTIField* PtrHostField(const char* name) { return PtrHost::GetSTTI()->FindField(name); }

}  // namespace qe::test

using qe::test::PtrHost;

QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<PtrHost>, PtrHost, CRTTIObject, 0x7D80, EMem::MEM_UNKNOWN)

void PtrHost::RegisterSTTI(CRTTI* rtti) {
  using namespace qe::test;
  rtti::RegisterField(rtti, new PtrHostScriptField(), "Script", "", 0);
  rtti::RegisterField(rtti, new PtrHostScriptListField(), "Scripts", "", 0);
  rtti::RegisterField(rtti, new CRTTIFieldRawPtrNative<CRTTIObject>(CRTTIObject::GetSTTI(), PtrHostRawOffset()),
                      "Raw", "", 0);
  rtti::RegisterField(rtti, new PtrHostRawListField(), "Raws", "", 0);
  rtti::RegisterField(rtti, new PtrHostIntField(), "Value", "", 0);
}
