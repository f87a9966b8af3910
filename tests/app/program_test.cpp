// The program as a user runs it: its window on a real (virtual) X display,
// one copy per user, how it finds its library, and its headless runs.
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "controls/kxtree.h"
#include "edit/editor/corenotesconverter.h"
#include "edit/editor/keptcopy.h"
#include "convert/glyphtext_test_helpers.h"
#include "foundation/language.h"
#include "platform/desktoprequests.h"
#include "windowmanager.h"
#include "platform/iconvjudge.h"
#include "platform/instancelock.h"
#include "pages/notepad/keptnotesstore.h"
#include "platform/spawn.h"
#include "shell/kxtaveldlg.h"
#include "shell/notesrecovery.h"
#include "skins/skinregistry.h"
#include "support/attributes.h"
#include "support/commandoutput.h"
#include "support/copiedtext.h"
#include "support/hexbytes.h"
#include "support/xvfbserver.h"

namespace {

using platform::SpawnOptions;
using platform::SpawnProgram;
using platform::WaitForProgram;
using testing_support::OnPath;

// The exit status, or -1 when the program has not ended within `seconds`.
int WaitFor(pid_t pid, int seconds) { return WaitForProgram(pid, seconds * 1000).value_or(-1); }

// Starts a program; -1 when it cannot be started.
pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& out) {
  return SpawnProgram(args, SpawnOptions{env, out}).value_or(-1);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The notes a kept copy holds, in the plain form a copy of glyphs alone
// held them in; what no copy could be read from says so.
std::string KeptNotes(const std::filesystem::path& path) {
  edit::CoreNotesConverter converter;
  edit::NotesFormat plain{edit::kPlainCode, false, false, true};
  plain.ownCopy = true;
  const edit::KeptCopy copy = edit::ReadKeptCopyFile(path.string(), plain, converter);
  if (copy.status != edit::NotesFileStatus::Ok) return "(no kept copy)";
  return edit::EncodeNotes(copy.text, plain, converter).value_or("(not encoded)");
}

std::filesystem::path Scratch(const std::string& name) {
  auto p = std::filesystem::temp_directory_path() / ("tavelon-app-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(p);
  return p;
}

// A user of the program's own: profile, research folder and lock live in
// the scratch folder, so that tests running at once never meet.
std::vector<std::string> UserOf(const std::filesystem::path& dir) {
  return {"XDG_CONFIG_HOME=" + (dir / "config").string(), "XDG_DATA_HOME=" + (dir / "data").string(),
          "XDG_STATE_HOME=" + (dir / "state").string(), "XDG_RUNTIME_DIR=" + dir.string(),
          "TAVELON_LIBRARY=" TAVELON_LIBRARY_DIR};
}

std::vector<std::string> With(std::vector<std::string> env, const std::string& more) {
  env.insert(env.begin(), more);
  return env;
}

bool HaveXvfb() { return OnPath("Xvfb") && OnPath("xdotool") && OnPath("xdpyinfo"); }

// A virtual X display of its own for the test.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::string& size = "1280x1024") : server_(size) {
    // Ready once a client can query it.
    for (int i = 0; i < 100 && !server_.Name().empty(); ++i) {
      const pid_t probe = Start({"xdpyinfo", "-display", server_.Name()}, {}, "/dev/null");
      if (probe > 0 && WaitFor(probe, 5) == 0) {
        ready_ = true;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  const std::string& Name() const { return server_.Name(); }
  // Whether a client could reach the display.
  bool Ready() const { return ready_; }

 private:
  testing_support::XvfbServer server_;
  bool ready_ = false;
};

// Runs xdotool on the display; its exit status.
int XDoTool(const VirtualDisplay& display, const std::vector<std::string>& args, const std::filesystem::path& dir) {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  const pid_t tool = Start(argv, {"DISPLAY=" + display.Name()}, (dir / "xdotool.txt").string());
  return tool > 0 ? WaitFor(tool, 20) : -1;
}

// Waits for a started program to end: its exit status, or -1 when it has
// not ended within `seconds`, and then it is killed, so that no test leaves
// it running.
int WaitOrKill(pid_t pid, int seconds) {
  const int status = WaitFor(pid, seconds);
  if (status < 0) ::kill(pid, SIGKILL), WaitFor(pid, 5);
  return status;
}

// Takes the keyboard for the program's window (there is no window manager
// to give it); a busy display may refuse the first tries.
void FocusProgram(const VirtualDisplay& display, const std::filesystem::path& dir) {
  int focused = -1;
  for (int i = 0; i < 20 && focused != 0; ++i) {
    focused = XDoTool(display, {"search", "--name", "^Tavelon$", "windowfocus", "--sync"}, dir);
    if (focused != 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_EQ(focused, 0) << ReadAll((dir / "xdotool.txt").string());
}

// Keys typed over the splash are not the launcher's: waits for the
// start-up, which makes the research folder on its way, then takes the
// keyboard.
void AwaitStartUp(const VirtualDisplay& display, const std::filesystem::path& dir) {
  const auto research = dir / "data/Zendar/ReSearch/Tavelon";
  for (int i = 0; i < 400 && !std::filesystem::exists(research); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  ASSERT_NO_FATAL_FAILURE(FocusProgram(display, dir));
}

// The program run by a plain user. Root writes in any folder whatever its
// mode, so a test of a folder the user may not write in runs the program
// as a user id of its own (setpriv), the test's folder given to it; a test
// that is not root's runs it as itself.
class PlainUser {
 public:
  // `groups`: the user's groups beside its own (none by default).
  explicit PlainUser(std::vector<gid_t> groups = {}) : groups_(std::move(groups)) {
    if (::geteuid() != 0) {
      ready_ = true;
      return;
    }
    if (!OnPath("setpriv")) return;
    for (uid_t id = 47000; id < 47100 && !ready_; ++id)
      if (!::getpwuid(id) && !::getgrgid(id)) uid_ = id, ready_ = true;
  }
  // Whether the program can be run so; when not, why.
  bool Ready() const { return ready_; }
  static const char* WhyNot() { return "root needs setpriv (util-linux) to run the program as a user"; }
  // What runs `args` as the user.
  std::vector<std::string> Command(const std::vector<std::string>& args) const {
    if (uid_ == 0) return args;
    const std::string id = std::to_string(uid_);
    std::string groups;
    for (const gid_t group : groups_) groups += (groups.empty() ? "" : ",") + std::to_string(group);
    std::vector<std::string> command = {"setpriv", "--reuid=" + id, "--regid=" + id,
                                        groups.empty() ? "--clear-groups" : "--groups=" + groups, "--"};
    command.insert(command.end(), args.begin(), args.end());
    return command;
  }
  // What `check` answers when the user asks it (in a child process of the
  // user's: a lock file of the user's is not another user's to look at).
  bool Asks(const std::function<bool()>& check) const {
    if (uid_ == 0) return check();
    const pid_t child = ::fork();
    if (child == 0) {
      if (::setgroups(groups_.size(), groups_.data()) != 0 || ::setresgid(uid_, uid_, uid_) != 0 ||
          ::setresuid(uid_, uid_, uid_) != 0)
        ::_exit(2);
      ::_exit(check() ? 0 : 1);
    }
    return child > 0 && WaitFor(child, 20) == 0;
  }
  // Gives `dir`, and all it holds, to the user.
  void Own(const std::filesystem::path& dir) const {
    if (uid_ == 0) return;
    ASSERT_EQ(::lchown(dir.c_str(), uid_, uid_), 0);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
      ASSERT_EQ(::lchown(entry.path().c_str(), uid_, uid_), 0) << entry.path();
  }

  // The user's id (0 when the test is not root's and runs it as itself).
  uid_t Id() const { return uid_; }

 private:
  std::vector<gid_t> groups_;
  uid_t uid_ = 0;
  bool ready_ = false;
};

// The desktop program in `language` on the display, as the user of `dir`
// (with `environment` besides; run by `user` when given): its window up,
// its research folder made, and the keyboard its.
void StartOnDisplay(const VirtualDisplay& display, const std::filesystem::path& dir, pid_t& program,
                    const std::string& language = "fa", const std::vector<std::string>& environment = {},
                    const PlainUser* user = nullptr) {
  std::vector<std::string> env = UserOf(dir);
  for (const std::string& more : environment) env = With(env, more);
  // A home of the user's own, not the test's.
  if (user) env = With(env, "HOME=" + dir.string());
  const std::vector<std::string> args = {TAVELON_BINARY, "--lang", language};
  program =
      Start(user ? user->Command(args) : args, With(env, "DISPLAY=" + display.Name()), (dir / "out.txt").string());
  ASSERT_GT(program, 0);
  ASSERT_EQ(XDoTool(display, {"search", "--sync", "--name", "^Tavelon$"}, dir), 0);
  ASSERT_NO_FATAL_FAILURE(AwaitStartUp(display, dir));
}

// Closes the program's window: it ends, and well.
void CloseProgram(const VirtualDisplay& display, const std::filesystem::path& dir, pid_t program) {
  EXPECT_EQ(XDoTool(display, {"search", "--name", "^Tavelon$", "windowclose"}, dir), 0);
  EXPECT_EQ(WaitOrKill(program, 20), 0) << ReadAll((dir / "out.txt").string());
}

// What another program reads from the desktop's clipboard (or from another
// of its selections: "primary", what a middle click pastes), read again for
// a while until it is `expected` (the copy may not have landed yet).
// An empty `expected` waits for any text.
std::string DesktopClipboard(const VirtualDisplay& display, const std::filesystem::path& dir,
                             const std::string& expected, const std::string& selection = "clipboard") {
  const auto copied = dir / "clipboard.txt";
  std::string text;
  for (int i = 0; i < 50 && (expected.empty() ? text.empty() : text != expected); ++i) {
    const pid_t reader =
        Start({"xclip", "-o", "-selection", selection}, {"DISPLAY=" + display.Name()}, copied.string());
    if (reader < 0) return {};
    const int status = WaitOrKill(reader, 10);
    // xclip's own complaint (nothing offered yet) is not a copy.
    text = status == 0 ? ReadAll(copied.string()) : std::string();
    if (expected.empty() ? text.empty() : text != expected) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return text;
}

// The program's window id on the display, as xdotool finds it; 0 when none.
unsigned long ProgramWindow(const VirtualDisplay& display, const std::filesystem::path& dir) {
  const pid_t tool =
      Start({"xdotool", "search", "--name", "^Tavelon$"}, {"DISPLAY=" + display.Name()}, (dir / "window.txt").string());
  if (tool < 0 || WaitFor(tool, 20) != 0) return 0;
  return std::strtoul(ReadAll((dir / "window.txt").string()).c_str(), nullptr, 10);
}

// What a window manager sends when its close button is pressed.
bool AskToClose(const VirtualDisplay& display, const std::filesystem::path& dir) {
  return apptest::SendCloseRequest(display.Name(), ProgramWindow(display, dir));
}

// How many pixels differ between two pictures of the window (all of them
// when their sizes differ).
std::size_t PixelsChanged(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size()) / 4;
  std::size_t changed = 0;
  for (std::size_t i = 0; i + 4 <= a.size(); i += 4) changed += std::memcmp(a.data() + i, b.data() + i, 4) != 0;
  return changed;
}

// More changed pixels than a blinking caret or a line of typing makes: a
// box or a dialog came or went.
constexpr std::size_t kBoxPixels = 20000;

// The window's picture once it holds still: two looks 100 ms apart that
// differ by less than a box.
std::string SteadyPicture(const VirtualDisplay& display, const std::filesystem::path& dir) {
  const unsigned long window = ProgramWindow(display, dir);
  std::string last = apptest::WindowPixels(display.Name(), window);
  for (int i = 0; i < 50; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::string now = apptest::WindowPixels(display.Name(), window);
    if (PixelsChanged(last, now) < kBoxPixels) return now;
    last = std::move(now);
  }
  return last;
}

// Waits until the window shows a box or a dialog more or less than
// `picture` did (`away`: until it differs by a box; else until it is
// `picture` again); false when that did not come within ten seconds.
bool AwaitPicture(const VirtualDisplay& display, const std::filesystem::path& dir, const std::string& picture,
                  bool away) {
  const unsigned long window = ProgramWindow(display, dir);
  for (int i = 0; i < 100; ++i) {
    if ((PixelsChanged(picture, apptest::WindowPixels(display.Name(), window)) >= kBoxPixels) == away) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// Sends `keys`, which open or close a screen, and waits for the window to
// change by a box: a minute at most, for a machine busy enough to take
// that long over building a screen. False when it did not change.
bool KeysChangeThePicture(const VirtualDisplay& display, const std::filesystem::path& dir,
                          const std::vector<std::string>& keys) {
  const std::string before = SteadyPicture(display, dir);
  std::vector<std::string> command = {"key"};
  command.insert(command.end(), keys.begin(), keys.end());
  if (XDoTool(display, command, dir) != 0) return false;
  for (int i = 0; i < 6; ++i)
    if (AwaitPicture(display, dir, before, true)) return true;
  return false;
}

// Sends `keys`, which open a screen, a page or a box, and returns the
// window's picture once it has changed by a box and holds still again. A
// busy machine may draw the change well after the keys were sent, and a
// picture taken before then is of the screen the keys left.
std::string PictureAfterKeys(const VirtualDisplay& display, const std::filesystem::path& dir,
                             const std::vector<std::string>& keys) {
  EXPECT_TRUE(KeysChangeThePicture(display, dir, keys)) << "the keys changed nothing";
  return SteadyPicture(display, dir);
}

// Opens the library's page host with L, then its page `pageKey` (Alt+1 to
// Alt+5). Keys sent while the host is still coming up may reach the screen
// it replaces, so the page's key waits until the host has settled; keys
// after it are the host's, in order. The host opens on the page a run that
// ended well left it on, so the page's key may change nothing.
void OpenPage(const VirtualDisplay& display, const std::filesystem::path& dir, const std::string& pageKey) {
  PictureAfterKeys(display, dir, {"l"});
  ASSERT_EQ(XDoTool(display, {"key", pageKey}, dir), 0);
  SteadyPicture(display, dir);
}

// Opens the profile's book with L and clicks its text, which gives the
// text the keyboard. On a busy machine the page may come up well after the
// key: a click sent at once would fall on the screen L left.
void OpenBookText(const VirtualDisplay& display, const std::filesystem::path& dir) {
  PictureAfterKeys(display, dir, {"l"});
  ASSERT_EQ(XDoTool(display, {"mousemove", "690", "421", "click", "1"}, dir), 0);
}

TEST(Program, AWindowDestroyedByAnotherProgramEndsItAsACloseDoes) {
  if (!HaveXvfb()) GTEST_SKIP() << "needs Xvfb, xdpyinfo and xdotool (tools/install-deps.sh)";
  VirtualDisplay display;
  const auto dir = Scratch("close");
  const pid_t program =
      Start({TAVELON_BINARY}, With(UserOf(dir), "DISPLAY=" + display.Name()), (dir / "out.txt").string());
  ASSERT_GT(program, 0);
  EXPECT_EQ(XDoTool(display, {"search", "--sync", "--name", "^Tavelon$", "windowclose"}, dir), 0);
  EXPECT_EQ(WaitOrKill(program, 20), 0) << ReadAll((dir / "out.txt").string());
  std::filesystem::remove_all(dir);
}

TEST(Program, TheRealWindowTakesKeysAndASecondCopyIsRefusedWhileItRuns) {
  if (!HaveXvfb()) GTEST_SKIP() << "needs Xvfb, xdpyinfo and xdotool (tools/install-deps.sh)";
  VirtualDisplay display;
  const auto dir = Scratch("single");
  const auto user = UserOf(dir);
  const pid_t first =
      Start({TAVELON_BINARY, "--lang", "en"}, With(user, "DISPLAY=" + display.Name()), (dir / "first.txt").string());
  ASSERT_GT(first, 0);
  ASSERT_EQ(XDoTool(display, {"search", "--sync", "--name", "^Tavelon$"}, dir), 0);
  // The window covers the display.
  const pid_t geometry = Start({"xdotool", "search", "--name", "^Tavelon$", "getwindowgeometry"},
                               {"DISPLAY=" + display.Name()}, (dir / "geometry.txt").string());
  ASSERT_EQ(WaitFor(geometry, 20), 0);
  EXPECT_NE(ReadAll((dir / "geometry.txt").string()).find("Geometry: 1280x1024"), std::string::npos)
      << ReadAll((dir / "geometry.txt").string());

  // A second start on the desktop ends at once with a line and a status,
  // even with a runtime folder of its own: the lock lies beside the profile.
  const pid_t second = Start(
      {TAVELON_BINARY}, With(With(user, "DISPLAY=" + display.Name()), "XDG_RUNTIME_DIR=" + (dir / "data").string()),
      (dir / "second.txt").string());
  ASSERT_GT(second, 0);
  EXPECT_EQ(WaitOrKill(second, 20), 3);
  EXPECT_NE(ReadAll((dir / "second.txt").string()).find("already running"), std::string::npos);
  // A headless run goes on beside it.
  const pid_t picture =
      Start({TAVELON_BINARY, "--screenshot", (dir / "picture.png").string()}, user, (dir / "picture.txt").string());
  ASSERT_GT(picture, 0);
  EXPECT_EQ(WaitFor(picture, 60), 0) << ReadAll((dir / "picture.txt").string());
  EXPECT_TRUE(std::filesystem::exists(dir / "picture.png"));

  ASSERT_NO_FATAL_FAILURE(AwaitStartUp(display, dir));
  ASSERT_TRUE(std::filesystem::exists(dir / "data/Zendar/ReSearch/Tavelon"));
  // L opens the library, Alt+2 its search page, Escape returns, Alt+X
  // ends the program.
  EXPECT_EQ(XDoTool(display, {"key", "l", "alt+2", "Escape", "alt+x"}, dir), 0)
      << ReadAll((dir / "xdotool.txt").string());
  EXPECT_EQ(WaitOrKill(first, 20), 0) << ReadAll((dir / "first.txt").string());
  const std::string profile = ReadAll((dir / "config/Zendar/Tavelon.profile").string());
  EXPECT_NE(profile.find("[TabBas]\nCurPage=int:1"), std::string::npos) << profile;
  std::filesystem::remove_all(dir);
}

// On a desktop narrower than 800 pixels the program does not run: its
// window fits the desktop (its buttons never run off it) and, once the
// start-up is done, says so in a box whose one button ends it, with the
// status of a start that failed, as whatever started it needs to know.
TEST(Program, ADesktopNarrowerThan800IsRefusedInABoxThatFitsIt) {
  if (!HaveXvfb()) GTEST_SKIP() << "needs Xvfb, xdpyinfo and xdotool (tools/install-deps.sh)";
  for (const std::string size : {"640x480", "799x600"}) {
    SCOPED_TRACE(size);
    VirtualDisplay display(size);
    if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
    const auto dir = Scratch("narrow");
    // The start-up runs whole (it makes the research folder) before the
    // refusal.
    pid_t program = -1;
    ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program, "en"));
    // The window may be mapped before it takes the desktop's size.
    std::string geometry;
    for (int i = 0; i < 50 && geometry.find("Geometry: " + size) == std::string::npos; ++i) {
      if (i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const pid_t reader = Start({"xdotool", "search", "--name", "^Tavelon$", "getwindowgeometry"},
                                 {"DISPLAY=" + display.Name()}, (dir / "geometry.txt").string());
      ASSERT_EQ(WaitFor(reader, 20), 0);
      geometry = ReadAll((dir / "geometry.txt").string());
    }
    EXPECT_NE(geometry.find("Geometry: " + size), std::string::npos) << geometry;
    // Enter takes the box's one button. A busy machine may show the box a
    // while after the research folder is made: Enter again until the box
    // has taken it.
    int status = -1;
    for (int i = 0; i < 20 && status < 0; ++i) {
      EXPECT_EQ(XDoTool(display, {"key", "Return"}, dir), 0);
      status = i < 19 ? WaitFor(program, 1) : WaitOrKill(program, 1);
    }
    EXPECT_GE(status, 0) << "the program went on past the refusal\n" << ReadAll((dir / "out.txt").string());
    EXPECT_EQ(status, 1) << "a refused start ends as a failed one\n" << ReadAll((dir / "out.txt").string());
    std::filesystem::remove_all(dir);
  }
}

TEST(Program, ACopyPutsTheBooksOwnTextOnTheDesktopsClipboard) {
  if (!HaveXvfb() || !OnPath("xclip"))
    GTEST_SKIP() << "needs Xvfb, xdpyinfo, xdotool and xclip (tools/install-deps.sh)";
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  const auto dir = Scratch("copy");
  pid_t program = -1;
  ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program));
  // L opens book 0, a Persian book; a click on the right end of its first
  // line of text gives the text the keyboard, Home puts the caret before
  // the line's first letter, and 52 steps forward select up to the middle
  // of «آنگاه», whose gaf is joined to the letter after it on the screen.
  ASSERT_NO_FATAL_FAILURE(OpenBookText(display, dir));
  std::vector<std::string> keys = {"key", "Home"};
  for (int i = 0; i < 52; ++i) keys.emplace_back("shift+Left");
  keys.emplace_back("ctrl+Insert");
  ASSERT_EQ(XDoTool(display, keys, dir), 0);
  // What another program reads from the desktop's clipboard: the letters
  // as the book has them (Persian yeh), the cut word without a kashida and
  // no line end the selection does not hold.
  const std::string expected = "این رساله را ابوالحسن دهستانی برای پسر خود نوشت، آنگ";
  EXPECT_EQ(DesktopClipboard(display, dir, expected), expected);
  CloseProgram(display, dir, program);
  std::filesystem::remove_all(dir);
}

TEST(Program, WholeParagraphsCopyWithTheirBooksLettersAndLineFeedsAndAreThePrimarySelection) {
  if (!HaveXvfb() || !OnPath("xclip"))
    GTEST_SKIP() << "needs Xvfb, xdpyinfo, xdotool and xclip (tools/install-deps.sh)";
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  // Paragraphs 2 and on of an Arabic and of a Persian book's first page,
  // each with a footnote.
  const struct {
    int book, paragraphs;
    std::string expected;
  } cases[] = {
      {37, 2, testing_support::kArabicOpening + "\n" + testing_support::kArabicFootnoted + "\n"},
      {0, 1, testing_support::kPersianFootnoted + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.book);
    const auto dir = Scratch("paragraphs-" + std::to_string(c.book));
    std::filesystem::create_directories(dir / "config/Zendar");
    std::ofstream(dir / "config/Zendar/Tavelon.profile")
        << "# profile 1\n\n[View Page]\nCurent Book=int:" << c.book << "\n";
    pid_t program = -1;
    ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program));
    // L opens the book; a click on its text gives the text the keyboard;
    // Ctrl+Home goes to the book's start; Ctrl+Down brings the next
    // paragraph to the top with the caret at its start, and with Shift
    // selects up to there.
    ASSERT_NO_FATAL_FAILURE(OpenBookText(display, dir));
    std::vector<std::string> keys = {"key", "ctrl+Home", "ctrl+Down", "ctrl+Down"};
    for (int i = 0; i < c.paragraphs; ++i) keys.emplace_back("ctrl+shift+Down");
    ASSERT_EQ(XDoTool(display, keys, dir), 0);
    // Selected: what a middle click pastes in another program.
    EXPECT_EQ(DesktopClipboard(display, dir, c.expected, "primary"), c.expected);
    ASSERT_EQ(XDoTool(display, {"key", "ctrl+Insert"}, dir), 0);
    EXPECT_EQ(DesktopClipboard(display, dir, c.expected), c.expected);
    CloseProgram(display, dir, program);
    std::filesystem::remove_all(dir);
  }
}

// What another program reads of a copy is the library's text as its
// sources write it, character by character: no tatweel after a word's last
// tah, an Arabic quotation in a Persian book with its Arabic yeh and kaf, an
// Arabic dictionary entry and the Arabic about dialog in Arabic letters in
// any interface, and no page caption where a selection crosses a page turn.
TEST(Program, CopiesHoldTheLibrarysTextAsItsSourcesWriteIt) {
  if (!HaveXvfb() || !OnPath("xclip"))
    GTEST_SKIP() << "needs Xvfb, xdpyinfo, xdotool and xclip (tools/install-deps.sh)";
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  using Keys = std::vector<std::string>;
  // L opens the profile's book; a click on its text gives the text the
  // keyboard; Ctrl+Home, then Ctrl+Down twice: paragraph 2 at the top.
  const Keys paragraph2 = {"key", "ctrl+Home", "ctrl+Down", "ctrl+Down"};
  const Keys kOpenBook = {"open the book's text"}, kDictionary = {"open the dictionary"};
  const struct {
    const char* what;
    std::string language;
    int book;
    std::vector<Keys> steps;
    std::string expected;
  } cases[] = {
      // clang-format off
      {"«خط» and an Arabic quotation in a Persian book", "fa", 13,
       {kOpenBook, paragraph2, {"key", "ctrl+shift+Down"}},
       "خط را پیشینیان «هندسهٔ روح» خوانده‌اند، و من می‌گویم که خط آینهٔ شکیبایی نویسنده است؛ که هر چه در دل "
       "شتاب باشد، در حرف‌ها پیداست. و استاد من به تازی می‌گفت: الخط لسان اليد ونور القلب.\n"},
      {"across a page turn", "fa", 0,
       {kOpenBook, paragraph2, {"key", "ctrl+shift+Down", "ctrl+shift+Down"}},
       testing_support::kPersianFootnoted + "\nباب نخست: در همسری\n"},
      // Ctrl+Down 13 times: the poem under «في الحكمة» at the top. A shadda
      // after its vowel and a mark on the lam of a lam-alef before the
      // alef, as the source writes them; a tab between a verse's
      // hemistichs.
      {"an Arabic poem's marks in their order", "ar", 47,
       {kOpenBook,
        {"key", "ctrl+Home", "ctrl+Down", "ctrl+Down", "ctrl+Down", "ctrl+Down", "ctrl+Down", "ctrl+Down",
         "ctrl+Down", "ctrl+Down", "ctrl+Down", "ctrl+Down", "ctrl+Down", "ctrl+Down", "ctrl+Down"},
        {"key", "ctrl+shift+Down"}},
       "لا تحسبِ الصمتَ عجزًا كلَّهُ أبدًا\tفالصمتُ في موضعٍ أمضى منَ الكَلِمِ\n"
       "وربَّ قولٍ خفيفٍ قالَهُ رجلٌ\tفعاشَ يحملُ منهُ ثِقلَ مُتَّهَمِ\n"
       "فزِنْ كلامَكَ قبلَ القولِ معتدلًا\tكما يُقلِّبُ تبرًا عارفُ القِيَمِ\n"},
      // Alt+4: the dictionary; the headword typed on the Persian keyboard
      // (l, Shift+Z, j, f, Shift+S: «مكتبة») over the one shown; a click
      // on the entry gives it the keyboard.
      {"an Arabic dictionary entry", "ar", -1,
       {kDictionary,
        {"key", "End", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "l", "shift+z", "j", "f", "shift+s"},
        {"mousemove", "480", "500", "click", "1"}, {"key", "ctrl+Home", "ctrl+shift+End"}},
       "مكان تحفظ فيه الكتب ويرجع إليها القراء."},
      // A: the about dialog, on the first writer's life.
      {"the Arabic about dialog", "ar", -1, {{"key", "a"}, {"key", "ctrl+Home", "ctrl+shift+End"}},
       "أبو الحسن علي بن أحمد الدهستاني\n"
       "ولد أبو الحسن الدهستاني في دهستان على حافة سهل جرجان، وكان أبوه شيخ القرية، فتعلم منه منذ صغره تدبير "
       "البيت والمزرعة والخدم، ثم رحل في شبابه إلى أستراباد فقرأ الأخلاق والحكمة.\n"
       "كتب «رسالة تدبير المنزل» بالفارسية لابنه حين تزوج وبنى بيتا لنفسه، وعاد في شيخوخته إلى قريته وتوفي "
       "فيها."},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto dir = Scratch("copies");
    if (c.book >= 0) {
      std::filesystem::create_directories(dir / "config/Zendar");
      std::ofstream(dir / "config/Zendar/Tavelon.profile")
          << "# profile 1\n\n[View Page]\nCurent Book=int:" << c.book << "\n";
    }
    pid_t program = -1;
    ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program, c.language));
    for (const Keys& step : c.steps) {
      if (step == kOpenBook)
        ASSERT_NO_FATAL_FAILURE(OpenBookText(display, dir));
      else if (step == kDictionary)
        ASSERT_NO_FATAL_FAILURE(OpenPage(display, dir, "alt+4"));
      else
        ASSERT_EQ(XDoTool(display, step, dir), 0);
    }
    ASSERT_EQ(XDoTool(display, {"key", "ctrl+Insert"}, dir), 0);
    EXPECT_EQ(DesktopClipboard(display, dir, c.expected), c.expected);
    CloseProgram(display, dir, program);
    std::filesystem::remove_all(dir);
  }
}

TEST(Program, LatinTextPastedFromTheDesktopsClipboardReadsAsItWasCopied) {
  if (!HaveXvfb() || !OnPath("xclip"))
    GTEST_SKIP() << "needs Xvfb, xdpyinfo, xdotool and xclip (tools/install-deps.sh)";
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  const auto dir = Scratch("paste");
  // Another program's copy: xclip keeps offering it until it is ended.
  std::ofstream(dir / "copied.txt") << "كتاب notes";
  const pid_t offer = Start({"xclip", "-quiet", "-selection", "clipboard", "-i", (dir / "copied.txt").string()},
                            {"DISPLAY=" + display.Name()}, (dir / "xclip.txt").string());
  ASSERT_GT(offer, 0);
  pid_t program = -1;
  ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program));
  // The search page's query edit (Arabic screen glyphs) takes the paste.
  OpenPage(display, dir, "alt+2");
  ASSERT_EQ(XDoTool(display, {"key", "shift+Insert"}, dir), 0);
  CloseProgram(display, dir, program);
  ::kill(offer, SIGTERM);
  WaitFor(offer, 5);
  // The edit keeps its text in the order on the screen: the Latin word at
  // the left, reading left to right, then the Arabic word's glyphs.
  const std::string profile = ReadAll((dir / "config/Zendar/Tavelon.profile").string());
  const std::size_t section = profile.find("[SearchEdit]");
  ASSERT_NE(section, std::string::npos) << profile;
  const std::size_t text = profile.find("Text=str:", section);
  ASSERT_NE(text, std::string::npos) << profile;
  EXPECT_EQ(profile.substr(text, profile.find('\n', text) - text), "Text=str:notes A%1FK%9F");
  std::filesystem::remove_all(dir);
}

