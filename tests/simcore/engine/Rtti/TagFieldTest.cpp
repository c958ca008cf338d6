#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/basekit/fs/vectorfile.h"
#include "simcore/engine/CBS/Meshes/ICoMeshRender.h"
#include "simcore/engine/Rtti/CPtrResolverDeferred.h"
#include "simcore/engine/Rtti/CRTTIFieldSkinTags.h"
#include "simcore/engine/Rtti/CRTTIFieldTag.h"
#include "simcore/engine/Rtti/CRTTIFieldUserData.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "tests/support/ExpectLog.h"

namespace {

struct TagHolder : CRTTIObject {
  CTag tag;
  rtti::TagVector tags;
};

int TagOffset(const void* member, const TagHolder& h) {
  return static_cast<int>(static_cast<const char*>(member) -
                          reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(&h)));
}

struct TagFields {
  TagFields() {
    TagHolder h;
    tag = std::make_unique<CRTTIFieldTagNativeScript>(TagOffset(&h.tag, h));
    list = std::make_unique<CRTTIFieldTagContainerNativeScript>(TagOffset(&h.tags, h));
  }
  std::unique_ptr<CRTTIFieldTagNativeScript> tag;
  std::unique_ptr<CRTTIFieldTagContainerNativeScript> list;
};

std::string TagText(CRTTIField& field, const CRTTIObject* obj) {
  const kvl::string_base<char> s = field.ToString(obj);
  return std::string(s.c_str(), s.length());
}

TEST(TagFieldTest, EmptyTagReadsNoneAndNamesRoundTrip) {
  TagFields f;
  TagHolder h;
  EXPECT_EQ(TagText(*f.tag, &h), "none");
  f.tag->FromString(&h, "none");
  EXPECT_EQ(TagText(*f.tag, &h), "none");
  f.tag->FromString(&h, "fa_tag_alpha");
  EXPECT_EQ(TagText(*f.tag, &h), "fa_tag_alpha");
  EXPECT_TRUE(f.tag->CompareStringA(&h, "fa_tag_alpha"));
  EXPECT_FALSE(f.tag->CompareStringA(&h, "FA_TAG_ALPHA"));
  EXPECT_EQ(f.tag->GetType(), RTTI_TYPE_TAG);
  EXPECT_EQ(f.tag->GetEditFlags(), 0u);
}

TEST(TagFieldTest, TagReferencesFollowTheValues) {
  TagFields f;
  CTag probe;
  {
    TagHolder h;
    f.tag->FromString(&h, "fa_tag_counted");
    probe = CTag::FromIndex(h.tag.GetIndex());
  }
  EXPECT_EQ(probe.ToString(), kvl::string_base<char>("fa_tag_counted"));
  const std::uint16_t index = probe.GetIndex();
  probe = CTag();
  EXPECT_EQ(CTag::FromIndex(index).GetIndex(), index);
}

TEST(TagFieldTest, TagBufferIsTheTableIndex) {
  TagFields f;
  TagHolder h, back;
  f.tag->FromString(&h, "fa_tag_buffer");
  char buf[2];
  EXPECT_EQ(f.tag->ToBuffer(&h, buf, 1), 0);
  ASSERT_EQ(f.tag->ToBuffer(&h, buf, 2), 2);
  EXPECT_EQ(f.tag->FromBuffer(&back, buf), 2);
  EXPECT_EQ(TagText(*f.tag, &back), "fa_tag_buffer");
}

TEST(TagFieldTest, ContainerTextSkipsEmptyPiecesAndHasNoTrailingSeparator) {
  TagFields f;
  struct Case {
    const char* name;
    const char* text;
    const char* want;
  };
  const Case cases[] = {{"plain", "fa_a;fa_b", "fa_a;fa_b"},
                        {"empty_pieces", ";fa_a;;fa_b;", "fa_a;fa_b"},
                        {"spaces_kept", " fa_a", " fa_a"},
                        {"empty", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TagHolder h;
    f.list->FromString(&h, c.text);
    EXPECT_EQ(TagText(*f.list, &h), c.want);
  }
  TagHolder h;
  f.list->FromString(&h, nullptr);
  EXPECT_EQ(h.tags.size(), 0u);
}

std::vector<std::uint8_t> TagFileBytes(std::int32_t count, const std::vector<std::string>& names) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(count) >> (8 * i)));
  for (const std::string& s : names) {
    bytes.push_back(static_cast<std::uint8_t>(s.size()));
    bytes.push_back(0);
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  return bytes;
}

