#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Core/ICoExtents.h"
#include "simcore/engine/CBS/Markers/CoArea.h"
#include "simcore/engine/CBS/Markers/CoBox.h"
#include "simcore/engine/CBS/Markers/CoCylinder.h"
#include "simcore/engine/CBS/Markers/CoDestination.h"
#include "simcore/engine/CBS/Markers/CoMultiArea.h"
#include "simcore/engine/CBS/Markers/CoPoint.h"
#include "simcore/engine/CBS/Markers/CoSphere.h"
#include "simcore/engine/CBS/Markers/CoSpline.h"
#include "simcore/engine/CBS/Markers/CoVoxelizerScreenshotHint.h"
#include "simcore/engine/CBS/Markers/CoVoxelizerScreenshotHintSystem.h"
#include "tests/support/FieldRows.h"

namespace {

std::vector<cbs::CComponentBase*> g_MarkerSeen;
void MarkerRecord(cbs::CComponentBase* c) {
  g_MarkerSeen.push_back(c);
}

template <class X>
cbs::CComponentBase* MarkerMake(cbs::WorldIndex world) {
  return X::Create(world);
}

// Every marker kind is an extents component below ICoMarker, and the marker system's call
// table reaches one active component of each kind (and nothing that is not a marker).
TEST(MarkerFamily, MarkerInterfaceReachesEveryMarkerKind) {
  constexpr cbs::WorldIndex kWorld = 31;
  struct Kind {
    const char* name;
    cbs::CComponentBase* (*make)(cbs::WorldIndex);
    const CRTTI* cls;
  };
  const Kind kinds[] = {
      {"CoArea", &MarkerMake<CoArea>, CoArea::GetSTTI()},
      {"CoBox", &MarkerMake<CoBox>, CoBox::GetSTTI()},
      {"CoCylinder", &MarkerMake<CoCylinder>, CoCylinder::GetSTTI()},
      {"CoMultiArea", &MarkerMake<CoMultiArea>, CoMultiArea::GetSTTI()},
      {"CoPoint", &MarkerMake<CoPoint>, CoPoint::GetSTTI()},
      {"CoSphere", &MarkerMake<CoSphere>, CoSphere::GetSTTI()},
      {"CoSpline", &MarkerMake<CoSpline>, CoSpline::GetSTTI()},
  };
  cbs::ComponentsPool& pool = cbs::GetComponentsPool();
  std::vector<cbs::CComponentBase*> made;
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(k.cls->GetBaseClassPtr(), ICoMarker::GetSTTI());
    EXPECT_TRUE(k.cls->FromClass(ICoExtents::GetSTTI()));
    cbs::CComponentBase* c = k.make(kWorld);
    ASSERT_NE(c, nullptr);
    pool.SetActive(c->GetHandle(), true);
    made.push_back(c);
  }
  CoDestination* notMarker = CoDestination::Create(kWorld);
  ASSERT_NE(notMarker, nullptr);
  pool.SetActive(notMarker->GetHandle(), true);

  g_MarkerSeen.clear();
  ICoMarker::GetMethodToCallImpl(cbs::Call::OnSync) = &MarkerRecord;
  ICoMarker::GetSystemInstance().CallSystemMethods(kWorld, cbs::Call::OnSync);
  ICoMarker::GetMethodToCallImpl(cbs::Call::OnSync) = nullptr;
  std::sort(g_MarkerSeen.begin(), g_MarkerSeen.end());
  std::vector<cbs::CComponentBase*> want = made;
  std::sort(want.begin(), want.end());
  EXPECT_EQ(g_MarkerSeen, want);

  made.push_back(notMarker);
  for (cbs::CComponentBase* c : made) c->GetSystem().Release(c->GetHandle());
  pool.ReleaseDestroyedObjects();
}

// The hint's one property reads 8 until edited; its field writes the stored value.
TEST(MarkerFamily, VoxelizerHintRadius) {
  const CRTTI* cls = CoVoxelizerScreenshotHint::GetSTTI();
  const qe::test::FieldRow rows[] = {
      {"m_affected_chunks_radius", "e:EDIT;f:EDIT;", RTTI_TYPE_FLOAT, 3}};
  qe::test::ExpectFieldRows(cls, cls->GetFields(), std::span<const qe::test::FieldRow>(rows));

  CoVoxelizerScreenshotHint* hint = CoVoxelizerScreenshotHint::Create(33);
  ASSERT_NE(hint, nullptr);
  EXPECT_FLOAT_EQ(hint->GetAffectedChunksRadius(), 8.0f);
  cls->GetFields()[0]->FromString(hint, "12.5");
  EXPECT_FLOAT_EQ(hint->GetAffectedChunksRadius(), 12.5f);
  hint->GetSystem().Release(hint->GetHandle());
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
}

}  // namespace
