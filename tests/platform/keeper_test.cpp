// The keeper writes away from the caller's thread, from a copy of the
// bytes: the keep returns while the write goes on, the bytes may change
// meanwhile, and the next keep, a wait or the keeper's end find the write
// over. A write that cannot end in time fails the test instead of hanging
// it.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/keeper.h"

namespace {

using namespace std::chrono_literals;
using platform::Keeper;

// A write held until the test lets it go (at most ten seconds); every text
// written, in turn.
struct HeldWrite {
  std::promise<void> go;
  std::shared_future<void> released = go.get_future().share();
  std::thread::id writer;
  std::string text;
  std::vector<std::string> written;
  std::promise<void> began;  // the first write has begun
  std::shared_future<void> writing = began.get_future().share();
  bool releasedInTime = false;
  Keeper::Work Fn(bool result = true) {
    return [this, result](std::string_view t) {
      writer = std::this_thread::get_id();
      if (written.empty()) began.set_value();
      releasedInTime = released.wait_for(10s) == std::future_status::ready;
      text = t;
      written.emplace_back(t);
      return result;
    };
  }
};

TEST(Keeper, AKeepReturnsWhileTheWriteGoesOnAwayFromTheCallersThread) {
  HeldWrite held;
  Keeper keeper;
  std::string text = "typed notes";
  keeper.Keep(text, held.Fn());
  // The caller goes on: it types into its text, then lets the write end.
  text = "typed more";
  held.go.set_value();
  EXPECT_TRUE(keeper.Wait());
  EXPECT_TRUE(held.releasedInTime) << "the keep waited for the write";
  EXPECT_NE(held.writer, std::this_thread::get_id());
  EXPECT_EQ(held.text, "typed notes") << "the write did not have a copy of its own";
}

// A keep asked for while another is written (a disk slower than the
// interval) is never waited for: it waits its turn on the keeper's thread,
// and a newer one takes its place, so the text written last is the last
// one asked for.
TEST(Keeper, AKeepAskedForWhileAnotherIsWrittenIsNotWaitedFor) {
  HeldWrite held;
  Keeper keeper;
  keeper.Keep("first", held.Fn());
  ASSERT_EQ(held.writing.wait_for(10s), std::future_status::ready);
  keeper.Keep("second", held.Fn());
  keeper.Keep("third", held.Fn());
  held.go.set_value();
  EXPECT_TRUE(keeper.Wait());
  EXPECT_TRUE(held.releasedInTime) << "a keep waited for the one written before it";
  EXPECT_EQ(held.written, (std::vector<std::string>{"first", "third"}));
}

TEST(Keeper, AFailedWriteIsToldByTheWaitUntilTheNextWriteEnds) {
  int writes = 0;
  bool next = false;
  const auto write = [&](std::string_view) {
    ++writes;
    return next;
  };
  Keeper keeper;
  EXPECT_TRUE(keeper.Wait()) << "nothing written yet is no failure";
  keeper.Keep("x", write);
  EXPECT_FALSE(keeper.Wait());
  EXPECT_FALSE(keeper.Wait());
  next = true;
  keeper.Keep("x", write);
  EXPECT_TRUE(keeper.Wait());
  EXPECT_EQ(writes, 2);
}

TEST(Keeper, TheKeepersEndWaitsForItsLastWrite) {
  std::string written;
  {
    Keeper keeper;
    keeper.Keep("kept\r\nnotes", [&written](std::string_view text) {
      // A slow disk: the end comes while the write goes on.
      std::this_thread::sleep_for(50ms);
      written = text;
      return true;
    });
  }
  EXPECT_EQ(written, "kept\r\nnotes");
}

}  // namespace
