// The primary selection the program owns on X11, read by other programs
// on an X server of the test's own: xclip as the desktop's readers and
// writers, and a reader of the test's own (x11requestor.h) where a test
// needs to say when it reads, on which window and property, at which time.
#include "platform/sdl/x11selection.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/sdl/x11watch.h"
#include "platform/spawn.h"
#include "support/commandoutput.h"
#include "support/deadline.h"
#include "support/scopedenv.h"
#include "support/scratchfolder.h"
#include "support/xvfbserver.h"
#include "x11requestor.h"

namespace {

using platform::X11PrimarySelection;
using platformtest::X11Requestor;
using testing_support::OnPath;
using testing_support::ScratchFolder;

using Xvfb = testing_support::XvfbServer;

// The program's side: a window of SDL's on the display, its raw events
// handed to the selection as the display backend hands them.
class Owner {
 public:
  explicit Owner(const std::string& display) {
    env_.Set("DISPLAY", display).Set("WAYLAND_DISPLAY", std::nullopt).Set("SDL_VIDEODRIVER", "x11");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    platform::PrepareX11Watch();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error_ = SDL_GetError();
      return;
    }
    window_ = SDL_CreateWindow("owner", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    if (!window_) {
      error_ = SDL_GetError();
      return;
    }
    platform::WatchX11Window(window_);
    selection_ = X11PrimarySelection::For(window_);
  }
  ~Owner() {
    selection_.reset();
    if (window_) SDL_DestroyWindow(window_);
    platform::FlushX11Window();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  Owner(const Owner&) = delete;
  Owner& operator=(const Owner&) = delete;

  X11PrimarySelection* operator->() { return selection_.get(); }
  explicit operator bool() const { return selection_ != nullptr; }
  // Why there is no selection.
  const std::string& Error() const { return error_; }

  // Offers `text`; HoldsSource tells while the selection keeps its source.
  bool Offer(const std::string& text) {
    auto selected = std::make_shared<std::string>(text);
    selected_ = selected;
    return selection_->Offer([selected, builds = builds_] {
      ++*builds;
      return std::optional<std::string>(*selected);
    });
  }
  bool HoldsSource() const { return !selected_.expired(); }
  // What the offered selection holds becomes `text`, as an edit under a
  // selection changes it without a new offer.
  void Change(const std::string& text) {
    if (const auto selected = selected_.lock()) *selected = text;
  }
  // The times a text of the selection was built.
  int Builds() const { return *builds_; }

  // The events that came, as the display backend hands them over before
  // the program runs again.
  void Pump() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      if (ev.type != SDL_SYSWMEVENT) continue;
      platform::NoteX11Event(ev.syswm.msg);
      selection_->Note(ev.syswm.msg);
    }
    selection_->EndStalledTransfers();
    selection_->ForgetBuiltText();
  }

 private:
  testing_support::ScopedEnv env_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<X11PrimarySelection> selection_;
  std::weak_ptr<std::string> selected_;
  std::shared_ptr<int> builds_ = std::make_shared<int>(0);
  std::string error_;
};

