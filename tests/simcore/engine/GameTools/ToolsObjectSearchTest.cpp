#include <gtest/gtest.h>

#include <vector>

#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/GameTools/ITools.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/RttiType.h"

namespace tools_search {

class TsBase : public IGSObject {
  QE_RTTI_DECLARE_CLASS(TsBase)
};
class TsDerived : public TsBase {
  QE_RTTI_DECLARE_CLASS(TsDerived)
};

}  // namespace tools_search

using tools_search::TsBase;
using tools_search::TsDerived;

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<TsBase>, tools_search::TsBase, IGSObject::GetSTTI(), CLASS_ID_AUTO, false,
                           false, true, static_cast<EMem::TYPE>(93))
void tools_search::TsBase::RegisterSTTI(CRTTI*) {}
QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<TsDerived>, tools_search::TsDerived, TsBase::GetSTTI(), CLASS_ID_AUTO,
                           false, false, true, static_cast<EMem::TYPE>(93))
void tools_search::TsDerived::RegisterSTTI(CRTTI*) {}

namespace {

// Objects, newest first in the factory: d2 (derived, "b", level 2), b2 ("a", level 1),
// d1 (derived, "a", no level), b1 ("b", level 1).
class ToolsObjectSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Factory = new CFactoryBind();
    m_B1 = Make("tools_search::TsBase", "b", &m_Level1);
    m_D1 = Make("tools_search::TsDerived", "a", nullptr);
    m_B2 = Make("tools_search::TsBase", "a", &m_Level1);
    m_D2 = Make("tools_search::TsDerived", "b", &m_Level2);
  }
  void TearDown() override {
    for (CGSObject* o = m_Factory->GetFirst(); o;) {
      CGSObject* next = o->GetNextObject();
      o->SetLevel(nullptr, false);
      m_Factory->DestroyObject(o);
      o = next;
    }
    m_Factory->DeletePendingObjects();
    delete m_Factory;
  }
  IGSObject* Make(const char* cls, const char* name, CLevel* level) {
    IGSObject* o = m_Factory->CreateObject(cls, nullptr, true, nullptr, 0, true, false);
    EXPECT_NE(o, nullptr);
    o->SetName(name);
    if (level != nullptr) o->ToCGSObject()->SetLevel(level, false);
    o->ToCGSObject()->SetID(++m_NextId);
    return o;
  }

  ITools m_Tools;
  CFactoryBind* m_Factory = nullptr;
  CLevel m_Level1;
  CLevel m_Level2;
  IGSObject* m_B1 = nullptr;
  IGSObject* m_D1 = nullptr;
  IGSObject* m_B2 = nullptr;
  IGSObject* m_D2 = nullptr;
  int m_NextId = 100;
};

TEST_F(ToolsObjectSearch, CollectingFiltersByLevelAndClassInFactoryOrder) {
  struct Case {
    const char* name;
    ILevel* level;
    const CRTTI* cls;
    bool exact;
    std::vector<int> want;  // indexes into {b1, d1, b2, d2}
  };
  const Case kCases[] = {
      {"everything", nullptr, nullptr, false, {3, 2, 1, 0}},
      {"level1", &m_Level1, nullptr, false, {2, 0}},
      {"base_and_derived", nullptr, TsBase::GetSTTI(), false, {3, 2, 1, 0}},
      {"base_exact", nullptr, TsBase::GetSTTI(), true, {2, 0}},
      {"derived_on_level2", &m_Level2, TsDerived::GetSTTI(), false, {3}},
      {"derived_on_level1", &m_Level1, TsDerived::GetSTTI(), true, {}},
  };
  IGSObject* const all[] = {m_B1, m_D1, m_B2, m_D2};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ITools::ObjectList out;
    out.push_back(m_B1);  // emptied first
    ASSERT_TRUE(m_Tools.GetObjects(&out, c.level, c.cls, c.exact));
    EXPECT_GE(out.capacity(), 256u);
    std::vector<IGSObject*> want;
    for (int i : c.want) want.push_back(all[i]);
    EXPECT_EQ(std::vector<IGSObject*>(out.begin(), out.end()), want);
  }
  EXPECT_FALSE(m_Tools.GetObjects(nullptr, nullptr, nullptr, false));
  ITools::ObjectList implementing;
  ASSERT_TRUE(m_Tools.GetObjectsImplementing(&implementing, &m_Level1, TsBase::GetSTTI()));
  EXPECT_EQ(std::vector<IGSObject*>(implementing.begin(), implementing.end()), (std::vector<IGSObject*>{m_B2, m_B1}));
}

TEST_F(ToolsObjectSearch, ByNameAppendsAndSingleSearchesTakeTheFirstMatch) {
  ITools::ObjectList out;
  out.push_back(m_D2);
  EXPECT_FALSE(m_Tools.GetObjectsByName(&out, ITools::String("a"), nullptr, false, nullptr));
  EXPECT_EQ(std::vector<IGSObject*>(out.begin(), out.end()), (std::vector<IGSObject*>{m_D2, m_B2, m_D1}));

  EXPECT_EQ(m_Tools.FindObject(ITools::String("a"), nullptr, false, nullptr), m_B2);
  EXPECT_EQ(m_Tools.FindObject(ITools::String("a"), TsDerived::GetSTTI(), false, nullptr), m_D1);
  EXPECT_EQ(m_Tools.FindObject(ITools::String("b"), nullptr, false, &m_Level1), m_B1);
  EXPECT_EQ(m_Tools.FindObject(ITools::String("A"), nullptr, false, nullptr), nullptr);  // case counts
  EXPECT_EQ(m_Tools.FindObject(ITools::String("c"), nullptr, false, nullptr), nullptr);
  EXPECT_EQ(m_Tools.FindActiveObject(ITools::String("b"), TsDerived::GetSTTI(), true, nullptr), m_D2);

  EXPECT_EQ(m_Tools.FindObjectOfExactClass(ITools::String("a"), nullptr), nullptr);
  EXPECT_EQ(m_Tools.FindObjectOfExactClass(ITools::String("b"), TsBase::GetSTTI()), m_B1);
  EXPECT_EQ(m_Tools.FindObjectOfClassName(ITools::String("a"), ITools::String("tools_search::TsDerived")), m_D1);
  EXPECT_EQ(m_Tools.FindObjectOfClassName(ITools::String("a"), ITools::String("NoSuchClass")), nullptr);

  EXPECT_EQ(m_Tools.FindActiveObjectById(m_D1->GetID(), nullptr), m_D1);
  EXPECT_EQ(m_Tools.FindActiveObjectById(m_D1->GetID(), &m_Level1), nullptr);
}

TEST(ToolsObjectSearchNoFactory, FindsNothingWithoutAFactory) {
  ASSERT_EQ(g_pIFactory, nullptr);
  ITools tools;
  ITools::ObjectList out;
  EXPECT_TRUE(tools.GetObjects(&out, nullptr, nullptr, false));
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(tools.FindObject(ITools::String("a"), nullptr, false, nullptr), nullptr);
}

}  // namespace
