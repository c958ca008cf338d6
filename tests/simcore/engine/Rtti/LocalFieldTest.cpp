#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/basekit/kvl/event.h"
#include "simcore/engine/Rtti/CRTTILocalField.h"
#include "simcore/engine/Rtti/CRTTILocalFieldsContainer.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

namespace {

using IntLocal = CRTTILocalFieldT<int, CRTTIFieldTyped<int>>;
using FloatLocal = CRTTILocalFieldT<float, CRTTIFieldTyped<float>>;
using Vec3Local = CRTTILocalFieldT<vec3, CRTTIFieldTyped<vec3>>;

struct LocalListener {
  std::vector<int>* log = nullptr;
  int id = 0;
  void OnChanged() { log->push_back(id); }
};

using LocalDelegate = MemberDelegate<NativePtr, LocalListener, void>;

struct LocalEditor;
using EditorDelegate = MemberDelegate<NativePtr, LocalEditor, void>;

// A listener that changes the subscriptions of the event it listens to.
struct LocalEditor {
  Event<>* event = nullptr;
  const AbstractDelegate<void>* toRemove = nullptr;
  const AbstractDelegate<void>* toAdd = nullptr;
  void OnChanged() {
    if (toRemove) event->Unsubscribe(*toRemove);
    if (toAdd) event->AddHandler(*toAdd);
    toRemove = toAdd = nullptr;
  }
};

TEST(LocalFieldTest, OnlyARealChangeNotifiesInOrder) {
  IntLocal field("count", "", 0);
  EXPECT_EQ(std::string(field.GetName()), "count");
  std::vector<int> log;
  LocalListener a{&log, 1}, b{&log, 2};
  field.GetChangeEvent().AddHandler(LocalDelegate(&a, &LocalListener::OnChanged));
  field.GetChangeEvent().AddHandler(LocalDelegate(&b, &LocalListener::OnChanged));
  field.Set(0);
  EXPECT_TRUE(log.empty());
  field.Set(5);
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
  field.FromString(nullptr, "5");
  EXPECT_EQ(log.size(), 2u);
  field.FromString(nullptr, "6");
  EXPECT_EQ(log.size(), 4u);
  int out = 0;
  field.Get(out);
  EXPECT_EQ(out, 6);
}

TEST(LocalFieldTest, NanCountsAsNoChangeButIsStored) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    float start;
    float next;
  };
  const Case cases[] = {{"nan_to_nan", nan, nan}, {"nan_to_number", nan, 2.f}, {"number_to_nan", 2.f, nan}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FloatLocal field("f", "", 0);
    field.Set(c.start);
    std::vector<int> log;
    LocalListener l{&log, 1};
    field.GetChangeEvent().AddHandler(LocalDelegate(&l, &LocalListener::OnChanged));
    field.Set(c.next);
    EXPECT_TRUE(log.empty());
    float out = 0.f;
    field.Get(out);
    EXPECT_EQ(std::isnan(out), std::isnan(c.next));
  }
  Vec3Local v("v", "", 0);
  std::vector<int> log;
  LocalListener l{&log, 1};
  v.GetChangeEvent().AddHandler(LocalDelegate(&l, &LocalListener::OnChanged));
  v.Set(vec3(0.f, nan, 0.f));
  EXPECT_TRUE(log.empty());
  v.Set(vec3(0.f, nan, 1.f));
  EXPECT_EQ(log.size(), 1u);
}

TEST(LocalFieldTest, DeadDelegatesAreDroppedUnseen) {
  IntLocal field("i", "", 0);
  std::vector<int> log;
  LocalListener live{&log, 1};
  field.GetChangeEvent().AddHandler(LocalDelegate(nullptr, &LocalListener::OnChanged));
  field.GetChangeEvent().AddHandler(LocalDelegate(&live, &LocalListener::OnChanged));
  field.Set(1);
  EXPECT_EQ(log, std::vector<int>{1});
  EXPECT_EQ(field.GetChangeEvent().GetHandlers().size(), 1u);
}

TEST(LocalFieldTest, SubscriptionChangesDuringANotificationWaitForTheNext) {
  IntLocal field("i", "", 0);
  std::vector<int> log;
  LocalListener later{&log, 2}, added{&log, 3};
  const LocalDelegate laterDelegate(&later, &LocalListener::OnChanged);
  const LocalDelegate addedDelegate(&added, &LocalListener::OnChanged);
  LocalEditor editor{&field.GetChangeEvent(), &laterDelegate, &addedDelegate};
  field.GetChangeEvent().AddHandler(EditorDelegate(&editor, &LocalEditor::OnChanged));
  field.GetChangeEvent().AddHandler(laterDelegate);
  field.Set(1);
  EXPECT_EQ(log, std::vector<int>{2});  // removed later still runs; added one waits
  log.clear();
  field.Set(2);
  EXPECT_EQ(log, std::vector<int>{3});
}

