// Copies out of the about boxes and the about dialog, as another program
// reads them from the desktop's clipboard: the text in the interface's
// language with its own letters, a link's words kept, the lines ending in
// a line feed.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>

#include "platform/focus.h"
#include "shell/kxaboatprog.h"
#include "shell/kxaboutzendar.h"
#include "shellfixture.h"
#include "support/copiedtext.h"
#include "view/kxtabview.h"

namespace shell::test {
namespace {

using namespace platform;

// The title and the paragraphs of the maker box's text in the library's
// about file of `language`, one a line, as a reader sees them: a link shows
// its words.
std::string MakerText(foundation::Language language) {
  std::ifstream in(std::string(TAVELON_SOURCE_DIR) + "/library/about/" +
                   std::string(foundation::LanguageCode(language)) + ".txt");
  std::string text, line;
  bool maker = false;
  while (std::getline(in, line)) {
    if (line.rfind("@about", 0) == 0) {
      maker = line.rfind("@about maker ", 0) == 0;
      if (maker) text = line.substr(std::string_view("@about maker ").size());
      continue;
    }
    if (!maker || line.empty() || line[0] == '#') continue;
    for (std::size_t at = line.find("[["); at != std::string::npos; at = line.find("[[")) {
      const std::size_t words = line.find(' ', at), end = line.find("]]", at);
      line = line.substr(0, at) + line.substr(words + 1, end - words - 1) + line.substr(end + 2);
    }
    text += (text.empty() ? "" : "\n") + line;
  }
  return text;
}

TEST_F(ShellTest, TheMakerBoxCopiesItsTextInEveryInterface) {
  for (const foundation::Language language : foundation::kAllLanguages) {
    SCOPED_TRACE(foundation::LanguageCode(language));
    MakeMain(language);
    Run({
        [] { Press('C'); },
        [] {
          Window* focus = GetFocus();
          auto* box = focus ? dynamic_cast<KxAboutZendar*>(focus->GetTopLevelParent()) : nullptr;
          ASSERT_NE(box, nullptr);
          box->View()->GetWindow()->SetFocus();
          Press(VK_HOME, true);
          Press(VK_END, true, false, true);
          Press(VK_INSERT, true);
        },
        [language] {
          EXPECT_EQ(testing_support::Copied(), MakerText(language));
          Press(VK_ESCAPE);
        },
    });
    main.reset();
  }
}

// Writer 0's name and paragraphs as the library's writers file of the
// set writes them (writers.txt, or writers-ar.txt with "@author-ar"), one
// a line.
std::string FirstWriter(const std::string& file = "writers.txt", const std::string& head = "@author 0 ") {
  std::ifstream in(std::string(TAVELON_SOURCE_DIR) + "/library/" + file);
  std::string text, line;
  bool writer = false;
  while (std::getline(in, line)) {
    if (line.rfind("@", 0) == 0) {
      writer = line.rfind(head, 0) == 0;
      if (writer) text = line.substr(head.size());
    } else if (writer && !line.empty() && line[0] != '#') {
      text += "\n" + line;
    }
  }
  return text;
}

// The Persian interface reads the Persian set, the Arabic and the English
// interface the other, whose lives are Arabic: each text says its
// language, so its letters are its source's whichever interface shows it.
TEST_F(ShellTest, TheAboutDialogCopiesAWritersLifeAsItsSetWritesIt) {
  for (const foundation::Language language : foundation::kAllLanguages) {
    SCOPED_TRACE(foundation::LanguageCode(language));
    MakeMain(language);
    std::unique_ptr<KxAboatProg> about;
    Run({
        [&] {
          about = std::make_unique<KxAboatProg>(main->Bank(), main.get());
          about->Run();  // the next steps run in its loop
        },
        [&] {
          ASSERT_EQ(about->CurrentPane(), KxAboatProg::kAuthors);
          about->View(KxAboatProg::kAuthors)->GetWindow()->SetFocus();
          Press(VK_HOME, true);
          Press(VK_END, true, false, true);
          Press(VK_INSERT, true);
        },
        [&] {
          EXPECT_EQ(testing_support::Copied(), language == foundation::Language::Persian
                                                   ? FirstWriter()
                                                   : FirstWriter("writers-ar.txt", "@author-ar 0 "));
          Press(VK_ESCAPE);
        },
    });
    about.reset();
    main.reset();
  }
}

}  // namespace
}  // namespace shell::test
