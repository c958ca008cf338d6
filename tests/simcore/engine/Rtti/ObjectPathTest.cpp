#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "simcore/engine/Rtti/UUIDPath.h"

namespace {

std::string PathViewText(const std::optional<kvl::string_view_base<char>>& v) {
  return v ? std::string(v->data(), v->length()) : std::string("<none>");
}

TEST(ObjectPathTest, GlobalOrRelative) {
  struct Case {
    const char* text;
    bool global;
  };
  const Case cases[] = {{"", true}, {"~3/~4", true}, {"abc", true}, {".", false}, {"/x", false}, {"12", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(UUIDPath::IsPathGlobal(c.text), c.global);
  }
}

TEST(ObjectPathTest, AppendAndCanonicalize) {
  struct Append {
    const char* path;
    const char* tail;
    const char* want;
  };
  for (const Append& c : {Append{"a/", "/b", "a/b"}, Append{"", "b", "b"}, Append{"a", "", "a"}, Append{"a", "b", "a/b"}}) {
    SCOPED_TRACE(c.path);
    kvl::string_base<char> p(c.path);
    UUIDPath::AppendPath(p, c.tail);
    EXPECT_STREQ(p.c_str(), c.want);
  }
  struct Canon {
    const char* in;
    const char* want;
  };
  const Canon cases[] = {{"a/b/./c", "a/c"}, {"a/b/../c", "c"}, {"./3/../4", "../4"}, {"a/.", ""},
                         {"/./x", "/./x"},   {"../4", "../4"},  {"", ""}};
  for (const Canon& c : cases) {
    SCOPED_TRACE(c.in);
    kvl::string_base<char> p(c.in);
    UUIDPath::CanonicalizePath(p);
    EXPECT_STREQ(p.c_str(), c.want);
  }
}

TEST(ObjectPathTest, RelativeParentLeaf) {
  struct Rel {
    const char* from;
    const char* to;
    const char* want;
  };
  const Rel rels[] = {{"1/2/3", "1/2/4/5", "./4/5"}, {"1/2/3/6", "1/2/4", "../4"}, {"5", "7", "./7"}, {"1/2", "1/2", "./2"}};
  for (const Rel& c : rels) {
    SCOPED_TRACE(c.from);
    EXPECT_STREQ(UUIDPath::RelativePath(c.from, c.to).c_str(), c.want);
  }
  struct View {
    const char* path;
    const char* parent;
    const char* leaf;
  };
  const View views[] = {{"a", "<none>", "<none>"}, {"/a", "<none>", "a"}, {"a/b/", "a/b", "<none>"},
                        {"a/", "a", "<none>"}, {"a/b/c", "a/b", "c"}, {"", "<none>", "<none>"}};
  for (const View& c : views) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(PathViewText(UUIDPath::GetParentPath(c.path)), c.parent);
    EXPECT_EQ(PathViewText(UUIDPath::GetPathLeaf(c.path)), c.leaf);
  }
}

TEST(ObjectPathTest, PathListsSplit) {
  struct Case {
    const char* text;
    std::vector<std::string> want;
  };
  const Case cases[] = {{"", {}}, {";", {""}}, {"a;;b", {"a", "", "b"}}, {"a;b;", {"a", "b"}}, {";a", {"", "a"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    kvl::vector<kvl::string_base<char>> out;
    UUIDPath::GetUuidsFromPaths(kvl::string_base<char>(c.text), out);
    std::vector<std::string> got;
    for (const auto& s : out) got.emplace_back(s.c_str());
    EXPECT_EQ(got, c.want);
  }
}

}  // namespace
