#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/CGameScriptConsole.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/GameTools/CDebugSymbolCaller.h"
#include "simcore/engine/Gui/CFactory.h"
#include "simcore/engine/Gui/CGameData.h"
#include "simcore/engine/Gui/CManager.h"
#include "simcore/engine/Gui/CObject.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/CRTTIMethod.h"
#include "simcore/engine/Rtti/RttiType.h"

namespace gsgui_test {

// One script class reached three ways: as a game object, as a GUI object and as game data.
// Each kind has its own class deriving from a shared marker class with one field.
class GgMarked : public IGSObject {
  QE_RTTI_DECLARE_CLASS(GgMarked)

 public:
  int m_Level = 1;
  static inline int s_Pings = 0;
  static void Ping(CRTTIObject*) { ++s_Pings; }
};

class GgPanel : public gui::CObject {
  QE_RTTI_DECLARE_CLASS(GgPanel)

 public:
  int m_Level = 2;
  static void Ping(CRTTIObject*) { ++GgMarked::s_Pings; }
};

class GgData : public gui::CGameData {
  QE_RTTI_DECLARE_CLASS(GgData)

 public:
  int m_Level = 3;
  GgData* m_Next = nullptr;
  static void Ping(CRTTIObject*) { ++GgMarked::s_Pings; }
};

}  // namespace gsgui_test

using gsgui_test::GgData;
using gsgui_test::GgMarked;
using gsgui_test::GgPanel;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<GgMarked>, gsgui_test::GgMarked, IGSObject::GetSTTI(),
                           CLASS_ID_AUTO, false, false, true, static_cast<EMem::TYPE>(93))
void gsgui_test::GgMarked::RegisterSTTI(CRTTI* rtti) {
  rtti->AddNativeFieldInt(static_cast<int>(offsetof(GgMarked, m_Level)), "Level", "")
      ->SetGamescript(true);
  static CRTTIMethod ping(rtti, "Ping", &GgMarked::Ping);
}
QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<GgPanel>, gsgui_test::GgPanel, gui::CObject::GetSTTI(),
                           CLASS_ID_AUTO, false, false, false, static_cast<EMem::TYPE>(93))
void gsgui_test::GgPanel::RegisterSTTI(CRTTI* rtti) {
  rtti->AddNativeFieldInt(static_cast<int>(offsetof(GgPanel, m_Level)), "Level", "");
  static CRTTIMethod ping(rtti, "Ping", &GgPanel::Ping);
}
QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<GgData>, gsgui_test::GgData, gui::CGameData::GetSTTI(),
                           CLASS_ID_AUTO, false, false, false, static_cast<EMem::TYPE>(93))
void gsgui_test::GgData::RegisterSTTI(CRTTI* rtti) {
  rtti->AddNativeFieldInt(static_cast<int>(offsetof(GgData, m_Level)), "Level", "");
  rtti::RegisterField(rtti,
                      new CRTTIFieldRawPtrNative<GgData>(
                          GgData::GetSTTI(), static_cast<std::int32_t>(offsetof(GgData, m_Next))),
                      "Next", "", 0);
  static CRTTIMethod ping(rtti, "Ping", &GgData::Ping);
}
#pragma GCC diagnostic pop

namespace {

// A console with the symbol caller, a GUI factory holding two panels ("left", "right") and a
// GUI manager whose game data is a chain of two data objects.
class GameScriptConsoleGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GgMarked::s_Pings = 0;
    m_Gui = std::make_unique<gui::CFactory>();
    m_Left = static_cast<GgPanel*>(m_Gui->CreateObject(*GgPanel::GetSTTI(), nullptr, nullptr));
    m_Right = static_cast<GgPanel*>(m_Gui->CreateObject(*GgPanel::GetSTTI(), nullptr, nullptr));
    ASSERT_NE(m_Left, nullptr);
    ASSERT_NE(m_Right, nullptr);
    m_Left->SetName("left");
    m_Right->SetName("right");
    m_RootData.m_Next = &m_NextData;
    m_NextData.m_Level = 4;
    gui::CManager::Create(nullptr, nullptr)->SetGameData(&m_RootData);
    m_Console = std::make_unique<CGameScriptConsole>();
    m_Console->SetSymbolCaller(std::make_unique<CDebugSymbolCaller>());
  }
  void TearDown() override {
    m_Console.reset();
    gui::CManager::Destroy();
    m_Gui.reset();
  }
  std::vector<std::string> Run(const char* line) {
    m_Console->ClearOutput();
    m_Console->ExecuteCommand(line, false);
    return m_Console->GetOutputLines();
  }
  using Lines = std::vector<std::string>;

  std::unique_ptr<gui::CFactory> m_Gui;
  GgPanel* m_Left = nullptr;
  GgPanel* m_Right = nullptr;
  GgData m_RootData;
  GgData m_NextData;
  std::unique_ptr<CGameScriptConsole> m_Console;
};

TEST_F(GameScriptConsoleGuiTest, GuiObjectsThenGameDataAreTargets) {
  EXPECT_EQ(Run("gsgui_test::GgPanel.Level"),
            (Lines{"right@gsgui_test::GgPanel.Level == 2", "left@gsgui_test::GgPanel.Level == 2"}));
  EXPECT_EQ(Run("gsgui_test::GgPanel.Level 7"),
            (Lines{"right@gsgui_test::GgPanel.Level = 7", "left@gsgui_test::GgPanel.Level = 7"}));
  EXPECT_EQ(m_Left->m_Level, 7);
  // Game-data objects print no name; the walk follows the data's pointers.
  EXPECT_EQ(Run("gsgui_test::GgData.Level"),
            (Lines{"@gsgui_test::GgData.Level == 3", "@gsgui_test::GgData.Level == 4"}));
  EXPECT_EQ(Run("gsgui_test::GgData.Ping()"), (Lines{"@gsgui_test::GgData.Ping() returned void",
                                                     "@gsgui_test::GgData.Ping() returned void"}));
  EXPECT_EQ(Run("gsgui_test::GgPanel.Ping()"),
            (Lines{"right@gsgui_test::GgPanel.Ping() returned void",
                   "left@gsgui_test::GgPanel.Ping() returned void"}));
  EXPECT_EQ(GgMarked::s_Pings, 4);
}

TEST_F(GameScriptConsoleGuiTest, GameDataNeedsTheGuiManagerAndDestroyedObjectsAreGone) {
  gui::CManager::Destroy();
  EXPECT_EQ(Run("gsgui_test::GgData.Level"),
            Lines{"error: no objects of class gsgui_test::GgData"});
  m_Gui->DestroyObject(m_Left);
  m_Gui->DestroyObject(m_Right);
  EXPECT_EQ(Run("gsgui_test::GgPanel.Level"),
            Lines{"error: no objects of class gsgui_test::GgPanel"});
  gui::CManager::Create(nullptr, nullptr);  // TearDown destroys it again
}

TEST_F(GameScriptConsoleGuiTest, GameObjectsAreReachedBesideTheGui) {
  CFactoryBind* factory = new CFactoryBind();
  IGSObject* o =
      factory->CreateObject("gsgui_test::GgMarked", nullptr, true, nullptr, 0, true, false);
  ASSERT_NE(o, nullptr);
  o->ToCGSObject()->SetName("g1");
  EXPECT_EQ(Run("gsgui_test::GgMarked.Level"), Lines{"g1@gsgui_test::GgMarked.Level == 1"});
  factory->DestroyObject(o);
  factory->DeletePendingObjects();
  delete factory;
}

}  // namespace
