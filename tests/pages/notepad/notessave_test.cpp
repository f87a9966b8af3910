// The notes' one save, reached from every way a save starts: Ctrl+S, the
// "Save changes ?" before New, the desktop's close while the notepad shows
// the notes and the exit check from the launcher, whose save writes the
// notes from the document rather than the editor. Each asks the same before
// it writes (a type that cannot hold the notes, a file changed since the
// notes read or wrote it) and says the same when the write fails; No
// writes nothing and leaves the notes unsaved.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "convert/glyphtext_test_helpers.h"
#include "edit/editor/corenotesconverter.h"
#include "edit/editor/notesfile.h"
#include "foundation/glyphtable.h"
#include "foundation/kxfarsi.h"
#include "notepadpagefixture.h"
#include "platform/desktoprequests.h"
#include "shell/kxcursettings.h"
#include "shell/kxtvllang.h"
#include "shell/notesfilemessage.h"
#include "support/attributes.h"
#include "support/hexbytes.h"
#include "support/scratchfolder.h"
#include "support/secondprocess.h"
#include "support/withoutcapabilities.h"
#include "support/withoutreadoverride.h"
#include "toolkit/kxmessagebox.h"

namespace notepad::test {
namespace {

namespace fs = std::filesystem;
using platform::InjectKeyPress;
using platform::VK_ESCAPE;
using platform::VK_RETURN;
using testing_support::ScratchFolder;

// The text a message box of the program shows for `entry`.
std::string TextOf(int entry) { return KxTvlLang::Program().Text(entry); }

// Where a save of the notes under their name starts, each from the notepad
// with a word typed into notes read from a file.
enum class SaveStart { CtrlS, BeforeNew, CloseOverTheNotepad, ExitFromTheLauncher };
constexpr struct {
  const char* name;
  SaveStart from;
} kEveryStart[] = {{"Ctrl+S", SaveStart::CtrlS},
                   {"New", SaveStart::BeforeNew},
                   {"a close over the notepad", SaveStart::CloseOverTheNotepad},
                   {"the exit check over the launcher", SaveStart::ExitFromTheLauncher}};

class NotesSaveTest : public NotepadPageTest {
 protected:
  // The steps that start a save `from` there, up to the save's own first
  // question or message: the question asked before it ("Save changes ?",
  // the exit check's) is answered Yes.
  Script StartSaving(SaveStart from) {
    const auto yesTo = [this](int entry) { return [this, entry] { Expect(TextOf(entry), VK_RETURN); }; };
    switch (from) {
      case SaveStart::CtrlS:
        return {[] { Ctrl('S'); }};
      case SaveStart::BeforeNew:
        return {[] { Ctrl('N'); }, yesTo(shell::text::kSaveChanges)};
      case SaveStart::CloseOverTheNotepad:
        return {[] { platform::RequestClose(); }, yesTo(shell::text::kNotesNotSaved)};
      case SaveStart::ExitFromTheLauncher:
        // The page host goes first: its editor gives the notes back.
        return {[this] {
                  if (main->PageHost()->IsAlive()) InjectKeyPress(VK_ESCAPE);
                },
                [] { ground::Press('X', false, true); }, yesTo(shell::text::kNotesNotSaved)};
    }
    return {};
  }

  // Notes read at the start from `name` in the scratch folder, a plain
  // notes file holding the storage text of `utf8`, as the profile names it.
  std::string NotesFrom(const std::string& name, const std::string& utf8) {
    const std::string path = folder.Write(name, conv::Storage(utf8.c_str()));
    platform::AppProfile().WriteString("EdData", "EditorFileName", path);
    platform::AppProfile().WriteInt("EdData", "Format", edit::kPlainFileType);
    return path;
  }

