#include <gtest/gtest.h>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Core/EntityInterface.h"
#include "simcore/engine/CBS/Messages/DynamicMessagePipeSet.h"
#include "simcore/engine/CBS/Prefab/PrefabInterfaceInfo.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/Rtti/CRTTIFieldPI.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/PrefabInterfaceProperty.h"
#include "simcore/engine/Rtti/PrefabInterfaceVirtualField.h"
#include "simcore/engine/Rtti/RttiType.h"

namespace {

using cbs::CEntity;
using cbs::Prefab;

constexpr cbs::WorldIndex kPilWorld = 16;

// An entity interface with one member of each kind; its class is made by the test.
class PilInterface final : public cbs::EntityInterface {
 public:
  explicit PilInterface(CRTTI* cls) : m_Class(cls) {}
  CRTTI* GetRTTI() const override { return m_Class; }
  cbs::pi::PropertyOut<int> value;
  cbs::pi::SignalPipeIn onStart;
  cbs::pi::VirtualField<float> speed;
  CRTTI* m_Class;
};

// Reaches the entity's protected pipe-set creation, as the prefab subsystem does.
struct PilDriver : CEntity {
  static cbs::msg::IMessagePipeSet* MakePipeSet(CEntity& e) { return (e.*(&PilDriver::CreateMessagePipeSet))(); }
};

template <class M>
int PilOffset(M PilInterface::*member) {
  const PilInterface probe(nullptr);
  return static_cast<int>(reinterpret_cast<const char*>(&(probe.*member)) -
                          reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(&probe)));
}

void PilAddBool(Prefab& prefab, const char* name) {
  rtti::RegisterField(&prefab, new CRTTIFieldTypedNative<bool, CRTTIFieldTyped<bool>>(0), name, "", 0);
}

class PrefabInterfaceLink : public ::testing::Test {
 protected:
  void SetUp() override {
    rtti::RegisterField(&m_Class, new CRTTIFieldPIProperty(PilOffset(&PilInterface::value), RTTI_TYPE_INT), "Value",
                        "", 0);
    rtti::RegisterField(&m_Class, new CRTTIFieldPIMessagePipe(PilOffset(&PilInterface::onStart), cbs::pi::MESSAGE_PIPE_IN),
                        "OnStart", "", 0);
    rtti::RegisterField(&m_Class, new CRTTIFieldPIVirtualField(PilOffset(&PilInterface::speed), RTTI_TYPE_FLOAT),
                        "Speed", "", 0);
    PilAddBool(m_Prefab, "Value");
    PilAddBool(m_Prefab, "Speed");
    PilAddBool(m_Bare, "Value");
    for (Prefab* p : {&m_Prefab, &m_Bare}) {
      ASSERT_TRUE(p->GetPrefabMessagePipeSet().LoadPipeIn(kvl::string_const<char>("Other")));
      ASSERT_TRUE(p->GetPrefabMessagePipeSet().LoadPipeIn(kvl::string_const<char>("Start")));
    }
    m_Entity = CEntity::Create(kPilWorld);
    m_Entity->SetPrefab(&m_Prefab);
    cbs::msg::IMessagePipeSet* set = PilDriver::MakePipeSet(*m_Entity);
    set->InitWithDynamicSource(&m_Prefab.GetPrefabMessagePipeSet());
    m_Prefab.GetPrefabMessagePipeSet().CreateMessagePipes(set);
  }
  void TearDown() override {
    CEntity::GetSystemInstance().Release(m_Entity->GetHandle());
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
    for (CRTTI* c : {static_cast<CRTTI*>(&m_Class), static_cast<CRTTI*>(&m_Prefab), static_cast<CRTTI*>(&m_Bare)})
      c->ClearFieldsList();
  }
  cbs::PrefabInterfaceInfo Record(const Prefab& prefab) const {
    cbs::PrefabInterfaceInfo info;
    info.interface_name = kvl::pstring("ec2_link::Interface");
    info.interface_rtti = &m_Class;
    info.first_property_index_in_prefab_rtti = 0;
    info.pipe_ids.push_back(prefab.GetPrefabMessagePipeSet().FindPipeId(kvl::pstring("Start")));
    return info;
  }
  cbs::msg::MessageTransmitterPipe* EntityPipe(const char* name) const {
    const auto& set = dynamic_cast<const cbs::msg::DynamicMessagePipeSet&>(m_Entity->GetMessagePipeSet());
    return set.GetMessagePipeTransmitter(kvl::pstring(name));
  }

  CRTTI m_Class{"ec2_link::Interface", nullptr, EMem::MEM_UNKNOWN};
  Prefab m_Prefab{"ec2_link_prefab", CEntity::GetSTTI(), EMem::MEM_UNKNOWN};
  Prefab m_Bare{"ec2_link_bare", CEntity::GetSTTI(), EMem::MEM_UNKNOWN};
  CEntity* m_Entity = nullptr;
};

TEST_F(PrefabInterfaceLink, BindsPipesAndVirtualFieldsToTheEntity) {
  m_Prefab.GetPrefabInterfaces().push_back(Record(m_Prefab));
  PilInterface iface(&m_Class);
  ASSERT_TRUE(m_Prefab.LinkInterfaceToEntity(iface, m_Entity));

  const auto* pipeField = dynamic_cast<const CRTTIFieldPIMessagePipe*>(m_Class.FindField("OnStart"));
  cbs::msg::MessageTransmitterPipe* pipe = nullptr;
  pipeField->Get(&iface, pipe);
  ASSERT_NE(pipe, nullptr);
  EXPECT_EQ(pipe, EntityPipe("Start")) << "the id's transmitter, not the first one";

  const auto* speedField = dynamic_cast<const CRTTIFieldPIVirtualField*>(m_Class.FindField("Speed"));
  const CRTTIField* target = nullptr;
  speedField->Get(&iface, target);
  EXPECT_EQ(target, m_Prefab.FindField("Speed"));
}

TEST_F(PrefabInterfaceLink, RefusesRecordsThatDoNotFitThePrefab) {
  struct Case {
    const char* name;
    const char* recordName;
    bool withClass;
    int firstProperty;
    bool withPipeIds;
    bool bare;
  };
  const Case kCases[] = {
      {"no_record_of_that_class", "ec2_link::Other", true, 0, true, false},
      {"record_without_class", "ec2_link::Interface", false, 0, true, false},
      {"property_index_unknown", "ec2_link::Interface", true, -1, true, false},
      {"property_index_past_the_fields", "ec2_link::Interface", true, 7, true, false},
      {"property_name_differs", "ec2_link::Interface", true, 1, true, false},
      {"fewer_pipe_ids_than_pipes", "ec2_link::Interface", true, 0, false, false},
      {"virtual_field_missing_in_prefab", "ec2_link::Interface", true, 0, true, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Prefab& prefab = c.bare ? m_Bare : m_Prefab;
    cbs::PrefabInterfaceInfo info = Record(prefab);
    info.interface_name = kvl::pstring(c.recordName);
    if (!c.withClass) info.interface_rtti = nullptr;
    info.first_property_index_in_prefab_rtti = c.firstProperty;
    if (!c.withPipeIds) info.pipe_ids.clear();
    prefab.GetPrefabInterfaces().clear();
    prefab.GetPrefabInterfaces().push_back(info);
    PilInterface iface(&m_Class);
    EXPECT_FALSE(prefab.LinkInterfaceToEntity(iface, m_Entity));
  }
  PilInterface iface(&m_Class);
  EXPECT_FALSE(m_Prefab.LinkInterfaceToEntity(iface, nullptr));
}

}  // namespace