TEST(TagFieldTest, ContainerFileLoad) {
  TagFields f;
  CPtrResolverDeferred resolver;
  TagHolder h;
  f.list->FromString(&h, "fa_keep");
  {
    fs::vectorfile file(TagFileBytes(0, {}));
    f.list->Load(&h, file, resolver, false);
    EXPECT_EQ(TagText(*f.list, &h), "fa_keep");
  }
  {
    fs::vectorfile file(TagFileBytes(2, {"fa_x", "fa_y"}));
    f.list->Load(&h, file, resolver, false);
    EXPECT_EQ(TagText(*f.list, &h), "fa_x;fa_y");
  }
  {
    fs::vectorfile file(TagFileBytes(100000, {"fa_z"}));
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    f.list->Load(&h, file, resolver, false);
    EXPECT_EQ(TagText(*f.list, &h), "fa_x;fa_y");
  }
}

TEST(TagFieldTest, ContainerBufferIsCountAndIndexes) {
  TagFields f;
  TagHolder h, back;
  f.list->FromString(&h, "fa_p;fa_q;fa_r");
  EXPECT_EQ(f.list->GetBufferDataSize(&h), 10);
  EXPECT_EQ(f.list->GetBufferDataSize(nullptr), 4);
  char buf[10];
  EXPECT_EQ(f.list->ToBuffer(&h, buf, 9), 0);
  ASSERT_EQ(f.list->ToBuffer(&h, buf, 10), 10);
  EXPECT_EQ(f.list->FromBuffer(&back, buf), 10);
  EXPECT_EQ(TagText(*f.list, &back), "fa_p;fa_q;fa_r");
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    EXPECT_EQ(rtti::FieldFromBufferBounded(*f.list, &back, buf, 9), -1);
  }
  EXPECT_EQ(rtti::FieldFromBufferBounded(*f.list, &back, buf, 10), 10);
}

bool TagRefuseAll(CRTTIObject*, const CTag&) { return false; }

TEST(TagFieldTest, ScriptSetterMayRefuse) {
  TagHolder h;
  CRTTIFieldTagNativeScript field(TagOffset(&h.tag, h), nullptr, &TagRefuseAll);
  field.FromString(&h, "fa_refused");
  EXPECT_EQ(h.tag.GetIndex(), 0);
  std::unique_ptr<CRTTIField> v(field.CreateVirtualField());
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetType(), RTTI_TYPE_TAG);
}

}  // namespace

namespace {

struct SkinHolder : CRTTIObject {
  long long mask = 0;
};

int SkinMaskOffset() {
  SkinHolder h;
  return static_cast<int>(reinterpret_cast<const char*>(&h.mask) -
                          reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(&h)));
}

TEST(TagFieldTest, SkinTagsCompareByMask) {
  CRTTIFieldTypedEngineNativeScript<long long, CRTTIFieldSkinTags> field(SkinMaskOffset());
  EXPECT_EQ(field.GetType(), RTTI_TYPE_SKIN_TAGS);
  SkinHolder h;
  field.FromString(&h, "fa_skin_x|fa_skin_y");
  EXPECT_NE(h.mask, 0);
  EXPECT_TRUE(field.CompareStringA(&h, "fa_skin_y|fa_skin_x"));
  EXPECT_FALSE(field.CompareStringA(&h, "fa_skin_x"));
  SkinHolder back;
  field.FromString(&back, std::string(field.ToString(&h).c_str()).c_str());
  EXPECT_EQ(back.mask, h.mask);
  // Buffers hold the plain 64-bit mask.
  char buf[8];
  ASSERT_EQ(field.ToBuffer(&h, buf, 8), 8);
  long long raw = 0;
  std::memcpy(&raw, buf, 8);
  EXPECT_EQ(raw, h.mask);
}

struct UserDataMesh : ICoMeshRender {
  kvl::vector<unsigned char> GetUserDataLayouts() const override {
    kvl::vector<unsigned char> ids;
    ids.push_back(3);
    ids.push_back(5);
    return ids;
  }
};

struct UserDataNative : CRTTIFieldUserData {
  void Get(const CRTTIObject*, uint4&) const override {}
  void Set(CRTTIObject*, const uint4&) const override {}
};

TEST(TagFieldTest, UserDataAppendsMeshLayoutIds) {
  UserDataNative field;
  EXPECT_EQ(field.GetType(), RTTI_TYPE_USERDATA);
  kvl::vector<unsigned char> ids;
  ids.push_back(9);
  CRTTIObject plain;
  field.GetUserDataLayoutIds(&plain, ids);
  ASSERT_EQ(ids.size(), 1u);
  UserDataMesh mesh;
  field.GetUserDataLayoutIds(&mesh, ids);
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids[0], 9);
  EXPECT_EQ(ids[1], 3);
  EXPECT_EQ(ids[2], 5);
}

}  // namespace