TEST(Program, TheNotepadCopiesAndPastesLatinTextInTheOrderItIsRead) {
  if (!HaveXvfb() || !OnPath("xclip"))
    GTEST_SKIP() << "needs Xvfb, xdpyinfo, xdotool and xclip (tools/install-deps.sh)";
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  const auto dir = Scratch("notepad");
  pid_t program = -1;
  ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program));
  // A Latin word typed into the notepad (Ctrl+L: Latin typing) copies as
  // it was typed.
  OpenPage(display, dir, "alt+5");
  ASSERT_EQ(XDoTool(display, {"key", "ctrl+l", "n", "o", "t", "e", "s", "ctrl+a", "ctrl+c"}, dir), 0);
  EXPECT_EQ(DesktopClipboard(display, dir, "notes"), "notes");
  // Another program's copy of Persian and Latin text, pasted over it,
  // copies back as it came.
  const std::string mixed = "کتاب notes (draft 2) تازه";
  std::ofstream(dir / "copied.txt") << mixed;
  const pid_t offer = Start({"xclip", "-quiet", "-selection", "clipboard", "-i", (dir / "copied.txt").string()},
                            {"DISPLAY=" + display.Name()}, (dir / "xclip.txt").string());
  ASSERT_GT(offer, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_EQ(XDoTool(display, {"key", "ctrl+a", "ctrl+v", "ctrl+a", "ctrl+c"}, dir), 0);
  EXPECT_EQ(DesktopClipboard(display, dir, mixed), mixed);
  // The program's copy ended the other's offer.
  if (WaitFor(offer, 5) < 0) ::kill(offer, SIGTERM), WaitFor(offer, 5);
  CloseProgram(display, dir, program);
  std::filesystem::remove_all(dir);
}

