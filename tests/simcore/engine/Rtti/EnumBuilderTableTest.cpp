#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "simcore/engine/Animations/AnimStreamTypes.h"
#include "simcore/engine/Animations/EKeyModifier.h"
#include "simcore/engine/Animations/Editor/CMotionWarpingWindow.h"
#include "simcore/engine/Animations/MotionWarpingTypes.h"
#include "simcore/engine/Animations/ParametricBlender/CParametricNodeInput.h"
#include "simcore/engine/Animations/Sequences/CSequenceBankLoader.h"
#include "simcore/engine/CBS/Core/EnumPropertyManager.h"
#include "simcore/engine/CBS/Editor/CoTestRtti.h"
#include "simcore/engine/CBS/Meshes/FUserDataFlags.h"
#include "simcore/engine/CBS/Physics/CoAutoLod.h"
#include "simcore/engine/Face/FacialEnums.h"
#include "simcore/engine/Face/FacialExpressionStateHelper.h"
#include "simcore/engine/LLAI/BehaviorPlaceEnums.h"
#include "simcore/engine/LLAI/CompilationErrorKind.h"
#include "simcore/engine/Models/CAnimModelSourcePose.h"
#include "simcore/engine/Models/CModel.h"
#include "simcore/engine/Resources/ClothSystemAvailability.h"
#include "simcore/engine/Resources/SSimplygonAutoLodGenerationSettings.h"
#include "simcore/engine/Rtti/ComponentEnums.h"
#include "simcore/engine/Rtti/EGameActions.h"
#include "simcore/engine/Rtti/EnumRegistry.h"
#include "simcore/engine/Rtti/PropertyBuilder.h"
#include "simcore/engine/WorldBuilding/EGeneratorPriority.h"

