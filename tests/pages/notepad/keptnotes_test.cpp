// Notes kept when a run had to end, with the program's own notes document:
// taking them back loses nothing to a kill at any moment after Yes and
// costs no rewrite of the file, and notes the research folder cannot take
// (it became read-only, it is full, every name is taken) are kept in the
// second place, which the next start names. A save drops the copy at once,
// and a kill at any moment around it never puts the older text over the
// saved file; a file of the user's under a copy's name is never offered,
// and a copy that cannot be taken back is named, with why, once.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <thread>
#include <vector>

#include "edit/editor/corenotesconverter.h"
#include "edit/editor/keptcopy.h"
#include "edit/editor/notesfile.h"
#include "notepadpagefixture.h"
#include "platform/codepage.h"
#include "platform/desktoprequests.h"
#include "platform/iconvjudge.h"
#include "platform/littleendian.h"
#include "shell/kxtavelutil.h"
#include "shell/notesfilemessage.h"
#include "shell/notesrecovery.h"
#include "support/ground/persiantyping.h"
#include "support/hexbytes.h"
#include "support/scratchfolder.h"
#include "support/secondprocess.h"
#include "support/withoutreadoverride.h"

namespace notepad::test {
namespace {

namespace fs = std::filesystem;
using testing_support::ScratchFolder;
using testing_support::SecondProcess;

// A file of characters as another program wrote it: its encoding (what
// iconv calls it, and the byte order mark before its UTF-8), and the key
// the notes open it with.
struct FileKind {
  const char* name;
  int type;
  const char* iconv;
  std::string mark;
};
const FileKind kFileKinds[] = {
    {"UTF-8", 4097, "UTF-8", ""},
    {"UTF-16LE with its mark", 4099, "UTF-16LE", "\xEF\xBB\xBF"},
    {"Windows 1256", 4100, "CP1256", ""},
};

bool CodePage(const FileKind& kind) { return std::string(kind.iconv) == "CP1256"; }

// Lines with characters the notes show no glyph for (quotes, a direction
// mark, an emoji where the encoding has one), Arabic letters among Persian
// ones (the kaf and yeh of «كتاب يك») and digits of both kinds, which the
// glyphs cannot tell apart.
std::vector<std::string> LinesOf(const FileKind& kind) {
  if (CodePage(kind)) return {"“کتاب” سطر يك", "سخن و\u200F راست", "یازده 123 و كتاب يك کي", "پایان متن"};
  return {"“کتاب” سطر یک", "سخن 😀 و\u200F راست", "یازده ۱۲۳ و ١٢٣ كتاب يك کی", "پایان متن"};
}

// The lines as the file holds them (CR LF after each), in the kind's encoding.
std::string FileOf(const std::vector<std::string>& lines, const FileKind& kind) {
  std::string text = kind.mark;
  for (const std::string& line : lines) text += line + "\r\n";
  return iconvjudge::Convert(kind.iconv, "UTF-8", text, '?', iconvjudge::Utf8Skip).value_or("(none)");
}

// How many times each character stands in `file` of `kind`.
std::map<char32_t, int> Counted(const std::string& file, const FileKind& kind) {
  std::map<char32_t, int> counts;
  const std::string utf8 = iconvjudge::Convert("UTF-8", kind.iconv, file, '?', iconvjudge::Utf8Skip).value_or("");
  for (const char32_t c : ground::Codepoints(utf8)) ++counts[c];
  return counts;
}

class KeptNotesTest : public NotepadPageTest {
 protected:
  std::string SecondPlace() const { return KxTavelDlg::DefaultSecondNotesPath(); }

  // The box shown now, if any, answered with `key`; its text, or nothing.
  std::string Answer(int key) {
    if (!OpenBox()) return {};
    const std::string text = OpenBox()->CurrentText();
    platform::InjectKeyPress(key);
    return text;
  }

  // Notes of `lines` lines typed and kept by a run of the profile on disk
  // that had to end: the research folder's TvNotes.rcv, as that run wrote
  // it.
  std::string KeepNotesOf(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += "line " + std::to_string(i) + " of the notes a kill must not take\r\n";
    ProfileOnDisk();
    MakeMain(foundation::Language::Persian);
    Run({[&] {
      ASSERT_TRUE(main->Util()->GetNotesDoc()->InsertText(text.c_str()));
      platform::RequestEnd();
    }});
    main.reset();
    const std::string kept = research() + "/TvNotes.rcv";
    EXPECT_TRUE(fs::is_regular_file(kept));
    return ScratchFolder::Read(kept);
  }

  // Persian text typed with the keys of the Persian keyboard, a key a step.
  static void Type(Script& script, const std::string& utf8) {
    for (const char32_t c : ground::Codepoints(utf8))
      script.push_back([c] { platform::InjectChar(c == U' ' ? ' ' : ground::PersianKeyFor(c)); });
  }
  // The caret to the end of line `line` (the first is 0).
  static void ToEndOfLine(Script& script, int line) {
    script.push_back([] { ground::Press(platform::VK_HOME, true); });
    for (int n = 0; n < line; ++n) script.push_back([] { platform::InjectKeyPress(platform::VK_DOWN); });
    script.push_back([] { platform::InjectKeyPress(platform::VK_END); });
  }

