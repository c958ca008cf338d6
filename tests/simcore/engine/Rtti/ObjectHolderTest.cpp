#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IEngine.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIObjectHolder.h"
#include "tests/simcore/engine/Rtti/PointerFieldFixtures.h"

namespace {

using qe::test::PtrHost;

// An engine half that records its creation phase instead of running it.
class HolderGameObject final : public CGSObject {
 public:
  explicit HolderGameObject(IGSObject* script) : CGSObject(script) {}
  void InitObject(CGSObject* creator) override {
    initialized = true;
    creatorSeen = creator;
  }
  bool initialized = false;
  CGSObject* creatorSeen = nullptr;
};

struct HolderPair {
  IGSObject script;
  HolderGameObject engine{&script};
};

// Makes and unmakes pairs; both halves belong to it.
class HolderEngine final : public IEngine {
 public:
  CGSObject* CreateScriptObject(const char*, CGSObject*, bool) override {
    if (refuse) return nullptr;
    pairs.push_back(std::make_unique<HolderPair>());
    return &pairs.back()->engine;
  }
  void DestroyScriptObject(CLevel*, CGSObject* object) override { destroyed.push_back(object); }
  std::vector<std::unique_ptr<HolderPair>> pairs;
  std::vector<CGSObject*> destroyed;
  bool refuse = false;
};

class ObjectHolderTest : public ::testing::Test {
 protected:
  ~ObjectHolderTest() override { CRTTIObjectHolder::SetEngine(nullptr); }
};

TEST_F(ObjectHolderTest, PlainObjectsCopyDeeply) {
  CRTTIObjectHolder empty;
  CRTTIObjectHolder emptyCopy(empty);
  EXPECT_EQ(emptyCopy.Get(), nullptr);
  EXPECT_EQ(CRTTIObjectHolder::CommonCreate(nullptr, nullptr).Get(), nullptr);

  CRTTIObjectHolder holder = CRTTIObjectHolder::CommonCreate(PtrHost::GetSTTI(), nullptr);
  ASSERT_NE(holder.Get(), nullptr);
  EXPECT_FALSE(holder.IsGameScript());
  static_cast<PtrHost*>(holder.Get())->m_Value = 17;
  CRTTIObjectHolder copy(holder);
  ASSERT_NE(copy.Get(), nullptr);
  EXPECT_NE(copy.Get(), holder.Get());
  EXPECT_EQ(static_cast<PtrHost*>(copy.Get())->m_Value, 17);
  EXPECT_EQ(copy.GetOwner(), nullptr);

  CRTTIObjectHolder moved(std::move(copy));
  EXPECT_EQ(copy.Get(), nullptr);
  moved.Reset(new PtrHost());
  EXPECT_EQ(static_cast<PtrHost*>(moved.Get())->m_Value, 0);
  moved = holder;
  EXPECT_EQ(static_cast<PtrHost*>(moved.Get())->m_Value, 17);
}

TEST_F(ObjectHolderTest, GameObjectsGoThroughTheEngine) {
  ASSERT_TRUE(CRTTIObjectHolder::IsGameScript(IGSObject::GetSTTI()));
  EXPECT_EQ(CRTTIObjectHolder::CommonCreate(IGSObject::GetSTTI(), nullptr).Get(), nullptr);  // no engine yet

  HolderEngine engine;
  CRTTIObjectHolder::SetEngine(&engine);
  HolderPair ownerPair;
  {
    CRTTIObjectHolder holder = CRTTIObjectHolder::CommonCreate(IGSObject::GetSTTI(), &ownerPair.engine);
    ASSERT_EQ(engine.pairs.size(), 1u);
    EXPECT_EQ(holder.Get(), &engine.pairs[0]->script);
    EXPECT_EQ(holder.GetOwner(), &ownerPair.engine);
    EXPECT_TRUE(engine.pairs[0]->engine.initialized);
    EXPECT_EQ(engine.pairs[0]->engine.creatorSeen, &ownerPair.engine);
  }
  ASSERT_EQ(engine.destroyed.size(), 1u);  // handed back, not deleted
  EXPECT_EQ(engine.destroyed[0], &engine.pairs[0]->engine);

  engine.refuse = true;
  EXPECT_EQ(CRTTIObjectHolder::CommonCreate(IGSObject::GetSTTI(), nullptr).Get(), nullptr);
}

}  // namespace
