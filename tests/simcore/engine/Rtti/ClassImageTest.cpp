#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/basekit/classio/ClassReader.h"
#include "platform/basekit/classio/ClassReaderResolve.h"
#include "platform/basekit/classio/IClassWriter.h"
#include "simcore/engine/Rtti/CEnumInfo.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIDebugVis.h"
#include "simcore/engine/Rtti/CRTTIFieldObjPtr.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "tests/support/ExpectLog.h"

namespace {

constexpr unsigned kImageBlockId = 0xC0000001u;
using core::logger::MessageSeverity;

// One root object holding one class block whose values `fill` writes.
struct ImageBytes {
  std::vector<std::uint8_t> data;
  std::vector<std::uint8_t> table;
};
ImageBytes WriteImage(const std::function<void(IClassWriter&)>& fill) {
  std::unique_ptr<IClassWriter> w(CreateClassWriter(0));
  w->BeginObject();
  w->BeginClass(kImageBlockId, nullptr);
  fill(*w);
  w->EndClass();
  w->EndObject();
  EXPECT_TRUE(w->Finish());
  return {w->GetStream(0), w->GetStream(1)};
}

void WriteText(IClassWriter& w, const char* text) {
  w.WriteString(text, static_cast<std::uint32_t>(std::string(text).size()));
}

// Runs the reader over the image and lets `build` construct from the block's cursor.
std::function<void(const ClassReaderResolve&)>* g_ImageBuild = nullptr;
bool ConstructImageBlock(void* objects, unsigned classId, unsigned count, void* resolve) {
  if (classId != kImageBlockId)
    return ClassReader::DefaultConstruct(objects, classId, count, resolve);
  (*g_ImageBuild)(*static_cast<const ClassReaderResolve*>(resolve));
  return true;
}
void ReadImage(const ImageBytes& bytes, std::function<void(const ClassReaderResolve&)> build) {
  ClassReader reader;
  ASSERT_TRUE(reader.Initialize(bytes.data.data(), bytes.data.size(), bytes.table.data(),
                                bytes.table.size()));
  g_ImageBuild = &build;
  EXPECT_TRUE(reader.Resolve(&ConstructImageBlock));
  g_ImageBuild = nullptr;
}

std::unique_ptr<CRTTI> ReadClassImage(const ImageBytes& bytes) {
  std::unique_ptr<CRTTI> cls;
  ReadImage(bytes, [&](const ClassReaderResolve& r) { cls = std::make_unique<CRTTI>(r); });
  return cls;
}

void WriteClassImage(IClassWriter& w, const char* name, std::uint32_t flags, const char* base) {
  WriteText(w, name);
  w.WriteU32(static_cast<std::uint32_t>(CLASS_ID_GENERATED));
  w.WriteU32(48);
  w.WriteU32(flags);
  const std::uint8_t mem = 107;
  w.WriteValue(&mem, 1);
  WriteText(w, "img_template");
  WriteText(w, "img_prefab");
  WriteText(w, base);
  WriteText(w, "");
}

bool IsChildOf(const CRTTI* base, const CRTTI* cls) {
  for (const CRTTI* c = base->GetChildClass(); c; c = c->GetNextClass())
    if (c == cls) return true;
  return false;
}

TEST(ClassImageTest, RebuildsStoredMembersAndAdjustsFlags) {
  const ImageBytes bytes = WriteImage([](IClassWriter& w) {
    WriteClassImage(w, "rp_img::Stored", CLASS_FLAG_REPLICATED | CLASS_FLAG_GUI_DISPATCHER_RESOLVED,
                    "CRTTIObject");
  });
  std::unique_ptr<CRTTI> cls = ReadClassImage(bytes);
  ASSERT_NE(cls, nullptr);
  EXPECT_STREQ(cls->GetClassNameA(), "rp_img::Stored");
  EXPECT_EQ(cls->GetClassID(), CLASS_ID_GENERATED);
  EXPECT_EQ(cls->GetSizeofClass(), 48);
  EXPECT_EQ(cls->GetClassFlags(),
            static_cast<std::uint32_t>(CLASS_FLAG_REPLICATED | CLASS_FLAG_PRESETS_LOADED));
  EXPECT_EQ(cls->GetMemCategory(), 107);
  EXPECT_STREQ(cls->GetPrefabTemplate().c_str(), "img_template");
  EXPECT_STREQ(cls->GetPrefabName().c_str(), "img_prefab");
  EXPECT_EQ(cls->GetBaseClassPtr(), CRTTIObject::GetSTTI());
  EXPECT_EQ(cls->GetNativeClass(), nullptr);
  EXPECT_EQ(cls->GetRttiTypeObject(), nullptr);
  EXPECT_TRUE(cls->FromClass(CRTTIObject::GetSTTI()));
  // Neither registered nor linked in as a child of its base.
  EXPECT_FALSE(IsChildOf(CRTTIObject::GetSTTI(), cls.get()));
  EXPECT_EQ(GetRTTIManager()->FindClass("rp_img::Stored"), nullptr);
}

TEST(ClassImageTest, ShortBlockLogsAndKeepsEmptyMembers) {
  const ImageBytes bytes = WriteImage([](IClassWriter& w) {
    WriteText(w, "rp_img::Short");
    w.WriteU32(static_cast<std::uint32_t>(CLASS_ID_GENERATED));
  });
  qe::test::ExpectLog expect(MessageSeverity::Error, 1);
  std::unique_ptr<CRTTI> cls = ReadClassImage(bytes);
  ASSERT_NE(cls, nullptr);
  EXPECT_STREQ(cls->GetClassNameA(), "rp_img::Short");
  EXPECT_EQ(cls->GetSizeofClass(), 0);
  EXPECT_EQ(cls->GetClassFlags(), static_cast<std::uint32_t>(CLASS_FLAG_PRESETS_LOADED));
  EXPECT_EQ(cls->GetBaseClassPtr(), nullptr);
}

TEST(ClassImageTest, UnknownBaseNameLeavesNoBase) {
  const ImageBytes bytes = WriteImage(
      [](IClassWriter& w) { WriteClassImage(w, "rp_img::Orphan", 0, "rp_img::NoSuchClass"); });
  qe::test::ExpectLog expect(MessageSeverity::Error, 1);
  std::unique_ptr<CRTTI> cls = ReadClassImage(bytes);
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->GetBaseClassPtr(), nullptr);
  EXPECT_EQ(cls->GetSizeofClass(), 48);
}

