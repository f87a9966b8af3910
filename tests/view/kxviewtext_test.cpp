// Text out of the text view: selections paragraph by paragraph, ranges,
// highlights, and copies to the clipboard.
#include "viewwindowfixture.h"

#include <algorithm>
#include <array>
#include <optional>

using namespace platform;
using viewtest::ViewWindowTest;

class ViewTextTest : public ViewWindowTest {
 protected:
  // What the desktop's clipboard holds, as another program reads it.
  std::string Clipboard() { return platform::Clipboard().GetText().value_or("<none>"); }
  // What the desktop's primary selection holds.
  std::string Selected() { return viewtest::HeadlessClipboard().GetSelectedText().value_or("<none>"); }
  // `markup` as the one paragraph of the view, selected whole and copied.
  std::string CopyOfWhole(const std::string& markup) {
    parags.RemoveAll();
    parags.AddParag(markup);
    item->SetSource(&parags, true, true);
    platform::PumpUntilIdle();
    Key(VK_HOME, {VK_CONTROL});
    Key(VK_END, {VK_SHIFT, VK_CONTROL});
    Key(VK_INSERT, {VK_CONTROL});
    return Clipboard();
  }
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
  // Lines on the desktop end in a line feed alone.
  EXPECT_EQ(Clipboard(), "alpha\nbeta\ngamma");
  // Down to the start of the next paragraph: the selection holds its line end.
  Key(VK_HOME);
  Key(VK_DOWN, {VK_SHIFT});
  Key(VK_INSERT, {VK_CONTROL});
  EXPECT_EQ(Clipboard(), "gamma\n");
}

// A copy changes neither the selection nor its anchor: Shift with a move
// after it extends the same selection, from where it was started.
TEST_F(ViewTextTest, AMoveWithShiftAfterACopyExtendsTheSameSelection) {
  struct Case {
    const char* what;
    int key;
    const char* copied;
  };
  const Case cases[] = {
      {"a line down", VK_DOWN, "lpha\nbeta\ng"},
      {"to the line's end", VK_END, "lpha\nbeta"},
      {"a character on", VK_RIGHT, "lpha\nbe"},
      {"a character back", VK_LEFT, "lpha\n"},
  };
  viewtest::AddEnglish(parags, {"alpha", "beta", "gamma", "delta"});
  MakeItem(&parags);
  Show();
  Focus();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Key(VK_HOME, {VK_CONTROL});
    Key(VK_RIGHT);
    Key(VK_DOWN, {VK_SHIFT});
    Key(VK_INSERT, {VK_CONTROL});
    ASSERT_EQ(Clipboard(), "lpha\nb");
    // The notes and the printing read the same selection, paragraph by
    // paragraph, and leave it as it was.
    char buffer[64];
    std::vector<std::string> read;
    ASSERT_TRUE(View()->HasSelection());
    while (View()->GetSelText(buffer, sizeof buffer, true, false, false)) read.emplace_back(buffer);
    ASSERT_EQ(read, (std::vector<std::string>{"lpha\r\n", "b\r\n"}));
    Key(c.key, {VK_SHIFT});
    Key(VK_INSERT, {VK_CONTROL});
    EXPECT_EQ(Clipboard(), c.copied);
  }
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
  const std::u16string::size_type first = text->find(u"\n");
  ASSERT_NE(first, std::u16string::npos);
  EXPECT_EQ(text->find(u"\n", first + 1), std::u16string::npos);
  EXPECT_EQ(text->find(u"\r"), std::u16string::npos);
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
  EXPECT_EQ(Clipboard(), "یکی آنگ");
  Key(VK_HOME, {VK_CONTROL});
  Key(VK_END, {VK_SHIFT, VK_CONTROL});
  Key(VK_INSERT, {VK_CONTROL});
  EXPECT_EQ(Clipboard(), "یکی آنگاه\nفي كتابي");
}

// A paragraph source that knows its paragraphs' language, as a book does:
// its texts carry no language code.
class LanguageParags : public KxStrParag {
 public:
  std::vector<std::optional<foundation::Language>> languages;
  std::optional<foundation::Language> GetParagLanguage(std::int32_t n) override {
    return static_cast<std::size_t>(n) < languages.size() ? languages[static_cast<std::size_t>(n)] : std::nullopt;
  }
};

