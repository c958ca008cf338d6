#include "simcore/engine/Containers/ObjectsArray.h"

#include <gtest/gtest.h>

#include <cstring>

#include "simcore/engine/Containers/VectorInstances.h"

namespace {
using GameObjectList = kvl::vector<CGSObject*, kvl::vector_allocators::heap_allocator<CGSObject*>, 1>;

std::uint64_t ObjectsHeader(const void* v) {
  std::uint64_t w;
  std::memcpy(&w, v, sizeof(w));
  return w;
}
CGSObject* FakeObject(std::uintptr_t i) { return reinterpret_cast<CGSObject*>(i * 16); }
}  // namespace

TEST(ObjectsArray, DefaultStates) {
  GameObjectList list;
  EXPECT_EQ(ObjectsHeader(&list) >> 48, 0x100u + 134u) << "marker 1, owner 134";
  EXPECT_EQ(ObjectsHeader(&list) & 0xFFFFFFFFFFFFull, reinterpret_cast<std::uintptr_t>(&list) + 8);
  CObjectsArray objects;
  EXPECT_EQ(objects.mem_owner(), 93);
  EXPECT_EQ(ObjectsHeader(&objects) >> 56, 1u);
}

TEST(ObjectsArray, CopiesKeepOrTakeOwners) {
  CObjectsArray objects;
  for (std::uintptr_t i = 1; i <= 5; ++i) objects.push_back(FakeObject(i));
  EXPECT_EQ(objects.capacity(), 5u);
  GameObjectList plain(objects);
  EXPECT_EQ(plain.mem_owner(), 93) << "a copy takes its source's owner";
  CObjectsArray back(plain);
  EXPECT_EQ(back.mem_owner(), 93);
  GameObjectList other;
  other = objects;
  EXPECT_EQ(other.mem_owner(), 134);
  EXPECT_EQ(other, plain);
  EXPECT_EQ(other.remove(FakeObject(3)), 1u);
  EXPECT_EQ(other.back(), FakeObject(4));
}

TEST(VectorInstances, NumbersAndFlags) {
  kvl::vector<bool, kvl::vector_allocators::heap_allocator<bool>, 8> flags;
  for (int i = 0; i < 8; ++i) flags.push_back(i % 2 == 0);
  EXPECT_FALSE(flags.is_dynamic());
  flags.push_back(true);
  EXPECT_EQ(flags.capacity(), 12u);
  kvl::vector<unsigned short, kvl::vector_allocators::heap_allocator<unsigned short>, 4> shorts;
  shorts.resize(5);
  EXPECT_EQ(shorts.capacity(), 5u);
  EXPECT_EQ(shorts[4], 0);
}
