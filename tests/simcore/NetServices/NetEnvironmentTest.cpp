#include <gtest/gtest.h>

#include "simcore/NetServices/NetEnvironment.h"
#include "tests/support/ExpectLog.h"

namespace {

class NetEnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(Net::GetEnvironmentRefCount(), 0); }
  void TearDown() override {
    while (Net::GetEnvironmentRefCount() > 0) Net::ReleaseEnvironment();
  }
};

TEST_F(NetEnvironmentTest, FirstReferenceCreatesLastCleansUp) {
  Net::SEnvironment& env = Net::GetEnvironment();
  const std::uint32_t created = env.m_Created;
  const std::uint32_t cleaned = env.m_CleanedUp;
  EXPECT_EQ(Net::AcquireEnvironment(), 1);
  EXPECT_EQ(Net::AcquireEnvironment(), 2);
  EXPECT_EQ(env.m_Created, created + 1);
  env.m_SocketsStarted = true;
  EXPECT_EQ(Net::ReleaseEnvironment(), 1);
  EXPECT_TRUE(env.m_SocketsStarted);
  EXPECT_EQ(env.m_CleanedUp, cleaned);
  EXPECT_EQ(Net::ReleaseEnvironment(), 0);
  EXPECT_FALSE(env.m_SocketsStarted);
  EXPECT_EQ(env.m_CleanedUp, cleaned + 1);
  // The next first reference creates it again.
  EXPECT_EQ(Net::AcquireEnvironment(), 1);
  EXPECT_EQ(env.m_Created, created + 2);
}

TEST_F(NetEnvironmentTest, ReleaseWithoutAReferenceIsRefused) {
  const std::uint32_t cleaned = Net::GetEnvironment().m_CleanedUp;
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    EXPECT_EQ(Net::ReleaseEnvironment(), 0);
  }
  EXPECT_EQ(Net::GetEnvironmentRefCount(), 0);
  EXPECT_EQ(Net::GetEnvironment().m_CleanedUp, cleaned);
  EXPECT_EQ(Net::AcquireEnvironment(), 1);
}

}  // namespace