  // A run of the profile on disk with the notes of `path` (`type`) in the
  // notepad: each word typed at the end of its line, the notes kept at the
  // interval, and the run killed.
  void TypeKeepAndKill(const std::string& path, int type, const std::vector<std::pair<int, std::string>>& words) {
    fs::remove_all(research());
    fs::create_directories(research());
    fs::remove(folder / "tavelon.profile");
    fs::remove(folder / "tavelon.profile.kept");
    SecondProcess run([&](const SecondProcess::Tell& ready) {
      ProfileOnDisk();
      platform::AppProfile().WriteString("EdData", "EditorFileName", path);
      platform::AppProfile().WriteInt("EdData", "Format", type);
      MakeMain(foundation::Language::Persian);
      Script script = OpenNotepad();
      for (const auto& [line, word] : words) {
        ToEndOfLine(script, line);
        Type(script, word);
      }
      script.push_back([] { platform::Clock::Advance(KxTavelDlg::kKeepNotesEveryMs); });
      script.push_back([&] {
        KeepWritten();
        if (!fs::exists(research() + "/TvNotes.rcv")) ::_exit(5);
        ready();
        SecondProcess::Hold();
      });
      Run(script);
    });
    ASSERT_TRUE(run.Ready()) << "the notes were not kept";
    run.Kill();
  }

