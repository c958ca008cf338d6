#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "simcore/engine/Rtti/CDynamicRTTIField.h"
#include "simcore/engine/Rtti/CDynamicRTTIObject.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "tests/support/ExpectLog.h"

namespace {

// A store that records which operations ran and keeps a few values by name.
struct DynamicRecordingStore : CDynamicRTTIObject {
  mutable std::vector<std::string> calls;
  std::map<std::string, int> ints;
  std::map<std::string, float> floats;
  std::string text;
  std::u16string wide;
  bool hasText = true;
  short enum16 = 0;
  long long flags64 = 0;
  rtti::VectorFieldValue<int> intVector;

  int GetInt(const char* name) const override {
    calls.push_back("GetInt");
    auto it = ints.find(name);
    return it == ints.end() ? 0 : it->second;
  }
  void SetInt(const char* name, int value) override {
    calls.push_back("SetInt");
    ints[name] = value;
  }
  float GetFloat(const char* name) const override { return floats.count(name) ? floats.at(name) : 0.f; }
  void SetFloat(const char* name, float value) override { floats[name] = value; }
  const char* GetString(const char*) const override { return hasText ? text.c_str() : nullptr; }
  void SetString(const char*, const char* value) override { text = value; }
  const wchar16* GetWString(const char*) const override { return hasText ? wide.c_str() : nullptr; }
  void SetWString(const char*, const wchar16* value) override { wide = value; }
  short GetEnum16(const char*) const override {
    calls.push_back("GetEnum16");
    return enum16;
  }
  void SetEnum16(const char*, short value) override {
    calls.push_back("SetEnum16");
    enum16 = value;
  }
  int GetEnum(const char*) const override {
    calls.push_back("GetEnum");
    return 0;
  }
  void SetEnum(const char*, int) override { calls.push_back("SetEnum"); }
  void SetFlags64(const char*, __int64 value) override { flags64 = value; }
  __int64 GetFlags64(const char*) const override { return flags64; }
  int ToBuffer(const char* name, char*, int capacity) const override {
    calls.push_back(std::string("ToBuffer:") + name);
    return capacity;
  }
  int GetSize(const char*) const override { return 4; }
  void GetUserDataLayoutIds(const CRTTIField& field, rtti::dyn::LayoutIds& ids) const override {
    calls.push_back(std::string("Layouts:") + field.GetName());
    ids.push_back(3);
  }
  void GetIntVector(const char*, rtti::VectorFieldValue<int>& out) const override { out = intVector; }
  void SetIntVector(const char*, const rtti::VectorFieldValue<int>& value) override { intVector = value; }
};

struct DynamicHolder : CRTTIObject {
  DynamicRecordingStore* store = nullptr;
  IDynamicRTTIObject* GetDynamicRTTIObject() override { return store; }
  const IDynamicRTTIObject* GetDynamicRTTIObject() const override { return store; }
};

template <class F>
F NamedDynamicField(const char* name) {
  F field;
  EXPECT_TRUE(field.Initialize(name, "", 1));
  return field;
}

TEST(DynamicFieldTest, MissingObjectOrStoreChangesNothing) {
  const auto field = NamedDynamicField<CDynamicRTTIFieldInt>("count");
  int out = 17;
  field.Get(nullptr, out);
  EXPECT_EQ(out, 17);
  DynamicHolder bare;
  field.Get(&bare, out);
  EXPECT_EQ(out, 17);
  field.Set(&bare, 3);
  field.Set(nullptr, 3);
}

TEST(DynamicFieldTest, ValuesGoThroughTheStoreByName) {
  DynamicRecordingStore store;
  DynamicHolder h;
  h.store = &store;
  auto count = NamedDynamicField<CDynamicRTTIFieldInt>("count");
  count.FromString(&h, "42");
  EXPECT_EQ(store.ints["count"], 42);
  EXPECT_EQ(std::string(count.ToString(&h).c_str()), "42");
  auto ratio = NamedDynamicField<CDynamicRTTIFieldDouble>("ratio");
  ratio.Set(&h, 0.1);
  double back = 0;
  ratio.Get(&h, back);
  EXPECT_EQ(back, static_cast<double>(0.1f));
  auto list = NamedDynamicField<CDynamicRTTIFieldIntVector>("list");
  list.FromString(&h, "1;2;3");
  ASSERT_EQ(store.intVector.size(), 3u);
  EXPECT_EQ(store.intVector[2], 3);
}

TEST(DynamicFieldTest, DefaultStoreAnswersNeutralValues) {
  CDynamicRTTIObject neutral;
  EXPECT_EQ(neutral.GetVec3("v"), vec3(0.f, 0.f, 0.f));
  EXPECT_STREQ(neutral.GetString("s"), "");
  EXPECT_EQ(neutral.GetWString("w")[0], 0);
  EXPECT_TRUE(neutral.IsFieldChanged(nullptr));
  EXPECT_TRUE(neutral.IsFieldExpanded(nullptr, 0));
  EXPECT_FALSE(neutral.GetBool("b"));
  const quat q = neutral.GetQuat("q");
  EXPECT_EQ(q.w, 1.f);
  DynamicRecordingStore store;
  DynamicHolder h;
  h.store = &store;
  vec3 v(5.f, 5.f, 5.f);
  NamedDynamicField<CDynamicRTTIFieldVec3>("v").Get(&h, v);
  EXPECT_EQ(v, vec3(0.f, 0.f, 0.f));
}

TEST(DynamicFieldTest, StringBufferFormCarriesTheTerminator) {
  DynamicRecordingStore store;
  store.text = "abcde";
  DynamicHolder h;
  h.store = &store;
  const auto field = NamedDynamicField<CDynamicRTTIFieldString>("name");
  EXPECT_EQ(field.GetBufferDataSize(&h), 6);
  char buf[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
  EXPECT_EQ(field.ToBuffer(&h, buf, 5), 0);
  EXPECT_EQ(buf[0], 'x');
  EXPECT_EQ(field.ToBuffer(&h, buf, 6), 6);
  EXPECT_EQ(buf[5], 0);
  store.text.clear();
  EXPECT_EQ(field.FromBuffer(&h, buf), 6);
  EXPECT_EQ(store.text, "abcde");
  store.hasText = false;
  EXPECT_EQ(field.GetBufferDataSize(&h), 1);
  EXPECT_EQ(field.ToBuffer(&h, buf, 8), 0);
  DynamicHolder bare;
  EXPECT_EQ(field.FromBuffer(&bare, buf), 0);
}

TEST(DynamicFieldTest, WideStringBufferFormUsesTwoBytesPerUnit) {
  DynamicRecordingStore store;
  store.wide = u"abcde";
  DynamicHolder h;
  h.store = &store;
  const auto field = NamedDynamicField<CDynamicRTTIFieldWString>("name");
  EXPECT_EQ(field.GetBufferDataSize(&h), 12);
  char buf[13] = {};
  EXPECT_EQ(field.ToBuffer(&h, buf, 11), 0);
  EXPECT_EQ(field.ToBuffer(&h, buf, 12), 12);
  store.wide.clear();
  // Read from an odd address: the units need not be aligned.
  char shifted[13];
  std::memcpy(shifted + 1, buf, 12);
  EXPECT_EQ(field.FromBuffer(&h, shifted + 1), 12);
  EXPECT_EQ(store.wide, u"abcde");
  DynamicHolder bare;
  EXPECT_EQ(field.GetBufferDataSize(&bare), 2);
}

TEST(DynamicFieldTest, EnumWidthPicksTheStoreOperation) {
  DynamicRecordingStore store;
  DynamicHolder h;
  h.store = &store;
  CDynamicRTTIFieldEnumT<short> field;
  ASSERT_TRUE(field.Initialize("mode", "", 1));
  field.Add(7, "Seven", "");
  field.FromString(&h, "Seven");
  EXPECT_EQ(store.enum16, 7);
  EXPECT_EQ(std::string(field.ToString(&h).c_str()), "Seven");
  EXPECT_EQ(store.calls, (std::vector<std::string>{"SetEnum16", "GetEnum16"}));
  EXPECT_EQ(field.GetType(), RTTI_TYPE_ENUM16);
}

TEST(DynamicFieldTest, SixtyFourBitFlagsKeepAllBits) {
  DynamicRecordingStore store;
  DynamicHolder h;
  h.store = &store;
  CDynamicRTTIFieldFlagsT<long long> field;
  ASSERT_TRUE(field.Initialize("bits", "", 1));
  field.FromString(&h, "18446744073709551615");
  EXPECT_EQ(store.flags64, -1);
  CDynamicRTTIFieldFlagsT<long long> copy;
  copy = field;
  EXPECT_EQ(copy.GetMask(), -1);
  EXPECT_EQ(std::string(field.ToString(&h).c_str()), "-1");
}

TEST(DynamicFieldTest, ContainersHandTheirBufferFormToTheStore) {
  DynamicRecordingStore store;
  DynamicHolder h;
  h.store = &store;
  char buf[16] = {};
  const auto strings = NamedDynamicField<CDynamicRTTIFieldStringVector>("names");
  EXPECT_EQ(strings.ToBuffer(&h, buf, 9), 9);
  EXPECT_EQ(store.calls, (std::vector<std::string>{"ToBuffer:names"}));
  CDynamicRTTIFieldPtrContainer ptrs(nullptr);
  ASSERT_TRUE(ptrs.Initialize("items", "", 1));
  EXPECT_EQ(ptrs.GetSize(&h), 4);
  DynamicHolder bare;
  EXPECT_EQ(ptrs.GetSize(&bare), 0);
  EXPECT_EQ(strings.GetBufferDataSize(&bare), 0);
  CDynamicRTTIFieldRawPtrContainer raw(nullptr);
  ASSERT_TRUE(raw.Initialize("objects", "", 1));
  EXPECT_EQ(raw.ToBuffer(&h, buf, 16), 0);
  EXPECT_EQ(raw.GetBufferDataSize(&h), 0);
  EXPECT_EQ(raw.CreateObjectAt(&h, 0), nullptr);
  EXPECT_EQ(store.calls.size(), 1u);
}

TEST(DynamicFieldTest, BoundedReadsRefuseUnterminatedText) {
  DynamicRecordingStore store;
  store.text = "kept";
  store.wide = u"kept";
  DynamicHolder h;
  h.store = &store;
  const auto narrow = NamedDynamicField<CDynamicRTTIFieldString>("name");
  const auto wide = NamedDynamicField<CDynamicRTTIFieldWString>("name");
  const char bytes[4] = {'a', 'b', 0, 0};
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 2);
    EXPECT_EQ(narrow.FromBufferBounded(&h, bytes, 2), -1);
    EXPECT_EQ(wide.FromBufferBounded(&h, bytes, 3), -1);
  }
  EXPECT_EQ(store.text, "kept");
  EXPECT_EQ(store.wide, u"kept");
  EXPECT_EQ(narrow.FromBufferBounded(&h, bytes, 3), 3);
  EXPECT_EQ(store.text, "ab");
  EXPECT_EQ(wide.FromBufferBounded(&h, bytes + 2, 2), 2);
  EXPECT_EQ(store.wide, u"");
}

TEST(DynamicFieldTest, UserDataAsksTheStoreForLayouts) {
  DynamicRecordingStore store;
  DynamicHolder h;
  h.store = &store;
  const auto field = NamedDynamicField<CDynamicRTTIFieldUserData>("data");
  kvl::vector<unsigned char> ids;
  field.GetUserDataLayoutIds(&h, ids);
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(store.calls, (std::vector<std::string>{"Layouts:data"}));
  DynamicHolder bare;
  field.GetUserDataLayoutIds(&bare, ids);
  EXPECT_EQ(ids.size(), 1u);
  CTag tag;
  NamedDynamicField<CDynamicRTTIFieldTag>("tag").Get(&h, tag);
  EXPECT_EQ(tag, CTag());
}

}  // namespace