// What is selected in the notepad is the desktop's primary selection, its
// text built when another program asks: a word, and a note of some 400 KB
// (pasted from another program's copy), which goes out in pieces; once the
// selection is deleted there is nothing to give.
TEST(Program, TheNotepadsSelectionIsThePrimarySelectionWhenAskedFor) {
  if (!HaveXvfb() || !OnPath("xclip"))
    GTEST_SKIP() << "needs Xvfb, xdpyinfo, xdotool and xclip (tools/install-deps.sh)";
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  const auto dir = Scratch("primary");
  pid_t program = -1;
  ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program));
  OpenPage(display, dir, "alt+5");
  ASSERT_EQ(XDoTool(display, {"key", "ctrl+l", "n", "o", "t", "e", "s", "ctrl+a"}, dir), 0);
  EXPECT_EQ(DesktopClipboard(display, dir, "notes", "primary"), "notes");
  std::string note;
  for (int line = 0; note.size() < 400 * 1024; ++line)
    note += "سطری از یادداشتی بلند با https://example.org/page/" + std::to_string(line) + "\n";
  std::ofstream(dir / "copied.txt") << note;
  const pid_t offer = Start({"xclip", "-quiet", "-selection", "clipboard", "-i", (dir / "copied.txt").string()},
                            {"DISPLAY=" + display.Name()}, (dir / "xclip.txt").string());
  ASSERT_GT(offer, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_EQ(XDoTool(display, {"key", "ctrl+a", "ctrl+v", "ctrl+a"}, dir), 0);
  EXPECT_EQ(DesktopClipboard(display, dir, note, "primary"), note);
  ASSERT_EQ(XDoTool(display, {"key", "Delete"}, dir), 0);
  const pid_t reader =
      Start({"xclip", "-o", "-selection", "primary"}, {"DISPLAY=" + display.Name()}, (dir / "after.txt").string());
  ASSERT_GT(reader, 0);
  EXPECT_NE(WaitOrKill(reader, 10), 0) << "the deleted selection is still offered";
  if (WaitFor(offer, 1) < 0) ::kill(offer, SIGTERM), WaitFor(offer, 5);
  CloseProgram(display, dir, program);
  std::filesystem::remove_all(dir);
}

// A stretch of the notes dragged over with the mouse stays selected when
// the button comes up: it is what a middle click elsewhere pastes and what
// Ctrl+C copies.
TEST(Program, WhatTheMouseDragsOverInTheNotepadStaysSelected) {
  if (!HaveXvfb() || !OnPath("xclip"))
    GTEST_SKIP() << "needs Xvfb, xdpyinfo, xdotool and xclip (tools/install-deps.sh)";
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  const auto dir = Scratch("drag");
  pid_t program = -1;
  ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program));
  OpenPage(display, dir, "alt+5");
  const std::string typed = "abcdefghij klmnopqrst uvwxyz";
  std::vector<std::string> keys = {"key", "ctrl+l"};
  for (const char c : typed) keys.push_back(c == ' ' ? "space" : std::string(1, c));
  ASSERT_EQ(XDoTool(display, keys, dir), 0);
  // Across the first row, from just inside its right end (where a line of
  // the right-to-left notes begins; the editor's frame takes the place's
  // edge) a good way into it.
  const skins::Place* editor = skins::FindTable("notepad_page")->FindPlace("editor");
  ASSERT_NE(editor, nullptr);
  const int left = (1280 - 800) / 2, top = (1024 - 600) / 2;
  const std::string y = std::to_string(top + editor->rect.top + 8);
  const std::string from = std::to_string(left + editor->rect.right - 12);
  const std::string to = std::to_string(left + editor->rect.right - 90);
  ASSERT_EQ(XDoTool(display,
                    {"mousemove", from, y, "mousedown", "1", "mousemove", to, y, "sleep", "0.2", "mouseup", "1"}, dir),
            0);
  const std::string selected = DesktopClipboard(display, dir, "", "primary");
  EXPECT_FALSE(selected.empty()) << "the drag left nothing selected";
  EXPECT_NE(typed.find(selected), std::string::npos) << selected;
  EXPECT_LT(selected.size(), typed.size()) << selected;
  if (!selected.empty()) {
    ASSERT_EQ(XDoTool(display, {"key", "ctrl+c"}, dir), 0);
    EXPECT_EQ(DesktopClipboard(display, dir, selected), selected);
  }
  CloseProgram(display, dir, program);
  std::filesystem::remove_all(dir);
}

TEST(Program, TheNotepadKeepsTheKashidasOfATextPastedFromTheDesktop) {
  if (!HaveXvfb() || !OnPath("xclip"))
    GTEST_SKIP() << "needs Xvfb, xdpyinfo, xdotool and xclip (tools/install-deps.sh)";
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  const auto dir = Scratch("kashida");
  // Another program's copy: the year of the hijra and a word drawn out.
  const std::string text = "بـــسم الله، سال هـ";
  std::ofstream(dir / "copied.txt") << text;
  const pid_t offer = Start({"xclip", "-quiet", "-selection", "clipboard", "-i", (dir / "copied.txt").string()},
                            {"DISPLAY=" + display.Name()}, (dir / "xclip.txt").string());
  ASSERT_GT(offer, 0);
  pid_t program = -1;
  ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // Pasted into the notepad and copied out again, every kashida is there.
  OpenPage(display, dir, "alt+5");
  ASSERT_EQ(XDoTool(display, {"key", "ctrl+v", "ctrl+a", "ctrl+c"}, dir), 0);
  // Until the program's copy ends the other's offer, the clipboard still
  // holds the text as it was copied.
  const bool copied = WaitFor(offer, 10) >= 0;
  if (!copied) ::kill(offer, SIGTERM), WaitFor(offer, 5);
  ASSERT_TRUE(copied) << "the notepad did not copy";
  EXPECT_EQ(DesktopClipboard(display, dir, text), text);
  CloseProgram(display, dir, program);
  std::filesystem::remove_all(dir);
}

// Another program's copy of `text`, pasted into the notepad of the
// program in `language` and copied out of it again (Ctrl+V, Ctrl+A,
// Ctrl+C): what the desktop's clipboard then holds, once it is `expected`
// or after a while.
std::string PastedAndCopied(const VirtualDisplay& display, const std::string& language, const std::string& text,
                            const std::string& expected) {
  const auto dir = Scratch("paste-" + language);
  std::ofstream(dir / "copied.txt") << text;
  const pid_t offer = Start({"xclip", "-quiet", "-selection", "clipboard", "-i", (dir / "copied.txt").string()},
                            {"DISPLAY=" + display.Name()}, (dir / "xclip.txt").string());
  EXPECT_GT(offer, 0);
  pid_t program = -1;
  std::string copied;
  [&] {
    ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program, language));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    OpenPage(display, dir, "alt+5");
    ASSERT_EQ(XDoTool(display, {"key", "ctrl+v", "ctrl+a", "ctrl+c"}, dir), 0);
    // The program's copy ends the other's offer.
    const bool done = WaitFor(offer, 10) >= 0;
    EXPECT_TRUE(done) << "the notepad did not copy";
    copied = DesktopClipboard(display, dir, expected);
    CloseProgram(display, dir, program);
  }();
  if (offer > 0 && WaitFor(offer, 1) < 0) ::kill(offer, SIGTERM), WaitFor(offer, 5);
  if (program > 0 && WaitFor(program, 1) < 0) ::kill(program, SIGKILL), WaitFor(program, 5);
  std::filesystem::remove_all(dir);
  return copied;
}

// Vowel marks, the superscript alef and both kinds of digits pasted into
// the notepad come out of it again as they came, though the notepad shows
// each number in one kind of digits (the English interface the Persian).
TEST(Program, TheNotepadPastesAndCopiesMarksAndDigits) {
  if (!HaveXvfb() || !OnPath("xclip"))
    GTEST_SKIP() << "needs Xvfb, xdpyinfo, xdotool and xclip (tools/install-deps.sh)";
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  const std::string pasted = "لَا بِسْمِ اللّٰه ۱۲۳ ١٢٣";
  EXPECT_EQ(PastedAndCopied(display, "en", pasted, pasted), pasted);
}

// Arabic text pasted into the notepad of the Arabic interface copies with
// its Arabic yeh and kaf.
TEST(Program, TheArabicNotepadPastesAndCopiesArabicLetters) {
  if (!HaveXvfb() || !OnPath("xclip"))
    GTEST_SKIP() << "needs Xvfb, xdpyinfo, xdotool and xclip (tools/install-deps.sh)";
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  const std::string text = "كتاب الكتب في ذلك يكتب ١٢";
  EXPECT_EQ(PastedAndCopied(display, "ar", text, text), text);
}

// Guillemets and brackets typed into the notepad on the Persian and the
// Arabic keyboard reach the desktop's clipboard as they read on the screen:
// the opening one first, which fribidi, reading the copy as right-to-left
// text, draws at the right end, where the notepad shows it; and each letter
// as its key typed it (the Arabic keyboard's kaf, not the Persian keheh the
// joined glyph shows alike).
TEST(Program, GuillemetsAndBracketsTypedIntoTheNotepadCopyAsTheyRead) {
  if (!HaveXvfb() || !OnPath("xclip") || !OnPath("fribidi"))
    GTEST_SKIP() << "needs Xvfb, xdpyinfo, xdotool, xclip and fribidi (tools/install-deps.sh)";
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  const struct {
    int layout;  // the options' keyboard
    std::vector<std::string> keys;
    std::string typed;
    std::string drawn;  // fribidi's line, the left end first
  } runs[] = {
      {0,
       {"shift+k", "semicolon", "j", "h", "f", "shift+m", "o", "h", "k", "i", "shift+l"},
       "«کتاب‌خانه»",
       "«"},
      {2, {"shift+9", "semicolon", "j", "h", "f", "shift+0"}, "(كتاب)", "("},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.typed);
    const auto dir = Scratch("guillemets");
    std::filesystem::create_directories(dir / "config/Zendar");
    std::ofstream(dir / "config/Zendar/Tavelon.profile")
        << "# profile 1\n\n[OptionDlg]\nKeyBoard=int:" << run.layout << "\n";
    pid_t program = -1;
    ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program));
    OpenPage(display, dir, "alt+5");
    std::vector<std::string> keys = {"key"};
    keys.insert(keys.end(), run.keys.begin(), run.keys.end());
    keys.insert(keys.end(), {"ctrl+a", "ctrl+c"});
    ASSERT_EQ(XDoTool(display, keys, dir), 0);
    const std::string copied = DesktopClipboard(display, dir, run.typed);
    EXPECT_EQ(copied, run.typed);
    std::ofstream(dir / "copied.txt") << copied;
    const std::string drawn =
        testing_support::CommandOutput("fribidi --rtl --nopad --nobreak '" + (dir / "copied.txt").string() + "'");
    EXPECT_EQ(drawn.substr(0, run.drawn.size()), run.drawn) << drawn;
    CloseProgram(display, dir, program);
    std::filesystem::remove_all(dir);
  }
}

// The window manager's close asks about the notes typed in the notepad:
// Cancel keeps the program running, Yes saves them to the file they came
// from and ends it.
TEST(Program, ACloseFromTheWindowManagerAsksAboutUnsavedNotes) {
  if (!HaveXvfb()) GTEST_SKIP() << "needs Xvfb, xdpyinfo and xdotool (tools/install-deps.sh)";
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  const auto dir = Scratch("wmclose");
  // The notes come from a file of the user's, named in the settings.
  const std::string notes = (dir / "notes.txt").string();
  std::ofstream(notes) << " old";
  std::filesystem::create_directories(dir / "config/Zendar");
  std::ofstream(dir / "config/Zendar/Tavelon.profile")
      << "# profile 1\n\n[EdData]\nEditorFileName=str:" << notes << "\nFormat=int:4097\n";
  pid_t program = -1;
  ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program));
  PictureAfterKeys(display, dir, {"l"});
  PictureAfterKeys(display, dir, {"alt+5"});
  ASSERT_EQ(XDoTool(display, {"key", "ctrl+l", "n", "e", "w"}, dir), 0);
  // The keys go to the question once the window shows it.
  const std::string notepad = SteadyPicture(display, dir);
  ASSERT_TRUE(AskToClose(display, dir));
  ASSERT_TRUE(AwaitPicture(display, dir, notepad, true)) << "no question came up";
  // Cancel: the question goes, the program stays.
  ASSERT_EQ(XDoTool(display, {"key", "Escape"}, dir), 0);
  ASSERT_TRUE(AwaitPicture(display, dir, notepad, false)) << "the question stayed";
  EXPECT_EQ(WaitFor(program, 2), -1) << "the close ended the program: " << ReadAll((dir / "out.txt").string());
  EXPECT_EQ(ReadAll(notes), " old");
  // Yes: the notes go to their file, and the program ends.
  ASSERT_TRUE(AskToClose(display, dir));
  ASSERT_TRUE(AwaitPicture(display, dir, notepad, true)) << "no question came up";
  ASSERT_EQ(XDoTool(display, {"key", "Return"}, dir), 0);
  EXPECT_EQ(WaitOrKill(program, 20), 0) << ReadAll((dir / "out.txt").string());
  // What was typed, beside what the file held (the order is the notepad's:
  // a Latin run typed into right-to-left notes).
  const std::string saved = ReadAll(notes);
  EXPECT_NE(saved.find("new"), std::string::npos) << saved;
  EXPECT_NE(saved.find("old"), std::string::npos) << saved;
  std::filesystem::remove_all(dir);
}