  // The next start in `language`: the kept notes taken back, a word typed
  // at the end of the third line, Ctrl+S; what the save asked (its text and
  // the answer `key`), or nothing.
  std::string TakeBackTypeAndSave(foundation::Language language, int key) {
    ProfileOnDisk();
    MakeMain(language);
    std::string asked;
    Script script = TakeBackKeptNotes();
    ToEndOfLine(script, 2);
    Type(script, " زرد");
    script.push_back([] { Ctrl('S'); });
    script.push_back([&, key] {
      if (!OpenBox()) return;
      asked = OpenBox()->CurrentText();
      platform::InjectKeyPress(key);
    });
    script.push_back([&] { EXPECT_EQ(OpenBox(), nullptr) << "asked again"; });
    Run(script);
    main.reset();
    return asked;
  }
};

// A word typed at the end of the first and the fourth line of a file that
// holds, between them, characters the notes show no glyph for, the Arabic
// kaf and yeh among Persian letters and Arabic-Indic digits; the run
// killed after a keep; at the next start Yes, a word more on the third
// line, Ctrl+S. The save asks nothing and the file is what the model of it
// says: the file's bytes, with only what was typed encoded, where it was
// typed. UTF-8, UTF-16 and Windows 1256, in each interface.
TEST_F(KeptNotesTest, NotesTakenBackAfterAKillSaveEveryLetterAndDigitTheFileHeld) {
  const foundation::Language languages[] = {foundation::Language::Persian, foundation::Language::Arabic,
                                            foundation::Language::English};
  for (std::size_t k = 0; k < std::size(kFileKinds); ++k) {
    const FileKind& kind = kFileKinds[k];
    const foundation::Language language = languages[k];
    SCOPED_TRACE(kind.name);
    std::vector<std::string> lines = LinesOf(kind);
    const std::string path = folder.Write("notes.txt", FileOf(lines, kind));
    TypeKeepAndKill(path, kind.type, {{0, " و"}, {3, " دارو"}});
    lines[0] += " و";
    lines[3] += " دارو";
    lines[2] += " زرد";
    EXPECT_EQ(TakeBackTypeAndSave(language, platform::VK_ESCAPE), "") << "the save asked";
    EXPECT_EQ(testing_support::Hex(ScratchFolder::Read(path)), testing_support::Hex(FileOf(lines, kind)));
  }
}

// Notes kept by an older run (glyphs alone, with nothing of where they came
// from): the next start takes them back from either end of their file as it
// is, and between the first and the last place they differ the notes know
// only their glyphs. The save then asks first, naming every character it
// would write otherwise than the file held (not that the file cannot hold
// it): what shows no glyph, the Arabic kaf and yeh, the Arabic-Indic digits.
// No writes nothing; Yes writes the notes.
TEST_F(KeptNotesTest, ASaveOfNotesThatForgotTheirFileNamesEveryCharacterItWouldChange) {
  for (const FileKind& kind : kFileKinds) {
    SCOPED_TRACE(kind.name);
    const std::vector<std::string> lines = LinesOf(kind);
    const std::string file = FileOf(lines, kind);
    const std::string path = folder.Write("notes.txt", file);
    TypeKeepAndKill(path, kind.type, {{0, " و"}, {3, " دارو"}});
    // The copy as an older run kept it: the plain copy of the glyphs.
    const std::string kept = research() + "/TvNotes.rcv";
    edit::CoreNotesConverter converter;
    edit::NotesFormat plain{edit::kPlainCode, false, false, true};
    plain.ownCopy = true;
    const edit::KeptCopy copy = edit::ReadKeptCopy(ScratchFolder::Read(kept), plain, converter);
    ASSERT_EQ(copy.status, edit::NotesFileStatus::Ok);
    folder.Write("research/TvNotes.rcv", edit::EncodeNotes(copy.text, plain, converter).value_or("(none)"));
    // What the kill left, for a second start.
    const std::vector<std::string> left = {"research/TvNotes.rcv", "tavelon.profile", "tavelon.profile.kept"};
    std::vector<std::string> bytes;
    for (const std::string& name : left) bytes.push_back(ScratchFolder::Read(folder / name));

    const std::string no = TakeBackTypeAndSave(foundation::Language::Persian, platform::VK_ESCAPE);
    EXPECT_EQ(ScratchFolder::Read(path), file) << "No wrote the file";
    // The same start again: the same question, Yes.
    for (std::size_t n = 0; n < left.size(); ++n) folder.Write(left[n], bytes[n]);
    const std::string yes = TakeBackTypeAndSave(foundation::Language::Persian, platform::VK_RETURN);
    EXPECT_EQ(yes, no);
    // What the file and the typing held more of than the save wrote.
    const std::string saved = ScratchFolder::Read(path);
    std::map<char32_t, int> fewer = Counted(file, kind);
    for (const char32_t c : ground::Codepoints(" و دارو زرد")) ++fewer[c];
    for (const auto& [c, count] : Counted(saved, kind)) fewer[c] -= count;
    std::u32string changed;
    for (const std::string& line : lines)
      for (const char32_t c : ground::Codepoints(line))
        if (fewer[c] > 0 && changed.find(c) == std::u32string::npos) changed += c;
    EXPECT_EQ(yes, KxTavelUtil::TextWith(shell::text::kSaveChangesForgotten, shell::CharacterNameLines(changed)));
    for (const char32_t c : CodePage(kind) ? std::u32string(U"\u0643\u200F") : U"\u0643\u064A\u0661\u200F")
      EXPECT_NE(changed.find(c), std::u32string::npos) << "U+" << std::hex << static_cast<unsigned>(c);
  }
}

// The file changed on disk after the kill (another program wrote it): the
// notes come back untitled, the start names the file, and Ctrl+S asks for
// a name, so that the kept notes never go over what the file holds now.
TEST_F(KeptNotesTest, NotesWhoseFileChangedSinceComeBackWithoutItsName) {
  const FileKind& kind = kFileKinds[0];
  const std::string path = folder.Write("notes.txt", FileOf(LinesOf(kind), kind));
  TypeKeepAndKill(path, kind.type, {{0, " و"}, {3, " دارو"}});
  const std::string theirs = FileOf({"سطر دیگری"}, kind);
  folder.Write("notes.txt", theirs);
  ProfileOnDisk();
  MakeMain(foundation::Language::Persian);
  std::string told;
  bool named = true;
  Run({[&] {
         ASSERT_NE(OpenBox(), nullptr);
         platform::InjectKeyPress(platform::VK_RETURN);
       },
       [&] {
         ASSERT_NE(OpenBox(), nullptr);
         told = OpenBox()->CurrentText();
         platform::InjectKeyPress(platform::VK_RETURN);
       },
       [&] { ground::Press('L'); }, [&] { ground::Press('5', false, true); }, [] { Ctrl('S'); },
       [&] {
         named = FileDialog() == nullptr;
         if (!named) platform::InjectKeyPress(platform::VK_ESCAPE);
       }});
  main.reset();
  EXPECT_EQ(told, KxTavelUtil::TextWith(shell::text::kNotesOlderThanFile, KxTavelUtil::TailThatFits(path)));
  EXPECT_FALSE(named) << "Ctrl+S did not ask for a name";
  EXPECT_EQ(ScratchFolder::Read(path), theirs);
}

// The kept copy rewritten by another program after the kill, its digests
// (and the store's) made right, naming the file's places but showing
// another digit there (a 7 where the Windows 1256 file holds a 2): the
// notes come back as from a file written since, untitled, the start names
// the file, and Ctrl+S asks for a name; the file stays as it was.
TEST_F(KeptNotesTest, ACopyShowingOtherGlyphsThanItsFileComesBackAsFromAChangedFile) {
  const FileKind& kind = kFileKinds[2];
  const std::string file = FileOf(LinesOf(kind), kind);
  const std::string path = folder.Write("notes.txt", file);
  TypeKeepAndKill(path, kind.type, {{0, " و"}});
  const std::string keptPath = research() + "/TvNotes.rcv";
  std::string kept = ScratchFolder::Read(keptPath);
  edit::CoreNotesConverter converter;
  edit::NotesFormat plain{edit::kPlainCode, false, false, true};
  plain.ownCopy = true;
  const edit::KeptCopy copy = edit::ReadKeptCopy(kept, plain, converter);
  ASSERT_EQ(copy.status, edit::NotesFileStatus::Ok);
  ASSERT_TRUE(copy.origins);
  const std::size_t at = copy.text.find('2');
  ASSERT_NE(at, std::string::npos);
  std::string shown = copy.text;
  shown[at] = '7';
  constexpr std::size_t kHead = 32;
  kept[kHead + at] = '7';
  platform::PutU64(reinterpret_cast<std::uint8_t*>(kept.data() + 16), edit::NotesDigest(shown));
  folder.Write("research/TvNotes.rcv", kept);
  std::string store = ScratchFolder::Read(folder / "tavelon.profile.kept");
  const std::string was = std::to_string(edit::NotesDigest(copy.text));
  ASSERT_NE(store.find(was), std::string::npos);
  store.replace(store.find(was), was.size(), std::to_string(edit::NotesDigest(shown)));
  folder.Write("tavelon.profile.kept", store);

  ProfileOnDisk();
  MakeMain(foundation::Language::Persian);
  std::string told, text;
  bool named = true;
  Script script = {[&] { EXPECT_FALSE(Answer(platform::VK_RETURN).empty()) << "the kept notes were not offered"; },
                   [&] { told = Answer(platform::VK_RETURN); }};
  for (auto& step : OpenNotepad()) script.push_back(step);
  script.push_back([&] {
    text = Text();
    Ctrl('S');
  });
  script.push_back([&] {
    named = FileDialog() == nullptr;
    if (!named) platform::InjectKeyPress(platform::VK_ESCAPE);
  });
  Run(script);
  main.reset();
  EXPECT_EQ(told, KxTavelUtil::TextWith(shell::text::kNotesOlderThanFile, KxTavelUtil::TailThatFits(path)));
  EXPECT_EQ(text, shown) << "the notes are not the glyphs the copy shows";
  EXPECT_FALSE(named) << "Ctrl+S did not ask for a name";
  EXPECT_EQ(ScratchFolder::Read(path), file);
}

// After Yes the kept file stays as it was while the notes are the same: a
// kill at any moment finds it, and the keeping writes nothing again.
TEST_F(KeptNotesTest, NotesTakenBackAreNotWrittenAgainUntilTheyChange) {
  const std::string kept = research() + "/TvNotes.rcv";
  const std::string before = KeepNotesOf(2000);
  struct stat first {};
  MakeMain(foundation::Language::Persian);
  Script script = TakeBackKeptNotes();
  script.push_back([&] {
    ASSERT_EQ(::stat(kept.c_str(), &first), 0) << "the notes taken back are nowhere on disk";
    platform::Clock::Advance(KxTavelDlg::kKeepNotesEveryMs);
  });
  script.push_back([&] {
    struct stat now {};
    ASSERT_EQ(::stat(kept.c_str(), &now), 0);
    EXPECT_EQ(now.st_ino, first.st_ino) << "the same notes were written again";
    EXPECT_EQ(ScratchFolder::Read(kept), before);
    platform::InjectChar('n');
  });
  script.push_back([&] { platform::Clock::Advance(KxTavelDlg::kKeepNotesEveryMs); });
  script.push_back([&] {
    KeepWritten();
    EXPECT_NE(ScratchFolder::Read(kept), before) << "the change was not kept";
    EXPECT_EQ(shell::RecoveryFiles({research()}).size(), 0u) << "this run's file was offered";
  });
  Run(script);
}

// A run that takes kept notes back and is killed at a random moment after
// Yes (while it reads them, opens the notepad, keeps them): whatever the
// moment, the notes are on disk for the next start.
TEST_F(KeptNotesTest, AKillAtAnyMomentAfterYesLosesNothing) {
  const std::string kept = research() + "/TvNotes.rcv";
  const std::string notes = KeepNotesOf(20000);
  ASSERT_FALSE(notes.empty());
  std::mt19937 random(60);
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE(round);
    fs::remove_all(research());
    fs::create_directories(research());
    folder.Write("research/TvNotes.rcv", notes);
    SecondProcess run([&](const SecondProcess::Tell& ready) {
      MakeMain(foundation::Language::Persian);
      Script script = {[&] {
        if (!OpenBox()) ::_exit(4);
        ready();
        platform::InjectKeyPress(platform::VK_RETURN);
      }};
      const Script notepad = OpenNotepad();
      script.insert(script.end(), notepad.begin(), notepad.end());
      // The user reads a while before the first interval ends.
      script.push_back([] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); });
      for (int i = 0; i < 100; ++i) script.push_back([] { platform::Clock::Advance(KxTavelDlg::kKeepNotesEveryMs); });
      script.push_back([] { SecondProcess::Hold(); });
      Run(script);
    });
    ASSERT_TRUE(run.Ready());
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 600));
    run.Kill();
    const std::vector<std::string> found = shell::RecoveryFiles({research()});
    ASSERT_EQ(found.size(), 1u) << "the notes taken back were lost";
    EXPECT_EQ(ScratchFolder::Read(found[0]), notes);
  }
}

