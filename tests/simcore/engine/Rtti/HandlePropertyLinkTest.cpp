#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "simcore/engine/CBS/Core/CBaseObject.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/EntityPointer.h"
#include "simcore/engine/CBS/Core/Handle.h"
#include "simcore/engine/Rtti/ComponentProperty.h"

// Links between handle properties of different classes, and the links that must stay refused
// although both sides answer one type number. Run under the sanitizer build: a read through
// the wrong dynamic type shows up there, not here.
namespace handle_link_test {

using cbs::detail::Handle;
using cbs::detail::PackHandle;
using cbs::prop::CallbackPropertyInOut;
using cbs::prop::CallbackPropertyOut;
using cbs::prop::IProperty;
using cbs::prop::PropertyIn;
using cbs::prop::PropertyInOut;
using cbs::prop::PropertyOut;
using cbs::prop::PropertyTyped;

// Only the handles matter: the classes are never completed.
struct Marker;
struct Volume;
using MarkerPtr = cbs::CPointer<Marker>;
using VolumePtr = cbs::CPointer<Volume>;
using ObjectPtr = cbs::CPointer<cbs::CBaseObject>;

constexpr Handle kFirst = PackHandle(1, 2, 0, 5);
constexpr Handle kSecond = PackHandle(3, 2, 0, 9);
constexpr Handle kLater = PackHandle(4, 7, 1, 11);
constexpr Handle kOwn = PackHandle(9, 1, 0, 2);

enum class LinkKind { In, Out, InOut, CbOut, CbInOut };

template <class T>
std::unique_ptr<PropertyTyped<T>> MakeLinkKind(LinkKind kind) {
  switch (kind) {
    case LinkKind::In: return std::make_unique<PropertyIn<T>>();
    case LinkKind::Out: return std::make_unique<PropertyOut<T>>();
    case LinkKind::InOut: return std::make_unique<PropertyInOut<T>>();
    case LinkKind::CbOut: return std::make_unique<CallbackPropertyOut<T>>();
    case LinkKind::CbInOut: return std::make_unique<CallbackPropertyInOut<T>>();
  }
  return nullptr;
}

const IProperty* AsInterface(const IProperty* p) { return p; }

struct ReadCase {
  const char* name;
  LinkKind input;
  LinkKind source;
  bool throughMiddle;  // via a PropertyInOut of a third handle class
};
constexpr ReadCase kReadCases[] = {
    {"in_reads_out", LinkKind::In, LinkKind::Out, false},
    {"in_reads_callback_out", LinkKind::In, LinkKind::CbOut, false},
    {"inout_reads_inout", LinkKind::InOut, LinkKind::InOut, false},
    {"callback_inout_reads_out", LinkKind::CbInOut, LinkKind::Out, false},
    {"chain_of_two", LinkKind::In, LinkKind::Out, true},
    {"chain_of_two_from_callback_inout", LinkKind::InOut, LinkKind::CbInOut, true},
};

TEST(HandlePropertyLinkTest, InputReadsHandleOutputOfAnotherClassInPlace) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.name);
    auto source = MakeLinkKind<ObjectPtr>(c.source);
    source->SetValue(ObjectPtr(kFirst));
    PropertyInOut<VolumePtr> middle{VolumePtr(kOwn)};
    auto input = MakeLinkKind<MarkerPtr>(c.input);
    input->SetValue(MarkerPtr(kOwn));  // hidden while connected

    const IProperty* wantSource = source.get();
    if (c.throughMiddle) {
      middle.Connect(source.get());
      ASSERT_TRUE(middle.IsConnected());
      input->Connect(&middle);
      wantSource = &middle;
    } else {
      input->Connect(source.get());
    }
    ASSERT_TRUE(input->IsConnected());
    EXPECT_EQ(AsInterface(input->GetSource()), wantSource);

    EXPECT_EQ(input->GetValue().GetHandle(), kFirst);
    EXPECT_EQ(static_cast<const void*>(&input->GetValue()), static_cast<const void*>(&source->GetValue()));
    source->SetValue(ObjectPtr(kSecond));
    EXPECT_EQ(input->GetValue().GetHandle(), kSecond);

    input->Disconnect();
    EXPECT_FALSE(input->IsConnected());
    source->SetValue(ObjectPtr(kLater));
    EXPECT_EQ(input->GetValue().GetHandle(), kSecond);
  }
}

enum class Tint8 : std::uint8_t { Red = 1 };
enum class Shade8 : std::uint8_t { Dark = 2 };
enum class Tint32 : std::uint32_t { Red = 1 };

template <class T>
std::unique_ptr<IProperty> MakeOut() {
  return std::make_unique<PropertyOut<T>>();
}
template <class T>
std::unique_ptr<IProperty> MakeIn() {
  return std::make_unique<PropertyIn<T>>();
}
template <class T>
std::unique_ptr<IProperty> MakeInOut() {
  return std::make_unique<PropertyInOut<T>>();
}
template <class T>
std::unique_ptr<IProperty> MakeCbOut() {
  return std::make_unique<CallbackPropertyOut<T>>();
}

