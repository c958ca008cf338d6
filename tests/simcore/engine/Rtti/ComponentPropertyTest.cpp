#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "simcore/engine/Rtti/ComponentProperty.h"

namespace {

using namespace cbs::prop;

enum class Kind { In, Out, InOut, CbOut, CbInOut };

template <class T>
std::unique_ptr<IProperty> MakeKind(Kind kind) {
  switch (kind) {
    case Kind::In: return std::make_unique<PropertyIn<T>>();
    case Kind::Out: return std::make_unique<PropertyOut<T>>();
    case Kind::InOut: return std::make_unique<PropertyInOut<T>>();
    case Kind::CbOut: return std::make_unique<CallbackPropertyOut<T>>();
    case Kind::CbInOut: return std::make_unique<CallbackPropertyInOut<T>>();
  }
  return nullptr;
}

bool HasIn(Kind k) { return k == Kind::In || k == Kind::InOut || k == Kind::CbInOut; }
bool HasOut(Kind k) { return k != Kind::In; }

constexpr Kind kKinds[] = {Kind::In, Kind::Out, Kind::InOut, Kind::CbOut, Kind::CbInOut};

TEST(ComponentPropertyTest, ConnectionMatrixByKindAndType) {
  for (Kind target : kKinds) {
    for (Kind source : kKinds) {
      for (bool sameType : {true, false}) {
        SCOPED_TRACE(::testing::Message() << "target " << int(target) << " source " << int(source) << " same "
                                          << sameType);
        auto in = MakeKind<float>(target);
        auto out = sameType ? MakeKind<float>(source) : MakeKind<int>(source);
        in->Connect(out.get());
        const bool want = HasIn(target) && HasOut(source) && sameType;
        EXPECT_EQ(in->IsConnected(), want);
        EXPECT_EQ(in->GetSource(), want ? out.get() : nullptr);
      }
    }
  }
}

TEST(ComponentPropertyTest, FlagsAndDirectionByKind) {
  struct Case {
    Kind kind;
    std::uint8_t flags, direction;
  };
  constexpr Case kCases[] = {{Kind::In, 3, 1}, {Kind::Out, 5, 2}, {Kind::InOut, 7, 3}, {Kind::CbOut, 13, 2},
                             {Kind::CbInOut, 15, 3}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(int(c.kind));
    auto p = MakeKind<int>(c.kind);
    EXPECT_EQ(p->GetFlags(), c.flags);
    EXPECT_EQ(p->GetDirection(), c.direction);
  }
}

TEST(ComponentPropertyTest, ValueTypeNumbers) {
  EXPECT_EQ(PropertyOut<char>().GetType(), RTTI_TYPE_CHAR);
  EXPECT_EQ(PropertyOut<unsigned long long>().GetType(), RTTI_TYPE_UINT64);
  EXPECT_EQ(PropertyOut<mtx44>().GetType(), RTTI_TYPE_MTX44);
  EXPECT_EQ(PropertyOut<kvl::pstring>().GetType(), RTTI_TYPE_PSTRING);
  EXPECT_EQ(PropertyOut<cbs::CEntityPointer>().GetType(), RTTI_TYPE_ENTITY_PTR);
  EXPECT_EQ((PropertyOut<kvl::vector<int, kvl::vector_allocators::heap_allocator<int>, 2>>().GetType()),
            RTTI_TYPE_INT_VECTOR);
  EXPECT_EQ((PropertyOut<kvl::vector<vec4, kvl::vector_allocators::heap_allocator<vec4>, 0>>().GetType()),
            RTTI_TYPE_VEC4_VECTOR);
  enum class E8 : std::uint8_t { A };
  EXPECT_EQ(PropertyIn<E8>().GetType(), 0xFFFF);
}

TEST(ComponentPropertyTest, UnconnectedInputAnswersItsOwnValue) {
  PropertyIn<float> in(1.0f);
  EXPECT_FLOAT_EQ(in.GetValue(), 1.0f);
  EXPECT_EQ(in.GetSource(), nullptr);
  EXPECT_FALSE(in.IsConnected());
  in.Disconnect();
  EXPECT_FLOAT_EQ(in.GetValue(), 1.0f);
}

TEST(ComponentPropertyTest, ConnectedInputFollowsSourceAndKeepsLastValueOnDisconnect) {
  PropertyOut<int> out(7);
  PropertyIn<int> in(0);
  in.Connect(&out);
  in.SetValue(5);  // invisible while connected
  EXPECT_EQ(in.GetValue(), 7);
  out.SetValue(9);
  EXPECT_EQ(in.GetValue(), 9);
  in.Disconnect();
  EXPECT_FALSE(in.IsConnected());
  out.SetValue(11);
  EXPECT_EQ(in.GetValue(), 9);
}

TEST(ComponentPropertyTest, ChainPropagatesAndDisconnectInTheMiddleKeepsValue) {
  PropertyIn<int> a;
  PropertyInOut<int> b;
  PropertyOut<int> c(3);
  b.Connect(&c);
  a.Connect(&b);
  EXPECT_EQ(a.GetValue(), 3);
  c.SetValue(4);
  EXPECT_EQ(a.GetValue(), 4);
  b.Disconnect();
  c.SetValue(5);
  EXPECT_EQ(a.GetValue(), 4);
  EXPECT_EQ(a.GetSource(), &b);
}

TEST(ComponentPropertyTest, RefusedConnectionKeepsTheOldLink) {
  PropertyOut<float> first(1.f);
  PropertyIn<float> other(2.f);
  PropertyOut<int> wrongType(3);
  PropertyIn<float> in;
  in.Connect(&first);
  in.Connect(&other);      // no output role
  in.Connect(&wrongType);  // other value type
  EXPECT_EQ(in.GetSource(), &first);
  EXPECT_FLOAT_EQ(in.GetValue(), 1.f);
}

TEST(ComponentPropertyTest, ConnectionsThatCloseACycleAreRefused) {
  PropertyInOut<int> self(1);
  self.Connect(&self);
  EXPECT_FALSE(self.IsConnected());
  EXPECT_EQ(self.GetValue(), 1);

  PropertyInOut<int> a(1), b(2), c(3);
  PropertyOut<int> root(4);
  a.Connect(&root);
  b.Connect(&a);
  c.Connect(&b);
  a.Connect(&c);  // would close the ring a <- c <- b <- a
  EXPECT_EQ(a.GetSource(), &root);
  EXPECT_EQ(c.GetValue(), 4);

  // Copy-assignment that would link a back into its own chain keeps a's link.
  PropertyInOut<int> readsC;
  readsC.Connect(&c);
  a = readsC;
  EXPECT_EQ(a.GetSource(), &root);
}

enum class EnumA8 : std::uint8_t { X = 1 };
enum class EnumB8 : std::uint8_t { Y = 2 };
enum class EnumA32 : std::uint32_t { X = 1 };

TEST(ComponentPropertyTest, EnumerationsConnectOnlyToTheSameEnumeration) {
  PropertyInOut<EnumA8> same(EnumA8::X);
  PropertyInOut<EnumB8> otherEnum(EnumB8::Y);
  PropertyInOut<EnumA32> otherWidth(EnumA32::X);
  PropertyIn<EnumA8> in;
  EXPECT_EQ(same.GetType(), otherEnum.GetType());  // one number for every enumeration
  in.Connect(&otherEnum);
  EXPECT_FALSE(in.IsConnected());
  in.Connect(&otherWidth);
  EXPECT_FALSE(in.IsConnected());
  in.Connect(&same);
  EXPECT_EQ(in.GetSource(), &same);
  EXPECT_EQ(in.GetValue(), EnumA8::X);
}

struct CallbackCounter {
  CallbackPropertyOut<int>* prop = nullptr;
  int calls = 0;
  int seenInside = -1;
  static void Refresh(void* context) {
    auto* self = static_cast<CallbackCounter*>(context);
    ++self->calls;
    self->prop->SetValue(self->calls * 10);
    self->seenInside = self->prop->GetValue();  // must not call again
  }
};

TEST(ComponentPropertyTest, CallbackFiresOncePerReadAndIsNeverReentered) {
  CallbackPropertyOut<int> prop;
  CallbackCounter counter{&prop};
  prop.SetOwnerCallback(&counter, &CallbackCounter::Refresh);

  EXPECT_EQ(prop.GetValue(), 10);
  EXPECT_EQ(counter.calls, 1);
  EXPECT_EQ(counter.seenInside, 10);
  EXPECT_EQ(prop.ToString(), kvl::string_base<char>("20"));
  EXPECT_EQ(counter.calls, 2);
  prop.Disconnect();
  EXPECT_EQ(counter.calls, 3);

  prop.SetValue(1);
  prop.FromString("2");
  (void)prop.GetSource();
  (void)prop.IsConnected();
  EXPECT_EQ(counter.calls, 3);
}

TEST(ComponentPropertyTest, CallbackRunsOnceThroughAChain) {
  CallbackPropertyOut<int> src;
  CallbackCounter counter{&src};
  src.SetOwnerCallback(&counter, &CallbackCounter::Refresh);
  PropertyInOut<int> mid;
  PropertyIn<int> in;
  mid.Connect(&src);
  in.Connect(&mid);
  EXPECT_EQ(in.GetValue(), 10);
  EXPECT_EQ(counter.calls, 1);
  in.Disconnect();
  EXPECT_EQ(counter.calls, 2);
  EXPECT_EQ(in.GetValue(), 20);
  EXPECT_EQ(counter.calls, 2);
}

TEST(ComponentPropertyTest, NullContextNeverCallsTheCallback) {
  CallbackPropertyInOut<int> prop(4);
  CallbackCounter counter;
  prop.SetOwnerCallback(nullptr, &CallbackCounter::Refresh);
  EXPECT_EQ(prop.GetValue(), 4);
  EXPECT_EQ(counter.calls, 0);
}

TEST(ComponentPropertyTest, CopyOfConnectedInputReadsTheSameOutput) {
  struct Component {
    PropertyIn<int> input;
  };
  PropertyOut<int> out(6);
  Component original;
  original.input.Connect(&out);
  Component copy = original;
  EXPECT_EQ(copy.input.GetSource(), &out);
  out.SetValue(8);
  EXPECT_EQ(copy.input.GetValue(), 8);
}

TEST(ComponentPropertyTest, ValueSitsOnePointerAfterTheStart) {
  PropertyOut<float> f;
  PropertyOut<mtx34> m;
  const auto offsetOf = [](const auto& p, const auto& v) {
    return reinterpret_cast<const char*>(&v) - reinterpret_cast<const char*>(&p);
  };
  EXPECT_EQ(offsetOf(f, f.GetValue()), static_cast<std::ptrdiff_t>(sizeof(void*)));
  EXPECT_EQ(offsetOf(m, m.GetValue()), 16);
}

TEST(ComponentPropertyTest, TextOfConnectedInputIsTheSourceValue) {
  PropertyOut<int> out(12);
  PropertyIn<int> in(3);
  in.Connect(&out);
  in.FromString("99");  // own value only; readers still see the source
  EXPECT_EQ(in.ToString(), kvl::string_base<char>("12"));
  EXPECT_TRUE(in.IsConnected());
  in.Disconnect();
  EXPECT_EQ(in.ToString(), kvl::string_base<char>("12"));
}

TEST(ComponentPropertyTest, TypesWithoutTextReadEmptyAndResetOnParse) {
  PropertyOut<EnumA32> e(EnumA32::X);
  EXPECT_TRUE(e.ToString().empty());
  e.FromString("7");
  EXPECT_EQ(e.GetValue(), EnumA32{});
  PropertyInOut<int> i;
  i.FromString("42");
  EXPECT_EQ(i.GetValue(), 42);
}

}  // namespace