// Saved notes need no copy: it goes with the save, not at the next
// interval, whether the save named the notes or wrote them under their name.
TEST_F(KeptNotesTest, ASaveDropsTheKeptCopyAtOnce) {
  MakeMain(foundation::Language::English);
  DialogInScratchFolder();
  const std::string kept = research() + "/TvNotes.rcv";
  Script script = OpenNotepad();
  for (auto& step : TypeMixedText()) script.push_back(step);
  for (const char save : {'E', 'S'}) {
    script.insert(script.end(), {[] { platform::Clock::Advance(KxTavelDlg::kKeepNotesEveryMs); },
                                 [&, save] {
                                   KeepWritten();
                                   ASSERT_TRUE(fs::exists(kept));
                                   Ctrl(save);
                                 }});
    if (save == 'E') script.push_back([] { AnswerFileDialog("saved.txt"); });
    script.push_back([&] {
      EXPECT_FALSE(Page()->Editor()->GetModify());
      EXPECT_FALSE(fs::exists(kept)) << "the copy of saved notes waited for the next interval";
      EXPECT_EQ(main->KeptNotesFile(), "");
      platform::InjectChar('n');
    });
  }
  Run(script);
}

// A kill at a random moment around a save (before it, while it writes,
// between the file on disk and the copy gone, after): the next start's
// offer, Yes and Ctrl+S never put the kept text over the file the save
// wrote. Notes kept before their file was saved come back untitled, and
// the start says so, naming the file.
TEST_F(KeptNotesTest, AKillAroundASaveNeverPutsTheKeptTextOverTheSavedFile) {
  const std::string notes = folder / "n.txt", kept = research() + "/TvNotes.rcv";
  std::mt19937 random(69);
  int afterTheSave = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    fs::remove_all(research());
    fs::create_directories(research());
    const std::string profile = folder / "tavelon.profile";
    fs::remove(profile);
    fs::remove(profile + ".kept");
    const std::string before = "start";
    folder.Write("n.txt", before);
    SecondProcess run([&](const SecondProcess::Tell& ready) {
      ProfileOnDisk();
      // The notes come from n.txt: Ctrl+S writes them there.
      platform::AppProfile().WriteString("EdData", "EditorFileName", notes);
      platform::AppProfile().WriteInt("EdData", "Format", edit::kPlainFileType);
      MakeMain(foundation::Language::Persian);
      Script script = OpenNotepad();
      auto type = [&script](const std::string& keys) {
        for (const char c : keys) script.push_back([c] { platform::InjectChar(c); });
      };
      type(" aaaa ");
      script.push_back([] { platform::Clock::Advance(KxTavelDlg::kKeepNotesEveryMs); });
      script.push_back([&] {
        KeepWritten();
        if (!fs::exists(kept)) ::_exit(5);
      });
      type("bbbb ");
      script.push_back([&] {
        ready();
        Ctrl('S');
      });
      script.push_back([] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); });
      script.push_back([] { SecondProcess::Hold(); });
      Run(script);
    });
    ASSERT_TRUE(run.Ready());
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 150));
    run.Kill();
    const std::string saved = ScratchFolder::Read(notes);
    if (saved != before) ++afterTheSave;

    ProfileOnDisk();
    MakeMain(foundation::Language::Persian);
    bool offered = false;
    std::string told;
    Script next = {[&] { offered = !Answer(platform::VK_RETURN).empty(); },
                   [&] { told = Answer(platform::VK_RETURN); }};
    for (auto& step : OpenNotepad()) next.push_back(step);
    next.push_back([] { Ctrl('S'); });
    // Untitled notes ask for a name: none is given.
    next.push_back([] {
      if (FileDialog()) platform::InjectKeyPress(platform::VK_ESCAPE);
    });
    Run(next);
    main.reset();
    if (saved == before) continue;
    EXPECT_EQ(ScratchFolder::Read(notes), saved) << "the saved file was written over with the kept text";
    if (offered) {
      EXPECT_EQ(told, KxTavelUtil::TextWith(shell::text::kNotesOlderThanFile, KxTavelUtil::TailThatFits(notes)));
    }
  }
  EXPECT_GT(afterTheSave, 0) << "no kill came after a save";
}