// Runs the owner's events (and a reader's) until `done`; false when it
// never came (a transfer stalled).
bool RunUntil(Owner& owner, const std::function<bool()>& done, X11Requestor* reader = nullptr) {
  const auto end = std::chrono::steady_clock::now() + testing_support::kHangLimit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    owner.Pump();
    if (reader) reader->Read();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A program of the desktop (xclip) run on the display; one that has not
// ended when the test lets it go is killed, a stopped one too.
class DesktopProgram {
 public:
  DesktopProgram(const Xvfb& x, const std::vector<std::string>& args, const std::string& out)
      : pid_(platform::SpawnProgram(args, {{"DISPLAY=" + x.Name()}, out}).value_or(-1)) {}
  ~DesktopProgram() {
    if (pid_ > 0 && !status_ && ::kill(pid_, SIGKILL) == 0) platform::WaitForProgram(pid_, 10000);
  }
  DesktopProgram(const DesktopProgram&) = delete;
  DesktopProgram& operator=(const DesktopProgram&) = delete;

  bool Started() const { return pid_ > 0; }
  bool Ended() {
    if (pid_ > 0 && !status_) status_ = platform::WaitForProgram(pid_, 0);
    return status_.has_value();
  }
  // Its exit status once it ended.
  std::optional<int> Status() const { return status_; }
  bool Signal(int signal) { return pid_ > 0 && ::kill(pid_, signal) == 0; }

 private:
  pid_t pid_;
  std::optional<int> status_;
};

// A reader of the desktop: `xclip -o` of the primary selection as `target`.
std::vector<std::string> DesktopReader(const std::string& target = "UTF8_STRING") {
  return {"xclip", "-o", "-selection", "primary", "-t", target};
}

// A writer of the desktop: `xclip -i` of a file, which holds the primary
// selection until another program takes it.
std::vector<std::string> DesktopWriter(const std::string& file) {
  return {"xclip", "-quiet", "-i", "-selection", "primary", file};
}

// Whether the files hold the same bytes, as cmp sees them.
bool SameBytes(const std::string& a, const std::string& b) {
  int status = -1;
  testing_support::CommandOutput("cmp -s '" + a + "' '" + b + "'", &status);
  return status == 0;
}

// A text of `size` bytes in Persian and Latin lines, no two alike, so that
// a piece out of place shows.
std::string TextOf(std::size_t size) {
  std::string text;
  for (int line = 0; text.size() < size; ++line) text += "سطر " + std::to_string(line) + " of دانش\n";
  text.resize(size);
  return text;
}

// A text of 5 MB, and a file that holds it for cmp.
struct LongText {
  explicit LongText(const ScratchFolder& folder)
      : text(TextOf(5 * 1024 * 1024)), file(folder.Write("long.txt", text)) {}
  std::string text, file;
};

// Each test has an X server of its own, and skips where the server or a
// tool it runs is missing.
class X11Selection : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xclip", "cmp", "iconv"})
      if (!OnPath(tool)) GTEST_SKIP() << "needs " << tool << " (tools/install-deps.sh)";
    server_.emplace();
    if (server_->Name().empty()) GTEST_SKIP() << "no X server could be started";
  }
  const Xvfb& x() const { return *server_; }

 private:
  std::optional<Xvfb> server_;
};

constexpr std::size_t kPiece = X11PrimarySelection::kLargestPiece;

// A reader may ask for two conversions into two properties of one window:
// each long one goes on and ends by itself, and the owner stops listening
// to the window only when both have ended. Texts of no bytes and of
// exactly a piece go in one property; one byte more goes in pieces.
TEST_F(X11Selection, TransfersIntoOneWindowEndEachOnItsOwn) {
  for (const std::size_t size : {std::size_t{0}, kPiece, kPiece + 1, 2 * kPiece, 3 * kPiece + 5}) {
    SCOPED_TRACE(size);
    Owner owner(x().Name());
    ASSERT_TRUE(owner) << owner.Error();
    const auto reader = X11Requestor::Open(x().Name());
    ASSERT_NE(reader, nullptr);
    const std::string text = TextOf(size);
    ASSERT_TRUE(owner.Offer(text));
    // The second is read only once the first has ended.
    reader->Hold("SECOND", true);
    reader->Ask("UTF8_STRING", "FIRST");
    reader->Ask("UTF8_STRING", "SECOND");
    ASSERT_TRUE(RunUntil(
        owner, [&] { return reader->Of("FIRST").done && reader->Of("SECOND").done == !(size > kPiece); },
        reader.get()));
    owner.Pump();
    if (size > kPiece) {
      EXPECT_TRUE(reader->Watched()) << "the owner no longer listens to the window the second transfer goes to";
    }
    reader->Hold("SECOND", false);
    ASSERT_TRUE(RunUntil(
        owner, [&] { return reader->Of("SECOND").done; }, reader.get()))
        << "the second transfer stalled after " << reader->Of("SECOND").bytes.size() << " bytes";
    for (const char* property : {"FIRST", "SECOND"}) {
      SCOPED_TRACE(property);
      const X11Requestor::Answer& answer = reader->Of(property);
      EXPECT_FALSE(answer.refused);
      EXPECT_EQ(answer.type, "UTF8_STRING");
      EXPECT_EQ(answer.incremental, size > kPiece);
      EXPECT_TRUE(answer.bytes == text) << answer.bytes.size() << " bytes of " << text.size();
    }
    EXPECT_TRUE(RunUntil(owner, [&] { return !reader->Watched(); }))
        << "the owner still listens to the reader's window";
  }
}

