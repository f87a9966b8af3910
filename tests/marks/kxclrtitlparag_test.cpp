/*
 * Checks a list of highlight categories, each with a colour, a title and an id, kept sorted by
 * title in a single file of 43-byte records without a flag byte. Adding, changing or removing a
 * category rewrites the file at once, so the tests can compare its bytes without an explicit save.
 * New ids come from a counter that is also kept in the profile, and the list and the profile
 * together decide where it starts. Refused changes return -1 and leave the list alone.
 */
#include "marks/kxclrtitlparag.h"

#include <gtest/gtest.h>

#include "marks/kxclradrparag.h"
#include "marktestsupport.h"

using namespace marktest;

namespace {

constexpr KxColor kRed{255, 0, 0};
constexpr KxColor kGreen{0, 255, 0};
constexpr KxColor kBlue{0, 0, 255};

KxClrTitleData Cat(KxColor color, const std::string& title, int id) {
  KxClrTitleData d;
  d.color = color;
  d.SetTitle(title);
  d.id = id;
  return d;
}

Bytes FileOf(const std::vector<KxClrTitleData>& recs) { return Packed(recs); }

struct CategoryFixture : ::testing::Test {
  TempDir dir;
  // Built from the folder, so it has to be declared after it.
  std::string path = dir / "HilitDat.cdf";
  FakeLibrary lib;
  platform::Profile profile;

  std::vector<std::string> TitlesOf(const KxClrTitlParag& c) {
    std::vector<std::string> out;
    KxColor color;
    int id;
    // GetAt returns the title and hands back colour and id through its arguments, which is why
    // both helpers need variables they partly ignore.
    for (int i = 0; i < c.GetCount(); ++i) out.emplace_back(c.GetAt(i, color, id));
    return out;
  }
  int IdAt(const KxClrTitlParag& c, int row) {
    KxColor color;
    int id = 0;
    c.GetAt(row, color, id);
    return id;
  }
};

using TitleList = std::vector<std::string>;

}  // namespace

TEST(KxClrTitleData, PacksFortyThreeBytes) {
  std::uint8_t p[43];
  Cat(KxColor(0x00332211u), "t", 0x01020304).Pack(p);
  // The colour takes four bytes, low byte first, the title field 35 and the id 4, so the id starts
  // at byte 39.
  EXPECT_EQ(Bytes(p, p + 6), (Bytes{0x11, 0x22, 0x33, 0, 't', 0}));
  EXPECT_EQ(Bytes(p + 39, p + 43), (Bytes{4, 3, 2, 1}));
}

TEST_F(CategoryFixture, IdsCountUpAndEveryChangeIsWrittenAtOnce) {
  KxClrTitlParag c(path, 1, 205, profile, &lib);
  int id = 0;
  EXPECT_EQ(c.Add(kRed, "b", id), 0);
  EXPECT_EQ(id, 1);
  // Add returns the row, not the id: "a" sorts before "b" and so also lands in row 0.
  EXPECT_EQ(c.Add(kGreen, "a", id), 0);
  EXPECT_EQ(id, 2);
  EXPECT_EQ(ReadBytes(path), FileOf({Cat(kGreen, "a", 2), Cat(kRed, "b", 1)}));
  EXPECT_EQ(profile.GetInt("ColorTitleParag", "IDCount", 0), 2);
  EXPECT_EQ(c.RemoveAt(0), 2);
  EXPECT_EQ(ReadBytes(path), FileOf({Cat(kRed, "b", 1)}));
  c.RemoveAll();
  EXPECT_EQ(ReadBytes(path).size(), 0u);
  // Removing categories does not lower the counter, so a removed category's id is not handed out
  // again at once.
  EXPECT_EQ(profile.GetInt("ColorTitleParag", "IDCount", 0), 2);
}

TEST_F(CategoryFixture, CounterStartsAboveTheLargestIdOfFileAndProfile) {
  WriteBytes(path, FileOf({Cat(kRed, "a", 57), Cat(kGreen, "b", 3)}));
  profile.WriteInt("ColorTitleParag", "IDCount", 41);
  KxClrTitlParag c(path, 1, 205, profile, &lib);
  int id = 0;
  c.Add(kBlue, "c", id);
  // The file's largest id is 57 and the profile says 41, so the next id is 57 + 1 = 58.
  EXPECT_EQ(id, 58);
}

