// The formatting state: its range checks, the working copy a paragraph is
// laid out with, and the records that format-code groups save.
#include <gtest/gtest.h>

#include <functional>

#include "support/reportlog.h"
#include "view/kxvinfo.h"
#include "view/kxvstate.h"
#include "viewtestsupport.h"

namespace {

// Runs the setters and the save and restore pairs of KxVState over a KxVInfo filled with defaults.
// The state is built from a pointer to info, so info is declared first and outlives it. The group
// calls fill a record owned by the caller with what was in force before the change, and the
// matching restore call reads it back. Two languages run through the tests: the paragraph's, and
// the current one, which an inline run can switch by itself.
struct StateFixture : ::testing::Test {
  KxVInfo info;
  KxVState state{&info};
  void SetUp() override {
    info.SetDefaults(&viewtest::LibraryFonts());
    state.AttachFontManager(&viewtest::LibraryFonts());
  }
};

}  // namespace

TEST_F(StateFixture, RangeChecks) {
  struct Row {
    const char* what;
    std::function<bool(KxVState&)> set;
    bool accepted;
    std::function<int(const KxVState&)> get;
    int expected;
    // Null means that the setter must report nothing.
    const char* report;
  };
  // Binds the value now and takes the state later, so that a row can be run on a state of its own.
  auto dyn = [](int n) { return [n](KxVState& s) { return s.SetDynamicLineSpace(n); }; };
  auto stat = [](int n) { return [n](KxVState& s) { return s.SetStaticLineSpace(n); }; };
  auto tab = [](int n) { return [n](KxVState& s) { return s.SetTabLength(n); }; };
  const auto getDyn = [](const KxVState& s) { return s.GetDynamicLineSpace(); };
  const auto getStat = [](const KxVState& s) { return s.GetStaticLineSpace(); };
  const auto getTab = [](const KxVState& s) { return s.GetTabLength(); };
  const char* dynError = "Format Error( 2nd Type) : Dynamic space between lines is out of range";
  const char* statError = "Format Error( 2nd Type) : Static space between Lines is out of range";
  const Row rows[] = {
      {"dynamic 0", dyn(0), true, getDyn, 0, nullptr},
      {"dynamic 50", dyn(50), true, getDyn, 50, nullptr},
      {"dynamic -1", dyn(-1), false, getDyn, 0, dynError},
      {"dynamic 51", dyn(51), false, getDyn, 0, dynError},
      {"static 10", stat(10), true, getStat, 10, nullptr},
      {"static 100", stat(100), true, getStat, 100, nullptr},
      {"static 9", stat(9), false, getStat, 30, statError},
      {"static 101", stat(101), false, getStat, 30, statError},
      {"tab 1", tab(1), false, getTab, 8, "Format Error( 2nd Type) : Tab length is out of range"},
      {"tab 2", tab(2), true, getTab, 2, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // A fresh state for each row makes a refused value read back as the default: 0 for dynamic, 30
    // for static, 8 for tab.
    KxVState s(&info);
    testing_support::ReportLog log;
    EXPECT_EQ(r.set(s), r.accepted);
    EXPECT_EQ(r.get(s), r.expected);
    if (r.report) {
      // Stops the test here if there is no line, since the next check indexes the first one.
      ASSERT_EQ(log.lines.size(), 1u);
      EXPECT_EQ(log.lines[0], r.report);
    } else {
      EXPECT_TRUE(log.lines.empty());
    }
  }
}

TEST_F(StateFixture, ValuesOutsideTheirRangeBecomeTheDefault) {
  // There is no refusal to test for here: 4 turns into 0, while 3 is kept.
  state.SetAlignment(4);
  EXPECT_EQ(state.GetAlignment(), 0);
  state.SetAlignment(3);
  EXPECT_EQ(state.GetAlignment(), 3);
  state.SetLanguage(foundation::Language::English);  // an English paragraph is left-aligned
  EXPECT_EQ(state.GetLanguage(), foundation::Language::English);
  EXPECT_EQ(state.GetParagLanguage(), foundation::Language::English);
  // SetLanguage has replaced the 3 set above, so an alignment meant to last has to be set after
  // the language.
  EXPECT_EQ(state.GetAlignment(), 1);
  state.SetPen(foundation::kRed, 7, 2);
  // The width falls back by itself: 7 becomes 3, while the style given in the same call is kept.
  EXPECT_EQ(state.GetPen().width, 3);
  EXPECT_EQ(state.GetPen().style, 2);
  state.SetPen(foundation::kRed, 2, 0);
  EXPECT_EQ(state.GetPen().width, 2);
}

TEST_F(StateFixture, AWorkingCopyStartsInTheParagraphsLanguage) {
  state.SetLanguage(foundation::Language::Persian);
  state.SetCurLanguage(foundation::Language::English);  // an inline English run
  state.SetIndent(14);
  state.SetVertMargins(5, 6);
  // At this point the source's current language is English and its paragraph language Persian, so
  // the checks below can tell which of the two the copy starts from.
  const KxVState copy(&info, state);
  EXPECT_EQ(copy.GetLanguage(), foundation::Language::Persian);
  EXPECT_EQ(copy.GetParagLanguage(), foundation::Language::Persian);
  EXPECT_EQ(copy.GetIndent(), 14);
  EXPECT_EQ(copy.GetTopMargin(), 20);  // the vertical margins are not the paragraph's
  // The copy has its font record without an AttachFontManager call of its own.
  EXPECT_EQ(copy.GetCurFontRecord().number, 3);
}

TEST_F(StateFixture, GroupsSaveWhatTheyChange) {
  KxCurState saved;
  // A marker colour: the comparison after the call fails unless the save overwrites it.
  saved.colours[0] = foundation::kBlue;
  state.SetColour(1, 2, 3, 6, saved);  // no slot 6: nothing changes, but the save is made
  EXPECT_EQ(saved.colours, state.Colours());
  state.SetColour(9, 8, 7, 1, saved);
  // Slot 1 stands for two palette entries, 3 and 6. The 6 refused above was a slot number, not an
  // entry.
  EXPECT_EQ(state.Colours()[3], KxColor(9, 8, 7));
  EXPECT_EQ(state.Colours()[6], KxColor(9, 8, 7));
  state.RestoreColours(saved);
  // Black comes from the save made by the second SetColour call, which reused the same record.
  EXPECT_EQ(state.Colours()[3], foundation::kBlack);

  ASSERT_EQ(info.AddFontGroup(7, 8, foundation::Language::Persian), 1);
  KxCurState fonts;
  ASSERT_TRUE(state.ApplyFontGroup(1, fonts));
  EXPECT_EQ(state.GetCurFontRecord().number, 7);
  EXPECT_EQ(state.GetFontGroupIndex(foundation::Language::Persian), 0);  // applied, not selected
  // The record holds the font from before the group, 3, and not the 7 just applied; RestoreFonts
  // depends on that.
  EXPECT_EQ(fonts.firstFont.number, 3);
  state.RestoreFonts(fonts);
  EXPECT_EQ(state.GetCurFontRecord().number, 3);
  testing_support::ReportLog log;
  EXPECT_FALSE(state.ApplyFontGroup(5, fonts));
  EXPECT_EQ(log.lines, std::vector<std::string>{"Format Error : Font_Group index not found\nIndex number : 5"});
}

TEST_F(StateFixture, TheBreakSnapshotKeepsTheCurrentLanguagesFont) {
  ASSERT_TRUE(state.SetFont(11, 1, foundation::Language::English));  // English second font
  state.SetLanguage(foundation::Language::Persian);
  // Paragraph and current language now differ, so the snapshot has to pick one; font 11 exists
  // just on the English side.
  state.SetCurLanguage(foundation::Language::English);
  state.SetAltFont(true);
  // The current language and the alternate flag together choose the font: English with the flag
  // set gives the second font, 11.
  ASSERT_TRUE(state.ActivateFont());
  KxStack<KxCurState> stack;
  // One entry, so that the count of 1 at the end shows the stack itself was restored after being
  // emptied.
  stack.Push(KxCurState{});
  state.SaveState(stack);
  EXPECT_EQ(state.GetBreakState().font.number, 11);
  EXPECT_EQ(state.GetBreakState().language, foundation::Language::English);
  // Reading on past the break changes all of it; the snapshot brings it back.
  state.SetCurLanguage(foundation::Language::Persian);
  state.SetAltFont(false);
  stack.RemoveAll();
  state.RestoreState(stack);
  // GetLanguage gives the current language, so this is the inline English and not the paragraph's
  // Persian.
  EXPECT_EQ(state.GetLanguage(), foundation::Language::English);
  EXPECT_TRUE(state.GetAltFont());
  EXPECT_EQ(state.GetCurFontRecord().number, 11);
  EXPECT_EQ(stack.GetCount(), 1);
}

TEST_F(StateFixture, FontsOutsideTheirGroupAreRefused) {
  testing_support::ReportLog log;
  // The info tests accept 82 for a Persian font group; it is the English language that rules it
  // out here.
  EXPECT_FALSE(state.SetFont(82, 2, foundation::Language::English));
  EXPECT_FALSE(state.SetFont(-1, 1, foundation::Language::Persian));
  // This accepted call adds no report, which is why two lines are expected from three calls.
  EXPECT_TRUE(state.SetFont(95, 2, foundation::Language::Arabic));
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0], "Font Error : Font is not correct\nFont number : 82\nLanguage : English");
  // The report text names Language::Persian as Farsi.
  EXPECT_EQ(log.lines[1], "Font Error : Font is not correct\nFont number : -1\nLanguage : Farsi");
}
