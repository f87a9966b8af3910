// The start-up check over a library whose skins are damaged: a sheet that
// only a later screen shows (the search page's wide sheet, the book
// chooser's) refuses the library at start with one message naming its file,
// in the interface language that would show it.
#include "shellfixture.h"

#include <filesystem>
#include <fstream>

namespace shell::test {
namespace {

class StartCheckTest : public ShellTest {
 protected:
  // A copy of the sample library (links to its files) in which data file
  // `number` is damaged: gone, or with `bytes` for content.
  std::string DamagedCopy(int number, const std::string* bytes) {
    const std::string copy = folder / ("copy" + std::to_string(++copies_));
    std::filesystem::create_directories(copy + "/DATA");
    for (const auto& file : std::filesystem::directory_iterator(std::string(TAVELON_LIBRARY_DIR) + "/DATA"))
      std::filesystem::create_symlink(file.path(), copy + "/DATA/" + file.path().filename().string());
    char leaf[16];
    std::snprintf(leaf, sizeof leaf, "Tvl%05d.cdf", number);
    std::filesystem::remove(copy + "/DATA/" + leaf);
    if (bytes) std::ofstream(copy + "/DATA/" + leaf, std::ios::binary) << *bytes;
    return copy;
  }

 private:
  int copies_ = 0;
};

TEST_F(StartCheckTest, ADamagedSheetOfALaterScreenRefusesTheLibraryAtStart) {
  const std::string cut(40, 'B');  // "BM" and not a whole header
  struct Case {
    int language, number;
  };
  const Case cases[] = {{2, 22}, {2, 159}, {2, 160}, {2, 161}, {0, 15}, {0, 18}, {0, 21}, {0, 22}};
  for (const Case& c : cases) {
    for (const std::string* bytes : {static_cast<const std::string*>(nullptr), &cut}) {
      SCOPED_TRACE("file " + std::to_string(c.number) + (bytes ? " cut" : " missing"));
      KxTavelDlg dialog({DamagedCopy(c.number, bytes), foundation::kAllLanguages[c.language]});
      char leaf[16];
      std::snprintf(leaf, sizeof leaf, "Tvl%05d.cdf", c.number);
      EXPECT_NE(dialog.StartError().find("skins"), std::string::npos) << dialog.StartError();
      EXPECT_NE(dialog.StartError().find(leaf), std::string::npos) << dialog.StartError();
    }
  }
}

}  // namespace
}  // namespace shell::test
