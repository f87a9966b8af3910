// Filtering in slices: a direct list runs every slice on its timer; the
// sample library's word list, filtered by a book mask in a pooled list,
// keeps the rows a brute-force filter keeps, handles keys between slices
// and, detached in the middle, goes on at the next attach. The list item's
// rows go back to it and to the profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <fstream>
#include <iterator>

#include "controls/kxlistbox.h"
#include "controlsfixture.h"
#include "data/kxwordslist.h"
#include "foundation/glyphcollation.h"
#include "foundation/datafilename.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/paint.h"
#include "platform/profile.h"
#include "toolkit/kxtablistbox.h"
#include "toolkit/kxtabscrollbar.h"

using namespace platform;
using controlstest::ControlsTest;
using controlstest::NumberedRows;
using controlstest::RowList;
using toolkittest::Recorder;

namespace {

std::string DataFile(int n) { return std::string(TAVELON_LIBRARY_DIR) + "/DATA/" + foundation::DataFileLeaf(n); }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::unique_ptr<KxWordsList> SampleWords() {
  return std::make_unique<KxWordsList>(DataFile(23), DataFile(24), DataFile(25), nullptr, data::CompareMode::Forward,
                                       glyph::CollationTable().data(), DataFile(26));
}

// The records whose book bits meet the mask, read from the masks file.
std::vector<int> BruteForce(const std::string& masks, const std::string& mask) {
  std::vector<int> kept;
  for (std::size_t r = 0; (r + 1) * 10 <= masks.size(); ++r)
    for (std::size_t b = 0; b < 10; ++b)
      if (static_cast<std::uint8_t>(masks[r * 10 + b]) & static_cast<std::uint8_t>(mask[b])) {
        kept.push_back(static_cast<int>(r));
        break;
      }
  return kept;
}

std::string BookMask(std::initializer_list<int> books) {
  std::string mask(10, '\0');
  for (int b : books) mask[static_cast<std::size_t>(b / 8)] |= static_cast<char>(1 << (b % 8));
  return mask;
}

class ListFilterTest : public ControlsTest {
 protected:
  // A list box over `rows`, ten rows high, its events recorded by the
  // listener; null when its window cannot be made.
  std::unique_ptr<KxListBox> ShowList(RowList& rows) {
    auto list = std::make_unique<KxListBox>(&rows, 1, nullptr, false, foundation::Language::English, 0, 84);
    if (!list->Create(0, {20, 20, 320, 220}, &host, 300)) return nullptr;
    list->MoveWindow(20, 20, 300, 10 * list->RowHeight(), true);
    listener.Make();
    list->AddInform(&listener, 0x7FFF);
    return list;
  }
  int Count(int event) const {
    const std::vector<int> e = listener.Events(WM_LIST_NOTIFY);
    return static_cast<int>(std::count(e.begin(), e.end(), event));
  }
  Recorder listener;
};

TEST_F(ListFilterTest, ADirectListRunsEverySlice) {
  RowList rows(NumberedRows(40));
  rows.perSlice = 3;
  auto shown = ShowList(rows);
  ASSERT_TRUE(shown);
  KxListBox& list = *shown;
  list.SetMask("1");
  EXPECT_EQ(Count(KxListBox::kFilterStarted), 1);
  EXPECT_TRUE(list.IsFiltering());
  for (int tick = 0; tick < 40 && list.IsFiltering(); ++tick) AdvanceClock(10);
  EXPECT_FALSE(list.IsFiltering());
  EXPECT_EQ(Count(KxListBox::kFilterDone), 1);
  EXPECT_EQ(Count(KxListBox::kFilterSlice), rows.slices - 1);
  // row 1 and rows 10 to 19, then 21 and 31
  EXPECT_EQ(list.RecordCount(), 13);
  // The rows each slice found show where the page had room.
  EXPECT_EQ(list.GetCount(), 10);
  EXPECT_EQ(rows.GetItemText(list.GetItemData(9)), "row 18");
}

// The first slice runs as soon as the mask is set has been handled, not at
// the filter timer's first tick (10 ms at the soonest), and each further
// slice as soon as the input and paints before it are done: whether the
// work takes one slice or many, the filter ends with the clock standing
// still. A tick that comes after the filter ended starts nothing and
// reports no second end.
TEST_F(ListFilterTest, SlicesFollowOneAnotherWithoutTheTimersWait) {
  for (const int perSlice : {100, 3}) {
    RowList rows(NumberedRows(40));
    rows.perSlice = perSlice;
    listener.log.clear();
    auto shown = ShowList(rows);
    ASSERT_TRUE(shown);
    KxListBox& list = *shown;
    list.SetMask("1");
    PumpUntilIdle();
    EXPECT_FALSE(list.IsFiltering()) << perSlice;
    EXPECT_EQ(list.FilterSlices(), (40 + perSlice - 1) / perSlice) << "the slices its work needs, " << perSlice;
    EXPECT_EQ(list.RecordCount(), 13) << perSlice;
    EXPECT_EQ(Count(KxListBox::kFilterDone), 1) << perSlice;
    list.PostMessage(WM_TIMER, KxListBox::kFilterTimer, 0);
    AdvanceClock(30);
    EXPECT_EQ(Count(KxListBox::kFilterDone), 1) << perSlice;
  }
}

// The tick that only ends a filter whose first slice did all its work
// comes ahead of the paints waiting (the page's repaint among them), so
// they show the list as the filter left it, once; a filter with work left
// lets the paints go before its next slice.
TEST_F(ListFilterTest, AFilterDoneInItsFirstSliceEndsBeforeThePaints) {
  struct Case {
    int perSlice;
    bool endsFirst;
  };
  for (const Case c : {Case{100, true}, Case{3, false}}) {
    RowList rows(NumberedRows(40));
    rows.perSlice = c.perSlice;
    listener.log.clear();
    auto shown = ShowList(rows);
    ASSERT_TRUE(shown);
    KxListBox& list = *shown;
    PumpUntilIdle();
    list.SetMask("1");
    host.InvalidateRect(nullptr, true);
    ASSERT_NE(FindWindowToPaint(), nullptr);
    PumpMessage();
    EXPECT_EQ(Count(KxListBox::kFilterDone), c.endsFirst ? 1 : 0) << c.perSlice;
    EXPECT_EQ(list.IsFiltering(), !c.endsFirst) << c.perSlice;
    EXPECT_NE(FindWindowToPaint(), nullptr) << "the paints still wait, " << c.perSlice;
    EXPECT_EQ(list.FilterSlices(), 1) << c.perSlice;
    PumpUntilIdle();
    EXPECT_FALSE(list.IsFiltering()) << c.perSlice;
    EXPECT_EQ(Count(KxListBox::kFilterDone), 1) << c.perSlice;
    EXPECT_EQ(list.RecordCount(), 13) << c.perSlice;
  }
}

class WordListTest : public ListFilterTest {
 protected:
  void SetUp() override {
    ListFilterTest::SetUp();
    words = SampleWords();
    ASSERT_TRUE(words->IsOk());
    bar = std::make_unique<KxTabScrollBar>(bank.get(), "WordBar", 420, 20, 438, 300, 0, nullptr, nullptr, false, 0, 100,
                                           10, 2, nullptr);
    item = std::make_unique<KxTabListBox>(bank.get(), 20, 20, 420, 300, "WordList", words.get(), 1, bar.get(), 0,
                                          foundation::Language::English, 3, 84);
    listener.Make();
    item->AddListener(&listener);
    bar->Create(&host);
    item->Create(&host);
    PumpUntilIdle();
  }
  void TearDown() override {
    item.reset();
    bar.reset();
    ListFilterTest::TearDown();
  }
  KxListBox* List() const { return dynamic_cast<KxListBox*>(item->GetWindow()); }
  // The filtered list's words are the unfiltered list's words of the records kept.
  void ExpectRows(const std::vector<int>& kept) {
    auto all = SampleWords();
    ASSERT_EQ(words->GetCount(), static_cast<int32_t>(kept.size()));
    for (std::size_t i = 0; i < kept.size(); ++i)
      ASSERT_STREQ(words->GetKey(static_cast<int32_t>(i)), all->GetKey(kept[i])) << i;
  }