TEST(ClassImageTest, VisIsMadeOnceAndOwnedByTheClass) {
  CRTTI cls(kvl::string_const<char>("rp_img::Vis"), nullptr, EMem::TYPE{});
  EXPECT_FALSE(cls.HasVis());
  CRTTIDebugVis* vis = cls.GetVis();
  ASSERT_NE(vis, nullptr);
  EXPECT_TRUE(cls.HasVis());
  EXPECT_EQ(cls.GetVis(), vis);
  EXPECT_EQ(static_cast<const CRTTI&>(cls).GetVis(), vis);
  EXPECT_EQ(vis->GetOwner(), &cls);
  cls.Shutdown();  // deletes the list; the sanitizer build checks nothing leaks
  EXPECT_FALSE(cls.HasVis());
}

// A concrete object pointer field rebuilt from an image (the class reader's construct step
// would place it; a heap object is enough here).
class ImageObjPtrField final : public CRTTIFieldObjPtr {
 public:
  explicit ImageObjPtrField(const ClassReaderResolve& image) : CRTTIFieldObjPtr(image) {}
  void Get(const CRTTIObject*, rtti::ObjPtr&) const override {}
  void Set(CRTTIObject*, rtti::ObjPtr) const override {}
};

void WriteFieldImage(IClassWriter& w, const char* name, ERTTIType type) {
  WriteText(w, name);
  const std::uint8_t initFlags = 1, precision = 6;
  const std::uint16_t kind = static_cast<std::uint16_t>(type);
  w.WriteValue(&initFlags, 1);
  w.WriteValue(&precision, 1);
  w.WriteValue(&kind, 2);
  w.WriteU32(0);
  w.WriteU64(0x20000);
  WriteText(w, "");
  WriteText(w, "");
  WriteText(w, "");
  WriteText(w, "");
}

