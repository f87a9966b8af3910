// Every text the program shows in its message box is whole, in every
// interface language at the smallest and the largest screen: the box grows
// for a text longer than its three lines (the question of a Save As into
// Windows 1256, the notice of NUL bytes), and never past the screen.
#include "shellfixture.h"

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sysmetrics.h"
#include "shell/texts.h"

namespace shell::test {
namespace {

using namespace platform;

class MessageTexts : public ShellTest {};

// Each entry of the interface table (a message is one of them, alone or
// with a name for its %s, at the longest the program gives one), and the
// printout's notice with a path of several lines.
std::vector<std::string> EveryMessage(const KxTavelUtil& util) {
  const std::string folder =
      KxTavelUtil::TailThatFits("/home/someone-with-a-long-name/.local/share/Zendar/ReSearch/Tavelon");
  const std::string names = KxTavelUtil::NamesThatFit({"annotations.dat", "bookmarks.dat", "highlights.dat"});
  std::vector<std::string> texts;
  for (int entry = 0; entry < shell::texts::kEntryCount; ++entry) {
    const std::string text = KxTvlLang::Program().Text(entry);
    if (text.empty()) continue;
    if (text.find("%s") == std::string::npos) {
      texts.push_back(text);
      continue;
    }
    texts.push_back(KxTavelUtil::TextWith(entry, folder));
    texts.push_back(KxTavelUtil::TextWith(entry, names));
  }
  texts.push_back(util.PrintedFileMessage("/home/someone/Documents/printouts/from-the-library/a-rather-long-name.pdf"));
  return texts;
}

TEST_F(MessageTexts, EveryTextTheBoxShowsIsWholeInEveryLanguageAtBothSizes) {
  for (const SIZE size : {SIZE{800, 600}, SIZE{1280, 1024}})
    for (const foundation::Language language : foundation::kAllLanguages) {
      const std::string tag = std::string(foundation::LanguageCode(language)) + "-" + std::to_string(size.cx);
      SCOPED_TRACE(tag);
      Screen::Get().SetSize(size.cx, size.cy);
      MakeMain(language);
      std::vector<std::string> texts;
      std::vector<std::function<void()>> script = {[&] { texts = EveryMessage(*main->Util()); }};
      // One step shows a text (the box's modal run goes on with the steps),
      // the next one looks at it and closes it.
      for (std::size_t i = 0; i < shell::texts::kEntryCount * 2 + 1; ++i) {
        script.push_back([&, i] {
          if (i < texts.size()) main->Util()->Message(texts[i].c_str(), KxMessageBox::kYesNo);
        });
        script.push_back([&, i] {
          if (i >= texts.size()) return;
          KxMessageBox* box = OpenBox();
          ASSERT_NE(box, nullptr) << texts[i];
          ExpectWhole(*box);
          const RECT on = box->GetWindowRect();
          EXPECT_TRUE(on.top >= 0 && on.bottom <= GetSystemMetrics(SM_CYSCREEN)) << "off the screen: " << texts[i];
          for (int b = 0; b < 2; ++b)
            EXPECT_LE(box->Button(b)->GetWindowRect().bottom, on.bottom) << "a button below the box: " << texts[i];
          // The two questions the box cut, as pictures to look at.
          for (const int entry : {shell::text::kFileHeldNul, shell::text::kTypeLosesLetters})
            if (texts[i] == KxTvlLang::Program().Text(entry)) {
              const std::string pictures = std::string(TAVELON_BUILD_DIR) + "/screens/shell";
              std::filesystem::create_directories(pictures);
              Screen::Get().Composite();
              Screen::Get().WritePng(pictures + "/message-" + std::to_string(entry) + "-" + tag + ".png");
            }
          Press(VK_ESCAPE);
        });
      }
      Run(script);
      main.reset();
    }
}

}  // namespace
}  // namespace shell::test
