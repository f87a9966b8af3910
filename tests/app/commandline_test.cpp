// The command line of tavelon and its key chords.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "commandline.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "support/commandoutput.h"
#include "support/scratchfolder.h"

namespace {

// The virtual key of a sign of the US keyboard.
int Vk(char sign) { return platform::KeyForChar(sign)->vk; }

bool Parse(std::vector<const char*> args, CommandLine& line, std::string& error) {
  args.insert(args.begin(), "tavelon");
  return ParseCommandLine(static_cast<int>(args.size()), args.data(), "/lib", line, error);
}

}  // namespace

TEST(CommandLine, WhatIsRead) {
  CommandLine line;
  std::string error;
  ASSERT_TRUE(Parse({"--gallery", "toolkit", "--lang", "ar", "--size", "1280x1024", "--screenshot", "a.png", "--keys",
                     "Ctrl+Tab Enter", "/data"},
                    line, error))
      << error;
  EXPECT_EQ(line.gallery, "toolkit");
  EXPECT_EQ(line.language, foundation::Language::Arabic);
  EXPECT_EQ(line.size, (platform::ScreenSize{1280, 1024}));
  EXPECT_EQ(line.screenshot, "a.png");
  EXPECT_EQ(line.libraryFolder, "/data");
  ASSERT_EQ(line.keys.size(), 2u);
  EXPECT_EQ(line.keys[0], (Chord{platform::VK_TAB, true, false, false}));
  ASSERT_TRUE(Parse({}, line, error));
  EXPECT_EQ(line.libraryFolder, "/lib");
  EXPECT_EQ(line.language, std::nullopt);
  EXPECT_TRUE(line.gallery.empty());
}

// "--" ends the options, as in every command: what follows is the library
// folder, even when its name starts with a dash.
TEST(CommandLine, ADoubleDashEndsTheOptions) {
  struct Case {
    std::vector<const char*> args;
    const char* folder;
    const char* language;  // fa, ar, en, or null for none
  } cases[] = {
      {{"--"}, "/lib", nullptr},
      {{"--lang", "en", "--"}, "/lib", "en"},
      {{"--", "/data"}, "/data", nullptr},
      {{"--", "--lang"}, "--lang", nullptr},
      {{"--", "-books"}, "-books", nullptr},
      {{"--lang", "ar", "--", "--"}, "--", "ar"},
  };
  for (const Case& c : cases) {
    CommandLine line;
    std::string error;
    ASSERT_TRUE(Parse(c.args, line, error)) << c.args.size() << " arguments: " << error;
    EXPECT_EQ(line.libraryFolder, c.folder);
    EXPECT_EQ(line.language, c.language ? foundation::LanguageFromCode(c.language) : std::nullopt);
  }
  CommandLine line;
  std::string error;
  EXPECT_FALSE(Parse({"--", "one", "two"}, line, error));
  EXPECT_NE(error.find("usage"), std::string::npos) << error;
  EXPECT_FALSE(Parse({"/data", "--", "/other"}, line, error));
}

TEST(CommandLine, WhatIsRefused) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"--lang", "de"}, "fa, ar or en"},
      {{"--size", "1000x700"}, "1024x768"},
      {{"--keys", "Enter"}, "--screenshot"},
      {{"--screenshot", "a.png", "--keys", "Ctrl+Banana"}, "Ctrl+Banana"},
      {{"--frobnicate"}, "usage"},
      {{"--gallery"}, "usage"},
      {{"one", "two"}, "usage"},
  };
  for (const Case& c : cases) {
    CommandLine line;
    std::string error;
    EXPECT_FALSE(Parse(c.args, line, error)) << c.args[0];
    EXPECT_NE(error.find(c.error), std::string::npos) << c.args[0] << ": " << error;
  }
}

