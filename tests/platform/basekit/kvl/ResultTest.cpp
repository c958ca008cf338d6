#include <gtest/gtest.h>

#include <string>

#include "platform/basekit/kvl/result.h"
#include "tests/support/ExpectLog.h"

namespace {

const kvl::source_location kResultHere(42, "engine/Grid/GridSpawner.cpp", "GridSpawnerComponent::GetCellForPoint");

kvl::result<int> ResultParsePositive(int v) {
  if (v > 0) return kvl::result<int>(v);
  kvl::error_base errors;
  errors.push_error(kResultHere, "value {} is not positive", v);
  errors.push_error(kvl::source_location(7, "b.cpp", "Parser::Second"), "second");
  return kvl::result_make_error_from_list<int>(errors);
}

TEST(ResultTest, ValueOrErrorsWithLocationsAndMessages) {
  kvl::result<int> ok = ResultParsePositive(5);
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(ok.value(), 5);
  EXPECT_EQ(ok.errors(), nullptr);

  kvl::result<int> bad = ResultParsePositive(-3);
  ASSERT_FALSE(bad);
  const kvl::error_base* errors = bad.errors();
  ASSERT_NE(errors, nullptr);
  ASSERT_EQ(errors->size(), 2u);
  const kvl::error_entry& first = (*errors)[0];
  EXPECT_EQ(first.location.line, 42u);
  EXPECT_STREQ(first.location.file, "engine/Grid/GridSpawner.cpp");
  EXPECT_STREQ(first.location.function, "GridSpawnerComponent::GetCellForPoint");
  EXPECT_EQ(first.location.reserved, 0u);
  EXPECT_STREQ(first.message.c_str(), "value -3 is not positive");
  EXPECT_STREQ((*errors)[1].message.c_str(), "second");
  EXPECT_EQ((*errors)[1].location.line, 7u);
}

TEST(ResultTest, MessageWithoutArgumentsUnescapesBraces) {
  alignas(kvl::error_base) unsigned char storage[sizeof(kvl::error_base)];
  auto* list = reinterpret_cast<kvl::error_base*>(storage);
  EXPECT_EQ(kvl::result_make_error(list, kResultHere, "expected {{ and }} here"), list);
  ASSERT_EQ(list->size(), 1u);
  EXPECT_STREQ((*list)[0].message.c_str(), "expected { and } here");
  EXPECT_EQ(list->mem_owner(), EMem::MEM_DEFAULT);
  list->~error_base();
}

TEST(ResultTest, NinthEntryMovesListToBlockOfTwelve) {
  kvl::error_base list;
  for (int i = 0; i < 8; ++i) list.push_error(kResultHere, "e{}", i);
  EXPECT_FALSE(list.is_dynamic());
  EXPECT_EQ(list.capacity(), 8u);
  list.push_error(kResultHere, "e8");
  EXPECT_TRUE(list.is_dynamic());
  EXPECT_EQ(list.capacity(), 12u);
  ASSERT_EQ(list.size(), 9u);
  for (unsigned i = 0; i < 9; ++i) EXPECT_EQ(std::string(list[i].message.c_str()), "e" + std::to_string(i));
  EXPECT_EQ(list.mem_owner(), EMem::MEM_DEFAULT);
}

TEST(ResultTest, MovingInlineListMovesEntriesAndEmptiesSource) {
  kvl::error_base source;
  source.push_error(kResultHere, "one");
  source.push_error(kResultHere, "two");
  kvl::error_base target(std::move(source));
  EXPECT_EQ(source.size(), 0u);  // NOLINT(bugprone-use-after-move)
  EXPECT_FALSE(source.is_dynamic());
  ASSERT_EQ(target.size(), 2u);
  EXPECT_STREQ(target[0].message.c_str(), "one");
  EXPECT_STREQ(target[1].message.c_str(), "two");
  EXPECT_TRUE(target[0].message.in_buffer());  // points into the target's own entry
  EXPECT_EQ(target.mem_owner(), EMem::MEM_DEFAULT);
}

TEST(ResultTest, MovingHeapListTransfersBlock) {
  kvl::error_base source;
  for (int i = 0; i < 10; ++i) source.push_error(kResultHere, "e{}", i);
  const kvl::error_entry* block = source.data();
  kvl::error_base target(std::move(source));
  EXPECT_EQ(target.data(), block);
  EXPECT_EQ(target.size(), 10u);
  EXPECT_EQ(source.size(), 0u);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(source.capacity(), 0u);
}

TEST(ResultTest, LongMessageSurvivesMovesWhole) {
  const std::string text(300, 'x');
  kvl::error_entry entry(kResultHere, kvl::string_view_base<char>(text.c_str()));
  EXPECT_FALSE(entry.message.in_buffer());
  kvl::error_base list;
  list.push_entry(entry);
  for (int i = 0; i < 12; ++i) list.push_error(kResultHere, "filler");  // forces the entries to move
  EXPECT_EQ(std::string(list[0].message.c_str()), text);
  EXPECT_EQ(list[0].message.length(), 300u);
}

TEST(ResultTest, VoidResult) {
  kvl::result<void> ok;
  EXPECT_TRUE(ok.has_value());
  EXPECT_EQ(ok.errors(), nullptr);

  kvl::error_base list;
  list.push_error(kResultHere, "broken");
  kvl::result<void> bad = kvl::result_make_void_error(list);
  EXPECT_EQ(list.size(), 0u);
  ASSERT_FALSE(bad);
  ASSERT_EQ(bad.errors()->size(), 1u);
  kvl::result<void> moved(std::move(bad));
  ASSERT_NE(moved.errors(), nullptr);
  EXPECT_STREQ((*moved.errors())[0].message.c_str(), "broken");
}

TEST(ResultTest, ReportLogsEveryEntryAndKeepsList) {
  kvl::result<int> bad = ResultParsePositive(0);
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 2);
  bad.errors()->report(kvl::source_location(1, "caller.cpp", "Caller::Run"));
  EXPECT_EQ(bad.errors()->size(), 2u);
  ASSERT_EQ(expect.messages().size(), 2u);
  EXPECT_NE(expect.messages()[0].find("GridSpawnerComponent::GetCellForPoint"), std::string::npos);
  EXPECT_NE(expect.messages()[0].find("value 0 is not positive"), std::string::npos);
  EXPECT_NE(expect.messages()[0].find("Caller::Run"), std::string::npos);
}

}  // namespace
