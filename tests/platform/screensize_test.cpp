#include "platform/screensize.h"

#include <gtest/gtest.h>

namespace {

using platform::ScreenSize;

TEST(ScreenSize, LargestThatFitsTheDesktop) {
  struct Case {
    int w, h;
    ScreenSize expect;
  } cases[] = {{1920, 1080, {1280, 1024}}, {1280, 1024, {1280, 1024}}, {1279, 1024, {1152, 864}},
               {1366, 768, {1024, 768}},   {1024, 700, {800, 600}},    {640, 480, {800, 600}},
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

}  // namespace
