// What the file dialog says about a user's files, in each interface
// language: its list, its delete question and its rename box name each
// file by its own name, each letter in the face that has it (a Latin run in
// the English face, Arabic script in the Persian one), in the order
// fribidi lays the name out; and the names it makes and the box that names
// a file follow what the user does.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "controls/filedlg/kxfdlist.h"
#include "controls/filedlg/labeledit.h"
#include "controls/filedlg/namedrawing.h"
#include "controls/filedlg/scratchtree.h"
#include "controls/filedlg/shownname.h"
#include "edit/editfixture.h"
#include "edit/kxfiledlg.h"
#include "edit/namedmessage.h"
#include "edit/nameedit.h"
#include "foundation/latinorder.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "support/drawnglyphs.h"
#include "support/idlescript.h"
#include "support/visualorder.h"
#include "toolkit/textout.h"

using namespace platform;
using filedlgtest::ScratchTree;
using foundation::Language;
using testing_support::DrawnAs;

namespace {

const char* const kNames[] = {"c.txt", "abc.txt", "یادداشت.txt", "ملف My Notes.txt", "12.DOC"};
constexpr Language kLanguages[] = {Language::Persian, Language::Arabic, Language::English};

// A name laid out alone, as fribidi lays out a name isolated in a line
// (between FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE).
std::u32string NameOrder(const std::string& name) {
  return testing_support::FribidiOrder("\u2068" + name + "\u2069", true).value_or(U"");
}

// Characters drawn from the left, each with whether the English face drew it.
struct Drawn {
  std::u32string text;
  std::vector<bool> latin;
  void Add(std::string_view glyphs, DrawnAs as) {
    const std::u32string characters = testing_support::DrawnCharacters(glyphs, as);
    text += characters;
    latin.insert(latin.end(), characters.size(), as == DrawnAs::Latin);
  }
};

bool IsLatinLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsArabicLetter(char32_t c) { return c >= 0x0620 && c <= 0x06FF; }

// Every Latin letter in the English face, every Arabic-script one in a
// Persian face.
void ExpectFaces(const Drawn& drawn) {
  for (std::size_t i = 0; i < drawn.text.size(); ++i) {
    if (IsLatinLetter(drawn.text[i])) {
      EXPECT_TRUE(drawn.latin[i]) << "letter " << i << " is no Latin one on the screen";
    }
    if (IsArabicLetter(drawn.text[i])) {
      EXPECT_FALSE(drawn.latin[i]) << "letter " << i << " is drawn in the Latin face";
    }
  }
}

// The name the file list draws for its item.
Drawn ListedName(const KxFDList& list, int item) {
  const controls::ShownName shown = controls::ShowName(list.ItemName(item));
  EXPECT_EQ(list.ItemShownName(item), shown.glyphs);
  Drawn drawn;
  for (const auto& run : shown.runs) drawn.Add(run.glyphs, run.latin ? DrawnAs::Latin : DrawnAs::Screen);
  return drawn;
}

// What an edit draws, from the left: the bytes of its Latin runs as the
// ASCII characters they stand for in the English face, the others in its
// own face's layout.
Drawn EditShows(const KxEdit& edit) {
  const KxSuperEdit& engine = *edit.Inner();
  const std::string& text = engine.StoredText();
  const std::vector<bool> letters = engine.LatinLetters(false);
  const bool english = edit.FontLanguage() == Language::English;
  const bool storage = edit.Language() == Language::Persian;
  Drawn drawn;
  for (int i = 0; i < engine.GetTextLength(); ++i) {
    const auto b = static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]);
    if (english || engine.IsDrawnLatin(i)) {
      const bool letter = static_cast<std::size_t>(i) < letters.size() && letters[static_cast<std::size_t>(i)];
      const char ascii =
          english ? static_cast<char>(b) : static_cast<char>(glyph::LatinRuleCharacter(b, letter, storage));
      drawn.Add(std::string(1, ascii), DrawnAs::Latin);
    } else {
      drawn.Add(std::string(1, static_cast<char>(b)), storage ? DrawnAs::Storage : DrawnAs::Screen);
    }
  }
  return drawn;
}

// The file dialog over a folder of the names, its questions in its own box.
class FileDialogNamesTest : public edittest::EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    tree = std::make_unique<ScratchTree>();
    folder = tree->c + "/a/b/";
    for (const char* name : kNames) ScratchTree::Write(folder + name);
  }
  void TearDown() override {
    dialog.reset();
    tree.reset();
    EditTest::TearDown();
  }
  KxFileDlg& Open(Language language) {
    dialog = std::make_unique<KxFileDlg>(&host, "C:\\a\\b", std::vector<std::string>{}, 1, language, nullptr, "Test",
                                         "FileNamesTest");
    EXPECT_TRUE(dialog->CreateModeless(&host, {100, 100, 527, 370}, WS_POPUP | WS_VISIBLE));
    PumpUntilIdle();
    return *dialog;
  }
  // F2 on the item; the edit over it.
  KxEdit* Rename(KxFDList& list, int item) {
    list.Select(item);
    list.SetFocus();
    PumpUntilIdle();
    InjectKeyPress(VK_F2);
    PumpUntilIdle();
    return filedlgtest::LabelEdit(list);
  }

  std::unique_ptr<ScratchTree> tree;
  std::string folder;
  std::unique_ptr<KxFileDlg> dialog;
};

}  // namespace

