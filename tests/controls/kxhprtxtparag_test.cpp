// The help topic source: topics, their chain and the history over a file
// the test writes, and every damaged file refused with its message.
#include "controls/kxhprtxtparag.h"

#include <gtest/gtest.h>

#include "foundation/kxfstream.h"
#include "helpfiles.h"
#include "support/scratchfolder.h"

namespace {

using helpfiles::Topic;

std::vector<std::string> TenLines() {
  std::vector<std::string> lines;
  for (int i = 0; i < 10; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

// Lines 0..9; topic 1000 on lines 0-4 (next 1001), topic 1001 on lines 5-9.
std::string TwoTopics() { return helpfiles::File(TenLines(), {{1000, 1000, 1001, 0, 5}, {1001, 1000, 1001, 5, 5}}); }

class HelpSourceTest : public ::testing::Test {
 protected:
  KxFStream& Open(const std::string& bytes, const char* name = "help.cdf") {
    streams.push_back(
        std::make_unique<KxFStream>(folder.Write(name, bytes), foundation::kOpenRead | foundation::kOpenAbsolute));
    return *streams.back();
  }
  testing_support::ScratchFolder folder;
  std::vector<std::unique_ptr<KxFStream>> streams;
};

TEST_F(HelpSourceTest, TopicsChainAndHistory) {
  KxHprTxtParag source(&Open(TwoTopics()));
  ASSERT_TRUE(source.IsLoaded()) << source.LoadError();
  EXPECT_EQ(source.GetCurTopic(), 1000);
  EXPECT_FALSE(source.HasPrevTopic());
  EXPECT_TRUE(source.HasNextTopic());
  EXPECT_FALSE(source.CanGoBack());
  EXPECT_FALSE(source.CanGoForward());
  EXPECT_EQ(source.GetParagCount(), 5);
  EXPECT_EQ(source.GetParagText(4), "line 4");
  EXPECT_EQ(source.GetParagText(5), "") << "past the topic's end";
  EXPECT_EQ(source.GetParagText(-1), "");

  ASSERT_TRUE(source.GoNextTopic());
  EXPECT_EQ(source.GetCurTopic(), 1001);
  EXPECT_EQ(source.GetParagText(0), "line 5");
  EXPECT_TRUE(source.CanGoBack());
  EXPECT_FALSE(source.HasNextTopic());
  EXPECT_FALSE(source.GoNextTopic()) << "the last topic has no next";

  // A missing id changes nothing, history included.
  EXPECT_FALSE(source.GoToTopic(2000, true));
  EXPECT_EQ(source.GetCurTopic(), 1001);
  EXPECT_EQ(source.BackDepth(), 1);

  ASSERT_TRUE(source.GoBack());
  EXPECT_EQ(source.GetCurTopic(), 1000);
  EXPECT_TRUE(source.CanGoForward());
  EXPECT_FALSE(source.CanGoBack());
  ASSERT_TRUE(source.GoForward());
  EXPECT_EQ(source.GetCurTopic(), 1001);
  EXPECT_TRUE(source.CanGoBack());
  EXPECT_FALSE(source.CanGoForward());

  // A recorded move empties the forward history; home records none.
  source.GoBack();
  ASSERT_TRUE(source.GoToTopic(1001, true));
  EXPECT_FALSE(source.CanGoForward());
  ASSERT_TRUE(source.GoHome());
  EXPECT_EQ(source.GetCurTopic(), 1000);
  EXPECT_EQ(source.BackDepth(), 1);
}

// With nothing to go to, back and forward leave both histories alone: a
// back on an empty history used to push the current topic on the forward
// history, so Forward then lit up and "went" to the topic already shown.
TEST_F(HelpSourceTest, BackAndForwardWithNothingToGoToChangeNothing) {
  KxHprTxtParag source(&Open(TwoTopics()));
  EXPECT_FALSE(source.GoBack());
  EXPECT_FALSE(source.CanGoForward());
  EXPECT_EQ(source.ForwardDepth(), 0);
  EXPECT_FALSE(source.GoForward());
  EXPECT_FALSE(source.CanGoBack());
  EXPECT_EQ(source.BackDepth(), 0);
  EXPECT_EQ(source.GetCurTopic(), 1000);
}

TEST_F(HelpSourceTest, LoadOfAnotherFileStartsAfresh) {
  KxHprTxtParag source(&Open(TwoTopics()));
  source.GoNextTopic();
  source.GoBack();
  ASSERT_TRUE(source.CanGoForward());
  const std::string other =
      helpfiles::File({"other home", "more"}, {{1001, 1001, 1000, 1, 1}, {1000, 1001, 1000, 0, 1}});
  ASSERT_TRUE(source.Load(&Open(other, "other.cdf")));
  EXPECT_EQ(source.GetCurTopic(), 1000);
  EXPECT_EQ(source.GetParagText(0), "other home");
  EXPECT_FALSE(source.CanGoBack());
  EXPECT_FALSE(source.CanGoForward());
  EXPECT_TRUE(source.HasPrevTopic());
}

// A line longer than any buffer is read whole.
TEST_F(HelpSourceTest, LongLinesReadWhole) {
  const std::string long_line(5000, 'x');
  KxHprTxtParag source(&Open(helpfiles::File({long_line}, {{1000, 1000, 1000, 0, 1}})));
  ASSERT_TRUE(source.IsLoaded()) << source.LoadError();
  EXPECT_EQ(source.GetParagText(0), long_line);
}

// Each damaged file: no topic, no lines, one message naming the fault.
TEST_F(HelpSourceTest, DamagedFilesAreRefusedWithTheirMessage) {
  const std::string good = TwoTopics();
  const std::string lines = helpfiles::Lines(TenLines());
  auto withU16 = [](std::string s, std::size_t at, std::uint16_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
    return s;
  };
  auto withU32 = [](std::string s, std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) s[at + static_cast<std::size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xFF);
    return s;
  };
  const struct {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"empty", "", "too short"},
      {"no lines", withU16(good, 0, 0), "no lines"},
      {"a line count above 32767", withU16(good, 0, 0x8000), "no lines"},
      {"a line table past the end", withU16(good, 0, 30000), "line table"},
      {"a line offset past the end", withU32(good, 4 + 6 * 3, 0x7FFFFFF0), "line 3"},
      {"a line length past the end", withU16(good, 8 + 6 * 3, 0xFFFF), "line 3"},
      {"the last line past the end", withU16(good, 8 + 6 * 9, 0xFFFF), "last line"},
      {"no topics", lines, "no topics"},
      {"a partial topic record", good.substr(0, good.size() - 5), "partial record"},
      {"lines past the table", helpfiles::File(TenLines(), {{1000, 1000, 1000, 8, 5}}), "topic 1000"},
      {"lines that wrap in 16 bits", helpfiles::File(TenLines(), {{1000, 1000, 1000, 32767, 32767}}), "topic 1000"},
      {"a negative first line", helpfiles::File(TenLines(), {{1000, 1000, 1000, -2, 1}}), "topic 1000"},
      {"no home topic", helpfiles::File(TenLines(), {{1001, 1001, 1001, 0, 5}}), "home topic"},
  };
  for (const auto& c : cases) {
    KxHprTxtParag source(&Open(c.bytes));
    EXPECT_FALSE(source.IsLoaded()) << c.what;
    EXPECT_NE(source.LoadError().find(c.message), std::string::npos) << c.what << ": " << source.LoadError();
    EXPECT_EQ(source.GetParagCount(), 0) << c.what;
    EXPECT_EQ(source.GetParagText(0), "") << c.what;
    EXPECT_FALSE(source.GoToTopic(1000, true)) << c.what;
    EXPECT_FALSE(source.GoBack()) << c.what;
    EXPECT_FALSE(source.GoNextTopic()) << c.what;
  }
  // A missing file, and no stream at all.
  KxFStream missing(folder / "none.cdf", foundation::kOpenRead | foundation::kOpenAbsolute);
  KxHprTxtParag fromMissing(&missing);
  EXPECT_FALSE(fromMissing.IsLoaded());
  EXPECT_NE(fromMissing.LoadError().find("cannot be opened"), std::string::npos);
  KxHprTxtParag fromNothing(nullptr);
  EXPECT_FALSE(fromNothing.IsLoaded());
  // A good file loaded after a damaged one reads again.
  EXPECT_TRUE(fromNothing.Load(&Open(good)));
  EXPECT_TRUE(fromNothing.LoadError().empty());
}

}  // namespace

namespace {

// The program's own help files, as the builder writes them: each loads, has
// at least ten topics chained from home by Next, and holds popup links.
TEST(LibraryHelpFiles, LoadWithTheirTopicsChained) {
  for (const char* leaf : {"Tvl00099.cdf", "Tvl00234.cdf", "Tvl00235.cdf"}) {
    KxFStream file(std::string(TAVELON_LIBRARY_DIR) + "/DATA/" + leaf,
                   foundation::kOpenRead | foundation::kOpenAbsolute);
    KxHprTxtParag source(&file);
    ASSERT_TRUE(source.IsLoaded()) << leaf << ": " << source.LoadError();
    EXPECT_GE(source.Topics().size(), 10u) << leaf;
    std::size_t reached = 1;
    while (source.GoNextTopic()) ++reached;
    EXPECT_EQ(reached, source.Topics().size()) << leaf << ": Next reaches every topic from home";
    source.GoHome();
    bool popup = false;
    for (std::int32_t n = 0; n < source.GetParagCount(); ++n)
      popup = popup || source.GetParagText(n).find("\\128") != std::string_view::npos;
    EXPECT_TRUE(popup) << leaf << ": the home topic has a popup link";
  }
}

}  // namespace
