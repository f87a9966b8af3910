// Applying format codes to a state: where a code stands decides what it does.
#include <gtest/gtest.h>

#include "foundation/kxfsm.h"
#include "viewtestsupport.h"

namespace {

// Reads one code from the markup. The doubled backslashes in the callers' literals reach the
// reader as a backslash and digits, so "\\G\\002" is six characters of text and not a byte of
// value 2. ReadCode's result is not looked at, so the markup passed in must hold a readable code.
KxFormatCode Code(std::string_view markup) {
  KxFSM reader;
  reader.SetText(markup);
  KxFormatCode code;
  reader.ReadCode(code);
  return code;
}

struct DispatchFixture : ::testing::Test {
  viewtest::TextView view;
  // Built from the view's core, so view has to be declared above it: members are initialised in
  // declaration order.
  KxVState state{&view.core.Info(), view.core.State()};
  std::vector<int> selected;
  // Stands in for the real font selection and keeps the numbers in call order, which lets a test
  // tell a font activated from one merely stored.
  view::LayoutEngine::FontSelect select = [this](const KxFontRecord& f) { selected.push_back(f.number); };
  // Works on the fixture's one state, so the calls within a test build on each other.
  void Apply(std::string_view markup, view::LayoutEngine::CodeMode mode) {
    view.Engine().ApplyFormatCode(state, Code(markup), mode, select);
  }
};

}  // namespace

TEST_F(DispatchFixture, LanguageSetsTheDirectionOnlyAtAParagraphsStart) {
  Apply("\\G\\002", view::LayoutEngine::CodeMode::kParagraph);
  EXPECT_EQ(state.GetParagLanguage(), foundation::Language::English);
  EXPECT_EQ(state.GetLanguage(), foundation::Language::English);
  EXPECT_EQ(state.GetAlignment(), 1);
  EXPECT_TRUE(selected.empty());  // the paragraph's font is activated when its lines start

  // A fresh state, since the paragraph code above has already turned the fixture's to English.
  KxVState inside(&view.core.Info(), view.core.State());
  view.Engine().ApplyFormatCode(inside, Code("\\G\\002"), view::LayoutEngine::CodeMode::kLine, select);
  EXPECT_EQ(inside.GetParagLanguage(), foundation::Language::Persian);
  EXPECT_EQ(inside.GetLanguage(), foundation::Language::English);
  EXPECT_EQ(inside.GetAlignment(), 0);
  EXPECT_EQ(selected, std::vector<int>{3});  // the English font 3, activated at once
  // The number alone proves little, as a new state's Persian font is number 3 too; the height ties
  // the record to the English table.
  EXPECT_EQ(inside.GetCurFontRecord().height, foundation::EnglishFontTable()[3].height);
}

// A text's language code is outside input: a number that names none of the
// three reads as Persian, at a paragraph's start and inside the text.
TEST_F(DispatchFixture, ALanguageNumberOutsideTheThreeReadsAsPersian) {
  // English first, so that the Persian expected below must come from the unknown number and not
  // from the starting state.
  Apply("\\G\\002", view::LayoutEngine::CodeMode::kParagraph);
  Apply("\\G\\003", view::LayoutEngine::CodeMode::kParagraph);
  EXPECT_EQ(state.GetParagLanguage(), foundation::Language::Persian);
  EXPECT_EQ(state.GetLanguage(), foundation::Language::Persian);
  Apply("\\G\\002", view::LayoutEngine::CodeMode::kLine);
  Apply("\\G\\009", view::LayoutEngine::CodeMode::kLine);
  EXPECT_EQ(state.GetLanguage(), foundation::Language::Persian);
  EXPECT_EQ(state.GetParagLanguage(), foundation::Language::Persian);
}

TEST_F(DispatchFixture, FirstFontActivatesInsideTheTextSecondFontNever) {
  Apply("\\H\\010", view::LayoutEngine::CodeMode::kLine);
  EXPECT_TRUE(selected.empty());
  EXPECT_EQ(state.GetCurFontRecord().number, 3);
  Apply("\\T\\012", view::LayoutEngine::CodeMode::kLine);
  EXPECT_EQ(selected, std::vector<int>{12});
  EXPECT_EQ(state.GetCurFontRecord().height, foundation::FarsiFontTable()[12].height);
  // The second font stored by \H shows only once the state is switched to it. ActivateFont is
  // called on the state directly and so adds nothing to selected, which still holds just the 12.
  state.SetAltFont(true);
  ASSERT_TRUE(state.ActivateFont());
  EXPECT_EQ(state.GetCurFontRecord().number, 10);
  Apply("\\T\\014", view::LayoutEngine::CodeMode::kParagraph);
  EXPECT_EQ(selected.size(), 1u);  // at a paragraph's start: stored only
}

TEST_F(DispatchFixture, ParagraphCodes) {
  Apply("\\F", view::LayoutEngine::CodeMode::kParagraph);
  EXPECT_EQ(state.GetAlignment(), 3);
  // Each margin is two decimal bytes, low one first, the right margin before the left: 10 + 0 *
  // 256 = 10, then 44 + 1 * 256 = 300.
  Apply("\\M\\010\\000\\044\\001", view::LayoutEngine::CodeMode::kParagraph);
  EXPECT_EQ(state.GetRightMargin(), 10);
  EXPECT_EQ(state.GetLeftMargin(), 300);
  Apply("\\N\\004\\002", view::LayoutEngine::CodeMode::kParagraph);
  EXPECT_EQ(state.GetValue410().thickness, 4);
  EXPECT_EQ(state.GetValue410().style, 2);
  Apply("\\y\\001", view::LayoutEngine::CodeMode::kParagraph);
  EXPECT_EQ(state.GetPoemStyle(), 1);
  Apply("\\O\\001", view::LayoutEngine::CodeMode::kParagraph);
  EXPECT_TRUE(state.GetFlag1());
  Apply("\\A\\001", view::LayoutEngine::CodeMode::kParagraph);
  EXPECT_TRUE(state.GetFrameFlag());
}
