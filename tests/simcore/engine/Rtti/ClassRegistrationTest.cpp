#include <gtest/gtest.h>

#include "platform/basekit/registry/Registry.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "tests/simcore/engine/Rtti/ClassCoreTestFields.h"
#include "tests/support/ExpectLog.h"

namespace rc_reg {

class RegBase : public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(RegBase)
 public:
  int m_A = 1;
  int m_B = 2;
};

class RegA : public RegBase {
  QE_RTTI_DECLARE_CLASS(RegA)
};
class RegB : public RegBase {
  QE_RTTI_DECLARE_CLASS(RegB)
};
class RegC : public RegBase {
  QE_RTTI_DECLARE_CLASS(RegC)
};


class RegCopy : public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(RegCopy)
 public:
  int m_Value = 0;
  int m_Ptr = 0;
  int m_PtrNoCopy = 0;
  int m_NoCopy = 0;
};

class RegNoDefault : public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(RegNoDefault)
};

// A script class whose id the registry assigns later.
class RegAuto : public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(RegAuto)
};

}  // namespace rc_reg

QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<rc_reg::RegBase>, rc_reg::RegBase, CRTTIObject, 0x7D10, EMem::MEM_UNKNOWN)
QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<rc_reg::RegA>, rc_reg::RegA, rc_reg::RegBase, 0x7D11, EMem::MEM_UNKNOWN)
QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<rc_reg::RegB>, rc_reg::RegB, rc_reg::RegBase, 0x7D12, EMem::MEM_UNKNOWN)
QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<rc_reg::RegC>, rc_reg::RegC, rc_reg::RegBase, 0x7D13, EMem::MEM_UNKNOWN)
QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<rc_reg::RegCopy>, rc_reg::RegCopy, CRTTIObject, 0x7D14, EMem::MEM_UNKNOWN)
QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<rc_reg::RegNoDefault>, rc_reg::RegNoDefault, CRTTIObject, 0x7D15,
                        EMem::MEM_UNKNOWN)

namespace {
int g_RegBaseRegistrations = 0;
}

void rc_reg::RegBase::RegisterSTTI(CRTTI* rtti) {
  ++g_RegBaseRegistrations;
  rtti::RegisterField(rtti, new rc_test::IntMemberField<RegBase>(&RegBase::m_A), "m_A", "f:EDIT;n:m_OldA;", 0);
  rtti::RegisterField(rtti, new rc_test::IntMemberField<RegBase>(&RegBase::m_B), "m_B", "", 0);
}
void rc_reg::RegA::RegisterSTTI(CRTTI*) {}
void rc_reg::RegB::RegisterSTTI(CRTTI*) {}
void rc_reg::RegC::RegisterSTTI(CRTTI*) {}

void rc_reg::RegCopy::RegisterSTTI(CRTTI* rtti) {
  using Field = rc_test::IntMemberField<RegCopy>;
  rtti::RegisterField(rtti, new Field(&RegCopy::m_Value), "m_Value", "", 0);
  rtti::RegisterField(rtti, new Field(&RegCopy::m_Ptr, RTTI_TYPE_PTR), "m_Ptr", "", 0);
  rtti::RegisterField(rtti, new Field(&RegCopy::m_PtrNoCopy, RTTI_TYPE_PTRVECTOR), "m_PtrNoCopy", "f:NO_COPY;", 0);
  rtti::RegisterField(rtti, new Field(&RegCopy::m_NoCopy), "m_NoCopy", "f:NO_COPY;", 0);
}

QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<rc_reg::RegAuto>, rc_reg::RegAuto, CRTTIObject, CLASS_ID_AUTO,
                        EMem::MEM_UNKNOWN)

void rc_reg::RegNoDefault::RegisterSTTI(CRTTI* rtti) { rtti->SetClassFlags(CLASS_FLAG_NO_DEFAULT_OBJECT); }
void rc_reg::RegAuto::RegisterSTTI(CRTTI*) {}

