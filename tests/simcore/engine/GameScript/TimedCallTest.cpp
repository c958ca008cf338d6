#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/CTimeHandlerManager.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Rtti/CRTTIMethod.h"

namespace {

std::vector<float> g_TcCallTimes;
float g_TcNow = 0.f;
CLevel* g_TcLevel = nullptr;

void TcRecord(CRTTIObject*) { g_TcCallTimes.push_back(g_TcNow); }
void TcClearAll(CRTTIObject*) {
  g_TcCallTimes.push_back(g_TcNow);
  g_TcLevel->GetTimeHandlerManager().UnregisterAllCallMethods();
}
CRTTIVoidMethod g_TcRecordMethod(static_cast<CRTTI*>(nullptr), "TcRecord", &TcRecord);
void TcRecordLooped(CRTTIObject*) { g_TcCallTimes.push_back(-g_TcNow); }
CRTTIVoidMethod g_TcLoopedMethod(static_cast<CRTTI*>(nullptr), "TcRecordLooped", &TcRecordLooped);
CRTTIVoidMethod g_TcClearAllMethod(static_cast<CRTTI*>(nullptr), "TcClearAll", &TcClearAll);

class TimedCallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_TcCallTimes.clear();
    g_TcLevel = &m_Level;
    m_Level.AdvanceTime(10.f);
    m_Engine = std::make_unique<CGSObject>(m_Script.get());
    m_Engine->SetLevel(&m_Level, true);
  }
  void TearDown() override {
    m_Level.GetTimeHandlerManager().UnregisterAllCallMethods();
    m_Engine->SetLevel(nullptr, false);
  }
  // Runs updates at the given level times.
  void UpdateAt(std::initializer_list<float> times) {
    for (float t : times) {
      g_TcNow = t;
      m_Level.GetTimeHandlerManager().UpdateCallMethods(t);
    }
  }
  CLevel m_Level;
  std::unique_ptr<IGSObject> m_Script = std::make_unique<IGSObject>();
  std::unique_ptr<CGSObject> m_Engine;
};

TEST_F(TimedCallTest, CallMethodInFiresOnceWhenDue) {
  m_Script->CallMethodIn(&g_TcRecordMethod, 2.f);
  EXPECT_NE(m_Engine->GetGSOFlags() & gso::kHasTimedCalls, 0u);
  UpdateAt({11.f, 11.9f, 12.1f, 13.f, 20.f});
  EXPECT_EQ(g_TcCallTimes, std::vector<float>{12.1f});
  EXPECT_EQ(m_Engine->GetGSOFlags() & gso::kHasTimedCalls, 0u);
  EXPECT_EQ(m_Level.GetTimeHandlerManager().GetTimedCallCount(), 0u);
}

TEST_F(TimedCallTest, CallMethodEveryRepeatsFromItsOffset) {
  m_Script->CallMethodEvery(&g_TcRecordMethod, 1.f, 0.5f);
  UpdateAt({11.f, 11.4f, 11.6f, 12.5f, 12.6f, 13.f, 13.7f});
  EXPECT_EQ(g_TcCallTimes, (std::vector<float>{11.6f, 12.6f, 13.7f}));
}

TEST_F(TimedCallTest, RepeatedRequestsOneShotTwiceLoopedOnce) {
  m_Script->CallMethodIn(&g_TcRecordMethod, 1.f);
  m_Script->CallMethodIn(&g_TcRecordMethod, 1.f);
  m_Script->CallMethodEvery(&g_TcLoopedMethod, 5.f, 0.f);
  m_Script->CallMethodEvery(&g_TcLoopedMethod, 2.f, 0.f);
  EXPECT_EQ(m_Level.GetTimeHandlerManager().GetTimedCallCount(), 3u);
  UpdateAt({11.f, 12.f});
  // Looped calls are recorded negated.
  EXPECT_EQ(g_TcCallTimes, (std::vector<float>{11.f, 11.f, -12.f}));
}

TEST_F(TimedCallTest, FreezingKeepsTheRemainingTime) {
  CTimeHandlerManager& thm = m_Level.GetTimeHandlerManager();
  m_Script->CallMethodIn(&g_TcRecordMethod, 1.f);
  m_Level.AdvanceTime(0.25f);  // 10.25: 0.75 s left
  thm.FreezeCallMethods(m_Script.get());
  UpdateAt({12.f, 15.f});
  EXPECT_TRUE(g_TcCallTimes.empty());
  m_Level.AdvanceTime(5.f);  // 15.25
  thm.UnfreezeCallMethods(m_Script.get());
  UpdateAt({15.9f, 16.1f});
  EXPECT_EQ(g_TcCallTimes, std::vector<float>{16.1f});
}

TEST_F(TimedCallTest, CancelledCallsNeverRun) {
  m_Script->CallMethodIn(&g_TcRecordMethod, 1.f);
  m_Script->CallMethodEvery(&g_TcRecordMethod, 1.f, 0.f);
  m_Script->DisableCallMethod(&g_TcRecordMethod);
  EXPECT_EQ(m_Engine->GetGSOFlags() & gso::kHasTimedCalls, 0u);
  m_Script->CallMethodIn(&g_TcRecordMethod, 1.f);
  m_Engine->CallOnDestroy();
  m_Engine->DestroyObject();
  UpdateAt({20.f});
  EXPECT_TRUE(g_TcCallTimes.empty());
  EXPECT_EQ(m_Level.GetTimeHandlerManager().GetTimedCallCount(), 0u);
}

// A method that cancels every call of the level while the update walks the list: the walk
// keeps going over entries that are only marked, instead of over freed ones.
TEST_F(TimedCallTest, CancellingEverythingFromInsideACallIsSafe) {
  auto other = std::make_unique<IGSObject>();
  CGSObject otherEngine(other.get());
  otherEngine.SetLevel(&m_Level, true);
  m_Script->CallMethodIn(&g_TcClearAllMethod, 1.f);
  other->CallMethodIn(&g_TcRecordMethod, 1.f);
  UpdateAt({12.f, 13.f});
  EXPECT_EQ(g_TcCallTimes, std::vector<float>{12.f});
  m_Level.GetTimeHandlerManager().PurgeCallMethods();
  EXPECT_EQ(m_Level.GetTimeHandlerManager().GetTimedCallCount(), 0u);
  otherEngine.SetLevel(nullptr, false);
}

}  // namespace
