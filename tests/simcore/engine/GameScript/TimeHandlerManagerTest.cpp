#include "simcore/engine/GameScript/CTimeHandlerManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Levels/CLevel.h"

namespace {

std::vector<std::string> g_ThmCalls;

// Records each notification as "<name>.<kind>" and runs an optional action inside it.
class ThmProbe : public IGSObject {
 public:
  explicit ThmProbe(std::string name) : m_Name(std::move(name)) {}
  void OnFrame() override { Note("frame"); }
  void OnFrameEditor() override { Note("frameEd"); }
  void OnPreAnimUpdate() override { Note("preAnim"); }
  void OnPostAnimatorUpdate() override { Note("postAnimator"); }
  void OnPostAnimUpdate() override { Note("postAnim"); }
  void OnPostUpdate() override { Note("post"); }
  void OnPostUpdateEditor() override { Note("postEd"); }

  std::function<void()> m_Action;

 private:
  void Note(const char* kind) {
    g_ThmCalls.push_back(m_Name + "." + kind);
    if (m_Action) {
      auto action = m_Action;
      action();
    }
  }
  std::string m_Name;
};

// A level and script objects paired with engine halves on it, activated.
class TimeHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override { g_ThmCalls.clear(); }
  void TearDown() override {
    for (auto& p : m_Objects) {
      p.first->UnregisterInTimeHandlerManager();
      p.second->SetLevel(nullptr, false);
    }
  }
  ThmProbe* Make(const std::string& name) {
    auto* script = new ThmProbe(name);
    auto* engine = new CGSObject(script);
    engine->SetLevel(&m_Level, true);
    script->ActivateOnModule();
    m_Objects.emplace_back(std::unique_ptr<ThmProbe>(script), std::unique_ptr<CGSObject>(engine));
    return script;
  }
  CTimeHandlerManager& Thm() { return m_Level.GetTimeHandlerManager(); }

  CLevel m_Level;
  std::vector<std::pair<std::unique_ptr<ThmProbe>, std::unique_ptr<CGSObject>>> m_Objects;
};

TEST_F(TimeHandlerTest, FrameHandlersRunByPriorityThenNewestFirst) {
  struct Case {
    const char* name;
    int priority;
  };
  // 4 and 5 map to stored values 5 and 6 for OnFrame; equal priorities run newest first.
  constexpr Case kCases[] = {{"p1", 1}, {"p5", 5}, {"p3", 3}, {"p3b", 3}, {"p4", 4}, {"p9", 9}};
  for (const Case& c : kCases) Make(c.name)->EnableOnFrameHandler(c.priority, false);
  Thm().CallOnFrame();
  EXPECT_EQ(g_ThmCalls,
            (std::vector<std::string>{"p5.frame", "p4.frame", "p3b.frame", "p3.frame", "p9.frame", "p1.frame"}));
}

TEST_F(TimeHandlerTest, RegisteringAgainReplacesWithTheNewPriority) {
  ThmProbe* a = Make("a");
  ThmProbe* b = Make("b");
  a->EnableOnPostUpdateHandler(5, false);
  b->EnableOnPostUpdateHandler(3, false);
  a->EnableOnPostUpdateHandler(1, false);
  Thm().CallOnPostUpdate();
  EXPECT_EQ(g_ThmCalls, (std::vector<std::string>{"b.post", "a.post"}));
  EXPECT_EQ(Thm().GetListSize(igso::kOnPostUpdate), 2u);
}

TEST_F(TimeHandlerTest, UnregisteringALaterObjectInsideAPassSuppressesItsCall) {
  ThmProbe* first = Make("first");
  ThmProbe* second = Make("second");
  first->EnableOnFrameHandler(5, false);
  second->EnableOnFrameHandler(1, false);
  first->m_Action = [second] { second->DisableOnFrameHandler(); };
  Thm().CallOnFrame();
  EXPECT_EQ(g_ThmCalls, std::vector<std::string>{"first.frame"});
  EXPECT_EQ(second->GetIGSOFlags() & (igso::kOnFrame | igso::kFramePriorityMask), 0u);
}

TEST_F(TimeHandlerTest, AnObjectAddedDuringAPassRunsFromTheNextPass) {
  ThmProbe* a = Make("a");
  ThmProbe* late = Make("late");
  a->EnableOnFrameHandler(1, false);
  a->m_Action = [late] { late->EnableOnFrameHandler(5, false); };
  Thm().CallOnFrame();
  EXPECT_EQ(g_ThmCalls, std::vector<std::string>{"a.frame"});
  a->m_Action = nullptr;
  g_ThmCalls.clear();
  Thm().CallOnFrame();
  EXPECT_EQ(g_ThmCalls, (std::vector<std::string>{"late.frame", "a.frame"}));
}

// The editor and animation lists are walked from a copy too: a registration made inside a
// call (front insertion) neither repeats the caller nor skips anyone.
TEST_F(TimeHandlerTest, EditorPassIsStableUnderRegistrationsAndRemovals) {
  ThmProbe* a = Make("a");
  ThmProbe* b = Make("b");
  ThmProbe* c = Make("c");
  ThmProbe* added = Make("added");
  c->EnableOnFrameEditorHandler();
  b->EnableOnFrameEditorHandler();
  a->EnableOnFrameEditorHandler();  // list now a, b, c
  a->m_Action = [added] { added->EnableOnFrameEditorHandler(); };
  b->m_Action = [b] { b->DisableOnFrameEditorHandler(); };
  Thm().CallOnFrameEditor();
  EXPECT_EQ(g_ThmCalls, (std::vector<std::string>{"a.frameEd", "b.frameEd", "c.frameEd"}));
  a->m_Action = nullptr;
  g_ThmCalls.clear();
  Thm().CallOnFrameEditor();
  EXPECT_EQ(g_ThmCalls, (std::vector<std::string>{"added.frameEd", "a.frameEd", "c.frameEd"}));
}

