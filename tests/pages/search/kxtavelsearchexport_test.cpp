// What the search page hands to printing and to the notes: the pane the
// user was in last, whole, its current item or its selection, under the
// header with the query; the hits copied into the notes, and the message
// when the notes cannot take them.
#include "foundation/glyphtext.h"
#include "foundation/fontsample.h"
#include "foundation/kxstrparag.h"
#include "searchpagefixture.h"
#include "view/kxvpos.h"
#include "view/kxview.h"

namespace search::test {
namespace {

using shell::test::Press;

constexpr const char* kHeading = "\\fa13@ hcraeS: \\fa0@ \\fa0@\\cf2@ ";

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class ExportTest : public SearchPageTest {
 protected:
  // A search for a word, run to its end.
  std::vector<std::function<void()>> Searched() {
    auto script = OpenSearchPage();
    script.push_back([] { TypePersian("خود"); });
    script.push_back([this] {
      Enter();
      RunToEnd();
      ASSERT_GT(Page()->Search(0)->GetHitCount(), 2);
    });
    return script;
  }
  // Drags over the first lines of the hit texts.
  void SelectInHitText() {
    const RECT r = Page()->HitText()->GetWindow()->GetWindowRect();
    const POINT from{r.right - 20, r.top + 10}, to{r.left + 30, r.top + 70};
    InjectMouseButton(WM_LBUTTONDOWN, from);
    for (int step = 1; step <= 4; ++step)
      InjectMouseMove({from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4});
    InjectMouseButton(WM_LBUTTONUP, to);
    PumpUntil([&] { return Page()->HitText()->HasSelection(); });
  }
};

TEST_F(ExportTest, TheHitTextsWholeCurrentAndSelected) {
  MakeMain(foundation::Language::English);
  auto script = Searched();
  script.push_back([this] { Click(Page()->HitText()); });
  script.push_back([this] {
    int selection = -1;
    EXPECT_EQ(Page()->GetExportKind(selection), 7);
    EXPECT_EQ(selection, 0);
    const int hits = Page()->Search(0)->GetHitCount();
    const std::string all = Page()->GetAllText(0).value_or("");
    EXPECT_TRUE(all.starts_with(kHeading)) << all.substr(0, 60);
    // Each hit with its bold centred caption; no paragraph end twice.
    EXPECT_EQ(Count(all, "\\ac\\be"), static_cast<std::size_t>(hits));
    EXPECT_EQ(Count(all, "\\p}\\p}"), 0u);
    const std::string page = Page()->GetPageText(0).value_or("");
    EXPECT_EQ(Count(page, "\\ac\\be"), 1u);
    EXPECT_FALSE(Page()->GetSelText(0).has_value());
    SelectInHitText();
    EXPECT_EQ(Page()->GetExportKind(selection), 7);
    EXPECT_EQ(selection, 1);
    const std::string selected = Page()->GetSelText(0).value_or("");
    EXPECT_TRUE(selected.starts_with(kHeading));
    EXPECT_NE(selected.find(" \r\n"), std::string::npos);
    EXPECT_GE(Count(selected, "\\p}"), 1u);
  });
  Run(script);
}

// A selected paragraph far longer than any fixed work buffer comes out
// whole: the buffer is sized from the text.
TEST_F(ExportTest, ASelectionLongerThanAnyFixedBufferComesOutWhole) {
  MakeMain(foundation::Language::English);
  // It outlives the page, whose hit text view reads it.
  static KxStrParag longText;
  longText.RemoveAll();
  auto script = Searched();
  script.push_back([this] { Click(Page()->HitText()); });
  std::string parag;
  script.push_back([&] {
    // A paragraph of 3000 words, 12,000 bytes and more, then a short one,
    // all selected by keys.
    const std::string word = foundation::ScreenGlyphsFromUtf8("کتاب") + " ";
    while (parag.size() < 12000) parag += word;
    ASSERT_TRUE(longText.AddParag(parag));
    ASSERT_TRUE(longText.AddParag(word));
    Page()->HitText()->SetSource(&longText, true, true);
    Press(VK_HOME, true);
  });
  script.push_back([] { Press(VK_END, true, false, true); });
  script.push_back([&] {
    int selection = -1;
    ASSERT_EQ(Page()->GetExportKind(selection), 7);
    ASSERT_EQ(selection, 1);
    const std::string selected = Page()->GetSelText(0).value_or("");
    EXPECT_GT(selected.size(), parag.size() - 100);
    EXPECT_EQ(Count(selected, "\\p}"), 2u);
  });
  Run(script);
}

// A selection over the found words goes to the notes whole: the marking of
// a found word carries its hit's number, zero bytes among them, and is no
// end of the text, so every hit's found word reaches the notes.
TEST_F(ExportTest, ASelectionHoldingFoundWordsGoesToTheNotesWhole) {
  MakeMain(foundation::Language::English);
  auto script = Searched();
  script.push_back([this] { Click(Page()->HitText()); });
  script.push_back([] { Press(VK_HOME, true); });
  script.push_back([] { Press(VK_END, true, false, true); });
  script.push_back([this] {
    ASSERT_TRUE(Page()->HitText()->HasSelection());
    notes_->text.clear();
    Press('N', true);
  });
  script.push_back([this] {
    const int hits = Page()->Search(0)->GetHitCount();
    EXPECT_GE(Count(notes_->text, glyph::Utf8ToGlyphs("خود").glyphs), static_cast<std::size_t>(hits))
        << "a hit's text was cut at its found word";
  });
  Run(script);
}

TEST_F(ExportTest, TheHitListWhenItHadTheFocusLast) {
  MakeMain(foundation::Language::English);
  auto script = Searched();
  script.push_back([this] { Click(Page()->HitText()); });
  script.push_back([this] { Click(Page()->HitList()); });
  script.push_back([this] {
    int selection = -1;
    EXPECT_EQ(Page()->GetExportKind(selection), 8);
    const std::string all = Page()->GetAllText(0).value_or("");
    // The header's end and one end for each hit's caption.
    EXPECT_EQ(Count(all, "\\p}"), static_cast<std::size_t>(Page()->Search(0)->GetHitCount()) + 1);
    EXPECT_EQ(Count(all, "\\ac\\be"), 0u);
  });
  Run(script);
}

// Each selected hit goes to the notes as its caption line and its text; a
// notes document that cannot take the next piece ends the copy with the
// capacity message, whichever piece it was.
TEST_F(ExportTest, HitsGoToTheNotesUntilTheyAreFull) {
  struct Case {
    const char* name;
    std::size_t capacity;
    bool full;
  };
  const Case cases[] = {{"room for all", 1 << 20, false}, {"not even a caption", 5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeMain(foundation::Language::English);
    auto script = Searched();
    script.push_back([this] { Click(Page()->HitText()); });
    script.push_back([&] {
      notes_->capacity = c.capacity;
      notes_->text.clear();
      SelectInHitText();
      Press('N', true);
    });
    if (c.full)
      script.push_back([&] {
        ASSERT_NE(OpenBox(), nullptr);
        EXPECT_EQ(OpenBox()->CurrentText(), "Note: The selected text size is bigger than the Notepad capacity.");
        Press(VK_RETURN);
      });
    script.push_back([&] {
      EXPECT_EQ(OpenBox(), nullptr);
      if (c.full) {
        EXPECT_TRUE(notes_->text.empty());
      } else {
        // A caption line and a text line at least.
        EXPECT_GE(Count(notes_->text, "\r\n"), 2u);
      }
    });
    Run(script);
    main.reset();
  }
}

}  // namespace
}  // namespace search::test
