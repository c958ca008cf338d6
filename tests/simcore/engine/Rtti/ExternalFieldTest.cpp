#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "simcore/engine/Rtti/CExternalRTTIField.h"
#include "simcore/engine/Rtti/CExternalRTTIFieldEnum.h"
#include "simcore/engine/Rtti/CRTTIFieldTyped.h"
#include "simcore/engine/Rtti/CRTTIFieldVectorTyped.h"

namespace {

// Stands in for a property object: a dispatch pointer, then the value.
struct XfFloatProperty {
  virtual ~XfFloatProperty() = default;
  float value = 0.f;
};
struct alignas(16) XfMatrixProperty {
  virtual ~XfMatrixProperty() = default;
  alignas(16) mtx44 value = mtx44::IDENTITY;
};

// Stands in for an entity's properties container.
struct XfContainer : CRTTIObject {
  XfFloatProperty speed;
  XfMatrixProperty pose;
  kvl::string_base<char> label;
  kvl::pstring pooled;
  kvl::vector<int, kvl::vector_allocators::heap_allocator<int>, 2> ids;
};

struct XfEntity : CRTTIObject {
  XfContainer* container = nullptr;
  CRTTIObject* GetSubObject(unsigned id) override {
    return id == rtti::kPropertiesContainerSubObject ? container : nullptr;
  }
  const CRTTIObject* GetSubObject(unsigned id) const override {
    return id == rtti::kPropertiesContainerSubObject ? container : nullptr;
  }
};

unsigned XfOffset(const XfContainer& c, const void* member) {
  return static_cast<unsigned>(static_cast<const char*>(member) -
                               reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(&c)));
}

class ExternalFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_A.container = &m_ContainerA;
    m_B.container = &m_ContainerB;
  }
  XfContainer m_ContainerA, m_ContainerB;
  XfEntity m_A, m_B;
  XfEntity m_Bare;  // no properties container
};

using XfFloatField = CExternalRTTIField<float, CRTTIFieldTyped<float>>;

TEST_F(ExternalFieldTest, TwoObjectsOfOneClassHoldIndependentValues) {
  XfFloatField field(rtti::kPropertiesContainerSubObject, XfOffset(m_ContainerA, &m_ContainerA.speed.value));
  ASSERT_TRUE(field.Initialize("speed", "", 0));
  field.Set(&m_A, 2.5f);
  field.Set(&m_B, -1.f);
  float a = 0.f, b = 0.f;
  field.Get(&m_A, a);
  field.Get(&m_B, b);
  EXPECT_EQ(a, 2.5f);
  EXPECT_EQ(b, -1.f);
  EXPECT_EQ(m_ContainerA.speed.value, 2.5f);

  // The typed base's text form reaches the container, not the entity.
  field.FromString(&m_B, "4.25");
  EXPECT_EQ(m_ContainerB.speed.value, 4.25f);
  EXPECT_EQ(m_ContainerA.speed.value, 2.5f);
  EXPECT_EQ(std::string(field.ToString(&m_A).c_str()), "2.500000");
}

TEST_F(ExternalFieldTest, PropertyFlagDecidesWhetherTheWrapperIsHandedOut) {
  const unsigned offset = XfOffset(m_ContainerA, &m_ContainerA.speed.value);
  XfFloatField plain(rtti::kPropertiesContainerSubObject, offset);
  ASSERT_TRUE(plain.Initialize("plain", "", 0));
  EXPECT_EQ(plain.GetProperty(&m_A), nullptr);

  XfFloatField wrapped(rtti::kPropertiesContainerSubObject, offset);
  ASSERT_TRUE(wrapped.Initialize("wrapped", "", 0x02));
  ASSERT_TRUE(wrapped.IsProperty());
  EXPECT_EQ(static_cast<void*>(wrapped.GetProperty(&m_A)), static_cast<void*>(&m_ContainerA.speed));

  CExternalRTTIField<mtx44, CRTTIFieldTyped<mtx44>> matrix(rtti::kPropertiesContainerSubObject,
                                                             XfOffset(m_ContainerA, &m_ContainerA.pose.value));
  ASSERT_TRUE(matrix.Initialize("pose", "", 0x02));
  EXPECT_EQ(static_cast<void*>(matrix.GetProperty(&m_A)), static_cast<void*>(&m_ContainerA.pose));
}

TEST_F(ExternalFieldTest, ObjectWithoutContainerIsLeftAlone) {
  XfFloatField field(rtti::kPropertiesContainerSubObject, XfOffset(m_ContainerA, &m_ContainerA.speed.value));
  ASSERT_TRUE(field.Initialize("speed", "", 0x02));
  float out = 7.f;
  field.Get(&m_Bare, out);
  field.Set(&m_Bare, 1.f);
  EXPECT_EQ(out, 7.f);
  EXPECT_EQ(field.GetProperty(&m_Bare), nullptr);
}

