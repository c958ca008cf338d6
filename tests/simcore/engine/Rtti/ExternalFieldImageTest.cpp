#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/basekit/classio/ClassReader.h"
#include "platform/basekit/classio/ClassReaderResolve.h"
#include "platform/basekit/classio/IClassWriter.h"
#include "simcore/engine/Rtti/CExternalRTTIField.h"
#include "simcore/engine/Rtti/CExternalRTTIFieldEnum.h"
#include "simcore/engine/Rtti/CRTTIFieldPI.h"
#include "simcore/engine/Rtti/CRTTIFieldTrigger.h"
#include "simcore/engine/Rtti/CRTTIFieldTyped.h"
#include "tests/support/ExpectLog.h"

namespace {

constexpr unsigned kEfiBlockId = 0xC0000002u;
using core::logger::MessageSeverity;

struct EfiBytes {
  std::vector<std::uint8_t> data;
  std::vector<std::uint8_t> table;
};

EfiBytes EfiWrite(const std::function<void(IClassWriter&)>& fill) {
  std::unique_ptr<IClassWriter> w(CreateClassWriter(0));
  w->BeginObject();
  w->BeginClass(kEfiBlockId, nullptr);
  fill(*w);
  w->EndClass();
  w->EndObject();
  EXPECT_TRUE(w->Finish());
  return {w->GetStream(0), w->GetStream(1)};
}

void EfiText(IClassWriter& w, const char* text) { w.WriteString(text, static_cast<std::uint32_t>(std::strlen(text))); }

std::function<void(const ClassReaderResolve&)>* g_EfiBuild = nullptr;
bool EfiConstruct(void* objects, unsigned classId, unsigned count, void* resolve) {
  if (classId != kEfiBlockId) return ClassReader::DefaultConstruct(objects, classId, count, resolve);
  (*g_EfiBuild)(*static_cast<const ClassReaderResolve*>(resolve));
  return true;
}

template <class F>
std::unique_ptr<F> EfiRead(const EfiBytes& bytes) {
  std::unique_ptr<F> field;
  std::function<void(const ClassReaderResolve&)> build = [&](const ClassReaderResolve& r) { field = std::make_unique<F>(r); };
  ClassReader reader;
  EXPECT_TRUE(reader.Initialize(bytes.data.data(), bytes.data.size(), bytes.table.data(), bytes.table.size()));
  g_EfiBuild = &build;
  EXPECT_TRUE(reader.Resolve(&EfiConstruct));
  g_EfiBuild = nullptr;
  return field;
}

// The field members every descriptor image starts with.
void EfiFieldMembers(IClassWriter& w, const char* name, std::uint16_t type, std::uint32_t flags, const char* owner) {
  EfiText(w, name);
  const std::uint8_t initFlags = 3;
  const std::uint8_t precision = 4;
  w.WriteValue(&initFlags, 1);
  w.WriteValue(&precision, 1);
  w.WriteValue(&type, 2);
  w.WriteU32(flags);
  w.WriteU64(1);  // editor flags
  EfiText(w, "f:EDIT;");
  EfiText(w, owner);
  EfiText(w, "OldSpeed");
  EfiText(w, "");
}

// An object whose sub-object 9999 is a plain byte block.
struct EfiOwner : CRTTIObject {
  struct Block : CRTTIObject {
    alignas(16) unsigned char bytes[64] = {};
  } block;
  CRTTIObject* GetSubObject(unsigned i) override { return i == 9999 ? &block : nullptr; }
  const CRTTIObject* GetSubObject(unsigned i) const override { return i == 9999 ? &block : nullptr; }
  int BytesOffset() const {
    return static_cast<int>(reinterpret_cast<const char*>(block.bytes) -
                            reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(&block)));
  }
};

using EfiFloat = CExternalRTTIField<float, CRTTIFieldTyped<float>>;

TEST(ExternalFieldImageTest, KeepsImagedMembersAndWorksAsAField) {
  EfiOwner owner;
  const unsigned offset = static_cast<unsigned>(owner.BytesOffset()) + 8;
  const EfiBytes bytes = EfiWrite([&](IClassWriter& w) {
    EfiFieldMembers(w, "Speed", RTTI_TYPE_FLOAT, 0x100, "");
    w.WriteU32(9999);
    w.WriteU32(offset);
  });
  std::unique_ptr<EfiFloat> field = EfiRead<EfiFloat>(bytes);
  ASSERT_NE(field, nullptr);
  EXPECT_STREQ(field->GetName(), "Speed");
  EXPECT_EQ(field->GetType(), RTTI_TYPE_FLOAT);
  EXPECT_EQ(field->GetPrecision(), 4);
  EXPECT_EQ(field->GetInitFlags(), 3);
  EXPECT_STREQ(field->GetInitString().c_str(), "f:EDIT;");
  EXPECT_EQ(field->GetOwnerClass(), nullptr);
  EXPECT_EQ(field->GetSubObjectId(), 9999u);
  EXPECT_EQ(field->GetValueOffset(), offset);

  field->FromString(&owner, "2.5");
  float stored = 0.f;
  std::memcpy(&stored, owner.block.bytes + 8, sizeof stored);
  EXPECT_FLOAT_EQ(stored, 2.5f);
  EXPECT_EQ(std::string(field->ToString(&owner).c_str()), "2.5000");

  const EfiFloat copy(*field);  // copies address the same location
  EXPECT_EQ(copy.GetSubObjectId(), 9999u);
  EXPECT_EQ(copy.GetValueOffset(), offset);
}

