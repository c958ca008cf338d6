// The table of system instances: every component type's system, its template, world data,
// named class and registry name, and what each template level creates.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "simcore/engine/CBS/Core/CActor.h"
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/CComponentBase.h"
#include "simcore/engine/CBS/Core/CComponentSystemManager.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/CoIGSObjectProxy.h"
#include "simcore/engine/CBS/Core/CoIGSObjectProxySystem.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Editor/CDebugRenderManager.h"
#include "simcore/engine/CBS/Editor/CReplDebugSystem.h"
#include "simcore/engine/CBS/Editor/CoBoxVis.h"
#include "simcore/engine/CBS/Editor/CoCylinderVis.h"
#include "simcore/engine/CBS/Editor/CoDebugRender.h"
#include "simcore/engine/CBS/Editor/CoEditorXformObserver.h"
#include "simcore/engine/CBS/Editor/CoFlagChangeNotifier.h"
#include "simcore/engine/CBS/Editor/CoMergedDummyboxes.h"
#include "simcore/engine/CBS/Editor/CoMeshEditorHelper.h"
#include "simcore/engine/CBS/Editor/CoMultiAreaHelper.h"
#include "simcore/engine/CBS/Editor/CoOccluderEraser.h"
#include "simcore/engine/CBS/Editor/CoOccluderHelper.h"
#include "simcore/engine/CBS/Editor/CoPointVis.h"
#include "simcore/engine/CBS/Editor/CoReferenceBillboard.h"
#include "simcore/engine/CBS/Editor/CoReplDebug.h"
#include "simcore/engine/CBS/Editor/CoSphereVis.h"
#include "simcore/engine/CBS/Editor/CoSplineVis.h"
#include "simcore/engine/CBS/Editor/CoTerrainEraser.h"
#include "simcore/engine/CBS/Editor/CoTestRtti.h"
#include "simcore/engine/CBS/Editor/CoUniversalShape.h"
#include "simcore/engine/CBS/Editor/ICoEditorHelper.h"
#include "simcore/engine/CBS/Light/CCoGpuFxImpulseSystem.h"
#include "simcore/engine/CBS/Light/CCoGpuFxSpawnerSystem.h"
#include "simcore/engine/CBS/Light/CoDXRTSpot.h"
#include "simcore/engine/CBS/Light/CoFlickering.h"
#include "simcore/engine/CBS/Light/CoFlickeringSystem.h"
#include "simcore/engine/CBS/Light/CoFogVolume.h"
#include "simcore/engine/CBS/Light/CoFogVolumeSystem.h"
#include "simcore/engine/CBS/Light/CoGpuFxImpulse.h"
#include "simcore/engine/CBS/Light/CoGpuFxSpawner.h"
#include "simcore/engine/CBS/Light/CoLight.h"
#include "simcore/engine/CBS/Light/CoLightSystem.h"
#include "simcore/engine/CBS/Light/CoRenderingMode.h"
#include "simcore/engine/CBS/Light/CoRenderingModeSystem.h"
#include "simcore/engine/CBS/Light/CoWaterCurrent.h"
#include "simcore/engine/CBS/Light/ICoFogVolume.h"
#include "simcore/engine/CBS/Light/ICoGpuFxImpulse.h"
#include "simcore/engine/CBS/Light/ICoGpuFxSpawner.h"
#include "simcore/engine/CBS/Light/ICoLight.h"
#include "simcore/engine/CBS/Markers/CoArea.h"
#include "simcore/engine/CBS/Markers/CoBox.h"
#include "simcore/engine/CBS/Markers/CoCylinder.h"
#include "simcore/engine/CBS/Markers/CoDestination.h"
#include "simcore/engine/CBS/Core/CoComment.h"
#include "simcore/engine/CBS/Markers/CoGpsDestinationOverride.h"
#include "simcore/engine/CBS/Markers/CoMultiArea.h"
#include "simcore/engine/CBS/Markers/CoPoint.h"
#include "simcore/engine/CBS/Markers/CoSphere.h"
#include "simcore/engine/CBS/Markers/CoSpline.h"
#include "simcore/engine/CBS/Markers/CoVoxelizerScreenshotHint.h"
#include "simcore/engine/CBS/Markers/CoVoxelizerScreenshotHintSystem.h"
#include "simcore/engine/CBS/Meshes/CoMeshHeightmapSubstitute.h"
#include "simcore/engine/CBS/Meshes/CoMeshLogic.h"
#include "simcore/engine/CBS/Meshes/CoMeshRender.h"
#include "simcore/engine/CBS/Meshes/CoSimpleMeshLogic.h"
#include "simcore/engine/CBS/Meshes/CoSimpleMeshRender.h"
#include "simcore/engine/CBS/Meshes/CoSimpleMeshSynchronizer.h"
#include "simcore/engine/CBS/Meshes/CoSkeleton.h"
#include "simcore/engine/CBS/Meshes/CoSkeletonCollidable.h"
#include "simcore/engine/CBS/Meshes/CoSkeletonRepl.h"
#include "simcore/engine/CBS/Meshes/CoSkeletonSystem.h"
#include "simcore/engine/CBS/Meshes/CoSkinAutoSwitcher.h"
#include "simcore/engine/CBS/Meshes/CoSkinnedMesh.h"
#include "simcore/engine/CBS/Meshes/CoSkinnedMeshSystem.h"
#include "simcore/engine/CBS/Meshes/ICoMeshLogic.h"
#include "simcore/engine/CBS/Meshes/ICoMeshRender.h"
#include "simcore/engine/CBS/Meshes/ICoMeshSynchronizer.h"
#include "simcore/engine/CBS/Meshes/ICoSkeleton.h"
#include "simcore/engine/CBS/Messages/CoMessageDecomposer.h"
#include "simcore/engine/CBS/Physics/CCoMeshPartClothSystem.h"
#include "simcore/engine/CBS/Physics/CCoPhysicsMgr.h"
#include "simcore/engine/CBS/Physics/CCollidableSystem.h"
#include "simcore/engine/CBS/Physics/CoAutoLod.h"
#include "simcore/engine/CBS/Physics/CoAutoPlacement.h"
#include "simcore/engine/CBS/Physics/CoClimbingHandleGrid.h"
#include "simcore/engine/CBS/Physics/CoContactSwitch.h"
#include "simcore/engine/CBS/Physics/CoGroundAligner.h"
#include "simcore/engine/CBS/Physics/CoMeshPartClothSet.h"
#include "simcore/engine/CBS/Physics/CoMovie.h"
#include "simcore/engine/CBS/Physics/CoMovieCamera.h"
#include "simcore/engine/CBS/Physics/CoNavMeshConnectionChain.h"
#include "simcore/engine/CBS/Physics/CoPhysics.h"
#include "simcore/engine/CBS/Physics/CoPhysicsRepl.h"
#include "simcore/engine/CBS/Physics/CoPhysicsReplMultiBody.h"
#include "simcore/engine/CBS/Physics/CoPhysicsWaker.h"
#include "simcore/engine/CBS/Physics/CoPlayerSimple.h"
#include "simcore/engine/CBS/Physics/ICoCollidable.h"
#include "simcore/engine/CBS/Physics/ICoMeshPartClothSet.h"
#include "simcore/engine/CBS/Physics/ICoNavMeshLink.h"
#include "simcore/engine/CBS/Physics/ICoNavMeshMarker.h"
#include "simcore/engine/CBS/Physics/ICoPhysics.h"
#include "simcore/engine/CBS/Placer/CCameraSensorMgr.h"
#include "simcore/engine/CBS/Placer/CoCameraSensor.h"
#include "simcore/engine/CBS/Placer/CoFlattenedPrefabSpawner.h"
#include "simcore/engine/CBS/Placer/CoGridSpawner.h"
#include "simcore/engine/CBS/Placer/CoLodByDistance.h"
#include "simcore/engine/CBS/Placer/CoPlacerBackyard.h"
#include "simcore/engine/CBS/Placer/CoPlacerBuilding.h"
#include "simcore/engine/CBS/Placer/CoPlacerIntersection.h"
#include "simcore/engine/CBS/Placer/CoPlacerLandPatch.h"
#include "simcore/engine/CBS/Placer/CoPlacerRoad.h"
#include "simcore/engine/CBS/Placer/CoPlacerRoadLogic.h"
#include "simcore/engine/CBS/Placer/CoPlacerSplineConnector.h"
#include "simcore/engine/CBS/Placer/CoSimpleBundleLogicGridCell.h"
#include "simcore/engine/CBS/Placer/CoSimpleBundleLogicLocal.h"
#include "simcore/engine/CBS/Placer/CoSimpleBundleRenderGridCell.h"
#include "simcore/engine/CBS/Placer/CoSimpleBundleRenderLocal.h"
#include "simcore/engine/CBS/Placer/ICoSimpleBundleLogic.h"
#include "simcore/engine/CBS/Placer/ICoSimpleBundleRender.h"
#include "simcore/engine/CBS/Prefab/CreateVector.h"
#include "simcore/engine/CBS/Randomization/CoRandomizer.h"
#include "simcore/engine/CBS/Replication/CoProxyRelevance.h"
#include "simcore/engine/CBS/Replication/CoRelevance.h"
#include "simcore/engine/CBS/Replication/CoReplicator.h"
#include "simcore/engine/CBS/Replication/ICoReplicator.h"
#include "simcore/engine/CBS/Spawners/CLodSpawnerMgr.h"
#include "simcore/engine/CBS/Spawners/CPrefabSpawnerMgr.h"
#include "simcore/engine/CBS/Spawners/CVisibilityManager.h"
#include "simcore/engine/CBS/Spawners/CWorldSpawnerMgr.h"
#include "simcore/engine/CBS/Spawners/CoLodBySize.h"
#include "simcore/engine/CBS/Spawners/CoLodSpawner.h"
#include "simcore/engine/CBS/Spawners/CoPrefabSpawner.h"
#include "simcore/engine/CBS/Spawners/CoRegionBlocker.h"
#include "simcore/engine/CBS/Spawners/CoRegionLoader.h"
#include "simcore/engine/CBS/Spawners/CoRegionShape.h"
#include "simcore/engine/CBS/Spawners/CoSwitcher.h"
#include "simcore/engine/CBS/Spawners/CoVisibility.h"
#include "simcore/engine/CBS/Spawners/CoWbBundleRender.h"
#include "simcore/engine/CBS/Spawners/CoWorldSpawnCluster.h"
#include "simcore/engine/CBS/Spawners/CoWorldSpawner.h"
#include "simcore/engine/CBS/Spawners/CoWorldSpawnerAreaController.h"
#include "simcore/engine/CBS/Spawners/ICoEntitySpawner.h"
#include "simcore/engine/CBS/Spawners/ICoSpawner.h"
#include "simcore/engine/CBS/WorldBuilding/CoBiomeGenerator.h"
#include "simcore/engine/CBS/WorldBuilding/CoGeneticGenerator.h"
#include "simcore/engine/CBS/WorldBuilding/CoPathMarkersGeneratorData.h"
#include "simcore/engine/CBS/WorldBuilding/CoTinyObjectsEraser.h"
#include "simcore/engine/CBS/WorldBuilding/CoVarlist.h"
#include "simcore/engine/CBS/WorldBuilding/CoVarlistSystem.h"
#include "simcore/engine/CBS/WorldBuilding/CoWindEmitter.h"
#include "simcore/engine/CBS/WorldBuilding/ICoSpawnPointGenerator.h"
#include "simcore/engine/CBS/WorldBuilding/ICoSpawnPointGeneratorSystem.h"
#include "simcore/engine/Face/CoSolidHeadController.h"
#include "simcore/engine/Levels/CoRenderingSettings.h"
#include "simcore/engine/Levels/ICoHealth.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/Generated/CoBlendByDistance.h"
#include "simcore/engine/Rtti/Generated/CoEnvprobeSystem.h"
#include "simcore/engine/Rtti/Generated/CoMessageComposer.h"
#include "simcore/engine/Rtti/Generated/CoMovieController.h"
#include "simcore/engine/Rtti/Generated/CoPhysicsEventTranslator.h"
#include "simcore/engine/Rtti/Generated/CoReplicationExclusion.h"
#include "simcore/engine/Rtti/Generated/CoSpawnVolumeExcluder.h"
#include "simcore/engine/Rtti/Generated/CoStoryActivator.h"
#include "simcore/engine/Rtti/Generated/CoTinyObjectsAreaSpreader.h"
#include "simcore/engine/Rtti/Generated/CoTinyObjectsMeshSpreader.h"
#include "simcore/engine/Rtti/Generated/CoTinyObjectsSpreader.h"
#include "simcore/engine/Rtti/Generated/CoTinyObjectsSpreaderBase.h"
#include "simcore/engine/Rtti/Generated/CoVarController.h"
#include "simcore/engine/Rtti/Generated/ICoEnvprobe.h"
#include "simcore/engine/Rtti/Generated/ICoMarker.h"
#include "simcore/engine/Rtti/Generated/MessageDataMeshAndSkinComposer.h"
#include "simcore/engine/Rtti/Generated/MessageDataSetAudioPropertyComposer.h"

