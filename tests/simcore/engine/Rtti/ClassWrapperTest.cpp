#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/basekit/memory/EMem.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/CRTTINative.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/RttiType.h"

namespace wraptest {

class Scripted : public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(Scripted)

 public:
  int m_Value = 17;
  float m_Weight = 1.5f;
};

// A class whose reflected part is not its first base.
struct Prefix {
  virtual ~Prefix() = default;
  char m_Bytes[24] = {'p'};
};

class SecondBase : public Prefix, public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(SecondBase)

 public:
  int m_Value = 23;
};

class Plain : public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(Plain)
};

class Native : public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(Native)

 public:
  long long m_Id = -1;
};

}  // namespace wraptest

QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<wraptest::Scripted>, wraptest::Scripted, CRTTIObject,
                        0x7E30, EMem::MEM_UNKNOWN)
QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<wraptest::SecondBase>, wraptest::SecondBase, CRTTIObject,
                        0x7E31, EMem::MEM_UNKNOWN)
QE_RTTI_IMPLEMENT_CLASS(CRTTI, wraptest::Plain, CRTTIObject, 0x7E32, EMem::MEM_UNKNOWN)
QE_RTTI_IMPLEMENT_CLASS(CRTTINative<wraptest::Native>, wraptest::Native, CRTTIObject, 0x7E33,
                        EMem::MEM_UNKNOWN)
void wraptest::Scripted::RegisterSTTI(CRTTI*) {}
void wraptest::SecondBase::RegisterSTTI(CRTTI*) {}
void wraptest::Plain::RegisterSTTI(CRTTI*) {}
void wraptest::Native::RegisterSTTI(CRTTI*) {}

namespace {

using wraptest::Native;
using wraptest::Plain;
using wraptest::Scripted;
using wraptest::SecondBase;

TEST(ClassWrapperTest, ObjectAndInstanceAreSeparateDefaultObjects) {
  const CRTTI* cls = Scripted::GetSTTI();
  IObject* object = cls->CreateObject();
  CRTTIObject* instance = cls->CreateInstance();
  ASSERT_NE(object, nullptr);
  ASSERT_NE(instance, nullptr);
  EXPECT_NE(static_cast<void*>(object), static_cast<void*>(instance));
  auto* a = dynamic_cast<Scripted*>(object);
  auto* b = dynamic_cast<Scripted*>(instance);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->m_Value, 17);
  EXPECT_EQ(b->m_Value, 17);
  EXPECT_EQ(b->GetRTTI(), cls);
  delete object;
  delete instance;
}

TEST(ClassWrapperTest, SecondBaseInstanceIsTheReflectedPartAndDeletesWhole) {
  CRTTIObject* instance = SecondBase::GetSTTI()->CreateInstance();
  ASSERT_NE(instance, nullptr);
  auto* whole = static_cast<SecondBase*>(instance);
  EXPECT_NE(static_cast<void*>(whole), static_cast<void*>(instance));
  EXPECT_EQ(static_cast<CRTTIObject*>(whole), instance);
  EXPECT_EQ(whole->m_Value, 23);
  EXPECT_EQ(whole->m_Bytes[0], 'p');
  delete instance;  // the sanitizer build checks that the whole block is freed
}

TEST(ClassWrapperTest, InPlaceObjectMatchesHeapObject) {
  const CRTTI* cls = Scripted::GetSTTI();
  void* memory = std::malloc(sizeof(Scripted));
  std::memset(memory, 0xCD, sizeof(Scripted));
  IObject* placed = cls->CreateInPlace(memory);
  CRTTIObject* heap = cls->CreateInstance();
  auto* p = dynamic_cast<Scripted*>(placed);
  auto* h = static_cast<Scripted*>(heap);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(static_cast<void*>(p), memory);
  EXPECT_EQ(p->m_Value, h->m_Value);
  EXPECT_EQ(p->m_Weight, h->m_Weight);
  p->~Scripted();
  std::free(memory);
  delete heap;
}

TEST(ClassWrapperTest, PlainDescriptorCreatesNothing) {
  const CRTTI* cls = Plain::GetSTTI();
  alignas(16) unsigned char memory[64];
  EXPECT_EQ(cls->CreateObject(), nullptr);
  EXPECT_EQ(cls->CreateInstance(), nullptr);
  EXPECT_EQ(cls->CreateInPlace(memory), nullptr);
}

TEST(ClassWrapperTest, NativeDescriptorCreatesOnlyThroughCreateObject) {
  const CRTTI* cls = Native::GetSTTI();
  IObject* object = cls->CreateObject();
  auto* native = dynamic_cast<Native*>(object);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native->m_Id, -1);
  delete object;
  alignas(16) unsigned char memory[64];
  EXPECT_EQ(cls->CreateInstance(), nullptr);
  EXPECT_EQ(cls->CreateInPlace(memory), nullptr);
}

}  // namespace
