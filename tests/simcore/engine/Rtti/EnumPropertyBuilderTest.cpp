#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "simcore/engine/CBS/Core/EnumPropertyManager.h"
#include "simcore/engine/Rtti/ComponentEnums.h"
#include "simcore/engine/Rtti/PropertyBuilder.h"

namespace {

using cbs::prop::IProperty;

struct alignas(16) Storage {
  unsigned char bytes[128];
};

const cbs::PropertyBuilder* BuilderOf(const char* name) { return cbs::GetEnumPropertyManager().Get(name); }

TEST(EnumPropertyBuilderTest, CreateMakesOnlyBothRoleKinds) {
  const cbs::PropertyBuilder* builder = BuilderOf("EBlendType");
  ASSERT_NE(builder, nullptr);
  struct Case {
    std::uint8_t type;
    std::uint8_t flags;  // 0: nothing made
  };
  constexpr Case kCases[] = {{3, 7}, {0x13, 15}, {1, 0}, {2, 0}, {0x12, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(int(c.type));
    Storage storage{};
    std::uint32_t offset = 8;
    IProperty* p = builder->Create(offset, &storage, &c.type);
    if (c.flags == 0) {
      EXPECT_EQ(p, nullptr);
      EXPECT_EQ(offset, 8u);
      EXPECT_EQ(builder->GetSize(&c.type), 0u);
      EXPECT_EQ(builder->GetValueOffset(&c.type), 0u);
      builder->SetFromString("TimeBased", nullptr, &c.type);  // nothing, even with a null property
      continue;
    }
    ASSERT_EQ(static_cast<void*>(p), static_cast<void*>(storage.bytes + 8));
    EXPECT_EQ(p->GetFlags(), c.flags);
    EXPECT_EQ(offset, 8u + builder->GetSize(&c.type));
    EXPECT_EQ(builder->GetValueOffset(&c.type), 8u);
    EXPECT_EQ(static_cast<cbs::prop::PropertyTyped<EBlendType>*>(p)->GetValue(), EBlendType::TimeBased);
    std::uint32_t destroyAt = 8;
    builder->Destroy(destroyAt, &storage, &c.type);
    EXPECT_EQ(destroyAt, offset);
  }
}

TEST(EnumPropertyBuilderTest, UnalignedOffsetIsUsedAsIs) {
  const cbs::PropertyBuilder* builder = BuilderOf("EWindEmitter");
  ASSERT_NE(builder, nullptr);
  alignas(16) unsigned char storage[128] = {};
  std::uint32_t offset = 12;
  const std::uint8_t type = 3;
  // Neither the base nor the offset is aligned on its own; the object goes at exactly their sum.
  IProperty* p = builder->Create(offset, storage + 4, &type);
  EXPECT_EQ(static_cast<void*>(p), static_cast<void*>(storage + 16));
  std::uint32_t destroyAt = 12;
  builder->Destroy(destroyAt, storage + 4, &type);
}

TEST(EnumPropertyBuilderTest, SetFromStringWritesAtTheEnumerationWidth) {
  const cbs::PropertyBuilder* builder = BuilderOf("EResultMaterialType");
  ASSERT_NE(builder, nullptr);
  Storage storage;
  std::memset(storage.bytes, 0xAB, sizeof(storage.bytes));
  std::uint32_t offset = 0;
  const std::uint8_t type = 3;
  IProperty* p = builder->Create(offset, &storage, &type);
  builder->SetFromString("CLIP", p, &type);
  const std::uint32_t valueAt = builder->GetValueOffset(&type);
  EXPECT_EQ(storage.bytes[valueAt], 1u);
  builder->SetFromString("NoSuchName", p, &type);
  EXPECT_EQ(storage.bytes[valueAt], 0u);
  EXPECT_STREQ(builder->GetEnumeration()->GetName(), "EResultMaterialType");
  offset = 0;
  builder->Destroy(offset, &storage, &type);
}

TEST(EnumPropertyBuilderTest, ManagerKeepsTheFirstBuilderOfAName) {
  cbs::EnumPropertyManager manager;
  cbs::EnumPropertyBuilder<EBlendType> first(EnumTypeInfoProvider<EBlendType>::GetRTTI());
  cbs::EnumPropertyBuilder<EBlendType> second(EnumTypeInfoProvider<EBlendType>::GetRTTI());
  EXPECT_TRUE(manager.Register("EBlendType", &first));
  EXPECT_FALSE(manager.Register("EBlendType", &second));
  manager.Unregister("EBlendType", &second);
  EXPECT_EQ(manager.Get("EBlendType"), &first);
  EXPECT_EQ(manager.Get("eblendtype"), nullptr);
  EXPECT_EQ(manager.Get("EBlend"), nullptr);
  EXPECT_TRUE(manager.Register("EBlend", &second));
  EXPECT_EQ(manager.Get("EBlend"), &second);
  manager.Unregister("EBlendType", &first);
  EXPECT_EQ(manager.Get("EBlendType"), nullptr);
}

TEST(EnumPropertyBuilderTest, RegisteredUnderQualifiedNames) {
  for (const char* name : {"citygen::ELodAlgorithm", "Anim::ESequenceStreamingPolicy", "bp::detail::CompilationWarningKind"}) {
    SCOPED_TRACE(name);
    const cbs::PropertyBuilder* builder = BuilderOf(name);
    ASSERT_NE(builder, nullptr);
    EXPECT_STREQ(builder->GetEnumeration()->GetName(), name);
  }
}

}  // namespace