// Whether the file at `path` comes to hold `word` within ten seconds.
bool AwaitWordInFile(const std::string& path, const std::string& word) {
  for (int i = 0; i < 200 && ReadAll(path).find(word) == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return ReadAll(path).find(word) != std::string::npos;
}

// Two runs, two profiles, one notes file: B has n.txt open; A opens it,
// types a word, saves and ends; B types a word of its own. B's Ctrl+S asks
// before it puts its notes over A's: No writes nothing, Yes writes; B's
// next save asks nothing, the file being its own again.
TEST(Program, ASaveOverANotesFileAnotherRunSavedSinceAsksFirst) {
  if (!HaveXvfb()) GTEST_SKIP() << "needs Xvfb, xdpyinfo and xdotool (tools/install-deps.sh)";
  VirtualDisplay displayA, displayB;
  if (!displayA.Ready() || !displayB.Ready()) GTEST_SKIP() << "no X server could be started";
  const auto dirA = Scratch("two-runs-a"), dirB = Scratch("two-runs-b");
  const std::string notes = (dirA / "n.txt").string();
  std::ofstream(notes, std::ios::binary) << conv::Storage("سطر اول");
  // Each profile's notes come from n.txt.
  for (const auto& dir : {dirA, dirB}) {
    std::filesystem::create_directories(dir / "config/Zendar");
    std::ofstream(dir / "config/Zendar/Tavelon.profile")
        << "# profile 1\n\n[EdData]\nEditorFileName=str:" << notes << "\nFormat=int:4097\n";
  }
  pid_t runB = -1, runA = -1;
  ASSERT_NO_FATAL_FAILURE(StartOnDisplay(displayB, dirB, runB, "fa"));
  OpenPage(displayB, dirB, "alt+5");
  ASSERT_NO_FATAL_FAILURE(StartOnDisplay(displayA, dirA, runA, "en"));
  OpenPage(displayA, dirA, "alt+5");
  ASSERT_EQ(XDoTool(displayA, {"key", "ctrl+l", "z", "q", "a", "a", "a", "ctrl+s"}, dirA), 0);
  ASSERT_TRUE(AwaitWordInFile(notes, "zqaaa")) << ReadAll(notes);
  CloseProgram(displayA, dirA, runA);

  ASSERT_EQ(XDoTool(displayB, {"key", "ctrl+l", "z", "q", "b", "b", "b"}, dirB), 0);
  const std::string notepad = SteadyPicture(displayB, dirB);
  ASSERT_EQ(XDoTool(displayB, {"key", "ctrl+s"}, dirB), 0);
  ASSERT_TRUE(AwaitPicture(displayB, dirB, notepad, true)) << "the save asked nothing";
  // No: nothing is written.
  ASSERT_EQ(XDoTool(displayB, {"key", "Escape"}, dirB), 0);
  ASSERT_TRUE(AwaitPicture(displayB, dirB, notepad, false)) << "the question stayed";
  EXPECT_NE(ReadAll(notes).find("zqaaa"), std::string::npos) << ReadAll(notes);
  EXPECT_EQ(ReadAll(notes).find("zqbbb"), std::string::npos) << "No wrote the notes";
  // Yes: B's notes are the file's.
  ASSERT_EQ(XDoTool(displayB, {"key", "ctrl+s"}, dirB), 0);
  ASSERT_TRUE(AwaitPicture(displayB, dirB, notepad, true)) << "the save asked nothing";
  ASSERT_EQ(XDoTool(displayB, {"key", "Return"}, dirB), 0);
  ASSERT_TRUE(AwaitWordInFile(notes, "zqbbb")) << ReadAll(notes);
  EXPECT_EQ(ReadAll(notes).find("zqaaa"), std::string::npos);
  // The file is B's own now: the next save writes at once.
  ASSERT_EQ(XDoTool(displayB, {"key", "x", "y", "ctrl+s"}, dirB), 0);
  EXPECT_TRUE(AwaitWordInFile(notes, "zqbbbxy")) << "the save after Yes asked again: " << ReadAll(notes);
  CloseProgram(displayB, dirB, runB);
  std::filesystem::remove_all(dirA);
  std::filesystem::remove_all(dirB);
}

// The clean-up a Persian writer most often makes of a text from an Arabic
// keyboard: in the Persian interface, Replace All of the Arabic kaf (typed
// with Shift+Z) by the keheh and of the Arabic yeh (Shift+D) by the Persian
// yeh, then Ctrl+S. The saved UTF-8 file holds neither Arabic letter in any
// form, and every other byte as it was.
TEST(Program, ReplaceAllOfTheArabicKafAndYehReachesEveryFormInTheSavedFile) {
  if (!HaveXvfb()) GTEST_SKIP() << "needs Xvfb, xdpyinfo and xdotool (tools/install-deps.sh)";
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  const auto dir = Scratch("replace-letters");
  const std::string notes = (dir / "notes.txt").string();
  std::ofstream(notes, std::ios::binary) << "مكتب ملك كتاب يكي بيت علي في";
  std::filesystem::create_directories(dir / "config/Zendar");
  std::ofstream(dir / "config/Zendar/Tavelon.profile")
      << "# profile 1\n\n[EdData]\nEditorFileName=str:" << notes << "\nFormat=int:4097\n";
  pid_t program = -1;
  ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program, "fa"));
  OpenPage(display, dir, "alt+5");
  // Ctrl+R: the replace dialog, its find box with the keys. Each box is
  // emptied first (the dialog keeps what they held), the find text typed,
  // Tab to the replacement, Ctrl+L: Replace All; Escape closes the dialog.
  const std::vector<std::string> empty = {"End", "BackSpace", "BackSpace", "Home", "Delete", "Delete"};
  for (const auto& [find, with] : {std::pair{"shift+z", "semicolon"}, std::pair{"shift+d", "d"}}) {
    SCOPED_TRACE(find);
    ASSERT_TRUE(KeysChangeThePicture(display, dir, {"ctrl+r"})) << "no replace dialog";
    std::vector<std::string> keys = {"key"};
    keys.insert(keys.end(), empty.begin(), empty.end());
    keys.insert(keys.end(), {find, "Tab"});
    keys.insert(keys.end(), empty.begin(), empty.end());
    keys.insert(keys.end(), {with, "ctrl+l"});
    ASSERT_EQ(XDoTool(display, keys, dir), 0);
    SteadyPicture(display, dir);
    ASSERT_TRUE(KeysChangeThePicture(display, dir, {"Escape"})) << "the dialog stayed";
  }
  ASSERT_EQ(XDoTool(display, {"key", "ctrl+s"}, dir), 0);
  const std::string wanted = "مکتب ملک کتاب یکی بیت علی فی";
  for (int i = 0; i < 200 && ReadAll(notes) != wanted; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(ReadAll(notes), wanted);
  CloseProgram(display, dir, program);
  std::filesystem::remove_all(dir);
}

// Digits typed on the number pad at the end of a line whose number a
// character without a glyph cuts: a Windows 1256 note's quote between 1
// and 2 stays between them (the notes show «21»; the file reads so with
// the digits after the 1), a UTF-8 note's direction mark inside 3‏45 turns
// with the number. The saved bytes are judged.
TEST(Program, DigitsTypedAtANumberACharacterWithoutAGlyphCutsSaveAsTheNotesShowThem) {
  if (!HaveXvfb()) GTEST_SKIP() << "needs Xvfb, xdpyinfo and xdotool (tools/install-deps.sh)";
  const struct Case {
    const char* what;
    int format;
    std::string file, wanted;
  } cases[] = {
      {"Windows 1256", 4100, "\xDA\xCF\xCF\x20\x31\x94\x32", "\xDA\xCF\xCF\x20\x31\x39\x35\x38\x94\x32"},
      {"UTF-8", 4097, "عدد 3\u200F45", "عدد 3\u200F45958"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VirtualDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
    const auto dir = Scratch("cut-number");
    const std::string notes = (dir / "notes.txt").string();
    std::ofstream(notes, std::ios::binary) << c.file;
    std::filesystem::create_directories(dir / "config/Zendar");
    std::ofstream(dir / "config/Zendar/Tavelon.profile")
        << "# profile 1\n\n[EdData]\nEditorFileName=str:" << notes << "\nFormat=int:" << c.format << "\n";
    pid_t program = -1;
    ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program, "fa"));
    OpenPage(display, dir, "alt+5");
    // (The number pad types ASCII digits with Num Lock on: a code page
    // file holds them, and the save asks nothing.)
    ASSERT_EQ(XDoTool(display, {"key", "Num_Lock", "ctrl+End", "KP_9", "KP_5", "KP_8"}, dir), 0);
    SteadyPicture(display, dir);
    ASSERT_EQ(XDoTool(display, {"key", "ctrl+s"}, dir), 0);
    for (int i = 0; i < 200 && ReadAll(notes) != c.wanted; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(testing_support::Hex(ReadAll(notes)), testing_support::Hex(c.wanted));
    CloseProgram(display, dir, program);
    std::filesystem::remove_all(dir);
  }
}

// F1 inside the library opens the help window over the page: on the search
// page, whose query edit has the keys and whose help is the search
// language's; Escape takes it away again.
TEST(Program, FOneOnTheSearchPageOpensTheHelpWindow) {
  if (!HaveXvfb()) GTEST_SKIP() << "needs Xvfb, xdpyinfo and xdotool (tools/install-deps.sh)";
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  const auto dir = Scratch("pagehelp");
  pid_t program = -1;
  ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program, "en"));
  PictureAfterKeys(display, dir, {"l"});
  const std::string page = PictureAfterKeys(display, dir, {"alt+2"});
  ASSERT_EQ(XDoTool(display, {"key", "F1"}, dir), 0);
  EXPECT_TRUE(AwaitPicture(display, dir, page, true)) << "F1 opened no help";
  ASSERT_EQ(XDoTool(display, {"key", "Escape"}, dir), 0);
  EXPECT_TRUE(AwaitPicture(display, dir, page, false)) << "Escape left the help open";
  ASSERT_EQ(XDoTool(display, {"key", "Escape", "alt+x"}, dir), 0);
  EXPECT_EQ(WaitOrKill(program, 20), 0) << ReadAll((dir / "out.txt").string());
  std::filesystem::remove_all(dir);
}

// The next start after an end that kept the notes (`kept`, the research
// folder's TvNotes.rcv unless the names of another place are given) asks
// about them: Yes puts them back into the notepad, which copies "kept"
// again, and the file stays until they are on disk again. The program
// claims the file before it asks; a busy machine may show the question a
// while after that. Run by `user` when given, with `environment` besides.
void TakeBackKeptNotes(const VirtualDisplay& display, const std::filesystem::path& dir, pid_t& program,
                       const std::filesystem::path& kept, std::string_view stem = shell::kResearchNotesStem,
                       const PlainUser* user = nullptr, const std::vector<std::string>& environment = {}) {
  ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program, "fa", environment, user));
  const shell::KeptNotesPlace place{kept.parent_path().string(), stem};
  const std::string name = kept.filename().string();
  const auto held = [&] {
    return user ? user->Asks([&] { return shell::RecoveryFileHeld(place, name); })
                : shell::RecoveryFileHeld(place, name);
  };
  for (int i = 0; i < 200 && !held(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(held()) << "the kept notes were not offered";
  // Notes kept in the second place are said to be there first.
  const int boxes = stem == shell::kResearchNotesStem ? 1 : 2;
  for (int box = 0; box < boxes; ++box) {
    SteadyPicture(display, dir);
    ASSERT_EQ(XDoTool(display, {"key", "Return"}, dir), 0);
  }
  OpenPage(display, dir, "alt+5");
  ASSERT_EQ(XDoTool(display, {"key", "ctrl+a", "ctrl+c"}, dir), 0);
  EXPECT_EQ(DesktopClipboard(display, dir, "kept"), "kept");
  EXPECT_EQ(KeptNotes(kept), "kept") << "the notes taken back are on disk nowhere else";
}

// SIGTERM cannot wait for an answer: the unsaved notes are kept in the
// research folder, and the next start offers them back.
TEST(Program, ATerminationSignalKeepsUnsavedNotesForTheNextStart) {
  if (!HaveXvfb() || !OnPath("xclip"))
    GTEST_SKIP() << "needs Xvfb, xdpyinfo, xdotool and xclip (tools/install-deps.sh)";
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  const auto dir = Scratch("sigterm");
  pid_t program = -1;
  ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program));
  // The notes hold what was typed (as their copy shows) before the signal.
  OpenPage(display, dir, "alt+5");
  ASSERT_EQ(XDoTool(display, {"key", "ctrl+l", "k", "e", "p", "t", "ctrl+a", "ctrl+c"}, dir), 0);
  ASSERT_EQ(DesktopClipboard(display, dir, "kept"), "kept");
  ::kill(program, SIGTERM);
  EXPECT_EQ(WaitOrKill(program, 20), 0) << ReadAll((dir / "out.txt").string());
  const auto kept = dir / "data/Zendar/ReSearch/Tavelon/TvNotes.rcv";
  ASSERT_TRUE(std::filesystem::exists(kept)) << ReadAll((dir / "out.txt").string());
  EXPECT_EQ(KeptNotes(kept), "kept");

  // The next start asks; Yes puts the notes back into the notepad.
  ASSERT_NO_FATAL_FAILURE(TakeBackKeptNotes(display, dir, program, kept));
  // Still unsaved: a window destroyed by another program keeps them again.
  CloseProgram(display, dir, program);
  EXPECT_EQ(KeptNotes(kept), "kept");
  std::filesystem::remove_all(dir);
}

// A kill that nothing can catch (SIGKILL) loses no more than the last
// interval's typing: the notes were kept while the program ran, and the
// next start gives them back.
TEST(Program, AnOutrightKillLosesNoNotesTypedBeforeTheLastInterval) {
  if (!HaveXvfb() || !OnPath("xclip"))
    GTEST_SKIP() << "needs Xvfb, xdpyinfo, xdotool and xclip (tools/install-deps.sh)";
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  const auto dir = Scratch("sigkill");
  pid_t program = -1;
  ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program));
  OpenPage(display, dir, "alt+5");
  ASSERT_EQ(XDoTool(display, {"key", "ctrl+l", "k", "e", "p", "t"}, dir), 0);
  const auto kept = dir / "data/Zendar/ReSearch/Tavelon/TvNotes.rcv";
  const auto every = std::chrono::milliseconds(KxTavelDlg::kKeepNotesEveryMs);
  for (auto waited = std::chrono::milliseconds(0); waited < 2 * every && KeptNotes(kept) != "kept";
       waited += std::chrono::milliseconds(100))
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ::kill(program, SIGKILL);
  WaitFor(program, 20);
  ASSERT_EQ(KeptNotes(kept), "kept") << ReadAll((dir / "out.txt").string());

  ASSERT_NO_FATAL_FAILURE(TakeBackKeptNotes(display, dir, program, kept));
  ::kill(program, SIGKILL);
  WaitFor(program, 20);
  std::filesystem::remove_all(dir);
}