namespace {

enum SitKind { kSitAbstract, kSitComponent, kSitComponentBase };

struct SitRowData {
  const char* name;  // registry name
  SitKind kind;
  cbs::CSystemBase* system;
  const CRTTI* cls;
  bool systemIsExpectedClass;
  bool worldDataIsExpectedClass;
  bool (*hasWorldData)(cbs::WorldIndex);
  cbs::WorldIndex (*worldOfData)(cbs::WorldIndex);
};

// S is the system class the row names (a template instance or the named class), WD its
// world-data class.
template <class X, class S, class WD>
SitRowData SitRow(SitKind kind, const char* name) {
  auto& system = X::GetSystemInstance();
  using Actual = std::remove_reference_t<decltype(system)>;
  using ActualData = std::remove_pointer_t<decltype(system.GetWorldData(0))>;
  return {name,
          kind,
          &system,
          X::GetSTTI(),
          std::is_same_v<Actual, S> && typeid(system) == typeid(S),
          std::is_same_v<ActualData, WD>,
          [](cbs::WorldIndex w) { return X::GetSystemInstance().HasWorldData(w); },
          [](cbs::WorldIndex w) {
            return X::GetSystemInstance().HasWorldData(w)
                       ? X::GetSystemInstance().GetWorldData(w)->GetWorldIndex()
                       : cbs::WorldIndex(-1);
          }};
}

const std::vector<SitRowData>& SitRows() {
  static const std::vector<SitRowData> rows = {
      SitRow<cbs::CActor, cbs::CAbstractSystem<cbs::CActor, cbs::CSystemWorldData<cbs::CActor>>,
             cbs::CSystemWorldData<cbs::CActor>>(kSitAbstract, "CActor"),
      SitRow<cbs::CComponent,
             cbs::CAbstractSystem<cbs::CComponent, cbs::CSystemWorldData<cbs::CComponent>>,
             cbs::CSystemWorldData<cbs::CComponent>>(kSitAbstract, "cbs::CComponent"),
      SitRow<cbs::CComponentBase,
             cbs::CAbstractSystem<cbs::CComponentBase, cbs::CSystemWorldData<cbs::CComponentBase>>,
             cbs::CSystemWorldData<cbs::CComponentBase>>(kSitAbstract, "cbs::CComponentBase"),
      SitRow<cbs::msg::CoMessageComposer,
             cbs::CAbstractSystem<cbs::msg::CoMessageComposer,
                                  cbs::CSystemWorldData<cbs::msg::CoMessageComposer>>,
             cbs::CSystemWorldData<cbs::msg::CoMessageComposer>>(kSitAbstract,
                                                                 "cbs::msg::CoMessageComposer"),
      SitRow<cbs::msg::CoMessageDecomposer,
             cbs::CAbstractSystem<cbs::msg::CoMessageDecomposer,
                                  cbs::CSystemWorldData<cbs::msg::CoMessageDecomposer>>,
             cbs::CSystemWorldData<cbs::msg::CoMessageDecomposer>>(kSitAbstract,
                                                                   "cbs::msg::CoMessageDecomposer"),
      SitRow<CoTinyObjectsSpreaderBase,
             cbs::CAbstractSystem<CoTinyObjectsSpreaderBase,
                                  cbs::CSystemWorldData<CoTinyObjectsSpreaderBase>>,
             cbs::CSystemWorldData<CoTinyObjectsSpreaderBase>>(kSitAbstract,
                                                               "CoTinyObjectsSpreaderBase"),
      SitRow<ICoCollidable, CCollidableSystem, cbs::CSystemWorldData<ICoCollidable>>(
          kSitAbstract, "ICoCollidable"),
      SitRow<ICoEditorHelper,
             cbs::CAbstractSystem<ICoEditorHelper, cbs::CSystemWorldData<ICoEditorHelper>>,
             cbs::CSystemWorldData<ICoEditorHelper>>(kSitAbstract, "ICoEditorHelper"),
      SitRow<ICoEnvprobe, cbs::CAbstractSystem<ICoEnvprobe, cbs::CSystemWorldData<ICoEnvprobe>>,
             cbs::CSystemWorldData<ICoEnvprobe>>(kSitAbstract, "ICoEnvprobe"),
      SitRow<ICoFogVolume, cbs::CAbstractSystem<ICoFogVolume, cbs::CSystemWorldData<ICoFogVolume>>,
             cbs::CSystemWorldData<ICoFogVolume>>(kSitAbstract, "ICoFogVolume"),
      SitRow<ICoGpuFxImpulse,
             cbs::CAbstractSystem<ICoGpuFxImpulse, cbs::CSystemWorldData<ICoGpuFxImpulse>>,
             cbs::CSystemWorldData<ICoGpuFxImpulse>>(kSitAbstract, "ICoGpuFxImpulse"),
      SitRow<ICoGpuFxSpawner,
             cbs::CAbstractSystem<ICoGpuFxSpawner, cbs::CSystemWorldData<ICoGpuFxSpawner>>,
             cbs::CSystemWorldData<ICoGpuFxSpawner>>(kSitAbstract, "ICoGpuFxSpawner"),
      SitRow<ICoLight, cbs::CAbstractSystem<ICoLight, cbs::CSystemWorldData<ICoLight>>,
             cbs::CSystemWorldData<ICoLight>>(kSitAbstract, "ICoLight"),
      SitRow<ICoMarker, cbs::CAbstractSystem<ICoMarker, cbs::CSystemWorldData<ICoMarker>>,
             cbs::CSystemWorldData<ICoMarker>>(kSitAbstract, "ICoMarker"),
      SitRow<ICoMeshLogic, cbs::CAbstractSystem<ICoMeshLogic, cbs::CSystemWorldData<ICoMeshLogic>>,
             cbs::CSystemWorldData<ICoMeshLogic>>(kSitAbstract, "ICoMeshLogic"),
      SitRow<ICoMeshPartClothSet,
             cbs::CAbstractSystem<ICoMeshPartClothSet, cbs::CSystemWorldData<ICoMeshPartClothSet>>,
             cbs::CSystemWorldData<ICoMeshPartClothSet>>(kSitAbstract, "ICoMeshPartClothSet"),
      SitRow<ICoMeshRender,
             cbs::CAbstractSystem<ICoMeshRender, cbs::CSystemWorldData<ICoMeshRender>>,
             cbs::CSystemWorldData<ICoMeshRender>>(kSitAbstract, "ICoMeshRender"),
      SitRow<ICoMeshSynchronizer,
             cbs::CAbstractSystem<ICoMeshSynchronizer, cbs::CSystemWorldData<ICoMeshSynchronizer>>,
             cbs::CSystemWorldData<ICoMeshSynchronizer>>(kSitAbstract, "ICoMeshSynchronizer"),
      SitRow<ICoNavMeshLink,
             cbs::CAbstractSystem<ICoNavMeshLink, cbs::CSystemWorldData<ICoNavMeshLink>>,
             cbs::CSystemWorldData<ICoNavMeshLink>>(kSitAbstract, "ICoNavMeshLink"),
      SitRow<ICoNavMeshMarker,
             cbs::CAbstractSystem<ICoNavMeshMarker, cbs::CSystemWorldData<ICoNavMeshMarker>>,
             cbs::CSystemWorldData<ICoNavMeshMarker>>(kSitAbstract, "ICoNavMeshMarker"),
      SitRow<ICoPhysics, cbs::CAbstractSystem<ICoPhysics, cbs::CSystemWorldData<ICoPhysics>>,
             cbs::CSystemWorldData<ICoPhysics>>(kSitAbstract, "ICoPhysics"),
      SitRow<ICoReplicator,
             cbs::CAbstractSystem<ICoReplicator, cbs::CSystemWorldData<ICoReplicator>>,
             cbs::CSystemWorldData<ICoReplicator>>(kSitAbstract, "ICoReplicator"),
      SitRow<
          ICoSimpleBundleLogic,
          cbs::CAbstractSystem<ICoSimpleBundleLogic, cbs::CSystemWorldData<ICoSimpleBundleLogic>>,
          cbs::CSystemWorldData<ICoSimpleBundleLogic>>(kSitAbstract, "ICoSimpleBundleLogic"),
      SitRow<
          ICoSimpleBundleRender,
          cbs::CAbstractSystem<ICoSimpleBundleRender, cbs::CSystemWorldData<ICoSimpleBundleRender>>,
          cbs::CSystemWorldData<ICoSimpleBundleRender>>(kSitAbstract, "ICoSimpleBundleRender"),
      SitRow<ICoSkeleton, cbs::CAbstractSystem<ICoSkeleton, cbs::CSystemWorldData<ICoSkeleton>>,
             cbs::CSystemWorldData<ICoSkeleton>>(kSitAbstract, "ICoSkeleton"),
      SitRow<ICoSpawner, cbs::CAbstractSystem<ICoSpawner, cbs::CSystemWorldData<ICoSpawner>>,
             cbs::CSystemWorldData<ICoSpawner>>(kSitAbstract, "ICoSpawner"),
      SitRow<ICoSpawnPointGenerator, ICoSpawnPointGeneratorSystem,
             cbs::CSystemWorldData<ICoSpawnPointGenerator>>(kSitAbstract, "ICoSpawnPointGenerator"),
      SitRow<cbs::CEntity, cbs::CEntityMgr, cbs::CSystemWorldData<cbs::CEntity>>(kSitComponent,
                                                                                 "CEntity"),
      SitRow<CoArea, cbs::CComponentSystem<CoArea, cbs::CSystemWorldData<CoArea>>,
             cbs::CSystemWorldData<CoArea>>(kSitComponent, "CoArea"),
      SitRow<CoAutoLod, cbs::CComponentSystem<CoAutoLod, cbs::CSystemWorldData<CoAutoLod>>,
             cbs::CSystemWorldData<CoAutoLod>>(kSitComponent, "CoAutoLod"),
      SitRow<CoAutoPlacement,
             cbs::CComponentSystem<CoAutoPlacement, cbs::CSystemWorldData<CoAutoPlacement>>,
             cbs::CSystemWorldData<CoAutoPlacement>>(kSitComponent, "CoAutoPlacement"),
      SitRow<CoBiomeGenerator,
             cbs::CComponentSystem<CoBiomeGenerator, cbs::CSystemWorldData<CoBiomeGenerator>>,
             cbs::CSystemWorldData<CoBiomeGenerator>>(kSitComponent, "CoBiomeGenerator"),
      SitRow<cbs::CoBlendByDistance,
             cbs::CComponentSystem<cbs::CoBlendByDistance,
                                   cbs::CSystemWorldData<cbs::CoBlendByDistance>>,
             cbs::CSystemWorldData<cbs::CoBlendByDistance>>(kSitComponent,
                                                            "cbs::CoBlendByDistance"),
      SitRow<CoBox, cbs::CComponentSystem<CoBox, cbs::CSystemWorldData<CoBox>>,
             cbs::CSystemWorldData<CoBox>>(kSitComponent, "CoBox"),
      SitRow<CoBoxVis, cbs::CComponentSystem<CoBoxVis, cbs::CSystemWorldData<CoBoxVis>>,
             cbs::CSystemWorldData<CoBoxVis>>(kSitComponent, "CoBoxVis"),
      SitRow<CoCameraSensor, CCameraSensorMgr, cbs::CSystemWorldData<CoCameraSensor>>(
          kSitComponent, "CoCameraSensor"),
      SitRow<
          CoClimbingHandleGrid,
          cbs::CComponentSystem<CoClimbingHandleGrid, cbs::CSystemWorldData<CoClimbingHandleGrid>>,
          cbs::CSystemWorldData<CoClimbingHandleGrid>>(kSitComponent, "CoClimbingHandleGrid"),
      SitRow<CoComment, cbs::CComponentSystem<CoComment, cbs::CSystemWorldData<CoComment>>,
             cbs::CSystemWorldData<CoComment>>(kSitComponent, "CoComment"),
      SitRow<CoContactSwitch,
             cbs::CComponentSystem<CoContactSwitch, cbs::CSystemWorldData<CoContactSwitch>>,
             cbs::CSystemWorldData<CoContactSwitch>>(kSitComponent, "CoContactSwitch"),
      SitRow<CoCylinder, cbs::CComponentSystem<CoCylinder, cbs::CSystemWorldData<CoCylinder>>,
             cbs::CSystemWorldData<CoCylinder>>(kSitComponent, "CoCylinder"),
      SitRow<CoCylinderVis,
             cbs::CComponentSystem<CoCylinderVis, cbs::CSystemWorldData<CoCylinderVis>>,
             cbs::CSystemWorldData<CoCylinderVis>>(kSitComponent, "CoCylinderVis"),
      SitRow<CoDebugRender, CDebugRenderManager, cbs::CSystemWorldData<CoDebugRender>>(
          kSitComponent, "CoDebugRender"),
      SitRow<CoDestination,
             cbs::CComponentSystem<CoDestination, cbs::CSystemWorldData<CoDestination>>,
             cbs::CSystemWorldData<CoDestination>>(kSitComponent, "CoDestination"),
      SitRow<CoDXRTSpot, cbs::CComponentSystem<CoDXRTSpot, cbs::CSystemWorldData<CoDXRTSpot>>,
             cbs::CSystemWorldData<CoDXRTSpot>>(kSitComponent, "CoDXRTSpot"),
      SitRow<CoEditorXformObserver,
             cbs::CComponentSystem<CoEditorXformObserver,
                                   cbs::CSystemWorldData<CoEditorXformObserver>>,
             cbs::CSystemWorldData<CoEditorXformObserver>>(kSitComponent, "CoEditorXformObserver"),
      SitRow<CoEnvprobe, CoEnvprobeSystem, cbs::CSystemWorldData<CoEnvprobe>>(kSitComponent,
                                                                              "CoEnvprobe"),
      SitRow<
          CoFlagChangeNotifier,
          cbs::CComponentSystem<CoFlagChangeNotifier, cbs::CSystemWorldData<CoFlagChangeNotifier>>,
          cbs::CSystemWorldData<CoFlagChangeNotifier>>(kSitComponent, "CoFlagChangeNotifier"),
      SitRow<CoFlattenedPrefabSpawner,
             cbs::CComponentSystem<CoFlattenedPrefabSpawner,
                                   cbs::CSystemWorldData<CoFlattenedPrefabSpawner>>,
             cbs::CSystemWorldData<CoFlattenedPrefabSpawner>>(kSitComponent,
                                                              "CoFlattenedPrefabSpawner"),
      SitRow<CoFlickering, CoFlickeringSystem, cbs::CSystemWorldData<CoFlickering>>(kSitComponent,
                                                                                    "CoFlickering"),
      SitRow<CoFogVolume, CoFogVolumeSystem, CoFogVolumeWorldData>(kSitComponent, "CoFogVolume"),
      SitRow<CoGeneticGenerator,
             cbs::CComponentSystem<CoGeneticGenerator, cbs::CSystemWorldData<CoGeneticGenerator>>,
             cbs::CSystemWorldData<CoGeneticGenerator>>(kSitComponent, "CoGeneticGenerator"),
      SitRow<CoGpsDestinationOverride,
             cbs::CComponentSystem<CoGpsDestinationOverride,
                                   cbs::CSystemWorldData<CoGpsDestinationOverride>>,
             cbs::CSystemWorldData<CoGpsDestinationOverride>>(kSitComponent,
                                                              "CoGpsDestinationOverride"),
      SitRow<CoGpuFxImpulse, CCoGpuFxImpulseSystem, cbs::CSystemWorldData<CoGpuFxImpulse>>(
          kSitComponent, "CoGpuFxImpulse"),
      SitRow<CoGpuFxSpawner, CCoGpuFxSpawnerSystem, cbs::CSystemWorldData<CoGpuFxSpawner>>(
          kSitComponent, "CoGpuFxSpawner"),
      SitRow<CoGridSpawner,
             cbs::CComponentSystem<CoGridSpawner, cbs::CSystemWorldData<CoGridSpawner>>,
             cbs::CSystemWorldData<CoGridSpawner>>(kSitComponent, "CoGridSpawner"),
      SitRow<CoGroundAligner,
             cbs::CComponentSystem<CoGroundAligner, cbs::CSystemWorldData<CoGroundAligner>>,
             cbs::CSystemWorldData<CoGroundAligner>>(kSitComponent, "CoGroundAligner"),
      SitRow<CoIGSObjectProxy, CoIGSObjectProxySystem, cbs::CSystemWorldData<CoIGSObjectProxy>>(
          kSitComponent, "CoIGSObjectProxy"),
      SitRow<CoLight, CoLightSystem, CoLightWorldData>(kSitComponent, "CoLight"),
      SitRow<CoLodByDistance,
             cbs::CComponentSystem<CoLodByDistance, cbs::CSystemWorldData<CoLodByDistance>>,
             cbs::CSystemWorldData<CoLodByDistance>>(kSitComponent, "CoLodByDistance"),
      SitRow<CoLodBySize, cbs::CComponentSystem<CoLodBySize, cbs::CSystemWorldData<CoLodBySize>>,
             cbs::CSystemWorldData<CoLodBySize>>(kSitComponent, "CoLodBySize"),
      SitRow<CoLodSpawner, CLodSpawnerMgr, CLodSpawnerWorldData>(kSitComponent, "CoLodSpawner"),
      SitRow<CoMergedDummyboxes,
             cbs::CComponentSystem<CoMergedDummyboxes, cbs::CSystemWorldData<CoMergedDummyboxes>>,
             cbs::CSystemWorldData<CoMergedDummyboxes>>(kSitComponent, "CoMergedDummyboxes"),
      SitRow<CoMeshEditorHelper,
             cbs::CComponentSystem<CoMeshEditorHelper, cbs::CSystemWorldData<CoMeshEditorHelper>>,
             cbs::CSystemWorldData<CoMeshEditorHelper>>(kSitComponent, "CoMeshEditorHelper"),
      SitRow<CoMeshHeightmapSubstitute,
             cbs::CComponentSystem<CoMeshHeightmapSubstitute,
                                   cbs::CSystemWorldData<CoMeshHeightmapSubstitute>>,
             cbs::CSystemWorldData<CoMeshHeightmapSubstitute>>(kSitComponent,
                                                               "CoMeshHeightmapSubstitute"),
      SitRow<CoMeshLogic, cbs::CComponentSystem<CoMeshLogic, cbs::CSystemWorldData<CoMeshLogic>>,
             cbs::CSystemWorldData<CoMeshLogic>>(kSitComponent, "CoMeshLogic"),
      SitRow<CoMeshPartClothSet, CCoMeshPartClothSystem, cbs::CSystemWorldData<CoMeshPartClothSet>>(
          kSitComponent, "CoMeshPartClothSet"),
      SitRow<CoMeshRender, cbs::CComponentSystem<CoMeshRender, cbs::CSystemWorldData<CoMeshRender>>,
             cbs::CSystemWorldData<CoMeshRender>>(kSitComponent, "CoMeshRender"),
      SitRow<CoMovie, cbs::CComponentSystem<CoMovie, cbs::CSystemWorldData<CoMovie>>,
             cbs::CSystemWorldData<CoMovie>>(kSitComponent, "CoMovie"),
      SitRow<CoMovieCamera,
             cbs::CComponentSystem<CoMovieCamera, cbs::CSystemWorldData<CoMovieCamera>>,
             cbs::CSystemWorldData<CoMovieCamera>>(kSitComponent, "CoMovieCamera"),
      SitRow<CoMovieController,
             cbs::CComponentSystem<CoMovieController, cbs::CSystemWorldData<CoMovieController>>,
             cbs::CSystemWorldData<CoMovieController>>(kSitComponent, "CoMovieController"),
      SitRow<CoMultiArea, cbs::CComponentSystem<CoMultiArea, cbs::CSystemWorldData<CoMultiArea>>,
             cbs::CSystemWorldData<CoMultiArea>>(kSitComponent, "CoMultiArea"),
      SitRow<CoMultiAreaHelper,
             cbs::CComponentSystem<CoMultiAreaHelper, cbs::CSystemWorldData<CoMultiAreaHelper>>,
             cbs::CSystemWorldData<CoMultiAreaHelper>>(kSitComponent, "CoMultiAreaHelper"),
      SitRow<CoNavMeshConnectionChain,
             cbs::CComponentSystem<CoNavMeshConnectionChain,
                                   cbs::CSystemWorldData<CoNavMeshConnectionChain>>,
             cbs::CSystemWorldData<CoNavMeshConnectionChain>>(kSitComponent,
                                                              "CoNavMeshConnectionChain"),
      SitRow<CoOccluderEraser,
             cbs::CComponentSystem<CoOccluderEraser, cbs::CSystemWorldData<CoOccluderEraser>>,
             cbs::CSystemWorldData<CoOccluderEraser>>(kSitComponent, "CoOccluderEraser"),
      SitRow<CoOccluderHelper,
             cbs::CComponentSystem<CoOccluderHelper, cbs::CSystemWorldData<CoOccluderHelper>>,
             cbs::CSystemWorldData<CoOccluderHelper>>(kSitComponent, "CoOccluderHelper"),
      SitRow<CoPathMarkersGeneratorData,
             cbs::CComponentSystem<CoPathMarkersGeneratorData,
                                   cbs::CSystemWorldData<CoPathMarkersGeneratorData>>,
             cbs::CSystemWorldData<CoPathMarkersGeneratorData>>(kSitComponent,
                                                                "CoPathMarkersGeneratorData"),
      SitRow<CoPhysics, CCoPhysicsMgr, cbs::CSystemWorldData<CoPhysics>>(kSitComponent,
                                                                         "CoPhysics"),
      SitRow<CoPhysicsEventTranslator,
             cbs::CComponentSystem<CoPhysicsEventTranslator,
                                   cbs::CSystemWorldData<CoPhysicsEventTranslator>>,
             cbs::CSystemWorldData<CoPhysicsEventTranslator>>(kSitComponent,
                                                              "CoPhysicsEventTranslator"),
      SitRow<CoPhysicsRepl,
             cbs::CComponentSystem<CoPhysicsRepl, cbs::CSystemWorldData<CoPhysicsRepl>>,
             cbs::CSystemWorldData<CoPhysicsRepl>>(kSitComponent, "CoPhysicsRepl"),
      SitRow<CoPhysicsReplMultiBody,
             cbs::CComponentSystem<CoPhysicsReplMultiBody,
                                   cbs::CSystemWorldData<CoPhysicsReplMultiBody>>,
             cbs::CSystemWorldData<CoPhysicsReplMultiBody>>(kSitComponent,
                                                            "CoPhysicsReplMultiBody"),
      SitRow<CoPhysicsWaker,
             cbs::CComponentSystem<CoPhysicsWaker, cbs::CSystemWorldData<CoPhysicsWaker>>,
             cbs::CSystemWorldData<CoPhysicsWaker>>(kSitComponent, "CoPhysicsWaker"),
      SitRow<CoPlacerBackyard,
             cbs::CComponentSystem<CoPlacerBackyard, cbs::CSystemWorldData<CoPlacerBackyard>>,
             cbs::CSystemWorldData<CoPlacerBackyard>>(kSitComponent, "CoPlacerBackyard"),
      SitRow<CoPlacerBuilding,
             cbs::CComponentSystem<CoPlacerBuilding, cbs::CSystemWorldData<CoPlacerBuilding>>,
             cbs::CSystemWorldData<CoPlacerBuilding>>(kSitComponent, "CoPlacerBuilding"),
      SitRow<
          CoPlacerIntersection,
          cbs::CComponentSystem<CoPlacerIntersection, cbs::CSystemWorldData<CoPlacerIntersection>>,
          cbs::CSystemWorldData<CoPlacerIntersection>>(kSitComponent, "CoPlacerIntersection"),
      SitRow<CoPlacerLandPatch,
             cbs::CComponentSystem<CoPlacerLandPatch, cbs::CSystemWorldData<CoPlacerLandPatch>>,
             cbs::CSystemWorldData<CoPlacerLandPatch>>(kSitComponent, "CoPlacerLandPatch"),
      SitRow<CoPlacerRoad, cbs::CComponentSystem<CoPlacerRoad, cbs::CSystemWorldData<CoPlacerRoad>>,
             cbs::CSystemWorldData<CoPlacerRoad>>(kSitComponent, "CoPlacerRoad"),
      SitRow<CoPlacerRoadLogic,
             cbs::CComponentSystem<CoPlacerRoadLogic, cbs::CSystemWorldData<CoPlacerRoadLogic>>,
             cbs::CSystemWorldData<CoPlacerRoadLogic>>(kSitComponent, "CoPlacerRoadLogic"),
      SitRow<CoPlacerSplineConnector,
             cbs::CComponentSystem<CoPlacerSplineConnector,
                                   cbs::CSystemWorldData<CoPlacerSplineConnector>>,
             cbs::CSystemWorldData<CoPlacerSplineConnector>>(kSitComponent,
                                                             "CoPlacerSplineConnector"),
      SitRow<CoPlayerSimple,
             cbs::CComponentSystem<CoPlayerSimple, cbs::CSystemWorldData<CoPlayerSimple>>,
             cbs::CSystemWorldData<CoPlayerSimple>>(kSitComponent, "CoPlayerSimple"),
      SitRow<CoPoint, cbs::CComponentSystem<CoPoint, cbs::CSystemWorldData<CoPoint>>,
             cbs::CSystemWorldData<CoPoint>>(kSitComponent, "CoPoint"),
      SitRow<CoPointVis, cbs::CComponentSystem<CoPointVis, cbs::CSystemWorldData<CoPointVis>>,
             cbs::CSystemWorldData<CoPointVis>>(kSitComponent, "CoPointVis"),
      SitRow<CoPrefabSpawner, CPrefabSpawnerMgr, CPrefabSpawnerWorldData>(kSitComponent,
                                                                          "CoPrefabSpawner"),
      SitRow<CoProxyRelevance,
             cbs::CComponentSystem<CoProxyRelevance, cbs::CSystemWorldData<CoProxyRelevance>>,
             cbs::CSystemWorldData<CoProxyRelevance>>(kSitComponent, "CoProxyRelevance"),
      SitRow<CoRandomizer, cbs::CComponentSystem<CoRandomizer, cbs::CSystemWorldData<CoRandomizer>>,
             cbs::CSystemWorldData<CoRandomizer>>(kSitComponent, "CoRandomizer"),
      SitRow<
          CoReferenceBillboard,
          cbs::CComponentSystem<CoReferenceBillboard, cbs::CSystemWorldData<CoReferenceBillboard>>,
          cbs::CSystemWorldData<CoReferenceBillboard>>(kSitComponent, "CoReferenceBillboard"),
      SitRow<CoRegionBlocker,
             cbs::CComponentSystem<CoRegionBlocker, cbs::CSystemWorldData<CoRegionBlocker>>,
             cbs::CSystemWorldData<CoRegionBlocker>>(kSitComponent, "CoRegionBlocker"),
      SitRow<CoRegionLoader,
             cbs::CComponentSystem<CoRegionLoader, cbs::CSystemWorldData<CoRegionLoader>>,
             cbs::CSystemWorldData<CoRegionLoader>>(kSitComponent, "CoRegionLoader"),
      SitRow<CoRegionShape,
             cbs::CComponentSystem<CoRegionShape, cbs::CSystemWorldData<CoRegionShape>>,
             cbs::CSystemWorldData<CoRegionShape>>(kSitComponent, "CoRegionShape"),
      SitRow<CoRelevance, cbs::CComponentSystem<CoRelevance, cbs::CSystemWorldData<CoRelevance>>,
             cbs::CSystemWorldData<CoRelevance>>(kSitComponent, "CoRelevance"),
      SitRow<CoRenderingMode, CoRenderingModeSystem, cbs::CSystemWorldData<CoRenderingMode>>(
          kSitComponent, "CoRenderingMode"),
      SitRow<CoRenderingSettings,
             cbs::CComponentSystem<CoRenderingSettings, cbs::CSystemWorldData<CoRenderingSettings>>,
             cbs::CSystemWorldData<CoRenderingSettings>>(kSitComponent, "CoRenderingSettings"),
      SitRow<CoReplDebug, CReplDebugSystem, cbs::CSystemWorldData<CoReplDebug>>(kSitComponent,
                                                                                "CoReplDebug"),
      SitRow<CoReplicationExclusion,
             cbs::CComponentSystem<CoReplicationExclusion,
                                   cbs::CSystemWorldData<CoReplicationExclusion>>,
             cbs::CSystemWorldData<CoReplicationExclusion>>(kSitComponent,
                                                            "CoReplicationExclusion"),
      SitRow<CoReplicator, cbs::CComponentSystem<CoReplicator, cbs::CSystemWorldData<CoReplicator>>,
             cbs::CSystemWorldData<CoReplicator>>(kSitComponent, "CoReplicator"),
      SitRow<CoSimpleBundleLogicGridCell,
             cbs::CComponentSystem<CoSimpleBundleLogicGridCell,
                                   cbs::CSystemWorldData<CoSimpleBundleLogicGridCell>>,
             cbs::CSystemWorldData<CoSimpleBundleLogicGridCell>>(kSitComponent,
                                                                 "CoSimpleBundleLogicGridCell"),
      SitRow<CoSimpleBundleLogicLocal,
             cbs::CComponentSystem<CoSimpleBundleLogicLocal,
                                   cbs::CSystemWorldData<CoSimpleBundleLogicLocal>>,
             cbs::CSystemWorldData<CoSimpleBundleLogicLocal>>(kSitComponent,
                                                              "CoSimpleBundleLogicLocal"),
      SitRow<CoSimpleBundleRenderGridCell,
             cbs::CComponentSystem<CoSimpleBundleRenderGridCell,
                                   cbs::CSystemWorldData<CoSimpleBundleRenderGridCell>>,
             cbs::CSystemWorldData<CoSimpleBundleRenderGridCell>>(kSitComponent,
                                                                  "CoSimpleBundleRenderGridCell"),
      SitRow<CoSimpleBundleRenderLocal,
             cbs::CComponentSystem<CoSimpleBundleRenderLocal,
                                   cbs::CSystemWorldData<CoSimpleBundleRenderLocal>>,
             cbs::CSystemWorldData<CoSimpleBundleRenderLocal>>(kSitComponent,
                                                               "CoSimpleBundleRenderLocal"),
      SitRow<CoSimpleMeshLogic,
             cbs::CComponentSystem<CoSimpleMeshLogic, cbs::CSystemWorldData<CoSimpleMeshLogic>>,
             cbs::CSystemWorldData<CoSimpleMeshLogic>>(kSitComponent, "CoSimpleMeshLogic"),
      SitRow<CoSimpleMeshRender,
             cbs::CComponentSystem<CoSimpleMeshRender, cbs::CSystemWorldData<CoSimpleMeshRender>>,
             cbs::CSystemWorldData<CoSimpleMeshRender>>(kSitComponent, "CoSimpleMeshRender"),
      SitRow<CoSimpleMeshSynchronizer,
             cbs::CComponentSystem<CoSimpleMeshSynchronizer,
                                   cbs::CSystemWorldData<CoSimpleMeshSynchronizer>>,
             cbs::CSystemWorldData<CoSimpleMeshSynchronizer>>(kSitComponent,
                                                              "CoSimpleMeshSynchronizer"),
      SitRow<CoSkeleton, CoSkeletonSystem, cbs::CSystemWorldData<CoSkeleton>>(kSitComponent,
                                                                              "CoSkeleton"),
      SitRow<
          CoSkeletonCollidable,
          cbs::CComponentSystem<CoSkeletonCollidable, cbs::CSystemWorldData<CoSkeletonCollidable>>,
          cbs::CSystemWorldData<CoSkeletonCollidable>>(kSitComponent, "CoSkeletonCollidable"),
      SitRow<CoSkeletonRepl,
             cbs::CComponentSystem<CoSkeletonRepl, cbs::CSystemWorldData<CoSkeletonRepl>>,
             cbs::CSystemWorldData<CoSkeletonRepl>>(kSitComponent, "CoSkeletonRepl"),
      SitRow<CoSkinAutoSwitcher,
             cbs::CComponentSystem<CoSkinAutoSwitcher, cbs::CSystemWorldData<CoSkinAutoSwitcher>>,
             cbs::CSystemWorldData<CoSkinAutoSwitcher>>(kSitComponent, "CoSkinAutoSwitcher"),
      SitRow<CoSkinnedMesh, CoSkinnedMeshSystem, cbs::CSystemWorldData<CoSkinnedMesh>>(
          kSitComponent, "CoSkinnedMesh"),
      SitRow<CoSolidHeadController,
             cbs::CComponentSystem<CoSolidHeadController,
                                   cbs::CSystemWorldData<CoSolidHeadController>>,
             cbs::CSystemWorldData<CoSolidHeadController>>(kSitComponent, "CoSolidHeadController"),
      SitRow<CoSpawnVolumeExcluder,
             cbs::CComponentSystem<CoSpawnVolumeExcluder,
                                   cbs::CSystemWorldData<CoSpawnVolumeExcluder>>,
             cbs::CSystemWorldData<CoSpawnVolumeExcluder>>(kSitComponent, "CoSpawnVolumeExcluder"),
      SitRow<CoSphere, cbs::CComponentSystem<CoSphere, cbs::CSystemWorldData<CoSphere>>,
             cbs::CSystemWorldData<CoSphere>>(kSitComponent, "CoSphere"),
      SitRow<CoSphereVis, cbs::CComponentSystem<CoSphereVis, cbs::CSystemWorldData<CoSphereVis>>,
             cbs::CSystemWorldData<CoSphereVis>>(kSitComponent, "CoSphereVis"),
      SitRow<CoSpline, cbs::CComponentSystem<CoSpline, cbs::CSystemWorldData<CoSpline>>,
             cbs::CSystemWorldData<CoSpline>>(kSitComponent, "CoSpline"),
      SitRow<CoSplineVis, cbs::CComponentSystem<CoSplineVis, cbs::CSystemWorldData<CoSplineVis>>,
             cbs::CSystemWorldData<CoSplineVis>>(kSitComponent, "CoSplineVis"),
      SitRow<CoStoryActivator,
             cbs::CComponentSystem<CoStoryActivator, cbs::CSystemWorldData<CoStoryActivator>>,
             cbs::CSystemWorldData<CoStoryActivator>>(kSitComponent, "CoStoryActivator"),
      SitRow<CoSwitcher, cbs::CComponentSystem<CoSwitcher, cbs::CSystemWorldData<CoSwitcher>>,
             cbs::CSystemWorldData<CoSwitcher>>(kSitComponent, "CoSwitcher"),
      SitRow<CoTerrainEraser,
             cbs::CComponentSystem<CoTerrainEraser, cbs::CSystemWorldData<CoTerrainEraser>>,
             cbs::CSystemWorldData<CoTerrainEraser>>(kSitComponent, "CoTerrainEraser"),
      SitRow<CoTestRtti, cbs::CComponentSystem<CoTestRtti, cbs::CSystemWorldData<CoTestRtti>>,
             cbs::CSystemWorldData<CoTestRtti>>(kSitComponent, "CoTestRtti"),
      SitRow<CoTinyObjectsAreaSpreader,
             cbs::CComponentSystem<CoTinyObjectsAreaSpreader,
                                   cbs::CSystemWorldData<CoTinyObjectsAreaSpreader>>,
             cbs::CSystemWorldData<CoTinyObjectsAreaSpreader>>(kSitComponent,
                                                               "CoTinyObjectsAreaSpreader"),
      SitRow<CoTinyObjectsEraser,
             cbs::CComponentSystem<CoTinyObjectsEraser, cbs::CSystemWorldData<CoTinyObjectsEraser>>,
             cbs::CSystemWorldData<CoTinyObjectsEraser>>(kSitComponent, "CoTinyObjectsEraser"),
      SitRow<CoTinyObjectsMeshSpreader,
             cbs::CComponentSystem<CoTinyObjectsMeshSpreader,
                                   cbs::CSystemWorldData<CoTinyObjectsMeshSpreader>>,
             cbs::CSystemWorldData<CoTinyObjectsMeshSpreader>>(kSitComponent,
                                                               "CoTinyObjectsMeshSpreader"),
      SitRow<CoTinyObjectsSpreader,
             cbs::CComponentSystem<CoTinyObjectsSpreader,
                                   cbs::CSystemWorldData<CoTinyObjectsSpreader>>,
             cbs::CSystemWorldData<CoTinyObjectsSpreader>>(kSitComponent, "CoTinyObjectsSpreader"),
      SitRow<CoUniversalShape,
             cbs::CComponentSystem<CoUniversalShape, cbs::CSystemWorldData<CoUniversalShape>>,
             cbs::CSystemWorldData<CoUniversalShape>>(kSitComponent, "CoUniversalShape"),
      SitRow<CoVarController,
             cbs::CComponentSystem<CoVarController, cbs::CSystemWorldData<CoVarController>>,
             cbs::CSystemWorldData<CoVarController>>(kSitComponent, "CoVarController"),
      SitRow<CoVarlist, CoVarlistSystem, cbs::CSystemWorldData<CoVarlist>>(kSitComponent,
                                                                           "CoVarlist"),
      SitRow<CoVisibility, CVisibilityManager, cbs::CSystemWorldData<CoVisibility>>(kSitComponent,
                                                                                    "CoVisibility"),
      SitRow<CoVoxelizerScreenshotHint, CoVoxelizerScreenshotHintSystem,
             cbs::CSystemWorldData<CoVoxelizerScreenshotHint>>(kSitComponent,
                                                               "CoVoxelizerScreenshotHint"),
      SitRow<CoWaterCurrent,
             cbs::CComponentSystem<CoWaterCurrent, cbs::CSystemWorldData<CoWaterCurrent>>,
             cbs::CSystemWorldData<CoWaterCurrent>>(kSitComponent, "CoWaterCurrent"),
      SitRow<CoWbBundleRender,
             cbs::CComponentSystem<CoWbBundleRender, cbs::CSystemWorldData<CoWbBundleRender>>,
             cbs::CSystemWorldData<CoWbBundleRender>>(kSitComponent, "CoWbBundleRender"),
      SitRow<CoWindEmitter,
             cbs::CComponentSystem<CoWindEmitter, cbs::CSystemWorldData<CoWindEmitter>>,
             cbs::CSystemWorldData<CoWindEmitter>>(kSitComponent, "CoWindEmitter"),
      SitRow<CoWorldSpawnCluster,
             cbs::CComponentSystem<CoWorldSpawnCluster, cbs::CSystemWorldData<CoWorldSpawnCluster>>,
             cbs::CSystemWorldData<CoWorldSpawnCluster>>(kSitComponent, "CoWorldSpawnCluster"),
      SitRow<CoWorldSpawner, CWorldSpawnerMgr, CWorldSpawnerWorldData>(kSitComponent,
                                                                       "CoWorldSpawner"),
      SitRow<CoWorldSpawnerAreaController,
             cbs::CComponentSystem<CoWorldSpawnerAreaController,
                                   cbs::CSystemWorldData<CoWorldSpawnerAreaController>>,
             cbs::CSystemWorldData<CoWorldSpawnerAreaController>>(kSitComponent,
                                                                  "CoWorldSpawnerAreaController"),
      SitRow<ICoEntitySpawner,
             cbs::CComponentSystem<ICoEntitySpawner, cbs::CSystemWorldData<ICoEntitySpawner>>,
             cbs::CSystemWorldData<ICoEntitySpawner>>(kSitComponent, "ICoEntitySpawner"),
      SitRow<ICoHealth, cbs::CComponentSystem<ICoHealth, cbs::CSystemWorldData<ICoHealth>>,
             cbs::CSystemWorldData<ICoHealth>>(kSitComponent, "ICoHealth"),
      SitRow<CreateVector,
             cbs::CComponentBaseSystem<CreateVector, cbs::CSystemWorldData<CreateVector>>,
             cbs::CSystemWorldData<CreateVector>>(kSitComponentBase, "CreateVector"),
      SitRow<MessageDataMeshAndSkinComposer,
             cbs::CComponentBaseSystem<MessageDataMeshAndSkinComposer,
                                       cbs::CSystemWorldData<MessageDataMeshAndSkinComposer>>,
             cbs::CSystemWorldData<MessageDataMeshAndSkinComposer>>(
          kSitComponentBase, "MessageDataMeshAndSkinComposer"),
      SitRow<MessageDataSetAudioPropertyComposer,
             cbs::CComponentBaseSystem<MessageDataSetAudioPropertyComposer,
                                       cbs::CSystemWorldData<MessageDataSetAudioPropertyComposer>>,
             cbs::CSystemWorldData<MessageDataSetAudioPropertyComposer>>(
          kSitComponentBase, "MessageDataSetAudioPropertyComposer"),
  };
  return rows;
}

TEST(SystemInstanceTable, RowsHaveTheirTemplateClassAndName) {
  const std::vector<SitRowData>& rows = SitRows();
  int counts[3] = {};
  for (const SitRowData& r : rows) ++counts[r.kind];
  // The entity core's table and the component table together; CoComment is in the former only.
  EXPECT_EQ(rows.size(), 146u);
  EXPECT_EQ(counts[kSitAbstract], 27);
  EXPECT_EQ(counts[kSitComponent], 116);
  EXPECT_EQ(counts[kSitComponentBase], 3);

  cbs::CComponentSystemManager& manager = cbs::CComponentSystemManager::Get();
  for (const SitRowData& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(manager.Find(r.name), r.system);
    EXPECT_EQ(r.system->GetCallableRTTI(), r.cls);
    EXPECT_EQ(r.cls->GetSystem(), r.system) << "the descriptor names the most derived system";
    EXPECT_TRUE(r.systemIsExpectedClass);
    EXPECT_TRUE(r.worldDataIsExpectedClass);
    EXPECT_EQ(r.system->IsAbstract(), r.kind == kSitAbstract);
  }
  // Only the two entity classes drop their namespace.
  EXPECT_EQ(manager.Find("cbs::CActor"), nullptr);
  EXPECT_EQ(manager.Find("cbs::CEntity"), nullptr);
}

TEST(SystemInstanceTable, EachTemplateCreatesOnlyItsKindOfObject) {
  constexpr cbs::WorldIndex kWorld = 13;
  for (const SitRowData& r : SitRows()) {
    SCOPED_TRACE(r.name);
    cbs::CSystemBase& system = *r.system;
    if (r.kind == kSitAbstract) {
      EXPECT_EQ(system.CreateObject(kWorld), nullptr);
      EXPECT_EQ(system.CreateComponent(kWorld), nullptr);
      EXPECT_EQ(system.CreateComponentBase(kWorld), nullptr);
      continue;
    }
    cbs::CComponentBase* made = nullptr;
    if (r.kind == kSitComponent) {
      EXPECT_EQ(system.CreateComponentBase(kWorld), nullptr);
      made = system.CreateComponent(kWorld);
    } else {
      EXPECT_EQ(system.CreateComponent(kWorld), nullptr);
      made = system.CreateComponentBase(kWorld);
    }
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRTTI(), r.cls) << "exactly the row's class";
    EXPECT_EQ(&made->GetSystem(), &system);
    EXPECT_EQ(cbs::detail::HandleWorld(made->GetHandle()), static_cast<std::uint32_t>(kWorld));
    cbs::CComponentBase* viaObject = system.CreateObject(kWorld);
    ASSERT_NE(viaObject, nullptr);
    EXPECT_EQ(viaObject->GetRTTI(), r.cls);
    system.Release(made->GetHandle());
    system.Release(viaObject->GetHandle());
  }
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
  for (const SitRowData& r : SitRows()) {
    if (r.kind == kSitAbstract) continue;
    SCOPED_TRACE(r.name);
    EXPECT_EQ(cbs::CSystemBase::Count(kWorld, r.cls, false), 0u);
  }
}

TEST(SystemInstanceTable, OnlyPoolBackedSystemsReceiveWorlds) {
  constexpr cbs::WorldIndex kWorld = 47;
  cbs::ComponentsPool& pool = cbs::GetComponentsPool();
  pool.NotifyWorldCreated(kWorld);
  for (const SitRowData& r : SitRows()) {
    SCOPED_TRACE(r.name);
    if (r.kind == kSitAbstract) {
      EXPECT_FALSE(r.hasWorldData(kWorld));
    } else {
      EXPECT_EQ(r.worldOfData(kWorld), kWorld);
    }
  }
  pool.NotifyWorldDestroyed(kWorld);
  for (const SitRowData& r : SitRows()) {
    SCOPED_TRACE(r.name);
    EXPECT_FALSE(r.hasWorldData(kWorld));
  }
}

}  // namespace
