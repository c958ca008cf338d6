#include <gtest/gtest.h>

#include <memory>

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIMethod.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/GameScript/IGSObject.h"

namespace {

std::unique_ptr<CRTTI> MakeMethodClass(const char* name, int id, CRTTI* base = nullptr) {
  auto cls = std::make_unique<CRTTI>(name, CLASS_ID_UNREGISTERED, nullptr, base, nullptr, nullptr, false, false,
                                     false, 8, EMem::MEM_UNKNOWN, false, nullptr);
  cls->InitializeClassId(id);
  return cls;
}

// A plain reflected object of a detached class.
class MethodPlainObject : public CRTTIObject {
 public:
  explicit MethodPlainObject(CRTTI* cls) : m_Class(cls) {}
  CRTTI* GetRTTI() const override { return m_Class; }
  int m_Calls = 0;
  void* m_A = nullptr;
  void* m_B = nullptr;

 private:
  CRTTI* m_Class;
};

class MethodScriptObject : public IGSObject {
 public:
  explicit MethodScriptObject(CRTTI* cls) : m_Class(cls) {}
  CRTTI* GetRTTI() const override { return m_Class; }
  int m_Calls = 0;

 private:
  CRTTI* m_Class;
};

void CountScriptCall(CRTTIObject* obj) { ++static_cast<MethodScriptObject*>(obj)->m_Calls; }
void CountPlainCall(CRTTIObject* obj) { ++static_cast<MethodPlainObject*>(obj)->m_Calls; }
void CountPlainCallTwice(CRTTIObject* obj) { static_cast<MethodPlainObject*>(obj)->m_Calls += 2; }
void StoreOneArg(CRTTIObject* obj, void* a) {
  auto* o = static_cast<MethodPlainObject*>(obj);
  ++o->m_Calls;
  o->m_A = a;
}
void StoreTwoArgs(CRTTIObject* obj, void* a, void* b) {
  auto* o = static_cast<MethodPlainObject*>(obj);
  ++o->m_Calls;
  o->m_A = a;
  o->m_B = b;
}

TEST(MethodField, VoidCallRunsOnlyForGameScriptObjects) {
  auto cls = MakeMethodClass("FmMethodVoid", 0x7F00);
  CRTTIVoidMethod method(cls.get(), "Tick", &CountScriptCall);
  MethodScriptObject script(cls.get());
  MethodPlainObject plain(cls.get());
  method.CallVoid(&script);
  method.CallVoid(&plain);
  method.CallVoid(nullptr);
  EXPECT_EQ(script.m_Calls, 1);
  EXPECT_EQ(plain.m_Calls, 0);
}

TEST(MethodField, CallsOfAnotherArityDoNothing) {
  auto cls = MakeMethodClass("FmMethodArity", 0x7F01);
  CRTTIVoidMethod none(cls.get(), "None", &CountPlainCall);
  CRTTI1ArgMethod one(cls.get(), "One", &StoreOneArg);
  CRTTI2ArgMethod two(cls.get(), "Two", &StoreTwoArgs);
  MethodPlainObject obj(cls.get());
  int a = 0, b = 0;
  const CRTTIMethod* all[] = {&none, &one, &two};
  for (const CRTTIMethod* m : all) {
    if (m != &one) m->Call1Arg(&obj, &a);
    if (m != &two) m->Call2Arg(&obj, &a, &b);
  }
  one.CallVoid(&obj);
  two.CallVoid(&obj);
  EXPECT_EQ(obj.m_Calls, 0);

  one.Call1Arg(nullptr, &a);
  two.Call2Arg(nullptr, &a, &b);
  one.Call1Arg(&obj, &a);
  EXPECT_EQ(obj.m_A, &a);
  two.Call2Arg(&obj, &b, &a);
  EXPECT_EQ(obj.m_A, &b);
  EXPECT_EQ(obj.m_B, &a);
  EXPECT_EQ(obj.m_Calls, 2);
}

TEST(MethodField, LookupPrefersFirstRegisteredAndDerivedClass) {
  auto base = MakeMethodClass("FmMethodBase", 0x7F02);
  auto derived = MakeMethodClass("FmMethodDerived", 0x7F03, base.get());
  CRTTIVoidMethod baseReset(base.get(), "Reset", &CountPlainCall);
  CRTTIVoidMethod first(derived.get(), "Reset", &CountPlainCall);
  CRTTIVoidMethod second(derived.get(), "Reset", &CountPlainCallTwice);
  CRTTIVoidMethod baseOnly(base.get(), "BaseOnly", &CountPlainCallTwice);
  EXPECT_EQ(derived->FindMethod("Reset"), &first);
  EXPECT_EQ(base->FindMethod("Reset"), &baseReset);
  EXPECT_EQ(derived->FindMethod("BaseOnly"), &baseOnly);
  EXPECT_EQ(derived->FindMethod("Missing"), nullptr);

  MethodPlainObject obj(derived.get());
  obj.CallVoidMethod("Missing");
  EXPECT_EQ(obj.m_Calls, 0);
  // By name the void function runs for any reflected object (no game-script check).
  obj.CallVoidMethod("Reset");
  EXPECT_EQ(obj.m_Calls, 1);
}

TEST(MethodField, ByNameCallIgnoresMethodsWithArguments) {
  auto cls = MakeMethodClass("FmMethodByName", 0x7F04);
  CRTTI1ArgMethod search(cls.get(), "DefaultSelectorSearch", &StoreOneArg);
  MethodPlainObject obj(cls.get());
  search.InvokeAsVoid(&obj);
  EXPECT_EQ(obj.m_Calls, 0);
}

TEST(MethodField, CopyIsNotRegisteredAndKeepsMembers) {
  auto cls = MakeMethodClass("FmMethodCopy", 0x7F05);
  CRTTIVoidMethod method(cls.get(), "Tick", &CountPlainCall);
  method.IncTimeHandlerRefcount();
  method.IncTimeHandlerRefcount();
  method.DecTimeHandlerRefcount();
  CRTTIVoidMethod copy(method);
  EXPECT_EQ(cls->GetMethods().size(), 1u);
  EXPECT_STREQ(copy.GetName(), "Tick");
  EXPECT_EQ(copy.GetMethodClass(), cls.get());
  EXPECT_EQ(copy.GetTimeHandlerRefcount(), 1);
  EXPECT_EQ(copy.GetFunction(), &CountPlainCall);
  EXPECT_STREQ(copy.GetMethodClassName(), "FmMethodCopy");
}

TEST(MethodField, ClassNameOfUnnamedOrMissingClassIsEmpty) {
  auto unnamed = MakeMethodClass("", 0x7F06);
  CRTTIVoidMethod method(unnamed.get(), "Tick", &CountPlainCall);
  CRTTIVoidMethod detached(static_cast<CRTTI*>(nullptr), "Tick", &CountPlainCall);
  EXPECT_STREQ(method.GetMethodClassName(), "");
  EXPECT_STREQ(detached.GetMethodClassName(), "");
}

}  // namespace