  // Notes read at the start from held.txt in the scratch folder: Windows
  // 1256 text behind UTF-8's byte order mark (type 4100 reads it in part),
  // with a quote the notes leave out.
  static constexpr std::string_view kHeld = "\xEF\xBB\xBF\xCE\xD8 \xCF\xE6\xE3 \x93\r\nabc \xD3\xE1\xC7\xE3\r\n";
  std::string NotesFromHeld() {
    const std::string path = folder.Write("held.txt", std::string(kHeld));
    platform::AppProfile().WriteString("EdData", "EditorFileName", path);
    platform::AppProfile().WriteInt("EdData", "Format", 4100);
    return path;
  }

  // An emoji pasted at the start of the notes, which code page 1256 has no
  // byte for, `then` right after the paste, and what the paste says of it
  // (the notes show it as '?') answered.
  void PasteAnEmoji(Script& script, std::function<void()> then = {}) {
    script.push_back([] { ground::Press(platform::VK_HOME, true); });
    script.push_back([this, then] {
      ground::HeadlessClipboard().SetText("\U0001F600");
      auto* window = dynamic_cast<KxEditWin*>(Page()->Editor()->GetWindow());
      ASSERT_NE(window, nullptr);
      EXPECT_EQ(window->Editor()->Paste(), 1);
      if (then) then();
    });
    script.push_back([this] { Expect(KxTavelUtil::TextWith(shell::text::kPasteUnheld, "U+1F600"), VK_RETURN); });
  }

