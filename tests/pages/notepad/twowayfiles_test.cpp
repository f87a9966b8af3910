// Files whose bytes read as well as text of another kind than the key they
// are opened with: a word of UTF-8 that is a shaped note of a glyph-byte
// type too, and Windows 1256 text under the program's own type. However
// the notes come to read such a file (the file dialog, the file the
// profile names at the start, kept notes taken back at the next start),
// the notepad says what it seems to be, and a save under its name asks
// first, saying what it writes: No writes nothing; Yes keeps the file's
// bytes and writes the word typed as the key's bytes beside them, which
// the key reads whole and other programs as other characters.
#include <filesystem>
#include <string>
#include <vector>

#include "convert/glyphtext_test_helpers.h"
#include "edit/editor/corenotesconverter.h"
#include "edit/editor/notesfile.h"
#include "notepadpagefixture.h"
#include "platform/desktoprequests.h"
#include "shell/kxtvllang.h"
#include "shell/notesdoc.h"
#include "support/commandoutput.h"
#include "support/hexbytes.h"
#include "support/scratchfolder.h"
#include "toolkit/kxmessagebox.h"

namespace notepad::test {
namespace {

namespace fs = std::filesystem;
using platform::InjectKeyPress;
using platform::VK_ESCAPE;
using platform::VK_RETURN;
using testing_support::ScratchFolder;

// The glyph-byte keys of the notepad's file dialog, by their place in its
// column, with the file types they stand for.
struct Key {
  const char* name;
  int key;
  int type;
};
constexpr Key kGlyphKeys[] = {{"Zendar text", 0, 4097}, {"Visual 1", 1, 4098}, {"Visual 2", 4, 4101},
                              {"Visual 3", 5, 4102},    {"Visual 4", 6, 4103}, {"MLS", 7, 4108},
                              {"Zarnegar", 8, 4105}};

// A file, the key it is opened with, and what the open says of it (0: it
// reads as UTF-8 under that key, and says nothing).
struct Case {
  Key key;
  const char* word;  // the file's text, UTF-8
  bool codePage;     // the file holds it in Windows 1256, else in UTF-8
  int said;
  foundation::Language language;
};

std::vector<Case> Cases() {
  const char* words[] = {"به", "آن", "از", "را"};
  // Per key, which of the four words it reads as its own glyph bytes
  // (text 310) rather than as the UTF-8 they are.
  const char* twoWays[] = {"---U", "-UUU", "--U-", "U-UU", "-U--", "----", "UUU-"};
  std::vector<Case> cases;
  int n = 0;
  for (std::size_t k = 0; k < std::size(kGlyphKeys); ++k)
    for (std::size_t w = 0; w < std::size(words); ++w)
      cases.push_back({kGlyphKeys[k], words[w], false, twoWays[k][w] == 'U' ? shell::text::kFileUtf8Text : 0,
                       foundation::kAllLanguages[n++ % 3]});
  cases.push_back({kGlyphKeys[0], "کتاب خوب است", true, shell::text::kFileCodePageText, foundation::Language::Persian});
  cases.push_back(
      {kGlyphKeys[0], "عکس خوب من است", true, shell::text::kFileCodePageText, foundation::Language::Arabic});
  return cases;
}

std::string Describe(const Case& c) {
  return std::string(c.key.name) + ", " + (c.codePage ? "Windows 1256 " : "UTF-8 ") + c.word + ", " +
         std::string(foundation::LanguageCode(c.language));
}

class TwoWayFilesTest : public NotepadPageTest {
 protected:
  std::string path;
  std::string bytes;

  void SetUp() override {
    NotepadPageTest::SetUp();
    if (!testing_support::OnPath("iconv")) GTEST_SKIP() << "needs iconv";
  }

  void Write(const Case& c) {
    bytes = c.codePage ? conv::Utf8ToCp1256(c.word) : std::string(c.word);
    path = folder.Write("note.txt", bytes);
  }

  // A profile of the scratch folder's with nothing kept beside it.
  void FreshProfile() {
    for (const char* name : {"tavelon.profile", "tavelon.profile.kept"}) fs::remove(folder / name);
    fs::remove_all(research());
    fs::create_directories(research());
    ProfileOnDisk();
    DialogInScratchFolder();
  }

