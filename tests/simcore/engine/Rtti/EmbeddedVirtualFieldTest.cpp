#include <gtest/gtest.h>

#include <memory>

#include "simcore/engine/Rtti/CEmbeddedObject.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldEmbeddedObjectVirtual.h"
#include "simcore/engine/Rtti/CRTTIFieldTrigger.h"

namespace {

std::unique_ptr<CRTTI> EmbVirtualClass(const char* name, int id) {
  auto cls = std::make_unique<CRTTI>(name, CLASS_ID_UNREGISTERED, nullptr, nullptr, nullptr, nullptr, false, false,
                                     false, 8, EMem::MEM_UNKNOWN, false, nullptr);
  cls->InitializeClassId(id);
  return cls;
}

struct EmbPart : CRTTIObject {
  CEmbeddedObject* m_Held = nullptr;
};

struct EmbOwner : CRTTIObject {
  EmbPart parts[2];
  bool present[2] = {true, true};
  CRTTIObject* GetSubObject(unsigned i) override { return i < 2 && present[i] ? &parts[i] : nullptr; }
  const CRTTIObject* GetSubObject(unsigned i) const override { return i < 2 && present[i] ? &parts[i] : nullptr; }
};

int EmbHeldOffset() {
  EmbPart p;
  return static_cast<int>(reinterpret_cast<const char*>(&p.m_Held) -
                          reinterpret_cast<const char*>(static_cast<CRTTIObject*>(&p)));
}

class EmbHeldField : public CRTTIFieldEmbeddedObject {
 public:
  explicit EmbHeldField(const CRTTI* cls) : CRTTIFieldEmbeddedObject(cls, EmbHeldOffset()) {}
  void Set(CRTTIObject* owner, CEmbeddedObject* const& value) const override {
    *reinterpret_cast<CEmbeddedObject**>(reinterpret_cast<char*>(owner) + m_Offset) = value;
  }
};

class EmbVirtualTest : public ::testing::Test {
 protected:
  std::unique_ptr<CRTTI> m_Class = EmbVirtualClass("FmEmbA", 0x7F30);
  std::unique_ptr<CRTTI> m_Other = EmbVirtualClass("FmEmbB", 0x7F31);
};

TEST_F(EmbVirtualTest, ReadsFrontAndWritesEveryReachableDestination) {
  EmbHeldField dest(m_Class.get());
  CRTTIFieldEmbeddedObjectVirtual v(m_Class.get());
  ASSERT_TRUE(v.AddVirtualFieldDestination(&dest, 0, nullptr));
  ASSERT_TRUE(v.AddVirtualFieldDestination(&dest, 1, nullptr));
  EmbOwner owner;
  CEmbeddedObject held;
  v.Set(&owner, &held);
  EXPECT_EQ(owner.parts[0].m_Held, &held);
  EXPECT_EQ(owner.parts[1].m_Held, &held);
  owner.parts[0].m_Held = nullptr;
  owner.present[0] = false;
  CEmbeddedObject* out = nullptr;
  v.Get(&owner, out);
  EXPECT_EQ(out, &held);
  owner.present[1] = false;
  CEmbeddedObject* untouched = &held;
  v.Get(&owner, untouched);
  EXPECT_EQ(untouched, &held);
}

TEST_F(EmbVirtualTest, DestinationsMustHoldTheSameClass) {
  EmbHeldField other(m_Other.get());
  CRTTIFieldTrigger trigger;
  struct Case {
    const char* name;
    bool container;
    const CRTTIField* dest;
    const char* want;
  };
  const Case kCases[] = {
      {"single_class", false, &other, "Virtual field pointer rtti class mismatch! 'FmEmbA' expected, 'FmEmbB' found\n"},
      {"single_kind", false, &trigger,
       "Destination field type 'trigger' is different than virtual field's type 'Embedded Object'!\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CRTTIFieldEmbeddedObjectVirtual v(m_Class.get());
    kvl::string_base<char> errors;
    EXPECT_FALSE(v.AddVirtualFieldDestination(c.dest, 0, &errors));
    EXPECT_STREQ(errors.c_str(), c.want);
  }
  CRTTIFieldEmbeddedObjectContainerVirtual container(m_Class.get());
  kvl::string_base<char> errors;
  CRTTIFieldEmbeddedObjectContainerVirtual otherList(m_Other.get());
  EXPECT_FALSE(container.CheckVirtualFieldCompatibility(&otherList, 0, &errors));
  EXPECT_STREQ(errors.c_str(), "Virtual field pointer rtti class mismatch! 'FmEmbA' expected, 'FmEmbB' found");
}

TEST_F(EmbVirtualTest, ContainerStartsAsAnEmptyExpandableBrowser) {
  CRTTIFieldEmbeddedObjectContainerVirtual v(m_Class.get());
  EXPECT_EQ(v.GetType(), RTTI_TYPE_EMBEDDED_OBJECT_VECTOR);
  EXPECT_EQ(v.GetEditFlags(), (1ull << 42) | (1ull << 13));
  EXPECT_EQ(v.GetVirtualFieldRTTI(), nullptr);
  EXPECT_EQ(v.GetFirstField(), nullptr);
  EXPECT_TRUE(v.SetVirtualFieldRTTI(m_Class.get()));
  EXPECT_EQ(v.GetVirtualFieldRTTI(), m_Class.get());
}

TEST_F(EmbVirtualTest, ComparisonNamesTheClassWhenRhsIsAnotherKind) {
  CRTTIFieldEmbeddedObjectVirtual v(m_Class.get());
  EmbHeldField plain(m_Class.get());
  const kvl::string_base<char> report = v.ClassWriterCompare(nullptr, nullptr, plain);
  EXPECT_NE(std::strstr(report.c_str(), "Mismatch in type! LHS: "), nullptr);
  EXPECT_NE(std::strstr(report.c_str(), "RHS is not an instance of CRTTIFieldEmbeddedObjectVirtual class\n"), nullptr);
  CRTTIFieldEmbeddedObjectVirtual same(m_Class.get());
  EXPECT_STREQ(v.ClassWriterCompare(nullptr, nullptr, same).c_str(), "");
}

}  // namespace
