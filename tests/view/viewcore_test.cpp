// The view's setters without a window, and what they ask of the window
// once there is one.
#include <gtest/gtest.h>

#include "foundation/kximage.h"
#include "support/scratchfolder.h"
#include "view/viewhost.h"
#include "viewtestsupport.h"

namespace {

// Writes each request down as a string, in order and with its flags, so a test can compare the
// whole sequence at once and notice a missing, extra or misplaced call.
struct RecordingHost : view::ViewHost {
  std::vector<std::string> calls;
  void Refresh(bool erase) override { calls.push_back(erase ? "refresh erase" : "refresh"); }
  void Repaint() override { calls.push_back("repaint"); }
  void UpdateTextArea() override { calls.push_back("text area"); }
  void SourceChanged(bool goToTop, bool reset) override {
    calls.push_back(std::string("source") + (goToTop ? " top" : "") + (reset ? " reset" : ""));
  }
  void ResolveMarkLines(int typeMask) override { calls.push_back("resolve " + std::to_string(typeMask)); }
};

}  // namespace

TEST(ViewCore, WithoutAWindowSettersOnlyChangeTheSettings) {
  viewtest::TextView view({"a"});
  view.core.SetIndent(12);
  // The second argument is the left margin and, in the call below, the bottom one, as the
  // expectations on 4 and 6 show.
  EXPECT_TRUE(view.core.SetHorzMargins(3, 4));
  EXPECT_TRUE(view.core.SetVertMargins(5, 6));
  view.core.SetBorderStyle(2);
  EXPECT_EQ(view.core.State().GetIndent(), 12);
  EXPECT_EQ(view.core.State().GetLeftMargin(), 4);
  EXPECT_EQ(view.core.State().GetBottomMargin(), 6);
  EXPECT_EQ(view.core.GetBorderStyle(), 2);
  EXPECT_FALSE(view.core.HasWindow());
}

TEST(ViewCore, TheWindowLaysOutAgainWhenTextMovesAndRepaintsWhenColoursChange) {
  viewtest::TextView view({"a"});
  RecordingHost host;
  // Set only now, so the SetSource call in TextView's constructor is not in the record. The mark
  // and the highlight go straight into the data and ask nothing of the window either.
  view.core.SetHost(&host);
  view.Data().InsertBookmark(KxVPos(0, 0), 4);
  view.Data().AddHilit(KxVPos(0, 0), KxVPos(0, 1), foundation::kRed, 9);
  view.core.SetIndent(1);
  view.core.SetHorzMargins(1, 1);
  view.core.SetVertMargins(1, 1);
  view.core.SetBorderStyle(1);
  // No bookmark has id 5, so the call returns false and must leave no entry in the record.
  EXPECT_FALSE(view.core.RemoveBookmark(5));
  EXPECT_TRUE(view.core.RemoveBookmark(4));  // marks take room in their line
  EXPECT_TRUE(view.core.RemoveHilit(9));     // highlights only colour it
  view.core.SetPalette(7, KxPalette{});      // no such palette: still repainted
  view.core.SetAlignment(2);                 // the caller refreshes when it is done
  view.core.SetSource(nullptr, true, false);
  // In order: the indent gives one refresh, each pair of margins a refresh and a text area update,
  // the border a refresh that erases, the bookmark a refresh, the highlight and the palette a
  // repaint each, and the source its own call. SetAlignment adds nothing.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"refresh", "refresh", "text area", "refresh", "text area",
                                                  "refresh erase", "refresh", "repaint", "repaint", "source top"}));
  // A null source still notifies the window, but the core keeps the source it had.
  EXPECT_EQ(view.core.GetSource(), &view.source);
}

TEST(ViewCore, ANewSourceWithResetDropsEveryMark) {
  viewtest::TextView view({"a"});
  view.Data().InsertMark(KxVPos(0, 0), 1);
  view.Data().InsertAnnotMark(KxVPos(0, 0), 1);
  view.Data().AddHilit(KxVPos(0, 0), KxVPos(0, 1), foundation::kRed, 1);
  KxStrParag other;
  // Without reset the marks outlive the change of source; only the second call, with reset, clears
  // them.
  view.core.SetSource(&other, false, false);
  EXPECT_EQ(view.Data().Marks().size(), 1u);
  view.core.SetSource(&view.source, false, true);
  EXPECT_TRUE(view.Data().Marks().empty());
  EXPECT_TRUE(view.Data().AnnotMarks().empty());
  EXPECT_TRUE(view.Data().Hilits().empty());
}

TEST(ViewCore, MarksTravelWithTheViewsIdCounters) {
  testing_support::ScratchFolder folder;
  const std::string path = folder / "ViwFlg5.txt";
  viewtest::TextView view({"a"});
  // The counter is saved with the marks, and a core that loads the file must take it over, as
  // checked below.
  view.core.Counters()[0] = 6;
  view.Data().InsertMark(KxVPos(0, 0), 5);
  ASSERT_EQ(view.core.SaveMarks(0, path, view::kAllMarkTypes, false), view::MarksFileResult::kOk);
  viewtest::TextView other({"a"});
  RecordingHost host;
  other.core.SetHost(&host);
  ASSERT_EQ(other.core.LoadMarks(0, path, view::kMarkPlain, false), view::MarksFileResult::kOk);
  EXPECT_EQ(other.core.Counters()[0], 6);
  EXPECT_EQ(other.Data().Marks().size(), 1u);
  EXPECT_EQ(host.calls, std::vector<std::string>{"resolve 1"});
  // A missing file is reported by its result alone: the host is not asked to resolve lines again,
  // so its record stays at one call.
  EXPECT_EQ(other.core.LoadMarks(0, folder / "none.txt", view::kMarkPlain, false), view::MarksFileResult::kMissing);
  EXPECT_EQ(host.calls.size(), 1u);
}

TEST(ViewCore, MarkImagesGiveMarksTheirRoom) {
  viewtest::TextView view({"ab"});
  view.Data().InsertMark(KxVPos(0, 1), 1);
  view.LayoutAll();
  // Measured with the mark already in place but no image, so any later difference comes from the
  // image alone.
  const int plain = view.Data().GetLineInfo(0).Entry(1).x;
  KxImage image;
  image.Data()->width = 18;
  view.core.SetMarkImage(&image);
  view.LayoutAll();
  // The character after the mark moves by half the image's width: 18 / 2 = 9.
  EXPECT_EQ(view.Data().GetLineInfo(0).Entry(1).x, plain + 9);
  view.core.SetMarkImage(nullptr);
  // There is no host here to ask for a new layout, so the test has to lay out again after each
  // change of image.
  view.LayoutAll();
  EXPECT_EQ(view.Data().GetLineInfo(0).Entry(1).x, plain);
}
