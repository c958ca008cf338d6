#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "simcore/engine/Rtti/CRTTIFieldEnum.h"
#include "simcore/engine/Rtti/CRTTIFieldVirtual.h"

namespace {

struct VelPart : CRTTIObject {
  int mode = 0;
};

struct VelOwner : CRTTIObject {
  VelPart part;
  CRTTIObject* GetSubObject(unsigned i) override { return i == 0 ? &part : nullptr; }
  const CRTTIObject* GetSubObject(unsigned i) const override { return i == 0 ? &part : nullptr; }
};

int VelModeOffset() {
  const VelPart p;
  return static_cast<int>(reinterpret_cast<const char*>(&p.mode) -
                          reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(&p)));
}

using VelField = CRTTIFieldEnumNative<int, int>;

TEST(VirtualEnumLookupTest, EntriesComeFromTheFirstDestination) {
  VelField source(VelModeOffset(), nullptr, nullptr, "EVelMode");  // no entries of its own
  ASSERT_TRUE(source.Initialize("Mode", "", 1));
  std::unique_ptr<CRTTIField> created(source.CreateVirtualField());
  auto* virtualField = dynamic_cast<CRTTIFieldEnumT<int>*>(created.get());
  ASSERT_NE(virtualField, nullptr);
  ASSERT_TRUE(created->Initialize("Mode", "", 0x08));
  EXPECT_EQ(virtualField->FindByValue(2), nullptr);  // no destination: its own (empty) entries

  VelField destination(VelModeOffset(), nullptr, nullptr, "EVelMode");
  ASSERT_TRUE(destination.Initialize("Mode", "", 1));
  destination.Add(1, "Walk", "");
  destination.Add(2, "Run", "");
  destination.CreationDone();
  ASSERT_TRUE(created->AddVirtualFieldDestination(&destination, 0, nullptr));

  const rtti::EnumTypeEntry* run = virtualField->FindByValue(2);
  ASSERT_NE(run, nullptr);
  EXPECT_STREQ(run->Name.c_str(), "Run");
  ASSERT_NE(virtualField->FindByName("Walk"), nullptr);
  ASSERT_NE(virtualField->FindByIndex(1), nullptr);
  EXPECT_EQ(virtualField->FindByIndex(2), nullptr);
  unsigned visited = 0;
  virtualField->Enumerate([&](unsigned, const rtti::EnumTypeEntry&) {
    ++visited;
    return false;
  });
  EXPECT_EQ(visited, 2u);

  VelOwner owner;
  owner.part.mode = 2;
  EXPECT_EQ(std::string(created->ToString(&owner).c_str()), "Run");
  created->FromString(&owner, "Walk");
  EXPECT_EQ(owner.part.mode, 1);
}

}  // namespace
