#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/basekit/memory/EMem.h"
#include "simcore/engine/CBS/Prefab/PrefabEmbeddedObject.h"
#include "simcore/engine/Rtti/CEmbeddedObject.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldEmbeddedObject.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/EmbeddedObjectParser.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "tests/simcore/engine/Rtti/PointerFieldFixtures.h"

namespace qe::test {

// An embedded object whose presets text is settable.
class EmbTestObject : public CEmbeddedObject {
  QE_RTTI_DECLARE_CLASS(EmbTestObject)

 public:
  const char* GetPresetsData() const override { return m_HasPresets ? m_Presets.c_str() : nullptr; }
  void SetPresetsData(const char* data) override {
    m_HasPresets = data != nullptr;
    m_Presets = data != nullptr ? data : "";
  }
  std::string m_Presets;
  bool m_HasPresets = false;
};

}  // namespace qe::test

using qe::test::EmbTestObject;

QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<EmbTestObject>, EmbTestObject, CEmbeddedObject, 0x7D90, EMem::MEM_UNKNOWN)

void EmbTestObject::RegisterSTTI(CRTTI*) {}

namespace {

struct EmbVectorCase {
  const char* name;
  const char* text;
  std::vector<std::string> classes;
  std::vector<std::string> presets;
  std::vector<int> indices;
};

TEST(EmbeddedObjectTest, VectorTextParses) {
  const EmbVectorCase cases[] = {
      {"empty", "", {}, {}, {}},
      {"three", "A,0,();;B,2,(a#b);", {"A", "", "B"}, {"", "", "a;b"}, {0, 1, 2}},
      {"written_number_kept_for_empty_presets", "A,5,();", {"A"}, {""}, {5}},
      {"name_only_then_more", "A;B,1,();", {"A", "B"}, {"", ""}, {0, 1}},
      {"name_at_end", "A,0,();B", {"A", "B"}, {"", ""}, {0, 1}},
      {"malformed_stops", "A,0,();B,1,x;C,2,();", {"A"}, {""}, {0}},
      {"missing_close_dropped", "A,0,(abc", {}, {}, {}},
  };
  for (const EmbVectorCase& c : cases) {
    SCOPED_TRACE(c.name);
    const EmbeddedObjectParser::DataVector got = EmbeddedObjectParser::ParseEmbeddedObjectVector(c.text);
    ASSERT_EQ(got.size(), c.classes.size());
    for (unsigned i = 0; i < got.size(); ++i) {
      EXPECT_STREQ(got[i].m_ClassName.c_str(), c.classes[i].c_str());
      EXPECT_STREQ(got[i].m_Presets.c_str(), c.presets[i].c_str());
      EXPECT_EQ(got[i].m_Index, c.indices[i]);
    }
  }
}

TEST(EmbeddedObjectTest, SingleTextParses) {
  struct Case {
    const char* text;
    const char* cls;
    const char* presets;
  };
  const Case cases[] = {{"Cls,(x#y);", "Cls", "x;y"}, {"Cls", "Cls", ""}, {"Cls,(x)", "Cls", ""},
                        {"Cls,();", "Cls", ""},       {"", "", ""},        {"C!s", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const EmbeddedObjectParser::EmbeddedObjectData got = EmbeddedObjectParser::ParseEmbeddedObject(c.text);
    EXPECT_STREQ(got.m_ClassName.c_str(), c.cls);
    EXPECT_STREQ(got.m_Presets.c_str(), c.presets);
  }
}

TEST(EmbeddedObjectTest, TextFormRoundTrips) {
  EmbTestObject a, b;
  b.SetPresetsData("a;b");
  EXPECT_STREQ(EmbeddedObjectParser::ToString(static_cast<const CEmbeddedObject*>(nullptr)).c_str(), "");
  EXPECT_STREQ(EmbeddedObjectParser::ToString(&a).c_str(), "EmbTestObject,();");
  EmbeddedObjectParser::ObjectVector list;
  EXPECT_STREQ(EmbeddedObjectParser::ToString(list).c_str(), "");
  list.push_back(&a);
  list.push_back(nullptr);
  list.push_back(&b);
  const kvl::string_base<char> text = EmbeddedObjectParser::ToString(list);
  EXPECT_STREQ(text.c_str(), "EmbTestObject,0,();;EmbTestObject,2,(a#b);");
  const EmbeddedObjectParser::DataVector back = EmbeddedObjectParser::ParseEmbeddedObjectVector(text.c_str());
  ASSERT_EQ(back.size(), 3u);
  EXPECT_STREQ(back[1].m_ClassName.c_str(), "");
  EXPECT_STREQ(back[2].m_Presets.c_str(), "a;b");
}

TEST(EmbeddedObjectTest, RecordsAreOwnedAtTopAndSharedBelow) {
  qe::test::PtrHost top;
  cbs::PrefabEmbeddedObject authored;
  const CRTTIField* field = qe::test::PtrHostField("Value");
  authored.Add(field, "3");

  EmbTestObject outer;
  outer.Initialize(&authored, &top, field);
  ASSERT_NE(outer.GetPrefabEmbeddedObject(), nullptr);
  EXPECT_NE(outer.GetPrefabEmbeddedObject(), &authored);  // a copy of its own
  EXPECT_TRUE(outer.OwnsPrefabEmbeddedObject());
  EXPECT_TRUE(outer.IsFieldChanged(field));
  EXPECT_TRUE(outer.ShouldSaveField(field));

  {
    EmbTestObject inner;
    inner.Initialize(outer.GetPrefabEmbeddedObject(), &outer, field);
    EXPECT_EQ(inner.GetPrefabEmbeddedObject(), outer.GetPrefabEmbeddedObject());
    EXPECT_FALSE(inner.OwnsPrefabEmbeddedObject());
    EXPECT_EQ(inner.GetContainingObject(), &top);
  }
  EXPECT_TRUE(outer.IsFieldChanged(field));  // the shared record survived the inner object

  outer.RemoveFieldFromChanged(field);
  EXPECT_FALSE(outer.IsFieldChanged(field));

  EmbTestObject bare;
  bare.Initialize(nullptr, &top, field);
  EXPECT_EQ(bare.GetPrefabEmbeddedObject(), nullptr);
  EXPECT_FALSE(bare.ShouldSaveField(field));

  EmbTestObject moved(std::move(outer));
  EXPECT_EQ(outer.GetPrefabEmbeddedObject(), nullptr);
  EXPECT_EQ(outer.GetOwner(), nullptr);
  EXPECT_EQ(moved.GetOwner(), &top);
  EXPECT_TRUE(moved.OwnsPrefabEmbeddedObject());
  EmbTestObject copied(moved);
  EXPECT_EQ(copied.GetPrefabEmbeddedObject(), nullptr);
  EXPECT_EQ(copied.GetOwnerField(), field);
}

TEST(EmbeddedObjectTest, RawCreationNeedsEmbeddedClasses) {
  qe::test::PtrHost owner;
  const CRTTIField* field = qe::test::PtrHostField("Value");
  CEmbeddedObject* made =
      CEmbeddedObject::CreateRawEmbeddedObject(CEmbeddedObject::GetSTTI(), "EmbTestObject", &owner, field);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetOwner(), &owner);
  EXPECT_EQ(made->GetOwnerField(), field);
  CEmbeddedObject::DestroyEmbeddedObject(made);
  CEmbeddedObject::DestroyEmbeddedObject(nullptr);

  EXPECT_EQ(CEmbeddedObject::CreateRawEmbeddedObject(CEmbeddedObject::GetSTTI(), "PtrHost", &owner, field), nullptr);
  EXPECT_EQ(CEmbeddedObject::CreateRawEmbeddedObject(CEmbeddedObject::GetSTTI(), "NoSuchEmb", &owner, field), nullptr);
  EXPECT_EQ(CEmbeddedObject::CreateRawEmbeddedObject(qe::test::PtrHost::GetSTTI(), "EmbTestObject", &owner, field),
            nullptr);
  EXPECT_EQ(CEmbeddedObject::CreateRawEmbeddedObject(CEmbeddedObject::GetSTTI(), "", &owner, field), nullptr);
}

// Holds a vector of owned embedded objects; destroys what is left when it goes.
struct EmbHolder : CRTTIObject {
  kvl::vector<EmbTestObject*> items;
  ~EmbHolder() override {
    for (EmbTestObject* o : items) CEmbeddedObject::DestroyEmbeddedObject(o);
  }
};

int EmbItemsOffset() {
  EmbHolder h;
  return static_cast<int>(reinterpret_cast<const char*>(&h.items) -
                          reinterpret_cast<const char*>(static_cast<CRTTIObject*>(&h)));
}

TEST(EmbeddedObjectTest, VectorFieldReusesMatchingElements) {
  CRTTIFieldEmbeddedTObjectContainer<EmbTestObject> field(CEmbeddedObject::GetSTTI(), EmbItemsOffset());
  EXPECT_EQ(field.GetType(), RTTI_TYPE_EMBEDDED_OBJECT_VECTOR);
  EmbHolder holder, other;
  CRTTIFieldEmbeddedObjectContainer::List list;
  field.ConvertFromString(holder, "EmbTestObject,0,(p#1);;EmbTestObject,2,();", list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1], nullptr);
  ASSERT_NE(list[0], nullptr);
  EXPECT_STREQ(list[0]->GetPresetsData(), "p;1");
  EXPECT_EQ(list[2]->GetOwner(), &holder);
  field.Set(&holder, list);
  const kvl::string_base<char> text = field.ToString(&holder);
  EXPECT_STREQ(text.c_str(), "EmbTestObject,0,(p#1);;EmbTestObject,2,();");
  EXPECT_TRUE(field.CompareStringA(&holder, text.c_str()));

