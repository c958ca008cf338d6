#include <gtest/gtest.h>

#include <string>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/EntityDebugInfo.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/CBS/Prefab/SpawnContext.h"

namespace {

using cbs::CEntity;
using cbs::PrefabEntityComponent;

std::string EwText(const kvl::string_base<char>& s) { return s.c_str(); }

PrefabEntityComponent EwMakeElement(const char* name, const char* prefabName, cbs::CPcidPath path) {
  PrefabEntityComponent e;
  e.m_Name = name;
  e.m_PrefabName = kvl::pstring(prefabName);
  e.m_PreservedPath = path;
  return e;
}

TEST(EntityDebugInfo, OneLineNamesElementPrefabAndGuid) {
  cbs::Prefab prefab(kvl::string_const<char>("street_lamp"), nullptr, EMem::MEM_UNKNOWN);
  PrefabEntityComponent element = EwMakeElement("lamp", "street_lamp", cbs::CPcidPath(cbs::pcid_t{3}));
  CEntity entity;
  entity.SetPrefab(&prefab);
  entity.SetPrefabComponent(&element);
  entity.SetGuid(255);
  EXPECT_EQ(EwText(entity.GetDebugInfo(true)), "[name:lamp][street_lamp.prefab][guid:00000000000000FF]");
  EXPECT_EQ(EwText(entity.GetDebugInfo(false)), "[name:lamp][street_lamp.prefab]");
  EXPECT_EQ(EwText(entity.GetLocalName()), "lamp");

  prefab.SetDefaultPlaceholder(true);
  EXPECT_EQ(EwText(entity.GetDebugInfo(false)), "[name:lamp][street_lamp.prefab][missing prefab: street_lamp]");
  entity.SetPrefabComponent(nullptr);
  EXPECT_EQ(EwText(entity.GetDebugInfo(false)), "[street_lamp.prefab][missing prefab: unknown - no PEC]");
  entity.SetGuid(CEntity::kNoGuid);
}

TEST(EntityDebugInfo, ReportOfAnEntityWithoutElement) {
  EXPECT_EQ(EwText(cbs::GetEntityDebugInfoString(nullptr)), "<INVALID ENTITY POINTER>");
  CEntity entity;
  EXPECT_TRUE(entity.GetLocalName().empty());
  const std::string report = EwText(cbs::GetEntityDebugInfoString(&entity));
  EXPECT_EQ(report,
            "Name: \"\"\n"
            "Prefab: <ERROR>\n"
            "GUID: \"0xFFFFFFFFFFFFFFFF\"\n"
            "Location: [0.0000,0.0000,0.0000]\n"
            "Storage path: \n"
            "PrefabEntityComponent: nullptr\n"
            "Hierarchy: <ERROR>\n"
            "PCID path: <null pec>\n"
            "State: 0\n");
}

TEST(EntityDebugInfo, ReportWalksFromTheRootAncestor) {
  cbs::Prefab house(kvl::string_const<char>("house"), nullptr, EMem::MEM_UNKNOWN);
  PrefabEntityComponent doorElement = EwMakeElement("door", "door", cbs::CPcidPath(17u, 4u));
  doorElement.m_AlwaysSpawned = true;
  CEntity root, door;
  root.SetPrefab(&house);
  door.SetPrefab(&house);
  door.SetPrefabComponent(&doorElement);
  root.AddComponent(&door);
  kvl::string_base<char> out;
  cbs::GetEntityDebugHierarchyPath(&door, out);
  EXPECT_EQ(EwText(out), "(house) . door");
  const std::string report = EwText(cbs::GetEntityDebugInfoString(&door));
  EXPECT_NE(report.find("MoveToDynamicRoot: false\nAlwaysSpawned: true\n"), std::string::npos) << report;
  EXPECT_NE(report.find("PCID path: <null pec>/17/4\n"), std::string::npos) << report;
  root.RemoveComponent(&door);
}

TEST(EntityDebugInfo, ChainRenderings) {
  PrefabEntityComponent door = EwMakeElement("door", "door_prefab", cbs::CPcidPath(cbs::pcid_t{3}));
  PrefabEntityComponent hinge = EwMakeElement("", "hinge_prefab", cbs::CPcidPath(17u, 4u));
  const PrefabEntityComponent* chain[] = {&door, nullptr, &hinge};
  struct Case { const char* name; unsigned start; const char* pec; const char* pcid; };
  constexpr Case kCases[] = {{"all", 0, "door<null pec> . (hinge_prefab)", "3<null pec>/17/4"},
                             {"from_null", 1, "<null pec> . (hinge_prefab)", "<null pec>/17/4"},
                             {"last", 2, "(hinge_prefab)", "17/4"},
                             {"past_end", 3, "", ""}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    kvl::string_base<char> pec, pcid;
    cbs::GetPECHierarchyPath(chain, c.start, pec);
    cbs::GetPCIDHierarchyPath(chain, c.start, pcid);
    EXPECT_EQ(EwText(pec), c.pec);
    EXPECT_EQ(EwText(pcid), c.pcid);
  }
}

TEST(EntityDebugInfo, SpawnContextReport) {
  SpawnContext empty;
  EXPECT_EQ(EwText(cbs::GetSpawnContextDebugInfoString(empty)),
            "Start position: [0.0000,0.0000,0.0000]\nHierarchy: \nPCID path: \n");

  PrefabEntityComponent door = EwMakeElement("door", "door_prefab", cbs::CPcidPath(cbs::pcid_t{3}));
  PrefabEntityComponent hinge = EwMakeElement("hinge", "hinge_prefab", cbs::CPcidPath(17u, 4u));
  SpawnContext context;
  mtx34 at;
  at.m[0][3] = 1.f;
  at.m[1][3] = 2.5f;
  at.m[2][3] = -3.f;
  context.SetTransform(at);
  context.PushParentPrefabEntityComponent(&door);
  context.PushParentPrefabEntityComponent(&hinge);
  EXPECT_EQ(EwText(cbs::GetSpawnContextDebugInfoString(context)),
            "(Name: \"hinge\")\n)(Prefab: \"hinge_prefab\"\n)"
            "Start position: [1.0000,2.5000,-3.0000]\n"
            "Hierarchy:  . door . hinge\n"
            "PCID path: /3/17/4\n");
}

}  // namespace