TEST(ExternalFieldImageTest, ShortBlockLogsAndLeavesTheLocationZero) {
  const EfiBytes bytes = EfiWrite([&](IClassWriter& w) {
    EfiFieldMembers(w, "Speed", RTTI_TYPE_FLOAT, 0, "");
    w.WriteU32(9999);  // the offset is missing
  });
  qe::test::ExpectLog expect(MessageSeverity::Error, 1);
  std::unique_ptr<EfiFloat> field = EfiRead<EfiFloat>(bytes);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetSubObjectId(), 0u);
  EXPECT_EQ(field->GetValueOffset(), 0u);
}

TEST(ExternalFieldImageTest, TruncatedFieldMembersAndUnknownOwnerAreReported) {
  {
    const EfiBytes bytes = EfiWrite([&](IClassWriter& w) { EfiText(w, "Cut"); });
    qe::test::ExpectLog expect(MessageSeverity::Error, 2);  // the field's members, then the location
    std::unique_ptr<EfiFloat> field = EfiRead<EfiFloat>(bytes);
    ASSERT_NE(field, nullptr);
    EXPECT_STREQ(field->GetName(), "Cut");
  }
  {
    const EfiBytes bytes = EfiWrite([&](IClassWriter& w) {
      EfiFieldMembers(w, "Speed", RTTI_TYPE_FLOAT, 0, "EfiNoSuchClass");
      w.WriteU32(9999);
      w.WriteU32(16);
    });
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    std::unique_ptr<EfiFloat> field = EfiRead<EfiFloat>(bytes);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetOwnerClass(), nullptr);
    EXPECT_EQ(field->GetValueOffset(), 16u);
  }
}

TEST(ExternalFieldImageTest, EnumKindReadsEntriesThenLocation) {
  EfiOwner owner;
  const unsigned offset = static_cast<unsigned>(owner.BytesOffset());
  const EfiBytes bytes = EfiWrite([&](IClassWriter& w) {
    EfiFieldMembers(w, "Mode", RTTI_TYPE_ENUM64, 0, "");
    w.WriteU32(2);
    w.WriteI64(0);
    EfiText(w, "Off");
    EfiText(w, "");
    w.WriteI64(0x100000000ll);
    EfiText(w, "Far");
    EfiText(w, "");
    EfiText(w, "EfiMode");
    w.WriteU32(9999);
    w.WriteU32(offset);
  });
  auto field = EfiRead<CExternalRTTIFieldEnumT<long long>>(bytes);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetType(), RTTI_TYPE_ENUM64);
  EXPECT_EQ(field->GetSubObjectIndex(), 9999u);
  EXPECT_EQ(field->GetMemberOffset(), static_cast<int>(offset));
  field->FromString(&owner, "Far");
  long long stored = 0;
  std::memcpy(&stored, owner.block.bytes, sizeof stored);
  EXPECT_EQ(stored, 0x100000000ll);
  EXPECT_EQ(std::string(field->ToString(&owner).c_str()), "Far");
}

}  // namespace

namespace {

TEST(ExternalFieldImageTest, InterfaceAndTriggerFieldsKeepTheirImagedMembers) {
  const EfiBytes pipe = EfiWrite([&](IClassWriter& w) {
    EfiFieldMembers(w, "IArea::m_PipeIsPointInside", RTTI_TYPE_PI_MESSAGE_PIPE, 0, "");
    w.WriteI32(24);
    w.WriteI32(1);
  });
  auto pipeField = EfiRead<CRTTIFieldPIMessagePipe>(pipe);
  ASSERT_NE(pipeField, nullptr);
  EXPECT_STREQ(pipeField->GetName(), "IArea::m_PipeIsPointInside");
  EXPECT_EQ(pipeField->GetType(), RTTI_TYPE_PI_MESSAGE_PIPE);
  EXPECT_EQ(pipeField->GetPipeType(), cbs::pi::MESSAGE_PIPE_OUT);

  const EfiBytes property = EfiWrite([&](IClassWriter& w) {
    EfiFieldMembers(w, "Value", RTTI_TYPE_PI_PROPERTY, 0x100, "");
    w.WriteI32(16);
    const std::uint16_t type = RTTI_TYPE_FLOAT;
    w.WriteValue(&type, 2);
  });
  auto propertyField = EfiRead<CRTTIFieldPIProperty>(property);
  ASSERT_NE(propertyField, nullptr);
  EXPECT_EQ(propertyField->GetMemberOffset(), 16);
  EXPECT_EQ(propertyField->GetValueRttiType(), RTTI_TYPE_FLOAT);

  const EfiBytes trigger = EfiWrite([&](IClassWriter& w) { EfiFieldMembers(w, "Regenerate", RTTI_TYPE_TRIGGER, 5, ""); });
  auto triggerField = EfiRead<CRTTIFieldTrigger>(trigger);
  ASSERT_NE(triggerField, nullptr);
  EXPECT_STREQ(triggerField->GetName(), "Regenerate");
  EXPECT_EQ(triggerField->GetFlags(), 5u);
}

}  // namespace

namespace {

TEST(ExternalFieldImageTest, StringKindKeepsItsLocationAndBufferForm) {
  EfiOwner owner;
  const unsigned offset = static_cast<unsigned>(owner.BytesOffset());
  const EfiBytes bytes = EfiWrite([&](IClassWriter& w) {
    EfiFieldMembers(w, "Label", RTTI_TYPE_STRING, 0, "");
    w.WriteU32(9999);
    w.WriteU32(offset);
  });
  auto field = EfiRead<CExternalRTTIFieldString>(bytes);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetValueOffset(), offset);
  auto* text = ::new (owner.block.bytes) kvl::string_base<char>("abc");
  char buffer[8] = {};
  EXPECT_EQ(field->ToBuffer(&owner, buffer, 8), 4);
  EXPECT_STREQ(buffer, "abc");
  text->~string_base();
}

}  // namespace