TEST_F(FileDialogNamesTest, TheListTheDeleteQuestionAndTheRenameBoxShowEachNameAsItIs) {
  if (!testing_support::OnPath("fribidi")) GTEST_SKIP() << "needs fribidi (tools/install-deps.sh)";
  for (const Language language : kLanguages) {
    for (const std::string name : kNames) {
      SCOPED_TRACE(name + " in " + std::string(foundation::LanguageCode(language)));
      const std::u32string order = NameOrder(name);
      ASSERT_FALSE(order.empty());
      auto& d = Open(language);
      KxFDList& list = *d.List();
      const int item = list.FindItem(name);
      ASSERT_GE(item, 0);

      const Drawn listed = ListedName(list, item);
      EXPECT_EQ(testing_support::EncodeUtf8(listed.text), testing_support::EncodeUtf8(order)) << "the list";
      ExpectFaces(listed);

      // The question before the delete, in the dialog's own box: each run
      // of the name drawn in its face, from the left in the name's order.
      const controls::ShownName shown = controls::ShowName(name);
      const controls::NameFonts faces = controls::LoadNameFonts(language, 90);
      std::vector<std::optional<int>> found;
      list.Select(item);
      testing_support::IdleScript script;
      script.Then([&] {
        Screen::Get().Composite();
        Window* box = GetFocus() ? GetFocus()->GetParent() : nullptr;
        ASSERT_NE(box, nullptr);
        const RECT area = box->GetWindowRect();
        for (const auto& run : shown.runs)
          found.push_back(
              run.latin ? testing_support::FindDrawn(run.glyphs, faces.latin, Language::English, area)
                        : testing_support::FindDrawn(run.glyphs, faces.rightToLeft, faces.rightToLeftLanguage, area));
        InjectKeyPress(VK_ESCAPE);
      });
      EXPECT_EQ(list.DeleteSelected(), 0) << "Escape answers No";
      ASSERT_EQ(found.size(), shown.runs.size());
      for (std::size_t k = 0; k < found.size(); ++k) {
        EXPECT_TRUE(found[k]) << "run " << k << " of the name is not drawn in its face";
        if (k > 0 && found[k] && found[k - 1]) {
          EXPECT_GT(*found[k], *found[k - 1]) << "run " << k << " stands apart";
        }
      }
      EXPECT_TRUE(ScratchTree::Exists(folder + name));

      // The rename box holds the name as it is, its runs in their faces.
      KxEdit* box = Rename(list, item);
      ASSERT_NE(box, nullptr);
      const Drawn edited = EditShows(*box);
      EXPECT_EQ(testing_support::EncodeUtf8(edited.text), testing_support::EncodeUtf8(order)) << "the rename box";
      ExpectFaces(edited);
      InjectKeyPress(VK_ESCAPE);
      PumpUntilIdle();
      dialog.reset();
    }
  }
}

// The whole question as its box lays it out: the interface's words and the
// name, each glyph in its face, in the order fribidi gives the line with the
// name isolated in it.
TEST_F(FileDialogNamesTest, TheDeleteQuestionReadsInTheOrderOfItsLine) {
  if (!testing_support::OnPath("fribidi")) GTEST_SKIP() << "needs fribidi (tools/install-deps.sh)";
  for (const Language language : kLanguages) {
    for (const std::string name : kNames) {
      SCOPED_TRACE(name + " in " + std::string(foundation::LanguageCode(language)));
      const std::string question =
          edit::WithName(KxFileDlg::TextOf(KxFileDlg::kTextDeleteQuestion, language), edit::PrintableName(name));
      // Wide enough for one line, as fribidi lays it out.
      const edit::NamedMessage laid(question, language, 5000);
      ASSERT_EQ(laid.LineCount(), 1);
      std::vector<edit::NamedMessage::Piece> pieces = laid.Pieces();
      std::sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
      // A blank is room between two pieces.
      Drawn drawn;
      for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (k > 0 && pieces[k].x > pieces[k - 1].x + pieces[k - 1].width) drawn.Add(" ", DrawnAs::Latin);
        drawn.Add(pieces[k].glyphs, pieces[k].latin ? DrawnAs::Latin : DrawnAs::Screen);
      }
      const std::u32string order = testing_support::FribidiOrder(question, language != Language::English).value_or(U"");
      EXPECT_EQ(testing_support::EncodeUtf8(drawn.text), testing_support::EncodeUtf8(order));
      ExpectFaces(drawn);
    }
  }
}

