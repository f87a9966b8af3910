// Copies out of the dictionary's entry, to the desktop's clipboard and into
// the notes: the meanings as they read, each paragraph whole however many
// times the view reads its text on the way.
#include "dictionarypagefixture.h"

#include "foundation/glyphtext.h"
#include "pages/notepad/dictionaryentry.h"
#include "support/copiedtext.h"
#include "view/kxtabview.h"

namespace dictionary::test {
namespace {

using shell::test::Press;
using namespace platform;

TEST_F(DictionaryPageTest, AnEntryCopiesToTheClipboardAndIntoTheNotesAsItReads) {
  MakeMain(foundation::Language::Persian);
  const std::string meanings[] = {"چند برگ کاغذ به هم پیوسته برای نوشتن.", "بخشی از یک کتاب شعر یا نوشتهٔ بلند."};
  Script script = OpenDictionary();
  script.push_back([this] {
    Page()->SearchEdit()->SetText("");
    Click(Page()->SearchEdit());
  });
  script.push_back([] { TypePersian("دفتر"); });
  script.push_back([this] {
    ASSERT_EQ(Page()->Entry()->GetParagCount(), 2);
    Page()->EntryView()->GetWindow()->SetFocus();
    Press(VK_HOME, true);
    Press(VK_END, true, false, true);
    Press(VK_INSERT, true);
  });
  script.push_back([&] {
    EXPECT_EQ(testing_support::Copied(), meanings[0] + "\n" + meanings[1]);
    Press('N', true);
  });
  script.push_back([&] {
    ASSERT_NE(notes_, nullptr);
    // Each paragraph with its line end and an empty line after it.
    EXPECT_EQ(notes_->text, glyph::Utf8ToGlyphs(meanings[0]).glyphs + "\r\n\r\n" +
                                glyph::Utf8ToGlyphs(meanings[1]).glyphs + "\r\n\r\n");
    // The entry hands out the text it gave before, not a new one, while it
    // shows the same meaning: a reader may still hold it.
    const char* first = Page()->Entry()->GetParagText(0).data();
    EXPECT_EQ(Page()->Entry()->GetParagText(0).data(), first);
    EXPECT_EQ(Page()->Entry()->GetParagLength(0),
              static_cast<std::int32_t>(Page()->Entry()->GetParagText(0).size()) + 1);
    EXPECT_EQ(Page()->Entry()->GetParagText(0).data(), first);
  });
  Run(script);
}

// Each meaning copies in its source's language whatever the interface's:
// the Arabic dictionary's «مكتبة» keeps its Arabic kaf and yeh, and no
// tatweel follows the tah of «تحفظ».
TEST_F(DictionaryPageTest, AnEntryCopiesInTheLanguageOfItsSource) {
  const struct {
    foundation::Language interface;
    std::string headword, expected;
  } cases[] = {
      {foundation::Language::Persian, "مكتبة", "مكان تحفظ فيه الكتب ويرجع إليها القراء."},
      {foundation::Language::Arabic, "مكتبة", "مكان تحفظ فيه الكتب ويرجع إليها القراء."},
      {foundation::Language::Arabic, "دفتر",
       "چند برگ کاغذ به هم پیوسته برای نوشتن.\nبخشی از یک کتاب شعر یا نوشتهٔ بلند."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(foundation::LanguageCode(c.interface));
    MakeMain(c.interface);
    Script script = OpenDictionary();
    script.push_back([this] {
      Page()->SearchEdit()->SetText("");
      Click(Page()->SearchEdit());
    });
    script.push_back([&c] { TypePersian(c.headword); });
    script.push_back([this] {
      Page()->EntryView()->GetWindow()->SetFocus();
      Press(VK_HOME, true);
      Press(VK_END, true, false, true);
      Press(VK_INSERT, true);
    });
    script.push_back([&c] { EXPECT_EQ(testing_support::Copied(), c.expected) << c.headword; });
    Run(script);
    main.reset();
  }
}

}  // namespace
}  // namespace dictionary::test
