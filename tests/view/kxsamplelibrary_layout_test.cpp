// Every paragraph of the sample library (books, dictionary meanings, help in
// the three languages) laid out at three widths, with the tables a book
// view sets up: no development report, and lines that hold together.
#include <gtest/gtest.h>

#include <memory>

#include "data/kxbookparag.h"
#include "data/kxdicparag.h"
#include "data/tavlformat.h"
#include "data/kxtavlinfo.h"
#include "foundation/datafilename.h"
#include "foundation/kxbmp.h"
#include "foundation/kxviewparag.h"
#include "support/reportlog.h"
#include "view/booktables.h"
#include "viewtestsupport.h"

namespace {

// Lays every paragraph of `source` out at `width`, counting them into `total`;
// `bitmaps` are the view's figures, as the window that shows the text adds
// them.
void LayOutEvery(KxParagraph& source, const std::string& what, int width, int& total,
                 const std::vector<std::unique_ptr<KxBmp>>& bitmaps = {}) {
  view::ViewCore core(&viewtest::LibraryFonts());
  ASSERT_TRUE(SetUpBookTables(core));
  for (const auto& bitmap : bitmaps) core.AddBitmap(bitmap.get());
  core.SetSource(&source, true, true);
  core.State().SetSize(width, 600);
  for (int p = 0; p < source.GetParagCount(); ++p) {
    SCOPED_TRACE(what + " paragraph " + std::to_string(p) + " at width " + std::to_string(width));
    const std::string text(source.GetParagText(p));
    testing_support::ReportLog log;
    core.Data().ClearLines();
    core.Engine().MeasureParagraph(p);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    const KxVDataManager& data = core.Data();
    ASSERT_GT(data.GetLineCount(), 0);
    int top = 0, end = -1;
    for (int i = 0; i < data.GetLineCount(); ++i) {
      const KxLineInfo& line = data.GetLineInfo(i);
      ASSERT_EQ(line.lineNo, i);
      ASSERT_EQ(line.top, top);
      ASSERT_GT(line.textEnd, end) << "line " << i << " takes no text";
      ASSERT_LT(line.count, view::LayoutEngine::kGlyphCapacity);
      ASSERT_EQ(line.glyphs.size(), static_cast<std::size_t>(line.count) + 1);
      ASSERT_GT(line.height, 0);
      top += line.height;
      end = line.textEnd;
    }
    EXPECT_EQ(static_cast<std::size_t>(end), text.size());
    EXPECT_TRUE(core.Engine().GroupStack().IsEmpty());
    ++total;
  }
}

}  // namespace

// A narrow column, a dialog's text and a wide window.
class SampleLibraryLayout : public ::testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Widths, SampleLibraryLayout, ::testing::Values(180, 520, 1000));

TEST_P(SampleLibraryLayout, EveryBookParagraph) {
  KxTavlInfo info(std::string(TAVELON_LIBRARY_DIR) + "/");
  ASSERT_TRUE(info.IsUsable()) << info.LoadError();
  KxBookParag book(&info);
  int total = 0;
  for (int16_t b = 0; b < 75; ++b) {
    book.SetBook(b);
    LayOutEvery(book, "book " + std::to_string(b), GetParam(), total);
  }
  EXPECT_EQ(total, info.GetParagCount());
}

TEST_P(SampleLibraryLayout, EveryDictionaryMeaningAndHelpText) {
  const std::string data = std::string(TAVELON_LIBRARY_DIR) + "/DATA/";
  constexpr int kDictionaryMeanings = 36;
  KxDicParag meanings(data + foundation::DataFileLeaf(kDictionaryMeanings));
  ASSERT_TRUE(meanings.IsOk());
  ASSERT_TRUE(meanings.SetParagRange(0, meanings.GetFileParagCount()));
  int total = 0;
  LayOutEvery(meanings, "meaning", GetParam(), total);
  EXPECT_GT(total, 0);
  // The help window's pictures: data files 100 to 115, 251 and 252.
  std::vector<std::unique_ptr<KxBmp>> pictures;
  for (int file = 100; file <= 252; file = file == 115 ? 251 : file + 1) {
    pictures.push_back(std::make_unique<KxBmp>((data + foundation::DataFileLeaf(file)).c_str(), 0, 0, true));
    ASSERT_GT(pictures.back()->GetWidth(), 0) << file;
  }
  for (int file : {data::kFileHelpFa, data::kFileHelpAr, data::kFileHelpEn}) {
    KxViewParag help(data + foundation::DataFileLeaf(file));
    ASSERT_FALSE(help.Failed());
    const int before = total;
    LayOutEvery(help, "help file " + std::to_string(file), GetParam(), total, pictures);
    EXPECT_GT(total, before);
  }
}
