#include "platform/basekit/hash/md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Md5Case {
  const char* name;
  std::string text;
  const char* want;
};

// RFC 1321 appendix A.5 test suite, plus block-boundary lengths.
const Md5Case kMd5Cases[] = {
    {"empty", "", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message_digest", "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"alphabet", "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"alnum", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"digits80",
     "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
    {"len55", std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
    {"len56", std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
    {"len64", std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
};

TEST(md5, KnownDigests) {
  for (const Md5Case& c : kMd5Cases) {
    SCOPED_TRACE(c.name);
    md5 digest(c.text);
    EXPECT_EQ(digest.finalize().hexdigest(), c.want);
  }
}

TEST(md5, PiecewiseUpdateMatchesOneShot) {
  const std::string text(200, 'x');
  md5 whole(text);
  whole.finalize();
  md5 pieces;
  for (std::size_t i = 0; i < text.size(); i += 7) pieces.update(text.substr(i, 7));
  pieces.finalize();
  EXPECT_EQ(pieces.hexdigest(), whole.hexdigest());
}

TEST(md5, NotFinalizedGivesEmptyAndFinalizeTwiceIsStable) {
  md5 digest("abc");
  EXPECT_EQ(digest.hexdigest(), "");
  digest.finalize();
  digest.update("more");  // ignored once the digest is fixed
  digest.finalize();
  EXPECT_EQ(digest.hexdigest(), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