// Waits up to two keep intervals for the notes' copy at `kept` to hold
// `text`; whether it does.
bool AwaitKeep(const std::filesystem::path& kept, const std::string& text) {
  const auto every = std::chrono::milliseconds(KxTavelDlg::kKeepNotesEveryMs);
  for (auto waited = std::chrono::milliseconds(0); waited < 2 * every && KeptNotes(kept) != text;
       waited += std::chrono::milliseconds(100))
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return KeptNotes(kept) == text;
}

// Whatever stands beside the profile where the lock goes, one run per
// profile: a folder at the lock's name, or a profile folder the user may
// not write in, takes no lock there, and the lock in the runtime folder
// refuses a second start all the same.
TEST(Program, ASecondRunIsRefusedWhateverStandsAtTheLocksName) {
  if (!HaveXvfb()) GTEST_SKIP() << "needs Xvfb, xdpyinfo and xdotool (tools/install-deps.sh)";
  const PlainUser user;
  if (!user.Ready()) GTEST_SKIP() << PlainUser::WhyNot();
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "a read-only profile folder" : "a folder at the lock's name");
    const auto dir = Scratch(readOnly ? "lock-read-only" : "lock-folder");
    const auto zendar = dir / "config/Zendar";
    std::filesystem::create_directories(zendar);
    if (!readOnly) std::filesystem::create_directory(zendar / "Tavelon.lock");
    ASSERT_NO_FATAL_FAILURE(user.Own(dir));
    if (readOnly) {
      ASSERT_EQ(::chmod(zendar.c_str(), 0555), 0);
    }
    pid_t first = -1;
    ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, first, "en", {}, &user));
    const pid_t second = Start(user.Command({TAVELON_BINARY}),
                               With(With(UserOf(dir), "HOME=" + dir.string()), "DISPLAY=" + display.Name()),
                               (dir / "second.txt").string());
    ASSERT_GT(second, 0);
    EXPECT_EQ(WaitOrKill(second, 20), 3) << "a second run started: " << ReadAll((dir / "second.txt").string());
    EXPECT_NE(ReadAll((dir / "second.txt").string()).find("already running"), std::string::npos);
    EXPECT_FALSE(std::filesystem::is_regular_file(zendar / "Tavelon.lock"));
    CloseProgram(display, dir, first);
    std::filesystem::remove_all(dir);
  }
}

// Where the lock beside the profile cannot be had as it stands (a folder
// has its name, or the user's own lock file lost its rights), a run given
// a runtime folder and one given none (su, a job run later) still meet,
// whichever starts first: the second is refused, and the notes the first
// kept before a kill are offered at the next start.
TEST(Program, RunsWithAndWithoutARuntimeFolderMeetAndTheNotesKeptComeBack) {
  if (!HaveXvfb() || !OnPath("xclip"))
    GTEST_SKIP() << "needs Xvfb, xdpyinfo, xdotool and xclip (tools/install-deps.sh)";
  const PlainUser user;
  if (!user.Ready()) GTEST_SKIP() << PlainUser::WhyNot();
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  // The variable set empty: no runtime folder of the user's (a plain user
  // of the test's has no session folder either).
  const std::vector<std::string> none = {"XDG_RUNTIME_DIR="};
  for (const bool folder : {true, false}) {
    SCOPED_TRACE(folder ? "a folder at the lock's name, the first run given a runtime folder"
                        : "the user's lock file without its rights, the first run given none");
    const auto dir = Scratch(folder ? "runtime-lock-folder" : "runtime-lock-no-rights");
    const auto zendar = dir / "config/Zendar";
    std::filesystem::create_directories(zendar);
    if (folder)
      std::filesystem::create_directory(zendar / "Tavelon.lock");
    else
      std::ofstream(zendar / "Tavelon.lock").close();
    ASSERT_NO_FATAL_FAILURE(user.Own(dir));
    if (!folder) {
      ASSERT_EQ(::chmod((zendar / "Tavelon.lock").c_str(), 0), 0);
    }
    const std::vector<std::string> firstRuntime = folder ? std::vector<std::string>{} : none;
    pid_t first = -1;
    ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, first, "fa", firstRuntime, &user));
    OpenPage(display, dir, "alt+5");
    ASSERT_EQ(XDoTool(display, {"key", "ctrl+l", "k", "e", "p", "t"}, dir), 0);
    const auto kept = dir / "data/Zendar/ReSearch/Tavelon/TvNotes.rcv";
    const bool keptInTime = AwaitKeep(kept, "kept");

    std::vector<std::string> env = With(With(UserOf(dir), "HOME=" + dir.string()), "DISPLAY=" + display.Name());
    if (folder) env = With(env, none.front());
    const pid_t second = Start(user.Command({TAVELON_BINARY}), env, (dir / "second.txt").string());
    ASSERT_GT(second, 0);
    EXPECT_EQ(WaitOrKill(second, 20), 3) << "a second run started: " << ReadAll((dir / "second.txt").string());
    ::kill(first, SIGKILL);
    WaitFor(first, 20);
    ASSERT_TRUE(keptInTime) << ReadAll((dir / "out.txt").string());
    if (!folder) {
      struct stat st {};
      ASSERT_EQ(::stat((zendar / "Tavelon.lock").c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0600u) << "the lock file was not given its rights back";
    }

    // A later start, given no runtime folder, offers the notes.
    pid_t later = -1;
    ASSERT_NO_FATAL_FAILURE(TakeBackKeptNotes(display, dir, later, kept, shell::kResearchNotesStem, &user, none));
    ::kill(later, SIGKILL);
    WaitFor(later, 20);
    std::filesystem::remove_all(dir);
  }
}

// With the profile's folder read-only (to a plain user), notes typed and
// kept at an interval survive a kill: the facts kept beside the copy go to
// the state folder, and the next start offers the notes, with the folder
// read-only still and once it is writable again, when they come back
// beside the profile.
TEST(Program, NotesKeptBesideAReadOnlyProfileFolderAreOfferedAfterAKill) {
  if (!HaveXvfb() || !OnPath("xclip"))
    GTEST_SKIP() << "needs Xvfb, xdpyinfo, xdotool and xclip (tools/install-deps.sh)";
  const PlainUser user;
  if (!user.Ready()) GTEST_SKIP() << PlainUser::WhyNot();
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  const auto dir = Scratch("read-only-profile");
  const auto zendar = dir / "config/Zendar";
  std::filesystem::create_directories(zendar);
  // The profile itself is kept elsewhere through a link, where it can be
  // saved: no box says it cannot be, and what the run keeps beside it
  // still finds the folder read-only.
  std::filesystem::create_directories(dir / "profiles");
  std::ofstream(dir / "profiles/Tavelon.profile") << "# profile 1\n";
  std::filesystem::create_symlink("../../profiles/Tavelon.profile", zendar / "Tavelon.profile");
  ASSERT_NO_FATAL_FAILURE(user.Own(dir));
  ASSERT_EQ(::chmod(zendar.c_str(), 0555), 0);
  pid_t program = -1;
  ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program, "fa", {}, &user));
  OpenPage(display, dir, "alt+5");
  ASSERT_EQ(XDoTool(display, {"key", "ctrl+l", "k", "e", "p", "t"}, dir), 0);
  const auto kept = dir / "data/Zendar/ReSearch/Tavelon/TvNotes.rcv";
  const bool keptInTime = AwaitKeep(kept, "kept");
  ::kill(program, SIGKILL);
  WaitFor(program, 20);
  ASSERT_TRUE(keptInTime) << ReadAll((dir / "out.txt").string());

  for (const bool writable : {false, true}) {
    SCOPED_TRACE(writable ? "writable again" : "read-only");
    if (writable) {
      ASSERT_EQ(::chmod(zendar.c_str(), 0755), 0);
    }
    ASSERT_NO_FATAL_FAILURE(TakeBackKeptNotes(display, dir, program, kept, shell::kResearchNotesStem, &user));
    ::kill(program, SIGKILL);
    WaitFor(program, 20);
  }
  std::filesystem::remove_all(dir);
}

// A link planted, hard or symbolic, at every name the program writes
// beside the profile, each to a file of the user's elsewhere: the lock, the
// facts kept beside unsaved notes, the copy of a damaged profile, and the
// profile itself. A run types notes and ends on a termination signal, which
// keeps them. No file a link led to is written in: the lock's name is
// taken over (and a second start is still refused), the facts go where
// the name is free or replace it, the damaged profile's copy takes the
// next name. The profile is the user's own file: through a symbolic link
// the file it leads to is replaced (the user keeps it there), and a file of
// two names is written into, so that both hold the profile; the damaged
// text is kept in both.
TEST(Program, LinksPlantedBesideTheProfileAreNeverWrittenThrough) {
  if (!HaveXvfb() || !OnPath("xclip"))
    GTEST_SKIP() << "needs Xvfb, xdpyinfo, xdotool and xclip (tools/install-deps.sh)";
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  const std::string words = "the user's own words\n";
  const std::vector<std::string> names = {"Tavelon.lock", "Tavelon.profile.kept", "Tavelon.profile.bad",
                                          "Tavelon.profile"};
  for (const bool hard : {true, false}) {
    SCOPED_TRACE(hard ? "hard links" : "symbolic links");
    const auto dir = Scratch(hard ? "hard-links" : "symbolic-links");
    const auto zendar = dir / "config/Zendar";
    std::filesystem::create_directories(zendar);
    std::filesystem::create_directories(dir / "mine");
    for (const std::string& name : names) {
      const auto victim = dir / "mine" / (name + ".txt");
      std::ofstream(victim, std::ios::binary) << words;
      if (hard)
        std::filesystem::create_hard_link(victim, zendar / name);
      else
        std::filesystem::create_symlink(victim, zendar / name);
    }
    pid_t program = -1;
    ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program));
    OpenPage(display, dir, "alt+5");
    ASSERT_EQ(XDoTool(display, {"key", "ctrl+l", "k", "e", "p", "t", "ctrl+a", "ctrl+c"}, dir), 0);
    ASSERT_EQ(DesktopClipboard(display, dir, "kept"), "kept");
    const pid_t second =
        Start({TAVELON_BINARY}, With(UserOf(dir), "DISPLAY=" + display.Name()), (dir / "second.txt").string());
    EXPECT_EQ(WaitOrKill(second, 20), 3) << "a second copy ran: " << ReadAll((dir / "second.txt").string());
    ::kill(program, SIGTERM);
    EXPECT_EQ(WaitOrKill(program, 20), 0) << ReadAll((dir / "out.txt").string());
    EXPECT_EQ(KeptNotes(dir / "data/Zendar/ReSearch/Tavelon/TvNotes.rcv"), "kept");

    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      const auto victim = dir / "mine" / (name + ".txt");
      const bool profile = name == "Tavelon.profile";
      EXPECT_EQ(std::filesystem::is_symlink(zendar / name), !hard && name != "Tavelon.lock");
      if (profile) {
        EXPECT_NE(ReadAll(victim.string()).find("[Setup]"), std::string::npos) << "not the profile";
        if (hard) {
          EXPECT_EQ(std::filesystem::hard_link_count(victim), 2u) << "the profile lost a name";
        }
        continue;
      }
      EXPECT_EQ(ReadAll(victim.string()), words) << "written through the link";
      if (hard && name != "Tavelon.profile.bad") {
        EXPECT_EQ(std::filesystem::hard_link_count(victim), 1u) << "the name was kept, not replaced";
      }
    }
    EXPECT_EQ(ReadAll((zendar / "Tavelon.profile.2.bad").string()), words) << "the damaged profile was not kept";
    EXPECT_NE(ReadAll((zendar / "Tavelon.profile").string()).find("[Setup]"), std::string::npos);
    EXPECT_TRUE(platform::InstanceLock::HolderOf(ReadAll((zendar / "Tavelon.lock").string())))
        << "the lock's name holds no lock";
    const auto facts = hard ? zendar / "Tavelon.profile.kept"
                            : dir / "state/Zendar/Tavelon" /
                                  pages::KeptNotesStore::SecondPlaceName((zendar / "Tavelon.profile").string());
    EXPECT_NE(ReadAll(facts.string()).find("[Recovered]"), std::string::npos) << ReadAll(facts.string());
    std::filesystem::remove_all(dir);
  }
}

// The value of `key` in `section` of a profile file's text, as it stands
// after "="; empty when there is none.
std::string ProfileValue(const std::string& profile, const std::string& section, const std::string& key) {
  const std::size_t at = profile.find("\n[" + section + "]\n");
  if (at == std::string::npos) return {};
  const std::size_t end = profile.find("\n[", at + 1);
  const std::string body = profile.substr(at, end == std::string::npos ? std::string::npos : end - at);
  const std::size_t line = body.find("\n" + key + "=");
  if (line == std::string::npos) return {};
  const std::size_t from = line + key.size() + 2;
  return body.substr(from, body.find('\n', from) - from);
}

// An option is in the profile as soon as OK took it, not only when the run
// ends: after a kill that nothing can catch, the next start reads the
// interface language chosen in the options and the notepad's word wrap
// turned off with Ctrl+W.
TEST(Program, OptionsChosenOutlastAnOutrightKill) {
  if (!HaveXvfb()) GTEST_SKIP() << "needs Xvfb, xdpyinfo and xdotool (tools/install-deps.sh)";
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  const auto dir = Scratch("optionskill");
  pid_t program = -1;
  ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program, "fa"));
  // The options, their language page, English (the third key), OK; then
  // the notepad (the library opens once the pages are built again in
  // English), its word wrap turned off.
  for (const std::vector<std::string>& keys :
       std::vector<std::vector<std::string>>{{"o"}, {"alt+4", "Down", "Down", "space", "Return"}, {"l"}, {"alt+5"}})
    ASSERT_TRUE(KeysChangeThePicture(display, dir, keys)) << keys.front();
  ASSERT_EQ(XDoTool(display, {"key", "ctrl+w"}, dir), 0);
  const std::string path = (dir / "config/Zendar/Tavelon.profile").string();
  const std::string english = "int:" + std::to_string(foundation::StoredLanguage(foundation::Language::English));
  for (int i = 0; i < 300 && !(ProfileValue(ReadAll(path), "Language", "Name") == english &&
                               ProfileValue(ReadAll(path), "EditorNot", "WordWrap") == "int:0");
       ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ::kill(program, SIGKILL);
  WaitFor(program, 20);
  const std::string profile = ReadAll(path);
  EXPECT_EQ(ProfileValue(profile, "Language", "Name"), english) << profile;
  EXPECT_EQ(ProfileValue(profile, "EditorNot", "WordWrap"), "int:0") << profile;
  std::filesystem::remove_all(dir);
}

