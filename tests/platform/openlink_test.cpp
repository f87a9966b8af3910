/*
 * Checks which links may reach the desktop's opener, how mail links are put together, and that a
 * started program gets its arguments as they were given. The opener set by SetLinkOpener outlasts
 * a single call, so the test that changes it puts xdg-open back at its end. A script takes the
 * opener's place there and writes down what it was given.
 */
#include "platform/openlink.h"
#include "platform/spawn.h"
#include "support/scratchfolder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

using namespace platform;
using testing_support::ScratchFolder;

TEST(OpenLink, OnlyWebAndMailLinksAreOpened) {
  struct Case {
    const char* link;
    bool openable;
  } cases[] = {
      {"http://www.example.com/fa/", true},
      {"HTTPS://example.com", true},
      {"mailto:info@example.com", true},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"--help", false},
      {"/usr/bin/xterm", false},
      {"http://a.com/ b", false},
      {"http://a.com/\nb", false},
      {"mailto:", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsOpenableLink(c.link), c.openable) << c.link;
}

TEST(OpenLink, MailLinks) {
  EXPECT_EQ(BuildMailLink("info@example.com", ""), "mailto:info@example.com");
  // Unescaped, the & would end the subject and begin another field of the link.
  EXPECT_EQ(BuildMailLink("info@example.com", "Hi & bye?"), "mailto:info@example.com?subject=Hi%20%26%20bye%3F");
  // A question mark in the address would add fields of its own, so no link is built.
  EXPECT_EQ(BuildMailLink("a@b.c?attach=/etc/passwd", ""), "");
  EXPECT_EQ(BuildMailLink("no-at-sign", ""), "");
  EXPECT_EQ(BuildMailLink("a@b@c", ""), "");
  EXPECT_EQ(SendMail("bad address@x", "s"), LinkResult::Refused);
}

TEST(OpenLink, OpenerGetsTheLinkAsOneArgument) {
  ScratchFolder dir;
  const std::string out = dir / "args";
  // The script writes the argument count and then each argument, and renames the finished file
  // into place, so the wait below never reads half of it.
  const std::string recorder = dir.Write("recorder", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + out +
                                                         ".part\"\nmv \"" + out + ".part\" \"" + out + "\"\n");
  ::chmod(recorder.c_str(), 0755);
  SetLinkOpener(recorder);
  EXPECT_EQ(OpenLink("https://example.com/a;b$(x)`y`"), LinkResult::Started);
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ScratchFolder::Read(out), "1|https://example.com/a;b$(x)`y`|");
  EXPECT_EQ(OpenLink("file:///bin/sh"), LinkResult::Refused);
  SetLinkOpener(dir / "no-such-program");
  EXPECT_EQ(OpenLink("https://example.com"), LinkResult::Failed);
  SetLinkOpener("xdg-open");
}

TEST(Spawn, ArgumentsArriveUnchanged) {
  // The second "sh" becomes $0, which makes "a b;c" $1.
  auto pid = SpawnProgram({"sh", "-c", "test \"$1\" = 'a b;c'", "sh", "a b;c"});
  ASSERT_TRUE(pid);
  int status = 0;
  ::waitpid(*pid, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(SpawnProgram({}));
}