// Two profiles over one research folder, each run killed once its notes
// were kept: A's start offers A's notes alone, and whatever the answer B's
// copy stays as it was, for B's start, which offers B's alone. A copy of
// B's that took a name A's store still remembers (A's copy thrown away by
// hand) is not A's either.
TEST_F(KeptNotesTest, EachProfileOffersAndThrowsAwayOnlyWhatItKept) {
  // The offer's No: Tab to it, then Enter.
  constexpr int kNo = -1;
  const std::string profileA = folder / "a.profile", profileB = folder / "b.profile";
  const auto use = [&](const std::string& profile) {
    platform::SetAppProfile(std::make_unique<platform::Profile>(profile));
    platform::AppProfile().WriteString("Setup", "ReSearchPath", research());
  };
  // A run of `profile` with `words` in its notes, kept at the interval
  // into `kept`, killed.
  const auto keepAndKill = [&](const std::string& profile, const char* words, const std::string& kept) {
    SecondProcess run([&](const SecondProcess::Tell& ready) {
      use(profile);
      MakeMain(foundation::Language::English);
      Run({[&] {
             // Its own notes kept before are left for later.
             if (OpenBox()) platform::InjectKeyPress(platform::VK_ESCAPE);
           },
           [&] {
             if (!main->Util()->GetNotesDoc()->InsertText(words)) ::_exit(4);
             platform::Clock::Advance(KxTavelDlg::kKeepNotesEveryMs);
           },
           [&] {
             KeepWritten();
             if (main->KeptNotesFile() != kept) ::_exit(5);
             ready();
             SecondProcess::Hold();
           }});
    });
    EXPECT_TRUE(run.Ready()) << words << " were not kept in " << kept;
    run.Kill();
  };
  // A start of `profile`: "" when it offers nothing, else what the offer's
  // `answer` came to (the notes taken back with Yes).
  const auto start = [&](const std::string& profile, int answer) {
    use(profile);
    MakeMain(foundation::Language::English);
    std::string came;
    Run({[&] {
           if (!OpenBox()) return;
           came = "offered";
           if (answer == kNo) platform::InjectKeyPress(platform::VK_TAB);
           platform::InjectKeyPress(answer == kNo ? platform::VK_RETURN : answer);
         },
         [&] {
           if (answer == platform::VK_RETURN && !came.empty())
             came = std::string(dynamic_cast<pages::ShellNotesDocument&>(*main->Util()->GetNotesDoc()).Buffer().Text());
         }});
    main.reset();
    return came;
  };
  const std::string keptA = research() + "/TvNotes.rcv", keptB = research() + "/TvNotes2.rcv";
  const struct Answer {
    const char* name;
    int key;
  } answers[] = {{"Yes", platform::VK_RETURN}, {"No", kNo}, {"Cancel", platform::VK_ESCAPE}};
  for (const Answer& a : answers) {
    SCOPED_TRACE(a.name);
    fs::remove_all(research());
    fs::create_directories(research());
    for (const std::string& p : {profileA, profileB, profileA + ".kept", profileB + ".kept"}) fs::remove(p);
    keepAndKill(profileA, "from a", keptA);
    keepAndKill(profileB, "from b", keptB);
    const std::string bytesB = ScratchFolder::Read(keptB);
    // B's copy is the newer: a start offered it first.
    EXPECT_EQ(start(profileA, a.key), a.key == platform::VK_RETURN ? "from a" : "offered");
    EXPECT_EQ(ScratchFolder::Read(keptB), bytesB) << "B's copy did not stay as it was";
    // A's goes with No, and with the end of a run that took it back.
    EXPECT_EQ(fs::exists(keptA), a.key == platform::VK_ESCAPE);
    if (a.key != platform::VK_ESCAPE) {
      EXPECT_EQ(start(profileA, platform::VK_RETURN), "") << "B's notes offered to A";
    }
    EXPECT_EQ(start(profileB, platform::VK_RETURN), "from b");
  }

  // A's copy thrown away by hand, and B's next copy under its name: A's
  // store still names it, for A's text, and leaves it to B.
  fs::remove_all(research());
  fs::create_directories(research());
  keepAndKill(profileA, "from a", keptA);
  fs::remove(keptA);
  keepAndKill(profileB, "from b", keptA);
  EXPECT_EQ(start(profileA, kNo), "");
  EXPECT_EQ(start(profileB, platform::VK_RETURN), "from b");
}

