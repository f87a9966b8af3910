// The settings reset: every section goes but "Path" and those below it,
// whatever their letter case.
#include "shellfixture.h"

namespace shell::test {
namespace {

using platform::AppProfile;

class ResetSettingsTest : public ShellTest {};

TEST_F(ResetSettingsTest, OnlyPathStays) {
  platform::Profile& profile = AppProfile();
  profile.WriteInt("Language", "Name", 1);
  profile.WriteInt("OptionDlg", "KeyBoard", 3);
  profile.WriteString("path", "Library", "kept");
  profile.WriteString("Path\\Old", "Library", "kept too");
  profile.WriteInt("TabMan", "Page", 2);
  profile.WriteString("HistFind\\MRUList", "a", "query");
  profile.WriteString("Pathway", "a", "not Path");
  MakeMain();
  std::vector<std::string> left;
  Run({[&] {
    main->ResetSettings();
    left = profile.Sections();
  }});
  EXPECT_EQ(left, (std::vector<std::string>{"path", "Path\\Old"}));
  EXPECT_EQ(profile.GetString("path", "Library", ""), "kept");
  EXPECT_EQ(profile.GetString("Path\\Old", "Library", ""), "kept too");
  // What the program writes afterwards stays, as at its end.
  main.reset();
  EXPECT_EQ(profile.GetInt("OptionDlg", "KeyBoard", -1), -1);
  EXPECT_EQ(profile.GetString("HistFind\\MRUList", "a", ""), "");
  EXPECT_EQ(profile.GetInt("Language", "Name", -1), 2);
  EXPECT_EQ(profile.GetString("path", "Library", ""), "kept");
}

}  // namespace
}  // namespace shell::test
