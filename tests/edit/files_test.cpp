// Loading, saving and exporting through a real editor window: a failed save
// keeps the old file and the text; paragraph line ends; converted types
// with their lines reversed; names that are not patterns; the markup export.
#include <gtest/gtest.h>

#include <string>

#include "edit/editor/notesfile.h"
#include "editortestsupport.h"
#include "convert/kxconvrt.h"
#include "foundation/convertercodes.h"
#include "support/ground/interfacelanguage.h"
#include "support/scratchfolder.h"

namespace {

using edit::test::EditorTest;
using testing_support::ScratchFolder;

// A converter that refuses every code.
class Refusing final : public edit::NotesConverter {
 public:
  std::optional<std::string> ConvertText(int, std::string_view, foundation::Language, foundation::SyncSink*) override {
    return std::nullopt;
  }
  std::optional<std::string> ConvertDocument(int, std::string_view, foundation::Language,
                                             foundation::SyncSink*) override {
    return std::nullopt;
  }
  std::optional<std::string> ImportDocument(int, std::string_view, foundation::Language,
                                            foundation::SyncSink*) override {
    return std::nullopt;
  }
  bool WholeFile(int) override { return false; }
};

}  // namespace

TEST_F(EditorTest, AFailedSaveKeepsTheOldFileAndTheTextAndSaysSo) {
  ScratchFolder dir;
  Show({});
  KxEditor& e = *Editor();
  const std::string text = conv::Storage("کتاب Tavelon خوب است ");
  Put(text);
  const std::string path = dir.Write("notes.txt", "old notes");
  Refusing refusing;
  e.SetConverter(&refusing);
  EXPECT_EQ(e.SaveFile(path.c_str(), 38, false), 0);
  EXPECT_EQ(e.LastFileStatus(), edit::NotesFileStatus::ConversionFailed);
  EXPECT_EQ(e.LoadFile(path.c_str(), 1, false), 0);
  EXPECT_EQ(e.LastFileStatus(), edit::NotesFileStatus::ConversionFailed);
  e.SetConverter(nullptr);
  EXPECT_EQ(ScratchFolder::Read(path), "old notes");
  EXPECT_EQ(Text(), text);  // still in display order
  EXPECT_TRUE(e.GetModify());
  EXPECT_EQ(e.SaveFile((dir / "no/folder/notes.txt").c_str(), 56, false), 0);
  EXPECT_EQ(e.LastFileStatus(), edit::NotesFileStatus::WriteFailed);
  EXPECT_EQ(Text(), text);
  ASSERT_EQ(e.SaveFile(path.c_str(), 56, false), 1);
  EXPECT_FALSE(e.GetModify());
}

TEST_F(EditorTest, ParagraphLineEndsAreMarksInThePlainFile) {
  ScratchFolder dir;
  platform::AppProfile().WriteInt("TestEditor", "SetEndLineChar", 1);
  Show({.fresh = false});
  KxEditor& e = *Editor();
  e.SetLanguageFarsi();
  Type(";jhf\rnsj ");
  EXPECT_EQ(Text(), conv::Storage("کتاب") + "\xB1\r\n" + conv::Storage("دست "));
  const std::string path = dir / "marks.txt";
  ASSERT_EQ(e.SaveFile(path.c_str(), 56, false), 1);
  EXPECT_EQ(ScratchFolder::Read(path), conv::Storage("کتاب") + "\xB1" + conv::Storage("دست "));
  e.NewFile();
  ASSERT_EQ(e.LoadFile(path.c_str(), 56, false), 1);
  EXPECT_EQ(Text(), conv::Storage("کتاب") + "\xB1\r\n" + conv::Storage("دست "));
  EXPECT_EQ(e.CountLines(), 2);
  // Backspace after the line end takes the whole line end, and the two
  // words become one, joined as typing them so joins them.
  Press(platform::VK_HOME, false, true);
  Press(platform::VK_DOWN);
  Press(platform::VK_HOME);
  Press(platform::VK_BACK);
  EXPECT_EQ(Text(), conv::Storage("کتابدست "));
}

TEST_F(EditorTest, ConvertedTypesWithAndWithoutReversedLinesComeBackAsTheyWere) {
  // Every file type through the editor's own save and open, as the program
  // installs its converters at start (4104 and 4105 among them).
  ScratchFolder dir;
  Show({});
  KxEditor& e = *Editor();
  const std::string text =
      conv::Storage("کتاب را به دوستم دادم\r\nفردا به کتابخانه می‌روم ");
  Put(text);
  for (const bool reversed : {false, true}) {
    for (int type = edit::kPlainFileType; type <= edit::kLastFileType; ++type) {
      const std::string path = dir / ("notes" + std::to_string(type));
      ASSERT_EQ(e.SaveFile(path.c_str(), edit::NotesConvCode(type, edit::ConvWay::Export), reversed), 1) << type;
      e.NewFile();
      ASSERT_EQ(e.LoadFile(path.c_str(), edit::NotesConvCode(type, edit::ConvWay::Import), reversed), 1) << type;
      EXPECT_EQ(Text(), text) << type << (reversed ? " reversed" : "");
    }
  }
}