namespace {

constexpr std::uint64_t kAllOnes = ~std::uint64_t(0);

const cbs::PropertyBuilder* BuilderNamed(const char* name) {
  return cbs::GetEnumPropertyManager().Get(name);
}

// The builder under `name` holds E's one record, named `name`, `width` bytes wide, and the
// reflection core finds the same record by that name.
template <class E>
void ExpectRegistered(const char* name, std::uint64_t width, std::set<std::string>& seen) {
  SCOPED_TRACE(name);
  seen.insert(name);
  const cbs::PropertyBuilder* builder = BuilderNamed(name);
  ASSERT_NE(builder, nullptr);
  CRTTIEnumRecord<E>* record = EnumTypeInfoProvider<E>::GetRTTI();
  EXPECT_EQ(builder->GetEnumeration(), static_cast<const IRTTIEnumeration*>(record));
  EXPECT_STREQ(record->GetName(), name);
  EXPECT_EQ(record->m_Reserved1, width);
  EXPECT_EQ(sizeof(E), width);
  EXPECT_EQ(rtti::GetEnumByName(name), static_cast<rtti::EnumType*>(record));
}

TEST(EnumBuilderTableTest, EveryListedEnumerationResolvesWithItsWidth) {
  std::set<std::string> seen;
  ExpectRegistered<Anim::CSequenceBankLoader::FIssue>("Anim::CSequenceBankLoader::FIssue", 4, seen);
  ExpectRegistered<Anim::EGlobalStreamType>("Anim::EGlobalStreamType", 1, seen);
  ExpectRegistered<Anim::EHyperextensionCorrection>("Anim::EHyperextensionCorrection", 4, seen);
  ExpectRegistered<Anim::EKeyModifier>("Anim::EKeyModifier", 1, seen);
  ExpectRegistered<Anim::ESequenceStreamingPolicy>("Anim::ESequenceStreamingPolicy", 1, seen);
  ExpectRegistered<Anim::EUnitStreamType>("Anim::EUnitStreamType", 1, seen);
  ExpectRegistered<Anim::EWarpError>("Anim::EWarpError", 4, seen);
  ExpectRegistered<Anim::EWarpRuntimeMode>("Anim::EWarpRuntimeMode", 4, seen);
  ExpectRegistered<Anim::Editor::CMotionWarpingWindow::ETargetType>(
      "Anim::Editor::CMotionWarpingWindow::ETargetType", 4, seen);
  ExpectRegistered<Anim::Editor::ParamBlender::CParametricNodeInput::EVertexType>(
      "Anim::Editor::ParamBlender::CParametricNodeInput::EVertexType", 4, seen);
  ExpectRegistered<Anim::FMotionWarpingBoneFlags>("Anim::FMotionWarpingBoneFlags", 4, seen);
  ExpectRegistered<Anim::FMotionWarpingChainFlags>("Anim::FMotionWarpingChainFlags", 4, seen);
  ExpectRegistered<Anim::FMotionWarpingWindowFlags>("Anim::FMotionWarpingWindowFlags", 4, seen);
  ExpectRegistered<Anim::MotionWarping::ETrackType>("Anim::MotionWarping::ETrackType", 4, seen);
  ExpectRegistered<CoAutoLod::EGeneratorType>("CoAutoLod::EGeneratorType", 1, seen);
  ExpectRegistered<CoAutoLod::ELodSpawnerPolicy>("CoAutoLod::ELodSpawnerPolicy", 1, seen);
  ExpectRegistered<CoTestRtti::ETestEnum>("CoTestRtti::ETestEnum", 4, seen);
  ExpectRegistered<CoTestRtti::ETestEnum16>("CoTestRtti::ETestEnum16", 2, seen);
  ExpectRegistered<CoTestRtti::ETestEnum64>("CoTestRtti::ETestEnum64", 8, seen);
  ExpectRegistered<CoTestRtti::ExampleEnum>("CoTestRtti::ExampleEnum", 4, seen);
  ExpectRegistered<CoTestRtti::FTestFlags>("CoTestRtti::FTestFlags", 4, seen);
  ExpectRegistered<EBlendType>("EBlendType", 4, seen);
  ExpectRegistered<EGameActions>("EGameActions", 4, seen);
  ExpectRegistered<EResultMaterialType>("EResultMaterialType", 1, seen);
  ExpectRegistered<ETestEnumForUseCase>("ETestEnumForUseCase", 4, seen);
  ExpectRegistered<EWindEmitter>("EWindEmitter", 4, seen);
  ExpectRegistered<MED::CAnimModelSourcePose::EPoseType>("MED::CAnimModelSourcePose::EPoseType", 4,
                                                         seen);
  ExpectRegistered<MED::CModel::LODGroupDisplay>("MED::CModel::LODGroupDisplay", 4, seen);
  ExpectRegistered<MED::LodVisibilityPreset>("MED::LodVisibilityPreset", 4, seen);
  ExpectRegistered<SSimplygonAutoLodGenerationSettings::ESimplygonGenerationType>(
      "SSimplygonAutoLodGenerationSettings::ESimplygonGenerationType", 4, seen);
  ExpectRegistered<WorldBuilding::EGeneratorPriority>("WorldBuilding::EGeneratorPriority", 1, seen);
  ExpectRegistered<WorldBuilding::FNavmeshValidationMode>("WorldBuilding::FNavmeshValidationMode",
                                                          4, seen);
  ExpectRegistered<ai::physics_utils::EUserPriority>("ai::physics_utils::EUserPriority", 1, seen);
  ExpectRegistered<bp::EBarkBehavior>("bp::EBarkBehavior", 4, seen);
  ExpectRegistered<bp::ETrackingMode>("bp::ETrackingMode", 4, seen);
  ExpectRegistered<bp::EWeaponType>("bp::EWeaponType", 4, seen);
  ExpectRegistered<bp::detail::CompilationErrorKind>("bp::detail::CompilationErrorKind", 1, seen);
  ExpectRegistered<bp::detail::CompilationWarningKind>("bp::detail::CompilationWarningKind", 1,
                                                       seen);
  ExpectRegistered<citygen::ELodAlgorithm>("citygen::ELodAlgorithm", 4, seen);
  ExpectRegistered<cloth::ClothSystemAvailability>("cloth::ClothSystemAvailability", 4, seen);
  ExpectRegistered<face::EDetail>("face::EDetail", 4, seen);
  ExpectRegistered<face::ESpecialPresetType>("face::ESpecialPresetType", 4, seen);
  ExpectRegistered<face::ETechVersion>("face::ETechVersion", 4, seen);
  ExpectRegistered<face::FacialExpressionStateHelper::EPresetState>(
      "face::FacialExpressionStateHelper::EPresetState", 4, seen);
  ExpectRegistered<face::detail::EAnimRequest>("face::detail::EAnimRequest", 4, seen);
  ExpectRegistered<mesh::FUserDataFlags>("mesh::FUserDataFlags", 4, seen);
  ExpectRegistered<mesh::SkeletonPoseElementSpace>("mesh::SkeletonPoseElementSpace", 4, seen);
  EXPECT_EQ(seen.size(), 47u);
  // Names match exactly: no scope-less or differently cased form reaches a builder.
  EXPECT_EQ(BuilderNamed("LODGroupDisplay"), nullptr);
  EXPECT_EQ(BuilderNamed("med::CModel::LODGroupDisplay"), nullptr);
}

// Entries read back both ways through the registered builder's record.
TEST(EnumBuilderTableTest, EntriesReadBackByNameAndValue) {
  struct Case {
    const char* enumeration;
    const char* entry;
    std::uint64_t value;
  };
  constexpr Case kCases[] = {
      {"MED::CModel::LODGroupDisplay", "ALL", 0},
      {"MED::CModel::LODGroupDisplay", "LODSS", 2},
      {"MED::CAnimModelSourcePose::EPoseType", "Dead", 1},
      {"Anim::EKeyModifier", "Shift", 4},
      {"Anim::EUnitStreamType", "SyncState", 2},
      {"Anim::CSequenceBankLoader::FIssue", "DuplicateSequenceName", 512},
      {"Anim::FMotionWarpingWindowFlags", "BlendOutChains", 64},
      {"Anim::MotionWarping::ETrackType", "PackedMotionExtents", 2},
      {"Anim::Editor::ParamBlender::CParametricNodeInput::EVertexType", "InvertedParam", 3},
      {"CoTestRtti::ETestEnum64", "Item2", 0x100000013},
      {"CoTestRtti::ETestEnum64", "COUNT", 0x100000015},
      {"CoTestRtti::ETestEnum16", "COUNT", 3},
      {"CoTestRtti::FTestFlags", "Flag3", 4},
      {"SSimplygonAutoLodGenerationSettings::ESimplygonGenerationType", "REMESH_REDUCE", 1},
      {"cloth::ClothSystemAvailability", "OnlyTailor", 2},
      {"WorldBuilding::EGeneratorPriority", "Override", 1},
      {"face::EDetail", "Cinematic", 6},
      {"face::detail::EAnimRequest", "Lipsync", 1},
      {"face::FacialExpressionStateHelper::EPresetState", "Playing", 3},
      {"mesh::FUserDataFlags", "SkinChange", 8},
      {"bp::ETrackingMode", "Eyes_Head_UpperBody", 4},
      {"bp::EWeaponType", "GrenadeLauncher", 9},
      {"bp::detail::CompilationErrorKind", "FailedToMapGraphInterface", 13},
      {"EGameActions", "_ACTION_GUI_NAV_UP", 0},
      {"EGameActions", "_ACTION_GUI_ACCEPT", 24},
      {"EGameActions", "_GAME_ENGINE_RANGE_END_", 99},
      {"EGameActions", "_ACTION_DIALSAFE_SELECT", 579},
      {"EGameActions", "_COUNT", 580},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.enumeration) + " " + c.entry);
    const cbs::PropertyBuilder* builder = BuilderNamed(c.enumeration);
    ASSERT_NE(builder, nullptr);
    const IRTTIEnumeration* record = builder->GetEnumeration();
    bool found = false;
    EXPECT_EQ(record->StringToValueChecked(c.entry, found), c.value);
    EXPECT_TRUE(found);
    EXPECT_STREQ(record->ValueToString(c.value).c_str(), c.entry);
  }
}

