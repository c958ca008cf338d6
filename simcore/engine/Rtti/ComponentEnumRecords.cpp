#include "simcore/engine/Rtti/ComponentEnums.h"

#include <cstddef>
#include <iterator>

#include "simcore/engine/Animations/AnimStreamTypes.h"
#include "simcore/engine/Animations/EKeyModifier.h"
#include "simcore/engine/Animations/Editor/CMotionWarpingWindow.h"
#include "simcore/engine/Animations/MotionWarpingTypes.h"
#include "simcore/engine/Animations/ParametricBlender/CParametricNodeInput.h"
#include "simcore/engine/Animations/Sequences/CSequenceBankLoader.h"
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
#include "simcore/engine/Rtti/EGameActions.h"
#include "simcore/engine/Rtti/EnumRegistry.h"
#include "simcore/engine/WorldBuilding/EGeneratorPriority.h"

namespace {

struct ComponentEnumEntryRow {
  std::uint64_t value;
  const char* name;
  const char* description = "";
};

// Fills `record` from `rows`: the given default, empty second text, flag 0. `table` is the
// record's static entry storage, as long as `rows`.
template <class E, std::size_t N>
CRTTIEnumRecord<E>* BuildComponentEnumRecord(CRTTIEnumRecord<E>& record,
                                             rtti::EnumTypeEntry (&table)[N],
                                             const ComponentEnumEntryRow (&rows)[N],
                                             const char* name, std::uint64_t width,
                                             std::uint64_t defaultValue) {
  for (std::size_t i = 0; i < N; ++i)
    table[i] = rtti::MakeEnumEntry(rows[i].value, rows[i].name, rows[i].description);
  record.m_Reserved0 = defaultValue;
  record.m_Reserved1 = width;
  record.m_TypeName = name;
  record.m_SourceFile = kvl::string_const<char>();
  record.m_Entries = table;
  record.m_EntryCount = static_cast<std::uint32_t>(N);
  record.m_IsDynamic = 0;
  return &record;
}

// A negative default or entry value as the records carry it (64-bit, two's complement).
constexpr std::uint64_t kMinusOne = ~std::uint64_t(0);

}  // namespace