  // Same classes at the same places: the same objects come back with new presets; a
  // different owner re-owns them.
  CRTTIFieldEmbeddedObjectContainer::List again;
  field.ConvertFromString(holder, "EmbTestObject,0,(q);", again);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0], list[0]);
  EXPECT_STREQ(again[0]->GetPresetsData(), "q");
  list[0]->UpdateOwner(other, field);
  CRTTIFieldEmbeddedObjectContainer::List moved;
  field.ConvertFromString(holder, "EmbTestObject,0,();", moved);
  EXPECT_EQ(moved[0], list[0]);
  EXPECT_EQ(moved[0]->GetOwner(), &holder);

  // Keeping one of the two objects destroys the other (ASan would flag a leak otherwise).
  CRTTIFieldEmbeddedObjectContainer::List keep;
  keep.push_back(list[2]);
  field.Set(&holder, keep);
  ASSERT_EQ(holder.items.size(), 1u);
  EXPECT_EQ(holder.items[0], list[2]);
}

TEST(EmbeddedObjectTest, SingleFieldBuildsFromText) {
  struct Single : CRTTIObject {
    CEmbeddedObject* object = nullptr;
  };
  class SingleField final : public CRTTIFieldEmbeddedObject {
   public:
    using CRTTIFieldEmbeddedObject::CRTTIFieldEmbeddedObject;
    void Set(CRTTIObject* owner, CEmbeddedObject* const& value) const override {
      static_cast<Single*>(owner)->object = value;
    }
  };
  Single owner;
  const int offset = static_cast<int>(reinterpret_cast<const char*>(&owner.object) -
                                      reinterpret_cast<const char*>(static_cast<CRTTIObject*>(&owner)));
  SingleField field(CEmbeddedObject::GetSTTI(), offset);
  EXPECT_STREQ(field.ToString(&owner).c_str(), "");
  CEmbeddedObject* made = nullptr;
  field.ConvertFromString(owner, "EmbTestObject,(a#b);", made);
  ASSERT_NE(made, nullptr);
  field.Set(&owner, made);
  EXPECT_STREQ(field.ToString(&owner).c_str(), "EmbTestObject,(a;b);");
  CEmbeddedObject* none = nullptr;
  field.ConvertFromString(owner, "NoSuchEmb,();", none);
  EXPECT_EQ(none, nullptr);
  CEmbeddedObject::DestroyEmbeddedObject(made);

  std::unique_ptr<CRTTIField> single(field.CreateVirtualField());
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->GetType(), RTTI_TYPE_EMBEDDED_OBJECT);
  CRTTIFieldEmbeddedTObjectContainer<EmbTestObject> vectorField(CEmbeddedObject::GetSTTI(), 0);
  std::unique_ptr<CRTTIField> vector(vectorField.CreateVirtualField());
  ASSERT_NE(vector, nullptr);
  EXPECT_EQ(vector->GetType(), RTTI_TYPE_EMBEDDED_OBJECT_VECTOR);
  EXPECT_EQ(vector->GetPtrClass(), CEmbeddedObject::GetSTTI());
}

}  // namespace
