// The radio group: cells of a mirrored grid, clicks, cycling, the switch
// animation through every frame, and no news when nothing changes.
#include <gtest/gtest.h>

#include "foundation/kxanimimage.h"
#include "platform/input.h"
#include "toolkit/kxradiobtn.h"
#include "toolkit/tabradiobtn.h"
#include "toolkitfixture.h"

using namespace platform;
using toolkittest::Recorder;
using toolkittest::ToolkitTest;

namespace {

// A strip of `frames` frames of 90 x 30, frame n in colour n.
COLORREF FrameColor(int n) { return RGB(40 * n, 255 - 40 * n, 100); }

// Each frame is one flat colour, so a single screen pixel is enough to tell which frame is shown.
std::unique_ptr<KxBmp> Strip(int frames) {
  Dib dib = *Dib::Create(90 * frames, 30, 24);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 90 * frames; ++x) {
      const COLORREF c = FrameColor(x / 90);
      std::uint8_t* p = dib.RowFromTop(y) + x * 3;
      // A 24-bit DIB stores its pixels as blue, green, red, the reverse of the order in RGB().
      p[0] = static_cast<std::uint8_t>(GetBValue(c));
      p[1] = static_cast<std::uint8_t>(GetGValue(c));
      p[2] = static_cast<std::uint8_t>(GetRValue(c));
    }
  // The strip goes through the bytes of a BMP file in memory, so no picture file is needed on
  // disk.
  auto bmp = std::make_unique<KxBmp>();
  bmp->LoadFromMemory(dib.ToBmpFile());
  return bmp;
}

}  // namespace

class RadioTest : public ToolkitTest {
 protected:
  // The base class sets up first. The listener is a member and so outlives the items, which are
  // locals of the tests.
  void SetUp() override {
    ToolkitTest::SetUp();
    listener.Make();
  }
  // The item covers 90 x 30 at (100, 100), the size of one frame. It gets the image as a raw
  // pointer, so the tests declare strip and frames before the item, and they are destroyed after
  // it.
  std::unique_ptr<toolkit::TabRadioBtn> Group(KxImage* image, int options, int rows, int columns) {
    auto item = std::make_unique<toolkit::TabRadioBtn>(bank.get(), 100, 100, 190, 130, image, image, options, rows,
                                                       columns, -1, 1, nullptr);
    item->AddListener(&listener);
    return item;
  }
  COLORREF Shown() { return Screen::Get().PixelAt(150, 115); }

  Recorder listener;
};

TEST_F(RadioTest, AMirroredGridPutsTheFirstOptionAtTheRight) {
  auto strip = Strip(3);
  KxAnimImage frames(strip.get(), 90, 30, 3, 3);
  auto item = Group(&frames, 3, 1, 3);
  item->SetMirrored(true);
  item->Create(&host);
  PumpUntilIdle();
  auto* group = dynamic_cast<KxRadioBtn*>(item->GetWindow());
  ASSERT_NE(group, nullptr);
  // Mirrored, option 0 has the last of three 30-wide cells, 60 to 90. The rectangle expected for
  // it is shifted 3 right and 1 up.
  EXPECT_EQ(group->GetOptionRect(0), (RECT{63, -1, 93, 29}));
  EXPECT_EQ(group->GetOptionRect(2), (RECT{3, -1, 33, 29}));
  EXPECT_EQ(group->Selected(), 0);
  struct Case {
    // The clicks at 185 and 189 hit the option already selected, as does the last one. Offset 0
    // lies left of option 2's rectangle, which starts at 3, and still selects it, so clicks go by
    // the cell and not by that rectangle.
    int x, option;
  } cases[] = {{100 + 85, 0}, {100 + 89, 0}, {100 + 45, 1}, {100 + 5, 2}, {100, 2}};
  for (const Case& c : cases) {
    InjectClick({c.x, 110});
    PumpUntilIdle();
    EXPECT_EQ(group->Selected(), c.option) << c.x;
    EXPECT_EQ(item->GetSelected(), c.option) << c.x;
    EXPECT_EQ(Shown(), FrameColor(c.option)) << c.x;
  }
  // The notification's code is 0, so the list serves as a count: five clicks, but only 0 to 1 and
  // 1 to 2 change anything.
  EXPECT_EQ(listener.Events(WM_RADIO_NOTIFY), (std::vector<int>{0, 0})) << "only the two changes are told";
  EXPECT_EQ(listener.log[0].lParam, reinterpret_cast<LPARAM>(item.get()));
  item->Destroy();
}

TEST_F(RadioTest, CyclingWrapsFromTheLastOptionToTheFirst) {
  auto strip = Strip(3);
  KxAnimImage frames(strip.get(), 90, 30, 3, 3);
  auto item = Group(&frames, 3, 1, 3);
  item->SetCycleOnClick(true);
  // Starting on the last option makes the first click the wrap. The click point stays the same
  // throughout, so the options seen cannot come from the cell hit.
  item->Select(2);
  item->Create(&host);
  auto* group = dynamic_cast<KxRadioBtn*>(item->GetWindow());
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    InjectClick({105, 110});
    PumpUntilIdle();
    seen.push_back(group->Selected());
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
  item->Destroy();
}

TEST_F(RadioTest, TheSwitchPlaysEveryFrameAndEndsOnTheLast) {
  auto strip = Strip(5);
  KxAnimImage frames(strip.get(), 90, 30, 5, 5);
  // Two options share one cell and five frames here: option 0 rests on frame 0 and option 1 on
  // frame 4.
  auto item = Group(&frames, 2, 1, 1);
  item->SetCycleOnClick(true);
  item->SetSwitchMode(true);
  item->Create(&host);
  auto* group = dynamic_cast<KxRadioBtn*>(item->GetWindow());
  PumpUntilIdle();
  EXPECT_EQ(Shown(), FrameColor(0));
  // Steps the test clock by 40 ms, one frame, and notes the colour after each step. The colour is
  // noted before IsAnimating is asked, or the last frame would be missing from the list.
  auto play = [&] {
    std::vector<COLORREF> shown;
    while (true) {
      AdvanceClock(40);
      PumpUntilIdle();
      shown.push_back(Shown());
      if (!group->IsAnimating()) break;
      // Ends the loop after 21 steps should the animation never stop, so that the test fails
      // instead of hanging.
      if (shown.size() > 20) break;
    }
    return shown;
  };
  InjectClick({150, 115});
  PumpUntilIdle();
  EXPECT_EQ(group->Selected(), 1);
  // The first step still shows the starting frame, so five frames take five steps. Going back to
  // option 0 plays the same frames in reverse.
  EXPECT_EQ(play(), (std::vector<COLORREF>{FrameColor(0), FrameColor(1), FrameColor(2), FrameColor(3), FrameColor(4)}));
  InjectClick({150, 115});
  PumpUntilIdle();
  EXPECT_EQ(group->Selected(), 0);
  EXPECT_EQ(play(), (std::vector<COLORREF>{FrameColor(4), FrameColor(3), FrameColor(2), FrameColor(1), FrameColor(0)}));
  item->Destroy();
  // Shown again on option 1, the switch starts on its last frame.
  item->Select(1);
  item->Create(&host);
  PumpUntilIdle();
  EXPECT_EQ(Shown(), FrameColor(4));
  item->Destroy();
}
