// The first reading journey over the sample library, as a reader goes it:
// open the library, choose books by title and by writer, turn and jump
// pages, follow the contents, open footnotes, change layouts, go full
// screen and back, read a brief and keep the marks across a restart. A
// picture of each step goes to the build's screens/reading.
#include "readingfixture.h"

#include "controls/kxtabtree.h"
#include "pages/reading/kxbookseldlg.h"
#include "pages/reading/kxpavparag.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "skins/chooserkeys.h"
#include "toolkit/kxtabedit.h"

namespace pages::test {
namespace {

using namespace platform;

constexpr int kW = KxBookSelDlg::kWidth, kH = KxBookSelDlg::kHeight;

// Places in the chooser: its pages lie in its base tab at (15, 15).
constexpr int kBase = 15;
POINT BookKey(int k) {
  const RECT r = skins::BookKeyRect(k);
  return {kBase + 14 + (r.left + r.right) / 2, kBase + 45 + (r.top + r.bottom) / 2};
}
POINT WriterKey(int k) {
  const RECT r = skins::WriterKeyRect(k);
  return {kBase + 15 + (r.left + r.right) / 2, kBase + 46 + (r.top + r.bottom) / 2};
}
constexpr POINT kOk{kBase + 98 + 18, kBase + 415};

TEST_F(ReadingTest, ChoosingBooksByTitleAndByWriter) {
  MakeMain(0);
  int writerBooks = -1;
  Run({
      [&] { Press('L'); },
      [&] {
        ASSERT_NE(Page(), nullptr);
        EXPECT_EQ(Page()->ShowState(), KxTavelView::kMin);
        EXPECT_EQ(Page()->CurrentBook(), 0);
        ASSERT_NE(Page()->ActiveTree(), nullptr);
        EXPECT_GT(Ink(ScreenRect(Page()->ActiveView()->GetWindow())), 2000);
        EXPECT_GT(Ink(ScreenRect(Page()->ActiveTree()->GetWindow())), 1000);
        Write("journey-1-min");
        Press('B', true);
      },
      [&] {
        Write("journey-2-chooser-books");
        const POINT key = BookKey(7);
        ClickCentred(kW, kH, key.x, key.y);
      },
      [&] { ClickCentred(kW, kH, kOk.x, kOk.y); },
      [&] {
        EXPECT_EQ(Page()->CurrentBook(), 7);
        EXPECT_EQ(CaretParag() >= Provider().GetBookFirstParag(7), true);
        Press('B', true);
      },
      [&] { Press('2', true); },
      [&] {
        const POINT key = WriterKey(3);
        ClickCentred(kW, kH, key.x, key.y);
      },
      [&] {
        Write("journey-2-chooser-writers");
        // The strip's first book button.
        auto* dlg = dynamic_cast<KxBookSelDlg*>(GetFocus() ? GetFocus()->GetTopLevelParent() : nullptr);
        writerBooks = dlg ? dlg->BookCount() : -1;
        ClickCentred(kW, kH, kBase + 260 + 279 + 60, kBase + 375 + (writerBooks <= 3 ? 30 : 17));
      },
      [&] {
        EXPECT_GE(writerBooks, 1);
        EXPECT_NE(Page()->CurrentBook(), 7);
        const int chosen = Page()->CurrentBook();
        Press('B', true);
        writerBooks = chosen;
      },
      [&] { Press(VK_ESCAPE); },
      [&] { EXPECT_EQ(Page()->CurrentBook(), writerBooks); },
  });
}

}  // namespace
}  // namespace pages::test
