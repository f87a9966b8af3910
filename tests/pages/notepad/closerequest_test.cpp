// The desktop's close and end requests while the notepad shows the notes:
// its editor holds their text then, and the exit check and the kept notes
// still see what was typed; the next start gives it back byte for byte.
#include <filesystem>

#include "notepadpagefixture.h"
#include "platform/desktoprequests.h"
#include "shell/kxtvllang.h"
#include "toolkit/kxmessagebox.h"

namespace notepad::test {
namespace {

namespace fs = std::filesystem;
using platform::InjectKeyPress;
using platform::VK_ESCAPE;
using platform::VK_RETURN;

TEST_F(NotepadPageTest, ACloseWhileTheNotepadShowsTypedTextAsksAndAnEndKeepsIt) {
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

  // The next start offers them; Yes puts them into the notes, unsaved.
  MakeMain(foundation::Language::Persian);
  Script next = {[&] {
    ASSERT_NE(OpenBox(), nullptr);
    EXPECT_EQ(OpenBox()->CurrentText(), KxTvlLang::Program().Text(shell::text::kNotesKept));
    InjectKeyPress(VK_RETURN);
  }};
  const Script notepad = OpenNotepad();
  next.insert(next.end(), notepad.begin(), notepad.end());
  next.push_back([&] {
    EXPECT_EQ(Text(), typed);
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_TRUE(Page()->Editor()->GetModify());
  });
  Run(next);
}

}  // namespace
}  // namespace notepad::test