TEST(EnumBuilderTableTest, GameActionsRecordEdges) {
  const IRTTIEnumeration* actions = BuilderNamed("EGameActions")->GetEnumeration();
  EXPECT_EQ(actions->GetCount(), 583u);
  EXPECT_EQ(actions->GetDefaultValue(), kAllOnes);
  EXPECT_EQ(actions->StringToValue("_UNDEF"), kAllOnes);
  EXPECT_EQ(actions->StringToValue("_UNDEFINED"), kAllOnes);
  EXPECT_EQ(actions->StringToValue("_ACTION_NO_SUCH_THING"), kAllOnes);
  EXPECT_EQ(actions->StringToValue(nullptr), kAllOnes);
  EXPECT_EQ(actions->GetValueByIndex(0), kAllOnes);
  EXPECT_EQ(actions->GetValueByIndex(1), kAllOnes);
  EXPECT_EQ(actions->GetValueByIndex(2), 0u);
  EXPECT_EQ(actions->GetValueByIndex(582), 580u);
  EXPECT_STREQ(actions->GetNameByIndex(0), "_UNDEFINED");
  EXPECT_STREQ(actions->GetNameByIndex(2), "_ACTION_GUI_NAV_UP");
  EXPECT_STREQ(actions->GetNameByIndex(583), "");
  EXPECT_STREQ(actions->ValueToString(581).c_str(), "");
  // Every entry's value is one more than the one before, from 0 to 580.
  for (std::uint32_t i = 2; i < 583; ++i) ASSERT_EQ(actions->GetValueByIndex(i), i - 2u) << i;
}