// Two desktop readers of a 5 MB selection at once, and a reader of two
// conversions into one window besides: every one gets the whole text.
TEST_F(X11Selection, ReadersOfALongTextAtOnceEachGetItWhole) {
  Owner owner(x().Name());
  ASSERT_TRUE(owner) << owner.Error();
  const ScratchFolder folder;
  const LongText expected(folder);
  const std::string& text = expected.text;
  ASSERT_TRUE(owner.Offer(text));
  const auto reader = X11Requestor::Open(x().Name());
  ASSERT_NE(reader, nullptr);
  // The reader takes the pieces of its second conversion only once the
  // others are done.
  reader->Hold("SECOND", true);
  reader->Ask("UTF8_STRING", "FIRST");
  reader->Ask("UTF8_STRING", "SECOND");
  DesktopProgram first(x(), DesktopReader(), folder / "first.txt"), second(x(), DesktopReader(), folder / "second.txt");
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(second.Started());
  EXPECT_TRUE(RunUntil(
      owner,
      [&] {
        const bool firstEnded = first.Ended(), secondEnded = second.Ended();
        return firstEnded && secondEnded && reader->Of("FIRST").done;
      },
      reader.get()));
  reader->Hold("SECOND", false);
  EXPECT_TRUE(RunUntil(
      owner, [&] { return reader->Of("SECOND").done; }, reader.get()));
  EXPECT_EQ(first.Status(), 0);
  EXPECT_EQ(second.Status(), 0);
  EXPECT_TRUE(SameBytes(expected.file, folder / "first.txt"));
  EXPECT_TRUE(SameBytes(expected.file, folder / "second.txt"));
  EXPECT_TRUE(reader->Of("FIRST").bytes == text);
  EXPECT_TRUE(reader->Of("SECOND").bytes == text);
  EXPECT_TRUE(RunUntil(owner, [&] { return !reader->Watched(); })) << "a transfer to the reader is still under way";
}

// A reader that stops in the middle of a long text (stops reading, is
// killed, or its window goes before the answer) holds nothing of the
// owner's for long, never ends the program, and the next reader gets the
// whole text; the next reader after a killed one has the killed one's
// window id, which the X server gives again.
TEST_F(X11Selection, AReaderThatStopsOrGoesHoldsNothingAndTheNextGetsTheWholeText) {
  enum class Ends { Stopped, Killed, WindowGoneFirst };
  for (const Ends ends : {Ends::Stopped, Ends::Killed, Ends::WindowGoneFirst}) {
    SCOPED_TRACE(static_cast<int>(ends));
    Owner owner(x().Name());
    ASSERT_TRUE(owner) << owner.Error();
    const ScratchFolder folder;
    const LongText expected(folder);
    ASSERT_TRUE(owner.Offer(expected.text));
    const auto reader = X11Requestor::Open(x().Name());
    ASSERT_NE(reader, nullptr);
    reader->Ask("UTF8_STRING", "STOPS");
    if (ends == Ends::WindowGoneFirst) {
      // The request is on its way when the window goes: every answer to it
      // meets a window that is no more. The reader stays connected, so its
      // window's id is given to nobody.
      reader->DestroyWindow();
    } else {
      // A few pieces in (of twenty), then it stops.
      ASSERT_TRUE(RunUntil(
          owner, [&] { return reader->Of("STOPS").pieces >= 3; }, reader.get()));
      reader->Hold("STOPS", true);
      if (ends == Ends::Killed) reader->Disconnect();
    }
    // Another reader meanwhile.
    DesktopProgram next(x(), DesktopReader(), folder / "next.txt");
    ASSERT_TRUE(next.Started());
    EXPECT_TRUE(RunUntil(owner, [&] { return next.Ended(); }));
    EXPECT_EQ(next.Status(), 0);
    EXPECT_TRUE(SameBytes(expected.file, folder / "next.txt"));
    if (ends == Ends::Stopped) {
      // Held until the reader is taken for stopped, then let go.
      owner.Pump();
      EXPECT_TRUE(reader->Watched());
      platform::Clock::Advance(X11PrimarySelection::kStalledAfterMs - 1);
      owner.Pump();
      EXPECT_TRUE(reader->Watched());
      platform::Clock::Advance(1);
      EXPECT_TRUE(RunUntil(owner, [&] { return !reader->Watched(); }))
          << "the stopped reader's transfer was never let go";
    }
    EXPECT_FALSE(platform::X11WindowGone()) << "a reader's window was taken for the program's";
  }
}

