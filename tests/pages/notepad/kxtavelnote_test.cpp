// The notepad page over the sample library: saving and opening the notes
// in each file type through the file dialog, and keeping the text whenever
// a save did not happen.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include "controls/filedlg/kxfdlist.h"
#include "controls/kxcontrolmessages.h"
#include "edit/editor/notesfilelook.h"
#include "foundation/glyphtext.h"
#include "platform/clipboard.h"
#include "foundation/kxsupercollect.h"
#include "notepadpagefixture.h"
#include "shell/notesfilemessage.h"
#include "pages/notepad/kxtaveldic.h"
#include "pages/search/kxtavelsearch.h"
#include "shell/kxtvllang.h"
#include "foundation/fontsample.h"
#include "platform/screen.h"
#include "toolkit/kxtabstatic.h"
#include "shell/printrunner.h"
#include "support/commandoutput.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxmessagebox.h"
#include "support/deadline.h"
#include "support/fulldisk.h"
#include "support/specialfiles.h"
#include "support/withoutreadoverride.h"

namespace notepad::test {
namespace {

using platform::InjectKeyPress;
using platform::VK_ESCAPE;
using platform::VK_RETURN;

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The page host opened straight on the page it kept (L, twice): the page's
// field has the keys at once, as after Alt+digit; on the notepad what is
// typed goes into the notes without a click.
TEST_F(NotepadPageTest, APageOpenedStraightHasItsFieldFocused) {
  struct Case {
    const char* name;
    int page;
    std::function<KxTabItem*(KxBaseDlg&)> field;
  };
  const Case cases[] = {
      {"notepad", KxBaseDlg::kNotes,
       [](KxBaseDlg& h) -> KxTabItem* { return dynamic_cast<KxTavelNote*>(h.PageAt(4))->Editor(); }},
      {"search", KxBaseDlg::kSearch,
       [](KxBaseDlg& h) -> KxTabItem* { return dynamic_cast<KxTavelSearch*>(h.PageAt(1))->QueryEdit(); }},
      {"dictionary", KxBaseDlg::kDictionary,
       [](KxBaseDlg& h) -> KxTabItem* { return dynamic_cast<KxTavelDic*>(h.PageAt(3))->SearchEdit(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::AppProfile().WriteInt("TabBas", "CurPage", c.page);
    MakeMain();
    const auto focused = [&] {
      ASSERT_EQ(Host()->CurrentPage(), c.page);
      KxTabItem* field = c.field(*Host());
      ASSERT_NE(field, nullptr);
      ASSERT_NE(field->GetWindow(), nullptr);
      platform::Window* focus = platform::GetFocus();
      EXPECT_TRUE(focus && (focus == field->GetWindow() || field->GetWindow()->IsChild(focus)))
          << "the focus is elsewhere";
    };
    Script script = {[] { ground::Press('L'); }, focused, [] { ground::Press(VK_ESCAPE); }, [] { ground::Press('L'); },
                     focused};
    std::string before;
    if (c.page == KxBaseDlg::kNotes) {
      script.push_back([&] {
        before = Text();
        platform::InjectChar('a');
      });
      script.push_back([&] { EXPECT_EQ(Text().size(), before.size() + 1) << "the key went nowhere"; });
    }
    Run(script);
    main.reset();
  }
}

// Each format key, clicked in the save dialog: saved with Save As, cleared
// with New, opened again with the same key clicked in the open dialog, the
// text comes back; the file starts as its type does.
TEST_F(NotepadPageTest, EachFormatKeySavesAndOpensTheNotes) {
  MakeMain(foundation::Language::Persian);
  DialogInScratchFolder();
  Script script = OpenNotepad();
  for (auto& step : TypeMixedText()) script.push_back(step);
  std::string typed;
  script.push_back([&] {
    typed = Text();
    // Latin runs are stored in the line's right-to-left order.
    EXPECT_NE(typed.find("21 cba"), std::string::npos);
    EXPECT_NE(typed.find("\r\n"), std::string::npos);
    EXPECT_EQ(Page()->NameText(), "Untitled") << "an untitled text shows no star";
    EXPECT_TRUE(Page()->IsModified());
  });
  for (int key = 0; key < 9; ++key) {
    const std::string name = "notes" + std::to_string(key) + ".txt", path = folder / name;
    script.insert(script.end(), {[] { Ctrl('E'); }, [key] { ClickFormatKey(key); },
                                 [key] {
                                   auto* dialog = dynamic_cast<KxTavelFileDlg*>(FileDialog());
                                   ASSERT_NE(dialog, nullptr);
                                   EXPECT_TRUE(dialog->FormatPad()->IsKeyDown(key));
                                   EXPECT_EQ(KxTavelFileDlg::GetFormat(), pages::NotesFileTypeOfKey(key));
                                 },
                                 [name] { AnswerFileDialog(name); },
                                 [this, key, path] {
                                   SCOPED_TRACE(key);
                                   EXPECT_EQ(Page()->NameText(), "notes" + std::to_string(key) + ".txt");
                                   EXPECT_FALSE(Page()->IsModified());
                                   EXPECT_TRUE(std::filesystem::exists(path));
                                   Ctrl('N');
                                 },
                                 [this, key] {
                                   EXPECT_EQ(OpenBox(), nullptr) << "a saved text is cleared without a question";
                                   EXPECT_EQ(Text(), "");
                                   EXPECT_EQ(Page()->NameText(), "Untitled");
                                   // Another key is remembered: the open dialog starts on it.
                                   ChooseFormat((key + 1) % 9);
                                   Ctrl('O');
                                 },
                                 [key] {
                                   auto* dialog = dynamic_cast<KxTavelFileDlg*>(FileDialog());
                                   ASSERT_NE(dialog, nullptr);
                                   EXPECT_TRUE(dialog->FormatPad()->IsKeyDown((key + 1) % 9));
                                   ClickFormatKey(key);
                                 },
                                 [key] { EXPECT_EQ(KxTavelFileDlg::GetFormat(), pages::NotesFileTypeOfKey(key)); },
                                 [name] { AnswerFileDialog(name); },
                                 [this, key, &typed] {
                                   SCOPED_TRACE(key);
                                   EXPECT_EQ(Text(), typed);
                                   EXPECT_EQ(Page()->Editor()->GetFileName(false),
                                             "notes" + std::to_string(key) + ".txt");
                                 }});
  }
  Run(script);
  EXPECT_EQ(FileBytes(folder / "notes8.txt").find("/Far/"), 0u);
}

// A message of the interface table, never empty (an empty text shows no box).
std::string Said(int entry) {
  const std::string text = KxTvlLang::Program().Text(entry);
  EXPECT_FALSE(text.empty()) << "entry " << entry;
  return text;
}

// The English message of the table, for a page run in a child process: the
// runner itself may never have taken a language.
std::string SaidInEnglish(int entry) {
  KxTvlLang::Program().SetLanguage(foundation::Language::English);
  return Said(entry);
}

// New and Open go on after "Yes" to "Save changes ?" only once the notes
// were saved: a cancelled save dialog or a failed save keep the text.
TEST_F(NotepadPageTest, NewAndOpenKeepTheTextWhenTheSaveAfterYesDidNotHappen) {
  struct Case {
    const char* name;
    int command;  // Ctrl+N or Ctrl+O
    bool failingSave;
  };
  const Case cases[] = {{"New, save dialog cancelled", 'N', false},
                        {"Open, save dialog cancelled", 'O', false},
                        {"New, the save fails", 'N', true},
                        {"Open, the save fails", 'O', true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeMain(foundation::Language::English);
    DialogInScratchFolder();
    Script script = OpenNotepad();
    for (auto& step : TypeMixedText()) script.push_back(step);
    std::string typed;
    script.insert(script.end(), {[&] {
                                   typed = Text();
                                   Ctrl(c.command);
                                 },
                                 [&] {
                                   ASSERT_NE(OpenBox(), nullptr);
                                   EXPECT_EQ(OpenBox()->CurrentText(), Said(shell::text::kSaveChanges));
                                   InjectKeyPress(VK_RETURN);  // Yes
                                 }});
    if (c.failingSave) {
      // A folder no file can be written in, whoever runs the test.
      script.push_back([] { AnswerFileDialog("/proc/tavelon-notes.txt"); });
      script.push_back([this] {
        ASSERT_NE(OpenBox(), nullptr) << "the failed save is told";
        EXPECT_EQ(OpenBox()->CurrentText(), Said(shell::text::kCannotAccess));
        InjectKeyPress(VK_ESCAPE);
      });
    } else {
      script.push_back([] { InjectKeyPress(VK_ESCAPE); });
    }
    script.push_back([&] {
      EXPECT_EQ(OpenBox(), nullptr);
      EXPECT_EQ(Text(), typed);
      EXPECT_TRUE(Page()->IsModified());
      EXPECT_EQ(Page()->NameText(), "Untitled");
    });
    Run(script);
    main.reset();
  }
}

namespace {

// The pixels of an item's window on the screen.
std::vector<platform::COLORREF> Pixels(KxTabItem* item) {
  platform::PumpUntilIdle();
  platform::Screen::Get().Composite();
  const platform::RECT r = item->GetWindow()->GetWindowRect();
  std::vector<platform::COLORREF> out;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      out.push_back(platform::ToColorRef(platform::Screen::Get().Frame().At(x, y)));
  return out;
}

}  // namespace

// The name of the notes' file is shown as the file system has it: a Persian
// name in Persian letters, as a label of the Persian face shows them, not
// its UTF-8 bytes as Latin ones.
TEST_F(NotepadPageTest, APersianFileNameIsShownInItsLetters) {
  MakeMain(foundation::Language::Persian);
  DialogInScratchFolder();
  const std::string name = "یادداشت";
  Script script = OpenNotepad();
  for (auto& step : TypeMixedText()) script.push_back(step);
  script.insert(script.end(), {[] { Ctrl('E'); }, [&] { AnswerFileDialog(name); },
                               [&] {
                                 ASSERT_EQ(Page()->NameText(), name);
                                 EXPECT_TRUE(std::filesystem::exists(folder / name));
                                 KxTabStatic* label = Page()->NameLabel();
                                 const std::vector<platform::COLORREF> shown = Pixels(label);
                                 label->SetFont(90, foundation::Language::Persian);
                                 label->SetText(foundation::ScreenGlyphsFromUtf8(name).c_str());
                                 EXPECT_TRUE(shown == Pixels(label)) << "the name is not drawn in its letters";
                               }});
  Run(script);
}

// Notes not saved under a name yet are called so in the interface's words,
// in its face; the name they are kept under stays the program's.
TEST_F(NotepadPageTest, UntitledNotesAreCalledSoInTheInterfacesLanguage) {
  const struct Case {
    foundation::Language language;
    const char* word;
  } cases[] = {{foundation::Language::Persian, "بی‌نام"}, {foundation::Language::Arabic, "بلا عنوان"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    MakeMain(c.language);
    Script script = OpenNotepad();
    script.push_back([&] {
      EXPECT_EQ(Page()->NameText(), "Untitled");
      KxTabStatic* label = Page()->NameLabel();
      const std::vector<platform::COLORREF> shown = Pixels(label);
      label->SetFont(90, c.language);
      label->SetText(foundation::ScreenGlyphsFromUtf8(c.word).c_str());
      EXPECT_TRUE(shown == Pixels(label)) << "the word is not the interface's";
    });
    Run(script);
    main.reset();
  }
}

// A save under the remembered name that cannot be written says so and
// keeps the text, its changed mark and the name. (Its folder gone, the
// file is no longer the one the notes wrote: the save asks first.)
TEST_F(NotepadPageTest, AFailedSaveUnderTheRememberedNameSaysSoAndKeepsTheText) {
  MakeMain(foundation::Language::Persian);
  DialogInScratchFolder();
  std::filesystem::create_directory(folder / "sub");
  Script script = OpenNotepad();
  for (auto& step : TypeMixedText()) script.push_back(step);
  std::string typed;
  script.insert(script.end(), {[] { Ctrl('E'); }, [] { AnswerFileDialog("sub/notes.txt"); },
                               [&] {
                                 EXPECT_EQ(Page()->NameText(), "notes.txt");
                                 std::filesystem::remove_all(folder / "sub");
                                 platform::InjectChar('j');
                               },
                               [&] {
                                 EXPECT_EQ(Page()->NameText(), "notes.txt *");
                                 typed = Text();
                                 Ctrl('S');
                               },
                               [&] {
                                 ASSERT_NE(OpenBox(), nullptr);
                                 EXPECT_EQ(OpenBox()->CurrentText(), Said(shell::text::kFileChangedSince));
                                 InjectKeyPress(VK_RETURN);
                               },
                               [&] {
                                 ASSERT_NE(OpenBox(), nullptr) << "the failed save is told";
                                 EXPECT_EQ(OpenBox()->CurrentText(), Said(shell::text::kCannotAccess));
                                 InjectKeyPress(VK_ESCAPE);
                               },
                               [&] {
                                 EXPECT_EQ(Text(), typed);
                                 EXPECT_EQ(Page()->NameText(), "notes.txt *");
                                 EXPECT_TRUE(Page()->IsModified());
                               }});
  Run(script);
  EXPECT_FALSE(std::filesystem::exists(folder / "sub"));
}

// A UTF-8 file opened with the "Windows 1256" key stays UTF-8 through
// Ctrl+S, as the desktop's tools read it, its letters, guillemets, digits
// and line feeds as they were. Save As into that key says first that code
// page 1256 lacks some of its letters, before a byte is written: No writes
// nothing, Yes writes the code page's file.
TEST_F(NotepadPageTest, AUtf8FileStaysUtf8AndSaveAsIntoTheCodePageSaysWhatItLoses) {
  MakeMain(foundation::Language::Persian);
  DialogInScratchFolder();
  const std::string text = "«کتاب‌خانه» ۴۵۶ و ١٢٣ یکی\nخط دوم\n";
  const std::string path = folder.Write("utf8.txt", text), copy = folder / "copy.txt";
  Script script = OpenNotepad();
  script.insert(script.end(),
                {[] {
                   ChooseFormat(3);
                   Ctrl('O');
                 },
                 [] { AnswerFileDialog("utf8.txt"); }, [] { platform::InjectChar('j'); },
                 [] { platform::InjectChar(' '); }, [] { Ctrl('S'); },
                 [&] {
                   EXPECT_EQ(OpenBox(), nullptr);
                   const std::string saved = FileBytes(path);
                   EXPECT_EQ(saved, "ت " + text);
                   EXPECT_EQ(testing_support::CommandOutput("file -b --mime-encoding '" + path + "'"), "utf-8\n");
                   EXPECT_EQ(testing_support::CommandOutput("iconv -f UTF-8 -t UTF-8 '" + path + "'"), saved);
                   Ctrl('E');
                 },
                 [] { ClickFormatKey(3); }, [] { AnswerFileDialog("copy.txt"); },
                 [&] {
                   ASSERT_NE(OpenBox(), nullptr) << "the loss is told before the save";
                   EXPECT_EQ(OpenBox()->CurrentText(), shell::NotesLossQuestion({.letters = true}));
                   EXPECT_FALSE(std::filesystem::exists(copy));
                   InjectKeyPress(VK_ESCAPE);  // No
                 },
                 [&] {
                   EXPECT_EQ(OpenBox(), nullptr);
                   EXPECT_FALSE(std::filesystem::exists(copy));
                   EXPECT_EQ(Page()->NameText(), "utf8.txt");
                   Ctrl('E');
                 },
                 [] { ClickFormatKey(3); }, [] { AnswerFileDialog("copy.txt"); },
                 [&] {
                   ASSERT_NE(OpenBox(), nullptr);
                   InjectKeyPress(VK_RETURN);  // Yes
                 },
                 [&] {
                   EXPECT_EQ(Page()->NameText(), "copy.txt");
                   EXPECT_EQ(testing_support::CommandOutput("iconv -f CP1256 -t UTF-8 '" + copy + "'"),
                             "ت «کتاب‌خانه» 456 و 123 يکي\r\nخط دوم\r\n");
                 }});
  Run(script);
}

// A file that holds a NUL opens whole: the NUL a blank between the words,
// and the notepad says so.
TEST_F(NotepadPageTest, AFileThatHoldsANulOpensWholeAndSaysSo) {
  MakeMain(foundation::Language::Persian);
  DialogInScratchFolder();
  const std::string hello = glyph::Utf8ToGlyphs("سلام").glyphs, world = glyph::Utf8ToGlyphs("دنيا").glyphs;
  folder.Write("nul.txt", hello + std::string(1, '\0') + world);
  Script script = OpenNotepad();
  script.insert(script.end(), {[] {
                                 ChooseFormat(0);
                                 Ctrl('O');
                               },
                               [] { AnswerFileDialog("nul.txt"); },
                               [&] {
                                 ASSERT_NE(OpenBox(), nullptr) << "the NUL is told";
                                 EXPECT_EQ(OpenBox()->CurrentText(), Said(shell::text::kFileHeldNul));
                                 // A notice, whole, with the one button that acknowledges it.
                                 EXPECT_EQ(OpenBox()->CurrentSet(), KxMessageBox::kOk);
                                 ExpectWhole(*OpenBox());
                                 InjectKeyPress(VK_RETURN);
                               },
                               [&] {
                                 EXPECT_EQ(OpenBox(), nullptr);
                                 EXPECT_EQ(Text(), hello + " " + world);
                               }});
  Run(script);
}

// Windows 1256 text opened with the key of the program's own text, and a
// word of UTF-8 whose bytes are a shaped note too opened with an older word
// processor's key: each reads as the key's type, and the open says, in the
// interface's language, what else its bytes read as, in a notice the one
// button acknowledges. A save then asks before it puts the key's bytes in
// beside the file's (311, 312), and No leaves it as it was. The key the notice names, a
// Windows 1256 one, then reads the file as the text it is, without a word.
TEST_F(NotepadPageTest, AFileThatReadsAsAnotherKindTooSaysSoAndTheKeyItNamesReadsIt) {
  // «کتاب خوب است» as iconv writes it in Windows 1256.
  const std::string codePage = "\x98\xCA\xC7\xC8 \xCE\xE6\xC8 \xC7\xD3\xCA";
  struct Case {
    const char* name;
    std::string bytes;
    int key;  // the key clicked in the dialog (0: Zendar text, 1: the first visual type)
    int said;
    foundation::Language language;
    const char* text;  // what the file holds, UTF-8
  };
  const Case cases[] = {
      {"code page.txt", codePage, 0, shell::text::kFileCodePageText, foundation::Language::Persian, "کتاب خوب است"},
      {"word.txt", "آن", 1, shell::text::kFileUtf8Text, foundation::Language::Arabic, "آن"},
      {"word.txt", "آن", 1, shell::text::kFileUtf8Text, foundation::Language::English, "آن"},
  };
  constexpr int kWindows1256Key = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " in " + std::string(foundation::LanguageCode(c.language)));
    const std::string path = folder.Write(c.name, c.bytes);
    const std::string asText = glyph::Utf8ToGlyphs(c.text).glyphs;
    MakeMain(c.language);
    DialogInScratchFolder();
    ChooseFormat(kWindows1256Key);
    Script script = OpenNotepad();
    script.insert(script.end(), {[] { Ctrl('O'); }, [&] { ClickFormatKey(c.key); }, [&] { AnswerFileDialog(c.name); },
                                 [&] {
                                   ASSERT_NE(OpenBox(), nullptr) << "the open says what else the file reads as";
                                   EXPECT_EQ(OpenBox()->CurrentText(), Said(c.said));
                                   EXPECT_EQ(OpenBox()->CurrentSet(), KxMessageBox::kOk);
                                   ExpectWhole(*OpenBox());
                                   InjectKeyPress(VK_RETURN);
                                 },
                                 [&] {
                                   EXPECT_EQ(OpenBox(), nullptr);
                                   EXPECT_NE(Text(), asText) << "read as the key's type";
                                   EXPECT_EQ(Page()->NameText(), c.name);
                                   Ctrl('S');
                                 },
                                 [&] {
                                   ASSERT_NE(OpenBox(), nullptr) << "a save over a file read one way of two";
                                   EXPECT_EQ(OpenBox()->CurrentText(), Said(c.said == shell::text::kFileCodePageText
                                                                                ? shell::text::kReplaceReadAsCodePage
                                                                                : shell::text::kReplaceReadAsUtf8));
                                   InjectKeyPress(VK_ESCAPE);
                                 },
                                 [&] {
                                   EXPECT_EQ(OpenBox(), nullptr);
                                   EXPECT_EQ(testing_support::ScratchFolder::Read(path), c.bytes) << "No wrote";
                                   Ctrl('O');
                                 },
                                 [] { ClickFormatKey(kWindows1256Key); }, [&] { AnswerFileDialog(c.name); },
                                 [&] {
                                   EXPECT_EQ(OpenBox(), nullptr) << "read as what it is";
                                   if (OpenBox()) InjectKeyPress(VK_RETURN);
                                   EXPECT_EQ(Text(), asText);
                                 }});
    Run(script);
    main.reset();
    std::filesystem::remove(path);
  }
}

// A paste of text with characters the notes cannot hold takes the rest,
// and says which were not taken, by their codes, once each; a paste the
// notes hold whole says nothing.
TEST_F(NotepadPageTest, APasteNamesTheCharactersTheNotesCannotHold) {
  MakeMain(foundation::Language::Arabic);
  Script script = OpenNotepad();
  script.insert(script.end(), {[] {
                                 ASSERT_TRUE(platform::Clipboard().SetText("\u200Fcafé کتاب é\u200F"));
                                 Ctrl('V');
                               },
                               [&] {
                                 ASSERT_NE(OpenBox(), nullptr) << "the characters left out are told";
                                 EXPECT_EQ(OpenBox()->CurrentText(),
                                           KxTavelUtil::TextWith(shell::text::kPasteUnheld, "U+200F, U+00E9"));
                                 EXPECT_NE(std::string(KxTvlLang::Program().Text(shell::text::kPasteUnheld)), "");
                                 InjectKeyPress(VK_RETURN);
                               },
                               [&] {
                                 EXPECT_EQ(OpenBox(), nullptr);
                                 EXPECT_EQ(Text(), glyph::Utf8ToGlyphs("caf? کتاب ?").glyphs);
                                 ASSERT_TRUE(platform::Clipboard().SetText(" «کتاب‌ها»"));
                                 Ctrl('V');
                               },
                               [&] {
                                 EXPECT_EQ(OpenBox(), nullptr) << "a paste held whole says nothing";
                                 EXPECT_EQ(Text(), glyph::Utf8ToGlyphs("caf? کتاب ? «کتاب‌ها»").glyphs);
                               }});
  Run(script);
}

// Files that are not what the key chosen says, as a writer gets them from
// other programs: each opens with a message in the interface's language
// that says what it seems to be, and Ctrl+S asks before it replaces the
// file (No writes nothing, the file stays as it was; Yes writes the notes,
// and the next Ctrl+S asks no more). UTF-16 with its byte order mark, what
// desktop editors write as "Unicode", every key reads as its text: it opens
// without a word and an unchanged Ctrl+S writes it back byte for byte, as
// iconv reads it.
TEST_F(NotepadPageTest, AFileNotOfTheChosenTypeSaysWhatItSeemsAndItsSaveAsks) {
  const std::string salam = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";  // سلام
  const std::string unicode =
      "\xFF\xFE" + edit::Utf8AsUtf16("سلام دنیا «کتاب»\r\nخط دوم (Tavelon)\r\n", edit::Utf16Order::LittleEndian);
  std::string binary(
      "\x7F"
      "ELF\x02\x01\x01",
      7);
  binary += std::string(40, '\0') + "\x02\x00\x3E\x00\x01\x10\x40" + std::string(24, '\0');
  struct Case {
    const char* name;
    std::string bytes;
    int key;   // the format key (3: Windows 1256, 0: Zendar text)
    int said;  // 0: nothing, the file read whole
    foundation::Language language;
    const char* reads = nullptr;  // the notes' text, UTF-8
  };
  const Case cases[] = {
      {"damaged.txt", "abc \xFF\xFE bad \xC3\x28 " + salam, 3, shell::text::kFileBadUtf8, foundation::Language::Persian,
       "abc ? bad ?( سلام"},
      {"marked.txt", "\xEF\xBB\xBF\x98\xCA\xC7\xC8 \xD3\xE1\xC7\xE3", 3, shell::text::kFileMarkNotUtf8,
       foundation::Language::Arabic, "کتاب سلام"},
      {"unicode.txt", unicode, 0, 0, foundation::Language::English, "سلام دنیا «کتاب»\r\nخط دوم (Tavelon)\r\n"},
      {"program", binary, 3, shell::text::kFileNotText, foundation::Language::Persian},
      {"program", binary, 0, shell::text::kFileNotText, foundation::Language::English},
      {"unicode.txt", unicode, 3, 0, foundation::Language::Arabic, "سلام دنیا «کتاب»\r\nخط دوم (Tavelon)\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " with key " + std::to_string(c.key));
    const std::string path = folder.Write(c.name, c.bytes);
    MakeMain(c.language);
    DialogInScratchFolder();
    Script script = OpenNotepad();
    std::string opened;
    script.insert(script.end(),
                  {[&] {
                     ChooseFormat(c.key);
                     Ctrl('O');
                   },
                   [&] { AnswerFileDialog(c.name); },
                   [&] {
                     if (!c.said) {
                       EXPECT_EQ(OpenBox(), nullptr) << "read whole, nothing to say";
                       return;
                     }
                     ASSERT_NE(OpenBox(), nullptr) << "the open says what the file seems to be";
                     EXPECT_EQ(OpenBox()->CurrentText(), Said(c.said));
                     InjectKeyPress(VK_RETURN);
                   },
                   [&] {
                     ASSERT_EQ(OpenBox(), nullptr);
                     opened = Text();
                     if (c.reads) {
                       EXPECT_EQ(opened, glyph::Utf8ToGlyphs(c.reads).glyphs);
                     }
                     Ctrl('S');
                   },
                   [&] {
                     if (!c.said) {
                       EXPECT_EQ(OpenBox(), nullptr);
                       EXPECT_EQ(FileBytes(path), c.bytes);
                       EXPECT_EQ(testing_support::CommandOutput("iconv -f UTF-16 -t UTF-8 '" + path + "'"), c.reads);
                       return;
                     }
                     ASSERT_NE(OpenBox(), nullptr) << "the save asks first";
                     EXPECT_EQ(OpenBox()->CurrentText(), Said(shell::text::kReplacePartlyRead));
                     InjectKeyPress(VK_ESCAPE);  // No
                   },
                   [&] {
                     if (!c.said) return;
                     EXPECT_EQ(OpenBox(), nullptr);
                     EXPECT_EQ(FileBytes(path), c.bytes) << "No writes nothing";
                     EXPECT_EQ(Text(), opened);
                     EXPECT_EQ(Page()->NameText(), c.name);
                     Ctrl('S');
                   },
                   [&] {
                     if (!c.said) return;
                     ASSERT_NE(OpenBox(), nullptr);
                     InjectKeyPress(VK_RETURN);  // Yes
                   },
                   [&] {
                     if (!c.said) return;
                     EXPECT_EQ(OpenBox(), nullptr);
                     EXPECT_NE(FileBytes(path), c.bytes) << "Yes writes the notes";
                     Ctrl('S');
                   },
                   [&] {
                     if (!c.said) return;
                     EXPECT_EQ(OpenBox(), nullptr) << "the file holds the notes now";
                     if (OpenBox()) InjectKeyPress(VK_ESCAPE);
                   }});
    Run(script);
    main.reset();
    std::filesystem::remove(path);
  }
}

// A UTF-8 file opened with the key a fresh profile puts down (the program's
// own text) opens as the text it is; the characters the notes show as '?'
// or not at all are named as the file opens, in the interface's language,
// and the file keeps them: a word typed is written as UTF-8 beside the
// file's bytes, as iconv reads it. What the writer replaces goes, and what
// stood beside it stays, without a question: the two '?' of two emoji
// replaced by one typed leave the direction mark after them.
TEST_F(NotepadPageTest, AUtf8FileKeepsWhatTheNotesCannotShowAndASaveAsksBeforeDroppingIt) {
  if (!testing_support::OnPath("iconv")) GTEST_SKIP() << "needs iconv";
  const std::string quoted = "«سلام» “quoted” — dash … end\nيكتب الكتاب في بيته\n";
  const std::string dropped = "سلام 😀😀\u200F دنیا\nخط دوم\n";
  for (const foundation::Language language :
       {foundation::Language::Persian, foundation::Language::Arabic, foundation::Language::English}) {
    SCOPED_TRACE(static_cast<int>(language));
    const std::string quotedPath = folder.Write("quoted.txt", quoted),
                      droppedPath = folder.Write("dropped.txt", dropped);
    MakeMain(language);
    DialogInScratchFolder();
    Script script = OpenNotepad();
    const auto open = [&](const char* name, const char* named) -> Script {
      return {[] { Ctrl('O'); }, [name] { AnswerFileDialog(name); },
              [this, named] {
                ASSERT_NE(OpenBox(), nullptr) << "the open names what the notes cannot show";
                EXPECT_EQ(OpenBox()->CurrentText(), KxTavelUtil::TextWith(shell::text::kFileUnheld, named));
                InjectKeyPress(VK_RETURN);
              }};
    };
    Script opened = open("quoted.txt", "U+201C, U+201D, U+2014, U+2026");
    script.insert(script.end(), opened.begin(), opened.end());
    script.insert(script.end(),
                  {[&] {
                     ASSERT_EQ(OpenBox(), nullptr);
                     EXPECT_NE(Text().find(glyph::Utf8ToGlyphs("يكتب الكتاب في بيته").glyphs), std::string::npos)
                         << "read as UTF-8";
                     platform::InjectKeyPress(platform::VK_END);
                   },
                   [] { platform::InjectChar(' '); }, [] { platform::InjectChar('j'); }, [] { Ctrl('S'); },
                   [&] {
                     EXPECT_EQ(OpenBox(), nullptr) << "nothing to ask";
                     EXPECT_EQ(FileBytes(quotedPath), "«سلام» “quoted” — dash … end ت\nيكتب الكتاب في بيته\n");
                     EXPECT_EQ(
                         testing_support::CommandOutput("iconv -f UTF-8 -t UTF-8 '" + quotedPath + "' && echo valid"),
                         FileBytes(quotedPath) + "valid\n");
                   }});
    opened = open("dropped.txt", "U+1F600, U+200F");
    script.insert(script.end(), opened.begin(), opened.end());
    script.insert(script.end(), {[&] {
                                   // Replace All of the two '?' by one.
                                   auto* window = dynamic_cast<KxEditWin*>(Page()->Editor()->GetWindow());
                                   ASSERT_NE(window, nullptr);
                                   EXPECT_EQ(window->Editor()->ReplaceAll("??", "?"), 1);
                                   Ctrl('S');
                                 },
                                 [&] {
                                   EXPECT_EQ(OpenBox(), nullptr) << "nothing to ask";
                                   EXPECT_EQ(FileBytes(droppedPath), "سلام ?\u200F دنیا\nخط دوم\n");
                                 }});
    Run(script);
    main.reset();
  }
}

// A file that cannot be read in the chosen type leaves the notes as they
// were, name included.
TEST_F(NotepadPageTest, AFailedOpenLeavesTheNotesAsTheyWere) {
  MakeMain(foundation::Language::English);
  DialogInScratchFolder();
  { std::ofstream(folder / "broken.mls") << "no header here"; }
  Script script = OpenNotepad();
  for (auto& step : TypeMixedText()) script.push_back(step);
  std::string typed;
  script.insert(script.end(), {[&] {
                                 ChooseFormat(0);
                                 Ctrl('E');
                               },
                               [] { AnswerFileDialog("kept.txt"); },
                               [&] {
                                 typed = Text();
                                 ChooseFormat(7);  // MLS text
                                 Ctrl('O');
                               },
                               [] { AnswerFileDialog("broken.mls"); },
                               [&] {
                                 ASSERT_NE(OpenBox(), nullptr);
                                 EXPECT_EQ(OpenBox()->CurrentText(), Said(shell::text::kNotOfChosenType));
                                 InjectKeyPress(VK_ESCAPE);
                               },
                               [&] {
                                 EXPECT_EQ(Text(), typed);
                                 EXPECT_EQ(Page()->NameText(), "kept.txt");
                                 EXPECT_EQ(Page()->Editor()->GetFileName(false), "kept.txt");
                                 EXPECT_FALSE(Page()->IsModified());
                               }});
  Run(script);
}

// An open that fails says what happened, and the notes stay as they were:
// a file the user may not read, a pipe (never waited on), a file larger
// than the notepad holds are no "File not found."
TEST_F(NotepadPageTest, AFailedOpenSaysWhatHappened) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
    int said;
  };
  const Case cases[] = {
      {"unreadable.txt",
       [](const std::string& path) {
         std::ofstream(path) << "secret";
         std::filesystem::permissions(path, std::filesystem::perms::none);
       },
       shell::text::kNoPermissionToRead},
      {"pipe.txt", [](const std::string& path) { ASSERT_TRUE(testing_support::MakePipe(path)); },
       shell::text::kNotAFile},
      {"huge.txt",
       [](const std::string& path) {
         std::ofstream(path) << "x";
         std::filesystem::resize_file(path, edit::kMaxNotesFile + 1);
       },
       shell::text::kFileTooLargeForNotes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(folder / c.name);
    std::filesystem::remove(folder / "kept.txt");
    const auto answer = testing_support::WithinTimeLimit([&] {
      // Root may read any file; the user this test stands for may not.
      const testing_support::WithoutReadOverride asAUser;
      MakeMain(foundation::Language::English);
      DialogInScratchFolder();
      std::string told = "nothing said";
      Script script = OpenNotepad();
      for (auto& step : TypeMixedText()) script.push_back(step);
      std::string typed;
      script.insert(script.end(),
                    {[&] {
                       typed = Text();
                       Ctrl('E');
                     },
                     [] { AnswerFileDialog("kept.txt"); }, [] { Ctrl('O'); }, [&] { AnswerFileDialog(c.name); },
                     [&] {
                       if (OpenBox()) told = OpenBox()->CurrentText();
                       InjectKeyPress(VK_ESCAPE);
                     },
                     [&] {
                       if (Text() != typed || Page()->NameText() != "kept.txt") told += ", notes changed";
                     }});
      Run(script);
      main.reset();
      return told;
    });
    ASSERT_TRUE(answer.has_value()) << "the open waited, or did not end";
    EXPECT_EQ(*answer, SaidInEnglish(c.said));
  }
  EXPECT_TRUE(testing_support::IsPipe(folder / "pipe.txt"));
}

// A save that fails says what happened and keeps the text, its name and its
// changed mark: a full disk (the file keeps what it held, and a save
// elsewhere works), a folder the user may not write, a file its owner made
// read-only or another user's that only its owner may write (the rename
// would replace either: it asks the folder alone), a pipe where the file
// was (left a pipe).
TEST_F(NotepadPageTest, AFailedSaveSaysWhatHappenedAndKeepsTheText) {
  struct Case {
    const char* name;
    // Makes the save under the remembered name `path` fail; false: the case
    // cannot be made here.
    std::function<bool(const std::string& path)> spoil;
    int said;
  };
  std::unique_ptr<testing_support::FullDisk> disk;
  const Case cases[] = {
      {"full/notes.txt",
       [&](const std::string&) {
         // The folder is mounted before the first save: filled after it.
         return disk->Ready() && disk->Fill();
       },
       shell::text::kDiskFull},
      {"locked/notes.txt",
       [](const std::string& path) {
         const std::string locked = std::filesystem::path(path).parent_path();
         std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
         return true;
       },
       shell::text::kNoPermissionToWrite},
      {"read-only/notes.txt", [](const std::string& path) { return ::chmod(path.c_str(), 0444) == 0; },
       shell::text::kNoPermissionToWrite},
      {"another's/notes.txt", [](const std::string& path) { return ::chown(path.c_str(), 4321, 4321) == 0; },
       shell::text::kNoPermissionToWrite},
      {"pipe/notes.txt",
       [](const std::string& path) {
         std::filesystem::remove(path);
         return testing_support::MakePipe(path);
       },
       shell::text::kNotAFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder / c.name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::remove(folder / "elsewhere.txt");
    if (std::string(c.name).starts_with("another's/") && ::geteuid() != 0) {
      std::printf("only root can give a file to another user: another's file is left out\n");
      continue;
    }
    if (std::string(c.name).starts_with("full/")) {
      disk = std::make_unique<testing_support::FullDisk>(std::filesystem::path(path).parent_path());
      if (!disk->Ready()) {
        std::printf("no file system can be mounted here (not root): the full disk is left out\n");
        continue;
      }
    }
    const auto answer = testing_support::WithinTimeLimit([&] {
      const testing_support::WithoutReadOverride asAUser;
      MakeMain(foundation::Language::English);
      DialogInScratchFolder();
      std::string told = "nothing said", saved;
      Script script = OpenNotepad();
      for (auto& step : TypeMixedText()) script.push_back(step);
      std::string typed;
      script.insert(script.end(),
                    {[] { Ctrl('E'); }, [&] { AnswerFileDialog(c.name); },
                     [&] {
                       saved = testing_support::ScratchFolder::Read(path);
                       if (!c.spoil(path)) told = "not spoilt";
                       platform::InjectChar('j');
                     },
                     [&] {
                       typed = Text();
                       Ctrl('S');
                     },
                     [&] {
                       // A pipe put in the file's place is no longer the
                       // file: the save asks first, and Yes goes on.
                       if (OpenBox() && OpenBox()->CurrentText() == Said(shell::text::kFileChangedSince))
                         InjectKeyPress(VK_RETURN);
                     },
                     [&] {
                       if (OpenBox()) told = OpenBox()->CurrentText();
                       InjectKeyPress(VK_ESCAPE);
                     },
                     [&] {
                       if (Text() != typed || !Page()->IsModified() || Page()->NameText() != "notes.txt *")
                         told += ", the notes changed";
                       if (!testing_support::IsPipe(path) && testing_support::ScratchFolder::Read(path) != saved)
                         told += ", the file changed";
                       Ctrl('E');
                     },
                     [&] { AnswerFileDialog(folder / "elsewhere.txt"); },
                     [&] {
                       if (OpenBox() || Page()->IsModified()) told += ", a save elsewhere failed";
                     }});
      Run(script);
      main.reset();
      return told;
    });
    ASSERT_TRUE(answer.has_value()) << "the save waited, or did not end";
    EXPECT_EQ(*answer, SaidInEnglish(c.said));
    disk.reset();
  }
  EXPECT_TRUE(testing_support::IsPipe(folder / "pipe/notes.txt"));
}

// The save dialog's name takes as long a name as the folder's disk takes
// (255 bytes on the usual ones), whole with its extension; a longer one is
// refused with a word, and the dialog stays for another.
TEST_F(NotepadPageTest, SaveAsTakesANameAsLongAsTheDiskTakesAndSaysNoToALongerOne) {
  const long longest = ::pathconf(folder.Path().c_str(), _PC_NAME_MAX);
  if (longest <= 0 || longest > 1000) GTEST_SKIP() << "the scratch folder's disk takes names of any length";
  const std::string fits = std::string(static_cast<std::size_t>(longest) - 4, 'n') + ".txt";
  const std::string longer = "n" + fits;
  MakeMain(foundation::Language::English);
  DialogInScratchFolder();
  std::string told = "nothing said";
  Script script = OpenNotepad();
  for (auto& step : TypeMixedText()) script.push_back(step);
  script.insert(script.end(), {[] { Ctrl('E'); }, [&] { AnswerFileDialog(longer); },
                               [&] {
                                 if (OpenBox()) told = OpenBox()->CurrentText();
                                 // The refusal over the dialog, to be looked at.
                                 const std::string pictures = std::string(TAVELON_BUILD_DIR) + "/screens/notepad";
                                 std::filesystem::create_directories(pictures);
                                 platform::Screen::Get().Composite();
                                 platform::Screen::Get().WritePng(pictures + "/name-too-long-en.png");
                                 InjectKeyPress(VK_RETURN);
                               },
                               [&] {
                                 EXPECT_FALSE(std::filesystem::exists(folder / longer.substr(0, 199)));
                                 AnswerFileDialog(fits);
                               },
                               [&] {
                                 EXPECT_FALSE(Page()->IsModified());
                                 EXPECT_EQ(Page()->Editor()->GetFileName(false), fits);
                               }});
  Run(script);
  EXPECT_EQ(told, Said(shell::text::kNameTooLong));
  EXPECT_TRUE(std::filesystem::exists(folder / fits));
}

// "Yes" at exit with untitled notes opens the save dialog: cancelled, the
// program stays; with a name, the notes are written and the program ends.
TEST_F(NotepadPageTest, YesAtExitWithUntitledNotesSavesThemFirst) {
  MakeMain(foundation::Language::Persian);
  DialogInScratchFolder();
  Script script = OpenNotepad();
  for (auto& step : TypeMixedText()) script.push_back(step);
  script.insert(script.end(), {[] { InjectKeyPress(VK_ESCAPE); }, [] { ground::Press('X', false, true); },
                               [&] {
                                 ASSERT_NE(OpenBox(), nullptr);
                                 InjectKeyPress(VK_RETURN);  // Yes
                               },
                               [] { InjectKeyPress(VK_ESCAPE); },  // the save dialog
                               [&] {
                                 EXPECT_TRUE(main->IsAlive());
                                 EXPECT_FALSE(std::filesystem::exists(folder / "exit.txt"));
                                 ground::Press('X', false, true);
                               },
                               [&] {
                                 ASSERT_NE(OpenBox(), nullptr);
                                 InjectKeyPress(VK_RETURN);
                               },
                               [] { AnswerFileDialog("exit.txt"); }});
  Run(script);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(std::filesystem::exists(folder / "exit.txt"));
  // The file holds the Latin run in reading order.
  EXPECT_NE(FileBytes(folder / "exit.txt").find("abc 12"), std::string::npos);
}

// Yes to saving the notes at exit asks first, as Ctrl+S does, before it
// replaces a file its type could not read whole, and before it drops what
// the writer put in that the file's encoding cannot hold (naming it): No
// stays in the program and writes nothing; Yes writes the notes and ends
// it.
TEST_F(NotepadPageTest, YesAtExitAsksBeforeItReplacesAFileNotReadWholeOrDropsWhatItHeld) {
  std::string binary(
      "\x7F"
      "ELF\x02\x01\x01",
      7);
  binary += std::string(40, '\0');
  const struct {
    const char* name;
    std::string bytes;
    int key;
    std::function<void()> edit;
    int question;
    const char* named;    // the characters the question names
    const char* written;  // what Yes writes; nullptr: other bytes than the file's
  } cases[] = {
      {"program", binary, 3, [] { platform::InjectChar('j'); }, shell::text::kReplacePartlyRead, nullptr, nullptr},
      // (The file's quote, which the notes leave out, is named as it opens.)
      {"dropped.txt", "\x93\xD3\xE1\xC7\xE3 \xCF\xE4\xED\xC7\r\n", 3,
       [this] {
         // An emoji pasted into a Windows 1256 file.
         ground::HeadlessClipboard().SetText("\U0001F600");
         auto* window = dynamic_cast<KxEditWin*>(Page()->Editor()->GetWindow());
         ASSERT_NE(window, nullptr);
         EXPECT_EQ(window->Editor()->Paste(), 1);
       },
       shell::text::kSaveDropsUnheld, "U+1F600", "?\x93\xD3\xE1\xC7\xE3 \xCF\xE4\xED\xC7\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeMain(foundation::Language::English);
    DialogInScratchFolder();
    const std::string path = folder.Write(c.name, c.bytes);
    Script script = OpenNotepad();
    script.insert(
        script.end(),
        {[&] {
           ChooseFormat(c.key);
           Ctrl('O');
         },
         [&] { AnswerFileDialog(c.name); }, [] { InjectKeyPress(VK_RETURN); },  // what the open says of the file
         [&] { c.edit(); },
         [&] {
           // What a paste says of what the notes show as '?'.
           if (OpenBox()) InjectKeyPress(VK_RETURN);
         },
         [] { InjectKeyPress(VK_ESCAPE); }, [] { ground::Press('X', false, true); },
         [&] {
           ASSERT_NE(OpenBox(), nullptr);
           EXPECT_EQ(OpenBox()->CurrentText(), Said(shell::text::kNotesNotSaved));
           InjectKeyPress(VK_RETURN);  // Yes
         },
         [&] {
           ASSERT_NE(OpenBox(), nullptr);
           EXPECT_EQ(OpenBox()->CurrentText(), c.named ? KxTavelUtil::TextWith(c.question, c.named) : Said(c.question));
           InjectKeyPress(VK_ESCAPE);  // No
         },
         [&] {
           EXPECT_TRUE(main->IsAlive());
           EXPECT_EQ(FileBytes(path), c.bytes);
           ground::Press('X', false, true);
         },
         [] { InjectKeyPress(VK_RETURN); },
         [&] {
           ASSERT_NE(OpenBox(), nullptr);
           InjectKeyPress(VK_RETURN);
         }});
    Run(script);
    EXPECT_EQ(result, 0);
    if (c.written) {
      EXPECT_EQ(FileBytes(path), c.written);
    } else {
      EXPECT_NE(FileBytes(path), c.bytes);
    }
    main.reset();
  }
}

// The name above the text: a changed text opened from a file shows " *",
// New brings back "Untitled"; Ctrl+W twice leaves word wrap as it was; the
// page prints as notes, whole or its selection, sized from the text.
TEST_F(NotepadPageTest, TheCaptionTheWrapAndTheTextsToPrint) {
  MakeMain(foundation::Language::English);
  DialogInScratchFolder();
  { std::ofstream(folder / "given.txt") << "abc"; }
  bool wrap = false;
  Script script = OpenNotepad();
  script.insert(script.end(), {[&] {
                                 int hasSelection = 1;
                                 EXPECT_EQ(Page()->GetExportKind(hasSelection), kExportNotes);
                                 EXPECT_EQ(hasSelection, 0);
                                 ChooseFormat(0);
                                 Ctrl('O');
                               },
                               [] { AnswerFileDialog("given.txt"); },
                               [&] {
                                 EXPECT_EQ(Page()->NameText(), "given.txt");
                                 wrap = Page()->Editor()->GetWordWrap();
                                 Ctrl('W');
                               },
                               [&] {
                                 EXPECT_NE(Page()->Editor()->GetWordWrap(), wrap);
                                 Ctrl('W');
                               },
                               [&] {
                                 EXPECT_EQ(Page()->Editor()->GetWordWrap(), wrap);
                                 platform::InjectChar('j');
                               },
                               [&] {
                                 EXPECT_EQ(Page()->NameText(), "given.txt *");
                                 EXPECT_TRUE(Page()->IsModified());
                                 const std::optional<std::string> all = Page()->GetAllText(0);
                                 ASSERT_TRUE(all.has_value());
                                 EXPECT_NE(all->find("cba"), std::string::npos) << *all;  // the stored order
                                 EXPECT_EQ(Page()->GetSelText(0), std::nullopt);
                                 Ctrl('A');
                               },
                               [&] {
                                 int hasSelection = 0;
                                 EXPECT_EQ(Page()->GetExportKind(hasSelection), kExportNotes);
                                 EXPECT_EQ(hasSelection, 1);
                                 EXPECT_EQ(Page()->GetSelText(0), Page()->GetAllText(0));
                                 Ctrl('N');
                               },
                               [&] {
                                 ASSERT_NE(OpenBox(), nullptr);
                                 EXPECT_EQ(OpenBox()->CurrentText(), Said(shell::text::kSaveChanges));
                                 ground::Press(platform::VK_TAB);  // No
                                 ground::Press(VK_RETURN);
                               },
                               [&] {
                                 EXPECT_EQ(OpenBox(), nullptr);
                                 EXPECT_EQ(Text(), "");
                                 EXPECT_EQ(Page()->NameText(), "Untitled");
                                 EXPECT_FALSE(Page()->IsModified());
                                 EXPECT_EQ(FileBytes(folder / "given.txt"), "abc") << "No saves nothing";
                               }});
  Run(script);
}

// Text the other pages transfer to the notes while the notepad is hidden is
// there when the notepad is shown, and prints whole however long it is.
TEST_F(NotepadPageTest, TransferredTextIsShownInTheNotepadAndPrintsWhole) {
  MakeMain(foundation::Language::Persian);
  std::string line = "\x9E\x82\xF2\r\n", text;
  while (text.size() < 20000) text += line;
  Script script = {[&] { ASSERT_TRUE(main->Util()->GetNotesDoc()->InsertText(text.c_str())); }};
  for (auto& step : OpenNotepad()) script.push_back(step);
  script.push_back([&] {
    EXPECT_EQ(Text(), text);
    EXPECT_EQ(Page()->NameText(), "Untitled");
    const std::optional<std::string> all = Page()->GetAllText(0);
    ASSERT_TRUE(all.has_value());
    EXPECT_GT(all->size(), text.size()) << "the whole text with its markup";
    EXPECT_EQ(all->size(), std::string_view(all->c_str()).size()) << "no padding after the text";
  });
  Run(script);
}

}  // namespace
}  // namespace notepad::test

namespace notepad::test {
namespace {

// The format keys: a stored value outside them starts on the first key; a
// key chosen and then cancelled is what the next dialog starts with; the
// eighth key gives the MLS file type and is stored as 4104.
TEST_F(NotepadPageTest, TheFormatKeyIsRememberedAlsoAfterCancel) {
  platform::AppProfile().WriteInt("FileDialog", "Format", 4200);
  MakeMain(foundation::Language::Arabic);
  DialogInScratchFolder();
  auto downKey = [] {
    auto* dialog = dynamic_cast<KxTavelFileDlg*>(FileDialog());
    return dialog ? dialog->FormatPad()->GetFirstDownKey(false) : -1;
  };
  Script script = OpenNotepad();
  script.insert(script.end(), {[] { Ctrl('E'); },
                               [&] {
                                 EXPECT_EQ(downKey(), 0);
                                 EXPECT_EQ(KxTavelFileDlg::GetFormat(), 4097);
                                 ClickFormatKey(7);
                               },
                               [] { InjectKeyPress(VK_ESCAPE); },
                               [] {
                                 EXPECT_EQ(platform::AppProfile().GetInt("FileDialog", "Format", 0), 4104);
                                 EXPECT_EQ(KxTavelFileDlg::GetFormat(), 4108);
                                 Ctrl('O');
                               },
                               [&] {
                                 EXPECT_EQ(downKey(), 7);
                                 InjectKeyPress(VK_ESCAPE);
                               }});
  Run(script);
}

// The file types are the same three in every language; their patterns'
// Latin letters keep the English face in the Persian and Arabic dialogs,
// and the text files' entry lists the text files only.
TEST_F(NotepadPageTest, EveryLanguageOffersTheSameFileTypes) {
  for (const auto language : foundation::kAllLanguages) {
    SCOPED_TRACE(foundation::LanguageIndex(language));
    std::ofstream(folder / "notes.txt") << "x";
    std::ofstream(folder / "code.cpp") << "x";
    MakeMain(language);
    DialogInScratchFolder();
    Script script = OpenNotepad();
    script.insert(script.end(), {[] { Ctrl('O'); },
                                 [&] {
                                   auto* dialog = dynamic_cast<KxTavelFileDlg*>(FileDialog());
                                   ASSERT_NE(dialog, nullptr);
                                   KxEdit* types = dialog->TypeList();
                                   ASSERT_EQ(types->History()->GetCount(), 3);
                                   KxFDList* list = dialog->List();
                                   EXPECT_GE(list->FindItem("code.cpp"), 0) << "all files at first";
                                   types->SelectHistoryItem(1);
                                   types->SendMessage(WM_HISTORY_NOTIFY, 8, 0);
                                   platform::PumpUntilIdle();
                                   EXPECT_EQ(list->Patterns(), std::vector<std::string>{"*.txt"});
                                   EXPECT_GE(list->FindItem("notes.txt"), 0);
                                   EXPECT_LT(list->FindItem("code.cpp"), 0);
                                   // "txt" in the English face in Persian and Arabic.
                                   const KxSuperEdit& engine = *types->Inner();
                                   std::string latin;
                                   for (int i = 0; i < engine.GetTextLength(); ++i)
                                     if (engine.IsDrawnLatin(i)) latin += engine.StoredText()[std::size_t(i)];
                                   if (language != foundation::Language::English) {
                                     EXPECT_EQ(latin, "txt");
                                   }
                                   InjectKeyPress(VK_ESCAPE);
                                 }});
    Run(script);
    main.reset();
  }
}

}  // namespace
}  // namespace notepad::test

namespace notepad::test {
namespace {

// What the print dispatch hands the printer: the dialog's answer is Print
// over the whole text.
class RecordingPrinter : public shell::PrintRunner {
 public:
  int Run(platform::Window*, KxPrintSettings& settings, int kind, int hasSelection) override {
    kinds.push_back(kind);
    selections.push_back(hasSelection);
    settings.rangeMode = 0;
    return kPrint;
  }
  void AppendReportHeader(std::string&, int) override {}
  int PrintText(const std::string& text) override {
    texts.push_back(text);
    return kDone;
  }
  std::vector<int> kinds, selections;
  std::vector<std::string> texts;
};

// Ctrl+P and the print button print the notes through the print dispatch.
TEST_F(NotepadPageTest, CtrlPPrintsTheNotes) {
  RecordingPrinter printer;
  shell::Parts::Get().printRunner = &printer;
  MakeMain(foundation::Language::English);
  Script script = OpenNotepad();
  for (char c : std::string("abc")) script.push_back([c] { platform::InjectChar(c); });
  script.push_back([] { Ctrl('P'); });
  script.push_back([&] {
    ASSERT_EQ(printer.kinds.size(), 1u);
    EXPECT_EQ(printer.kinds[0], 13);
    EXPECT_EQ(printer.selections[0], 0);
    ASSERT_EQ(printer.texts.size(), 1u);
    const std::optional<std::string> all = Page()->GetAllText(1);
    ASSERT_TRUE(all.has_value());
    EXPECT_NE(printer.texts[0].find(*all), std::string::npos) << "the whole text is printed";
    Page()->OnTabCommand(2, KxTavelNote::kPrint);
  });
  script.push_back([&] { EXPECT_EQ(printer.kinds.size(), 2u); });
  Run(script);
  main.reset();
  shell::Parts::Get().printRunner = nullptr;
}

}  // namespace
}  // namespace notepad::test