TEST_F(ExternalFieldTest, CopyAddressesTheSameValue) {
  XfFloatField field(rtti::kPropertiesContainerSubObject, XfOffset(m_ContainerA, &m_ContainerA.speed.value));
  const XfFloatField copy(field);
  EXPECT_EQ(copy.GetSubObjectId(), field.GetSubObjectId());
  EXPECT_EQ(copy.GetValueOffset(), field.GetValueOffset());
  copy.Set(&m_A, 3.f);
  EXPECT_EQ(m_ContainerA.speed.value, 3.f);
}

TEST_F(ExternalFieldTest, VectorValueIsAssignedWhole) {
  using Ids = decltype(m_ContainerA.ids);
  CExternalRTTIField<Ids, CRTTIFieldVectorTyped<int>> field(rtti::kPropertiesContainerSubObject,
                                                            XfOffset(m_ContainerA, &m_ContainerA.ids));
  Ids value;
  value.push_back(4);
  value.push_back(5);
  field.Set(&m_A, value);
  ASSERT_EQ(m_ContainerA.ids.size(), 2u);
  EXPECT_EQ(m_ContainerA.ids[1], 5);
  EXPECT_TRUE(m_ContainerB.ids.empty());
}

TEST_F(ExternalFieldTest, StringBufferIsTextAndTerminator) {
  CExternalRTTIFieldString field(rtti::kPropertiesContainerSubObject, XfOffset(m_ContainerA, &m_ContainerA.label));
  EXPECT_EQ(field.GetType(), RTTI_TYPE_STRING);
  EXPECT_EQ(field.GetBufferDataSize(&m_A), 1);  // empty text: the terminator only
  field.Set(&m_A, "abc");
  EXPECT_EQ(field.GetBufferDataSize(&m_A), 4);
  char buf[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
  EXPECT_EQ(field.ToBuffer(&m_A, buf, 3), 0);
  EXPECT_EQ(buf[0], 'x');
  ASSERT_EQ(field.ToBuffer(&m_A, buf, 8), 4);
  EXPECT_EQ(std::string(buf, 4), std::string("abc\0", 4));

  const char in[] = {'a', '\0', 'b'};
  EXPECT_EQ(field.FromBuffer(&m_B, in), 2);
  EXPECT_STREQ(m_ContainerB.label.c_str(), "a");
  EXPECT_EQ(field.GetBufferDataSize(&m_Bare), 1);
}

TEST_F(ExternalFieldTest, PooledStringsFromEqualTextsShareOneEntry) {
  CExternalRTTIFieldPString field(rtti::kPropertiesContainerSubObject, XfOffset(m_ContainerA, &m_ContainerA.pooled));
  EXPECT_EQ(field.GetType(), RTTI_TYPE_PSTRING);
  EXPECT_EQ(field.FromBuffer(&m_A, "door"), 5);
  EXPECT_EQ(field.FromBuffer(&m_B, "door"), 5);
  EXPECT_TRUE(m_ContainerA.pooled == m_ContainerB.pooled);
  char buf[5];
  EXPECT_EQ(field.ToBuffer(&m_A, buf, 4), 0);
  EXPECT_EQ(field.ToBuffer(&m_A, buf, 5), 5);
  EXPECT_STREQ(buf, "door");
}

}  // namespace

namespace {

using XfIntField = CExternalRTTIField<int, CRTTIFieldTyped<int>>;

std::string XfCompare(const CRTTIField& lhs, const CRTTIField& rhs) {
  const kvl::string_base<char> r = lhs.ClassWriterCompare(nullptr, nullptr, rhs);
  return std::string(r.c_str(), r.length());
}

TEST(ExternalFieldCompareTest, ReportsLocationAndKind) {
  XfIntField a(rtti::kPropertiesContainerSubObject, 16);
  XfIntField same(rtti::kPropertiesContainerSubObject, 16);
  XfIntField moved(rtti::kPropertiesContainerSubObject, 24);
  EXPECT_EQ(XfCompare(a, same), "");
  EXPECT_EQ(XfCompare(a, moved), "Mismatch in m_Offset\n");
  XfIntField other(3, 24);
  EXPECT_EQ(XfCompare(a, other), "Mismatch in m_SubObject\nMismatch in m_Offset\n");

  // Another kind: the core level's lines, a second type line, the instance line, and no
  // location lines.
  XfFloatField f(rtti::kPropertiesContainerSubObject, 24);
  const std::string report = XfCompare(a, f);
  const std::string tail = "RHS is not an instance of CExternalRTTIField class\n";
  ASSERT_GE(report.size(), tail.size());
  EXPECT_EQ(report.rfind("Mismatch in type!", 0), 0u);
  EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
  EXPECT_NE(report.find("Mismatch in m_Type\n"), std::string::npos);
  EXPECT_EQ(report.find("m_Offset"), std::string::npos);
  std::size_t typeLines = 0;
  for (std::size_t p = report.find("Mismatch in type!"); p != std::string::npos; p = report.find("Mismatch in type!", p + 1))
    ++typeLines;
  EXPECT_EQ(typeLines, 2u);
}

}  // namespace