// The usage asked for is the whole answer, wherever --help stands before
// "--"; after it, it is a folder's name.
TEST(CommandLine, HelpAskedForWhateverElseTheLineHolds) {
  struct Case {
    std::vector<const char*> args;
    bool help;
  } cases[] = {
      {{"--help"}, true},
      {{"-h"}, true},
      {{"--lang", "de", "--help"}, true},
      {{"--frobnicate", "--help", "/data"}, true},
      {{"--", "--help"}, false},
  };
  for (const Case& c : cases) {
    CommandLine line;
    std::string error;
    ASSERT_TRUE(Parse(c.args, line, error)) << c.args.back() << ": " << error;
    EXPECT_EQ(line.help, c.help) << c.args.size() << " arguments";
  }
}

// As a user or a script runs it: --help prints the usage on the standard
// output and succeeds; a wrong argument prints it on the standard error and
// fails, with nothing on the standard output.
TEST(CommandLine, TheProgramAnswersHelpOnItsOutputAndAWrongArgumentOnItsErrors) {
  testing_support::ScratchFolder scratch;
  const struct {
    const char* args;
    bool succeeds;
  } cases[] = {
      {"--help", true},
      {"--lang en --help", true},
      {"--frobnicate", false},
      {"--lang de", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const std::string errors = scratch / "errors";
    int status = -1;
    const std::string out = testing_support::CommandOutput(
        std::string(TAVELON_BINARY) + " " + c.args + " 2>" + errors + " </dev/null", &status);
    const std::string err = testing_support::ScratchFolder::Read(errors);
    ASSERT_TRUE(WIFEXITED(status));
    if (c.succeeds) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(out, std::string(CommandLineUsage()) + "\n");
      EXPECT_EQ(err, "");
    } else {
      EXPECT_NE(WEXITSTATUS(status), 0);
      EXPECT_EQ(out, "");
      EXPECT_EQ(err.rfind("tavelon: ", 0), 0u) << err;
    }
  }
}

TEST(Chords, NamesAndModifiers) {
  struct Case {
    const char* text;
    std::vector<Chord> chords;
  } cases[] = {
      {"a", {{'A'}}},
      {"7 Z", {{'7'}, {'Z'}}},
      {"F1 F12 f5", {{platform::VK_F1}, {platform::VK_F12}, {platform::VK_F1 + 4}}},
      {"Enter Esc Tab Space", {{platform::VK_RETURN}, {platform::VK_ESCAPE}, {platform::VK_TAB}, {platform::VK_SPACE}}},
      {"Left Right Up Down", {{platform::VK_LEFT}, {platform::VK_RIGHT}, {platform::VK_UP}, {platform::VK_DOWN}}},
      {"PgUp PgDn Home End Ins Del",
       {{platform::VK_PRIOR},
        {platform::VK_NEXT},
        {platform::VK_HOME},
        {platform::VK_END},
        {platform::VK_INSERT},
        {platform::VK_DELETE}}},
      {"Ctrl+Alt+Shift+Del", {{platform::VK_DELETE, true, true, true}}},
      // Caps Lock, for Latin letters in a Persian or Arabic edit.
      {"Caps n Caps", {{platform::VK_CAPITAL}, {'N'}, {platform::VK_CAPITAL}}},
      {"  alt+f4   shift+tab ", {{platform::VK_F1 + 3, false, true, false}, {platform::VK_TAB, false, false, true}}},
      {"", {}},
      // Signs type their keys, shifted where the US keyboard shifts them.
      {"/ ? * Shift+/",
       {{Vk('/')}, {Vk('/'), false, false, true}, {'8', false, false, true}, {Vk('/'), false, false, true}}},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto chords = ParseChords(c.text, error);
    ASSERT_TRUE(chords) << c.text << ": " << error;
    EXPECT_EQ(*chords, c.chords) << c.text;
  }
  for (const char* bad : {"F13", "F0", "Ctrl+", "+", "Hyper+A", "Enterprise", "ab"}) {
    std::string error;
    EXPECT_FALSE(ParseChords(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}