// A file of the user's under a kept copy's name in the research folder
// (saved so before the notepad refused such a name), named by the profile
// as the notes' file or by a kept copy as theirs, is neither offered as
// kept notes nor thrown away; the copy that names it is offered.
TEST_F(KeptNotesTest, AFileTheNotesAreSavedInIsNeitherOfferedNorThrownAway) {
  const std::string mine = research() + "/TvNotes2.rcv", copy = research() + "/TvNotes.rcv";
  for (const bool byTheCopy : {false, true}) {
    SCOPED_TRACE(byTheCopy ? "named by a kept copy" : "named by the profile");
    fs::remove_all(research());
    fs::create_directories(research());
    fs::remove(folder / "tavelon.profile");
    fs::remove(folder / "tavelon.profile.kept");
    ProfileOnDisk();
    std::string theirs = "the user's own notes";
    if (byTheCopy) {
      // A run saved the notes there, typed on and was killed after a keep;
      // the user's file is the newer of the two.
      pages::ShellNotesDocument notes(platform::AppProfile());
      ASSERT_TRUE(notes.InsertText("the user's own notes"));
      ASSERT_TRUE(notes.SaveAs(mine, edit::kPlainFileType, false));
      theirs = ScratchFolder::Read(mine);
      ASSERT_TRUE(notes.InsertText(" and more"));
      ASSERT_TRUE(notes.KeepUnsaved(copy));
      fs::last_write_time(copy, fs::last_write_time(mine) - std::chrono::hours(1));
    } else {
      folder.Write("research/TvNotes2.rcv", theirs);
      platform::AppProfile().WriteString("EdData", "EditorFileName", mine);
      platform::AppProfile().WriteInt("EdData", "Format", edit::kPlainFileType);
    }
    MakeMain(foundation::Language::Persian);
    bool offered = false;
    // No throws away what is offered.
    Run({[&] {
      offered = OpenBox() != nullptr;
      if (!offered) return;
      platform::InjectKeyPress(platform::VK_TAB);
      platform::InjectKeyPress(platform::VK_RETURN);
    }});
    main.reset();
    EXPECT_EQ(offered, byTheCopy);
    EXPECT_EQ(ScratchFolder::Read(mine), theirs);
    EXPECT_EQ(fs::exists(copy), false);
  }
}