namespace {

struct XfEntityValues : CRTTIObject {
  cbs::CEntityPointer target;
  CRTTIFieldEntityPtrContainer::List targets;
};
struct XfEntityHolder : CRTTIObject {
  XfEntityValues values;
  CRTTIObject* GetSubObject(unsigned id) override { return id == 9999 ? &values : nullptr; }
  const CRTTIObject* GetSubObject(unsigned id) const override { return id == 9999 ? &values : nullptr; }
};

unsigned XfEntityOffset(const XfEntityValues& v, const void* member) {
  return static_cast<unsigned>(static_cast<const char*>(member) -
                               reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(&v)));
}

TEST(ExternalEntityFieldTest, StoresInContainerAndHasNoBufferForm) {
  XfEntityHolder h;
  CExternalRTTIFieldEntityPtr one(9999, XfEntityOffset(h.values, &h.values.target));
  CExternalRTTIFieldEntityPtrVector many(9999, XfEntityOffset(h.values, &h.values.targets));
  one.Set(&h, cbs::CEntityPointer(42));
  cbs::CEntityPointer out;
  one.Get(&h, out);
  EXPECT_EQ(out.GetId(), 42u);

  CRTTIFieldEntityPtrContainer::List list;
  list.push_back(cbs::CEntityPointer(7));
  many.Set(&h, list);
  ASSERT_EQ(h.values.targets.size(), 1u);

  char buf[32] = {};
  EXPECT_EQ(one.ToBuffer(&h, buf, 32), 0);
  EXPECT_EQ(one.GetBufferDataSize(&h), 0);
  EXPECT_EQ(many.ToBuffer(&h, buf, 32), 0);
  EXPECT_EQ(many.FromBuffer(&h, buf), 0);
  EXPECT_EQ(many.GetBufferDataSize(&h), 0);
  EXPECT_EQ(h.values.targets.size(), 1u);
  EXPECT_EQ(h.values.target.GetId(), 42u);
}

}  // namespace

namespace {

TEST(ExternalFieldCompareTest, EnumKindComparesItsLocation) {
  CExternalRTTIFieldEnumT<short> a(16, 9999);
  CExternalRTTIFieldEnumT<short> b(20, 9999);
  const kvl::string_base<char> same = a.ClassWriterCompare(nullptr, nullptr, a);
  EXPECT_EQ(same.length(), 0u);
  const kvl::string_base<char> moved = a.ClassWriterCompare(nullptr, nullptr, b);
  EXPECT_STREQ(moved.c_str(), "Mismatch in m_Offset\n");
}

}  // namespace

namespace {

struct XfObjValues : CRTTIObject {
  rtti::ObjPtr target;
  CRTTIFieldObjPtrContainer::List targets;
};
struct XfObjHolder : CRTTIObject {
  XfObjValues values;
  CRTTIObject* GetSubObject(unsigned id) override { return id == 9999 ? &values : nullptr; }
  const CRTTIObject* GetSubObject(unsigned id) const override { return id == 9999 ? &values : nullptr; }
};

unsigned XfObjOffset(const XfObjValues& v, const void* member) {
  return static_cast<unsigned>(static_cast<const char*>(member) -
                               reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(&v)));
}

TEST(ExternalObjPtrFieldTest, StoresInContainerAndHasNoBufferForm) {
  XfObjHolder h;
  CExternalRTTIFieldObjPtr one(9999, XfObjOffset(h.values, &h.values.target));
  CExternalRTTIFieldObjPtrVector many(9999, XfObjOffset(h.values, &h.values.targets));
  EXPECT_EQ(one.GetType(), RTTI_TYPE_OBJPTR);
  EXPECT_EQ(many.GetType(), RTTI_TYPE_OBJPTRVECTOR);
  const rtti::ObjPtr handle(cbs::detail::PackHandle(2, 3, 0, 64));
  one.Set(&h, handle);
  rtti::ObjPtr out;
  one.Get(&h, out);
  EXPECT_TRUE(out == handle);

  CRTTIFieldObjPtrContainer::List list;
  list.push_back(handle);
  list.push_back(rtti::ObjPtr());
  many.Set(&h, list);
  ASSERT_EQ(h.values.targets.size(), 2u);

  char buf[32] = {};
  EXPECT_EQ(one.ToBuffer(&h, buf, 32), 0);
  EXPECT_EQ(one.GetBufferDataSize(&h), 0);
  EXPECT_EQ(many.ToBuffer(&h, buf, 32), 0);
  EXPECT_EQ(many.FromBuffer(&h, buf), 0);
  EXPECT_EQ(many.GetBufferDataSize(&h), 0);
  EXPECT_EQ(h.values.targets.size(), 2u);
}

}  // namespace
