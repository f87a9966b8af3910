// A heading opens the page it heads: the builder refuses a page (or a
// volume) that ends with one, and in the sample library every contents
// entry leads to the page whose text its heading opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/kxtavlinfo.h"
#include "foundation/contentsrecords.h"
#include "libraryfixture.h"
#include "platform/littleendian.h"

namespace data::test {
namespace {

TEST(Headings, APageOrAVolumeThatEndsWithAHeadingIsRefusedNamingBookVolumeAndPage) {
  const struct {
    const char* name;
    const char* volume;  // book 3's only volume
    const char* where;   // what the error names
  } cases[] = {
      {"the heading before the page break", "@heading 1 آغاز\n@page\nمتن یک.\n",
       "x.txt:5: book 3, volume 1 (یک), page 1"},
      {"two headings, the second before the break", "متن یک.\n\n@heading 1 بخش\n@heading 2 باب\n@page\nمتن دو.\n",
       "x.txt:8: book 3, volume 1 (یک), page 1"},
      {"on a volume's first page but one", "@first-page 7\nمتن یک.\n\n@page\nمتن دو.\n@heading 1 پایان\n\n@page\nسه.\n",
       "x.txt:10: book 3, volume 1 (یک), page 8"},
      {"the volume's end", "متن یک.\n\n@heading 1 پایان\n", "x.txt:7: book 3, volume 1 (یک), page 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    builder::Library library;
    builder::SourceReader reader;
    ASSERT_TRUE(reader.ReadText("x.txt", std::string("@book 3\n@title t\n@short t\n@volume یک\n") + c.volume, &library))
        << reader.Error();
    ASSERT_TRUE(reader.ReadText("fa.txt", "@sentences\nجمله یک. جمله دو.\nسه. چهار.\nپنج.\nشش.\n", &library))
        << reader.Error();
    ASSERT_TRUE(reader.Finish(&library)) << reader.Error();
    builder::LibraryBuilder builder;
    const auto folder = TempFolder("headings");
    EXPECT_FALSE(builder.Build(library, folder.string(), {true, true}));
    EXPECT_EQ(builder.Error().rfind(c.where, 0), 0u) << builder.Error();
    EXPECT_NE(builder.Error().find("@page"), std::string::npos) << builder.Error();
    std::filesystem::remove_all(folder);
  }
  // The page break before the heading, or composed text after it: the
  // heading opens the page of the text it heads.
  for (const char* volume :
       {"متن یک.\n\n@page\n@heading 1 آغاز\nمتن دو.\n",
        "متن یک.\n\n@heading 1 آغاز\n@heading 2 باب\n@compose 3 2\n@sentences\nجمله یک.\nجمله دو.\n"}) {
    SCOPED_TRACE(volume);
    std::string source = kFixtureSource;
    source.insert(source.find("@topic"), std::string("@book 3\n@title t\n@short t\n@volume یک\n") + volume + "\n");
    builder::LibraryBuilder builder;
    builder::Library library;
    const auto folder = TempFolder("headings");
    ASSERT_TRUE(BuildFixture(folder, &builder, source, &library));
    const auto& paragraphs = builder.GetLayout().paragraphs;
    const auto heading = std::find_if(paragraphs.begin(), paragraphs.end(), [](const builder::LaidParagraph& p) {
      return p.book == 3 && p.source && p.source->kind == builder::ParagKind::kHeading;
    });
    ASSERT_NE(heading, paragraphs.end());
    EXPECT_TRUE(heading->opensPage);
    EXPECT_EQ(heading->page, 1);
    EXPECT_FALSE((heading + 1)->opensPage);
    std::filesystem::remove_all(folder);
  }
}

// Every contents entry below a book's title leads to the page that holds
// its heading, and its heading is not the last paragraph there: a jump to
// it shows the page it names, the heading over its text.
TEST(Headings, EveryContentsEntryOfTheSampleLibraryLeadsToThePageItsHeadingOpens) {
  KxTavlInfo info(std::string(TAVELON_LIBRARY_DIR) + "/");
  ASSERT_TRUE(info.IsUsable()) << info.LoadError();
  const std::string nodes = ReadAll(DataFile(TAVELON_LIBRARY_DIR, kFileContentsNodes)),
                    texts = ReadAll(DataFile(TAVELON_LIBRARY_DIR, kFileContentsTexts));
  ASSERT_EQ(nodes.size() % foundation::ContentsNodeRecord::Size, 0u);
  const auto field = [&](std::uint32_t node, std::size_t at) {
    return platform::GetU24(U8(nodes, (node - 1) * foundation::ContentsNodeRecord::Size + at));
  };
  int headings = 0;
  for (std::uint32_t root = 1; root != 0; root = field(root, 3)) {
    // The entries below the root, depth first.
    std::vector<std::uint32_t> stack;
    if (field(root, 6)) stack.push_back(field(root, 6));
    while (!stack.empty()) {
      const std::uint32_t node = stack.back();
      stack.pop_back();
      if (field(node, 3)) stack.push_back(field(node, 3));
      if (field(node, 6)) stack.push_back(field(node, 6));
      const std::uint32_t text = field(node, 0);
      ASSERT_LE(text + 2u, texts.size());
      const std::size_t data = text + 2u + platform::GetU16(U8(texts, text));
      ASSERT_LE(data + foundation::ContentsEntryData::Size, texts.size());
      const foundation::ContentsEntryData entry = foundation::ContentsEntryData::Unpack(U8(texts, data));
      const auto parag = static_cast<std::int32_t>(static_cast<std::uint32_t>(entry.parag));
      int book = 0, section = 0, page = 0;
      ASSERT_TRUE(info.GetParagAddress(parag, &book, &section, &page));
      const std::string where = "book " + std::to_string(book) + ", volume " + std::to_string(section + 1) + ", page " +
                                std::to_string(page + 1) + ", paragraph " + std::to_string(parag);
      EXPECT_EQ(entry.book, book) << where;
      EXPECT_EQ(entry.section, section) << where;
      EXPECT_EQ(entry.page, page) << where;
      EXPECT_LT(parag, info.GetPageLastParag(book, section, page)) << where << " ends its page with a heading";
      ++headings;
    }
  }
  EXPECT_GT(headings, 300);
}

}  // namespace
}  // namespace data::test
