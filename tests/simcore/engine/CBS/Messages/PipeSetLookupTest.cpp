#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "simcore/engine/CBS/Core/CoHierarchySync.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Core/CoWorldXform.h"
#include "simcore/engine/CBS/Messages/DynamicMessagePipeSet.h"
#include "simcore/engine/CBS/Messages/MessageTransmitterPipe.h"
#include "simcore/engine/CBS/Prefab/PrefabMessagePipeSet.h"
#include "simcore/engine/Rtti/CRTTI.h"

namespace {

using namespace cbs::msg;

constexpr unsigned short kUnresolved = IMessagePipeSet::kNoHint;

// A pipe set that is no static set at all.
class PslForeignSet final : public IMessagePipeSet {
 public:
  void GetMessagePipesIn(CRTTIObject*, kvl::vector<MessagePipe*>&) const override {}
  void GetMessagePipesOut(CRTTIObject*, kvl::vector<MessagePipe*>&) const override {}
  MessagePipe* GetMessagePipe(const CRTTIObject*, const kvl::pstring&) const override { return nullptr; }
  MessagePipe* GetMessagePipe(CRTTIObject*, const kvl::pstring&, unsigned short&) const override { return nullptr; }
  bool IsPipeDefined(const kvl::pstring&) const override { return false; }
  const char* GetMessagePipeName(const CRTTIObject*, const MessagePipe*) const override { return nullptr; }
};

std::string PslText(const kvl::string_base<char>& text) { return std::string(text.c_str(), text.length()); }

// An owner with one declared out pipe, a dynamic set over its class and the prefab
// declarations: in "A", "Both" (also declared out), out "B".
class PipeSetLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Owner = CoHierarchySync::Create(7);
    ASSERT_NE(m_Owner, nullptr);
    ASSERT_TRUE(m_Declarations.LoadPipeIn(kvl::string_const<char>("A")));
    ASSERT_TRUE(m_Declarations.LoadPipeIn(kvl::string_const<char>("Both")));
    ASSERT_TRUE(m_Declarations.LoadPipeOut(kvl::string_const<char>("B")));
    m_Dynamic.InitWithStaticSource(CoHierarchySync::GetSTTI());
    m_Dynamic.InitWithDynamicSource(&m_Declarations);
    m_Declarations.CreateMessagePipes(&m_Dynamic);
  }
  void TearDown() override {
    CoHierarchySync::GetSystemInstance().Release(m_Owner->GetHandle());
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
  }
  MessagePipe* Transmitter(const char* name) const { return m_Dynamic.GetMessagePipeTransmitter(kvl::pstring(name)); }

  CoHierarchySync* m_Owner = nullptr;
  cbs::PrefabMessagePipeSet m_Declarations;
  DynamicMessagePipeSet m_Dynamic;
};

TEST_F(PipeSetLookup, ListsAppendTheClassPipesThenTheTransmitters) {
  const StaticMessagePipeSet& declared = CoHierarchySync::GetSTTI()->GetMessagePipeSet();
  kvl::vector<MessagePipe*> staticOut, staticIn;
  staticOut.push_back(nullptr);  // the lists are appended to, never cleared
  declared.GetMessagePipesOut(m_Owner, staticOut);
  declared.GetMessagePipesIn(m_Owner, staticIn);
  ASSERT_GE(staticOut.size(), 2u);
  EXPECT_EQ(staticOut[0], nullptr);
  EXPECT_NE(std::find(staticOut.begin(), staticOut.end(), &m_Owner->m_PipeOnXformChanged), staticOut.end());

  kvl::vector<MessagePipe*> dynamicIn, dynamicOut;
  m_Dynamic.GetMessagePipesIn(m_Owner, dynamicIn);
  m_Dynamic.GetMessagePipesOut(m_Owner, dynamicOut);
  ASSERT_EQ(dynamicIn.size(), staticIn.size() + 2);
  EXPECT_EQ(dynamicIn[staticIn.size()], Transmitter("A"));
  EXPECT_EQ(dynamicIn[staticIn.size() + 1], Transmitter("Both"));
  ASSERT_EQ(dynamicOut.size(), staticOut.size());  // the sentinel is not there
  EXPECT_EQ(dynamicOut.back(), Transmitter("B"));
  EXPECT_STREQ(m_Dynamic.GetMessagePipeName(m_Owner, Transmitter("A")), "A");

  kvl::vector<MessagePipe*> none;
  declared.GetMessagePipesIn(nullptr, none);
  EXPECT_TRUE(none.empty());
}