  // A start on the profile as the last run left it, with the notes it kept
  // beside it.
  void StartAgain(const Case& c) {
    ProfileOnDisk();
    MakeMain(c.language);
  }

  // A message of the interface table, never empty (an empty text shows no
  // box).
  static std::string Said(int entry) {
    const std::string text = KxTvlLang::Program().Text(entry);
    EXPECT_FALSE(text.empty()) << "entry " << entry;
    return text;
  }

  // The box up now is `entry`'s text; `key` answers it.
  void Answer(int entry, int key) {
    ASSERT_NE(OpenBox(), nullptr) << "no box says " << Said(entry);
    EXPECT_EQ(OpenBox()->CurrentText(), Said(entry));
    InjectKeyPress(key);
  }

  // A word typed after the notes, ended, and Ctrl+S.
  static Script TypeAWordAndSave() {
    Script script = {[] { ground::Press(platform::VK_END, true); }};
    for (const char k : std::string(" jhf ")) script.push_back([k] { platform::InjectChar(k); });
    script.push_back([] { Ctrl('S'); });
    return script;
  }

  // What No leaves: the file as it was, the text it was for its own kind.
  void Unchanged(const Case& c) const {
    EXPECT_EQ(ScratchFolder::Read(path), bytes) << "No wrote the file";
    const std::string from = c.codePage ? "CP1256" : "UTF-8";
    EXPECT_EQ(testing_support::CommandOutput("iconv -f " + from + " -t UTF-8 '" + path + "' 2>&1"), c.word);
  }

  // The question before a save over the file: the key's bytes go in beside
  // bytes other programs read as Windows 1256 or UTF-8.
  static int Question(const Case& c) {
    return c.codePage ? shell::text::kReplaceReadAsCodePage : shell::text::kReplaceReadAsUtf8;
  }

  // The save's question answered Yes, and what it wrote.
  Script YesWritesTheKeysType(const Case& c) {
    return {[this, &c] { Answer(Question(c), VK_RETURN); },
            [this, &c] {
              EXPECT_EQ(OpenBox(), nullptr);
              TheKeysTypeAlone(c);
            }};
  }

  // What Yes writes, as the question says: the word typed as the key's
  // bytes beside the file's text (the plain type's glyph bytes after the
  // file's bytes, whose last letter takes the form a word's end gives it).
  // That key opens the file again as the notes without a word (it reads
  // one way alone); a UTF-8 reader no longer takes it for its text, and a
  // Windows 1256 one finds its words and other letters after them.
  void TheKeysTypeAlone(const Case& c) const {
    const std::string saved = ScratchFolder::Read(path);
    const std::string typed = " " + conv::Storage("تاب") + " ";
    if (c.key.type == edit::kPlainFileType) {
      EXPECT_TRUE(saved.ends_with(typed)) << testing_support::Hex(saved);
      EXPECT_EQ(saved.size(), bytes.size() + typed.size());
    }
    if (c.codePage) {
      EXPECT_EQ(saved, bytes + typed) << "the file's bytes were not kept";
      const std::string read = testing_support::CommandOutput("iconv -f CP1256 -t UTF-8 '" + path + "' 2>&1");
      // (docs/editor.md gives this example.)
      EXPECT_EQ(read, std::string(c.word) + " ’ƒڈ ") << "the word typed was not written as glyph bytes";
    }
    const edit::NotesFormat format{edit::NotesConvCode(c.key.type, edit::ConvWay::Import),
                                   shell::NotesTypeReversesLines(c.key.type), false, true, c.language};
    edit::CoreNotesConverter converter;
    edit::NotesFileFacts facts;
    EXPECT_EQ(edit::DecodeNotes(saved, format, converter, &facts), Text()) << "not the notes in the key's type";
    EXPECT_EQ(facts.look, edit::FileLook::Whole) << "the file still reads two ways";
    if (!c.codePage) {
      EXPECT_NE(testing_support::CommandOutput("iconv -f UTF-8 -t UTF-8 '" + path + "' 2>/dev/null"), saved)
          << "the notes were written as UTF-8";
    }
  }
};

// Opened with the file dialog: the open says what the file seems to be
// (309, 310) in a notice, and Ctrl+S after a word typed asks (305): No
// writes nothing. The run ends on a termination signal, keeping the notes;
// the next start takes them back (Yes to the offer) and says it again, and
// Ctrl+S asks again: Yes writes the notes in the key's type. A word a key
// reads as the UTF-8 it is opens without a word and is saved as UTF-8, the
// word typed with it.
TEST_F(TwoWayFilesTest, TheDialogsOpenAndKeptNotesTakenBackSayWhatTheFileSeemsAndTheSaveAsks) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(Describe(c));
    Write(c);
    FreshProfile();
    MakeMain(c.language);
    Script script = OpenNotepad();
    script.insert(script.end(),
                  {[] { Ctrl('O'); }, [&] { ClickFormatKey(c.key.key); }, [&] { AnswerFileDialog("note.txt"); },
                   [&] {
                     if (c.said) {
                       Answer(c.said, VK_RETURN);
                       return;
                     }
                     EXPECT_EQ(OpenBox(), nullptr) << "a file read as what it is";
                     if (OpenBox()) InjectKeyPress(VK_RETURN);
                   }});
    for (auto& step : TypeAWordAndSave()) script.push_back(step);
    if (!c.said) {
      script.push_back([&] {
        EXPECT_EQ(OpenBox(), nullptr) << "a save over a file read whole asked";
        if (OpenBox()) InjectKeyPress(VK_ESCAPE);
        const std::string saved = ScratchFolder::Read(path);
        EXPECT_EQ(saved.substr(0, bytes.size()), bytes);
        EXPECT_GT(saved.size(), bytes.size());
        EXPECT_EQ(testing_support::CommandOutput("iconv -f UTF-8 -t UTF-8 '" + path + "' 2>/dev/null"), saved)
            << "the word typed was not written as UTF-8";
      });
      Run(script);
      main.reset();
      continue;
    }
    std::string kept;
    script.insert(script.end(), {[&] { Answer(Question(c), VK_ESCAPE); },
                                 [&] {
                                   EXPECT_EQ(OpenBox(), nullptr);
                                   Unchanged(c);
                                   kept = Text();
                                   platform::Clock::Advance(KxTavelDlg::kKeepNotesEveryMs);
                                 },
                                 [&] {
                                   KeepWritten();
                                   platform::RequestEnd();
                                 }});
    Run(script);
    main.reset();
    Unchanged(c);

