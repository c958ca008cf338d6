// Reflected classes living in their own shared library: a base with two value fields and
// a derived class adding one, each with metadata, registered by the library's initializers.
#include "platform/basekit/memory/EMem.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldTyped.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "tests/simcore/engine/Rtti/LoadedLibrary/LoadedClassIds.h"

namespace loadedlib {

class LoadedLibBase : public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(LoadedLibBase)

 public:
  int m_Health = 100;
  float m_Speed = 2.5f;
};

class LoadedLibDerived : public LoadedLibBase {
  QE_RTTI_DECLARE_CLASS(LoadedLibDerived)

 public:
  int m_Armor = 7;
};

template <class C, class T>
class LoadedMemberField final : public CRTTIFieldTyped<T> {
 public:
  explicit LoadedMemberField(T C::*member) : m_Member(member) {}
  void Get(const CRTTIObject* obj, T& out) const override { out = static_cast<const C*>(obj)->*m_Member; }
  void Set(CRTTIObject* obj, typename CRTTIFieldTyped<T>::SetArg value) const override {
    static_cast<C*>(obj)->*m_Member = value;
  }

 private:
  T C::*m_Member;
};

}  // namespace loadedlib

// The class names come from the macro's stringised type, so they must match LoadedClassIds.h.
using LoadedLibBase = loadedlib::LoadedLibBase;
using LoadedLibDerived = loadedlib::LoadedLibDerived;

QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<LoadedLibBase>, LoadedLibBase, CRTTIObject, qe::test::loaded::kBaseId,
                        EMem::MEM_UNKNOWN)
QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<LoadedLibDerived>, LoadedLibDerived, LoadedLibBase,
                        qe::test::loaded::kDerivedId, EMem::MEM_UNKNOWN)

void loadedlib::LoadedLibBase::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti, new LoadedMemberField<LoadedLibBase, int>(&LoadedLibBase::m_Health), "m_Health",
                      "f:EDIT;n:m_OldHealth;", 0);
  rtti::RegisterField(rtti, new LoadedMemberField<LoadedLibBase, float>(&LoadedLibBase::m_Speed), "m_Speed", "r:3;",
                      0);
}

void loadedlib::LoadedLibDerived::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti, new LoadedMemberField<LoadedLibDerived, int>(&LoadedLibDerived::m_Armor), "m_Armor",
                      "f:EDIT;", 0);
}

// A new derived object, made by the library's own descriptor; the caller deletes it before
// closing the library.
extern "C" __attribute__((visibility("default"))) CRTTIObject* LoadedLibCreateDerived() {
  return LoadedLibDerived::GetSTTI()->CreateInstance();
}
