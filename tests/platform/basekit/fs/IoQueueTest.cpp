#include <gtest/gtest.h>

#include "platform/basekit/fs/IoQueue.h"
#include "tests/support/ExpectLog.h"

TEST(MainIoQueue, SwitchesBetweenTheTwoModesOnly) {
  EXPECT_EQ(fs::get_main_io_queue_mode(), fs::kIoQueueAsynchronous);
  EXPECT_TRUE(fs::set_main_io_queue_mode(fs::kIoQueueSynchronous));
  EXPECT_EQ(fs::get_main_io_queue_mode(), fs::kIoQueueSynchronous);
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 2);
    EXPECT_FALSE(fs::set_main_io_queue_mode(2));
    EXPECT_FALSE(fs::set_main_io_queue_mode(-1));
  }
  EXPECT_EQ(fs::get_main_io_queue_mode(), fs::kIoQueueSynchronous);
  EXPECT_TRUE(fs::set_main_io_queue_mode(fs::kIoQueueAsynchronous));
  EXPECT_EQ(fs::get_main_io_queue_mode(), fs::kIoQueueAsynchronous);
}
