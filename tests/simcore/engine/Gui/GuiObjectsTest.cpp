#include <gtest/gtest.h>

#include <cstddef>

#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/Gui/CFactory.h"
#include "simcore/engine/Gui/CGameData.h"
#include "simcore/engine/Gui/CManager.h"
#include "simcore/engine/Gui/CObject.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldVectorRawPtrNative.h"
#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/CRTTINative.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "tests/support/ExpectLog.h"

namespace guiobj_test {

class GoPanel : public gui::CObject {
  QE_RTTI_DECLARE_CLASS(GoPanel)
};
class GoButton : public GoPanel {
  QE_RTTI_DECLARE_CLASS(GoButton)
};
// Not a GUI object: the factory refuses it.
class GoPlain : public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(GoPlain)
};

class GoData : public gui::CGameData {
  QE_RTTI_DECLARE_CLASS(GoData)

 public:
  using List = kvl::vector<GoData*, kvl::vector_allocators::heap_allocator<GoData*>, 1>;
  GoData* m_Child = nullptr;
  List m_Items;
};
class GoOtherData : public gui::CGameData {
  QE_RTTI_DECLARE_CLASS(GoOtherData)
};

}  // namespace guiobj_test

using guiobj_test::GoButton;
using guiobj_test::GoData;
using guiobj_test::GoOtherData;
using guiobj_test::GoPanel;
using guiobj_test::GoPlain;

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<GoPanel>, guiobj_test::GoPanel, gui::CObject::GetSTTI(),
                           CLASS_ID_AUTO, false, false, false, static_cast<EMem::TYPE>(93))
void guiobj_test::GoPanel::RegisterSTTI(CRTTI*) {}
QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<GoButton>, guiobj_test::GoButton, GoPanel::GetSTTI(),
                           CLASS_ID_AUTO, false, false, false, static_cast<EMem::TYPE>(93))
void guiobj_test::GoButton::RegisterSTTI(CRTTI*) {}
QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<GoPlain>, guiobj_test::GoPlain, CRTTIObject::GetSTTI(),
                           CLASS_ID_AUTO, false, false, false, static_cast<EMem::TYPE>(93))
void guiobj_test::GoPlain::RegisterSTTI(CRTTI*) {}
QE_RTTI_IMPLEMENT_CLASS_EX(CRTTINative<GoOtherData>, guiobj_test::GoOtherData,
                           gui::CGameData::GetSTTI(), CLASS_ID_AUTO, false, false, false,
                           static_cast<EMem::TYPE>(93))
void guiobj_test::GoOtherData::RegisterSTTI(CRTTI*) {}
QE_RTTI_IMPLEMENT_CLASS_EX(CRTTINative<GoData>, guiobj_test::GoData, gui::CGameData::GetSTTI(),
                           CLASS_ID_AUTO, false, false, false, static_cast<EMem::TYPE>(93))
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void guiobj_test::GoData::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti,
                      new CRTTIFieldRawPtrNative<GoData>(
                          GoData::GetSTTI(), static_cast<std::int32_t>(offsetof(GoData, m_Child))),
                      "Child", "", 0);
  rtti::RegisterField(rtti,
                      new CRTTIFieldVectorRawPtrNative<GoData::List, GoData>(
                          GoData::GetSTTI(), static_cast<int>(offsetof(GoData, m_Items))),
                      "Items", "", 0);
}
#pragma GCC diagnostic pop

namespace {

TEST(GuiFactory, FindsLiveObjectsOfAClassNewestFirst) {
  EXPECT_EQ(gui::CFactory::GetInstance(), nullptr);
  gui::CFactory::ObjectVector out;
  out.push_back(nullptr);
  EXPECT_FALSE(gui::CFactory::FindAllCObjects(
      out, GoPanel::GetSTTI()));  // no factory: emptied, nothing found
  EXPECT_TRUE(out.empty());
  {
    gui::CFactory factory;
    ASSERT_EQ(gui::CFactory::GetInstance(), &factory);
    gui::CObject* panel = factory.CreateObject(*GoPanel::GetSTTI(), nullptr, nullptr);
    gui::CObject* button = factory.CreateObject(*GoButton::GetSTTI(), nullptr, nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(button, nullptr);
    {
      qe::test::ExpectLog errors(core::logger::MessageSeverity::Error, 1);
      EXPECT_EQ(factory.CreateObject(*GoPlain::GetSTTI(), nullptr, nullptr), nullptr);
    }
    EXPECT_EQ(factory.GetAliveObjectsCount(), 2u);
    out.push_back(nullptr);
    ASSERT_TRUE(gui::CFactory::FindAllCObjects(out, GoPanel::GetSTTI()));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], button);
    EXPECT_EQ(out[1], panel);
    // The member form appends.
    factory.FindCObjects(out, GoButton::GetSTTI());
    EXPECT_EQ(out.size(), 3u);

    factory.DestroyObject(button);
    factory.DestroyObject(button);
    EXPECT_TRUE(button->IsDestroyed());
    EXPECT_EQ(factory.GetAliveObjectsCount(), 1u);
    EXPECT_EQ(factory.GetObjectsToDeleteCount(), 1u);
    ASSERT_TRUE(gui::CFactory::FindAllCObjects(out, GoPanel::GetSTTI()));
    EXPECT_EQ(out.size(), 1u);
    EXPECT_FALSE(gui::CFactory::FindAllCObjects(out, GoButton::GetSTTI()));
    factory.ReleaseDestroyedObjects();
    EXPECT_EQ(factory.GetObjectsToDeleteCount(), 0u);
  }
  EXPECT_EQ(gui::CFactory::GetInstance(), nullptr);
}

TEST(GuiManagerGameData, WalksPointerFieldsDepthFirstAndStopsAtCycles) {
  gui::CManager* manager = gui::CManager::Create(nullptr, nullptr);
  ASSERT_NE(manager, nullptr);
  kvl::vectorm<93, gui::CGameData*> out;
  manager->FindAllGamedataObjects(out, GoData::GetSTTI());  // no root: unchanged
  EXPECT_TRUE(out.empty());

  GoData root, child, a, b;
  GoOtherData other;
  root.m_Child = &child;
  root.m_Items.push_back(&a);
  root.m_Items.push_back(&b);
  root.m_Items.push_back(&a);  // reached twice, reported twice
  child.m_Child = &root;       // a cycle back to the root
  a.m_Child = nullptr;
  manager->SetGameData(&root);
  {
    qe::test::ExpectLog warnings(core::logger::MessageSeverity::Warning, 1);
    manager->FindAllGamedataObjects(out, GoData::GetSTTI());
  }
  const gui::CGameData* want[] = {&root, &child, &a, &b, &a};
  ASSERT_EQ(out.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(out[i], want[i]) << i;

  // The class filter: the other class is not reachable here, the base class matches all.
  child.m_Child = nullptr;
  out.clear();
  manager->FindAllGamedataObjects(out, GoOtherData::GetSTTI());
  EXPECT_TRUE(out.empty());
  manager->SetGameData(&other);
  manager->FindAllGamedataObjects(out, gui::CGameData::GetSTTI());
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], &other);
  gui::CManager::Destroy();
}

}  // namespace
