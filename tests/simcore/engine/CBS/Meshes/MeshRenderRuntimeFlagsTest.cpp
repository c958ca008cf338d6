#include <gtest/gtest.h>

#include "simcore/engine/CBS/Meshes/FCoMeshRenderRuntime.h"
#include "simcore/engine/Rtti/EnumRegistry.h"

namespace {

TEST(MeshRenderRuntimeFlags, RegisteredByTypeNameWithBothFlags) {
  rtti::EnumType* e = rtti::GetEnumByName("FCoMeshRenderRuntime::TYPE");
  ASSERT_EQ(e, &FCoMeshRenderRuntime::GetRTTI());
  struct Case {
    std::uint64_t value;
    const char* name;
  };
  constexpr Case kCases[] = {{1, "FCoMeshRenderRuntime::SET_VISIBILITY_OBB"},
                             {2, "FCoMeshRenderRuntime::DISSOLVE_COMPATIBLE"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto name = e->GetNameByValue(c.value);
    ASSERT_TRUE(name.has_value());
    EXPECT_STREQ(name->c_str(), c.name);
  }
  EXPECT_FALSE(e->GetNameByValue(4).has_value());
}

}  // namespace
