// The kept copy of unsaved notes is written away from the interface's
// thread, from a copy of the text: the keep returns while the write goes
// on, the text may change meanwhile, and the next keep, a wait or the
// keeper's end find the write over. A write that cannot end in time fails
// the test instead of hanging it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "edit/editor/notekeeper.h"
#include "support/scratchfolder.h"

namespace {

using namespace std::chrono_literals;
using edit::NoteKeeper;
using testing_support::ScratchFolder;

// A write held until the test lets it go (at most ten seconds); every text
// written, in turn.
struct HeldWrite {
  std::promise<void> go;
  std::shared_future<void> released = go.get_future().share();
  std::thread::id writer;
  std::string path, text;
  std::vector<std::string> written;
  std::promise<void> began;  // the first write has begun
  std::shared_future<void> writing = began.get_future().share();
  bool releasedInTime = false;
  NoteKeeper::Write Fn(bool result = true) {
    return [this, result](const std::string& p, std::string_view t, const edit::NotesFormat&) {
      writer = std::this_thread::get_id();
      if (written.empty()) began.set_value();
      releasedInTime = released.wait_for(10s) == std::future_status::ready;
      path = p;
      text = t;
      written.emplace_back(t);
      return result;
    };
  }
};

TEST(NoteKeeper, StartReturnsWhileTheWriteGoesOnAwayFromTheCallersThread) {
  HeldWrite held;
  NoteKeeper keeper(held.Fn());
  std::string text = "typed notes";
  keeper.Start("/kept/TvNotes.rcv", text, {});
  // The caller goes on: it types into its text, then lets the write end.
  text = "typed more";
  held.go.set_value();
  EXPECT_TRUE(keeper.Wait());
  EXPECT_TRUE(held.releasedInTime) << "Start waited for the write";
  EXPECT_NE(held.writer, std::this_thread::get_id());
  EXPECT_EQ(held.path, "/kept/TvNotes.rcv");
  EXPECT_EQ(held.text, "typed notes") << "the write did not have a copy of its own";
}

// A keep asked for while another is written (a disk slower than the
// interval) is never waited for: it waits its turn on the keeper's thread,
// and a newer one takes its place, so the text written last is the last
// one asked for.
TEST(NoteKeeper, AKeepAskedForWhileAnotherIsWrittenIsNotWaitedFor) {
  HeldWrite held;
  NoteKeeper keeper(held.Fn());
  keeper.Start("/kept/TvNotes.rcv", "first", {});
  ASSERT_EQ(held.writing.wait_for(10s), std::future_status::ready);
  keeper.Start("/kept/TvNotes.rcv", "second", {});
  keeper.Start("/kept/TvNotes.rcv", "third", {});
  held.go.set_value();
  EXPECT_TRUE(keeper.Wait());
  EXPECT_TRUE(held.releasedInTime) << "a keep waited for the one written before it";
  EXPECT_EQ(held.written, (std::vector<std::string>{"first", "third"}));
}

TEST(NoteKeeper, AFailedWriteIsToldByTheWaitUntilTheNextWriteEnds) {
  int writes = 0;
  bool next = false;
  NoteKeeper keeper([&](const std::string&, std::string_view, const edit::NotesFormat&) {
    ++writes;
    return next;
  });
  EXPECT_TRUE(keeper.Wait()) << "nothing written yet is no failure";
  keeper.Start("a", "x", {});
  EXPECT_FALSE(keeper.Wait());
  EXPECT_FALSE(keeper.Wait());
  next = true;
  keeper.Start("a", "x", {});
  EXPECT_TRUE(keeper.Wait());
  EXPECT_EQ(writes, 2);
}

TEST(NoteKeeper, TheKeepersEndWaitsForItsLastWrite) {
  ScratchFolder folder;
  const std::string path = folder / "TvNotes.rcv";
  {
    NoteKeeper keeper;
    // Left to right: the Latin letters stand as typed.
    keeper.Start(path, "kept\r\nnotes", {edit::kPlainCode, false, false, false});
  }
  EXPECT_EQ(ScratchFolder::Read(path), "kept\r\nnotes");
}

}  // namespace