TEST_F(ViewTextTest, EachParagraphCopiesWithTheLettersOfTheLanguageItsSourceGivesIt) {
  // The joining forms of yeh and kaf are one glyph in both languages: only
  // the paragraph's language tells «یستغني» from «يستغني».
  LanguageParags source;
  source.AddParag(viewtest::Markup("{ما لا يستغني عنه، وكثيرة}"));
  source.AddParag(viewtest::Markup("{یکی از کتاب‌ها}"));
  source.AddParag("\\G\\001" + viewtest::Markup("{في كتابي}"));
  source.AddParag(viewtest::Markup("{کتاب}"));
  source.languages = {foundation::Language::Arabic, foundation::Language::Persian, foundation::Language::Persian,
                      std::nullopt};
  MakeItem(&source);
  Show();
  Focus();
  Key(VK_END, {VK_SHIFT, VK_CONTROL});
  Key(VK_INSERT, {VK_CONTROL});
  // The third paragraph's own language code outweighs its source; the last
  // one, whose source does not say, reads in the view's language.
  EXPECT_EQ(Clipboard(),
            "ما لا يستغني عنه، وكثيرة\nیکی از کتاب‌ها\nفي كتابي\nکتاب");
}

TEST_F(ViewTextTest, ACopyHoldsTheWordsAndBlanksTheReaderSees) {
  struct Case {
    const char* what;
    std::string markup;
    std::string copied;
  };
  const std::string footnote = "\\k\\001\\000\\000\\000**\\E";
  const Case cases[] = {
      {"a footnote's mark between two words",
       viewtest::Markup("{«تدبیر منزل»}") + footnote + viewtest::Markup("{خوانده‌اند.}"),
       "«تدبیر منزل» خوانده‌اند."},
      {"a footnote's mark before a full stop", viewtest::Markup("{بماند}") + footnote + viewtest::Markup("{. و کشور}"),
       "بماند. و کشور"},
      {"an English footnote's mark", "\\G\\002word" + footnote + "next", "word next"},
      {"a commentary's sign", viewtest::Markup("{متن}\\k\\001\\000\\000\\100\\016\\E {شرح}"), "متن شرح"},
      {"a link that shows a number", "\\G\\002see\\k\\001\\000\\000\\00012\\Enotes", "see12 notes"},
      {"the paragraph's last blank", viewtest::Markup("{پایان سخن.} "), "پایان سخن."},
      {"a heading's two lines", viewtest::Markup("\\Y\\i\\001{تدبیر منزل- جلد اول}\\E\\E\\i\\006 {سرآغاز}\\E "),
       "تدبیر منزل- جلد اول\nسرآغاز"},
      {"a line-break code", viewtest::Markup("{یک دو} \\n\\001{سه}"), "یک دو\nسه"},
      {"a verse: its hemistichs apart by a tab",
       viewtest::Markup("\\s{مصراع یک}\\z{مصراع دو}\\Z{مصراع سه}\\z{مصراع چهار}\\Z\\E "),
       "مصراع یک\tمصراع دو\nمصراع سه\tمصراع چهار"},
      {"a quotation after a colon", viewtest::Markup("{گفت:}\\i\\005{دانش نور است.}\\E"), "گفت: دانش نور است."},
  };
  MakeItem(&parags);
  Show();
  Focus();
  for (const Case& c : cases) EXPECT_EQ(CopyOfWhole(c.markup), c.copied) << c.what;
}

// A source that builds a new text on every call and spoils the one it gave
// before, as its contract allows: the text handed out lives until the next
// call on the source.
class FreshTextParags : public KxParagraph {
 public:
  std::vector<std::string> parags;
  std::int32_t GetParagCount() override { return static_cast<std::int32_t>(parags.size()); }
  std::string_view GetParagText(std::int32_t n) override {
    std::fill(texts_[turn_].begin(), texts_[turn_].end(), '#');
    turn_ ^= 1;
    texts_[turn_] = parags[static_cast<std::size_t>(n)];
    return texts_[turn_];
  }

 private:
  std::array<std::string, 2> texts_;
  int turn_ = 0;
};