// Waits until the profile file of the user of `dir` satisfies `settled`
// (the program keeps the reading place once the reader rests); false when
// it did not within half a minute.
bool AwaitProfile(const std::filesystem::path& dir, const std::function<bool(const std::string&)>& settled) {
  const std::string path = (dir / "config/Zendar/Tavelon.profile").string();
  for (int i = 0; i < 300; ++i) {
    if (settled(ReadAll(path))) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// The program killed outright once `settled` holds, then started again
// with the library opened: the window's picture just before the kill and
// once the library shows again. A reader's place comes back as it was, so
// the two differ by no more than the caret.
std::pair<std::string, std::string> KilledAndReopened(const VirtualDisplay& display, const std::filesystem::path& dir,
                                                      pid_t& program, const std::string& language,
                                                      const std::function<bool(const std::string&)>& settled) {
  EXPECT_TRUE(AwaitProfile(dir, settled)) << ReadAll((dir / "config/Zendar/Tavelon.profile").string());
  const std::string before = SteadyPicture(display, dir);
  ::kill(program, SIGKILL);
  WaitFor(program, 20);
  StartOnDisplay(display, dir, program, language);
  return {before, PictureAfterKeys(display, dir, {"l"})};
}

// The most pixels the caret and its blink change: a page or a book other
// than the one read changes tens of thousands.
constexpr std::size_t kCaretPixels = 1500;

// After a kill that nothing can catch, the book being read comes back at
// its volume and page: chosen in the book chooser and its page turned, it
// is what the next start shows, with the contents tree on it, and a single
// click on another of the tree's books takes (Enter then opens it).
TEST(Program, TheBookAndPageBeingReadOutliveAnOutrightKill) {
  if (!HaveXvfb()) GTEST_SKIP() << "needs Xvfb, xdpyinfo and xdotool (tools/install-deps.sh)";
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  const auto dir = Scratch("readingkill");
  pid_t program = -1;
  ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program, "fa"));
  PictureAfterKeys(display, dir, {"l"});
  // The chooser, the keys on its books, the next book, Enter; a page on.
  ASSERT_TRUE(KeysChangeThePicture(display, dir, {"ctrl+b"}));
  ASSERT_TRUE(KeysChangeThePicture(display, dir, {"Tab", "Left", "Return"}));
  ASSERT_TRUE(KeysChangeThePicture(display, dir, {"Next"}));
  std::string book;
  const auto [before, after] = KilledAndReopened(display, dir, program, "fa", [&](const std::string& profile) {
    book = ProfileValue(profile, "View Page", "Curent Book");
    const std::string view = "VMinView" + std::to_string(std::atoi(book.c_str() + 4) + 1);
    return book.starts_with("int:") && book != "int:0" && ProfileValue(profile, view, "FirstParag") != "" &&
           ProfileValue(profile, view, "FirstParag") != "int:0";
  });
  EXPECT_LT(PixelsChanged(before, after), kCaretPixels) << "the book " << book << " did not come back as it was read";
  // The tree's first row is the first book's; a single click makes it the
  // current row (the bar moves), and Enter opens that book.
  const skins::Place* tree = skins::FindTable("book_view")->FindPlace("min.tree");
  ASSERT_NE(tree, nullptr);
  const int x = (1280 - 800) / 2 + (tree->rect.left + tree->rect.right) / 2;
  const int y = (1024 - 600) / 2 + tree->rect.top + KxTree::kTopMargin + KxTree::kRowHeight / 2;
  ASSERT_EQ(XDoTool(display, {"mousemove", std::to_string(x), std::to_string(y), "click", "1"}, dir), 0);
  std::string clicked;
  for (int i = 0; i < 50 && PixelsChanged(after, clicked = SteadyPicture(display, dir)) < kCaretPixels; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_GE(PixelsChanged(after, clicked), kCaretPixels) << "the click on the tree changed nothing";
  EXPECT_LT(PixelsChanged(after, clicked), kBoxPixels) << "a single click opened a book";
  EXPECT_TRUE(KeysChangeThePicture(display, dir, {"Return"})) << "Enter on the clicked row opened nothing";
  CloseProgram(display, dir, program);
  std::filesystem::remove_all(dir);
}

// The page the host shows and the dictionary's word are what a kill finds
// in the profile too: the next start opens the library on the dictionary,
// at the word typed.
TEST(Program, TheDictionaryWordOutlivesAnOutrightKill) {
  if (!HaveXvfb()) GTEST_SKIP() << "needs Xvfb, xdpyinfo and xdotool (tools/install-deps.sh)";
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  const auto dir = Scratch("dictionarykill");
  pid_t program = -1;
  ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program, "en"));
  OpenPage(display, dir, "alt+4");
  ASSERT_EQ(XDoTool(display, {"key", "n", "h", "k"}, dir), 0);
  const auto [before, after] = KilledAndReopened(display, dir, program, "en", [](const std::string& profile) {
    return ProfileValue(profile, "TabBas", "CurPage") == "int:3" &&
           ProfileValue(profile, "DicSrhEdit", "Text").size() >= std::string("str:").size() + 3;
  });
  EXPECT_LT(PixelsChanged(before, after), kCaretPixels) << "the dictionary did not come back at the word";
  CloseProgram(display, dir, program);
  std::filesystem::remove_all(dir);
}

// SIGTERM with a research folder that can take nothing more (a full disk):
// the notes are kept in the user's state folder, and the next start names
// it and gives them back.
TEST(Program, ATerminationSignalKeepsNotesTheResearchFolderCannotTakeInTheStateFolder) {
  if (!HaveXvfb() || !OnPath("xclip"))
    GTEST_SKIP() << "needs Xvfb, xdpyinfo, xdotool and xclip (tools/install-deps.sh)";
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  const auto dir = Scratch("fullresearch");
  const auto research = dir / "data/Zendar/ReSearch/Tavelon";
  std::filesystem::create_directories(research);
  if (::mount("tmpfs", research.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0) {
    std::filesystem::remove_all(dir);
    GTEST_SKIP() << "a full research folder needs a tmpfs mount, which needs root";
  }
  pid_t program = -1;
  ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program));
  // The marks the start wrote, then nothing more fits.
  {
    std::ofstream filler(research / "filler", std::ios::binary);
    const std::string page(4096, 'x');
    while (filler.write(page.data(), static_cast<std::streamsize>(page.size())) && filler.flush()) {}
  }
  OpenPage(display, dir, "alt+5");
  ASSERT_EQ(XDoTool(display, {"key", "ctrl+l", "k", "e", "p", "t", "ctrl+a", "ctrl+c"}, dir), 0);
  ASSERT_EQ(DesktopClipboard(display, dir, "kept"), "kept");
  ::kill(program, SIGTERM);
  EXPECT_EQ(WaitOrKill(program, 20), 0) << ReadAll((dir / "out.txt").string());
  ::umount2(research.c_str(), MNT_DETACH);
  const auto kept = dir / "state/Zendar/Tavelon/UnsavedNotes.rcv";
  ASSERT_TRUE(std::filesystem::exists(kept)) << ReadAll((dir / "out.txt").string());
  EXPECT_EQ(KeptNotes(kept), "kept");

  ASSERT_NO_FATAL_FAILURE(TakeBackKeptNotes(display, dir, program, kept, shell::kSecondPlaceNotesStem));
  ::kill(program, SIGKILL);
  WaitFor(program, 20);
  std::filesystem::remove_all(dir);
}

// The notepad saved and opened through its file dialog as a user does it
// on the desktop, under names typed into the dialog: a Latin name with
// blanks and digits, one in capitals, and a Persian name typed on the
// Persian keyboard. Each file holds what was written, under exactly its
// name in the folder the dialog showed, and opens again.
TEST(Program, TheNotepadSavesAndOpensUnderTheNamesTypedIntoItsDialog) {
  if (!HaveXvfb() || !OnPath("xclip"))
    GTEST_SKIP() << "needs Xvfb, xdpyinfo, xdotool and xclip (tools/install-deps.sh)";
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  struct Name {
    const char* typed;  // the keys of the US keyboard
    const char* name;
  };
  const struct Run {
    const char* language;
    std::vector<Name> names;
  } runs[] = {
      {"en", {{"notes 2024.txt", "notes 2024.txt"}, {"Reading List 2.TXT", "Reading List 2.TXT"}}},
      {"fa", {{"dhnnhaj ih", "یادداشت ها"}}},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.language);
    const auto dir = Scratch("names");
    // The dialog opens in the home folder.
    pid_t program = -1;
    ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program, run.language, {"HOME=" + dir.string()}));
    OpenPage(display, dir, "alt+5");
    std::vector<std::string> written;
    for (const Name& n : run.names) {
      SCOPED_TRACE(n.name);
      // New notes with words in them, as the desktop's clipboard reads
      // them; Save As, the name, Enter.
      ASSERT_EQ(XDoTool(display, {"key", "ctrl+n"}, dir), 0);
      ASSERT_EQ(XDoTool(display, {"type", "--delay", "10", std::string("text of ") + n.typed}, dir), 0);
      ASSERT_EQ(XDoTool(display, {"key", "ctrl+a", "ctrl+c"}, dir), 0);
      std::string copied = DesktopClipboard(display, dir, "");
      for (int i = 0; i < 20 && !written.empty() && copied == written.back(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        copied = DesktopClipboard(display, dir, "");
      }
      EXPECT_FALSE(copied.empty());
      written.push_back(copied);
      // The name goes to the dialog once the window shows it.
      const std::string notes = SteadyPicture(display, dir);
      ASSERT_EQ(XDoTool(display, {"key", "ctrl+e"}, dir), 0);
      ASSERT_TRUE(AwaitPicture(display, dir, notes, true)) << "no dialog came up";
      ASSERT_EQ(XDoTool(display, {"type", "--delay", "10", n.typed}, dir), 0);
      ASSERT_EQ(XDoTool(display, {"key", "Return"}, dir), 0);
      const auto saved = dir / n.name;
      for (int i = 0; i < 100 && !std::filesystem::exists(saved); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      std::string names;
      for (const auto& entry : std::filesystem::directory_iterator(dir))
        names += entry.path().filename().string() + "|";
      EXPECT_TRUE(std::filesystem::exists(saved)) << "in the folder shown: " << names;
    }
    // New notes, then each file opened again by its name: its text comes back.
    for (std::size_t k = 0; k < run.names.size(); ++k) {
      SCOPED_TRACE(run.names[k].name);
      ASSERT_EQ(XDoTool(display, {"key", "ctrl+n"}, dir), 0);
      const std::string notes = SteadyPicture(display, dir);
      ASSERT_EQ(XDoTool(display, {"key", "ctrl+o"}, dir), 0);
      ASSERT_TRUE(AwaitPicture(display, dir, notes, true)) << "no dialog came up";
      ASSERT_EQ(XDoTool(display, {"type", "--delay", "10", run.names[k].typed}, dir), 0);
      ASSERT_EQ(XDoTool(display, {"key", "Return"}, dir), 0);
      // The copy is of the notes once the dialog is gone: copy again until
      // the file's text comes.
      std::string copied;
      for (int i = 0; i < 20 && copied != written[k]; ++i) {
        ASSERT_EQ(XDoTool(display, {"key", "ctrl+a", "ctrl+c"}, dir), 0);
        copied = DesktopClipboard(display, dir, written[k]);
      }
      EXPECT_EQ(copied, written[k]);
    }
    CloseProgram(display, dir, program);
    std::filesystem::remove_all(dir);
  }
}

// The exit status of a command-line tool run on files of `dir`.
int ToolStatus(const std::vector<std::string>& args, const std::filesystem::path& dir) {
  const pid_t tool = Start(args, {}, (dir / "tool.txt").string());
  return tool > 0 ? WaitOrKill(tool, 20) : -1;
}

// The file at `path` once it holds other bytes than `before` (a save has
// landed), or as it is after ten seconds.
std::string AwaitOtherBytes(const std::string& path, const std::string& before) {
  for (int i = 0; i < 200 && ReadAll(path) == before; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return ReadAll(path);
}

// A UTF-8 file (in the English interface) and a UTF-16 one made by iconv
// (in the Persian), opened through the notepad's file dialog with the key
// a fresh profile puts down (the program's own text): the open names the
// characters the notes show as '?' in a box, and a word typed at the end
// of the first line and Ctrl+S write the file in its own encoding, every
// other byte as it was (cmp against the file made beside it, iconv reading
// it whole).
TEST(Program, TheNotepadSavesAUtf8OrUtf16FileOpenedWithTheFirstKeyInItsOwnEncoding) {
  if (!HaveXvfb() || !OnPath("iconv") || !OnPath("cmp"))
    GTEST_SKIP() << "needs Xvfb, xdpyinfo, xdotool, iconv and cmp (tools/install-deps.sh)";
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  const std::string first = "«سلام» “quoted” — dash … end", rest = "\nيكتب الكتاب في بيته\n";
  // UTF-16 with its mark, as iconv writes it.
  const auto utf16 = [](const std::string& utf8) {
    return iconvjudge::Convert("UTF-16", "UTF-8", utf8, '?', iconvjudge::Utf8Skip).value_or("");
  };
  const struct {
    const char* language;
    const char* encoding;  // as iconv names it
    bool wide;
    const char* name;
    const char* typed;  // the name's keys on the US keyboard
  } runs[] = {{"en", "UTF-8", false, "other.txt", "other.txt"}, {"fa", "UTF-16", true, "یادداشت", "dhnnhaj"}};
  for (const auto& run : runs) {
    SCOPED_TRACE(std::string(run.language) + ", " + run.encoding);
    const auto dir = Scratch(std::string("kept-") + run.language);
    const std::string original = first + rest, saved = first + " ت" + rest;
    std::ofstream(dir / run.name, std::ios::binary) << (run.wide ? utf16(original) : original);
    std::ofstream(dir / "expected.txt", std::ios::binary) << (run.wide ? utf16(saved) : saved);
    pid_t program = -1;
    ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program, run.language, {"HOME=" + dir.string()}));
    OpenPage(display, dir, "alt+5");
    const std::string notes = SteadyPicture(display, dir);
    ASSERT_EQ(XDoTool(display, {"key", "ctrl+o"}, dir), 0);
    ASSERT_TRUE(AwaitPicture(display, dir, notes, true)) << "no dialog came up";
    ASSERT_EQ(XDoTool(display, {"type", "--delay", "10", run.typed}, dir), 0);
    ASSERT_EQ(XDoTool(display, {"key", "Return"}, dir), 0);
    // The box that names the quotes and dashes stands over the notes.
    const std::string named = SteadyPicture(display, dir);
    EXPECT_GE(PixelsChanged(notes, named), kBoxPixels) << "no box named the characters";
    ASSERT_EQ(XDoTool(display, {"key", "Return"}, dir), 0);
    ASSERT_TRUE(AwaitPicture(display, dir, named, true)) << "the box stayed";
    SteadyPicture(display, dir);
    const auto written = dir / run.name;
    const std::string before = ReadAll(written.string());
    ASSERT_EQ(XDoTool(display, {"key", "End", "space", "j", "ctrl+s"}, dir), 0);
    AwaitOtherBytes(written.string(), before);
    EXPECT_EQ(ToolStatus({"cmp", (dir / "expected.txt").string(), written.string()}, dir), 0)
        << ReadAll((dir / "tool.txt").string()) << "saved: " << ReadAll(written.string());
    EXPECT_EQ(ToolStatus({"iconv", "-f", run.encoding, "-t", "UTF-8", written.string()}, dir), 0)
        << ReadAll((dir / "tool.txt").string());
    CloseProgram(display, dir, program);
    std::filesystem::remove_all(dir);
  }
}