  std::unique_ptr<KxWordsList> words;
  std::unique_ptr<KxTabScrollBar> bar;
  std::unique_ptr<KxTabListBox> item;
};

TEST_F(WordListTest, ABookMaskKeepsTheRowsABruteForceFilterKeeps) {
  const std::string masks = ReadAll(DataFile(23));
  for (const std::string& mask : {BookMask({46}), BookMask({8, 37}), BookMask({70}), BookMask({})}) {
    ASSERT_NE(List(), nullptr);
    listener.log.clear();
    List()->SetSliceTime(0);
    item->SetMask(mask);
    for (int tick = 0; tick < 1000 && List()->IsFiltering(); ++tick) AdvanceClock(10);
    EXPECT_EQ(Count(KxListBox::kFilterDone), 1);
    ExpectRows(BruteForce(masks, mask));
    EXPECT_EQ(List()->RecordCount(), words->GetCount());
  }
  item->ClearMask();
  EXPECT_EQ(words->GetCount(), words->GetRecordCount());
}

TEST_F(WordListTest, KeysAreHandledBetweenSlices) {
  const std::string mask = BookMask({8, 37, 46});
  List()->SetSliceTime(0);  // a slice ends at its first look at the clock
  List()->SetFocus();
  item->SetMask(mask);
  PumpMessage();  // the first slice, posted at once
  ASSERT_TRUE(List()->IsFiltering()) << "the word list is longer than one slice";
  const int before = words->GetCount();
  InjectKeyPress(VK_DOWN);
  for (int i = 0; i < 20 && item->GetCurRow() != 1; ++i) PumpMessage();
  EXPECT_EQ(item->GetCurRow(), 1);
  EXPECT_TRUE(List()->IsFiltering());
  EXPECT_EQ(words->GetCount(), before) << "no slice ran before the key was handled";
  // The slices follow one another without the timer's wait.
  PumpUntilIdle();
  EXPECT_FALSE(List()->IsFiltering());
  EXPECT_EQ(item->GetCurRow(), 1);
  ExpectRows(BruteForce(ReadAll(DataFile(23)), mask));
}

TEST_F(WordListTest, ADetachInTheMiddleGoesOnAtTheNextAttach) {
  const std::string mask = BookMask({8, 46});
  List()->SetSliceTime(0);
  item->SetMask(mask);
  ASSERT_TRUE(List()->IsFiltering());
  item->Destroy();
  AdvanceClock(100);
  EXPECT_EQ(Count(KxListBox::kFilterDone), 0) << "a detach stops filtering without the end event";
  EXPECT_FALSE(words->IsReady());
  item->Create(&host);
  ASSERT_NE(List(), nullptr);
  for (int tick = 0; tick < 1000 && List()->IsFiltering(); ++tick) AdvanceClock(10);
  EXPECT_EQ(Count(KxListBox::kFilterDone), 1);
  EXPECT_TRUE(words->IsReady());
  ExpectRows(BruteForce(ReadAll(DataFile(23)), mask));
}

TEST_F(WordListTest, TheItemKeepsItsRowsWhileHiddenAndAcrossRuns) {
  item->SetCurRow(7);
  PumpUntilIdle();
  EXPECT_EQ(List()->GetCurRow(), 7);
  item->Destroy();
  EXPECT_EQ(item->StoredCurrentRow(), 7);
  EXPECT_EQ(item->GetCurRow(), 7);
  item->Create(&host);
  PumpUntilIdle();
  EXPECT_EQ(List()->GetCurRow(), 7);
  EXPECT_EQ(List()->TopRow(), 7);
  item->Destroy();
  item.reset();
  EXPECT_EQ(AppProfile().GetInt("WordList", "CurSel", -1), 7);
  EXPECT_EQ(AppProfile().GetInt("WordList", "Delta", -1), 7);
}

}  // namespace