TEST_F(EditorTest, ALoadTakesTheExactNameAndKeepsTheTextOnFailure) {
  ScratchFolder dir;
  dir.Write("notes1.txt", "first");
  Show({});
  KxEditor& e = *Editor();
  Put("kept");
  EXPECT_EQ(e.LoadFile((dir / "notes?.txt").c_str(), 56, false), 0);
  EXPECT_EQ(e.LoadFile((dir / "*").c_str(), 56, false), 0);
  EXPECT_EQ(Text(), "kept");
  ASSERT_EQ(e.LoadFile((dir / "notes1.txt").c_str(), 56, false), 1);
  EXPECT_EQ(Text(), "tsrif");  // a Latin run in a right-to-left note is stored reversed
  EXPECT_EQ(e.Caret().bufPtr, 0);
}

TEST_F(EditorTest, MarkupExportWrapsRunsInTheFontsTemplates) {
  EXPECT_EQ(KxEditWin::MakeMarkup("ab\x90\x91", 72), "\\fa14@\\fs12@\\gs70@ab\\fa0@\\fs12@\\gs70@\x90\x91");
  EXPECT_EQ(KxEditWin::MakeMarkup("\x90", 70), "\\fa0@\\fs11@\\gs60@\x90");
  EXPECT_EQ(KxEditWin::MakeMarkup("\x90\xC4\n", 75), "\\fa3@\\fs12@\\gs70@\x90\n");
  EXPECT_EQ(KxEditWin::MakeMarkup("a\nb", 72), "\\fa14@\\fs12@\\gs70@a\n\\fa0@\\fs12@\\gs70@\\fa14@\\fs12@\\gs70@b");
  // The digits of a Latin run go with its letters, as the screen draws them
  // («12.DOC», stored reversed); a number among Persian words stays with
  // them.
  const std::string glyphs = "\\fa0@\\fs12@\\gs70@", latin = "\\fa14@\\fs12@\\gs70@";
  EXPECT_EQ(KxEditWin::MakeMarkup("\x90 COD.21 \x91", 72),
            glyphs + "\x90 " + latin + "COD" + glyphs + "." + latin + "21" + glyphs + " \x91");
  EXPECT_EQ(KxEditWin::MakeMarkup("\x90 21 \x91", 72), glyphs + "\x90 21 \x91");
  Show({});
  Put(conv::Storage("کتاب "));
  KxEditWin& w = *Window();
  const int length = w.GetMarkupText(nullptr, 0, false);
  ASSERT_GT(length, 0);
  std::string small(4, 'x');
  EXPECT_EQ(w.GetMarkupText(small.data(), 3, false), length);
  EXPECT_EQ(small, "xxxx");  // too small: nothing copied
  std::string out(static_cast<std::size_t>(length) + 1, '\0');
  EXPECT_EQ(w.GetMarkupText(out.data(), length, false), length);
  EXPECT_EQ(out.back(), '\0');
}

// A printout shows the digits the screen showed: the notes' digits go to
// the print faces in the interface's shapes (Persian ۴۵۶ in the Persian
// interface, never the Arabic ٤٥٦ the Arabic interface takes).
TEST_F(EditorTest, MarkupExportWritesTheInterfacesDigits) {
  Show({});
  Put("456");
  KxEditWin& w = *Window();
  for (const foundation::Language language : {foundation::Language::Persian, foundation::Language::Arabic}) {
    SCOPED_TRACE(static_cast<int>(language));
    const ground::InterfaceLanguage ui(language);
    const int arabic = language == foundation::Language::Arabic ? 1 : 0;
    const std::string shown = KxConverter::Program().Convert("456", foundation::kCodePrint, arabic, 0, 0);
    const std::string other = KxConverter::Program().Convert("456", foundation::kCodePrint, 1 - arabic, 0, 0);
    ASSERT_NE(shown, other);
    const int length = w.GetMarkupText(nullptr, 0, false);
    std::string out(static_cast<std::size_t>(length) + 1, '\0');
    ASSERT_EQ(w.GetMarkupText(out.data(), length, false), length);
    EXPECT_NE(out.find(shown), std::string::npos);
    EXPECT_EQ(out.find(other), std::string::npos);
  }
}
