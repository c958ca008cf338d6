// The mesh section of the factory's statistics dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "simcore/engine/ctrlobj/CModelObject.h"
#include "simcore/engine/ctrlobj/IControlObject.h"
#include "simcore/engine/ctrlobj/IModelObject.h"

namespace g6_dump {

class G6DumpModel : public IGSObject, public IControlObject, public IModelObject {
  QE_RTTI_DECLARE_CLASS(g6_dump::G6DumpModel)

 public:
  void SetEngineObject(CGSObject* engine) override {
    IGSObject::SetEngineObject(engine);
    IControlObject::SetEngineObject(engine);
    IModelObject::SetEngineObject(engine);
  }
};

}  // namespace g6_dump

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<g6_dump::G6DumpModel>, g6_dump::G6DumpModel, IGSObject::GetSTTI(),
                           CLASS_ID_AUTO, false, false, true, static_cast<EMem::TYPE>(93))
void g6_dump::G6DumpModel::RegisterSTTI(CRTTI* rtti) { rtti->SetNativeClass(IModelObject::GetNativeClass()); }

namespace {

TEST(FactoryDumpTest, ModelObjectsAreGroupedByClassesAndMeshLine) {
  auto* factory = new CFactoryBind();
  CLevel level;
  IGSObject creator;
  CGSObject creatorEngine(nullptr);
  creator.SetEngineObject(&creatorEngine);
  creatorEngine.SetLevel(&level, false);
  for (int i = 0; i < 2; ++i)
    ASSERT_NE(factory->CreateObject(g6_dump::G6DumpModel::GetSTTI(), &creator, false, nullptr, 0, true, false),
              nullptr);
  ASSERT_NE(factory->CreateObject(IGSObject::GetSTTI(), &creator, false, nullptr, 0, true, false), nullptr);

  const std::string path = ::testing::TempDir() + "g6_factory_dump.txt";
  ASSERT_TRUE(factory->DumpObjects(path.c_str()));
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::remove(path.c_str());

  const std::string engineName = IModelObject::GetNativeClass()->GetClassNameA();
  char header[256];
  std::snprintf(header, sizeof(header), "%-40s%-25s%6s  %s Quantity: Active:\n", "MESH:", "SKIN:", "FACES:",
                "VERTICES:");
  char meshLine[128];
  std::snprintf(meshLine, sizeof(meshLine), "%-40s%-25s%6d%12d", CModelObject::kNoMeshName, "", 0, 0);
  char group[256];
  std::snprintf(group, sizeof(group), "%-80s%10d %7d\n", meshLine, 2, 0);
  const std::string want = "\n" + engineName + "\tg6_dump::G6DumpModel\n" + header + group;
  const std::string dump = text.str();
  ASSERT_GE(dump.size(), want.size());
  // The mesh section closes the dump; the plain object has no mesh line.
  EXPECT_EQ(dump.substr(dump.size() - want.size()), want);
  EXPECT_EQ(dump.find("MESH:"), dump.rfind("MESH:"));

  factory->DestroyLevelObjects(&level);
  factory->DeletePendingObjects();
  creatorEngine.SetLevel(nullptr, false);
  delete factory;
}

}  // namespace
