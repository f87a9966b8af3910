// Text flowing beside a figure (a help picture at the start of a paragraph,
// or inside its first line): every word is laid out whole, in order, inside
// the line; a line beside the figure starts past it and, justified, fills
// the room it leaves; lines below it have the full width again; a first
// word that has no room beside the figure goes below it rather than past
// the line's end; and a word that runs into the figure moves past it whole.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/kximage.h"
#include "view/layoutdump.h"
#include "viewtestsupport.h"

namespace {

// Text resumes this far past a figure.
constexpr int kFigureGap = 3;

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

struct Flow {
  const char* what;
  bool english;
  int figureWidth;  // what the view shows; the bitmap is twice as wide (its mask)
  int figureHeight;
  const char* body;  // Persian in UTF-8, or English
};

class FigureFlow : public ::testing::TestWithParam<Flow> {};

TEST_P(FigureFlow, EveryWordStandsInsideTheLineAndBesideOrBelowTheFigure) {
  const Flow& f = GetParam();
  const std::string body = f.english ? std::string(f.body) : viewtest::ScreenText(f.body);
  ASSERT_EQ(body.find('\\'), std::string::npos);
  // Justified, in the paragraph's language, the figure at the pen first.
  const std::string text = std::string(f.english ? "\\G\\002" : "") + "\\F\\B\\000\\000\\000\\000\\000" + body;
  viewtest::TextView view({text}, 300, 600);
  KxImage figure;
  figure.Data()->width = 2 * f.figureWidth;
  figure.Data()->height = f.figureHeight;
  view.core.AddBitmap(&figure);
  view.LayoutAll();
  const KxVDataManager& data = view.Data();
  ASSERT_EQ(data.ParagInfos().size(), 1u);
  const int lineWidth = 300 - data.ParagInfos()[0].rightMargin - data.ParagInfos()[0].leftMargin;
  SCOPED_TRACE(view::DumpLayout(data));

  std::string laidOut;
  bool textBelow = false;
  for (int i = 0; i < data.GetLineCount(); ++i) {
    const KxLineInfo& line = data.GetLineInfo(i);
    SCOPED_TRACE("line " + std::to_string(i));
    const bool beside = line.top < f.figureHeight;
    int first = -1, last = -1;
    for (int k = 0; k < line.count; ++k) {
      const KxGlyphEntry& g = line.Entry(k);
      laidOut.push_back(static_cast<char>(g.character));
      if (g.character == ' ') continue;
      if (first < 0) first = k;
      last = k;
      const int end = line.Entry(k + 1).x;
      EXPECT_GE(g.x, 0) << "entry " << k;
      EXPECT_LE(end, lineWidth) << "entry " << k << " ends past the line";
      if (beside) {
        EXPECT_GE(g.x, f.figureWidth + kFigureGap) << "entry " << k << " stands on the figure";
      }
    }
    if (first < 0) {
      EXPECT_TRUE(beside) << "a line below the figure holds no word";
      continue;
    }
    if (!beside) {
      EXPECT_EQ(line.Entry(first).x, 0) << "a line below the figure has the full width";
      textBelow = true;
    } else {
      EXPECT_EQ(line.Entry(first).x, f.figureWidth + kFigureGap);
    }
    // Every line of two words or more but the last is justified to the
    // line's end (one English word has no gap to widen).
    bool gap = false;
    for (int k = first; k < last; ++k) gap = gap || line.Entry(k).character == ' ';
    if (gap && i + 1 < data.GetLineCount()) {
      EXPECT_EQ(line.Entry(last + 1).x, lineWidth);
    }
  }
  laidOut.push_back(' ');
  EXPECT_EQ(Words(laidOut), Words(body));
  EXPECT_TRUE(textBelow) << "the text goes on below the figure";
}

// Three lines of 30 (Persian) or 24 (English) pixels stand beside a figure
// 70 high; a figure as wide as the line leaves no room beside it.
INSTANTIATE_TEST_SUITE_P(
    , FigureFlow,
    ::testing::Values(
        Flow{"PersianBesideAFigure", false, 100, 70,
             "دانش چراغ است و خرد راه است و کتاب سخن میگوید و دانش چراغ راه است و خرد کتاب است و سخن "
             "دانش چراغ است و خرد راه است و کتاب سخن میگوید"},
        Flow{"PersianWithALongWordBesideTheFigure", false, 190, 70,
             "دانش چراغ است و کتابها سخن میگویند و خرد راه است و دانش چراغ راه است و خرد کتاب است"},
        Flow{"PersianWithNoRoomBesideTheFigure", false, 260, 70,
             "دانش چراغ است و خرد راه است و کتاب سخن میگوید و دانش چراغ راه است"},
        Flow{"EnglishBesideAFigure", true, 100, 70,
             "The lamp of the mind shows the way, and a book speaks to the one who reads it with care and "
             "patience; the way is long and the lamp is small, but the book keeps its word."},
        Flow{"EnglishWithALongWordBesideTheFigure", true, 170, 70,
             "The lamp of knowledge shows the way, and a book speaks to the one who reads it with care and "
             "patience; the way is long and the lamp is small."},
        Flow{"EnglishWithNoRoomBesideTheFigure", true, 260, 70,
             "The lamp of the mind shows the way, and a book speaks to the one who reads it."}),
    [](const ::testing::TestParamInfo<Flow>& param) { return std::string(param.param.what); });

struct Inside {
  const char* what;
  bool english;
  const char* lead;  // the text before the figure, on the first line
  const char* body;
};

class FigureInsideALine : public ::testing::TestWithParam<Inside> {};

TEST_P(FigureInsideALine, WordsBelowItFlowAroundItWhole) {
  const Inside& f = GetParam();
  const auto text = [&](const char* part) { return f.english ? std::string(part) : viewtest::ScreenText(part); };
  const std::string lead = text(f.lead), body = text(f.body);
  ASSERT_EQ((lead + body).find('\\'), std::string::npos);
  constexpr int kWidth = 60, kHeight = 70;
  viewtest::TextView view(
      {std::string(f.english ? "\\G\\002" : "") + "\\F" + lead + "\\B\\000\\000\\000\\000\\000" + body}, 300, 600);
  KxImage figure;
  figure.Data()->width = 2 * kWidth;
  figure.Data()->height = kHeight;
  view.core.AddBitmap(&figure);
  view.LayoutAll();
  const KxVDataManager& data = view.Data();
  const int lineWidth = 300 - data.ParagInfos()[0].rightMargin - data.ParagInfos()[0].leftMargin;
  SCOPED_TRACE(view::DumpLayout(data));
  // The first line's character after the figure stands past it; the entry
  // it left spans the figure from the pen.
  const KxLineInfo& first = data.GetLineInfo(0);
  int pushed = 1;
  while (pushed < first.count && !(first.Entry(pushed).flags & KxGlyphEntry::kGap)) ++pushed;
  ASSERT_LT(pushed, first.count);
  const int left = first.Entry(pushed - 1).x, right = first.Entry(pushed).x;
  ASSERT_EQ(right - left, kWidth + kFigureGap);
  std::string laidOut;
  int besideLines = 0;
  for (int i = 0; i < data.GetLineCount(); ++i) {
    const KxLineInfo& line = data.GetLineInfo(i);
    SCOPED_TRACE("line " + std::to_string(i));
    const bool beside = line.top < kHeight;
    besideLines += beside && i > 0;
    for (int k = 0; k < line.count; ++k) {
      const KxGlyphEntry& g = line.Entry(k);
      laidOut.push_back(static_cast<char>(g.character));
      if (g.character == ' ') continue;
      const int end = line.Entry(k + 1).x;
      EXPECT_GE(g.x, 0) << "entry " << k;
      EXPECT_LE(end, lineWidth) << "entry " << k << " ends past the line";
      if (beside) {
        EXPECT_TRUE(end <= left || g.x >= right) << "entry " << k << " stands on the figure";
      }
    }
  }
  laidOut.push_back(' ');
  EXPECT_EQ(Words(laidOut), Words(lead + " " + body));
  EXPECT_GE(besideLines, 2) << "lines below the first flow beside the figure";
}

INSTANTIATE_TEST_SUITE_P(
    , FigureInsideALine,
    ::testing::Values(Inside{"Persian", false, "دانش چراغ ",
                             "خرد راه است و کتاب سخن میگوید و دانش چراغ راه است و خرد کتاب است و سخن دانش "
                             "چراغ است و خرد راه است و کتاب سخن میگوید"},
                      Inside{"English", true, "Words in ",
                             "blue are links. A link to a topic shows that topic here; a link to a short explanation "
                             "opens it in a small box beside the text."}),
    [](const ::testing::TestParamInfo<Inside>& param) { return std::string(param.param.what); });

}  // namespace
