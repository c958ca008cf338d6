#include "simcore/engine/GameTools/CTagSystem.h"

#include <gtest/gtest.h>

#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/RttiType.h"

namespace g6_tags {

class G6TaggedDoor : public IGSObject {
  QE_RTTI_DECLARE_CLASS(g6_tags::G6TaggedDoor)
};

}  // namespace g6_tags

QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<g6_tags::G6TaggedDoor>, g6_tags::G6TaggedDoor, IGSObject, CLASS_ID_AUTO,
                        EMem::MEM_UNKNOWN)
void g6_tags::G6TaggedDoor::RegisterSTTI(CRTTI*) {}

namespace {

TEST(TagSystemTest, PairsAreKeptOnceAndTheEmptyTagIsRefused) {
  CTagSystem tags;
  IGSObject object;
  const CTag red("g6_red");
  EXPECT_FALSE(tags.AddTag(&object, CTag()));
  EXPECT_TRUE(tags.AddTag(&object, red));
  EXPECT_TRUE(tags.AddTag(&object, red));
  kvl::vector<CTag> found;
  EXPECT_TRUE(tags.GetTags(&object, found));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], red);

  EXPECT_FALSE(tags.RemoveTag(&object, CTag()));
  EXPECT_TRUE(tags.RemoveTag(&object, red));
  EXPECT_TRUE(tags.RemoveTag(&object, red));  // nothing left: still true
  kvl::vector<CTag> none;
  EXPECT_FALSE(tags.GetTags(&object, none));
  kvl::vector<CRTTIObject*> objects;
  EXPECT_FALSE(tags.FindObjectsWithTag(red, objects, nullptr, nullptr));
}

TEST(TagSystemTest, FindFiltersByClassAppendsAndKeepsInsertionOrder) {
  CTagSystem tags;
  IGSObject plain;
  g6_tags::G6TaggedDoor door;
  g6_tags::G6TaggedDoor otherDoor;
  const CTag exit("g6_exit");
  tags.AddTag(&door, exit);
  tags.AddTag(&plain, exit);
  tags.AddTag(&otherDoor, exit);

  IGSObject marker;
  kvl::vector<CRTTIObject*> all;
  all.push_back(&marker);
  EXPECT_TRUE(tags.FindObjectsWithTag(exit, all, nullptr, nullptr));
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0], &marker);
  EXPECT_EQ(all[1], &door);
  EXPECT_EQ(all[2], &plain);
  EXPECT_EQ(all[3], &otherDoor);

  kvl::vector<CRTTIObject*> doors;
  EXPECT_TRUE(tags.FindObjectsWithTag(exit, doors, g6_tags::G6TaggedDoor::GetSTTI(), nullptr));
  ASSERT_EQ(doors.size(), 2u);
  EXPECT_EQ(doors[0], &door);
  EXPECT_EQ(doors[1], &otherDoor);
}

TEST(TagSystemTest, RemoveAllTagsLeavesOtherObjectsAndReleasesTheNames) {
  CTagSystem tags;
  IGSObject a;
  IGSObject b;
  {
    const CTag one("g6_one");
    const CTag two("g6_two");
    tags.AddTag(&a, one);
    tags.AddTag(&a, two);
    tags.AddTag(&b, two);
  }
  tags.RemoveAllTags(&a);
  kvl::vector<CTag> left;
  EXPECT_FALSE(tags.GetTags(&a, left));
  EXPECT_TRUE(tags.GetTags(&b, left));
  ASSERT_EQ(left.size(), 1u);
  EXPECT_STREQ(left[0].ToString().c_str(), "g6_two");
  kvl::vector<CRTTIObject*> objects;
  EXPECT_TRUE(tags.FindObjectsWithTag(left[0], objects, nullptr, nullptr));
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0], &b);
}

}  // namespace
