// The builder's figures of a library and the composition they measure: a
// book's own material is drawn in turn, commentary passages are checked
// against the base paragraph they are tied to.
#include "librarystatistic.h"

#include <gtest/gtest.h>

#include "sourcereader.h"

namespace builder {
namespace {

// Failures are recorded with EXPECT, since an ASSERT cannot return from a function with a result;
// after a bad source the caller still gets whatever was read. The name s.txt comes back in the
// places DescribeStatistic lists.
Library Read(const std::string& text) {
  Library library;
  SourceReader reader;
  EXPECT_TRUE(reader.ReadText("s.txt", text, &library)) << reader.Error();
  EXPECT_TRUE(reader.Finish(&library)) << reader.Error();
  return library;
}

TEST(LibraryStatistic, PlainTextAndSentences) {
  std::vector<std::string> notes;
  // The braces go and their words stay, a footnote leaves the text and gives its two halves to
  // notes, and [#190] vanishes.
  const std::string plain = PlainText("یک {q دو سه}[^نام | شرح نام] چهار.[#190] پنج؟ شش\nهفت / هشت", &notes);
  EXPECT_EQ(plain, "یک دو سه چهار. پنج؟ شش\nهفت / هشت");
  EXPECT_EQ(notes, (std::vector<std::string>{"نام", "شرح نام"}));
  // A line break ends a sentence just as a stop does, but a slash only parts words, so the last
  // line stays one sentence.
  EXPECT_EQ(Sentences(plain), (std::vector<std::string>{"یک دو سه چهار", "پنج", "شش", "هفت هشت"}));
  EXPECT_TRUE(Sentences("* * * . «»").empty());
}

TEST(LibraryStatistic, CountsSentencesFootnotesTitlesAndQuotingPassages) {
  const Library library = Read(R"(@author 0 الف
@book 29
@writer 0
@title متن
@short متن
@brief درباره متن.
@volume جلد اول
@heading 1 آغاز
دانش چراغ راه است[^چراغ: روشنایی.]. خرد نگهبان است.

دانش چراغ راه است. سخن کوتاه بهتر.

@book 7
@writer 0
@title شرح متن
@short شرح
@brief درباره متن.
@commentary-of 29
@volume جلد اول
@on 2
قوله «دانش چراغ ... است» یعنی دانش راه را روشن می‌کند.

@on 3
قوله «سخن دراز» در متن نیامده است.

@on 3
این بند هیچ سخنی از متن نمی‌آورد.
)");
  const LibraryStatistic st = MeasureLibrary(library);
  EXPECT_EQ(st.books, 2);
  // Two sentences in each base paragraph and one in each of three passages make 7; the heading and
  // the footnote add none. One sentence stands twice, which leaves 6 distinct.
  EXPECT_EQ(st.sentences, 7);
  EXPECT_EQ(st.distinct_sentences, 6);
  EXPECT_EQ(st.most_repeated, "دانش چراغ راه است");
  EXPECT_EQ(st.most_repeated_count, 2);
  EXPECT_EQ(st.footnote_lines, 1);
  EXPECT_EQ(st.distinct_titles, 2);
  EXPECT_EQ(st.distinct_briefs, 1);
  EXPECT_EQ(st.passages, 3);
  ASSERT_EQ(st.unquoting.size(), 2u);
  EXPECT_EQ(st.unquoting[0].line, 24);
  EXPECT_EQ(st.unquoting[1].line, 27);
  EXPECT_NE(DescribeStatistic(st).find("s.txt:24, s.txt:27"), std::string::npos);
  // Only the commentary: the base's sentences are not counted.
  EXPECT_EQ(MeasureLibrary(library, {7}).sentences, 3);
}

TEST(LibraryStatistic, ABooksOwnMaterialIsDrawnInTurnAndComposedPassagesAreUnlinked) {
  const Library library = Read(R"(@author 0 الف
@book 29
@title متن
@short متن
@volume جلد اول
یک.

@book 7
@title شرح
@short شرح
@commentary-of 29
@sentences
بند نخست.
بند دوم.
بند سوم.
بند چهارم.
@headings
سرفصل
@volume جلد اول
@compose 12 4 6 0
)");
  const LibraryStatistic st = MeasureLibrary(library, {7});
  EXPECT_EQ(st.distinct_sentences, 4);
  EXPECT_EQ(st.most_repeated_count, 3);  // 12 paragraphs from 4 entries: each exactly 3 times
  // Book 7 is a commentary, but its composed paragraphs have no @on, so there is nothing to check
  // against the base.
  EXPECT_EQ(st.passages, 0);
  const auto& paragraphs = library.books.at(7).volumes[0].paragraphs;
  ASSERT_EQ(paragraphs.size(), 14u);  // and two headings
  EXPECT_EQ(paragraphs[0].text, "سرفصل");
  // Drawing in turn also keeps neighbours apart where the list starts over, from the fourth entry
  // back to the first.
  for (std::size_t i = 1; i < paragraphs.size(); ++i) EXPECT_NE(paragraphs[i].text, paragraphs[i - 1].text);
}

}  // namespace
}  // namespace builder
