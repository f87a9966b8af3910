// The program's help sources (library/help): every topic linked from the
// home topic's chain, every link's topic present, popup links in each
// language, the same topics in all three, and every Persian and Arabic
// text written in letters the glyph encoding has, and pictures that exist (the builder leaves out
// what it cannot convert, so a stray character would lose a sentence).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include "foundation/glyphtext.h"
#include "librarymodel.h"
#include "sourcereader.h"

namespace {

struct Link {
  std::uint32_t id;
  bool popup;
};

// The help pictures' data files.
bool IsHelpPicture(int file) { return (file >= 100 && file <= 115) || file == 251 || file == 252; }

// The plain runs of a help line, its links and its pictures.
void Split(const std::string& line, std::vector<std::string>& plain, std::vector<Link>& links,
           std::vector<int>& pictures) {
  std::size_t i = 0;
  while (i < line.size()) {
    const std::size_t a = line.find("[[", i);
    plain.push_back(line.substr(i, a == std::string::npos ? std::string::npos : a - i));
    if (a == std::string::npos) return;
    const std::size_t b = line.find("]]", a);
    if (b == std::string::npos) return;
    std::string inner = line.substr(a + 2, b - a - 2);
    if (!inner.empty() && inner[0] == '!') {
      pictures.push_back(std::atoi(inner.c_str() + 1));
      i = b + 2;
      continue;
    }
    const bool popup = !inner.empty() && inner[0] == '?';
    if (popup) inner.erase(0, 1);
    const std::size_t sp = inner.find(' ');
    links.push_back({static_cast<std::uint32_t>(std::stoul(inner.substr(0, sp))), popup});
    if (sp != std::string::npos) plain.push_back(inner.substr(sp + 1));
    i = b + 2;
  }
}

TEST(HelpSources, EveryLanguageHasLinkedChainedTopicsInItsOwnLetters) {
  std::set<std::int32_t> idsOfEnglish;
  for (const char* language : {"en", "fa", "ar"}) {
    const std::string path = std::string(TAVELON_LIBRARY_SOURCES) + "/help/" + language + ".txt";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    builder::Library library;
    builder::SourceReader reader;
    ASSERT_TRUE(reader.ReadText(std::string(language) + ".txt", text, &library)) << reader.Error();
    const std::vector<builder::HelpTopic>& topics = library.help[language];
    EXPECT_GE(topics.size(), 10u) << language;
    std::set<std::int32_t> ids;
    for (const auto& t : topics) EXPECT_TRUE(ids.insert(t.id).second) << language << ": topic " << t.id << " twice";
    EXPECT_TRUE(ids.count(1000)) << language;
    if (std::string(language) == "en")
      idsOfEnglish = ids;
    else
      EXPECT_EQ(ids, idsOfEnglish) << language << " has other topics than English";
    int topicLinks = 0, popupLinks = 0, allPictures = 0;
    for (const auto& t : topics) {
      std::vector<std::string> plain{t.title};
      std::vector<Link> links;
      std::vector<int> pictures;
      for (const std::string& line : t.lines) Split(line, plain, links, pictures);
      for (const int picture : pictures)
        EXPECT_TRUE(IsHelpPicture(picture)) << language << ": topic " << t.id << " shows picture " << picture;
      allPictures += static_cast<int>(pictures.size());
      EXPECT_FALSE(t.lines.empty()) << language << ": topic " << t.id << " is empty";
      for (const Link& l : links) {
        EXPECT_TRUE(ids.count(static_cast<std::int32_t>(l.id)))
            << language << ": topic " << t.id << " links to " << l.id;
        (l.popup ? popupLinks : topicLinks)++;
      }
      if (std::string(language) == "en") continue;
      for (const std::string& p : plain) {
        EXPECT_TRUE(glyph::Utf8ToGlyphs(p).ok()) << language << ": topic " << t.id << ": " << p;
        // A Latin letter inside right-to-left help is drawn with the
        // Persian font's glyph of its byte, not as the letter.
        EXPECT_TRUE(
            std::none_of(p.begin(), p.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
            << language << ": topic " << t.id << " has Latin letters: " << p;
      }
    }
    EXPECT_GE(topicLinks, 10) << language;
    EXPECT_GE(popupLinks, 5) << language;
    EXPECT_GE(allPictures, 10) << language;
  }
}

// The topics of a help source, read as the builder reads them.
std::vector<builder::HelpTopic> TopicsOf(const std::string& language) {
  const std::string path = std::string(TAVELON_LIBRARY_SOURCES) + "/help/" + language + ".txt";
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  builder::Library library;
  builder::SourceReader reader;
  EXPECT_TRUE(reader.ReadText(language + ".txt", text, &library)) << path << ": " << reader.Error();
  return library.help[language];
}

// Only the main screen takes Alt+X (the library's pages leave the key
// alone): the keyboard topic says so in the sentence that names the key,
// in every language, so no reader presses it on a page and waits.
TEST(HelpSources, TheKeyboardTopicPutsAltXOnTheMainScreen) {
  const struct Case {
    std::string language;
    const char* key;    // how the language's help writes Alt+X
    const char* place;  // and the main screen
  } cases[] = {
      {"en", "Alt+X", "main screen"},
      {"fa", "آلت همراه با حرف ایکس", "صفحه اصلی"},
      {"ar", "ألت مع حرف إكس", "الشاشة الرئيسية"},
  };
  for (const Case& c : cases) {
    const std::vector<builder::HelpTopic> topics = TopicsOf(c.language);
    const auto keyboard =
        std::find_if(topics.begin(), topics.end(), [](const builder::HelpTopic& t) { return t.id == 1009; });
    ASSERT_NE(keyboard, topics.end()) << c.language;
    int named = 0;
    for (const std::string& line : keyboard->lines) {
      for (std::size_t at = line.find(c.key); at != std::string::npos; at = line.find(c.key, at + 1)) {
        // The sentence around the key: from the full stop before it to the next.
        const std::size_t stop = line.rfind('.', at);
        const std::size_t begin = stop == std::string::npos ? 0 : stop + 1;
        const std::string sentence = line.substr(begin, line.find('.', at) - begin);
        EXPECT_NE(sentence.find(c.place), std::string::npos) << c.language << ": " << sentence;
        ++named;
      }
    }
    EXPECT_GE(named, 1) << c.language << ": the keyboard topic does not name Alt+X";
  }
}

}  // namespace
