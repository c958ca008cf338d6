// Registers one enumeration property builder per component enumeration that prefabs may
// declare properties of, under the enumeration's qualified name.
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
#include "simcore/engine/Rtti/PropertyBuilder.h"
#include "simcore/engine/WorldBuilding/EGeneratorPriority.h"

namespace {

// A name already taken keeps its first builder; this one's unregistration then leaves that
// entry alone, since the manager removes only the builder it holds.
template <class E>
struct EnumPropertyBuilderRegistration {
  explicit EnumPropertyBuilderRegistration(const char* name)
      : m_Name(name), m_Builder(EnumTypeInfoProvider<E>::GetRTTI()) {
    cbs::GetEnumPropertyManager().Register(m_Name, &m_Builder);
  }
  ~EnumPropertyBuilderRegistration() {
    cbs::GetEnumPropertyManager().Unregister(m_Name, &m_Builder);
  }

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
QE_ENUM_PROPERTY_BUILDER(g_BuilderLodGroupDisplay, MED::CModel::LODGroupDisplay);
QE_ENUM_PROPERTY_BUILDER(g_BuilderPoseType, MED::CAnimModelSourcePose::EPoseType);
QE_ENUM_PROPERTY_BUILDER(g_BuilderGlobalStreamType, Anim::EGlobalStreamType);
QE_ENUM_PROPERTY_BUILDER(g_BuilderUnitStreamType, Anim::EUnitStreamType);
QE_ENUM_PROPERTY_BUILDER(g_BuilderKeyModifier, Anim::EKeyModifier);
QE_ENUM_PROPERTY_BUILDER(g_BuilderSequenceBankIssue, Anim::CSequenceBankLoader::FIssue);
QE_ENUM_PROPERTY_BUILDER(g_BuilderWarpRuntimeMode, Anim::EWarpRuntimeMode);
QE_ENUM_PROPERTY_BUILDER(g_BuilderHyperextensionCorrection, Anim::EHyperextensionCorrection);
QE_ENUM_PROPERTY_BUILDER(g_BuilderWarpError, Anim::EWarpError);
QE_ENUM_PROPERTY_BUILDER(g_BuilderWarpBoneFlags, Anim::FMotionWarpingBoneFlags);
QE_ENUM_PROPERTY_BUILDER(g_BuilderWarpChainFlags, Anim::FMotionWarpingChainFlags);
QE_ENUM_PROPERTY_BUILDER(g_BuilderWarpWindowFlags, Anim::FMotionWarpingWindowFlags);
QE_ENUM_PROPERTY_BUILDER(g_BuilderWarpTrackType, Anim::MotionWarping::ETrackType);
QE_ENUM_PROPERTY_BUILDER(g_BuilderWarpTargetType, Anim::Editor::CMotionWarpingWindow::ETargetType);
QE_ENUM_PROPERTY_BUILDER(g_BuilderVertexType,
                         Anim::Editor::ParamBlender::CParametricNodeInput::EVertexType);
QE_ENUM_PROPERTY_BUILDER(g_BuilderAutoLodGeneratorType, CoAutoLod::EGeneratorType);
QE_ENUM_PROPERTY_BUILDER(g_BuilderLodSpawnerPolicy, CoAutoLod::ELodSpawnerPolicy);
QE_ENUM_PROPERTY_BUILDER(g_BuilderTestEnum16, CoTestRtti::ETestEnum16);
QE_ENUM_PROPERTY_BUILDER(g_BuilderTestEnum64, CoTestRtti::ETestEnum64);
QE_ENUM_PROPERTY_BUILDER(g_BuilderTestEnum, CoTestRtti::ETestEnum);
QE_ENUM_PROPERTY_BUILDER(g_BuilderExampleEnum, CoTestRtti::ExampleEnum);
QE_ENUM_PROPERTY_BUILDER(g_BuilderTestFlags, CoTestRtti::FTestFlags);
QE_ENUM_PROPERTY_BUILDER(g_BuilderSimplygonGenerationType,
                         SSimplygonAutoLodGenerationSettings::ESimplygonGenerationType);
QE_ENUM_PROPERTY_BUILDER(g_BuilderClothSystemAvailability, cloth::ClothSystemAvailability);
QE_ENUM_PROPERTY_BUILDER(g_BuilderGeneratorPriority, WorldBuilding::EGeneratorPriority);
QE_ENUM_PROPERTY_BUILDER(g_BuilderUserDataFlags, mesh::FUserDataFlags);
QE_ENUM_PROPERTY_BUILDER(g_BuilderFaceDetail, face::EDetail);
QE_ENUM_PROPERTY_BUILDER(g_BuilderFaceAnimRequest, face::detail::EAnimRequest);
QE_ENUM_PROPERTY_BUILDER(g_BuilderPresetState, face::FacialExpressionStateHelper::EPresetState);
QE_ENUM_PROPERTY_BUILDER(g_BuilderTrackingMode, bp::ETrackingMode);
QE_ENUM_PROPERTY_BUILDER(g_BuilderWeaponType, bp::EWeaponType);
QE_ENUM_PROPERTY_BUILDER(g_BuilderCompilationErrorKind, bp::detail::CompilationErrorKind);
QE_ENUM_PROPERTY_BUILDER(g_BuilderGameActions, EGameActions);

#undef QE_ENUM_PROPERTY_BUILDER

}  // namespace