TEST(LocalFieldTest, StringBufferLoadIsQuiet) {
  CRTTILocalFieldString field("s", "", 0);
  std::vector<int> log;
  LocalListener l{&log, 1};
  field.GetChangeEvent().AddHandler(LocalDelegate(&l, &LocalListener::OnChanged));
  EXPECT_EQ(field.FromBuffer(nullptr, "abc"), 4);
  EXPECT_STREQ(field.GetValueRef().c_str(), "abc");
  EXPECT_TRUE(log.empty());
  field.FromString(nullptr, "abc");
  EXPECT_TRUE(log.empty());
  field.FromString(nullptr, "abd");
  EXPECT_EQ(log.size(), 1u);

  CRTTIObject any;
  EXPECT_EQ(field.GetBufferDataSize(&any), 4);
  EXPECT_EQ(field.GetBufferDataSize(nullptr), 1);
  char buf[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(field.ToBuffer(nullptr, buf, 3), 0);
  EXPECT_EQ(buf[0], 'x');
  EXPECT_EQ(field.ToBuffer(nullptr, buf, 4), 4);
  EXPECT_STREQ(buf, "abd");
}

TEST(LocalFieldTest, WideStringBufferUsesSixteenBitUnits) {
  CRTTILocalFieldWString field;
  field.FromString(nullptr, "hi");
  CRTTIObject any;
  EXPECT_EQ(field.GetBufferDataSize(&any), 6);
  EXPECT_EQ(field.GetBufferDataSize(nullptr), 2);
  char buf[6];
  EXPECT_EQ(field.ToBuffer(nullptr, buf, 5), 0);
  ASSERT_EQ(field.ToBuffer(nullptr, buf, 6), 6);
  CRTTILocalFieldWString back;
  EXPECT_EQ(back.FromBuffer(nullptr, buf), 6);
  EXPECT_EQ(back.GetValueRef().length(), 2u);
}

TEST(LocalFieldTest, RawPointerNotifiesOnChange) {
  CRTTILocalFieldRawPtr field("p", "", nullptr, 0);
  EXPECT_EQ(field.GetType(), RTTI_TYPE_RAWPTR);
  std::vector<int> log;
  LocalListener l{&log, 1};
  field.GetChangeEvent().AddHandler(LocalDelegate(&l, &LocalListener::OnChanged));
  CRTTIObject target;
  field.Set(nullptr);
  EXPECT_TRUE(log.empty());
  field.Set(&target);
  field.Set(&target);
  EXPECT_EQ(log.size(), 1u);
  CRTTIObject* out = nullptr;
  field.Get(out);
  EXPECT_EQ(out, &target);
}

// --- Containers

TEST(LocalFieldTest, ContainerMakesTheListedTypesOnly) {
  struct Case {
    const char* name;
    ERTTIType type;
    bool made;
  };
  const Case cases[] = {{"int", RTTI_TYPE_INT, true},       {"float", RTTI_TYPE_FLOAT, true},
                        {"bool", RTTI_TYPE_BOOL, true},     {"string", RTTI_TYPE_STRING, true},
                        {"vec2", RTTI_TYPE_VEC2, true},     {"vec3", RTTI_TYPE_VEC3, true},
                        {"vec4", RTTI_TYPE_VEC4, true},     {"quat", RTTI_TYPE_QUAT, true},
                        {"double", RTTI_TYPE_DOUBLE, false}, {"wstring", RTTI_TYPE_WSTRING, false}};
  CRTTILocalFieldsContainer container;
  unsigned expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CRTTIField* field = container.CreateLocalField(kvl::string_base<char>(c.name), c.type,
                                                         kvl::string_base<char>("f:EDIT;"),
                                                         kvl::string_base<char>(), kvl::string_base<char>());
    if (c.made) {
      ASSERT_NE(field, nullptr);
      ++expected;
      EXPECT_EQ(field->GetType(), c.type);
      EXPECT_STREQ(field->GetName(), c.name);
    } else {
      EXPECT_EQ(field, nullptr);
    }
    EXPECT_EQ(container.GetLocalFieldsContainer().size(), expected);
  }
}

struct ProbeLocal : IntLocal {
  explicit ProbeLocal(int* destroyed) : IntLocal("probe", "", 0), m_Destroyed(destroyed) {}
  ~ProbeLocal() override { ++*m_Destroyed; }
  int* m_Destroyed;
};

TEST(LocalFieldTest, RemoveTakesEveryOccurrenceAndMovesTheLast) {
  int destroyed = 0;
  auto* a = new ProbeLocal(&destroyed);
  auto* b = new ProbeLocal(&destroyed);
  auto* c = new ProbeLocal(&destroyed);
  {
    CRTTILocalFieldsContainer container;
    container.AddLocalField(a);
    container.AddLocalField(b);
    container.AddLocalField(a);
    container.AddLocalField(c);
    container.RemoveLocalField(a);
    const auto& list = container.GetLocalFieldsContainer();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], c);
    EXPECT_EQ(list[1], b);
  }
  EXPECT_EQ(destroyed, 2);  // b and c; a belongs to the caller again
  delete a;
}

TEST(LocalFieldTest, ContainerDestroysAFieldAddedTwiceOnce) {
  int destroyed = 0;
  {
    CRTTILocalFieldsContainer container;
    auto* field = new ProbeLocal(&destroyed);
    container.AddLocalField(field);
    container.AddLocalField(field);
    EXPECT_EQ(container.GetLocalFieldsContainer().size(), 2u);
  }
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