// The notes are never saved under a name kept copies take, in either of
// their places, nor under their lock's: the save is refused, saying so,
// and the dialog stays for another name.
TEST_F(KeptNotesTest, SaveAsUnderAKeptCopysNameIsRefused) {
  fs::create_directories(SecondPlace());
  MakeMain(foundation::Language::English);
  DialogInScratchFolder();
  const std::string names[] = {research() + "/TvNotes.rcv", research() + "/TvNotes7.rcv", research() + "/TvNotes.lck",
                               SecondPlace() + "/UnsavedNotes2.rcv"};
  std::vector<std::string> told;
  Script script = OpenNotepad();
  for (auto& step : TypeMixedText()) script.push_back(step);
  for (const std::string& name : names)
    script.insert(script.end(), {[] { Ctrl('E'); }, [name] { AnswerFileDialog(name); },
                                 [&] { told.push_back(Answer(platform::VK_RETURN)); },
                                 [] {
                                   EXPECT_NE(FileDialog(), nullptr) << "the dialog went with the refusal";
                                   platform::InjectKeyPress(platform::VK_ESCAPE);
                                 }});
  script.push_back([&] { EXPECT_TRUE(Page()->Editor()->GetModify()); });
  Run(script);
  for (std::size_t i = 0; i < std::size(names); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(told.at(i), KxTvlLang::Program().Text(shell::text::kNameOfKeptNotes));
    EXPECT_FALSE(fs::exists(names[i]));
  }
}

// Kept notes too large for the notepad say whose they are and why once,
// and stay as they are, never offered again (nor thrown away by a No).
TEST_F(KeptNotesTest, KeptNotesThatCannotBeTakenBackAreNamedWithWhyAndOfferedOnce) {
  const std::string kept = research() + "/TvNotes.rcv";
  fs::create_directories(research());
  // A copy this profile kept, grown since past what the notepad holds
  // (sparse: no disk is filled).
  ProfileOnDisk();
  {
    pages::ShellNotesDocument notes(platform::AppProfile());
    ASSERT_TRUE(notes.InsertText("kept"));
    ASSERT_TRUE(notes.KeepUnsaved(kept));
  }
  fs::resize_file(kept, edit::kMaxNotesFile + 1);
  MakeMain(foundation::Language::English);
  std::vector<std::string> told;
  Run({[&] { told.push_back(Answer(platform::VK_RETURN)); }, [&] { told.push_back(Answer(platform::VK_RETURN)); },
       [&] { told.push_back(Answer(platform::VK_ESCAPE)); }});
  main.reset();
  const KxTvlLang& texts = KxTvlLang::Program();
  EXPECT_EQ(told, (std::vector<std::string>{
                      texts.Text(shell::text::kNotesKept),
                      KxTavelUtil::TextWith(shell::text::kKeptNotesNotTakenBack, KxTavelUtil::TailThatFits(kept)),
                      texts.Text(shell::text::kFileTooLargeForNotes)}));
  MakeMain(foundation::Language::English);
  Run({[&] { EXPECT_EQ(OpenBox(), nullptr) << "offered again"; }});
  main.reset();
  EXPECT_EQ(fs::file_size(kept), edit::kMaxNotesFile + 1) << "the file did not stay as it was";
}

// A tmpfs of a few pages mounted on `folder` and filled (root only);
// unmounted when it goes.
class FullFolder {
 public:
  explicit FullFolder(const std::string& folder) : folder_(folder) {
    fs::create_directories(folder);
    mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,mode=0700") == 0;
    if (!mounted_) return;
    std::ofstream filler(folder + "/filler", std::ios::binary);
    const std::string page(4096, 'x');
    while (filler.write(page.data(), static_cast<std::streamsize>(page.size())) && filler.flush()) {}
  }
  ~FullFolder() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  FullFolder(const FullFolder&) = delete;
  FullFolder& operator=(const FullFolder&) = delete;
  bool Mounted() const { return mounted_; }

