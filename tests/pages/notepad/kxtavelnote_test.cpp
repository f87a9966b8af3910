// The notepad page over the sample library: saving and opening the notes
// in each file type through the file dialog, and keeping the text whenever
// a save did not happen.
#include <fstream>
#include <iterator>

#include "notepadpagefixture.h"
#include "toolkit/kxmessagebox.h"

namespace notepad::test {
namespace {

using platform::InjectKeyPress;
using platform::VK_ESCAPE;
using platform::VK_RETURN;

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each format key: saved with Save As, cleared with New, opened again with
// the same key, the text comes back; the file starts as its type does.
TEST_F(NotepadPageTest, EachFormatKeySavesAndOpensTheNotes) {
  MakeMain(0);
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
    script.insert(script.end(),
                  {[key] {
                     ChooseFormat(key);
                     Ctrl('E');
                   },
                   [name] { AnswerFileDialog(name); },
                   [this, key, path] {
                     SCOPED_TRACE(key);
                     EXPECT_EQ(Page()->NameText(), "notes" + std::to_string(key) + ".txt");
                     EXPECT_FALSE(Page()->IsModified());
                     EXPECT_TRUE(std::filesystem::exists(path));
                     Ctrl('N');
                   },
                   [this] {
                     EXPECT_EQ(OpenBox(), nullptr) << "a saved text is cleared without a question";
                     EXPECT_EQ(Text(), "");
                     EXPECT_EQ(Page()->NameText(), "Untitled");
                     Ctrl('O');
                   },
                   [name] { AnswerFileDialog(name); },
                   [this, key, &typed] {
                     SCOPED_TRACE(key);
                     EXPECT_EQ(Text(), typed);
                     EXPECT_EQ(Page()->Editor()->GetFileName(false), "notes" + std::to_string(key) + ".txt");
                   }});
  }
  Run(script);
  EXPECT_EQ(FileBytes(folder / "notes8.txt").find("/Far/"), 0u);
}

}  // namespace
}  // namespace notepad::test
