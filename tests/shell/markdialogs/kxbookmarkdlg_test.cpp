// The bookmark dialog's texts for the notes and the printer, over a store of
// the test's own beside the program's: no window is needed for them.
#include "shell/markdialogs/kxbookmarkdlg.h"

#include <gtest/gtest.h>

#include <fstream>

#include "convert/kxconvrt.h"
#include "marks/bookmarkstore.h"
#include "shell/kxtaveldlg.h"
#include "shell/kxtavelutil.h"
#include "shell/shellfixture.h"

namespace shell::test {
namespace {

class BookMarkDlgTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    MakeMain(foundation::Language::English);
    Run({[] {}});
  }
  void Add(marks::BookMarkStore& store, const std::string& name, int book, int page, int id) {
    KxBookMarkData d;
    d.SetName(name);
    d.book = static_cast<std::int16_t>(book);
    d.page = static_cast<std::int16_t>(page);
    d.markId = id;
    store.SetWorking(d);
    store.AddCurrent();
  }
  std::string Path() const { return folder / "own.cdf"; }
};

int Count(const std::string& text, std::string_view what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

TEST_F(BookMarkDlgTest, PageTextIsTheIndexNameThenALineAnAddress) {
  platform::Profile profile;
  marks::BookMarkStore store(Path(), profile);
  KxBookMarkDlg dialog(*main->Bank(), store, main->Util(), nullptr, main->DataFiles());
  EXPECT_FALSE(dialog.GetPageText(0));
  EXPECT_FALSE(dialog.GetAllText(0));
  Add(store, "ab", 3, 4, 1);
  Add(store, "ab", 6, 0, 2);
  int selection = 1;
  EXPECT_EQ(dialog.GetExportKind(selection), kExportBookmarks);
  EXPECT_EQ(selection, 0);
  const auto page = dialog.GetPageText(0);
  ASSERT_TRUE(page);
  EXPECT_EQ(Count(*page, "\r\n"), 3);
  EXPECT_EQ(page->substr(page->size() - 2), "\r\n");
}

// Copies and exports of many bookmarks are as long as their text, with no
// piece of a fixed size cutting them.
TEST_F(BookMarkDlgTest, LongExportsKeepEveryAddress) {
  const int n = 2000;
  {
    // One index of many bookmarks, written at once.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n) * KxBookMarkData::Size);
    for (int i = 0; i < n; ++i) {
      KxBookMarkData d;
      d.SetName("index");
      d.book = static_cast<std::int16_t>(i / 100);
      d.page = static_cast<std::int16_t>(i % 100);
      d.markId = i + 1;
      d.Pack(bytes.data() + static_cast<std::size_t>(i) * KxBookMarkData::Size);
    }
    std::ofstream(Path(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  platform::Profile profile;
  marks::BookMarkStore store(Path(), profile);
  KxBookMarkDlg dialog(*main->Bank(), store, main->Util(), nullptr, main->DataFiles());
  const auto page = dialog.GetPageText(0);
  ASSERT_TRUE(page);
  EXPECT_GT(page->size(), 11000u);
  EXPECT_EQ(Count(*page, "\r\n"), n + 1);
  const auto all = dialog.GetAllText(0);
  ASSERT_TRUE(all);
  EXPECT_GT(all->size(), 11000u);
  // The last address is there whole.
  EXPECT_NE(page->find(KxConverter::Program().Convert(store.FormatAddress(n - 1) + " \r\n", 46, 1, 0, 0)),
            std::string::npos);
  EXPECT_NE(all->find(KxConverter::Program().Convert(store.FormatAddress(n - 1) + "\\p}", 46, 1, 0, 0)),
            std::string::npos);
}

}  // namespace
}  // namespace shell::test
