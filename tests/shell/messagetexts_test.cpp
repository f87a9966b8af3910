// Every text the program shows in its message box is whole, in every
// interface language at the smallest and the largest screen: the box grows
// for a text longer than its three lines (the question before a Save As
// into a type that cannot hold the notes, the notice of NUL bytes), and
// never past the screen.
#include "shellfixture.h"

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sysmetrics.h"
#include "shell/notesfilemessage.h"
#include "shell/texts.h"

namespace shell::test {
namespace {

using namespace platform;

class MessageTexts : public ShellTest {};

std::string AllLosses();

// What a Windows 1256 note cannot hold, as the save's question names it: a
// Persian digit, an emoji, both.
std::vector<std::u32string> Unkept() { return {U"\u06F7", U"\U0001F600", U"\u06F7\U0001F600"}; }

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
  texts.push_back(AllLosses());
  for (const std::u32string& unkept : Unkept()) texts.push_back(shell::UnkeptQuestion(unkept));
  return texts;
}

// The question before a save in a type that loses everything it can, five
// characters no glyph shows among it.
std::string AllLosses() { return shell::NotesLossQuestion({true, true, true, U"\u2014\u201C\u201D\u2026\U0001F600"}); }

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
          // The questions the box cut, and the longest one, as pictures to
          // look at.
          const auto entry = [](int n) { return std::string(KxTvlLang::Program().Text(n)); };
          for (const auto& [name, text] : {std::pair{std::string("252"), entry(shell::text::kFileHeldNul)},
                                           std::pair{std::string("325"), entry(shell::text::kFileChangedSince)},
                                           std::pair{std::string("losses"), AllLosses()},
                                           std::pair{std::string("305"), entry(shell::text::kReplacePartlyRead)},
                                           std::pair{std::string("311"), entry(shell::text::kReplaceReadAsCodePage)},
                                           std::pair{std::string("312"), entry(shell::text::kReplaceReadAsUtf8)},
                                           std::pair{std::string("digit"), shell::UnkeptQuestion(Unkept()[0])},
                                           std::pair{std::string("emoji"), shell::UnkeptQuestion(Unkept()[1])},
                                           std::pair{std::string("digit-emoji"), shell::UnkeptQuestion(Unkept()[2])}})
            if (texts[i] == text) {
              const std::string pictures = std::string(TAVELON_BUILD_DIR) + "/screens/shell";
              std::filesystem::create_directories(pictures);
              Screen::Get().Composite();
              Screen::Get().WritePng(pictures + "/message-" + name + "-" + tag + ".png");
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