// The readers of a select all in a long note, as a desktop has them: two
// that never read, one that stops after the first piece, one whose program
// ends as soon as it asked; then two readers at once. The program answers
// them in turn, and by the time it comes to the one that ended, the X
// server has given that one's window id to a reader that connected since.
// The answer meant for the ended reader must not reach it: that reader
// (xclip) takes any answer for its own, reads a property nobody filled and
// ends with nothing and no error. Round after round, each of the two gets
// the whole text.
TEST_F(X11Selection, AnAnswerForAReaderThatEndedNeverReachesTheReaderThatTookItsWindow) {
  const ScratchFolder folder;
  const std::string text = TextOf(5000009);
  const std::string file = folder.Write("selected.txt", text);
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    Owner owner(x().Name());
    ASSERT_TRUE(owner) << owner.Error();
    ASSERT_TRUE(owner.Offer(text));
    // Connected first, so that the ended reader's connection is the newest.
    const auto watcher = X11Requestor::Open(x().Name());
    ASSERT_NE(watcher, nullptr);
    std::vector<std::unique_ptr<X11Requestor>> readers;
    for (const char* property : {"NEVER", "NEVER", "FIRST", "ENDS"}) {
      readers.push_back(X11Requestor::Open(x().Name()));
      ASSERT_NE(readers.back(), nullptr);
      if (std::string_view(property) == "NEVER") readers.back()->Hold(property, true);
      readers.back()->Ask("UTF8_STRING", property);
      readers.back()->ServerTime();  // the request is in
    }
    X11Requestor& first = *readers[2];
    const unsigned long ended = readers[3]->WindowId();
    readers[3]->Disconnect();
    // The two readers start before the program answers anything.
    DesktopProgram a(x(), DesktopReader(), folder / "a.txt"), b(x(), DesktopReader(), folder / "b.txt");
    ASSERT_TRUE(a.Started());
    ASSERT_TRUE(b.Started());
    const auto end = std::chrono::steady_clock::now() + testing_support::kHangLimit;
    while (!watcher->RootHasWindow(ended) && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(watcher->RootHasWindow(ended)) << "no reader took the window id of the one that ended";

    EXPECT_TRUE(RunUntil(owner, [&] {
      for (const auto& reader : readers)
        if (reader.get() != readers[3].get()) reader->Read();
      if (first.Of("FIRST").pieces >= 1) first.Hold("FIRST", true);
      const bool aEnded = a.Ended(), bEnded = b.Ended();
      return aEnded && bEnded;
    }));
    EXPECT_EQ(a.Status(), 0);
    EXPECT_EQ(b.Status(), 0);
    EXPECT_TRUE(SameBytes(file, folder / "a.txt")) << std::filesystem::file_size(folder / "a.txt") << " bytes";
    EXPECT_TRUE(SameBytes(file, folder / "b.txt")) << std::filesystem::file_size(folder / "b.txt") << " bytes";
    EXPECT_EQ(first.Of("FIRST").pieces, 1);
  }
}