TEST_F(TimeHandlerTest, AnimationListsAppendAndSkipRemovedObjects) {
  ThmProbe* a = Make("a");
  ThmProbe* b = Make("b");
  a->EnableOnPostAnimUpdateHandler();
  b->EnableOnPostAnimUpdateHandler();
  a->m_Action = [b] { b->DisableOnPostAnimUpdateHandler(); };
  Thm().CallOnPostAnimUpdate();
  EXPECT_EQ(g_ThmCalls, std::vector<std::string>{"a.postAnim"});
  EXPECT_EQ(Thm().GetListSize(igso::kOnPostAnimUpdate), 1u);
}

TEST_F(TimeHandlerTest, PhysicsFrozenSkipsFrameAndPostUpdateOnly) {
  ThmProbe* a = Make("a");
  a->EnableOnFrameHandler(1, false);
  a->EnableOnPostUpdateHandler(1, false);
  a->EnableOnPreAnimUpdateHandler();
  Thm().SetPhysicsFrozen(true);
  Thm().CallOnFrame();
  Thm().CallOnPreAnimUpdate();
  Thm().CallOnPostUpdate();
  EXPECT_EQ(g_ThmCalls, std::vector<std::string>{"a.preAnim"});
}

TEST_F(TimeHandlerTest, ActiveOnlyRequestsWaitForActivationAndSurviveDeactivation) {
  ThmProbe* a = Make("a");
  ThmProbe* b = Make("b");
  a->DeactivateOnModule();
  a->EnableOnFrameHandler(4, true);
  a->EnableOnPostUpdateHandler(2, true);
  a->EnableOnFrameEditorHandler();
  b->EnableOnFrameHandler(5, false);
  Thm().CallOnFrame();
  EXPECT_EQ(g_ThmCalls, std::vector<std::string>{"b.frame"});

  a->ActivateOnModule();
  a->DeactivateOnModule();
  a->ActivateOnModule();
  g_ThmCalls.clear();
  Thm().CallOnFrame();
  Thm().CallOnPostUpdate();
  Thm().CallOnFrameEditor();
  // OnFrame 4 stores 5, below b's 6; the editor registration is not restored.
  EXPECT_EQ(g_ThmCalls, (std::vector<std::string>{"b.frame", "a.frame", "a.post"}));
}

TEST_F(TimeHandlerTest, DestroyedObjectsGetNoHandlers) {
  ThmProbe* a = Make("a");
  a->ToCGSObject()->SetGSOFlags(gso::kDestroyed);
  a->EnableOnFrameHandler(1, false);
  Thm().CallOnFrame();
  EXPECT_TRUE(g_ThmCalls.empty());
  EXPECT_EQ(a->GetIGSOFlags() & igso::kOnFrame, 0u);
}

TEST_F(TimeHandlerTest, DestroyingAnObjectWhoseOnDestroySkipsTheBaseStillUnregisters) {
  struct NoBaseDestroy : ThmProbe {
    NoBaseDestroy() : ThmProbe("nobase") {}
    void OnDestroy() override {}
  };
  auto script = std::make_unique<NoBaseDestroy>();
  CGSObject engine(script.get());
  engine.SetLevel(&m_Level, true);
  script->EnableOnFrameHandler(1, false);
  engine.CallOnDestroy();
  engine.DestroyObject();
  Thm().CallOnFrame();
  EXPECT_TRUE(g_ThmCalls.empty());
  EXPECT_EQ(Thm().GetListSize(igso::kOnFrame), 0u);
}

TEST_F(TimeHandlerTest, AnimationUpdateListIsCompactedAfterItsPass) {
  std::vector<std::unique_ptr<CGSObject>> models;
  for (int i = 0; i < 5; ++i) {
    models.push_back(std::make_unique<CGSObject>(nullptr));
    Thm().AddAnimUpdateObject(models.back().get());
  }
  Thm().RemoveAnimUpdateObject(models[1].get(), gso::kInAnimUpdateList);
  Thm().RemoveAnimUpdateObject(models[3].get(), 0);  // flags without the bit: kept
  std::vector<CGSObject*> seen;
  Thm().UpdateAnimations([](CGSObject* o, void* user) { static_cast<std::vector<CGSObject*>*>(user)->push_back(o); },
                         &seen);
  EXPECT_EQ(seen, (std::vector<CGSObject*>{models[0].get(), models[2].get(), models[3].get(), models[4].get()}));
  EXPECT_EQ(Thm().GetAnimUpdateListSize(), 4u);
  EXPECT_EQ(models[1]->GetGSOFlags() & gso::kInAnimUpdateList, 0u);
  for (int i = 0; i < 100; ++i) {
    Thm().AddAnimUpdateObject(models[1].get());
    Thm().RemoveAnimUpdateObject(models[1].get(), gso::kInAnimUpdateList);
    Thm().UpdateAnimations(nullptr, nullptr);
  }
  EXPECT_EQ(Thm().GetAnimUpdateListSize(), 4u);
}

}  // namespace