TEST_F(CategoryFixture, RefusesAColourOrTitleInUse) {
  KxClrTitlParag c(path, 1, 205, profile, &lib);
  int id = 0;
  c.Add(kRed, "a", id);
  c.Add(kGreen, "b", id);
  // An odd starting value shows that a refused Add leaves the caller's id untouched.
  id = -7;
  EXPECT_EQ(c.Add(kRed, "new", id), -1);
  EXPECT_EQ(c.Add(kBlue, "a", id), -1);
  EXPECT_EQ(id, -7);
  // The same on change: another category's colour is refused.
  EXPECT_EQ(c.Change(0, kGreen, "a"), -1);
  EXPECT_EQ(c.Change(0, kGreen, "renamed"), -1);
  // A row outside the list gives 0, which sets it apart from the -1 of a refusal.
  EXPECT_EQ(c.Change(5, kBlue, "a"), 0);
  EXPECT_EQ(TitlesOf(c), (TitleList{"a", "b"}));
}

TEST_F(CategoryFixture, TitlesSortByUnsignedBytes) {
  KxClrTitlParag c(path, 1, 205, profile, &lib);
  int id = 0;
  // As a signed char 0x80 would be negative and sort before "zz"; compared as unsigned bytes it
  // comes after.
  c.Add(kRed, "\x80x", id);
  c.Add(kGreen, "zz", id);
  EXPECT_EQ(TitlesOf(c), (TitleList{"zz", "\x80x"}));
  EXPECT_EQ(c.FindTitlePos("zz"), 0);
  // For a title that is not in the list the result is the row where it would be inserted, which
  // can equal the count, as for the next one.
  EXPECT_EQ(c.FindTitlePos("zzz"), 1);
  EXPECT_EQ(c.FindTitlePos("\xff"), 2);
}

TEST_F(CategoryFixture, PastTheIdLimitTheLowestFreeIdIsTaken) {
  // The largest usable id is 99999, so the counter is already spent. With 1 and 3 taken, the two
  // additions get 2 and then 4.
  profile.WriteInt("ColorTitleParag", "IDCount", 99999);
  WriteBytes(path, FileOf({Cat(kRed, "a", 1), Cat(kGreen, "b", 3)}));
  KxClrTitlParag c(path, 1, 205, profile, &lib);
  int id = 0;
  c.Add(kBlue, "c", id);
  EXPECT_EQ(id, 2);
  EXPECT_EQ(c.GetIdCounter(), 100000);
  c.Add(KxColor(0x010101u), "d", id);
  EXPECT_EQ(id, 4);
}

TEST_F(CategoryFixture, ChangeRecoloursRenamesAndMerges) {
  KxClrTitlParag c(path, 1, 205, profile, &lib);
  int id = 0;
  c.Add(kRed, "m", id);                                // id 1
  c.Add(kGreen, "z", id);                              // id 2
  c.Add(kBlue, "a", id);                               // id 3
  EXPECT_EQ(c.Change(1, KxColor(0x123456u), "m"), 1);  // recolour keeps row and id
  EXPECT_EQ(IdAt(c, 1), 1);
  EXPECT_EQ(c.Change(1, KxColor(0x123456u), "b"), 1);  // rename moves the row
  EXPECT_EQ(TitlesOf(c), (TitleList{"a", "b", "z"}));
  EXPECT_EQ(c.Change(1, kRed, "z"), -1);   // title of another category, colour differs
  // Row 1 is the category with id 1. It disappears into "z", which keeps its own id 2.
  EXPECT_EQ(c.Change(1, kGreen, "z"), 2);  // ... colour agrees: merge
  EXPECT_EQ(TitlesOf(c), (TitleList{"a", "z"}));
  EXPECT_EQ(ReadBytes(path), FileOf({Cat(kBlue, "a", 3), Cat(kGreen, "z", 2)}));
}