// Each record and table are function-local statics: concurrent first callers wait until the
// record is complete, and later calls only read. The record's name is E as written here, its
// fully qualified name.
#define QE_COMPONENT_ENUM_RECORD(E, Width, Default, ...)                      \
  CRTTIEnumRecord<E>* EnumTypeInfoProvider<E>::GetRTTI() {                    \
    static const ComponentEnumEntryRow rows[] = {__VA_ARGS__};                \
    static rtti::EnumTypeEntry table[std::size(rows)];                        \
    static CRTTIEnumRecord<E> record;                                         \
    static CRTTIEnumRecord<E>* built =                                        \
        BuildComponentEnumRecord<E>(record, table, rows, #E, Width, Default); \
    return built;                                                             \
  }

// --- Section: records of the component layer

QE_COMPONENT_ENUM_RECORD(citygen::ELodAlgorithm, 4, 0, {0, "LodHulls"}, {1, "Voxels"},
                         {2, "MeshLinker"})
QE_COMPONENT_ENUM_RECORD(EResultMaterialType, 1, 0, {0, "DEFAULT"}, {1, "CLIP"})
QE_COMPONENT_ENUM_RECORD(face::ETechVersion, 4, 0, {0, "SH1"}, {1, "SH2"})
QE_COMPONENT_ENUM_RECORD(WorldBuilding::FNavmeshValidationMode, 4, 0, {0, "None"},
                         {1, "IgnoreChemicals"}, {2, "IgnoreWater"})
QE_COMPONENT_ENUM_RECORD(mesh::SkeletonPoseElementSpace, 4, 0, {0, "Model"}, {1, "Local"})
QE_COMPONENT_ENUM_RECORD(EWindEmitter, 4, 0, {0, "OMNI_SPHERE"}, {1, "OMNI_CYLINDER"},
                         {2, "OMNI_CAPSULE"}, {3, "DIRECTIONAL_CYLINDER"},
                         {4, "DIRECTIONAL_SPHERE"}, {5, "VORTEX"})
QE_COMPONENT_ENUM_RECORD(EBlendType, 4, 0, {0, "TimeBased"}, {1, "DistanceBased"})
QE_COMPONENT_ENUM_RECORD(face::ESpecialPresetType, 4, 0, {0, "Disabled"}, {1, "Inherit"},
                         {2, "Dead"})
QE_COMPONENT_ENUM_RECORD(ETestEnumForUseCase, 4, 0, {0, "ValueA"}, {1, "ValueB"}, {2, "ValueC"},
                         {3, "ValueD"})
QE_COMPONENT_ENUM_RECORD(MED::CModel::LODGroupDisplay, 4, 0, {0, "ALL"}, {1, "LOD01"}, {2, "LODSS"})
QE_COMPONENT_ENUM_RECORD(MED::LodVisibilityPreset, 4, 0, {0, "VisualLod0_ShadowLod0"},
                         {1, "VisualLod0_ShadowLodSS"}, {2, "VisualLodSS_ShadowLodSS"},
                         {3, "VisualLodSS_ShadowCulled"})
QE_COMPONENT_ENUM_RECORD(bp::detail::CompilationWarningKind, 1, 0, {0, "Unknown"},
                         {1, "AnimMeshXZRotationFiltered"}, {2, "EntryPointXZRotationFiltered"})
QE_COMPONENT_ENUM_RECORD(bp::EBarkBehavior, 4, 0, {0, "Inherit", "Inherit"},
                         {1, "Silent", "Silent"}, {2, "Generic", "Generic"})
QE_COMPONENT_ENUM_RECORD(Anim::ESequenceStreamingPolicy, 1, 0, {0, "Never"}, {1, "Maybe"},
                         {2, "Always"}, {0, "Default"})
QE_COMPONENT_ENUM_RECORD(ai::physics_utils::EUserPriority, 1, 0, {0, "HumanAI"},
                         {1, "ActivityModule"}, {2, "RequestSystem"})

// --- Section: records of the owning subsystems' enumerations

// Animation runtime and data.
QE_COMPONENT_ENUM_RECORD(Anim::EGlobalStreamType, 1, 0, {0, "Header"}, {1, "Variables"},
                         {2, "Generators"})
QE_COMPONENT_ENUM_RECORD(Anim::EUnitStreamType, 1, 0, {0, "Hierarchy"}, {1, "NodeState"},
                         {2, "SyncState"})
QE_COMPONENT_ENUM_RECORD(Anim::EKeyModifier, 1, 0, {0, "None"}, {1, "Ctrl"}, {2, "Alt"},
                         {4, "Shift"})
QE_COMPONENT_ENUM_RECORD(Anim::CSequenceBankLoader::FIssue, 4, 0, {0, "None"},
                         {1, "MissingAnimationFile"}, {2, "EventZero"}, {4, "RequiredSlotUsage"},
                         {8, "SeqAliasUsage"}, {16, "BlendModeUsage"}, {32, "BlendTimeUsage"},
                         {64, "UnknownKeyword"}, {128, "InvertedSequenceBounds"},
                         {256, "IncludeUsage"}, {512, "DuplicateSequenceName"})

// Motion warping.
QE_COMPONENT_ENUM_RECORD(Anim::EWarpRuntimeMode, 4, 0, {0, "Manual"}, {1, "Window"})
QE_COMPONENT_ENUM_RECORD(Anim::EHyperextensionCorrection, 4, 0, {0, "None"}, {1, "Pythagorean"},
                         {2, "DistanceVector"})
QE_COMPONENT_ENUM_RECORD(Anim::EWarpError, 4, 0, {0, "Ok"}, {1, "MatchingTriggersNotFound"},
                         {2, "EqualEventFrames"}, {3, "InvalidEventOrder"})
QE_COMPONENT_ENUM_RECORD(Anim::FMotionWarpingBoneFlags, 4, 0, {1, "Accumulator"}, {2, "Target"})
QE_COMPONENT_ENUM_RECORD(Anim::FMotionWarpingChainFlags, 4, 0, {0, "None"},
                         {1, "ForcedAuxiliaryTarget"}, {2, "Hyperextension_Pythagorean"},
                         {4, "Hyperextension_DistanceVector"}, {1, "Hyperextension_SHIFT"},
                         {6, "Hyperextension_ANY"})
QE_COMPONENT_ENUM_RECORD(Anim::FMotionWarpingWindowFlags, 4, 0, {0, "None"},
                         {1, "TargetFromVariable"}, {2, "WarpPosition"}, {4, "WarpRotation"},
                         {8, "ReachTargetOnWindowEnd"}, {16, "Reusable"}, {32, "BlendInChains"},
                         {64, "BlendOutChains"})
QE_COMPONENT_ENUM_RECORD(Anim::MotionWarping::ETrackType, 4, 0, {0, "WindowBeginTransform"},
                         {1, "WindowEndTransform"}, {2, "PackedMotionExtents"})

// Animation editor.
QE_COMPONENT_ENUM_RECORD(Anim::Editor::CMotionWarpingWindow::ETargetType, 4, 0, {0, "Node"},
                         {1, "External"})
QE_COMPONENT_ENUM_RECORD(Anim::Editor::ParamBlender::CParametricNodeInput::EVertexType, 4, 0,
                         {0, "Node"}, {1, "ElemVertex"}, {2, "ParamValue"}, {3, "InvertedParam"})

// Components. A nested LOD spawner keeps the least detailed LOD unless told otherwise.
QE_COMPONENT_ENUM_RECORD(CoAutoLod::EGeneratorType, 1, 0, {0, "SIMPLYGON"})
QE_COMPONENT_ENUM_RECORD(CoAutoLod::ELodSpawnerPolicy, 1, 1, {0, "MOST_DETAILED"},
                         {1, "LEAST_DETAILED"})
QE_COMPONENT_ENUM_RECORD(CoTestRtti::ETestEnum16, 2, 0, {0, "Item1"}, {1, "Item2"}, {2, "Item3"},
                         {3, "COUNT"})
QE_COMPONENT_ENUM_RECORD(CoTestRtti::ETestEnum64, 8, 0, {0, "Item1"}, {0x100000013, "Item2"},
                         {0x100000014, "Item3"}, {0x100000015, "COUNT"})
QE_COMPONENT_ENUM_RECORD(CoTestRtti::ETestEnum, 4, 0, {0, "Item1"}, {1, "Item2"}, {2, "Item3"},
                         {3, "COUNT"})
QE_COMPONENT_ENUM_RECORD(CoTestRtti::ExampleEnum, 4, 0, {0, "Value1"}, {1, "Value2"})
QE_COMPONENT_ENUM_RECORD(CoTestRtti::FTestFlags, 4, 0, {1, "Flag1"}, {2, "Flag2"}, {4, "Flag3"})

// Resources, spawning, meshes, face, models.
QE_COMPONENT_ENUM_RECORD(SSimplygonAutoLodGenerationSettings::ESimplygonGenerationType, 4, 0,
                         {0, "REDUCE"}, {1, "REMESH_REDUCE"}, {2, "IMPOSTOR"})
QE_COMPONENT_ENUM_RECORD(cloth::ClothSystemAvailability, 4, 0, {0, "Both"}, {1, "OnlyGpuCloth"},
                         {2, "OnlyTailor"}, {3, "Disabled"})
QE_COMPONENT_ENUM_RECORD(WorldBuilding::EGeneratorPriority, 1, 0, {0, "Default"}, {1, "Override"})
QE_COMPONENT_ENUM_RECORD(mesh::FUserDataFlags, 4, 0, {0, "None"}, {1, "SkinColor0"},
                         {2, "SkinColor1"}, {4, "Setter"}, {8, "SkinChange"})
QE_COMPONENT_ENUM_RECORD(face::EDetail, 4, 0, {0, "Disabled"}, {1, "Enabled"}, {2, "Minimal"},
                         {3, "Low"}, {4, "Medium"}, {5, "High"}, {6, "Cinematic"})
QE_COMPONENT_ENUM_RECORD(face::detail::EAnimRequest, 4, 0, {0, "Anim"}, {1, "Lipsync"})
QE_COMPONENT_ENUM_RECORD(face::FacialExpressionStateHelper::EPresetState, 4, 0, {0, "Disabled"},
                         {1, "PendingStart"}, {2, "PendingStop"}, {3, "Playing"})
QE_COMPONENT_ENUM_RECORD(MED::CAnimModelSourcePose::EPoseType, 4, 0, {0, "None"}, {1, "Dead"})

// Behaviour places: each entry is described by its display text.
QE_COMPONENT_ENUM_RECORD(bp::ETrackingMode, 4, 0, {0, "Disabled", "Disabled"},
                         {1, "Inherit", "Inherit"}, {2, "Eyes", "Eyes"},
                         {3, "Eyes_Head", "Eyes + Head"},
                         {4, "Eyes_Head_UpperBody", "Eyes + Head + Upper body"})
QE_COMPONENT_ENUM_RECORD(bp::EWeaponType, 4, 0, {0, "Undefined", "Undefined"},
                         {1, "NoWeapon", "No weapon"}, {2, "OneHandedMelee", "One handed melee"},
                         {3, "TwoHandedMelee", "Two handed melee"}, {4, "Spear", "Spear"},
                         {5, "Bow", "Bow"}, {6, "Handgun", "Handgun"}, {7, "Rifle", "Rifle"},
                         {8, "Shotgun", "Shotgun"}, {9, "GrenadeLauncher", "GrenadeLauncher"})
QE_COMPONENT_ENUM_RECORD(bp::detail::CompilationErrorKind, 1, 0, {0, "Unknown"},
                         {1, "InternalError"}, {2, "DefinitionNameEmpty"},
                         {3, "DefinitionNotFound"}, {4, "FailedToCompileDefinition"},
                         {5, "FailedToParseDefinition"}, {6, "FailedToLoadAnimBank"},
                         {7, "FailedToCreateAnimator"}, {8, "FailedToRegisterUserPoseElementDef"},
                         {9, "FailedToCreateUserPoseElement"}, {10, "CannotFindDatasetFile"},
                         {11, "GeneratorDatasetFormatInvalid"},
                         {12, "GeneratorDatasetInvalidSequence"}, {13, "FailedToMapGraphInterface"})

// The game's actions: two names for "no action" (-1), then 0 to 580 in value order. A name
// that is not in the list converts to -1.
#define QE_GAME_ACTION_ROW(name) {static_cast<std::uint64_t>(EGameActions::name), #name},
QE_COMPONENT_ENUM_RECORD(EGameActions, 4, kMinusOne, {kMinusOne, "_UNDEFINED"},
                         {kMinusOne, "_UNDEF"}, QE_GAME_ACTIONS(QE_GAME_ACTION_ROW))
#undef QE_GAME_ACTION_ROW

#undef QE_COMPONENT_ENUM_RECORD

namespace {

// Registers every record by name when the library loads; unbinds them at unload.
struct ComponentEnumRecordRegistration {
  template <class Fn>
  static void ForEach(Fn&& fn) {
    fn(EnumTypeInfoProvider<citygen::ELodAlgorithm>::GetRTTI());
    fn(EnumTypeInfoProvider<EResultMaterialType>::GetRTTI());
    fn(EnumTypeInfoProvider<face::ETechVersion>::GetRTTI());
    fn(EnumTypeInfoProvider<WorldBuilding::FNavmeshValidationMode>::GetRTTI());
    fn(EnumTypeInfoProvider<mesh::SkeletonPoseElementSpace>::GetRTTI());
    fn(EnumTypeInfoProvider<EWindEmitter>::GetRTTI());
    fn(EnumTypeInfoProvider<EBlendType>::GetRTTI());
    fn(EnumTypeInfoProvider<face::ESpecialPresetType>::GetRTTI());
    fn(EnumTypeInfoProvider<ETestEnumForUseCase>::GetRTTI());
    fn(EnumTypeInfoProvider<MED::CModel::LODGroupDisplay>::GetRTTI());
    fn(EnumTypeInfoProvider<MED::LodVisibilityPreset>::GetRTTI());
    fn(EnumTypeInfoProvider<bp::detail::CompilationWarningKind>::GetRTTI());
    fn(EnumTypeInfoProvider<bp::EBarkBehavior>::GetRTTI());
    fn(EnumTypeInfoProvider<Anim::ESequenceStreamingPolicy>::GetRTTI());
    fn(EnumTypeInfoProvider<ai::physics_utils::EUserPriority>::GetRTTI());
    fn(EnumTypeInfoProvider<Anim::EGlobalStreamType>::GetRTTI());
    fn(EnumTypeInfoProvider<Anim::EUnitStreamType>::GetRTTI());
    fn(EnumTypeInfoProvider<Anim::EKeyModifier>::GetRTTI());
    fn(EnumTypeInfoProvider<Anim::CSequenceBankLoader::FIssue>::GetRTTI());
    fn(EnumTypeInfoProvider<Anim::EWarpRuntimeMode>::GetRTTI());
    fn(EnumTypeInfoProvider<Anim::EHyperextensionCorrection>::GetRTTI());
    fn(EnumTypeInfoProvider<Anim::EWarpError>::GetRTTI());
    fn(EnumTypeInfoProvider<Anim::FMotionWarpingBoneFlags>::GetRTTI());
    fn(EnumTypeInfoProvider<Anim::FMotionWarpingChainFlags>::GetRTTI());
    fn(EnumTypeInfoProvider<Anim::FMotionWarpingWindowFlags>::GetRTTI());
    fn(EnumTypeInfoProvider<Anim::MotionWarping::ETrackType>::GetRTTI());
    fn(EnumTypeInfoProvider<Anim::Editor::CMotionWarpingWindow::ETargetType>::GetRTTI());
    fn(EnumTypeInfoProvider<
        Anim::Editor::ParamBlender::CParametricNodeInput::EVertexType>::GetRTTI());
    fn(EnumTypeInfoProvider<CoAutoLod::EGeneratorType>::GetRTTI());
    fn(EnumTypeInfoProvider<CoAutoLod::ELodSpawnerPolicy>::GetRTTI());
    fn(EnumTypeInfoProvider<CoTestRtti::ETestEnum16>::GetRTTI());
    fn(EnumTypeInfoProvider<CoTestRtti::ETestEnum64>::GetRTTI());
    fn(EnumTypeInfoProvider<CoTestRtti::ETestEnum>::GetRTTI());
    fn(EnumTypeInfoProvider<CoTestRtti::ExampleEnum>::GetRTTI());
    fn(EnumTypeInfoProvider<CoTestRtti::FTestFlags>::GetRTTI());
    fn(EnumTypeInfoProvider<
        SSimplygonAutoLodGenerationSettings::ESimplygonGenerationType>::GetRTTI());
    fn(EnumTypeInfoProvider<cloth::ClothSystemAvailability>::GetRTTI());
    fn(EnumTypeInfoProvider<WorldBuilding::EGeneratorPriority>::GetRTTI());
    fn(EnumTypeInfoProvider<mesh::FUserDataFlags>::GetRTTI());
    fn(EnumTypeInfoProvider<face::EDetail>::GetRTTI());
    fn(EnumTypeInfoProvider<face::detail::EAnimRequest>::GetRTTI());
    fn(EnumTypeInfoProvider<face::FacialExpressionStateHelper::EPresetState>::GetRTTI());
    fn(EnumTypeInfoProvider<MED::CAnimModelSourcePose::EPoseType>::GetRTTI());
    fn(EnumTypeInfoProvider<bp::ETrackingMode>::GetRTTI());
    fn(EnumTypeInfoProvider<bp::EWeaponType>::GetRTTI());
    fn(EnumTypeInfoProvider<bp::detail::CompilationErrorKind>::GetRTTI());
    fn(EnumTypeInfoProvider<EGameActions>::GetRTTI());
  }
  ComponentEnumRecordRegistration() {
    ForEach([](rtti::EnumType* e) { rtti::RegisterEnum(e); });
  }
  ~ComponentEnumRecordRegistration() {
    ForEach([](rtti::EnumType* e) { rtti::UnregisterEnum(e); });
  }
};

const ComponentEnumRecordRegistration g_ComponentEnumRecordRegistration;

}  // namespace
