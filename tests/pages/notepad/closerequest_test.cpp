// The desktop's close and end requests while the notepad shows the notes:
// its editor holds their text then, and the exit check and the kept notes
// still see what was typed; the next start gives it back byte for byte.
#include <chrono>
#include <filesystem>

#include "notepadpagefixture.h"
#include "platform/desktoprequests.h"
#include "shell/kxtvllang.h"
#include "shell/notesrecovery.h"
#include "support/scratchfolder.h"
#include "toolkit/kxmessagebox.h"

namespace notepad::test {
namespace {

namespace fs = std::filesystem;
using platform::InjectKeyPress;
using platform::VK_ESCAPE;
using platform::VK_RETURN;
using platform::VK_TAB;

using testing_support::ScratchFolder;

TEST_F(NotepadPageTest, ACloseWhileTheNotepadShowsTypedTextAsksAndAnEndKeepsIt) {
  ProfileOnDisk();
  MakeMain(foundation::Language::Persian);
  Script script = OpenNotepad();
  const Script typing = TypeMixedText();
  script.insert(script.end(), typing.begin(), typing.end());
  std::string typed;
  script.push_back([&] {
    typed = Text();
    ASSERT_FALSE(typed.empty());
    platform::RequestClose();
  });
  // The notes changed though the document itself was never told: the exit
  // check asks, and Cancel leaves the notepad as it was, the text in it.
  script.push_back([&] {
    ASSERT_NE(OpenBox(), nullptr) << "the close ended the program without asking";
    EXPECT_EQ(OpenBox()->CurrentText(), KxTvlLang::Program().Text(shell::text::kNotesNotSaved));
    InjectKeyPress(VK_ESCAPE);
  });
  script.push_back([&] {
    EXPECT_EQ(OpenBox(), nullptr);
    EXPECT_EQ(Host()->CurrentPage(), 4);
    EXPECT_EQ(Text(), typed);
    EXPECT_TRUE(Page()->Editor()->HasFocus());
    platform::InjectChar('n');
  });
  script.push_back([&] {
    typed = Text();
    platform::RequestEnd();
  });
  Run(script);
  EXPECT_EQ(result, 0);
  const std::string kept = research() + "/TvNotes.rcv";
  ASSERT_TRUE(fs::exists(kept));
  main.reset();

  // The next start offers them; Yes puts them into the notes, unsaved, and
  // their file stays until they are on disk again.
  MakeMain(foundation::Language::Persian);
  Script next = TakeBackKeptNotes();
  next.push_back([&] {
    EXPECT_EQ(Text(), typed);
    EXPECT_EQ(main->KeptNotesFile(), kept);
    EXPECT_TRUE(Page()->Editor()->GetModify());
  });
  Run(next);
}

// A run killed outright (SIGKILL, a power cut) can do nothing at its end:
// the notes typed are kept as they change, and what the kill leaves is
// offered at the next start. An end the user agreed to leaves no copy.
TEST_F(NotepadPageTest, UnsavedNotesAreKeptAsTheyChangeAndAnAgreedEndDropsThem) {
  ProfileOnDisk();
  MakeMain(foundation::Language::Persian);
  Script script = OpenNotepad();
  const Script typing = TypeMixedText();
  script.insert(script.end(), typing.begin(), typing.end());
  const fs::path kept = research() + "/TvNotes.rcv", aside = folder / "left-by-a-kill.rcv";
  std::string first, typed;
  fs::file_time_type stamp;
  script.push_back([&] {
    EXPECT_FALSE(fs::exists(kept)) << "kept before the interval passed";
    platform::Clock::Advance(KxTavelDlg::kKeepNotesEveryMs);
  });
  script.push_back([&] {
    KeepWritten();
    ASSERT_TRUE(fs::is_regular_file(kept)) << "the notes typed were not kept while the program ran";
    first = ScratchFolder::Read(kept);
    EXPECT_FALSE(first.empty());
    // Nothing changed: the copy is not written again.
    fs::last_write_time(kept, fs::file_time_type::clock::now() - std::chrono::hours(1));
    stamp = fs::last_write_time(kept);
    platform::Clock::Advance(KxTavelDlg::kKeepNotesEveryMs);
  });
  script.push_back([&] {
    KeepWritten();
    EXPECT_EQ(fs::last_write_time(kept), stamp);
    platform::InjectChar('n');
  });
  script.push_back([&] {
    typed = Text();
    platform::Clock::Advance(KxTavelDlg::kKeepNotesEveryMs);
  });
  script.push_back([&] {
    KeepWritten();
    // The same file follows the text; what a kill now would leave.
    EXPECT_NE(ScratchFolder::Read(kept), first);
    EXPECT_EQ(main->KeptNotesFile(), kept.string());
    fs::copy_file(kept, aside);
    fs::copy_file(folder / "tavelon.profile.kept", folder / "facts-left-by-a-kill");
    platform::RequestClose();
  });
  script.push_back([&] {
    ASSERT_NE(OpenBox(), nullptr);
    EXPECT_EQ(OpenBox()->CurrentText(), KxTvlLang::Program().Text(shell::text::kNotesNotSaved));
    // No: the notes are let go, and so is their copy.
    platform::InjectKeyPress(VK_TAB);
    platform::InjectKeyPress(VK_RETURN);
  });
  Run(script);
  EXPECT_FALSE(fs::exists(kept)) << "an end the user agreed to left the copy behind";
  main.reset();

  // After a kill the copy is there, and what the profile kept beside it:
  // the next start gives back what was typed.
  fs::copy_file(aside, kept);
  fs::copy_file(folder / "facts-left-by-a-kill", folder / "tavelon.profile.kept", fs::copy_options::overwrite_existing);
  MakeMain(foundation::Language::Persian);
  Script next = TakeBackKeptNotes();
  next.push_back([&] { EXPECT_EQ(Text(), typed); });
  Run(next);
}

// Saved notes need no copy: the one kept while they were unsaved goes at the
// next interval.
TEST_F(NotepadPageTest, SavingTheNotesDropsTheirKeptCopy) {
  MakeMain(foundation::Language::English);
  DialogInScratchFolder();
  Script script = OpenNotepad();
  const Script typing = TypeMixedText();
  script.insert(script.end(), typing.begin(), typing.end());
  const fs::path kept = research() + "/TvNotes.rcv";
  script.push_back([] { platform::Clock::Advance(KxTavelDlg::kKeepNotesEveryMs); });
  script.push_back([&] {
    KeepWritten();
    ASSERT_TRUE(fs::exists(kept));
    Ctrl('E');
  });
  script.push_back([] { AnswerFileDialog("saved notes.txt"); });
  script.push_back([&] {
    ASSERT_TRUE(fs::exists(folder / "saved notes.txt"));
    EXPECT_FALSE(Page()->Editor()->GetModify());
    platform::Clock::Advance(KxTavelDlg::kKeepNotesEveryMs);
  });
  script.push_back([&] { EXPECT_FALSE(fs::exists(kept)) << "saved notes kept a copy"; });
  Run(script);
}

}  // namespace
}  // namespace notepad::test
