#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/ERTTIFlags.h"
#include "simcore/engine/Rtti/ERTTIType.h"
#include "tests/simcore/engine/Rtti/LoadedLibrary/LoadedClassIds.h"

namespace {

namespace loaded = qe::test::loaded;

void* OpenLoadedClasses() {
  void* handle = dlopen(QE_RTTI_LOADED_LIB, RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(handle, nullptr) << dlerror();
  return handle;
}

bool IsChildOf(const CRTTI* base, const void* child) {
  for (const CRTTI* c = base->GetChildClass(); c; c = c->GetNextClass())
    if (c == child) return true;
  return false;
}

// Every test starts and ends with the library closed.
class LoadedLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetRTTIManager()->FindClass(loaded::kBaseName), nullptr);
    ASSERT_EQ(GetRTTIManager()->FindClass(loaded::kDerivedName), nullptr);
  }
};

TEST_F(LoadedLibraryTest, ClassesRegisterWithFieldsAndMetadataWhenLoaded) {
  void* lib = OpenLoadedClasses();
  ASSERT_NE(lib, nullptr);
  CRTTIManager* manager = GetRTTIManager();

  const CRTTI* base = manager->FindClass(loaded::kBaseName);
  const CRTTI* derived = manager->FindClass(loaded::kDerivedName);
  ASSERT_NE(base, nullptr);
  ASSERT_NE(derived, nullptr);
  EXPECT_EQ(manager->FindClass(loaded::kBaseId), base);
  EXPECT_EQ(manager->FindClass(loaded::kDerivedId), derived);
  EXPECT_EQ(derived->GetBaseClassPtr(), base);
  EXPECT_EQ(base->GetBaseClassPtr(), CRTTIObject::GetSTTI());
  EXPECT_TRUE(IsChildOf(CRTTIObject::GetSTTI(), base));
  EXPECT_TRUE(IsChildOf(base, derived));

  const CRTTIField* health = base->FindField("m_Health");
  ASSERT_NE(health, nullptr);
  EXPECT_EQ(health->GetType(), RTTI_TYPE_INT);
  EXPECT_NE(health->GetFlags() & RTTI_FLAG_EDIT, 0u);
  EXPECT_STREQ(health->GetPreviousName(), "m_OldHealth");
  EXPECT_EQ(base->FindRenamedField("m_OldHealth"), health);
  const CRTTIField* speed = base->FindField("m_Speed");
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->GetType(), RTTI_TYPE_FLOAT);
  EXPECT_EQ(speed->GetPrecision(), 3);

  // The derived class sees its own field and, through the chain, the base's.
  EXPECT_NE(derived->FindField("m_Armor"), nullptr);
  EXPECT_EQ(derived->FindField("m_Health"), health);
  EXPECT_EQ(base->FindField("m_Armor"), nullptr);

  ASSERT_EQ(dlclose(lib), 0);
}

TEST_F(LoadedLibraryTest, ObjectsOfLoadedClassesReadTheirFields) {
  void* lib = OpenLoadedClasses();
  ASSERT_NE(lib, nullptr);
  auto create = reinterpret_cast<CRTTIObject* (*)()>(dlsym(lib, "LoadedLibCreateDerived"));
  ASSERT_NE(create, nullptr);
  CRTTIObject* object = create();
  ASSERT_NE(object, nullptr);
  const CRTTI* derived = GetRTTIManager()->FindClass(loaded::kDerivedName);
  EXPECT_EQ(object->GetRTTI(), derived);

  CRTTIField* armor = const_cast<CRTTIField*>(derived->FindField("m_Armor"));
  CRTTIField* health = const_cast<CRTTIField*>(derived->FindField("m_Health"));
  ASSERT_NE(armor, nullptr);
  ASSERT_NE(health, nullptr);
  EXPECT_STREQ(armor->ToString(object).c_str(), "7");
  health->FromString(object, "42");
  EXPECT_STREQ(health->ToString(object).c_str(), "42");

  delete object;
  ASSERT_EQ(dlclose(lib), 0);
}

TEST_F(LoadedLibraryTest, ClassesLeaveTheRegistryWhenUnloaded) {
  void* lib = OpenLoadedClasses();
  ASSERT_NE(lib, nullptr);
  CRTTIManager* manager = GetRTTIManager();
  const void* base = manager->FindClass(loaded::kBaseName);
  const void* derived = manager->FindClass(loaded::kDerivedName);
  ASSERT_NE(base, nullptr);
  ASSERT_NE(derived, nullptr);

  ASSERT_EQ(dlclose(lib), 0);
  // The descriptors are gone with the library: only their old addresses are compared.
  EXPECT_EQ(manager->FindClass(loaded::kBaseName), nullptr);
  EXPECT_EQ(manager->FindClass(loaded::kDerivedName), nullptr);
  EXPECT_EQ(manager->FindClass(loaded::kBaseId), nullptr);
  EXPECT_EQ(manager->FindClass(loaded::kDerivedId), nullptr);
  EXPECT_FALSE(IsChildOf(CRTTIObject::GetSTTI(), base));
  for (const CRTTI* c : manager->GetEngineClasses()) EXPECT_NE(static_cast<const void*>(c), base);
  for (const CRTTI* c : manager->GetScriptClasses()) {
    EXPECT_NE(static_cast<const void*>(c), base);
    EXPECT_NE(static_cast<const void*>(c), derived);
  }
}

TEST_F(LoadedLibraryTest, ReloadRegistersTheClassesAgain) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    void* lib = OpenLoadedClasses();
    ASSERT_NE(lib, nullptr);
    const CRTTI* derived = GetRTTIManager()->FindClass(loaded::kDerivedName);
    ASSERT_NE(derived, nullptr);
    EXPECT_NE(derived->FindField("m_Armor"), nullptr);
    EXPECT_NE(derived->FindField("m_Speed"), nullptr);
    ASSERT_EQ(dlclose(lib), 0);
    EXPECT_EQ(GetRTTIManager()->FindClass(loaded::kDerivedName), nullptr);
  }
}

}  // namespace