    StartAgain(c);
    Script next = {[&] { Answer(shell::text::kNotesKept, VK_RETURN); }, [&] { Answer(c.said, VK_RETURN); }};
    for (auto& step : OpenNotepad()) next.push_back(step);
    next.push_back([&] {
      EXPECT_EQ(Text(), kept);
      EXPECT_EQ(Page()->NameText(), "note.txt *");
      Ctrl('S');
    });
    for (auto& step : YesWritesTheKeysType(c)) next.push_back(step);
    Run(next);
    main.reset();
  }
}

// The file the profile names, read at the start: the start says what it
// seems to be, as the dialog's open does, and Ctrl+S asks: No writes
// nothing, Yes writes the notes in the key's type. A file read as what it
// is starts without a word.
TEST_F(TwoWayFilesTest, TheProfilesFileAtTheStartSaysWhatItSeemsAndTheSaveAsks) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(Describe(c));
    Write(c);
    FreshProfile();
    platform::AppProfile().WriteString("EdData", "EditorFileName", path);
    platform::AppProfile().WriteInt("EdData", "Format", c.key.type);
    platform::AppProfile().WriteInt("EdData", "Revers", shell::NotesTypeReversesLines(c.key.type) ? 1 : 0);
    MakeMain(c.language);
    Script script;
    if (c.said) script.push_back([&] { Answer(c.said, VK_RETURN); });
    for (auto& step : OpenNotepad()) script.push_back(step);
    script.push_back([&] {
      EXPECT_EQ(OpenBox(), nullptr) << "the start said more than once";
      EXPECT_EQ(Page()->NameText(), "note.txt");
    });
    if (c.said) {
      for (auto& step : TypeAWordAndSave()) script.push_back(step);
      script.insert(script.end(), {[&] { Answer(Question(c), VK_ESCAPE); },
                                   [&] {
                                     EXPECT_EQ(OpenBox(), nullptr);
                                     Unchanged(c);
                                     Ctrl('S');
                                   }});
      for (auto& step : YesWritesTheKeysType(c)) script.push_back(step);
    }
    Run(script);
    main.reset();
  }
}

}  // namespace
}  // namespace notepad::test