 private:
  std::string folder_;
  bool mounted_ = false;
};

// An end that must keep the notes where the research folder cannot take
// them keeps them in the second place, and the next start says where they
// are and gives them back.
TEST_F(KeptNotesTest, NotesTheResearchFolderCannotTakeGoToTheSecondPlace) {
  enum class Fault { ReadOnly, EveryNameTaken, Full };
  const struct Case {
    const char* name;
    Fault fault;
  } cases[] = {{"a research folder made read-only", Fault::ReadOnly},
               {"every name taken by other profiles' runs that ended", Fault::EveryNameTaken},
               {"a full research folder", Fault::Full}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(SecondPlace());
    fs::remove(folder / "tavelon.profile");
    fs::remove(folder / "tavelon.profile.kept");
    ProfileOnDisk();
    std::unique_ptr<FullFolder> full;
    if (c.fault == Fault::Full) {
      full = std::make_unique<FullFolder>(research());
      if (!full->Mounted()) {
        std::printf("skipped: a full folder needs a tmpfs mount, which needs root\n");
        continue;
      }
    }
    if (c.fault == Fault::EveryNameTaken)
      for (int n = 1; n <= 99; ++n)
        folder.Write("research/TvNotes" + (n == 1 ? std::string() : std::to_string(n)) + ".rcv", "earlier");
    std::string typed;
    {
      testing_support::WithoutReadOverride asUser;
      MakeMain(foundation::Language::Persian);
      // Notes other profiles kept are not this one's to offer.
      Script script = {[this] { EXPECT_EQ(OpenBox(), nullptr); }};
      const Script notepad = OpenNotepad();
      script.insert(script.end(), notepad.begin(), notepad.end());
      const Script typing = TypeMixedText();
      script.insert(script.end(), typing.begin(), typing.end());
      // Kept once where the research is, then the folder turns read-only
      // and the notes change: the copy that can no longer be written stays.
      if (c.fault == Fault::ReadOnly) {
        script.push_back([] { platform::Clock::Advance(KxTavelDlg::kKeepNotesEveryMs); });
        script.push_back([&] {
          KeepWritten();
          EXPECT_EQ(main->KeptNotesFile(), research() + "/TvNotes.rcv");
          ::chmod(research().c_str(), 0500);
          platform::InjectChar('n');
        });
      }
      script.push_back([&] {
        typed = Text();
        platform::RequestEnd();
      });
      Run(script);
      main.reset();
    }
    ::chmod(research().c_str(), 0700);
    const std::string second = SecondPlace() + "/UnsavedNotes.rcv";
    EXPECT_TRUE(fs::is_regular_file(second)) << "the notes were kept nowhere";
    // What the research folder holds besides: the older copy of a folder
    // turned read-only, the earlier runs' notes, or nothing.
    EXPECT_EQ(fs::exists(research() + "/TvNotes.rcv"), c.fault != Fault::Full);
    full.reset();
    if (c.fault == Fault::EveryNameTaken) {
      fs::remove_all(research());
      fs::create_directories(research());
    }

    MakeMain(foundation::Language::Persian);
    Script next = TakeBackKeptNotes(true);
    next.push_back([&] {
      EXPECT_EQ(Text(), typed);
      EXPECT_TRUE(fs::exists(second)) << "taken back, and not on disk again yet";
    });
    Run(next);
    main.reset();
  }
}

// Notes a full disk cannot take, in the research folder nor in the second
// place on the same disk, are said once to be kept nowhere because the
// disk is full, not because no folder takes them.
TEST_F(KeptNotesTest, NotesAFullDiskCannotTakeAreSaidToHaveNoRoom) {
  const FullFolder full(research());
  if (!full.Mounted()) GTEST_SKIP() << "a full folder needs a tmpfs mount, which needs root";
  MakeMain(foundation::Language::English);
  main->SetSecondNotesFolder(research() + "/second");
  std::vector<std::string> told;
  Script script = OpenNotepad();
  const Script typing = TypeMixedText();
  script.insert(script.end(), typing.begin(), typing.end());
  for (int interval = 0; interval < 3; ++interval) {
    script.push_back([] { platform::Clock::Advance(KxTavelDlg::kKeepNotesEveryMs); });
    script.push_back([&] {
      // The keep ends; its failure is told by the next interval's.
      if (auto* notes = dynamic_cast<pages::ShellNotesDocument*>(main->Util()->GetNotesDoc())) notes->WaitForKeeps();
      if (const std::string text = Answer(platform::VK_RETURN); !text.empty()) told.push_back(text);
    });
  }
  Run(script);
  EXPECT_EQ(told, std::vector<std::string>{KxTvlLang::Program().Text(shell::text::kNotesNotKeptDiskFull)});
  main.reset();
}

}  // namespace
}  // namespace notepad::test
