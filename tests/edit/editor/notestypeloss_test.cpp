// What each notes file type the save dialog offers cannot hold of a note,
// said before a save in it: the vowel marks the visual layouts lack, the
// tatweel three types lack, the letters and signs code page 1256 and the
// older layouts lack. A note each type holds whole (Latin words, digits of
// either kind, the zero-width non-joiner) asks nothing.
#include "edit/editor/notestypeloss.h"

#include <gtest/gtest.h>

#include <string>

#include "convert/glyphtext_test_helpers.h"
#include "edit/editor/editednotes.h"
#include "edit/editor/legacyconverter.h"

namespace {

// The types of the save dialog's nine keys, in their order.
constexpr int kSaveTypes[] = {4097, 4098, 4099, 4100, 4101, 4102, 4103, 4108, 4105};

// The losses as letters: m the marks, t the tatweel, l letters or signs.
std::string Said(const edit::NotesLosses& losses) {
  return std::string(losses.marks ? "m" : "") + (losses.tatweel ? "t" : "") + (losses.letters ? "l" : "");
}

TEST(NotesTypeLosses, EachTypeSaysWhatItCannotHold) {
  using foundation::Language;
  const struct {
    const char* note;
    Language language;
    // By type, as kSaveTypes: 4097 4098 4099 4100 4101 4102 4103 4108 4105.
    const char* said[9];
  } cases[] = {
      {"کتابِ مَن", Language::Persian, {"", "m", "", "", "m", "m", "m", "", ""}},
      {"کتـــاب", Language::Persian, {"", "", "t", "", "t", "", "", "t", ""}},
      {"کتابِ مَن بـــا", Language::Arabic, {"", "m", "t", "", "mt", "m", "m", "t", ""}},
      {"هٰذا", Language::Arabic, {"", "m", "m", "m", "m", "m", "m", "m", ""}},
      {"خانهٔ ما", Language::Persian, {"", "m", "m", "m", "", "m", "m", "m", ""}},
      // The Persian yeh, which code page 1256 writes as the Arabic one.
      {"کتاب یک", Language::Persian, {"", "", "l", "l", "", "", "", "l", ""}},
      {"می‌روم", Language::Arabic, {"", "", "l", "l", "", "", "", "l", ""}},
      // The Arabic yeh read back as the Persian in the Persian interface.
      {"في ذلك", Language::Persian, {"", "", "l", "l", "", "", "", "l", ""}},
      {"في ذلك", Language::Arabic, {"", "", "", "", "", "", "", "", ""}},
      {"۱۲٬۰۰۰ نفر", Language::Persian, {"", "l", "l", "l", "l", "l", "l", "l", "l"}},
      {"a\tb", Language::Persian, {"", "", "l", "", "", "", "", "", ""}},
      {"Tavelon 2.0 (beta)", Language::Persian, {"", "", "", "", "", "", "", "", ""}},
      {"سال ۱۴۰۲ و ٣٤ کتاب‌ها", Language::Arabic, {"", "", "", "", "", "", "", "", ""}},
  };
  for (const auto& c : cases)
    for (std::size_t k = 0; k < std::size(kSaveTypes); ++k) {
      const int type = kSaveTypes[k];
      const edit::NotesFormat saving{0, type == 4098, false, true, c.language};
      EXPECT_EQ(Said(edit::NotesTypeLosses(type, saving, conv::Storage(c.note), edit::test::LegacyNotesConverter())),
                c.said[k])
          << c.note << " in " << type;
    }
}

// Notes read from a UTF-8 file hold what no glyph of theirs shows (the
// dashes, quotes and the emoji of the file, a paste's); any type's own form
// writes it as '?' or leaves it out, and every Save As names it, Zendar
// text too, each character once. What the writer deleted is no longer
// named.
TEST(NotesTypeLosses, EveryTypeNamesTheCharactersNoGlyphShows) {
  const std::string file = "\u201Cنقل\u201D \u2014 \u2026 \U0001F600\nخط دوم\n";
  auto notes = edit::test::EditedNotes::Open(file, {56, false, false, true}, edit::test::LegacyNotesConverter());
  ASSERT_TRUE(notes && notes->facts.source && notes->facts.source->Utf8());
  for (const int type : kSaveTypes) {
    const edit::NotesFormat saving{0, type == 4098, false, true};
    EXPECT_EQ(edit::NotesTypeLosses(type, saving, notes->text, edit::test::LegacyNotesConverter(), notes->origins.get())
                  .characters,
              U"\u201C\u201D\u2014\u2026\U0001F600")
        << type;
  }
  // The emoji deleted: the '?' it shows as, the last glyph of the line.
  const std::size_t end = notes->text.find("\r\n");
  ASSERT_EQ(notes->text[end - 1], '?');
  notes->Put(end - 1, 1, "");
  const edit::NotesFormat plain{0, false, false, true};
  EXPECT_EQ(edit::NotesTypeLosses(4097, plain, notes->text, edit::test::LegacyNotesConverter(), notes->origins.get())
                .characters,
            U"\u201C\u201D\u2014\u2026");
}

}  // namespace