struct ConnectCase {
  const char* name;
  std::unique_ptr<IProperty> (*makeInput)();
  std::unique_ptr<IProperty> (*makeSource)();
  bool want;
};
const ConnectCase kConnectCases[] = {
    {"handle_takes_generic_handle", &MakeIn<MarkerPtr>, &MakeOut<ObjectPtr>, true},
    {"handle_takes_other_class", &MakeIn<MarkerPtr>, &MakeOut<VolumePtr>, true},
    {"handle_takes_same_class", &MakeIn<MarkerPtr>, &MakeOut<MarkerPtr>, true},
    {"generic_handle_takes_class_callback_out", &MakeInOut<ObjectPtr>, &MakeCbOut<MarkerPtr>, true},
    {"handle_refuses_input_only_handle", &MakeIn<MarkerPtr>, &MakeIn<ObjectPtr>, false},
    {"handle_refuses_entity_pointer", &MakeIn<MarkerPtr>, &MakeOut<cbs::CEntityPointer>, false},
    {"handle_refuses_enumeration", &MakeIn<MarkerPtr>, &MakeOut<Tint32>, false},
    {"enumeration_refuses_other_enumeration", &MakeInOut<Tint8>, &MakeOut<Shade8>, false},
    {"enumeration_refuses_other_width", &MakeInOut<Tint8>, &MakeOut<Tint32>, false},
    {"enumeration_refuses_handle", &MakeInOut<Tint8>, &MakeOut<ObjectPtr>, false},
    {"enumeration_takes_itself", &MakeInOut<Tint8>, &MakeOut<Tint8>, true},
    {"char_takes_signed_char", &MakeIn<char>, &MakeOut<signed char>, true},
    {"signed_char_takes_char", &MakeIn<signed char>, &MakeOut<char>, true},
};

TEST(HandlePropertyLinkTest, ConnectAcceptsOnlyTypesReadableInPlace) {
  for (const ConnectCase& c : kConnectCases) {
    SCOPED_TRACE(c.name);
    auto input = c.makeInput();
    auto source = c.makeSource();
    input->Connect(source.get());
    EXPECT_EQ(input->IsConnected(), c.want);
    EXPECT_EQ(AsInterface(input->GetSource()), c.want ? source.get() : nullptr);
  }
}

TEST(HandlePropertyLinkTest, RefusedHandleLinkKeepsTheEarlierOne) {
  PropertyOut<VolumePtr> first{VolumePtr(kFirst)};
  PropertyOut<Tint32> enumeration(Tint32::Red);
  PropertyIn<MarkerPtr> in;
  in.Connect(&first);
  in.Connect(&enumeration);
  EXPECT_EQ(AsInterface(in.GetSource()), &first);
  EXPECT_EQ(in.GetValue().GetHandle(), kFirst);
}

TEST(HandlePropertyLinkTest, CharacterInputReadsSignedCharacterOutput) {
  PropertyOut<signed char> out(static_cast<signed char>(-5));
  PropertyIn<char> in('a');
  in.Connect(&out);
  EXPECT_EQ(static_cast<signed char>(in.GetValue()), -5);
}

struct HandleRefresher {
  CallbackPropertyOut<ObjectPtr>* prop = nullptr;
  int calls = 0;
  static void Refresh(void* context) {
    auto* self = static_cast<HandleRefresher*>(context);
    ++self->calls;
    self->prop->SetValue(ObjectPtr(self->calls == 1 ? kFirst : kSecond));
  }
};

TEST(HandlePropertyLinkTest, CrossClassReadRunsTheSourceRefreshOnce) {
  CallbackPropertyOut<ObjectPtr> out;
  HandleRefresher refresher{&out};
  out.SetOwnerCallback(&refresher, &HandleRefresher::Refresh);
  PropertyIn<MarkerPtr> in;
  in.Connect(&out);
  EXPECT_EQ(refresher.calls, 0);
  EXPECT_EQ(in.GetValue().GetHandle(), kFirst);
  EXPECT_EQ(refresher.calls, 1);
  in.Disconnect();
  EXPECT_EQ(refresher.calls, 2);
  EXPECT_EQ(in.GetValue().GetHandle(), kSecond);
  EXPECT_EQ(refresher.calls, 2);
}

TEST(HandlePropertyLinkTest, CopyOfCrossClassInputReadsTheSameOutput) {
  PropertyOut<ObjectPtr> out{ObjectPtr(kFirst)};
  PropertyIn<MarkerPtr> original;
  original.Connect(&out);
  PropertyIn<MarkerPtr> copy = original;
  out.SetValue(ObjectPtr(kSecond));
  EXPECT_EQ(AsInterface(copy.GetSource()), &out);
  EXPECT_EQ(copy.GetValue().GetHandle(), kSecond);
}

TEST(HandlePropertyLinkTest, RingAcrossHandleClassesIsRefused) {
  PropertyInOut<MarkerPtr> a{MarkerPtr(kFirst)};
  PropertyInOut<VolumePtr> b{VolumePtr(kSecond)};
  b.Connect(&a);
  a.Connect(&b);  // would close a <- b <- a
  EXPECT_FALSE(a.IsConnected());
  EXPECT_EQ(b.GetValue().GetHandle(), kFirst);
}

}  // namespace handle_link_test
