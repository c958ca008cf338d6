#include "simcore/engine/Rtti/ComponentEnums.h"

#include <initializer_list>

#include "simcore/engine/Rtti/EnumRegistry.h"

namespace {

struct ComponentEnumEntryRow {
  std::uint64_t value;
  const char* name;
};

// Fills `record` from the entry list: default 0, empty second text, flag 0. `table` is the
// record's static entry storage, sized by the caller.
template <class E, std::size_t N>
CRTTIEnumRecord<E>* BuildComponentEnumRecord(CRTTIEnumRecord<E>& record, rtti::EnumTypeEntry (&table)[N],
                                             const char* name, std::uint64_t width,
                                             std::initializer_list<ComponentEnumEntryRow> entries,
                                             bool descriptionIsName = false) {
  std::size_t i = 0;
  for (const ComponentEnumEntryRow& e : entries)
    if (i < N) {
      table[i] = rtti::MakeEnumEntry(e.value, e.name, descriptionIsName ? e.name : "");
      ++i;
    }
  record.m_Reserved0 = 0;
  record.m_Reserved1 = width;
  record.m_TypeName = name;
  record.m_SourceFile = kvl::string_const<char>();
  record.m_Entries = table;
  record.m_EntryCount = static_cast<std::uint32_t>(i);
  record.m_IsDynamic = 0;
  return &record;
}

}  // namespace

// Each record and table are function-local statics: concurrent first callers wait until the
// record is complete, and later calls only read.
#define QE_COMPONENT_ENUM_RECORD(E, Name, Width, Count, DescIsName, ...)                              \
  CRTTIEnumRecord<E>* EnumTypeInfoProvider<E>::GetRTTI() {                                            \
    static rtti::EnumTypeEntry table[Count];                                                          \
    static CRTTIEnumRecord<E> record;                                                                 \
    static CRTTIEnumRecord<E>* built = BuildComponentEnumRecord<E>(record, table, Name, Width,         \
                                                                    {__VA_ARGS__}, DescIsName);       \
    return built;                                                                                     \
  }

QE_COMPONENT_ENUM_RECORD(citygen::ELodAlgorithm, "citygen::ELodAlgorithm", 4, 3, false, {0, "LodHulls"},
                         {1, "Voxels"}, {2, "MeshLinker"})
QE_COMPONENT_ENUM_RECORD(EResultMaterialType, "EResultMaterialType", 1, 2, false, {0, "DEFAULT"}, {1, "CLIP"})
QE_COMPONENT_ENUM_RECORD(face::ETechVersion, "face::ETechVersion", 4, 2, false, {0, "SH1"}, {1, "SH2"})
QE_COMPONENT_ENUM_RECORD(WorldBuilding::FNavmeshValidationMode, "WorldBuilding::FNavmeshValidationMode", 4, 3, false,
                         {0, "None"}, {1, "IgnoreChemicals"}, {2, "IgnoreWater"})
QE_COMPONENT_ENUM_RECORD(mesh::SkeletonPoseElementSpace, "mesh::SkeletonPoseElementSpace", 4, 2, false,
                         {0, "Model"}, {1, "Local"})
QE_COMPONENT_ENUM_RECORD(EWindEmitter, "EWindEmitter", 4, 6, false, {0, "OMNI_SPHERE"}, {1, "OMNI_CYLINDER"},
                         {2, "OMNI_CAPSULE"}, {3, "DIRECTIONAL_CYLINDER"}, {4, "DIRECTIONAL_SPHERE"},
                         {5, "VORTEX"})
QE_COMPONENT_ENUM_RECORD(EBlendType, "EBlendType", 4, 2, false, {0, "TimeBased"}, {1, "DistanceBased"})
QE_COMPONENT_ENUM_RECORD(face::ESpecialPresetType, "face::ESpecialPresetType", 4, 3, false, {0, "Disabled"},
                         {1, "Inherit"}, {2, "Dead"})
QE_COMPONENT_ENUM_RECORD(ETestEnumForUseCase, "ETestEnumForUseCase", 4, 4, false, {0, "ValueA"}, {1, "ValueB"},
                         {2, "ValueC"}, {3, "ValueD"})
QE_COMPONENT_ENUM_RECORD(MED::LodVisibilityPreset, "MED::LodVisibilityPreset", 4, 4, false,
                         {0, "VisualLod0_ShadowLod0"}, {1, "VisualLod0_ShadowLodSS"}, {2, "VisualLodSS_ShadowLodSS"},
                         {3, "VisualLodSS_ShadowCulled"})
QE_COMPONENT_ENUM_RECORD(bp::detail::CompilationWarningKind, "bp::detail::CompilationWarningKind", 1, 3, false,
                         {0, "Unknown"}, {1, "AnimMeshXZRotationFiltered"}, {2, "EntryPointXZRotationFiltered"})
QE_COMPONENT_ENUM_RECORD(bp::EBarkBehavior, "bp::EBarkBehavior", 4, 3, true, {0, "Inherit"}, {1, "Silent"},
                         {2, "Generic"})
QE_COMPONENT_ENUM_RECORD(Anim::ESequenceStreamingPolicy, "Anim::ESequenceStreamingPolicy", 1, 4, false,
                         {0, "Never"}, {1, "Maybe"}, {2, "Always"}, {0, "Default"})
QE_COMPONENT_ENUM_RECORD(ai::physics_utils::EUserPriority, "ai::physics_utils::EUserPriority", 1, 3, false,
                         {0, "HumanAI"}, {1, "ActivityModule"}, {2, "RequestSystem"})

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
    fn(EnumTypeInfoProvider<MED::LodVisibilityPreset>::GetRTTI());
    fn(EnumTypeInfoProvider<bp::detail::CompilationWarningKind>::GetRTTI());
    fn(EnumTypeInfoProvider<bp::EBarkBehavior>::GetRTTI());
    fn(EnumTypeInfoProvider<Anim::ESequenceStreamingPolicy>::GetRTTI());
    fn(EnumTypeInfoProvider<ai::physics_utils::EUserPriority>::GetRTTI());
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
