// What a typed name asks for before anything is looked up.
#include "edit/typedname.h"

#include <gtest/gtest.h>

using edit::FullPath;
using edit::SplitTypedName;

TEST(TypedNameTest, TheTableOfTypedNames) {
  struct Case {
    const char* typed;
    const char* full;
    const char* pattern;
  } cases[] = {
      {"notes.txt", "C:\\a\\b\\notes.txt", ""},
      {"*.txt", "", "*.txt"},
      {"c\\*.txt", "C:\\a\\b\\c", "*.txt"},
      {"..\\x.txt", "C:\\a\\x.txt", ""},
      {"..", "C:\\a\\", ""},
      {"C:", "C:\\", ""},
      {"C:x.txt", "C:\\x.txt", ""},
      {"D:\\data", "D:\\data", ""},
      {"x 10:30.txt", "C:\\a\\b\\x 10:30.txt", ""},  // only a letter and colon at the start are a drive
      {"/a/b", "C:\\a\\b", ""},
      {"sub/new.txt", "C:\\a\\b\\sub\\new.txt", ""},
      {"\\x.txt", "C:\\a\\b\\x.txt", ""},
  };
  for (const auto& c : cases) {
    const auto typed = SplitTypedName(c.typed, "C:\\a\\b\\");
    EXPECT_EQ(FullPath(typed), c.full) << c.typed;
    EXPECT_EQ(typed.pattern, c.pattern) << c.typed;
  }
  EXPECT_EQ(FullPath(SplitTypedName("..\\x", "C:\\")), "C:\\x") << "no climbing above a drive's root";
}