// Two lines of a UTF-8 file joined with keys in the notepad of the real
// program, each join saved with Ctrl+S: Backspace at the second line's
// start, then Delete at the end of the line it made. Each save is the file
// made beside it with that line feed taken out, byte for byte (cmp): the
// characters the notes show as '?' or not at all (quotes, a dash, an
// ellipsis, emoji, a no-break space, a direction mark and the joiner at
// the lines' edges) stay where they stood, and so does every other byte.
TEST(Program, LinesJoinedWithKeysInTheNotepadSaveAsTheFileLessTheirLineFeeds) {
  if (!HaveXvfb() || !OnPath("cmp")) GTEST_SKIP() << "needs Xvfb, xdpyinfo, xdotool and cmp (tools/install-deps.sh)";
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  const auto dir = Scratch("joined");
  const std::string first = "“نقل” — کتاب 😀\u200F", second = "يكتب … «سلام» ۱۲۳\u00A0و", third = "\u200Dسطر 🎉",
                    last = "آخر\n";
  const std::string notes = (dir / "joined.txt").string();
  std::ofstream(notes, std::ios::binary) << first + "\n" + second + "\n" + third + "\n" + last;
  // The notes come from the file, read with the first key, as the
  // settings name it.
  std::filesystem::create_directories(dir / "config/Zendar");
  std::ofstream(dir / "config/Zendar/Tavelon.profile")
      << "# profile 1\n\n[EdData]\nEditorFileName=str:" << notes << "\nFormat=int:4097\n";
  pid_t program = -1;
  ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program));
  OpenPage(display, dir, "alt+5");
  const struct {
    const char* what;
    std::vector<std::string> keys;
    std::string saved;
  } steps[] = {
      {"Backspace at the second line's start",
       {"ctrl+Home", "Down", "Home", "BackSpace", "ctrl+s"},
       first + second + "\n" + third + "\n" + last},
      {"Delete at the first line's end",
       {"ctrl+Home", "End", "Delete", "ctrl+s"},
       first + second + third + "\n" + last},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    const auto expected = dir / "expected.txt";
    std::ofstream(expected, std::ios::binary) << step.saved;
    const std::string before = ReadAll(notes);
    std::vector<std::string> command = {"key"};
    command.insert(command.end(), step.keys.begin(), step.keys.end());
    ASSERT_EQ(XDoTool(display, command, dir), 0);
    const std::string saved = AwaitOtherBytes(notes, before);
    EXPECT_EQ(ToolStatus({"cmp", expected.string(), notes}, dir), 0)
        << ReadAll((dir / "tool.txt").string()) << "saved: " << saved;
  }
  CloseProgram(display, dir, program);
  std::filesystem::remove_all(dir);
}

// Whether `path` is there within ten seconds (`there`), or gone (not).
bool AwaitPath(const std::filesystem::path& path, bool there = true) {
  for (int i = 0; i < 200 && std::filesystem::exists(path) != there; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return std::filesystem::exists(path) == there;
}

// The notepad's file dialog on the desktop, over a home folder holding a
// Latin and a Persian name: the English interface renames the Persian file
// by what is typed after its name; a new folder's name is typed over whole,
// in either interface; a file deleted goes to the desktop's trash.
TEST(Program, TheFileDialogRenamesMakesAndDeletesAsTheUserAsks) {
  if (!HaveXvfb()) GTEST_SKIP() << "needs Xvfb, xdpyinfo and xdotool (tools/install-deps.sh)";
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  const struct Run {
    const char* language;
    const char* folderTyped;  // the keys of the US keyboard
    const char* folder;
    const char* madeFirst;  // the new folder's own name
  } runs[] = {{"en", "notes", "notes", "New folder"}, {"fa", "dhnnhaj", "یادداشت", "پوشه تازه"}};
  for (const Run& run : runs) {
    SCOPED_TRACE(run.language);
    const auto dir = Scratch("filedialog");
    const auto home = dir / "home";
    std::filesystem::create_directories(home);
    for (const char* name : {"c.txt", "یادداشت.txt"}) std::ofstream(home / name) << "text";
    pid_t program = -1;
    ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program, run.language, {"HOME=" + home.string()}));
    PictureAfterKeys(display, dir, {"l"});
    const std::string notes = PictureAfterKeys(display, dir, {"alt+5"});
    ASSERT_EQ(XDoTool(display, {"key", "ctrl+o"}, dir), 0);
    ASSERT_TRUE(AwaitPicture(display, dir, notes, true)) << "no dialog came up";
    // To the list; the last name is the Persian one.
    ASSERT_EQ(XDoTool(display, {"key", "shift+Tab", "Home", "End"}, dir), 0);
    if (std::string(run.language) == "en") {
      ASSERT_EQ(XDoTool(display, {"key", "F2", "End"}, dir), 0);
      ASSERT_EQ(XDoTool(display, {"type", "--delay", "10", "xyz"}, dir), 0);
      ASSERT_EQ(XDoTool(display, {"key", "Return"}, dir), 0);
      EXPECT_TRUE(AwaitPath(home / "یادداشت.txtxyz"));
      EXPECT_FALSE(std::filesystem::exists(home / "یادداشت.txt"));
    }
    // A new folder from the item's menu: its name typed over.
    ASSERT_EQ(XDoTool(display, {"key", "shift+F10"}, dir), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(XDoTool(display, {"key", "Down", "Return"}, dir), 0);
    EXPECT_TRUE(AwaitPath(home / run.madeFirst));
    ASSERT_EQ(XDoTool(display, {"type", "--delay", "10", run.folderTyped}, dir), 0);
    ASSERT_EQ(XDoTool(display, {"key", "Return"}, dir), 0);
    EXPECT_TRUE(AwaitPath(home / run.folder));
    EXPECT_TRUE(AwaitPath(home / run.madeFirst, false));
    // c.txt, the first item (the new folder stands last until the list is
    // read again), to the trash after the question.
    const std::string before = SteadyPicture(display, dir);
    ASSERT_EQ(XDoTool(display, {"key", "Home", "Delete"}, dir), 0);
    ASSERT_TRUE(AwaitPicture(display, dir, before, true)) << "no question came up";
    ASSERT_EQ(XDoTool(display, {"key", "Return"}, dir), 0);
    EXPECT_TRUE(AwaitPath(home / "c.txt", false));
    EXPECT_TRUE(AwaitPath(dir / "data/Trash/files/c.txt"));
    ASSERT_EQ(XDoTool(display, {"key", "Escape"}, dir), 0);
    CloseProgram(display, dir, program);
    std::filesystem::remove_all(dir);
  }
}

TEST(Program, AKilledCopyLeavesNoLockBehind) {
  if (!HaveXvfb()) GTEST_SKIP() << "needs Xvfb, xdpyinfo and xdotool (tools/install-deps.sh)";
  VirtualDisplay display;
  const auto dir = Scratch("killed");
  const auto user = UserOf(dir);
  const pid_t first = Start({TAVELON_BINARY}, With(user, "DISPLAY=" + display.Name()), (dir / "first.txt").string());
  ASSERT_GT(first, 0);
  ASSERT_EQ(XDoTool(display, {"search", "--sync", "--name", "^Tavelon$"}, dir), 0);
  ::kill(first, SIGKILL);
  WaitFor(first, 20);
  const pid_t next =
      Start({TAVELON_BINARY, "--screenshot", (dir / "next.png").string()}, user, (dir / "next.txt").string());
  ASSERT_GT(next, 0);
  EXPECT_EQ(WaitFor(next, 60), 0) << ReadAll((dir / "next.txt").string());
  EXPECT_TRUE(std::filesystem::exists(dir / "next.png"));
  std::filesystem::remove_all(dir);
}

TEST(Program, ADisplayThatCannotBeReachedEndsTheStartAndBlocksNoLaterOne) {
  const auto dir = Scratch("nodisplay");
  const auto user = UserOf(dir);
  std::string unused;
  for (int n = 600; unused.empty(); ++n)
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) unused = ":" + std::to_string(n);
  const pid_t first =
      Start({TAVELON_BINARY}, With(With(With(user, "DISPLAY=" + unused), "WAYLAND_DISPLAY="), "SDL_VIDEODRIVER="),
            (dir / "first.txt").string());
  ASSERT_GT(first, 0);
  EXPECT_EQ(WaitOrKill(first, 30), 1) << "it ran with no window";
  const std::string told = ReadAll((dir / "first.txt").string());
  EXPECT_NE(told.find("tavelon: the display " + std::string("\"") + unused + "\" cannot be reached."),
            std::string::npos)
      << told;
  // The next start is not told that a copy runs.
  const pid_t next =
      Start({TAVELON_BINARY, "--screenshot", (dir / "next.png").string()}, user, (dir / "next.txt").string());
  ASSERT_GT(next, 0);
  EXPECT_EQ(WaitFor(next, 60), 0) << ReadAll((dir / "next.txt").string());
  std::filesystem::remove_all(dir);
}

TEST(Program, AFileSizeLimitFailsWritesWithoutEndingTheProgram) {
  // Under `ulimit -f 8` (4 KB) the screen's picture cannot be written.
  const auto dir = Scratch("fsize");
  const std::string shot = (dir / "shot.png").string();
  const pid_t program = Start({"/bin/sh", "-c", "ulimit -f 8 && exec \"$0\" --screenshot \"$1\"", TAVELON_BINARY, shot},
                              UserOf(dir), (dir / "out.txt").string());
  ASSERT_GT(program, 0);
  const int status = WaitFor(program, 60);
  EXPECT_NE(status, 128 + SIGXFSZ) << "ended by the file-size signal";
  EXPECT_EQ(status, 1) << ReadAll((dir / "out.txt").string());
  EXPECT_NE(ReadAll((dir / "out.txt").string()).find("cannot write " + shot), std::string::npos)
      << ReadAll((dir / "out.txt").string());
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path() << " was left behind";
  std::filesystem::remove_all(dir);
}

TEST(Program, ALibraryFolderThatIsNoneIsToldAndNothingStarts) {
  const auto dir = Scratch("library");
  const std::string library = (dir / "elsewhere").string();
  const pid_t program = Start({TAVELON_BINARY, "--screenshot", (dir / "shot.png").string()},
                              With(UserOf(dir), "TAVELON_LIBRARY=" + library), (dir / "out.txt").string());
  ASSERT_GT(program, 0);
  EXPECT_EQ(WaitFor(program, 30), 1);
  EXPECT_NE(ReadAll((dir / "out.txt").string()).find("The library folder " + library + " is not a folder."),
            std::string::npos)
      << ReadAll((dir / "out.txt").string());
  EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));
  std::filesystem::remove_all(dir);
}

// A named pipe in place of a library file: the word index (mapped into
// memory) and a print font (read by FreeType) are read as a missing file
// is, at once, with the same screen and the same words; the start never
// waits for a writer that will not come.
TEST(Program, ALibraryFileThatIsAPipeIsTakenAsAMissingOne) {
  namespace fs = std::filesystem;
  const auto dir = Scratch("pipe-in-library");
  const fs::path data = dir / "library/DATA";
  fs::create_directories(data);
  for (const auto& entry : fs::directory_iterator(fs::path(TAVELON_LIBRARY_DIR) / "DATA"))
    fs::create_symlink(entry.path(), data / entry.path().filename());
  // The screen and the words of a run with `leaf` as `place` makes it.
  const auto run = [&](const std::string& leaf, const std::string& way, const std::function<void()>& place) {
    fs::remove(data / leaf);
    place();
    const fs::path user = dir / way;
    fs::remove_all(user);
    fs::create_directories(user);
    const std::string shot = (user / "shot.png").string(), out = (dir / (way + ".txt")).string();
    const pid_t program = Start({TAVELON_BINARY, "--lang", "en", "--screenshot", shot, "--keys", "L Alt+1 Alt+2", "--",
                                 (dir / "library").string()},
                                UserOf(user), out);
    EXPECT_GT(program, 0);
    const int status = program > 0 ? WaitFor(program, 60) : -1;
    if (status < 0 && program > 0) ::kill(program, SIGKILL), WaitFor(program, 5);
    fs::remove(data / leaf);
    fs::create_symlink(fs::path(TAVELON_LIBRARY_DIR) / "DATA" / leaf, data / leaf);
    return std::to_string(status) + "\n" + ReadAll(out) + ReadAll(shot);
  };
  for (const char* leaf : {"Tvl00023.cdf", "Tvl00068.cdf"}) {
    SCOPED_TRACE(leaf);
    const std::string missing = run(leaf, "missing", [] {});
    EXPECT_TRUE(missing.starts_with("0\n")) << missing.substr(0, 200);
    const std::string pipe = run(leaf, "pipe", [&] { ASSERT_EQ(::mkfifo((data / leaf).c_str(), 0600), 0); });
    EXPECT_TRUE(pipe == missing) << "the run with a pipe: " << pipe.substr(0, 200);
  }
  fs::remove_all(dir);
}

TEST(Program, AHeadlessRunTakesItsKeysAndWritesTheScreen) {
  const auto dir = Scratch("headless");
  const std::string shot = (dir / "host.png").string();
  const pid_t program =
      Start({TAVELON_BINARY, "--lang", "ar", "--size", "1280x1024", "--screenshot", shot, "--keys", "L Alt+2"},
            UserOf(dir), (dir / "out.txt").string());
  ASSERT_GT(program, 0);
  EXPECT_EQ(WaitFor(program, 60), 0) << ReadAll((dir / "out.txt").string());
  const std::string png = ReadAll(shot);
  ASSERT_GT(png.size(), 100u);
  // A PNG of the screen's size.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  const auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 1280);
  EXPECT_EQ(be32(20), 1024);
  // A picture keeps nothing: no profile, no marks.
  EXPECT_FALSE(std::filesystem::exists(dir / "config"));
  EXPECT_FALSE(std::filesystem::exists(dir / "data"));
  std::filesystem::remove_all(dir);
}

// The text-and-commentary page is the program's own page 2, headless too.
TEST(Program, AltThreeOpensTheTextAndCommentaryPage) {
  const auto dir = Scratch("commentary");
  const std::string shot = (dir / "commentary.png").string();
  const pid_t program =
      Start({TAVELON_BINARY, "--screenshot", shot, "--keys", "L Alt+3"}, UserOf(dir), (dir / "out.txt").string());
  ASSERT_GT(program, 0);
  EXPECT_EQ(WaitFor(program, 60), 0) << ReadAll((dir / "out.txt").string());
  EXPECT_EQ(ReadAll(shot).substr(1, 3), "PNG");
  std::filesystem::remove_all(dir);
}