TEST_F(CategoryFixture, NewIdClearsAStaleAddressFile) {
  KxClrAdrParag addresses(dir.Path(), "HlA", 110, &lib);
  KxClrTitlParag c(path, 1, 205, profile, &lib);
  // The hook runs during Add with the new id. It holds a reference to the address list, which is
  // declared first and so outlives the category list.
  c.SetNewIdHook([&](int newId) { addresses.RemoveFileOf(newId); });
  // A flag byte and one complete address left under id 1. If the file survived, the new category
  // would start with a highlight nobody gave it.
  WriteBytes(addresses.FileOf(1), {1, 1, 5, 0, 0, 0, 2, 0, 0, 0, 0, 0});
  int id = 0;
  c.Add(kRed, "a", id);
  EXPECT_EQ(id, 1);
  EXPECT_FALSE(Exists(addresses.FileOf(1)));
}

TEST_F(CategoryFixture, RowTextsDrawAColourBarAndTheTitle) {
  KxClrTitlParag c(path, 1, 205, profile, &lib);
  int id = 0;
  // The low byte is red, so the bar's colour reads 255, 000, 007 in decimal digits.
  c.Add(KxColor(0x0700FFu), "ti", id);
  // Height 22: q = 5, r = 12; W - 15 = 190, W - 16 = 189.
  const std::string want = std::string("\\b\xBE\\000\x05\\000\x0C\\000\x0C\\000") + "\\X\xBD\\000\x0A\\000" +
                           "\\255\\000\\007\\006" + "<1ti>";
  EXPECT_EQ(std::string(c.GetItemText(0)), want);
  EXPECT_STREQ(c.GetText(0), ">it1<");
  EXPECT_STREQ(c.GetKey(0), "ti");
  EXPECT_EQ(c.GetItemText(1), nullptr);
  EXPECT_STREQ(c.GetText(1), "");
}

TEST_F(CategoryFixture, DamagedFileIsMendedAndReported) {
  Bytes b = FileOf({Cat(kRed, "z", 1), Cat(kGreen, "a", 2), Cat(kBlue, "bad", 0), Cat(kBlue, "big", 100000)});
  // Fills the whole 35-byte title field of the first record. Loading keeps 34 characters, leaving
  // room for the terminator, and the title now sorts after "a". The records with ids 0 and 100000
  // are skipped as out of range.
  std::memset(b.data() + 4, 'q', 35);  // first title without a NUL
  b.push_back(9);
  WriteBytes(path, b);
  KxClrTitlParag c(path, 1, 205, profile, &lib);
  EXPECT_EQ(TitlesOf(c), (TitleList{"a", std::string(34, 'q')}));
  const auto& r = c.GetLoadReport();
  EXPECT_EQ(r.skipped, 2);
  EXPECT_EQ(r.unterminated, 1);
  EXPECT_EQ(r.trailingBytes, 1);
  EXPECT_TRUE(r.resorted);
}

// A store pointed at another folder that has categories of its own shows
// and keeps them: the next change must not write the old list over them.
TEST_F(CategoryFixture, ANewPathReadsItsOwnCategories) {
  const std::string other = dir / "other.cdf";
  WriteBytes(other, FileOf({Cat(kBlue, "kept", 7)}));
  KxClrTitlParag c(path, 1, 205, profile, &lib);
  int id = 0;
  ASSERT_GE(c.Add(kRed, "first", id), 0);
  EXPECT_EQ(c.SetPath(other.c_str()), 1);
  EXPECT_EQ(TitlesOf(c), (TitleList{"kept"}));
  ASSERT_GE(c.Add(kGreen, "second", id), 0);
  // The new file's largest id must raise the counter, which stood at 1 after the first Add;
  // otherwise a later id could collide with 7.
  EXPECT_GT(id, 7);
  EXPECT_EQ(TitlesOf(c), (TitleList{"kept", "second"}));
  EXPECT_EQ(ReadBytes(other), FileOf({Cat(kBlue, "kept", 7), Cat(kGreen, "second", id)}));
}