// Ten desktop readers of a 5 MB selection ask at once, all ten requests in
// before the program answers the first, beside a reader that stopped in
// the middle of the text and two that went (one killed in the middle, one
// whose window went before its answer). A reader must get the whole text
// or be refused (xclip ends with an error), never the first piece and then
// nothing; ten are well within the program's bounds, so each gets it
// whole, from one build of the text. The stopped reader is still served
// until the stall limit, then let go.
TEST_F(X11Selection, TenReadersAtOnceBesideStoppedAndGoneOnesEachGetTheWholeText) {
  Owner owner(x().Name());
  ASSERT_TRUE(owner) << owner.Error();
  const ScratchFolder folder;
  const LongText expected(folder);
  ASSERT_TRUE(owner.Offer(expected.text));
  const auto stops = X11Requestor::Open(x().Name()), killed = X11Requestor::Open(x().Name()),
             gone = X11Requestor::Open(x().Name());
  ASSERT_NE(stops, nullptr);
  ASSERT_NE(killed, nullptr);
  ASSERT_NE(gone, nullptr);
  stops->Ask("UTF8_STRING", "STOPS");
  killed->Ask("UTF8_STRING", "KILLED");
  ASSERT_TRUE(RunUntil(
      owner,
      [&] {
        killed->Read();
        return stops->Of("STOPS").pieces >= 3 && killed->Of("KILLED").pieces >= 3;
      },
      stops.get()));
  stops->Hold("STOPS", true);
  killed->Disconnect();
  gone->Ask("UTF8_STRING", "GONE");
  gone->DestroyWindow();

  constexpr int kReaders = 10;
  std::vector<std::unique_ptr<DesktopProgram>> readers;
  for (int i = 0; i < kReaders; ++i) {
    readers.push_back(std::make_unique<DesktopProgram>(x(), DesktopReader(), folder / (std::to_string(i) + ".txt")));
    ASSERT_TRUE(readers.back()->Started());
  }
  // The gone reader's request waits too.
  const auto end = std::chrono::steady_clock::now() + testing_support::kHangLimit;
  while (platformtest::WaitingSelectionRequests() < kReaders + 1 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(platformtest::WaitingSelectionRequests(), kReaders + 1);
  const int builds = owner.Builds();

  EXPECT_TRUE(RunUntil(owner, [&] {
    return std::count_if(readers.begin(), readers.end(), [](const auto& r) { return r->Ended(); }) == kReaders;
  })) << "a reader never ended";
  int whole = 0;
  for (int i = 0; i < kReaders; ++i) {
    SCOPED_TRACE(i);
    const std::string file = folder / (std::to_string(i) + ".txt");
    // Refused, it says so; served, it has every byte.
    if (readers[i]->Status() == 0) {
      EXPECT_TRUE(SameBytes(expected.file, file)) << std::filesystem::file_size(file) << " bytes";
      ++whole;
    } else {
      EXPECT_TRUE(readers[i]->Status().has_value()) << "it never ended";
    }
  }
  EXPECT_EQ(whole, kReaders);
  EXPECT_EQ(owner.Builds() - builds, 1) << "the readers that asked together had the text built for each";
  owner.Pump();
  EXPECT_TRUE(stops->Watched()) << "the stopped reader was let go before the stall limit";
  platform::Clock::Advance(X11PrimarySelection::kStalledAfterMs);
  EXPECT_TRUE(RunUntil(owner, [&] { return !stops->Watched(); })) << "the stopped reader was never let go";
  EXPECT_FALSE(platform::X11WindowGone());
}

// A reader that took its piece while the program was busy (building the
// text for another reader, a long edit) asked for the next one in time,
// though the program sees its request only once it looks at its events
// again: past the stall limit by then, it still gets the rest. The display
// backend looks for stalled readers as soon as events come, before it
// hands them over.
TEST_F(X11Selection, AReaderWhoseRequestWaitsWhileTheProgramIsBusyIsNotStalled) {
  Owner owner(x().Name());
  ASSERT_TRUE(owner) << owner.Error();
  const auto reader = X11Requestor::Open(x().Name());
  ASSERT_NE(reader, nullptr);
  const std::string text = TextOf(3 * kPiece);
  ASSERT_TRUE(owner.Offer(text));
  reader->Ask("UTF8_STRING", "WAITS");
  // Ends once the reader took the first piece: the owner has not seen it.
  ASSERT_TRUE(RunUntil(
      owner, [&] { return reader->Of("WAITS").pieces >= 1; }, reader.get()));
  reader->ServerTime();  // its request is in
  platform::Clock::Advance(X11PrimarySelection::kStalledAfterMs);
  owner->EndStalledTransfers();
  EXPECT_TRUE(RunUntil(
      owner, [&] { return reader->Of("WAITS").done; }, reader.get()))
      << "the transfer ended after " << reader->Of("WAITS").pieces << " pieces";
  EXPECT_TRUE(reader->Of("WAITS").bytes == text);
}

// Asks for the selection into `property` of `reader`, which leaves its
// pieces unread, and runs the owner until the answer begins.
const X11Requestor::Answer& AskHeld(Owner& owner, X11Requestor& reader, const std::string& property) {
  reader.Hold(property, true);
  reader.Ask("UTF8_STRING", property);
  EXPECT_TRUE(RunUntil(
      owner, [&] { return reader.Of(property).incremental || reader.Of(property).done; }, &reader))
      << property;
  return reader.Of(property);
}

// Readers that never read hold their places up to the most transfers at
// once; one more is refused before anything of it is sent (xclip says so
// and fails), and every transfer under way goes on. A reader that went frees its place at once,
// those that stalled free theirs after the stall limit, and a transfer let
// go then sends nothing more.
TEST_F(X11Selection, ARequestPastTheMostTransfersIsRefusedBeforeItBegins) {
  Owner owner(x().Name());
  ASSERT_TRUE(owner) << owner.Error();
  const auto reader = X11Requestor::Open(x().Name()), gone = X11Requestor::Open(x().Name());
  ASSERT_NE(reader, nullptr);
  ASSERT_NE(gone, nullptr);
  const std::string text = TextOf(2 * kPiece);
  ASSERT_TRUE(owner.Offer(text));
  EXPECT_TRUE(AskHeld(owner, *gone, "GONE").incremental);
  const std::size_t most = X11PrimarySelection::kMostTransfers;
  for (std::size_t i = 0; i + 1 < most; ++i)
    EXPECT_TRUE(AskHeld(owner, *reader, "P" + std::to_string(i)).incremental) << i;
  const X11Requestor::Answer& over = AskHeld(owner, *reader, "OVER");
  EXPECT_TRUE(over.refused);
  EXPECT_FALSE(over.incremental);
  // A reader of the desktop says that it got nothing.
  const ScratchFolder folder;
  DesktopProgram refused(x(), DesktopReader(), folder / "refused.txt");
  ASSERT_TRUE(refused.Started());
  EXPECT_TRUE(RunUntil(owner, [&] { return refused.Ended(); }));
  EXPECT_NE(refused.Status(), 0);
  EXPECT_NE(ScratchFolder::Read(folder / "refused.txt").find("not available"), std::string::npos)
      << ScratchFolder::Read(folder / "refused.txt");

  const unsigned long goneWindow = gone->WindowId();
  gone->Disconnect();
  const auto end = std::chrono::steady_clock::now() + testing_support::kHangLimit;
  while (reader->RootHasWindow(goneWindow) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(AskHeld(owner, *reader, "AFTER_GONE").incremental) << "the gone reader still holds its place";
  EXPECT_TRUE(AskHeld(owner, *reader, "OVER_AGAIN").refused);
  // The one asked first, read now, is whole.
  reader->Hold("P0", false);
  EXPECT_TRUE(RunUntil(
      owner, [&] { return reader->Of("P0").done; }, reader.get()));
  EXPECT_TRUE(reader->Of("P0").bytes == text);

  platform::Clock::Advance(X11PrimarySelection::kStalledAfterMs);
  owner.Pump();
  const X11Requestor::Answer& late = AskHeld(owner, *reader, "LATE");
  EXPECT_TRUE(late.incremental) << "the stalled readers still hold their places";
  for (std::size_t i = 1; i + 1 < most; ++i) reader->Hold("P" + std::to_string(i), false);
  reader->Hold("AFTER_GONE", false);
  reader->Hold("LATE", false);
  ASSERT_TRUE(RunUntil(
      owner, [&] { return reader->Of("LATE").done; }, reader.get()));
  EXPECT_TRUE(reader->Of("LATE").bytes == text);
  // The stalled ones' first piece, read now, asks for a second that never
  // comes.
  for (int turn = 0; turn < 3; ++turn) {
    reader->ServerTime();
    owner.Pump();
    reader->Read();
  }
  for (std::size_t i = 1; i + 1 < most; ++i) {
    const X11Requestor::Answer& answer = reader->Of("P" + std::to_string(i));
    EXPECT_FALSE(answer.done) << i;
    EXPECT_EQ(answer.pieces, 1) << i;
  }
  EXPECT_TRUE(RunUntil(owner, [&] { return !reader->Watched(); })) << "a transfer to the reader is still under way";
}

// The readers of one selection share its text, and the transfers under way
// hold the texts of no more than the most selections at once (a selection
// given up still goes to the readers it was on its way to): a reader of
// one more is refused, a reader of a text already held is not, each reader
// let in gets its own selection's text whole, and once they are done a
// new text is taken again.
TEST_F(X11Selection, TransfersHoldTheTextsOfABoundedNumberOfSelections) {
  Owner owner(x().Name());
  ASSERT_TRUE(owner) << owner.Error();
  const auto reader = X11Requestor::Open(x().Name());
  ASSERT_NE(reader, nullptr);
  const std::size_t most = X11PrimarySelection::kMostTexts;
  std::vector<std::string> texts;
  for (std::size_t i = 0; i <= most; ++i) texts.push_back(TextOf(2 * kPiece + i));
  // Two readers of each selection, the second sharing the first's text.
  for (std::size_t i = 0; i < most; ++i) {
    ASSERT_TRUE(owner.Offer(texts[i]));
    for (const char* second : {"", "+"})
      EXPECT_TRUE(AskHeld(owner, *reader, "T" + std::to_string(i) + second).incremental) << i << second;
  }
  ASSERT_TRUE(owner.Offer(texts[most]));
  EXPECT_TRUE(AskHeld(owner, *reader, "ONE_MORE").refused);
  // Selected again, the first text is one held.
  ASSERT_TRUE(owner.Offer(texts[0]));
  EXPECT_TRUE(AskHeld(owner, *reader, "AGAIN").incremental);

  for (std::size_t i = 0; i < most; ++i)
    for (const char* second : {"", "+"}) reader->Hold("T" + std::to_string(i) + second, false);
  reader->Hold("AGAIN", false);
  ASSERT_TRUE(RunUntil(
      owner, [&] { return !reader->Watched(); }, reader.get()))
      << "a transfer to the reader is still under way";
  for (std::size_t i = 0; i < most; ++i)
    for (const char* second : {"", "+"}) {
      const X11Requestor::Answer& answer = reader->Of("T" + std::to_string(i) + second);
      EXPECT_TRUE(answer.done && answer.bytes == texts[i]) << i << second << ": " << answer.bytes.size() << " bytes";
    }
  EXPECT_TRUE(reader->Of("AGAIN").bytes == texts[0]);
  ASSERT_TRUE(owner.Offer(texts[most]));
  reader->Ask("UTF8_STRING", "LATER");
  ASSERT_TRUE(RunUntil(
      owner, [&] { return reader->Of("LATER").done; }, reader.get()));
  EXPECT_TRUE(reader->Of("LATER").bytes == texts[most]);
}

// The text built for a request serves only those answered before the
// program runs again: then an edit may change what the same selection
// holds, and a reader that asks after it gets the text as it is then,
// while a transfer begun before goes on with the text it had.
TEST_F(X11Selection, AReaderAfterTheProgramRanGetsTheTextAsSelectedThen) {
  Owner owner(x().Name());
  ASSERT_TRUE(owner) << owner.Error();
  const auto reader = X11Requestor::Open(x().Name());
  ASSERT_NE(reader, nullptr);
  const std::string before = TextOf(2 * kPiece), after = TextOf(3 * kPiece);
  ASSERT_TRUE(owner.Offer(before));
  EXPECT_TRUE(AskHeld(owner, *reader, "BEFORE").incremental);
  owner.Change(after);
  reader->Ask("UTF8_STRING", "AFTER");
  reader->Hold("BEFORE", false);
  ASSERT_TRUE(RunUntil(
      owner, [&] { return reader->Of("BEFORE").done && reader->Of("AFTER").done; }, reader.get()));
  EXPECT_TRUE(reader->Of("BEFORE").bytes == before) << reader->Of("BEFORE").bytes.size() << " bytes";
  EXPECT_TRUE(reader->Of("AFTER").bytes == after) << reader->Of("AFTER").bytes.size() << " bytes";
}

// Another program that takes the selection (xclip -i) is noticed: the
// program lets its source go, and the text read is the other program's
// until the program selects again; a transfer under way still ends whole. A loss noticed only after the program
// took the selection back is no loss.
TEST_F(X11Selection, AnotherProgramTakingTheSelectionIsNoticed) {
  Owner owner(x().Name());
  ASSERT_TRUE(owner) << owner.Error();
  const ScratchFolder folder;
  const std::string theirs = folder.Write("theirs.txt", "their words");
  // What a reader gets now; nullopt when it failed.
  const auto read = [&]() -> std::optional<std::string> {
    DesktopProgram reader(x(), DesktopReader(), folder / "read.txt");
    if (!reader.Started() || !RunUntil(owner, [&] { return reader.Ended(); }) || reader.Status() != 0)
      return std::nullopt;
    return ScratchFolder::Read(folder / "read.txt");
  };
  const LongText selected(folder);
  ASSERT_TRUE(owner.Offer(selected.text));
  EXPECT_TRUE(read() == selected.text) << "the long text did not come whole";
  // A long transfer begun before the loss goes on to its end.
  const auto slow = X11Requestor::Open(x().Name());
  ASSERT_NE(slow, nullptr);
  slow->Hold("SLOW", true);
  slow->Ask("UTF8_STRING", "SLOW");
  ASSERT_TRUE(RunUntil(
      owner, [&] { return slow->Of("SLOW").incremental; }, slow.get()));

  std::optional<DesktopProgram> writer;
  writer.emplace(x(), DesktopWriter(theirs), folder / "writer.txt");
  ASSERT_TRUE(writer->Started());
  EXPECT_TRUE(RunUntil(owner, [&] { return !owner.HoldsSource(); })) << "the text of a selection lost is still held";
  EXPECT_EQ(read(), "their words");
  slow->Hold("SLOW", false);
  EXPECT_TRUE(RunUntil(
      owner, [&] { return slow->Of("SLOW").done; }, slow.get()));
  EXPECT_TRUE(slow->Of("SLOW").bytes == selected.text);
  // Selecting again takes it back; the other program, which lost it, ends.
  EXPECT_TRUE(owner.Offer("our words again"));
  EXPECT_TRUE(RunUntil(owner, [&] { return writer->Ended(); }));
  EXPECT_EQ(read(), "our words again");

  // The other program takes it, and the program takes it back before it
  // looked at its events: the loss it then reads is an old one.
  const auto watcher = X11Requestor::Open(x().Name());
  ASSERT_NE(watcher, nullptr);
  const unsigned long ours = watcher->SelectionOwner();
  writer.emplace(x(), DesktopWriter(theirs), folder / "writer.txt");
  ASSERT_TRUE(writer->Started());
  const auto end = std::chrono::steady_clock::now() + testing_support::kHangLimit;
  while (watcher->SelectionOwner() == ours && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_NE(watcher->SelectionOwner(), ours);
  EXPECT_TRUE(owner.Offer("our last words"));
  EXPECT_TRUE(RunUntil(owner, [&] { return writer->Ended(); }));
  owner.Pump();
  EXPECT_TRUE(owner.HoldsSource());
  EXPECT_EQ(watcher->SelectionOwner(), ours);
  EXPECT_EQ(read(), "our last words");
}

// The targets TARGETS lists are each answered; TIMESTAMP is the time the
// program took the selection, and a request from before then is refused,
// as is a target not listed. STRING is Latin-1 (iconv reads it back), with
// '?' for what Latin-1 lacks.
TEST_F(X11Selection, RequestsAreAnsweredByTargetAndTime) {
  Owner owner(x().Name());
  ASSERT_TRUE(owner) << owner.Error();
  const auto reader = X11Requestor::Open(x().Name());
  ASSERT_NE(reader, nullptr);
  const unsigned long before = reader->ServerTime();
  const std::string text = "café دانش";
  ASSERT_TRUE(owner.Offer(text));
  const auto answer = [&](const std::string& target, unsigned long time = 0) {
    reader->Ask(target, "ANSWER", time);
    EXPECT_TRUE(RunUntil(
        owner, [&] { return reader->Of("ANSWER").done; }, reader.get()))
        << target;
    return reader->Of("ANSWER");
  };

  const X11Requestor::Answer targets = answer("TARGETS");
  ASSERT_FALSE(targets.refused);
  EXPECT_EQ(targets.type, "ATOM");
  std::vector<std::string> names;
  for (const unsigned long atom : targets.items) names.push_back(reader->NameOf(atom));
  EXPECT_EQ(names, (std::vector<std::string>{"TARGETS", "TIMESTAMP", "UTF8_STRING", "STRING", "TEXT"}));
  for (const std::string& name : names) EXPECT_FALSE(answer(name).refused) << name;

  const X11Requestor::Answer stamp = answer("TIMESTAMP");
  ASSERT_EQ(stamp.items.size(), 1u);
  EXPECT_EQ(stamp.type, "INTEGER");
  const unsigned long owned = stamp.items[0];
  EXPECT_GE(owned, before);
  EXPECT_TRUE(answer("UTF8_STRING", before - 1).refused) << "a request from before the selection was taken";
  EXPECT_EQ(answer("UTF8_STRING", owned).bytes, text);
  EXPECT_EQ(answer("TEXT").bytes, text);
  EXPECT_TRUE(answer("MULTIPLE").refused);
  EXPECT_TRUE(answer("image/png").refused);

  const ScratchFolder folder;
  DesktopProgram latin(x(), DesktopReader("STRING"), folder / "latin1.txt");
  ASSERT_TRUE(RunUntil(owner, [&] { return latin.Ended(); }));
  EXPECT_EQ(latin.Status(), 0);
  EXPECT_EQ(testing_support::CommandOutput("iconv -f ISO-8859-1 -t UTF-8 '" + folder / "latin1.txt" + "'"),
            "café ????");
}

}  // namespace
