#include <gtest/gtest.h>

#include <memory>

#include "platform/basekit/math/vec.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldEmbeddedTObject.h"
#include "simcore/engine/Rtti/CRTTIFieldStringNative.h"
#include "simcore/engine/Rtti/CRTTIFieldVectorTypedNative.h"
#include "simcore/engine/Rtti/CEmbeddedObject.h"

namespace {

// An object with list members, described by a detached class descriptor.
struct FalObject : CRTTIObject {
  rtti::VectorFieldValue<float> floats;
  rtti::VectorFieldValue<vec3> points;
  rtti::StringVector names;
  CEmbeddedObject* embedded = nullptr;
  CRTTI* cls = nullptr;
  CRTTI* GetRTTI() const override { return cls; }
};

template <class M>
int FalOffset(M FalObject::*member) {
  const FalObject probe;
  return static_cast<int>(reinterpret_cast<const char*>(&(probe.*member)) -
                          reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(&probe)));
}

class FieldAccessListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto add = [this](CRTTIField* f, const char* name) {
      EXPECT_TRUE(f->Initialize(name, "", 0));
      m_Class->AddField(f);
    };
    add(new rtti::VectorFieldNative<float>(FalOffset(&FalObject::floats)), "Floats");
    add(new rtti::VectorFieldNative<vec3>(FalOffset(&FalObject::points)), "Points");
    add(new CRTTIFieldStringVectorNative(FalOffset(&FalObject::names)), "Names");
    add(new CRTTIFieldEmbeddedTObject<CEmbeddedObject>(nullptr, FalOffset(&FalObject::embedded)), "Embedded");
    obj.cls = m_Class.get();
  }
  void TearDown() override { m_Class->Shutdown(); }
  std::unique_ptr<CRTTI> m_Class = std::make_unique<CRTTI>("FalObject", nullptr, EMem::TYPE{});
  FalObject obj;
};

TEST_F(FieldAccessListTest, VectorGettersAndSettersGoThroughTheField) {
  rtti::VectorFieldValue<float> in;
  in.push_back(1.f);
  in.push_back(2.f);
  ASSERT_NE(obj.SetFieldFloatVector("Floats", in), nullptr);
  ASSERT_EQ(obj.floats.size(), 2u);
  rtti::VectorFieldValue<float> out;
  const CRTTIFieldVectorTyped<float>* f = obj.GetFieldFloatVector("Floats", out);
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(f->GetName(), "Floats");
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1], 2.f);

  rtti::VectorFieldValue<vec3> points;
  points.push_back(vec3{1.f, 2.f, 3.f});
  ASSERT_NE(obj.SetFieldVec3Vector("Points", points), nullptr);
  EXPECT_EQ(obj.points.size(), 1u);

  rtti::StringVector names;
  names.push_back(kvl::string_base<char>("a"));
  ASSERT_NE(obj.SetFieldStringVector("Names", names), nullptr);
  rtti::StringVector namesOut;
  ASSERT_NE(obj.GetFieldStringVector("Names", namesOut), nullptr);
  ASSERT_EQ(namesOut.size(), 1u);
  EXPECT_STREQ(namesOut[0].c_str(), "a");
}

TEST_F(FieldAccessListTest, WrongKindOrNameLeavesOutputAndObjectAlone) {
  obj.floats.push_back(5.f);
  rtti::VectorFieldValue<double> doubles;
  doubles.push_back(9.0);
  EXPECT_EQ(obj.GetFieldDoubleVector("Floats", doubles), nullptr);  // a float list
  ASSERT_EQ(doubles.size(), 1u);
  EXPECT_EQ(doubles[0], 9.0);
  rtti::VectorFieldValue<float> empty;
  EXPECT_EQ(obj.SetFieldFloatVector("Missing", empty), nullptr);
  EXPECT_EQ(obj.floats.size(), 1u);
  rtti::PStringVector pooled;
  EXPECT_EQ(obj.GetFieldPStringVector("Names", pooled), nullptr);
  CRTTIFieldEmbeddedObjectContainer::List list;
  EXPECT_EQ(obj.GetFieldEmbeddedObjectContainer("Embedded", list), nullptr);
}

TEST_F(FieldAccessListTest, EmbeddedGetterAnswersTheHeldObject) {
  CEmbeddedObject* out = reinterpret_cast<CEmbeddedObject*>(&obj);  // overwritten by the getter
  ASSERT_NE(obj.GetFieldEmbeddedObject("Embedded", out), nullptr);
  EXPECT_EQ(out, nullptr);
  EXPECT_NE(obj.SetFieldEmbeddedObject("Embedded", nullptr), nullptr);
  EXPECT_EQ(obj.embedded, nullptr);
}

}  // namespace
