#include "platform/screensize.h"

#include <gtest/gtest.h>

#include "platform/screen.h"

namespace {

using platform::ScreenSize;

// A desktop narrower than 800 gets a screen of its own size (the program
// refuses to run there, on a screen the desktop shows whole); only the
// width decides, as the refusal does.
TEST(ScreenSize, LargestThatFitsTheDesktop) {
  struct Case {
    int w, h;
    ScreenSize expect;
  } cases[] = {{1920, 1080, {1280, 1024}}, {1280, 1024, {1280, 1024}}, {1279, 1024, {1152, 864}},
               {1366, 768, {1024, 768}},   {1024, 700, {800, 600}},    {640, 480, {640, 480}},
               {799, 600, {799, 600}},     {800, 600, {800, 600}},     {800, 480, {800, 600}},
               {1152, 900, {1152, 864}},   {0, 0, {800, 600}}};
  for (const Case& c : cases) EXPECT_EQ(platform::ChooseScreenSize(c.w, c.h), c.expect) << c.w << "x" << c.h;
}

TEST(ScreenSize, OnlyTheFourSizesParse) {
  ScreenSize s;
  EXPECT_TRUE(platform::ParseScreenSize("1024x768", s));
  EXPECT_EQ(s, (ScreenSize{1024, 768}));
  for (const char* bad : {"1000x700", "1024x", "x768", "1024x768x", "abc", "", "1024X768", "-800x600"})
    EXPECT_FALSE(platform::ParseScreenSize(bad, s)) << bad;
}

TEST(ScreenSize, TheVirtualScreenTakesANarrowDesktopsSizeButNoneOtherOutsideTheFour) {
  EXPECT_TRUE(platform::Screen::Get().SetSize(640, 480));
  EXPECT_EQ(platform::Screen::Get().Size().cx, 640);
  EXPECT_TRUE(platform::Screen::Get().SetSize(799, 600));
  EXPECT_FALSE(platform::Screen::Get().SetSize(1000, 700));
  EXPECT_FALSE(platform::Screen::Get().SetSize(0, 480));
  EXPECT_TRUE(platform::Screen::Get().SetSize(1024, 768));
}

}  // namespace