TEST_F(ViewTextTest, ATextTheSourceBuildsAnewOnEveryCallIsCopiedAsItReads) {
  FreshTextParags fresh;
  fresh.parags = {"\\G\\002first words here", "\\G\\002second words here"};
  MakeItem(&fresh);
  Show();
  Focus();
  Key(VK_END, {VK_SHIFT, VK_CONTROL});
  Key(VK_INSERT, {VK_CONTROL});
  EXPECT_EQ(Clipboard(), "first words here\nsecond words here");
  // The text the notes and the printing take, paragraph by paragraph.
  char buffer[256];
  std::vector<std::string> got;
  ASSERT_TRUE(View()->HasSelection());
  while (View()->GetSelText(buffer, sizeof buffer, true, false, false)) got.emplace_back(buffer);
  EXPECT_EQ(got, (std::vector<std::string>{"first words here\r\n", "second words here\r\n"}));
}

// The selection with its codes, as printing and the notes take it from the
// search page's hit texts: a found word's anchor carries its number in raw
// bytes, zeros among them, and the text after it still comes out, in codes
// that read back the same.
TEST_F(ViewTextTest, ASelectionWithItsCodesReadsOnPastAnAnchorHoldingZeroBytes) {
  using namespace std::string_literals;
  parags.AddParag(
      "\\G\\002before \\x\x01\0\0\0\\P\x05"
      "found \\E after words"s);
  MakeItem(&parags);
  Show();
  Focus();
  Key(VK_END, {VK_SHIFT, VK_CONTROL});
  ASSERT_TRUE(View()->HasSelection());
  char buffer[256];
  std::vector<std::string> got;
  while (View()->GetSelText(buffer, sizeof buffer, true, false, true)) got.emplace_back(buffer);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NE(got[0].find("found"), std::string::npos) << got[0];
  EXPECT_NE(got[0].find("after words"), std::string::npos) << got[0];
  // The anchor's number is written as escaped bytes a reader of the codes takes back.
  EXPECT_NE(got[0].find("\\x\x01\\000\\000\\000"), std::string::npos) << got[0];
}

TEST_F(ViewTextTest, WhatTheUserSelectsIsOfferedAsTheDesktopsPrimarySelection) {
  viewtest::AddEnglish(parags, {"alpha beta", "gamma"});
  MakeItem(&parags);
  Show();
  Focus();
  ASSERT_TRUE(Clipboard() == "<none>" && Selected() == "<none>");
  // By the keyboard: made once Shift comes up.
  platform::InjectKey(VK_SHIFT, true);
  for (int i = 0; i < 5; ++i) platform::InjectKeyPress(VK_RIGHT);
  platform::PumpUntilIdle();
  EXPECT_EQ(Selected(), "<none>");
  platform::InjectKey(VK_SHIFT, false);
  platform::PumpUntilIdle();
  EXPECT_EQ(Selected(), "alpha");
  // A key that moves no end of the selection offers nothing again.
  viewtest::HeadlessClipboard().Clear();
  Key(VK_UP, {VK_SHIFT});
  EXPECT_EQ(Selected(), "<none>");
  Key(VK_DOWN, {VK_SHIFT});
  Key(VK_END, {VK_SHIFT});
  EXPECT_EQ(Selected(), "alpha beta\ngamma");
  // By the mouse: when the button comes up.
  Key(VK_HOME, {VK_CONTROL});
  const platform::POINT start = CaretPoint();
  Key(VK_DOWN);
  Key(VK_END);
  const platform::POINT end = CaretPoint();
  viewtest::HeadlessClipboard().Clear();
  platform::AdvanceClock(1000);
  platform::InjectMouseButton(WM_LBUTTONDOWN, OnScreen({start.x + 1, start.y + 2}));
  platform::InjectMouseMove(OnScreen({end.x, end.y + 2}));
  platform::PumpUntilIdle();
  EXPECT_EQ(Selected(), "<none>") << "not while the button is down";
  platform::InjectMouseButton(WM_LBUTTONUP, OnScreen({end.x, end.y + 2}));
  platform::PumpUntilIdle();
  EXPECT_EQ(Selected(), "alpha beta\ngamma");
  // A selection is not a copy.
  EXPECT_EQ(Clipboard(), "<none>");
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
  EXPECT_EQ(copied.size(), 30 * (long1000.size() + 1) - 1);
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