TEST(PointerFieldImageTest, RestoresPointedClassAndPrivateMark) {
  const ImageBytes bytes = WriteImage([](IClassWriter& w) {
    WriteFieldImage(w, "m_Target", RTTI_TYPE_OBJPTR);
    WriteText(w, "CRTTIObject");
    const std::uint8_t mark = 1;
    w.WriteValue(&mark, 1);
  });
  std::unique_ptr<ImageObjPtrField> field;
  ReadImage(bytes,
            [&](const ClassReaderResolve& r) { field = std::make_unique<ImageObjPtrField>(r); });
  ASSERT_NE(field, nullptr);
  EXPECT_STREQ(field->GetName(), "m_Target");
  EXPECT_EQ(field->GetType(), RTTI_TYPE_OBJPTR);
  EXPECT_EQ(field->GetPtrClass(), CRTTIObject::GetSTTI());
  EXPECT_TRUE(field->IsMarkedPrivate());
}

TEST(PointerFieldImageTest, MissingClassAndMarkLogOnce) {
  const ImageBytes bytes =
      WriteImage([](IClassWriter& w) { WriteFieldImage(w, "m_Short", RTTI_TYPE_OBJPTR); });
  qe::test::ExpectLog expect(MessageSeverity::Error, 1);
  std::unique_ptr<ImageObjPtrField> field;
  ReadImage(bytes,
            [&](const ClassReaderResolve& r) { field = std::make_unique<ImageObjPtrField>(r); });
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetPtrClass(), nullptr);
  EXPECT_FALSE(field->IsMarkedPrivate());
}

void WriteEnumEntry(IClassWriter& w, long long value, const char* name, const char* description) {
  w.WriteI64(value);
  WriteText(w, name);
  WriteText(w, description);
}

TEST(EnumInfoImageTest, RestoresEntriesAndRebindsTheNamedEnumeration) {
  const ImageBytes bytes = WriteImage([](IClassWriter& w) {
    w.WriteU32(2);
    WriteEnumEntry(w, -1, "Minus", "below zero");
    WriteEnumEntry(w, 7, "Seven", "");
    WriteText(w, "ERTTIClassType::TYPE");
  });
  std::unique_ptr<CEnumInfoT<short>> info;
  ReadImage(bytes,
            [&](const ClassReaderResolve& r) { info = std::make_unique<CEnumInfoT<short>>(r); });
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->GetCount(), 2u);
  ASSERT_NE(info->FindByValue(-1), nullptr);
  EXPECT_STREQ(info->FindByValue(-1)->Name.c_str(), "Minus");
  EXPECT_STREQ(info->FindByValue(-1)->Description.c_str(), "below zero");
  ASSERT_NE(info->FindByName("Seven"), nullptr);
  EXPECT_EQ(info->FindByName("Seven")->Value, 7u);
  EXPECT_STREQ(info->GetEnumName().c_str(), "ERTTIClassType::TYPE");
  EXPECT_NE(info->GetEnumType(), nullptr);
}

TEST(EnumInfoImageTest, HostileCountStopsAtTheBlockEnd) {
  const ImageBytes bytes = WriteImage([](IClassWriter& w) {
    w.WriteU32(0xFFFFFFFFu);
    WriteEnumEntry(w, 3, "Three", "");
  });
  qe::test::ExpectLog expect(MessageSeverity::Error, 1);
  std::unique_ptr<CEnumInfoT<int>> info;
  ReadImage(bytes,
            [&](const ClassReaderResolve& r) { info = std::make_unique<CEnumInfoT<int>>(r); });
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GetEntries().size(), 1u);
  EXPECT_TRUE(info->GetEnumName().empty());
  EXPECT_EQ(info->GetEnumType(), nullptr);
}

}  // namespace
