#include <gtest/gtest.h>

#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Rtti/CPtrResolverDeferred.h"
#include "tests/simcore/engine/Rtti/PointerFieldFixtures.h"
#include "tests/support/ExpectLog.h"

namespace {

const CRTTIField* LrScriptField() { return qe::test::PtrHostField("Script"); }

TEST(LevelResolve, ScriptIdsAreFoundThroughTheFactoryByLevel) {
  auto* factory = new CFactoryBind();
  CLevel level;
  level.SetWorldIndex(2);
  qe::test::PtrGameObject inLevel(8);
  level.AddToIdIndex(&inLevel.engine, 8);
  qe::test::PtrHost host;
  CPtrResolverDeferred resolver;

  resolver.ResolvePtr(&host, LrScriptField(), 8);
  resolver.ResolvePtrs(static_cast<ILevel*>(&level));
  EXPECT_EQ(host.m_Script, &inLevel.script);
  EXPECT_EQ(resolver.GetPendingCount(), 0u);

  resolver.ResolvePtr(&host, LrScriptField(), 9);  // no object of the level has id 9
  resolver.ResolvePtrs(static_cast<ILevel*>(&level));
  EXPECT_EQ(host.m_Script, nullptr);

  level.RemoveFromIdIndex(&inLevel.engine, 8);
  delete factory;
}

TEST(LevelResolve, WithoutFactoryOrLevelNothingIsFound) {
  CLevel level;
  qe::test::PtrGameObject object(4);
  level.AddToIdIndex(&object.engine, 4);
  qe::test::PtrHost host;
  host.m_Script = &object.script;
  CPtrResolverDeferred resolver;
  resolver.ResolvePtr(&host, LrScriptField(), 4);
  resolver.ResolvePtrs(static_cast<ILevel*>(&level));  // no factory: the lookup finds nothing
  EXPECT_EQ(host.m_Script, nullptr);

  host.m_Script = &object.script;
  resolver.ResolvePtr(&host, LrScriptField(), 4);
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    resolver.ResolvePtrs(static_cast<ILevel*>(nullptr));
  }
  EXPECT_EQ(host.m_Script, &object.script);  // dropped, not resolved
  EXPECT_EQ(resolver.GetPendingCount(), 0u);
  level.RemoveFromIdIndex(&object.engine, 4);
}

}  // namespace