TEST(EnumBuilderTableTest, DescriptionsAreEmptyExceptDisplayTexts) {
  struct Case {
    const char* enumeration;
    std::uint32_t index;
    const char* description;
  };
  constexpr Case kCases[] = {
      {"bp::ETrackingMode", 3, "Eyes + Head"},
      {"bp::EWeaponType", 1, "No weapon"},
      {"bp::EWeaponType", 9, "GrenadeLauncher"},
      {"Anim::Editor::CMotionWarpingWindow::ETargetType", 1, ""},
      {"SSimplygonAutoLodGenerationSettings::ESimplygonGenerationType", 1, ""},
      {"EGameActions", 26, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.enumeration);
    EXPECT_STREQ(BuilderNamed(c.enumeration)->GetEnumeration()->GetDescriptionByIndex(c.index),
                 c.description);
  }
}

// Unknown texts give each record's default: -1 for the game actions, LEAST_DETAILED for the
// LOD spawner policy, 0 elsewhere; flag-named records read one name, never a combination.
TEST(EnumBuilderTableTest, UnknownTextsGiveTheRecordDefault) {
  struct Case {
    const char* enumeration;
    const char* text;
    std::uint64_t want;
  };
  constexpr Case kCases[] = {
      {"EGameActions", "Nope", kAllOnes},
      {"CoAutoLod::ELodSpawnerPolicy", "Nope", 1},
      {"CoAutoLod::ELodSpawnerPolicy", "MOST_DETAILED", 0},
      {"CoTestRtti::FTestFlags", "Flag1|Flag3", 0},
      {"mesh::FUserDataFlags", "SkinColor0|Setter", 0},
      {"face::EDetail", "cinematic", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.enumeration) + " " + c.text);
    EXPECT_EQ(BuilderNamed(c.enumeration)->GetEnumeration()->StringToValue(c.text), c.want);
  }
}

struct alignas(16) PropertyStorage {
  unsigned char bytes[64];
};

// Sets `text` through a property the builder made and returns the value's bytes.
template <class E>
std::string ValueBytesAfterSet(const char* enumeration, const char* text) {
  const cbs::PropertyBuilder* builder = BuilderNamed(enumeration);
  PropertyStorage storage;
  std::memset(storage.bytes, 0xAB, sizeof(storage.bytes));
  const std::uint8_t type = 3;
  std::uint32_t offset = 0;
  cbs::prop::IProperty* property = builder->Create(offset, &storage, &type);
  builder->SetFromString(text, property, &type);
  const std::uint32_t at = builder->GetValueOffset(&type);
  std::string bytes(reinterpret_cast<const char*>(storage.bytes + at), sizeof(E));
  offset = 0;
  builder->Destroy(offset, &storage, &type);
  return bytes;
}

TEST(EnumBuilderTableTest, BuildersStoreAtTheirWidth) {
  EXPECT_EQ(ValueBytesAfterSet<CoTestRtti::ETestEnum64>("CoTestRtti::ETestEnum64", "Item3"),
            std::string("\x14\0\0\0\x01\0\0\0", 8));
  EXPECT_EQ(ValueBytesAfterSet<CoTestRtti::ETestEnum16>("CoTestRtti::ETestEnum16", "Item3"),
            std::string("\x02\0", 2));
  EXPECT_EQ(ValueBytesAfterSet<Anim::EKeyModifier>("Anim::EKeyModifier", "Shift"),
            std::string("\x04", 1));
  EXPECT_EQ(ValueBytesAfterSet<EGameActions>("EGameActions", "NotAnAction"),
            std::string("\xFF\xFF\xFF\xFF", 4));
  EXPECT_EQ(
      ValueBytesAfterSet<MED::CModel::LODGroupDisplay>("MED::CModel::LODGroupDisplay", "LOD01"),
      std::string("\x01\0\0\0", 4));
}

}  // namespace