// The English interface renames a file with a Persian name: the box shows it,
// and what is typed at its end goes after its last letter.
TEST_F(FileDialogNamesTest, TheEnglishInterfaceRenamesAPersianName) {
  auto& d = Open(Language::English);
  KxFDList& list = *d.List();
  KxEdit* box = Rename(list, list.FindItem("یادداشت.txt"));
  ASSERT_NE(box, nullptr);
  Type("{End}xyz");
  InjectKeyPress(VK_RETURN);
  PumpUntilIdle();
  EXPECT_TRUE(ScratchTree::Exists(folder + "یادداشت.txtxyz"));
  EXPECT_FALSE(ScratchTree::Exists(folder + "یادداشت.txt"));
  EXPECT_GE(list.FindItem("یادداشت.txtxyz"), 0);
  // And the name box shows such a name when it is chosen, and opens it.
  list.Select(list.FindItem("یادداشت.txtxyz"));
  if (testing_support::OnPath("fribidi")) {
    EXPECT_EQ(testing_support::EncodeUtf8(EditShows(*d.NameEdit()).text),
              testing_support::EncodeUtf8(NameOrder("یادداشت.txtxyz")));
  }
  // A folder's name typed over it: the folder opens, and the box is the
  // English one again, empty.
  std::filesystem::create_directory(folder + "sub");
  d.NameEdit()->SetFocus();
  PumpUntilIdle();
  Type("~asub");
  EXPECT_EQ(d.TypedName(), "sub");
  InjectKeyPress(VK_RETURN);
  PumpUntilIdle();
  EXPECT_EQ(d.List()->FolderNative(), folder + "sub/");
  EXPECT_EQ(d.NameEdit()->FontLanguage(), Language::English);
  EXPECT_EQ(d.TypedName(), "");
  // Back up, the Persian name chosen again: Enter opens it.
  d.List()->GoUp();
  d.List()->Select(d.List()->FindItem("یادداشت.txtxyz"));
  d.NameEdit()->SetFocus();
  PumpUntilIdle();
  InjectKeyPress(VK_RETURN);
  PumpUntilIdle();
  ASSERT_FALSE(d.IsAlive());
  EXPECT_EQ(d.GetNativePath(), folder + "یادداشت.txtxyz");
}

// A new folder is named in the interface's words, its name selected, so
// that what is typed replaces it; Ctrl+A selects it again after a click.
TEST_F(FileDialogNamesTest, ANewFolderIsNamedInTheInterfacesWordsAndTypingReplacesTheName) {
  struct Case {
    Language language;
    const char* word;
    std::string name;
  } cases[] = {
      {Language::Persian, "پوشه تازه", "ملف"},
      {Language::Arabic, "مجلد جديد", "ملف"},
      {Language::English, "New folder", "Notes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string keys = c.language == Language::English ? c.name : edittest::KeysOf(c.name);
    foundation::TheFarsi().SetKeyboard(c.language == Language::Arabic ? 1 : 0);
    auto& d = Open(c.language);
    KxFDList& list = *d.List();
    ASSERT_EQ(list.NewFolder(), 1);
    EXPECT_TRUE(std::filesystem::is_directory(folder + c.word));
    KxEdit* box = filedlgtest::LabelEdit(list);
    ASSERT_NE(box, nullptr);
    int start = -1, end = -1;
    box->Inner()->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, box->Inner()->GetTextLength()) << "the whole name selected";
    Type(keys);
    InjectKeyPress(VK_RETURN);
    PumpUntilIdle();
    EXPECT_TRUE(std::filesystem::is_directory(folder + c.name));
    EXPECT_FALSE(std::filesystem::exists(folder + c.word));
    // Renamed again: a click leaves the caret, Ctrl+A selects the name.
    box = Rename(list, list.FindItem(c.name));
    ASSERT_NE(box, nullptr);
    box->Inner()->SetSelRange(1, 1, false);
    Type("~a" + keys);
    InjectKeyPress(VK_RETURN);
    PumpUntilIdle();
    EXPECT_TRUE(std::filesystem::is_directory(folder + c.name)) << "the name typed over the whole name";
    std::filesystem::remove(folder + c.name);
    dialog.reset();
  }
}

// Once a file went to the trash the name box no longer names it; a name the
// user typed stays.
TEST_F(FileDialogNamesTest, ADeletedFileLeavesTheNameBox) {
  for (const Language language : kLanguages) {
    SCOPED_TRACE(foundation::LanguageCode(language));
    ScratchTree::Write(folder + "gone.txt");
    auto& d = Open(language);
    KxFDList& list = *d.List();
    list.Select(list.FindItem("gone.txt"));
    EXPECT_EQ(d.TypedName(), "gone.txt");
    {
      testing_support::IdleScript yes;
      yes.Then([] { InjectKeyPress(VK_RETURN); });
      ASSERT_EQ(list.DeleteSelected(), 1);
    }
    EXPECT_FALSE(ScratchTree::Exists(folder + "gone.txt"));
    EXPECT_EQ(d.TypedName(), "");
    // A name typed over the choice is the user's own.
    list.Select(list.FindItem("c.txt"));
    d.SetTypedName("other.txt");
    {
      testing_support::IdleScript yes;
      yes.Then([] { InjectKeyPress(VK_RETURN); });
      ASSERT_EQ(list.DeleteSelected(), 1);
    }
    EXPECT_EQ(d.TypedName(), "other.txt");
    ScratchTree::Write(folder + "c.txt");
    dialog.reset();
  }
}
