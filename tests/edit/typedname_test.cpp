// What a typed name asks for before anything is looked up.
#include "edit/typedname.h"

#include <gtest/gtest.h>

#include "platform/filename.h"
#include "support/scratchfolder.h"

using edit::SplitTypedName;
using edit::TypedNative;

TEST(TypedNameTest, TheTableOfTypedNames) {
  testing_support::ScratchFolder root;
  root.Write("c/a/b/x", "");
  root.Write("d/data/x", "");
  const std::string c = root / "c", d = root / "d";
  platform::ClearDriveRoots();
  platform::SetDriveRoot('C', c);
  platform::SetDriveRoot('D', d);
  struct Case {
    const char* typed;
    std::string native;  // from the folder C:\a\b
    const char* pattern;
  } cases[] = {
      {"notes.txt", c + "/a/b/notes.txt", ""},
      {"*.txt", c + "/a/b/", "*.txt"},
      {"c/*.txt", c + "/a/b/c", "*.txt"},
      {"../x.txt", c + "/a/x.txt", ""},
      {"..", c + "/a/", ""},
      {"../../../../x", c + "/x", ""},  // no climbing above the drive's folder
      {"C:", c + "/", ""},
      {"c:\\", c + "/", ""},
      {"C:x.txt", c + "/x.txt", ""},
      {"D:/data", d + "/data", ""},
      {"x 10:30.txt", c + "/a/b/x 10:30.txt", ""},  // only a letter and colon at the start are a drive
      {"/a/b", c + "/a/b", ""},
      {"sub/new.txt", c + "/a/b/sub/new.txt", ""},
      {"./sub//new.txt", c + "/a/b/sub/new.txt", ""},
      // A backslash is a letter of a Linux name: nothing is cut there.
      {"a\\b", c + "/a/b/a\\b", ""},
      {"..\\..\\x.txt", c + "/a/b/..\\..\\x.txt", ""},
      {"\\x.txt", c + "/a/b/\\x.txt", ""},
      // ".." climbs only at the start; inside, the lookup refuses it.
      {"sub/../x", c + "/a/b/sub/../x", ""},
  };
  for (const auto& tc : cases) {
    const auto typed = SplitTypedName(tc.typed);
    EXPECT_EQ(TypedNative(typed, c + "/a/b/"), tc.native) << tc.typed;
    EXPECT_EQ(typed.pattern, tc.pattern) << tc.typed;
  }
  EXPECT_EQ(TypedNative(SplitTypedName("x.txt"), ""), "") << "a relative name at the desktop names nothing";
  EXPECT_EQ(TypedNative(SplitTypedName("Q:x.txt"), c + "/"), "") << "a drive that stands for nothing";
  platform::ClearDriveRoots();
}