TEST_F(PipeSetLookup, HintsSkipTheSearchAndNeverServeAnotherName) {
  struct Case {
    const char* name;
    const char* lookup;
    const char* reuseWith;  // the hint kept from `lookup`, asked for this name
    MessagePipe* want;
    bool wantReuse;
  };
  MessagePipe* field = &m_Owner->m_PipeOnXformChanged;
  const Case kCases[] = {
      {"declared_field", "m_PipeOnXformChanged", "m_PipeOnXformChanged", field, true},
      {"transmitter_in", "A", "A", Transmitter("A"), true},
      {"transmitter_out", "B", "B", Transmitter("B"), true},
      {"in_wins_over_out", "Both", "Both", Transmitter("Both"), true},
      {"stale_transmitter_hint", "A", "B", Transmitter("A"), false},
      {"stale_field_hint", "m_PipeOnXformChanged", "A", field, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    unsigned short hint = kUnresolved;
    EXPECT_EQ(m_Dynamic.GetMessagePipe(m_Owner, kvl::pstring(c.lookup), hint), c.want);
    EXPECT_NE(hint, kUnresolved);
    MessagePipe* again = m_Dynamic.GetMessagePipe(m_Owner, kvl::pstring(c.reuseWith), hint);
    EXPECT_EQ(again, c.wantReuse ? c.want : nullptr);
  }

  // An unknown name finds nothing and leaves the hint unresolved, so nothing made up is used.
  unsigned short hint = kUnresolved;
  EXPECT_EQ(m_Dynamic.GetMessagePipe(m_Owner, kvl::pstring("nothing"), hint), nullptr);
  EXPECT_EQ(hint, kUnresolved);
  // A hint past the declarations (kept from a longer prefab) answers null.
  hint = 0x8000 | 0x4000 | 0x0FFF;
  EXPECT_EQ(m_Dynamic.GetMessagePipeTransmitter(kvl::pstring("A"), hint), nullptr);

  // The static set resolves field hints the same way.
  const StaticMessagePipeSet& declared = CoHierarchySync::GetSTTI()->GetMessagePipeSet();
  hint = kUnresolved;
  EXPECT_EQ(declared.GetMessagePipe(m_Owner, kvl::pstring("m_PipeOnXformChanged"), hint), field);
  EXPECT_EQ(declared.GetMessagePipe(m_Owner, kvl::pstring("m_PipeOnXformChanged"), hint), field);
  EXPECT_EQ(declared.GetMessagePipe(nullptr, kvl::pstring("m_PipeOnXformChanged"), hint), nullptr);
}

TEST_F(PipeSetLookup, ClassWriterCompareReportsKindAndClass) {
  StaticMessagePipeSet same, other, empty, alsoEmpty;
  same.InitWithStaticSource(CoHierarchySync::GetSTTI());
  other.InitWithStaticSource(CoWorldXform::GetSTTI());
  const StaticMessagePipeSet& live = CoHierarchySync::GetSTTI()->GetMessagePipeSet();
  const PslForeignSet foreign;
  const std::string names = std::string("Mismatch in class names m_Rtti, LHS: ") +
                            CoHierarchySync::GetSTTI()->GetClassNameA() + ", RHS: " +
                            CoWorldXform::GetSTTI()->GetClassNameA() + "\n";
  struct Case {
    const char* name;
    const StaticMessagePipeSet* lhs;
    const IMessagePipeSet* rhs;
    std::string want;
  };
  const Case kCases[] = {
      {"same_class", &live, &same, ""},
      {"both_without_class", &empty, &alsoEmpty, ""},
      {"other_class", &same, &other, names},
      {"one_without_class", &empty, &same, "Mismatch in rtti pointers m_Rtti\n"},
      {"static_vs_dynamic", &same, &m_Dynamic,
       "Mismatch in type! LHS: cbs::msg::StaticMessagePipeSet, RHS cbs::msg::DynamicMessagePipeSet\n"},
      {"not_a_static_set", &same, &foreign,
       "Mismatch in type! LHS: cbs::msg::StaticMessagePipeSet, RHS cbs::msg::IMessagePipeSet\n"
       "RHS is not an instance of StaticMessagePipeSet class\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PslText(c.lhs->ClassWriterCompare(nullptr, nullptr, *c.rhs)), c.want);
  }
  EXPECT_EQ(PslText(foreign.ClassWriterCompare(nullptr, nullptr, same)), "") << "the interface's own answer";
}

}  // namespace