// Every file below `root`: its bytes, mode and modification time.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    struct stat st;
    if (::lstat(entry.path().c_str(), &st) != 0) continue;
    std::string state = std::to_string(st.st_mode) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                        std::to_string(st.st_mtim.tv_nsec) + " ";
    if (S_ISREG(st.st_mode)) state += ReadAll(entry.path().string());
    files[std::filesystem::relative(entry.path(), root).string()] = state;
  }
  return files;
}

// A picture of the screen (or of a gallery) reads the user's settings but
// writes none of the user's files, and never reaches the copy the user has
// open: that copy holds the lock beside the profile and is not signalled.
TEST(Program, AHeadlessRunLeavesTheUsersFilesAndTheRunningCopyAlone) {
  const auto dir = Scratch("untouched");
  const auto home = dir / "home";
  const auto marks = home / "marks";
  std::filesystem::create_directories(marks);
  std::filesystem::create_directories(home / "config/Zendar");
  std::filesystem::create_directories(dir / "tmp");
  // A move the user's copy left unfinished is that copy's to settle.
  const auto moving = home / "moving";
  std::filesystem::create_directories(moving);
  std::ofstream(moving / ".tavelon-moving") << "tavelon move journal 1\n";
  std::ofstream(moving / ".tavelon-move-a1B2c3") << "half a copy";
  std::ofstream(home / "config/Zendar/Tavelon.profile")
      << "# profile 1\n\n[Language]\nName=int:2\n\n[Setup]\nReSearchPath=str:" << marks.string()
      << "\nReSearchMoving=str:" << moving.string() << "\n";
  for (int book = 1; book <= 75; ++book)
    std::ofstream(marks / ("ViwFlg" + std::to_string(book) + ".txt"), std::ios::binary) << std::string(32, '\0');
  for (const char* name : {"BokMrkDat.cdf", "HilitDat.cdf", "TvAntAdr.cdf", "TvAntDat.cdf"})
    std::ofstream(marks / name, std::ios::binary) << "";
  // The user's open copy: this process, holding the lock where the program keeps it.
  platform::InstanceLock open;
  ASSERT_EQ(open.Acquire("Tavelon", (home / "config/Zendar").string()), platform::InstanceLockResult::Acquired);
  platform::TakeRaiseRequest();
  const auto before = Snapshot(home);

  const std::vector<std::string> user = {"HOME=" + home.string(),
                                         "XDG_CONFIG_HOME=" + (home / "config").string(),
                                         "XDG_DATA_HOME=" + (home / "data").string(),
                                         "XDG_RUNTIME_DIR=" + home.string(),
                                         "TMPDIR=" + (dir / "tmp").string(),
                                         "TAVELON_LIBRARY=" TAVELON_LIBRARY_DIR};
  struct Case {
    std::string name;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"program", {"--keys", "L Alt+2 Esc"}},
      {"settings", {"--keys", "L"}},
      {"gallery", {"--gallery", "editor"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {TAVELON_BINARY, "--screenshot", (dir / (c.name + ".png")).string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const pid_t run = Start(args, user, (dir / (c.name + ".txt")).string());
    ASSERT_GT(run, 0);
    EXPECT_EQ(WaitFor(run, 60), 0) << ReadAll((dir / (c.name + ".txt")).string());
    EXPECT_TRUE(std::filesystem::exists(dir / (c.name + ".png")));
    EXPECT_EQ(Snapshot(home), before);
    EXPECT_FALSE(platform::TakeRaiseRequest());
    // The run's own marks went with it.
    EXPECT_TRUE(std::filesystem::is_empty(dir / "tmp"));
  }
  // The settings were read: the profile's English is the picture of a run
  // told to speak English.
  const auto other = Scratch("untouched-english");
  const pid_t english =
      Start({TAVELON_BINARY, "--screenshot", (dir / "english.png").string(), "--lang", "en", "--keys", "L"},
            UserOf(other), (dir / "english.txt").string());
  ASSERT_GT(english, 0);
  EXPECT_EQ(WaitFor(english, 60), 0) << ReadAll((dir / "english.txt").string());
  EXPECT_EQ(ReadAll((dir / "settings.png").string()), ReadAll((dir / "english.png").string()));
  std::filesystem::remove_all(other);
  std::filesystem::remove_all(dir);
}

// Ids no account or group has, `count` of them from `from` on.
std::vector<unsigned> FreeIds(unsigned from, std::size_t count) {
  std::vector<unsigned> ids;
  for (unsigned id = from; id < from + 200 && ids.size() < count; ++id)
    if (!::getpwuid(id) && !::getgrgid(id)) ids.push_back(id);
  return ids;
}

// The owner, group, mode and link count of `path`, as stat gives them.
std::string OwnerGroupModeLinks(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "gone";
  char text[96];
  std::snprintf(text, sizeof text, "%u:%u %o, %u links", static_cast<unsigned>(st.st_uid),
                static_cast<unsigned>(st.st_gid), static_cast<unsigned>(st.st_mode & 07777),
                static_cast<unsigned>(st.st_nlink));
  return text;
}

std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A plain user in a group "shared" saves with Ctrl+S notes that a
// replacing file could not keep as they are: of a group "secret" the user
// is not in, in a setgid folder of "shared" (0640 and 0660); another
// user's file shared with the user by an access-list entry; a file with
// two names. After the save each has the new text under every name, and
// its owner, group, mode, access list and link count as before: "shared"
// gains no right to the notes, the other user keeps them.
TEST(Program, CtrlSKeepsTheNotesOwnerGroupAccessListAndEveryName) {
  if (!HaveXvfb()) GTEST_SKIP() << "needs Xvfb, xdpyinfo and xdotool (tools/install-deps.sh)";
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make another user's notes and a group the user is not in";
  if (!testing_support::AttributeToolsInstalled()) GTEST_SKIP() << testing_support::kNeedsAttributeTools;
  const std::vector<unsigned> ids = FreeIds(48200, 3);
  ASSERT_EQ(ids.size(), 3u);
  const uid_t other = ids[0];
  const gid_t shared = ids[1], secret = ids[2];
  const PlainUser user({shared});
  if (!user.Ready()) GTEST_SKIP() << PlainUser::WhyNot();
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  const uid_t writer = user.Id();
  struct Case {
    const char* what;
    bool othersFile;
    gid_t group;  // 0: the user's own
    mode_t mode;
    bool accessList;  // u:<writer>:rw for the user
    bool secondName;
    mode_t folderMode;
  };
  const Case cases[] = {
      {"setgid folder, 0640 of a group the user is not in", false, secret, 0640, false, false, 02775},
      {"setgid folder, 0660 of a group the user is not in", false, secret, 0660, false, false, 02775},
      {"another user's file shared by an access-list entry", true, secret, 0640, true, false, 02775},
      {"the user's file with two names", false, 0, 0644, false, true, 0755},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto dir = Scratch("in-place");
    const auto folder = dir / "shared";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(dir / "config/Zendar");
    const std::string notes = (folder / "n.txt").string(), second = (folder / "m.txt").string();
    std::ofstream(notes, std::ios::binary) << "old text";
    std::ofstream(dir / "config/Zendar/Tavelon.profile")
        << "# profile 1\n\n[EdData]\nEditorFileName=str:" << notes << "\nFormat=int:4097\n";
    ASSERT_NO_FATAL_FAILURE(user.Own(dir));
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    ASSERT_EQ(::chown(folder.c_str(), writer, c.group ? shared : writer), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    ASSERT_EQ(::chown(notes.c_str(), c.othersFile ? other : writer, c.group ? c.group : writer), 0);
    ASSERT_EQ(::chmod(notes.c_str(), c.mode), 0);
    if (c.accessList) {
      ASSERT_TRUE(testing_support::SetAccessList(notes, "-m u:" + std::to_string(writer) + ":rw,m::rw"));
    }
    if (c.secondName) {
      ASSERT_EQ(::link(notes.c_str(), second.c_str()), 0);
    }
    const std::string before = OwnerGroupModeLinks(notes), list = testing_support::AccessListText(notes);
    const std::vector<std::string> names = NamesIn(folder);

    pid_t program = -1;
    ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program, "en", {}, &user));
    OpenPage(display, dir, "alt+5");
    ASSERT_EQ(XDoTool(display, {"key", "ctrl+End", "space", "ctrl+s"}, dir), 0);
    EXPECT_EQ(AwaitOtherBytes(notes, "old text"), "old text ") << ReadAll((dir / "out.txt").string());
    EXPECT_EQ(OwnerGroupModeLinks(notes), before);
    EXPECT_EQ(testing_support::AccessListText(notes), list);
    if (c.secondName) {
      EXPECT_EQ(ReadAll(second), "old text ") << "the other name";
    }
    EXPECT_EQ(NamesIn(folder), names) << "nothing made beside the notes";
    // The copies go once the file is whole.
    const auto saves = dir / "state/Zendar/Tavelon/Saves";
    for (int i = 0; i < 200 && !NamesIn(saves).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(NamesIn(saves), std::vector<std::string>{}) << "the copies went";
    CloseProgram(display, dir, program);
    std::filesystem::remove_all(dir);
  }
}

// Ctrl+S of a 5 MB note with two names, written into, killed (SIGKILL) at
// ten moments of the save's last steps: the notes hold the old text or the
// new whole, or the save left its journal; the next start settles it
// before it reads the notes, and a save cut short is finished from its
// copy and said so in a box. Both names always read the same.
TEST(Program, AKillDuringASaveIntoTheNotesLeavesTheOldOrTheNewTextAndTheNextStartFinishesIt) {
  if (!HaveXvfb()) GTEST_SKIP() << "needs Xvfb, xdpyinfo and xdotool (tools/install-deps.sh)";
  VirtualDisplay display;
  if (!display.Ready()) GTEST_SKIP() << "no X server could be started";
  std::string oldText;
  for (int line = 0; oldText.size() < (5u << 20); ++line) oldText += "line " + std::to_string(line) + " of the notes\n";
  // A fresh user each time: no kept notes or question from the last run.
  const auto prepare = [&](const std::string& name) {
    const auto dir = Scratch(name);
    std::filesystem::create_directories(dir / "config/Zendar");
    std::ofstream((dir / "n.txt").string(), std::ios::binary) << oldText;
    std::filesystem::create_hard_link(dir / "n.txt", dir / "m.txt");
    std::ofstream(dir / "config/Zendar/Tavelon.profile")
        << "# profile 1\n\n[EdData]\nEditorFileName=str:" << (dir / "n.txt").string() << "\nFormat=int:4097\n";
    return dir;
  };
  const auto save = [&](const std::filesystem::path& dir, pid_t& program) {
    ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program, "en"));
    OpenPage(display, dir, "alt+5");
    SteadyPicture(display, dir);
    ASSERT_EQ(XDoTool(display, {"key", "ctrl+End", "space", "ctrl+s"}, dir), 0);
  };
  // How long a whole save takes, from the keys to the new text.
  std::string newText;
  std::chrono::milliseconds whole{0};
  {
    const auto dir = prepare("in-place-whole");
    pid_t program = -1;
    const auto keys = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(save(dir, program));
    // A minute at most: the sanitizer tree converts 5 MB slowly.
    for (int i = 0; i < 6 && (newText.empty() || newText == oldText); ++i)
      newText = AwaitOtherBytes((dir / "n.txt").string(), oldText);
    whole = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - keys);
    ASSERT_EQ(newText, oldText + " ");
    EXPECT_EQ(ReadAll((dir / "m.txt").string()), newText) << "the other name";
    CloseProgram(display, dir, program);
    std::filesystem::remove_all(dir);
  }
  std::printf("a whole save of the 5 MB note took %lld ms from its keys\n", static_cast<long long>(whole.count()));
  int cut = 0;
  // Ten moments; on a machine fast enough that none fell inside the write
  // into the notes, up to ten more at the journal's first sight.
  for (int moment = 0; moment < 10 || (cut == 0 && moment < 20); ++moment) {
    SCOPED_TRACE("kill " + std::to_string(moment));
    const auto dir = prepare("in-place-kill");
    const auto saves = dir / "state/Zendar/Tavelon/Saves";
    pid_t program = -1;
    ASSERT_NO_FATAL_FAILURE(save(dir, program));
    // The first five moments from when the copy of the old bytes appears
    // (the new text is whole in its copy by then), 20 ms apart; the last
    // five from when the journal does, 1 ms apart, while the file is written.
    const std::string sign = moment < 5 ? ".old" : ".journal";
    const auto appeared = [&] {
      for (const std::string& name : NamesIn(saves))
        if (name.ends_with(sign)) return true;
      return false;
    };
    for (int i = 0; i < 120000 && !appeared(); ++i) std::this_thread::sleep_for(std::chrono::microseconds(500));
    std::this_thread::sleep_for(std::chrono::milliseconds(moment < 5 ? moment * 20 : moment < 10 ? moment - 5 : 0));
    // Never a number that names a group of processes (0 or -1).
    ASSERT_GT(program, 0);
    ::kill(program, SIGKILL);
    WaitFor(program, 20);
    const std::string killed = ReadAll((dir / "n.txt").string());
    bool journal = false;
    for (const std::string& name : NamesIn(saves)) journal = journal || name.ends_with(".journal");
    if (!journal) {
      EXPECT_TRUE(killed == oldText || killed == newText) << killed.size() << " bytes, no journal";
    }
    // A journal beside notes that hold the new text already is only
    // cleared away: nothing was cut.
    const bool told = journal && killed != newText;
    cut += told;

    ASSERT_NO_FATAL_FAILURE(StartOnDisplay(display, dir, program, "en"));
    const std::string now = ReadAll((dir / "n.txt").string());
    EXPECT_TRUE(now == oldText || now == newText) << now.size() << " bytes after the start";
    EXPECT_EQ(ReadAll((dir / "m.txt").string()), now) << "the other name";
    EXPECT_EQ(NamesIn(saves), std::vector<std::string>{}) << "settled and cleared";
    if (journal) {
      EXPECT_EQ(now, newText) << "a save decided is finished";
    }
    if (told) {
      const std::string line = "a save the last end cut short: " + (dir / "n.txt").string() + ": finished";
      std::string out = ReadAll((dir / "out.txt").string());
      for (int i = 0; i < 200 && out.find(line) == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        out = ReadAll((dir / "out.txt").string());
      }
      EXPECT_NE(out.find(line), std::string::npos) << out;
      // Told in a box, the first the start shows.
      EXPECT_TRUE(KeysChangeThePicture(display, dir, {"Return"})) << "no box told of the save";
    }
    // Never a number that names a group of processes (0 or -1).
    ASSERT_GT(program, 0);
    ::kill(program, SIGKILL);
    WaitFor(program, 20);
    std::filesystem::remove_all(dir);
  }
  std::printf("%d kills cut a save into the notes after it was decided\n", cut);
  EXPECT_GE(cut, 1) << "no kill fell while the notes were written";
}

}  // namespace
