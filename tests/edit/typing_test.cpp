// Typing into a real editor window: keys injected one by one, the text
// compared with what the glyph encoding makes of the expected words (in
// display order), then saved as plain and code page 1256 text, compared in
// reading order, and loaded back.
#include <gtest/gtest.h>

#include "editortestsupport.h"
#include "edit/editkeys.h"
#include "support/scratchfolder.h"

namespace {

using edit::test::EditorTest;
using testing_support::ScratchFolder;

constexpr char S = edit::test::kSwitchKeyboard;

enum class Board { Persian0, Persian1, Latin };

struct Typed {
  bool leftToRight;
  Board keyboard;
  std::string keys;  // US keys; S switches between the Persian and the Latin keyboard
  const char* expected;
  const char* latinWord;  // a Latin word the file holds in reading order, or null
};

const Typed kTable[] = {
    {false, Board::Persian0, ";jhf o,f ", "کتاب خوب ", nullptr},
    {false, Board::Persian0, "sghl ", "سلام ", nullptr},  // lam and alef become one glyph
    {false, Board::Persian0, "nsjMih ", "دست‌ها ", nullptr},
    {false, Board::Persian0, ";Ujhf ", "کَتاب ", nullptr},
    // The Persian edits type with the same rules (kxsupereditinput_test).
    {false, Board::Persian0, edit::KeysOfText("دیِ بیِ "), "دیِ بیِ ", nullptr},
    {false, Board::Persian0, ";jhf\ro,f ", "کتاب\r\nخوب ", nullptr},
    {false, Board::Persian0, ";jhff\b ", "کتاب ", nullptr},
    {false, Board::Persian0, "khl " + std::string(1, S) + "Tavelon Reader" + std::string(1, S) + " hsj ",
     "نام Tavelon Reader است ", "Tavelon Reader"},
    {false, Board::Persian0, "shg 1385 f,n ", "سال 1385 بود ", nullptr},
    {false, Board::Persian1, "shg !#*% f,n ", "سال 1385 بود ", nullptr},
    {false, Board::Latin, "Tavelon " + std::string(1, S) + "khl ", "Tavelon نام ", "Tavelon"},
    {true, Board::Latin, "Notes of today ", "Notes of today ", nullptr},
};

}  // namespace

TEST_F(EditorTest, TypedKeysBecomeTheWordsInDisplayOrderAndTheirFilesReadRight) {
  ScratchFolder dir;
  for (const Typed& row : kTable) {
    Show({.leftToRight = row.leftToRight});
    KxEditor& editor = *Editor();
    editor.SetKeyboardType(row.keyboard == Board::Persian1 ? 1 : 0);
    if (row.keyboard == Board::Latin)
      editor.SetLanguageLatin();
    else
      editor.SetLanguageFarsi();
    Type(row.keys);
    const auto direction = row.leftToRight ? glyph::BaseDirection::LeftToRight : glyph::BaseDirection::RightToLeft;
    const glyph::GlyphText expected = glyph::Utf8ToGlyphs(row.expected, direction);
    ASSERT_TRUE(expected.ok()) << row.expected;
    EXPECT_EQ(Text(), expected.glyphs) << row.expected;
    EXPECT_TRUE(editor.GetModify());

    const std::string plain = dir / "plain.txt", cp1256 = dir / "cp1256.txt";
    ASSERT_TRUE(editor.SaveFile(plain.c_str(), 56, false)) << row.expected;
    EXPECT_FALSE(editor.GetModify());
    ASSERT_TRUE(editor.SaveFile(cp1256.c_str(), 38, false)) << row.expected;
    EXPECT_EQ(ScratchFolder::Read(cp1256), conv::Utf8ToCp1256(row.expected)) << row.expected;
    if (row.latinWord) {
      EXPECT_NE(ScratchFolder::Read(plain).find(row.latinWord), std::string::npos) << row.expected;
    }
    for (const auto& [path, code] : {std::pair{plain, 56}, std::pair{cp1256, 1}}) {
      editor.NewFile();
      ASSERT_TRUE(editor.LoadFile(path.c_str(), code, false)) << path;
      EXPECT_EQ(Text(), expected.glyphs) << row.expected << " from " << path;
      EXPECT_FALSE(editor.GetModify());
    }
  }
}
