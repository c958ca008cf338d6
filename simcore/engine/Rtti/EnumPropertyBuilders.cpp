// Registers one enumeration property builder per component enumeration that prefabs may
// declare properties of, under the enumeration's qualified name.
#include "simcore/engine/CBS/Core/EnumPropertyManager.h"
#include "simcore/engine/Rtti/ComponentEnums.h"
#include "simcore/engine/Rtti/PropertyBuilder.h"

namespace {

// A name already taken keeps its first builder; this one's unregistration then leaves that
// entry alone, since the manager removes only the builder it holds.
template <class E>
struct EnumPropertyBuilderRegistration {
  explicit EnumPropertyBuilderRegistration(const char* name)
      : m_Name(name), m_Builder(EnumTypeInfoProvider<E>::GetRTTI()) {
    cbs::GetEnumPropertyManager().Register(m_Name, &m_Builder);
  }
  ~EnumPropertyBuilderRegistration() { cbs::GetEnumPropertyManager().Unregister(m_Name, &m_Builder); }

  kvl::string_const<char> m_Name;
  cbs::EnumPropertyBuilder<E> m_Builder;
};

#define QE_ENUM_PROPERTY_BUILDER(Var, E) const EnumPropertyBuilderRegistration<E> Var(#E)

QE_ENUM_PROPERTY_BUILDER(g_BuilderLodAlgorithm, citygen::ELodAlgorithm);
QE_ENUM_PROPERTY_BUILDER(g_BuilderResultMaterialType, EResultMaterialType);
QE_ENUM_PROPERTY_BUILDER(g_BuilderTechVersion, face::ETechVersion);
QE_ENUM_PROPERTY_BUILDER(g_BuilderNavmeshValidationMode, WorldBuilding::FNavmeshValidationMode);
QE_ENUM_PROPERTY_BUILDER(g_BuilderSkeletonPoseElementSpace, mesh::SkeletonPoseElementSpace);
QE_ENUM_PROPERTY_BUILDER(g_BuilderWindEmitter, EWindEmitter);
QE_ENUM_PROPERTY_BUILDER(g_BuilderBlendType, EBlendType);
QE_ENUM_PROPERTY_BUILDER(g_BuilderSpecialPresetType, face::ESpecialPresetType);
QE_ENUM_PROPERTY_BUILDER(g_BuilderTestEnumForUseCase, ETestEnumForUseCase);
QE_ENUM_PROPERTY_BUILDER(g_BuilderLodVisibilityPreset, MED::LodVisibilityPreset);
QE_ENUM_PROPERTY_BUILDER(g_BuilderCompilationWarningKind, bp::detail::CompilationWarningKind);
QE_ENUM_PROPERTY_BUILDER(g_BuilderBarkBehavior, bp::EBarkBehavior);
QE_ENUM_PROPERTY_BUILDER(g_BuilderSequenceStreamingPolicy, Anim::ESequenceStreamingPolicy);
QE_ENUM_PROPERTY_BUILDER(g_BuilderUserPriority, ai::physics_utils::EUserPriority);

#undef QE_ENUM_PROPERTY_BUILDER

}  // namespace
