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
#include <map>
#include <regex>
#include <set>

#include "foundation/glyphtext.h"
#include "librarymodel.h"
#include "sourcereader.h"

namespace {

// One link of a help line: the topic it leads to, and whether it was written with '?' to open as a
// popup.
struct Link {
  std::uint32_t id;
  bool popup;
};

// The help pictures' data files.
bool IsHelpPicture(int file) { return (file >= 100 && file <= 115) || file == 251 || file == 252; }

// The plain runs of a help line, its links and its pictures.
void Split(const std::string& line, std::vector<std::string>& plain, std::vector<Link>& links,
           std::vector<int>& pictures) {
  // Three forms stand between the brackets: a number and a label, the same with '?' in front, or
  // '!' and a picture number. So "See [[?1025 the list]] now" gives the plain runs "See ", "the
  // list" and " now", and one popup link to 1025.
  std::size_t i = 0;
  while (i < line.size()) {
    const std::size_t a = line.find("[[", i);
    // The run before a marker is kept even when it is empty; without a further marker it is the
    // whole rest of the line.
    plain.push_back(line.substr(i, a == std::string::npos ? std::string::npos : a - i));
    if (a == std::string::npos) return;
    const std::size_t b = line.find("]]", a);
    // A marker that is never closed ends the scan, after the text before it has been kept.
    if (b == std::string::npos) return;
    std::string inner = line.substr(a + 2, b - a - 2);
    if (!inner.empty() && inner[0] == '!') {
      // Text that is not a number gives 0 here, which IsHelpPicture refuses, so a mistyped picture
      // fails the test.
      pictures.push_back(std::atoi(inner.c_str() + 1));
      i = b + 2;
      continue;
    }
    const bool popup = !inner.empty() && inner[0] == '?';
    // The '?' has to go first, because the number is read from the start of what remains.
    if (popup) inner.erase(0, 1);
    const std::size_t sp = inner.find(' ');
    // Without a blank the whole inner text is taken as the number. Text that does not start with a
    // number makes stoul throw, which fails the test.
    links.push_back({static_cast<std::uint32_t>(std::stoul(inner.substr(0, sp))), popup});
    // The label is text the reader sees, so it joins the plain runs and has its letters checked
    // with them.
    if (sp != std::string::npos) plain.push_back(inner.substr(sp + 1));
    i = b + 2;
  }
}

TEST(HelpSources, EveryLanguageHasLinkedChainedTopicsInItsOwnLetters) {
  std::set<std::int32_t> idsOfEnglish;
  // English has to come first: its topic ids are the measure for the other two languages.
  for (const char* language : {"en", "fa", "ar"}) {
    const std::string path = std::string(TAVELON_LIBRARY_SOURCES) + "/help/" + language + ".txt";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    builder::Library library;
    builder::SourceReader reader;
    ASSERT_TRUE(reader.ReadText(std::string(language) + ".txt", text, &library)) << reader.Error();
    // Indexing makes an empty list if the reader filed nothing under this language, and the
    // minimum size below then reports it.
    const std::vector<builder::HelpTopic>& topics = library.help[language];
    EXPECT_GE(topics.size(), 10u) << language;
    std::set<std::int32_t> ids;
    // All ids are gathered before any link is looked at, since a link may lead to a topic further
    // down the file.
    for (const auto& t : topics) EXPECT_TRUE(ids.insert(t.id).second) << language << ": topic " << t.id << " twice";
    EXPECT_TRUE(ids.count(1000)) << language;
    if (std::string(language) == "en")
      idsOfEnglish = ids;
    else
      EXPECT_EQ(ids, idsOfEnglish) << language << " has other topics than English";
    int topicLinks = 0, popupLinks = 0, allPictures = 0;
    for (const auto& t : topics) {
      // The title starts the list, so it goes through the same letter checks as the lines.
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
      // The checks below concern the glyph encoding and the right-to-left face, so English text,
      // which is full of Latin letters, leaves here after its links and pictures have been
      // checked.
      if (std::string(language) == "en") continue;
      // The runs are UTF-8, and the letter test goes byte by byte. The cast to unsigned char is
      // needed because isalpha is undefined for the negative values that bytes above 127 may have
      // as plain char.
      for (const std::string& p : plain) {
        EXPECT_TRUE(glyph::Utf8ToGlyphs(p).ok()) << language << ": topic " << t.id << ": " << p;
        // A Latin letter inside right-to-left help is drawn with the
        // Persian font's glyph of its byte, not as the letter.
        EXPECT_TRUE(
            std::none_of(p.begin(), p.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
            << language << ": topic " << t.id << " has Latin letters: " << p;
        // The help's right-to-left face draws '|' as a zah and '+' as a dot.
        EXPECT_EQ(p.find_first_of("|+"), std::string::npos)
            << language << ": topic " << t.id << " has a sign its face draws as another: " << p;
      }
    }
    // These minimums cover the whole language, not one topic. They keep the loops above from
    // passing merely because Split found no links or pictures to check.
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
  // EXPECT is used because the ASSERT macros return without a value and do not compile in a
  // function that returns one. After a failure the caller still gets a list, perhaps an empty one.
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
    // The list needs a name of its own, because the iterator found below points into it.
    const std::vector<builder::HelpTopic> topics = TopicsOf(c.language);
    const auto keyboard =
        std::find_if(topics.begin(), topics.end(), [](const builder::HelpTopic& t) { return t.id == 1009; });
    // The iterator is used right after this, so a missing topic has to end the test here.
    ASSERT_NE(keyboard, topics.end()) << c.language;
    int named = 0;
    for (const std::string& line : keyboard->lines) {
      // Each mention on the line is checked, not just the first; moving on by one byte is enough
      // to find the next.
      for (std::size_t at = line.find(c.key); at != std::string::npos; at = line.find(c.key, at + 1)) {
        // The sentence around the key: from the full stop before it to the next.
        const std::size_t stop = line.rfind('.', at);
        // In "Press F1. Alt+X ends it. Done." the stop before the key is the one after F1, so the
        // sentence is " Alt+X ends it". With no stop before the key it starts at the line's
        // beginning, and with none after it substr runs to the line's end. A sentence broken over
        // two lines is seen just as far as its own line goes.
        const std::size_t begin = stop == std::string::npos ? 0 : stop + 1;
        const std::string sentence = line.substr(begin, line.find('.', at) - begin);
        EXPECT_NE(sentence.find(c.place), std::string::npos) << c.language << ": " << sentence;
        ++named;
      }
    }
    // Without this count a topic that no longer names the key would pass, since the loop would
    // have nothing to check.
    EXPECT_GE(named, 1) << c.language << ": the keyboard topic does not name Alt+X";
  }
}

// The text of every topic of a language, its lines joined.
std::map<std::int32_t, std::string> TopicTexts(const std::string& language) {
  std::map<std::int32_t, std::string> texts;
  // The line break added after each line keeps words at the end of one line from joining those of
  // the next, so a phrase in the key table has to stand within one line. A topic without lines
  // gets no entry.
  for (const builder::HelpTopic& t : TopicsOf(language))
    for (const std::string& line : t.lines) texts[t.id] += line + "\n";
  return texts;
}

// A reader of one language learns the keys a reader of another does: each
// topic names the same keys in all three, as each language writes them
// (Persian and Arabic in words), and every chord the English names is in
// this table, so a key added to one language alone fails here.
TEST(HelpSources, EveryTopicNamesTheSameKeysInEveryLanguage) {
  // A row answers for its own topic alone, so a key named in several topics has a row for each.
  // Where a topic names a key more than once, the row holds some words around it: topic 1001 has
  // "Enter or a double click" and "Enter in the text", and each has to be found on its own.
  // Rewording such a sentence in a help source means changing its row here.
  const struct Key {
    std::int32_t topic;
    const char* en;
    const char* fa;
    const char* ar;
  } keys[] = {
      {1001, "the key L", "کلید حرف اِل", "مفتاح حرف إل"},
      {1001, "Ctrl+B", "کنترل همراه با حرف بی", "مفتاح التحكم مع حرف بي"},
      {1001, "Enter or a double click", "کلید اینتر یا دو کلیک", "مفتاح الإدخال أو النقر المزدوج"},
      {1001, "Enter in the text", "کلید اینتر در متن", "مفتاح الإدخال في النص"},
      {1001, "F5 widens", "کلید اف ۵ متن", "مفتاح إف 5 النص"},
      {1001, "Ctrl+M", "کنترل همراه با حرف اِم", "مفتاح التحكم مع حرف إم"},
      {1001, "Ctrl+F5", "کنترل همراه با اف ۵", "مفتاح التحكم مع إف 5"},
      {1001, "Escape", "کلید گریز", "مفتاح الهروب"},
      {1002, "Ctrl+C", "کنترل همراه با حرف سی", "مفتاح التحكم مع حرف سي"},
      {1003, "Alt+3", "آلت همراه با ۳", "مفتاح ألت مع 3"},
      {1003, "F5 gives", "کلید اف ۵ همه", "مفتاح إف 5 الصفحة"},
      {1003, "Ctrl+F5", "کنترل همراه با اف ۵", "مفتاح التحكم مع إف 5"},
      {1004, "Alt+2", "آلت همراه با ۲", "مفتاح ألت مع 2"},
      {1004, "F8", "کلید اف ۸", "بمفتاح إف 8"},
      {1004, "press Enter", "کلید اینتر یا دکمه جست‌وجو", "مفتاح الإدخال أو زر البحث"},
      {1005, "Enter or Ctrl+T", "کلید اینتر یا کنترل همراه با حرف تی", "مفتاح الإدخال أو مفتاح التحكم مع حرف تي"},
      {1006, "Ctrl+D", "کنترل همراه با حرف دی", "مفتاح التحكم مع حرف دي"},
      {1006, "Alt+F2", "آلت همراه با اف ۲", "مفتاح ألت مع إف 2"},
      {1006, "Alt+F1", "آلت همراه با اف ۱", "مفتاح ألت مع إف 1"},
      {1006, "Enter opens", "کلید اینتر کتاب", "مفتاح الإدخال الكتاب"},
      {1007, "Ctrl+F2", "کنترل همراه با اف ۲", "مفتاح التحكم مع إف 2"},
      {1007, "F2 and Shift+F2", "اف ۲ به نشانه پسین و شیفت همراه با اف ۲",
       "إف 2 إلى العلامة التالية، ومفتاح التبديل مع إف 2"},
      {1008, "Alt+5", "آلت همراه با ۵", "مفتاح ألت مع 5"},
      {1008, "Ctrl+N", "کنترل همراه با حرف اِن", "مفتاح التحكم مع حرف إن"},
      {1009, "L opens the library", "کلید حرف اِل", "مفتاح حرف إل"},
      {1009, "O the options", "کلید حرف اُ", "مفتاح حرف أُو"},
      {1009, "A the about box", "کلید حرف اِی", "مفتاح حرف إيه"},
      {1009, "C the box about the maker", "کلید حرف سی", "مفتاح حرف سي"},
      {1009, "F1 the help", "کلید اف ۱", "مفتاح إف 1"},
      {1009, "Alt+X", "آلت همراه با حرف ایکس", "ألت مع حرف إكس"},
      {1009, "Alt+1 to Alt+5", "آلت همراه با ۱ تا ۵", "ألت مع الأرقام من 1 إلى 5"},
      {1009, "Escape", "کلید گریز", "مفتاح الهروب"},
      {1009, "F5 on the search page", "کلید اف ۵ میان", "مفتاح إف 5 بين"},
      {1009, "F8", "اف ۸", "إف 8"},
      {1009, "Ctrl+P", "کنترل همراه با حرف پی", "مفتاح التحكم مع حرف پي"},
      {1009, "Ctrl+N", "کنترل همراه با حرف اِن", "مفتاح التحكم مع حرف إن"},
      {1009, "Ctrl with Left or Right", "همراه با کلید کنترل، پیکان‌های چپ و راست",
       "ومع مفتاح التحكم ينقله السهمان الأيسر والأيمن"},
      {1009, "Page Up and Page Down", "صفحه بالا و صفحه پایین", "الصفحة السابقة والصفحة التالية"},
      {1009, "Shift with any of them", "همراه با کلید شیفت", "ومع مفتاح التبديل"},
      {1009, "Ctrl+Insert", "کنترل همراه با کلید درج", "مفتاح التحكم مع مفتاح الإدراج"},
      {1009, "Alt+Left and Alt+Right", "آلت با پیکان‌های چپ و راست",
       "ألت مع السهمين الأيسر والأيمن"},
      {1009, "Alt+Up", "آلت با پیکان بالا", "ومع السهم الأعلى"},
      {1009, "Alt+Down", "آلت با پیکان پایین", "ومع السهم الأسفل"},
      {1010, "Escape and Alt+X", "کلید گریز و آلت همراه با حرف ایکس", "مفتاح الهروب ومفتاح ألت مع حرف إكس"},
      {1010, "Enter never", "کلید اینتر هرگز", "مفتاح الإدخال لا يغلق"},
      {1011, "Alt+4", "آلت همراه با ۴", "مفتاح ألت مع 4"},
      {1011, "Up and Down", "پیکان بالا و پایین", "السهم الأعلى والأسفل"},
      {1011, "Enter shows", "کلید اینتر شرح", "مفتاح الإدخال عرض"},
      {1011, "F4", "کلید اف ۴", "مفتاح إف 4"},
      {1011, "Ctrl+F2", "کنترل همراه با اف ۲", "مفتاح التحكم مع إف 2"},
      {1011, "F2 and Shift+F2", "اف ۲ به نشانه پسین و شیفت همراه با اف ۲",
       "إف 2 إلى العلامة التالية، ومفتاح التبديل مع إف 2"},
      {1011, "Ctrl+P", "کنترل همراه با حرف پی", "مفتاح التحكم مع حرف پي"},
      {1011, "Ctrl+N", "کنترل همراه با حرف اِن", "مفتاح التحكم مع حرف إن"},
      {1012, "Ctrl+T", "کنترل همراه با حرف تی", "مفتاح التحكم مع حرف تي"},
      {1012, "Ctrl+A", "کنترل همراه با حرف اِی", "مفتاح التحكم مع حرف إيه"},
      {1012, "Ctrl+H", "کنترل همراه با حرف اِچ", "مفتاح التحكم مع حرف إتش"},
      {1012, "Shift+A", "شیفت همراه با حرف اِی", "مفتاح التبديل مع حرف إيه"},
      {1012, "Shift+H", "شیفت همراه با حرف اِچ", "مفتاح التبديل مع حرف إتش"},
      {1012, "Alt+A", "آلت همراه با حرف اِی", "مفتاح ألت مع حرف إيه"},
      {1012, "Alt+T", "آلت همراه با حرف تی", "مفتاح ألت مع حرف تي"},
      {1013, "Ctrl+P", "کنترل همراه با حرف پی", "مفتاح التحكم مع حرف پي"},
      {1013, "Escape", "کلید گریز", "مفتاح الهروب"},
      {1014, "F4", "کلید اف ۴", "مفتاح إف 4"},
      {1014, "press Enter on it", "کلید اینتر را بزنید", "اضغط مفتاح الإدخال عليه"},
      {1014, "Backspace", "کلید پس‌بر", "مفتاح مسح الخلف"},
      {1014, "F2", "کلید اف ۲", "مفتاح إف 2"},
      {1014, "Delete", "کلید حذف", "مفتاح الحذف"},
      {1014, "Shift+F10", "شیفت همراه با اف ۱۰", "مفتاح التبديل مع إف 10"},
      {1014, "or Enter", "یا کلید اینتر", "أو مفتاح الإدخال"},
      {1014, "Escape", "کلید گریز", "مفتاح الهروب"},
      {1015, "the key O", "کلید حرف اُ", "مفتاح حرف أُو"},
      {1015, "Alt+1 to Alt+4", "آلت همراه با ۱ تا ۴", "ألت مع الأرقام من 1 إلى 4"},
      {1015, "Ctrl+F", "کنترل همراه با حرف اِف", "مفتاح التحكم مع حرف إف"},
      {1015, "OK or Enter", "«تأیید» یا کلید اینتر", "«موافق» أو مفتاح الإدخال"},
      {1015, "Return or Escape", "«بازگشت» یا کلید گریز", "«رجوع» أو مفتاح الهروب"},
      {1015, "Ctrl+Del", "کنترل همراه با کلید حذف", "مفتاح التحكم مع مفتاح الحذف"},
      {1016, "the key A", "کلید حرف اِی", "مفتاح حرف إيه"},
      {1016, "The key C", "کلید حرف سی", "مفتاح حرف سي"},
      {1025, "Down in the field", "کلید پیکان پایین در آن خانه", "مفتاح السهم الأسفل في الحقل"},
      {1025, "Up and Down", "پیکان بالا و پایین", "السهم الأعلى والأسفل"},
      {1025, "Enter or a click", "کلید اینتر یا یک کلیک", "مفتاح الإدخال أو النقرة"},
      {1025, "Escape", "کلید گریز", "مفتاح الهروب"},
      {1055, "Escape and Alt+X", "کلید گریز و آلت همراه با حرف ایکس", "مفتاح الهروب ومفتاح ألت مع حرف إكس"},
  };
  const std::map<std::int32_t, std::string> en = TopicTexts("en"), fa = TopicTexts("fa"), ar = TopicTexts("ar");
  // A plain search of one topic's text. A topic that is missing counts as not naming the key, so
  // the failure message tells which language and topic to look at.
  auto in = [](const std::map<std::int32_t, std::string>& texts, std::int32_t topic, const std::string& words) {
    const auto t = texts.find(topic);
    return t != texts.end() && t->second.find(words) != std::string::npos;
  };
  for (const Key& k : keys) {
    EXPECT_TRUE(in(en, k.topic, k.en)) << "en topic " << k.topic << " does not name " << k.en;
    EXPECT_TRUE(in(fa, k.topic, k.fa)) << "fa topic " << k.topic << " does not name " << k.en << " as " << k.fa;
    EXPECT_TRUE(in(ar, k.topic, k.ar)) << "ar topic " << k.topic << " does not name " << k.en << " as " << k.ar;
  }
  // Every chord of the English help has its row.
  const std::regex chord(
      R"((?:(?:Ctrl|Alt|Shift)\+)*(?:F[0-9]{1,2}\b|(?:Ctrl|Alt|Shift)\+(?:[A-Z0-9]\b|Left|Right|Up|Down|Insert|Del)))");
  int chords = 0;
  for (const auto& [topic, text] : en)
    for (auto m = std::sregex_iterator(text.begin(), text.end(), chord); m != std::sregex_iterator(); ++m) {
      const std::string named = m->str();
      ++chords;
      // Part of a row's English words is enough, so "F2 and Shift+F2" serves both chords and
      // "Alt+1 to Alt+5" serves both ends of its range. The topic must match as well: a row for
      // Ctrl+P in 1009 does not cover a mention in 1011.
      const bool listed = std::any_of(std::begin(keys), std::end(keys), [&](const Key& k) {
        return k.topic == topic && std::string(k.en).find(named) != std::string::npos;
      });
      EXPECT_TRUE(listed) << "en topic " << topic << " names " << named << ", which the table does not give";
    }
  // Counts mentions, repeats included, so a pattern that stopped matching could not let the check
  // above pass unseen.
  EXPECT_GT(chords, 50);
}

}  // namespace
