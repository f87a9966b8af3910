// Who may open a file while a save writes it: nobody the old file kept
// out. Another user who opens each new name in the folder the moment it
// appears (inotify) is the reader a private note must be kept from; the
// folder lets everyone in, as most homes do, and the mask lets others read
// what is made. Each kind of save the program makes of a user's file: the
// notes, a Save As, the profile under its own name and the kept copies.
// Making another user needs root: elsewhere the test says so and skips.
#include "platform/atomicfile.h"
#include "support/scratchfolder.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace platform;
using testing_support::ScratchFolder;

// The user nobody on most systems: a stranger to every file the test makes.
constexpr uid_t kStranger = 65534;

// What the stranger managed: the new names seen, how many it opened, and
// every permission for group or others a new file was seen with.
struct Watched {
  int seen = 0;
  int opened = 0;
  unsigned wider = 0;
};

// A process of the stranger's watching `folder` until Stop.
class WatchedFolder {
 public:
  explicit WatchedFolder(const std::string& folder) {
    int ready[2], report[2], stop[2];
    if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(report, O_CLOEXEC) != 0 || ::pipe2(stop, O_CLOEXEC) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      ::close(ready[0]);
      ::close(report[0]);
      ::close(stop[1]);
      Watch(folder, ready[1], report[1], stop[0]);
    }
    ::close(ready[1]);
    ::close(report[1]);
    ::close(stop[0]);
    report_ = report[0];
    stop_ = stop[1];
    char answer = 0;
    ready_ = child_ > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'r';
    ::close(ready[0]);
  }
  ~WatchedFolder() { Stop(); }

  bool Ready() const { return ready_; }

  Watched Stop() {
    if (stop_ >= 0) {
      ::close(stop_);
      stop_ = -1;
      if (::read(report_, &result_, sizeof result_) != sizeof result_) result_ = {-1, -1, 0};
      ::close(report_);
      int status = 0;
      ::waitpid(child_, &status, 0);
    }
    return result_;
  }

 private:
  [[noreturn]] static void Watch(const std::string& folder, int ready, int report, int stop) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kStranger, kStranger, kStranger) != 0 ||
        ::setresuid(kStranger, kStranger, kStranger) != 0)
      ::_exit(1);
    const int in = ::inotify_init1(IN_CLOEXEC);
    if (in < 0 || ::inotify_add_watch(in, folder.c_str(), IN_CREATE) < 0) ::_exit(1);
    if (::write(ready, "r", 1) != 1) ::_exit(1);
    Watched watched;
    alignas(inotify_event) char events[64 * 1024];
    for (bool stopping = false;;) {
      pollfd fds[2] = {{in, POLLIN, 0}, {stop, POLLIN, 0}};
      ::poll(fds, 2, stopping ? 0 : -1);
      if (fds[1].revents != 0) stopping = true;
      if ((fds[0].revents & POLLIN) == 0) {
        if (stopping) break;
        continue;
      }
      const ssize_t n = ::read(in, events, sizeof events);
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        if (event->len == 0) continue;
        const std::string path = folder + "/" + event->name;
        ++watched.seen;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0) {
          ++watched.opened;
          ::close(fd);
        }
        if (::stat(path.c_str(), &st) == 0) watched.wider |= st.st_mode & 077;
      }
    }
    [[maybe_unused]] const ssize_t sent = ::write(report, &watched, sizeof watched);
    ::_exit(0);
  }

  pid_t child_ = -1;
  int report_ = -1;
  int stop_ = -1;
  bool ready_ = false;
  Watched result_;
};

// Fifty saves of each kind of a note only its owner may read: the stranger
// opens none of the files the saves make, and sees none made with a right
// for anyone but the owner; every save still ends with the file's own
// rights (a new name's: what the mask gives).
TEST(TemporaryRights, AnotherUserWatchingTheFolderOpensNothingASaveWrites) {
  if (::geteuid() != 0) GTEST_SKIP() << "watching as another user needs root to become one";
  ScratchFolder dir;
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
  const mode_t mask = ::umask(022);
  const std::string text(64 * 1024, 'n');
  struct Kind {
    const char* what;
    WriteTarget target;
    bool fresh;    // under a name nothing has yet
    mode_t after;  // the file's mode once saved
  } kinds[] = {
      {"the notes", WriteTarget::FollowLinks, false, 0600},
      {"a Save As", WriteTarget::NewName, true, 0644},
      {"the profile under its own name", WriteTarget::OwnName, false, 0600},
      {"a kept copy", WriteTarget::OwnPrivate, false, 0600},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.what);
    const std::string note = dir.Write("note.txt", "private");
    ASSERT_EQ(::chmod(note.c_str(), 0600), 0);
    WatchedFolder stranger(dir.Path());
    ASSERT_TRUE(stranger.Ready()) << "the watcher could not become another user";
    for (int save = 0; save < 50; ++save) {
      const std::string name = kind.fresh ? dir / ("as" + std::to_string(save) + ".txt") : note;
      std::string error;
      ASSERT_TRUE(WriteFileAtomically(LinuxPath{name}, text, &error, kind.target)) << error;
      struct stat st {};
      ASSERT_EQ(::stat(name.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, kind.after);
    }
    const Watched watched = stranger.Stop();
    EXPECT_GE(watched.seen, 50) << "the watcher saw no saves";
    EXPECT_EQ(watched.opened, 0) << "temporaries the other user opened";
    EXPECT_EQ(watched.wider, 0u) << "rights for others a temporary was made with";
    for (int save = 0; kind.fresh && save < 50; ++save)
      std::remove((dir / ("as" + std::to_string(save) + ".txt")).c_str());
  }
  ::umask(mask);
}

}  // namespace