namespace {

using rc_reg::RegA;
using rc_reg::RegB;
using rc_reg::RegBase;
using rc_reg::RegC;
using rc_reg::RegCopy;

TEST(ClassRegistration, ClassesOfThisFileRegisterAtLoadWithTheirFields) {
  const CRTTI* base = RegBase::GetSTTI();
  ASSERT_NE(base, nullptr);
  EXPECT_STREQ(base->GetClassNameA(), "rc_reg::RegBase");
  EXPECT_EQ(base->GetClassID(), 0x7D10);
  EXPECT_EQ(base->GetSizeofClass(), static_cast<int>(sizeof(RegBase)));
  ASSERT_EQ(base->GetFields().size(), 2u);
  const CRTTIField* a = base->FindField("m_A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetOwnerClass(), base);
  EXPECT_TRUE(a->IsEditable());
  EXPECT_EQ(base->FindFieldIncludingAliases("m_OldA"), a);
  EXPECT_EQ(GetRTTIManager()->FindEngineClass(0x7D10), base);
  EXPECT_EQ(GetRTTIManager()->FindClass("RC_REG::REGBASE"), base);
  EXPECT_EQ(RegBase::typeinfo().m_pInfo, base);
  EXPECT_TRUE(rc_reg::RegBase::__INTERNAL_crtti_fields_initialized_field);
}

TEST(ClassRegistration, AutoIdClassIsListedAndNamedButNotYetInTheIdMap) {
  CRTTIManager* manager = GetRTTIManager();
  const CRTTI* cls = rc_reg::RegAuto::GetSTTI();
  EXPECT_EQ(manager->FindScriptClass("RC_REG::REGAUTO"), cls);
  EXPECT_EQ(manager->FindClass(CLASS_ID_AUTO), nullptr);
  bool listed = false;
  for (const CRTTI* c : manager->GetScriptClasses()) listed = listed || c == cls;
  EXPECT_TRUE(listed);
}

TEST(ClassRegistration, RootClassIsRegisteredUnderIdTwo) {
  const CRTTI* root = CRTTIObject::GetSTTI();
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(root->GetClassNameA(), "CRTTIObject");
  EXPECT_EQ(GetRTTIManager()->FindEngineClass(2), root);
  EXPECT_TRUE(root->IsClassFlag(CLASS_FLAG_DEFAULT_OBJECT));
  EXPECT_NE(CRTTIObject::GetDefaultObject(), nullptr);
  EXPECT_TRUE(RegBase::GetSTTI()->FromClass(root));
}

TEST(ClassRegistration, ChildListHoldsTheLatestChildFirst) {
  const CRTTI* base = RegBase::GetSTTI();
  ASSERT_EQ(base->GetChildClass(), RegC::GetSTTI());
  EXPECT_EQ(RegC::GetSTTI()->GetNextClass(), RegB::GetSTTI());
  EXPECT_EQ(RegB::GetSTTI()->GetNextClass(), RegA::GetSTTI());
  EXPECT_EQ(RegA::GetSTTI()->GetNextClass(), nullptr);
}

TEST(ClassRegistration, InitializeRunsTheRegistrationRoutineOnce) {
  EXPECT_EQ(g_RegBaseRegistrations, 1);
  EXPECT_TRUE(RegBase::GetSTTI()->Initialize());
  EXPECT_EQ(g_RegBaseRegistrations, 1);
  EXPECT_EQ(RegBase::GetSTTI()->GetFields().size(), 2u);
}

TEST(ClassRegistration, DefaultObjectFollowsTheNearestDecidingClass) {
  const CRTTIObject* def = RegBase::GetDefaultObject();
  ASSERT_NE(def, nullptr);
  EXPECT_TRUE(def->IsExactClass(RegBase::GetSTTI()));
  EXPECT_EQ(rc_reg::RegNoDefault::GetDefaultObject(), nullptr);
}

class CountingFactory : public rtti::IRttiFactory {
 public:
  CRTTI* Create() const override {
    ++m_Calls;
    return nullptr;
  }
  mutable int m_Calls = 0;
};

TEST(ClassRegistration, SecondTypeRecordOfANameSharesTheDescriptorAndLeavesTheEntries) {
  CountingFactory factory;
  {
    rtti::Type second("rc_reg::RegBase", factory, "other.cpp", 7);
    EXPECT_EQ(second.m_pInfo, RegBase::GetSTTI());
    EXPECT_EQ(factory.m_Calls, 0);
  }
  EXPECT_EQ(registry::core::get(2, "rc_reg::RegBase"), RegBase::GetSTTI());
  EXPECT_NE(registry::core::get(3, "rc_reg::RegBase"), nullptr);
}

TEST(ClassRegistration, MalformedMetadataIsFatalAndNamesClassFieldAndText) {
  CRTTI cls("RcFatalClass", CLASS_ID_UNREGISTERED, nullptr, nullptr, nullptr, nullptr, false, false, false, 8,
            EMem::MEM_UNKNOWN, false, nullptr);
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Fatal, 1);
  qe::test::FatalThrows fatalThrows;
  EXPECT_THROW(rtti::RegisterField(&cls, new rc_test::BareField(), "m_Bad", "f :EDIT;", 0), qe::test::FatalError);
  ASSERT_EQ(expect.count(), 1);
  EXPECT_NE(expect.messages()[0].find("RTTI FATAL ERROR RcFatalClass.m_Bad: f :EDIT;"), std::string::npos);
  EXPECT_TRUE(cls.GetFields().empty());
}

TEST(ClassRegistration, CopyFieldsSkipsPointersAndNoCopyFields) {
  RegCopy src;
  src.m_Value = 5;
  src.m_Ptr = 6;
  src.m_PtrNoCopy = 7;
  src.m_NoCopy = 8;
  RegCopy dst;
  const CRTTI* cls = RegCopy::GetSTTI();
  EXPECT_TRUE(cls->CopyFields(&dst, &src, false));
  EXPECT_EQ(dst.m_Value, 5);
  EXPECT_EQ(dst.m_Ptr, 0);
  EXPECT_EQ(dst.m_PtrNoCopy, 0);
  EXPECT_EQ(dst.m_NoCopy, 0);

  EXPECT_TRUE(cls->CopyFields(&dst, &src, true));
  EXPECT_EQ(dst.m_Ptr, 6);
  EXPECT_EQ(dst.m_PtrNoCopy, 0);

  RegCopy dst2;
  EXPECT_TRUE(cls->CopyPointerFields(&dst2, &src));
  EXPECT_EQ(dst2.m_Value, 0);
  EXPECT_EQ(dst2.m_Ptr, 6);
  EXPECT_EQ(dst2.m_PtrNoCopy, 7);

  RegBase other;
  EXPECT_FALSE(cls->CopyFields(&dst, &other, true));
  EXPECT_FALSE(cls->CopyFields(nullptr, &src, true));
}

TEST(ClassRegistration, PerObjectDescriptorWithIdTwoLeavesTheRootRegistered) {
  CRTTIManager* manager = GetRTTIManager();
  const CRTTI* root = CRTTIObject::GetSTTI();
  {
    CRTTI perObject("CDataLayoutRttiObject", 2, nullptr, CRTTIObject::GetSTTI(), nullptr, nullptr, false, false, false,
                    32, static_cast<EMem::TYPE>(107), false, nullptr);
    EXPECT_EQ(manager->FindEngineClass(2), &perObject);
    EXPECT_EQ(manager->FindClass("CDataLayoutRttiObject"), &perObject);
    EXPECT_EQ(root->GetChildClass(), &perObject);
  }
  EXPECT_EQ(manager->FindEngineClass(2), root);
  EXPECT_EQ(manager->FindClass(2), root);
  EXPECT_EQ(manager->FindClass("CDataLayoutRttiObject"), nullptr);
  EXPECT_NE(root->GetChildClass(), nullptr);
  for (const CRTTI* c = root->GetChildClass(); c; c = c->GetNextClass()) EXPECT_STRNE(c->GetClassNameA(), "CDataLayoutRttiObject");
}

TEST(ClassRegistration, RunTimeDescriptorCopiesBaseSizeAndStaysUnlinked) {
  CRTTI generated(kvl::string_const<char>("RcGenerated"), RegBase::GetSTTI(), EMem::MEM_UNKNOWN);
  EXPECT_EQ(generated.GetClassID(), CLASS_ID_GENERATED);
  EXPECT_EQ(generated.GetSizeofClass(), RegBase::GetSTTI()->GetSizeofClass());
  EXPECT_EQ(generated.GetBaseClassPtr(), RegBase::GetSTTI());
  for (const CRTTI* c = RegBase::GetSTTI()->GetChildClass(); c; c = c->GetNextClass()) EXPECT_NE(c, &generated);
  EXPECT_EQ(GetRTTIManager()->FindClass("RcGenerated"), nullptr);
  EXPECT_TRUE(generated.FromClass(CRTTIObject::GetSTTI()));
}

}  // namespace

#include "simcore/engine/Game/IScriptManager.h"

namespace {

TEST(ClassRegistration, ForceUsageMarksTheClassAndCountsIt) {
  CRTTI cls("RcForceUsage", CLASS_ID_UNREGISTERED, nullptr, nullptr, nullptr, nullptr, false, false, false, 8,
            EMem::MEM_UNKNOWN, false, nullptr);
  const std::uintptr_t before = IScriptManager::GetForceUsageSum();
  IScriptManager::RegisterForceUsage(cls);
  EXPECT_TRUE(cls.IsClassFlag(CLASS_FLAG_FORCE_USAGE));
  EXPECT_EQ(IScriptManager::GetForceUsageSum() - before, reinterpret_cast<std::uintptr_t>(&cls));
  IScriptManager::RegisterForceUsage(rc_reg::RegA::typeinfo());
  EXPECT_TRUE(rc_reg::RegA::GetSTTI()->IsClassFlag(CLASS_FLAG_FORCE_USAGE));
}

}  // namespace
