// The start-up check of the skins: every sheet of every screen of the
// program, in every language, damaged in each way a file gets damaged, is
// named; the galleries' sheets are no concern of the program's; and what the
// check lets through is what the screens' skins load.
#include "skins/sheetcheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "foundation/datafilename.h"
#include "foundation/kxbmp.h"
#include "platform/dib.h"
#include "skins/skinregistry.h"

namespace {

namespace fs = std::filesystem;
using skins::Skin;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A damaged copy of a file: the cases the check must refuse.
struct Damage {
  const char* what;
  std::function<std::string(const std::string&)> make;  // empty optional: missing
  bool missing = false;
};

const std::vector<Damage>& Damages() {
  static const std::vector<Damage> damages = {
      {"missing", nullptr, true},
      {"empty", [](const std::string&) { return std::string(); }},
      {"cut in its headers", [](const std::string& b) { return b.substr(0, 30); }},
      {"cut in its pixels", [](const std::string& b) { return b.substr(0, b.size() / 2); }},
      {"zeroed", [](const std::string& b) { return std::string(b.size(), '\0'); }},
      {"a smaller picture",
       [](const std::string&) {
         const auto dib = platform::Dib::Create(8, 8, 24);
         const auto bytes = dib->ToBmpFile();
         return std::string(bytes.begin(), bytes.end());
       }},
  };
  return damages;
}

class Scratch {
 public:
  Scratch() : path_(fs::temp_directory_path() / ("sheetcheck-" + std::to_string(::getpid()))) {
    fs::create_directories(path_);
  }
  ~Scratch() { fs::remove_all(path_); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = (path_ / name).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
  }

 private:
  fs::path path_;
};

// The sample library's files, with `number` replaced by `replacement`.
Skin::DataFileName With(int number, const std::string& replacement) {
  const Skin::DataFileName library = Skin::LibraryFiles(TAVELON_LIBRARY_DIR);
  return [=](int n) { return n == number ? replacement : library(n); };
}

// Every data file of the program's screens, and of the galleries.
std::set<int> SheetFiles(bool program) {
  std::set<int> files;
  for (const skins::Table* table : skins::AllTables())
    if (skins::IsProgramScreen(*table) == program)
      for (const skins::Sheet& sheet : table->sheets)
        for (int number : sheet.dataFile) files.insert(number);
  return files;
}

}  // namespace

TEST(SheetCheck, TheSampleLibraryPasses) {
  EXPECT_EQ(skins::CheckProgramSheets(Skin::LibraryFiles(TAVELON_LIBRARY_DIR)), "");
}

TEST(SheetCheck, EverySheetOfEveryScreenDamagedInAnyWayIsNamed) {
  const std::set<int> files = SheetFiles(true);
  // The sheets the screens lay out past the first: the search page's wide
  // one, the book chooser's, in English and in Persian.
  for (int number : {22, 159, 160, 161, 15, 18, 21}) EXPECT_TRUE(files.count(number)) << number;
  Scratch scratch;
  for (int number : files) {
    const std::string leaf = foundation::DataFileLeaf(number);
    const std::string real = ReadFile(std::string(TAVELON_LIBRARY_DIR) + "/DATA/" + leaf);
    ASSERT_FALSE(real.empty()) << leaf;
    for (const Damage& damage : Damages()) {
      const std::string path =
          damage.missing ? scratch.Write("placeholder", "") + ".gone" : scratch.Write("damaged.bmp", damage.make(real));
      const std::string fault = skins::CheckProgramSheets(With(number, path));
      EXPECT_EQ(fault.rfind(leaf + " of ", 0), 0u) << leaf << " " << damage.what << ": " << fault;
    }
  }
}

TEST(SheetCheck, TheGalleriesSheetsAreNotTheProgramsConcern) {
  const std::set<int> galleries = SheetFiles(false);
  ASSERT_FALSE(galleries.empty());
  for (int number : galleries) {
    EXPECT_EQ(skins::CheckProgramSheets(With(number, "/nonexistent/gallery.bmp")), "") << number;
  }
}

// What the check reads of a file (its length and headers) refuses exactly
// what loading the whole file refuses.
TEST(SheetCheck, TheHeadersSayWhatALoadWouldSay) {
  const std::string real = ReadFile(std::string(TAVELON_LIBRARY_DIR) + "/DATA/" + foundation::DataFileLeaf(22));
  ASSERT_GT(real.size(), 100u);
  std::vector<std::string> cases = {real, real.substr(0, 54), real.substr(0, real.size() - 1), real + "tail"};
  for (std::size_t at : {0, 1, 10, 14, 18, 22, 26, 28, 30, 46}) {
    std::string bad = real;
    bad[at] = static_cast<char>(bad[at] ^ 0x5A);
    cases.push_back(bad);
  }
  Scratch scratch;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string path = scratch.Write("case.bmp", cases[i]);
    KxBmp whole;
    int width = 0, height = 0;
    std::string error;
    const bool probed = KxBmp::Probe(path, width, height, error);
    EXPECT_EQ(probed, whole.Load(path.c_str())) << "case " << i << ": " << error;
    if (probed) {
      EXPECT_EQ(width, whole.GetWidth()) << "case " << i;
      EXPECT_EQ(height, whole.GetHeight()) << "case " << i;
    }
  }
}
