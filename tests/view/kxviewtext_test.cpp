// Text out of the text view: selections paragraph by paragraph, ranges,
// highlights, and copies to the clipboard.
#include "viewwindowfixture.h"

using namespace platform;
using viewtest::ViewWindowTest;

class ViewTextTest : public ViewWindowTest {
 protected:
  std::string Clipboard() { return GetClipboardCp1256().value_or("<none>"); }
  // "alpha", "beta", "gamma" shown, and a selection from the second
  // character down `lines` lines.
  void SelectDown(int lines) {
    viewtest::AddEnglish(parags, {"alpha", "beta", "gamma"});
    MakeItem(&parags);
    Show();
    Focus();
    Key(VK_RIGHT);
    for (int i = 0; i < lines; ++i) Key(VK_DOWN, {VK_SHIFT});
  }

  KxStrParag parags;
};

TEST_F(ViewTextTest, ThreeParagraphsCopyAsThreeLinesWithTheLineEndsTheSelectionHolds) {
  viewtest::AddEnglish(parags, {"alpha", "beta", "gamma", "delta"});
  MakeItem(&parags);
  Show();
  Focus();
  Key(VK_DOWN, {VK_SHIFT});
  Key(VK_DOWN, {VK_SHIFT});
  Key(VK_END, {VK_SHIFT});
  ASSERT_TRUE(View()->HasSelection());
  Key(VK_INSERT, {VK_CONTROL});
  EXPECT_EQ(Clipboard(), "alpha\r\nbeta\r\ngamma");
  // Down to the start of the next paragraph: the selection holds its line end.
  Key(VK_HOME);
  Key(VK_DOWN, {VK_SHIFT});
  Key(VK_INSERT, {VK_CONTROL});
  EXPECT_EQ(Clipboard(), "gamma\r\n");
}

TEST_F(ViewTextTest, APersianSelectionCopiesAsCodePage1256) {
  viewtest::AddPersian(parags, 3, 1);
  MakeItem(&parags);
  Show();
  Focus();
  Key(VK_DOWN, {VK_SHIFT, VK_CONTROL});
  Key(VK_END, {VK_SHIFT});
  Key(VK_INSERT, {VK_CONTROL});
  const std::optional<std::u16string> text = GetClipboardUnicode();
  ASSERT_TRUE(text.has_value());
  // Two whole paragraphs, each one line, in Arabic-script letters, and
  // one line end between them.
  const std::u16string::size_type first = text->find(u"\r\n");
  ASSERT_NE(first, std::u16string::npos);
  EXPECT_EQ(text->find(u"\r\n", first + 2), std::u16string::npos);
  EXPECT_NE(text->find(u'\u0641'), std::u16string::npos) << "feh of فصل";
  EXPECT_NE(text->find(u'\u06CC'), std::u16string::npos) << "the Persian yeh of یاران";
  EXPECT_EQ(text->find(u'\u064A'), std::u16string::npos) << "no Arabic yeh in a Persian text";
}

TEST_F(ViewTextTest, ACopyHoldsTheBooksLettersAndNoKashidaWhereItCutsAWord) {
  parags.AddParag(viewtest::Markup("{یکی آنگاه}"));
  parags.AddParag("\\G\\001" + viewtest::Markup("{في كتابي}"));
  MakeItem(&parags);
  Show();
  Focus();
  for (int i = 0; i < 7; ++i) Key(VK_LEFT, {VK_SHIFT});
  Key(VK_INSERT, {VK_CONTROL});
  EXPECT_EQ(platform::Clipboard().GetText().value_or("<none>"), "یکی آنگ");
  Key(VK_HOME, {VK_CONTROL});
  Key(VK_END, {VK_SHIFT, VK_CONTROL});
  Key(VK_INSERT, {VK_CONTROL});
  EXPECT_EQ(platform::Clipboard().GetText().value_or("<none>"), "یکی آنگاه\r\nفي كتابي");
}

TEST_F(ViewTextTest, ALongSelectionIsCopiedWhole) {
  std::string long1000;
  while (long1000.size() < 995) long1000 += "word ";
  long1000 += "last.";
  for (int i = 0; i < 30; ++i) viewtest::AddEnglish(parags, {long1000});
  MakeItem(&parags);
  Show();
  Focus();
  Key(VK_END, {VK_SHIFT, VK_CONTROL});
  Key(VK_INSERT, {VK_CONTROL});
  const std::string copied = Clipboard();
  EXPECT_EQ(copied.size(), 30 * (long1000.size() + 2) - 2);
  EXPECT_TRUE(copied.ends_with("word last."));
}

TEST_F(ViewTextTest, TheTextLoopAnswersFalseOnceItIsPastTheEnd) {
  SelectDown(1);
  char buffer[64];
  std::vector<std::string> got;
  ASSERT_TRUE(View()->HasSelection());
  while (View()->GetSelText(buffer, sizeof buffer, true, false, false)) got.emplace_back(buffer);
  EXPECT_EQ(got, (std::vector<std::string>{"lpha\r\n", "b\r\n"}));
  EXPECT_EQ(View()->GetTextParag(), -1);
  EXPECT_FALSE(
      View()->GetRangeText(buffer, sizeof buffer, View()->GetSelStart(), View()->GetSelEnd(), true, false, false));
  EXPECT_FALSE(View()->GetSelText(buffer, sizeof buffer, true, false, false));
}

TEST_F(ViewTextTest, LaidOutTextCanBeTakenLineByLine) {
  viewtest::AddEnglish(parags, {"one two three four five six seven eight nine ten eleven twelve thirteen fourteen "
                                "fifteen sixteen seventeen eighteen nineteen twenty"});
  MakeItem(&parags);
  Show();
  const KxLineInfo& first = View()->Data().GetLineInfo(0);
  ASSERT_GT(View()->Data().GetLineCount(), 1);
  const KxVPos from(0, 0), to(0, first.count + 3);
  char buffer[256];
  ASSERT_TRUE(View()->IsValidRange(from, to));
  ASSERT_TRUE(View()->GetRangeText(buffer, sizeof buffer, from, to, true, true, false));
  const std::string text = buffer;
  EXPECT_TRUE(text.starts_with("one two")) << text;
  EXPECT_NE(text.find(" \r\n"), std::string::npos) << "a line break after the first line";
  EXPECT_EQ(text.size(), static_cast<std::size_t>(first.count + 3 + 2));
}

TEST_F(ViewTextTest, HilitTextComesParagraphAfterParagraph) {
  SelectDown(2);
  const std::int32_t id = item->AddHilitFromSelection(foundation::kRed);
  ASSERT_GT(id, 0);
  EXPECT_FALSE(View()->HasSelection()) << "the selection became the highlight";
  char buffer[64] = "untouched";
  EXPECT_EQ(item->GetHilitText(id, buffer, sizeof buffer, true, false), 1);
  EXPECT_STREQ(buffer, "lpha\r\nbeta\r\ng\r\n");
  EXPECT_EQ(item->GetHilitText(id + 1, buffer, sizeof buffer, true, false), 0);
}