  // The box shown now is `text`; `key` answers it.
  void Expect(const std::string& text, int key) {
    ASSERT_NE(OpenBox(), nullptr) << "no box came";
    EXPECT_EQ(OpenBox()->CurrentText(), text);
    InjectKeyPress(key);
  }
};

// Save As into a type that cannot hold what the notes hold says what it
// would lose, a line each, in the interface's language, before a byte is
// written: No writes nothing and leaves the notes unsaved under their
// name; Yes writes what the type holds. A type that holds it all asks
// nothing. From the notepad (its editor writes) and from the exit check
// over the launcher (the document writes), in Persian, Arabic and English.
TEST_F(NotesSaveTest, SaveAsIntoATypeThatLosesWhatTheNotesHoldAsksFirst) {
  const std::string note = "کتابِ مَن بـــا";
  for (const foundation::Language language : foundation::kAllLanguages) {
    SCOPED_TRACE(foundation::LanguageCode(language));
    for (const char* name : {"visual.txt", "plain.txt", "exit.txt"}) fs::remove(folder / name);
    NotesFrom("marks.txt", note);
    MakeMain(language);
    DialogInScratchFolder();
    const std::string visual = folder / "visual.txt";
    Script script = OpenNotepad();
    script.insert(script.end(),
                  {[] { platform::InjectChar('j'); }, [] { Ctrl('E'); }, [] { ClickFormatKey(4); },
                   [] { AnswerFileDialog("visual.txt"); },
                   [&] { Expect(shell::NotesLossQuestion({.marks = true, .tatweel = true}), VK_ESCAPE); },
                   [&] {
                     EXPECT_EQ(OpenBox(), nullptr);
                     EXPECT_FALSE(fs::exists(visual)) << "No wrote the file";
                     EXPECT_EQ(Page()->NameText(), "marks.txt *");
                     EXPECT_TRUE(Page()->IsModified());
                     Ctrl('E');
                   },
                   [] { ClickFormatKey(4); }, [] { AnswerFileDialog("visual.txt"); },
                   [&] { Expect(shell::NotesLossQuestion({.marks = true, .tatweel = true}), VK_RETURN); },
                   [&] {
                     EXPECT_EQ(Page()->NameText(), "visual.txt");
                     EXPECT_FALSE(Page()->IsModified());
                     // What the type holds: the letters, without the marks
                     // and the tatweel.
                     std::string back;
                     edit::CoreNotesConverter converter;
                     ASSERT_EQ(edit::ReadNotesFile(visual, {edit::NotesConvCode(4101, edit::ConvWay::Import), false},
                                                   converter, back),
                               edit::NotesFileStatus::Ok);
                     EXPECT_FALSE(back.empty());
                     for (const char c : back) {
                       const auto g = static_cast<std::uint8_t>(c);
                       EXPECT_FALSE(glyph::IsStorageMark(g) || glyph::StorageKind(g) == glyph::GlyphKind::Kashida)
                           << "the file holds what the question said it would not";
                     }
                     platform::InjectChar('j');
                   },
                   [] { Ctrl('E'); }, [] { ClickFormatKey(0); }, [] { AnswerFileDialog("plain.txt"); },
                   [&] {
                     EXPECT_EQ(OpenBox(), nullptr) << "the plain type holds every note";
                     EXPECT_EQ(Page()->NameText(), "plain.txt");
                   }});
    Run(script);
    main.reset();

    // The exit check with untitled notes the notepad never showed: Visual 1
    // keeps the tatweel and loses the marks.
    platform::AppProfile().WriteString("EdData", "EditorFileName", "Untitled");
    MakeMain(language);
    DialogInScratchFolder();
    const auto exitAndChoose = [](Script& exitSteps) {
      exitSteps.insert(exitSteps.end(), {[] { ground::Press('X', false, true); }, [] { InjectKeyPress(VK_RETURN); },
                                         [] { ClickFormatKey(1); }, [] { AnswerFileDialog("exit.txt"); }});
    };
    // Copied to the notes from elsewhere.
    Script exit = {[&] { ASSERT_TRUE(main->Util()->GetNotesDoc()->InsertText(conv::Storage(note.c_str()).c_str())); }};
    exitAndChoose(exit);
    exit.push_back([&] { Expect(shell::NotesLossQuestion({.marks = true}), VK_ESCAPE); });
    exit.push_back([&] {
      EXPECT_TRUE(main->IsAlive());
      EXPECT_FALSE(fs::exists(folder / "exit.txt"));
      EXPECT_FALSE(main->Util()->GetNotesDoc()->IsSaved());
    });
    exitAndChoose(exit);
    exit.push_back([&] { Expect(shell::NotesLossQuestion({.marks = true}), VK_RETURN); });
    Run(exit);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(fs::exists(folder / "exit.txt"));
    main.reset();
  }
}

// Another program writes the notes' file after they were read: every way a
// save starts asks before it puts the notes over it. No writes nothing and
// leaves the notes unsaved; Yes into a folder the user may not write says
// so, as every save says it, and the file keeps the other program's words;
// Yes once the folder takes files writes the notes, and the save after
// that asks nothing (the file is the notes' again).
TEST_F(NotesSaveTest, EveryWayASaveStartsAsksAndSaysTheSame) {
  for (const auto& s : kEveryStart) {
    SCOPED_TRACE(s.name);
    fs::remove_all(folder / "notes");
    fs::create_directories(folder / "notes");
    const std::string path = NotesFrom("notes/n.txt", "سطر اول");
    MakeMain(foundation::Language::English);
    std::unique_ptr<testing_support::WithoutReadOverride> asAUser;
    const auto unsaved = [&] {
      EXPECT_TRUE(main->IsAlive());
      EXPECT_FALSE(main->Util()->GetNotesDoc()->IsSaved());
      EXPECT_EQ(ScratchFolder::Read(path), "theirs");
    };
    Script script = OpenNotepad();
    script.push_back([] { platform::InjectChar('j'); });
    script.push_back([&] { folder.Write("notes/n.txt", "theirs"); });
    for (const auto& step : StartSaving(s.from)) script.push_back(step);
    script.push_back([&] { Expect(TextOf(shell::text::kFileChangedSince), VK_ESCAPE); });
    script.push_back([&] {
      EXPECT_EQ(OpenBox(), nullptr);
      unsaved();
      asAUser = std::make_unique<testing_support::WithoutReadOverride>();
      fs::permissions(folder / "notes", fs::perms::owner_read | fs::perms::owner_exec);
    });
    for (const auto& step : StartSaving(s.from)) script.push_back(step);
    script.push_back([&] { Expect(TextOf(shell::text::kFileChangedSince), VK_RETURN); });
    script.push_back([&] { Expect(TextOf(shell::text::kNoPermissionToWrite), VK_ESCAPE); });
    script.push_back([&] {
      EXPECT_EQ(OpenBox(), nullptr);
      unsaved();
      fs::permissions(folder / "notes", fs::perms::owner_all);
      asAUser.reset();
    });
    for (const auto& step : StartSaving(s.from)) script.push_back(step);
    script.push_back([&] { Expect(TextOf(shell::text::kFileChangedSince), VK_RETURN); });
    if (s.from == SaveStart::CtrlS) {
      script.push_back([&] {
        EXPECT_EQ(OpenBox(), nullptr);
        EXPECT_FALSE(Page()->IsModified());
        platform::InjectChar('j');
      });
      script.push_back([] { Ctrl('S'); });
      script.push_back([&] {
        EXPECT_EQ(OpenBox(), nullptr) << "the notes' own save was taken for another's";
        EXPECT_FALSE(Page()->IsModified());
      });
    }
    if (s.from == SaveStart::BeforeNew)
      script.push_back([&] {
        EXPECT_EQ(OpenBox(), nullptr);
        EXPECT_EQ(Text(), "") << "New went on once the notes were saved";
      });
    Run(script);
    fs::permissions(folder / "notes", fs::perms::owner_all);
    const std::string saved = ScratchFolder::Read(path);
    EXPECT_NE(saved, "theirs");
    EXPECT_NE(saved.find(conv::Storage("اول")), std::string::npos) << saved;
    const bool ends = s.from == SaveStart::CloseOverTheNotepad || s.from == SaveStart::ExitFromTheLauncher;
    EXPECT_EQ(result, ends ? 0 : -1);
    main.reset();
  }
}

// Notes read at the start from a Windows 1256 file behind UTF-8's byte
// order mark (its type read it in part, which the start says) with a
// quote the notes leave out; the writer
// pastes an emoji, which code page 1256 has no byte for, and another
// program writes the file. Every way a save starts asks in one order:
// whether to put the notes over what the other program wrote (325), over
// what was not read (305), then whether to drop what the file cannot hold,
// naming it (307). No to the last writes nothing; Yes writes the notes with
// every character the writer left alone. After it a save asks nothing and
// still keeps them, whether the editor writes or the document.
TEST_F(NotesSaveTest, EveryWayASaveStartsAsksInOneOrderBeforeItDropsWhatTheFileHeld) {
  const std::string saved = "?\xCE\xD8 \xCF\xE6\xE3 \x93\r\nabc \xD3\xE1\xC7\xE3\r\n";
  for (const auto& s : kEveryStart) {
    SCOPED_TRACE(s.name);
    const std::string path = NotesFromHeld();
    MakeMain(foundation::Language::English);
    const auto askedInOrder = [&](Script& script, int lastKey) {
      for (const auto& step : StartSaving(s.from)) script.push_back(step);
      script.push_back([&] { Expect(TextOf(shell::text::kFileChangedSince), VK_RETURN); });
      script.push_back([&] { Expect(TextOf(shell::text::kReplacePartlyRead), VK_RETURN); });
      script.push_back(
          [&, lastKey] { Expect(KxTavelUtil::TextWith(shell::text::kSaveDropsUnheld, "U+1F600"), lastKey); });
    };
    Script script = {[&] { Expect(TextOf(shell::text::kFileMarkNotUtf8), VK_RETURN); }};
    for (auto& step : OpenNotepad()) script.push_back(step);
    PasteAnEmoji(script, [&] { folder.Write("held.txt", "theirs"); });
    askedInOrder(script, VK_ESCAPE);
    script.push_back([&] {
      EXPECT_EQ(OpenBox(), nullptr);
      EXPECT_TRUE(main->IsAlive());
      EXPECT_FALSE(main->Util()->GetNotesDoc()->IsSaved());
      EXPECT_EQ(ScratchFolder::Read(path), "theirs") << "No wrote the file";
    });
    askedInOrder(script, VK_RETURN);
    if (s.from == SaveStart::CtrlS) {
      // A word typed at the end of the first line, whose '?' the writer
      // left alone: the editor's save asks nothing and keeps it.
      script.insert(script.end(), {[&] {
                                     EXPECT_EQ(OpenBox(), nullptr);
                                     EXPECT_EQ(ScratchFolder::Read(path), saved);
                                     ground::Press(platform::VK_HOME, true);
                                   },
                                   [] { InjectKeyPress(platform::VK_END); }, [] { platform::InjectChar(' '); },
                                   [] { platform::InjectChar('j'); }, [] { Ctrl('S'); },
                                   [&] {
                                     EXPECT_EQ(OpenBox(), nullptr) << "a save after the save asked again";
                                     EXPECT_EQ(ScratchFolder::Read(path),
                                               "?\xCE\xD8 \xCF\xE6\xE3 \x93 \xCA\r\nabc \xD3\xE1\xC7\xE3\r\n");
                                     InjectKeyPress(VK_ESCAPE);
                                   },
                                   // Then copied to the notes from elsewhere, and saved by the exit check
                                   // from the document.
                                   [&] {
                                     ASSERT_TRUE(main->Util()->GetNotesDoc()->InsertText(conv::Storage("و").c_str()));
                                     ground::Press('X', false, true);
                                   },
                                   [&] { Expect(TextOf(shell::text::kNotesNotSaved), VK_RETURN); }});
    }
    if (s.from == SaveStart::BeforeNew)
      script.push_back([&] {
        EXPECT_EQ(OpenBox(), nullptr);
        EXPECT_EQ(Text(), "") << "New went on once the notes were saved";
      });
    Run(script);
    const std::string written = ScratchFolder::Read(path);
    if (s.from == SaveStart::CtrlS) {
      EXPECT_TRUE(written.starts_with("?\xCE\xD8 \xCF\xE6\xE3 \x93 \xCA")) << written;
      EXPECT_NE(written, "?\xCE\xD8 \xCF\xE6\xE3 \x93 \xCA\r\nabc \xD3\xE1\xC7\xE3\r\n")
          << "the exit check wrote nothing";
    } else {
      EXPECT_EQ(written, saved);
    }
    EXPECT_EQ(result, s.from == SaveStart::BeforeNew ? -1 : 0);
    main.reset();
  }
}

// Another program writes the notes' file while a question of the save is
// up (text 305 over a file not read whole; 307 before the characters the
// file cannot hold go), in place or as a new file renamed over it: after
// the answer text 325 asks before a byte is written, and No leaves the
// other program's text. A later save asks 325 first, once: the file the
// user said Yes to is written over without asking again.
TEST_F(NotesSaveTest, AFileWrittenWhileAQuestionIsUpIsAskedAboutBeforeTheWrite) {
  const struct {
    const char* what;
    bool emoji;  // an emoji pasted, which the file's code page cannot hold: 307 follows 305
    bool renamed;
  } cases[] = {{"305, written in place", false, false},
               {"305, a new file renamed over it", false, true},
               {"307, written in place", true, false},
               {"307, a new file renamed over it", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = NotesFromHeld();
    MakeMain(foundation::Language::English);
    const auto theirs = [&] {
      if (c.renamed)
        fs::rename(folder.Write("held.new", "theirs"), path);
      else
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "theirs";
    };
    // Ctrl+S and its questions, each answered Yes: the other program
    // writes the file while the last is up, or (`first`) wrote it before
    // the save began, which then asks 325 first.
    const auto save = [&](Script& script, bool first) {
      script.push_back([] { Ctrl('S'); });
      if (first) script.push_back([&] { Expect(TextOf(shell::text::kFileChangedSince), VK_RETURN); });
      script.push_back([&, first] {
        if (!c.emoji && !first) theirs();
        Expect(TextOf(shell::text::kReplacePartlyRead), VK_RETURN);
      });
      if (c.emoji)
        script.push_back([&, first] {
          if (!first) theirs();
          Expect(KxTavelUtil::TextWith(shell::text::kSaveDropsUnheld, "U+1F600"), VK_RETURN);
        });
    };
    // The file starts with UTF-8's mark and is not UTF-8: the start says so.
    Script script = {[&] { Expect(TextOf(shell::text::kFileMarkNotUtf8), VK_RETURN); }};
    for (auto& step : OpenNotepad()) script.push_back(step);
    if (c.emoji) {
      PasteAnEmoji(script);
    } else {
      script.push_back([] { ground::Press(platform::VK_END, true); });
      script.push_back([] { platform::InjectChar('j'); });
    }
    save(script, false);
    script.push_back([&] { Expect(TextOf(shell::text::kFileChangedSince), VK_ESCAPE); });
    script.push_back([&] {
      EXPECT_EQ(OpenBox(), nullptr);
      EXPECT_EQ(ScratchFolder::Read(path), "theirs") << "the other program's text was written over";
      EXPECT_FALSE(main->Util()->GetNotesDoc()->IsSaved());
    });
    save(script, true);
    script.push_back([&] {
      EXPECT_EQ(OpenBox(), nullptr) << "asked again about the file already agreed to";
      if (OpenBox()) InjectKeyPress(VK_ESCAPE);
      EXPECT_TRUE(main->Util()->GetNotesDoc()->IsSaved());
    });
    Run(script);
    const std::string written = ScratchFolder::Read(path);
    EXPECT_NE(written.find("\xD3\xE1\xC7\xE3"), std::string::npos) << written;
    main.reset();
  }
}

// What a Windows 1256 file cannot hold of what the writer put in, in the
// question before Ctrl+S writes it and in the bytes Yes writes: a Persian
// or Arabic-Indic digit is named as written as the ASCII digit of its
// value, which it is, not as dropped; an emoji as written as '?'; both
// together each as what becomes of it. No writes nothing.
TEST_F(NotesSaveTest, TheQuestionBeforeACodePageSaveSaysWhatYesWritesForWhatTheFileCannotHold) {
  const int was = KxCurKeyboard;
  const struct {
    const char* what;
    foundation::Language language;
    int layout;  // the keyboard the digit is typed on
    bool digit, emoji;
    std::string (*question)();
    std::string written;
  } cases[] = {
      {"a Persian digit", foundation::Language::Persian, 0, true, false,
       [] { return KxTavelUtil::TextWith(shell::text::kSaveWritesAsciiDigits, "U+06F7"); }, "\xD3\xE1\xC7\xE3 7"},
      {"an Arabic-Indic digit", foundation::Language::Arabic, 2, true, false,
       [] { return KxTavelUtil::TextWith(shell::text::kSaveWritesAsciiDigits, "U+0667"); }, "\xD3\xE1\xC7\xE3 7"},
      {"an emoji", foundation::Language::English, 0, false, true,
       [] { return KxTavelUtil::TextWith(shell::text::kSaveDropsUnheld, "U+1F600"); }, "?\xD3\xE1\xC7\xE3"},
      {"a Persian digit and an emoji", foundation::Language::Persian, 0, true, true,
       [] {
         return KxTavelUtil::TextWith(shell::text::kAsciiDigitsBeforeDrops, "U+06F7") +
                std::string(KxTavelUtil::kMessageLineBreak) +
                KxTavelUtil::TextWith(shell::text::kSaveDropsUnheld, "U+1F600");
       },
       "?\xD3\xE1\xC7\xE3 7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = "\xD3\xE1\xC7\xE3";
    const std::string path = folder.Write("digits.txt", file);
    platform::AppProfile().WriteString("EdData", "EditorFileName", path);
    platform::AppProfile().WriteInt("EdData", "Format", 4100);
    MakeMain(c.language);
    Script script = OpenNotepad();
    if (c.emoji) PasteAnEmoji(script);
    if (c.digit)
      script.insert(script.end(), {[&] {
                                     KxCurKeyboard = c.layout;
                                     foundation::TheFarsi().SetKeyboard(c.layout);
                                     ground::Press(platform::VK_END, true);
                                   },
                                   [] { platform::InjectChar(' '); }, [] { platform::InjectChar('7'); }});
    script.insert(script.end(), {[] { Ctrl('S'); }, [&] { Expect(c.question(), VK_ESCAPE); },
                                 [&] {
                                   EXPECT_EQ(OpenBox(), nullptr);
                                   EXPECT_EQ(ScratchFolder::Read(path), file) << "No wrote the file";
                                   Ctrl('S');
                                 },
                                 [&] { Expect(c.question(), VK_RETURN); },
                                 [&] {
                                   EXPECT_EQ(OpenBox(), nullptr);
                                   EXPECT_FALSE(Page()->IsModified());
                                 }});
    Run(script);
    main.reset();
    EXPECT_EQ(testing_support::Hex(ScratchFolder::Read(path)), testing_support::Hex(c.written));
  }
  KxCurKeyboard = was;
  foundation::TheFarsi().SetKeyboard(was);
}

// A notes file given a user attribute and an access list that lets another
// user write while its group only reads (setfattr, setfacl): a word typed
// and Ctrl+S write the notes without a question, and getfacl and getfattr
// find the new file with all the old one had, its group still reading only.
TEST_F(NotesSaveTest, ASaveKeepsTheFilesAttributesAndAccessList) {
  using testing_support::SetAccessList;
  using testing_support::SetAttribute;
  if (!testing_support::AttributeToolsInstalled()) GTEST_SKIP() << testing_support::kNeedsAttributeTools;
  const std::string path = NotesFrom("attributes.txt", "سطر اول");
  ::chmod(path.c_str(), 0640);
  if (!SetAttribute(path, "user.comment", "x") || !SetAccessList(path, "-m u:54322:rw,g::r"))
    GTEST_SKIP() << "the test's folder keeps no user attributes or access lists";
  const std::string list = testing_support::AccessListText(path);
  const std::vector<std::string> attributes = testing_support::AttributesDumped(path);
  MakeMain(foundation::Language::English);
  Script script = OpenNotepad();
  script.insert(script.end(), {[] { platform::InjectChar('j'); }, [] { Ctrl('S'); },
                               [&] {
                                 EXPECT_EQ(OpenBox(), nullptr) << "a save that keeps everything asked";
                                 if (OpenBox()) InjectKeyPress(VK_RETURN);
                               },
                               [&] { EXPECT_FALSE(Page()->IsModified()); }});
  Run(script);
  main.reset();
  EXPECT_NE(ScratchFolder::Read(path), conv::Storage("سطر اول")) << "the save wrote nothing";
  EXPECT_EQ(testing_support::AccessListText(path), list);
  EXPECT_NE(list.find("group::r--\n"), std::string::npos) << list;
  EXPECT_EQ(testing_support::AttributesDumped(path), attributes);
  EXPECT_EQ(attributes, std::vector<std::string>{"user.comment=\"x\""});
}

// A notes file with a user attribute, an access list and an attribute the
// save may not give the new file (one in the security namespace, saved
// without the right to set one): Ctrl+S names what it cannot keep first,
// in the interface's language; No writes nothing and the file keeps all it
// had; Yes writes the notes, and the file keeps the rest.
TEST_F(NotesSaveTest, ASaveSaysFirstWhatTheFileHasThatTheNewOneCannotKeep) {
  using testing_support::AttributesDumped;
  using testing_support::SetAccessList;
  using testing_support::SetAttribute;
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file an attribute in the security namespace";
  if (!testing_support::AttributeToolsInstalled()) GTEST_SKIP() << testing_support::kNeedsAttributeTools;
  for (const foundation::Language language : foundation::kAllLanguages) {
    const std::string code(foundation::LanguageCode(language));
    SCOPED_TRACE(code);
    const std::string path = NotesFrom("attributes.txt", "سطر اول");
    ::chmod(path.c_str(), 0640);
    if (!SetAttribute(path, "user.comment", "x") || !SetAccessList(path, "-m u:54322:rw,g::r"))
      GTEST_SKIP() << "the test's folder keeps no user attributes or access lists";
    ASSERT_TRUE(SetAttribute(path, "security.tavelon", "s")) << "the file system takes no security attribute";
    const std::string list = testing_support::AccessListText(path);
    MakeMain(language);
    const std::string question =
        KxTavelUtil::TextWith(shell::text::kAttributesNotKept, KxTavelUtil::NamesThatFit({"security.tavelon"}));
    std::unique_ptr<testing_support::WithoutCapabilities> withoutTheRight;
    Script script = OpenNotepad();
    script.insert(script.end(),
                  {[] { platform::InjectChar('j'); },
                   [&] {
                     withoutTheRight =
                         std::make_unique<testing_support::WithoutCapabilities>(std::vector<int>{CAP_SYS_ADMIN});
                     Ctrl('S');
                   },
                   [&] {
                     ASSERT_NE(OpenBox(), nullptr);
                     const std::string pictures = std::string(TAVELON_BUILD_DIR) + "/screens/notepad";
                     fs::create_directories(pictures);
                     platform::Screen::Get().Composite();
                     platform::Screen::Get().WritePng(pictures + "/attributes-not-kept-" + code + ".png");
                     Expect(question, VK_ESCAPE);
                   },
                   [&] {
                     EXPECT_EQ(OpenBox(), nullptr);
                     EXPECT_EQ(ScratchFolder::Read(path), conv::Storage("سطر اول")) << "No wrote the file";
                     EXPECT_EQ(AttributesDumped(path),
                               (std::vector<std::string>{"security.tavelon=\"s\"", "user.comment=\"x\""}));
                     EXPECT_TRUE(Page()->IsModified());
                     Ctrl('S');
                   },
                   [&] { Expect(question, VK_RETURN); },
                   [&] {
                     withoutTheRight.reset();
                     EXPECT_EQ(OpenBox(), nullptr);
                     EXPECT_FALSE(Page()->IsModified());
                   }});
    Run(script);
    main.reset();
    EXPECT_NE(ScratchFolder::Read(path), conv::Storage("سطر اول")) << "Yes wrote nothing";
    EXPECT_EQ(AttributesDumped(path), std::vector<std::string>{"user.comment=\"x\""});
    EXPECT_EQ(testing_support::AccessListText(path), list);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0660u) << "the group bits are the list's mask";
  }
}

// With notes opened from n.txt, Save As second.txt, a word typed, Ctrl+S
// and a kill: the next start opens second.txt, with the word, as the file
// the notes are in.
TEST_F(NotesSaveTest, AfterASaveAndAKillTheNextStartOpensTheFileSavedIn) {
  const std::string profile = folder / "tavelon.profile";
  const auto profileOnDisk = [&] {
    platform::SetAppProfile(std::make_unique<platform::Profile>(profile));
    platform::AppProfile().WriteString("Setup", "ReSearchPath", research());
  };
  const std::string second = folder / "second.txt";
  testing_support::SecondProcess run([&](const testing_support::SecondProcess::Tell& ready) {
    profileOnDisk();
    NotesFrom("n.txt", "سطر اول");
    MakeMain(foundation::Language::English);
    DialogInScratchFolder();
    Script script = OpenNotepad();
    script.insert(script.end(), {[] { Ctrl('E'); }, [] { ClickFormatKey(0); }, [] { AnswerFileDialog("second.txt"); },
                                 [] { platform::InjectChar('w'); }, [] { Ctrl('S'); },
                                 [&] {
                                   if (!fs::exists(second) || Page()->IsModified()) ::_exit(5);
                                   ready();
                                 },
                                 [] { testing_support::SecondProcess::Hold(); }});
    Run(script);
  });
  ASSERT_TRUE(run.Ready());
  run.Kill();
  const std::string written = ScratchFolder::Read(second);

  profileOnDisk();
  MakeMain(foundation::Language::English);
  Script next = OpenNotepad();
  next.push_back([&] {
    EXPECT_EQ(OpenBox(), nullptr) << "notes were kept, or something was asked";
    EXPECT_EQ(Page()->NameText(), "second.txt");
    EXPECT_EQ(Text(), written);
  });
  Run(next);
  EXPECT_EQ(ScratchFolder::Read(folder / "n.txt"), conv::Storage("سطر اول"));
}

}  // namespace
}  // namespace notepad::test
