// The contents-tree model: trees counted from test-written files, the root
// filter's numbering, texts and records, the sample library's trees, and
// bad files, which give a report and an empty or cut tree, never a hang.
#include <gtest/gtest.h>

#include <functional>

#include "controls/kxfiletreedata.h"
#include "controlsfixture.h"
#include "convert/kxconvrt.h"
#include "foundation/convertercodes.h"
#include "foundation/glyphtext.h"
#include "foundation/datafilename.h"
#include "support/scratchfolder.h"
#include "treefiles.h"

using testing_support::ScratchFolder;
using treefiles::Node;

namespace {

// Runs KxFileTreeData over small trees written to a scratch folder, over the sample library's
// trees and over damaged or missing files. Sample is the tree used most: a flat list in pre-order,
// each entry giving its depth and text, so an entry's position counted from 1 is its node number.
// A link of 0 means there is no such node, while GetItemData counts its records from 0. The
// fixture's Open writes the text and node files and builds the model on them, and the reports made
// meanwhile gather in the fixture for the tests to read.
std::vector<Node> Sample() {
  // Three trees; the last ends in a deep branch.
  return {{0, "الف"}, {1, "ب"}, {2, "پ"}, {1, "ت"},             // tree 0: 1..4
          {0, "ث"},   {1, "ج"},                                 // tree 1: 5..6
          {0, "چ"},   {1, "ح"}, {2, "خ"}, {3, "د"}, {4, "ذ"}};  // tree 2: 7..11
}

// Holds the scratch files and the report handler for one test; a tree opened by a test is a local
// of that test and is gone before TearDown runs.
class TreeDataTest : public ::testing::Test {
 protected:
  // Both files have fixed names, so a second Open in the same test writes to the same two paths.
  std::unique_ptr<KxFileTreeData> Open(const treefiles::Files& f, int mode = 0) {
    const std::string texts = folder.Write("texts", f.texts), nodes = folder.Write("nodes", f.nodes);
    return std::make_unique<KxFileTreeData>(texts, nodes,
                                            mode == 2 ? foundation::Language::English : foundation::Language::Persian);
  }
  std::unique_ptr<KxFileTreeData> Open(const std::vector<Node>& tree) { return Open(treefiles::Write(tree)); }
  void SetUp() override {
    // The handler captures this fixture, and each report is copied into a string because a
    // string_view does not own its text.
    previous = foundation::SetDevReportHandler([this](std::string_view r) { reports.emplace_back(r); });
  }
  // The old handler must come back before the fixture is destroyed, or a later report would call
  // into a dead object.
  void TearDown() override { foundation::SetDevReportHandler(previous); }

  ScratchFolder folder;
  std::vector<std::string> reports;
  foundation::DevReportHandler previous;
};

// Builds the expected text by the converter itself; with arabic at 1 digits take their Arabic
// forms, with 0 their Persian ones.
std::string Screen(const char* utf8, int arabic = 1) {
  // The display text a node gives: screen glyphs in drawing order.
  std::string s =
      KxConverter::Program().Convert(glyph::Utf8ToGlyphs(utf8).glyphs, foundation::kCodeDisplay, arabic, 0, 0);
  // The converter's result runs the opposite way to the drawing order in which a node gives its
  // text.
  std::reverse(s.begin(), s.end());
  return s;
}

TEST_F(TreeDataTest, ASingleRecordIsOneTreeOfOneNode) {
  auto tree = Open({{0, "الف"}});
  EXPECT_EQ(tree->GetItemCount(), 1);
  EXPECT_EQ(tree->GetRootCount(), 1);
  EXPECT_EQ(tree->GetNext(1), 0);
  EXPECT_EQ(tree->GetChild(1), 0);
  EXPECT_EQ(tree->GetPrev(1), 0);
  EXPECT_TRUE(tree->Problem().empty());
}

TEST_F(TreeDataTest, EachTreeShowsItsDigitsInItsBooksLanguage) {
  auto tree = Open({{0, "فصل ۴"}, {0, "باب ۴"}, {0, "سوم ۵"}});
  // If both languages drew this digit alike, the comparisons below could not tell them apart.
  ASSERT_NE(Screen("فصل ۴", 0), Screen("فصل ۴", 1)) << "the two languages draw 4 apart";
  EXPECT_EQ(tree->GetItemText(1, 0), Screen("فصل ۴", 1)) << "without languages, Arabic forms";
  // Entries go by tree, and there are two for three trees, so the third falls back to Arabic forms
  // even though the file was opened as Persian.
  tree->SetTreeLanguages({foundation::Language::Persian, foundation::Language::Arabic});
  EXPECT_EQ(tree->GetItemText(1, 0), Screen("فصل ۴", 0));
  EXPECT_EQ(tree->GetItemText(2, 0), Screen("باب ۴", 1));
  EXPECT_EQ(tree->GetItemText(3, 0), Screen("سوم ۵", 1)) << "a tree without an entry";
}

TEST_F(TreeDataTest, LinksAreTheStoredOnesWhileEveryTreeIsKept) {
  auto tree = Open(Sample());
  EXPECT_EQ(tree->GetItemCount(), 11) << "the last tree counts its deep branch";
  EXPECT_EQ(tree->GetRootCount(), 3);
  // The previous link of a first child is its parent, and that of a later sibling is the sibling
  // before it: node 2 answers 1, and node 4 answers 2, not 3.
  struct Link {
    int node, next, child, prev;
  };
  const Link links[] = {{1, 5, 2, 0}, {2, 4, 3, 1}, {3, 0, 0, 2},   {4, 0, 0, 2},  {5, 7, 6, 1},
                        {6, 0, 0, 5}, {7, 0, 8, 5}, {10, 0, 11, 9}, {11, 0, 0, 10}};
  for (const Link& l : links) {
    EXPECT_EQ(tree->GetNext(l.node), l.next) << l.node;
    EXPECT_EQ(tree->GetChild(l.node), l.child) << l.node;
    EXPECT_EQ(tree->GetPrev(l.node), l.prev) << l.node;
  }
  EXPECT_EQ(tree->GetIcon(0, 1, KxTreeData::kClosedBranch), KxTreeData::kClosedBranch);
  EXPECT_EQ(tree->GetIcon(0, 1, 7), -1);
}

TEST_F(TreeDataTest, TheRootFilterRenumbersTheKeptTrees) {
  auto tree = Open(Sample());
  // One bit for each tree, counted from 0, while nodes count from 1.
  KxBitSet keep(3);
  keep.Set(1, true);
  // Only the tree of nodes 5 and 6 is kept, and they become 1 and 2.
  EXPECT_EQ(tree->SetRootFilter(keep), 2);
  EXPECT_EQ(tree->GetPrev(1), 0);
  EXPECT_EQ(tree->GetChild(1), 2);
  EXPECT_EQ(tree->GetNext(1), 0) << "hidden trees follow it";
  EXPECT_EQ(tree->GetItemText(1, 0), Screen("ث"));
  keep.Set(2, true);
  // The kept trees have 2 + 5 nodes; old node 7 becomes 3 and old node 11 becomes 7.
  EXPECT_EQ(tree->SetRootFilter(keep), 7);
  EXPECT_EQ(tree->GetNext(1), 3);
  EXPECT_EQ(tree->GetPrev(3), 1);
  EXPECT_EQ(tree->GetChild(3), 4);
  EXPECT_EQ(tree->GetPrev(4), 3);
  EXPECT_EQ(tree->GetItemText(7, 0), Screen("ذ"));
  keep.ClearAll();
  EXPECT_EQ(tree->SetRootFilter(keep), 0);
  EXPECT_EQ(tree->GetItemText(1, 0), "");
  EXPECT_EQ(tree->GetItemData(0), nullptr);
}

TEST_F(TreeDataTest, TextsAndRecords) {
  std::vector<Node> nodes = Sample();
  nodes[0].text = "فهرست کتاب";
  nodes[0].data = {8, 2, 3, 0, 0x10, 0x20, 0x30, 0x99};
  auto tree = Open(nodes);
  EXPECT_EQ(tree->GetItemText(1, 0), Screen("فهرست کتاب"));
  // A limit longer than the text gives the whole text, as 0 does.
  EXPECT_EQ(tree->GetItemText(1, 500), Screen("فهرست کتاب"));
  const std::string stored = glyph::Utf8ToGlyphs("فهرست کتاب").glyphs;
  // The limit counts stored glyphs from the start of the name, so the cut comes before the
  // conversion and the reversal.
  std::string first5 = KxConverter::Program().Convert(stored.substr(0, 5), foundation::kCodeDisplay, 1, 0, 0);
  std::reverse(first5.begin(), first5.end());
  EXPECT_EQ(tree->GetItemText(1, 5), first5);
  const std::uint8_t* record = tree->GetItemData(0);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record[0], 8);
  // Three bytes, lowest first: 0x10 + 0x2000 + 0x300000 = 0x302010.
  EXPECT_EQ(record[4] | record[5] << 8 | record[6] << 16, 0x302010);
  // The eleven records have indexes 0 to 10, so 11 is just past the end.
  EXPECT_EQ(tree->GetItemData(11), nullptr);
  tree->SetDataSize(4);
  EXPECT_EQ(tree->GetItemData(0)[3], 0);
  EXPECT_EQ(tree->GetItemCount(), 11);
}

TEST_F(TreeDataTest, TheSampleLibrarysTreesWalkToTheirEnds) {
  const std::string data = std::string(TAVELON_LIBRARY_DIR) + "/DATA/";
  KxFileTreeData tree(data + foundation::DataFileLeaf(19), data + foundation::DataFileLeaf(20),
                      foundation::Language::Persian);
  EXPECT_TRUE(tree.Problem().empty()) << tree.Problem();
  ASSERT_GT(tree.GetItemCount(), 10);
  EXPECT_GE(tree.GetRootCount(), 3);
  // Every node is reached once walking in pre-order, and carries a text
  // and a record of a book of the library.
  std::int32_t seen = 0;
  // A std::function, because the walk calls itself for children. A failed ASSERT inside leaves
  // only the current call, and the callers go on.
  std::function<void(std::int32_t)> walk = [&](std::int32_t first) {
    for (std::int32_t n = first; n != 0; n = tree.GetNext(n)) {
      // Pre-order numbering means each node met is one more than the last, so a skipped or
      // repeated node shows here.
      EXPECT_EQ(n, seen + 1);
      ++seen;
      EXPECT_FALSE(tree.GetItemText(n, 0).empty()) << n;
      const std::uint8_t* record = tree.GetItemData(n - 1);
      ASSERT_NE(record, nullptr);
      EXPECT_LT(record[0], 75);
      if (const std::int32_t c = tree.GetChild(n)) walk(c);
    }
  };
  walk(1);
  EXPECT_EQ(seen, tree.GetItemCount());
}

TEST_F(TreeDataTest, BadFilesGiveAReportAndACutTree) {
  struct Case {
    const char* what;
    std::function<void(treefiles::Files&)> spoil;
    // How many nodes remain: those before the break for a bad link, all 11 for bad texts. When the
    // next link of node 5 points to 5 itself, node 7 is out of reach and nodes 1 to 6 stay.
    std::int32_t kept;
  };
  const Case cases[] = {
      {"a link out of range", [](treefiles::Files& f) { treefiles::SetLink(f.nodes, 3, 1, 500); }, 3},
      {"a next link back to itself", [](treefiles::Files& f) { treefiles::SetLink(f.nodes, 5, 1, 5); }, 6},
      {"a cycle through a child", [](treefiles::Files& f) { treefiles::SetLink(f.nodes, 2, 2, 1); }, 2},
      {"a child that is not the next node", [](treefiles::Files& f) { treefiles::SetLink(f.nodes, 1, 2, 3); }, 1},
      {"a previous link that disagrees", [](treefiles::Files& f) { treefiles::SetLink(f.nodes, 6, 3, 1); }, 5},
      {"a half record at the end", [](treefiles::Files& f) { f.nodes.resize(f.nodes.size() - 5); }, 10},
      {"no nodes", [](treefiles::Files& f) { f.nodes.clear(); }, 0},
      {"a text past the end", [](treefiles::Files& f) { treefiles::SetLink(f.nodes, 4, 0, 0xFFFFF0); }, 11},
      {"a text file cut short", [](treefiles::Files& f) { f.texts.resize(f.texts.size() / 2); }, 11},
  };
  for (const Case& c : cases) {
    // Written anew for each case, since spoil changes the files in place.
    treefiles::Files f = treefiles::Write(Sample());
    c.spoil(f);
    reports.clear();
    auto tree = Open(f);
    EXPECT_EQ(tree->StoredCount(), c.kept) << c.what;
    // An empty node file is the one case where no report is demanded.
    if (std::string(c.what) != "no nodes") {
      EXPECT_FALSE(reports.empty()) << c.what;
    }
    // Whatever is left walks to its end.
    std::int32_t seen = 0;
    std::function<void(std::int32_t)> walk = [&](std::int32_t first) {
      // The bound ends the walk if a loop is left in the links; it lies above the 11 nodes of a
      // sound tree, so a runaway walk fails the count below instead of hanging.
      for (std::int32_t n = first; n != 0 && seen <= 20; n = tree->GetNext(n)) {
        ++seen;
        // The answers are dropped; the calls are there to reach texts and records whose places in
        // the files are bad.
        tree->GetItemText(n, 0);
        tree->GetItemData(n - 1);
        if (const std::int32_t child = tree->GetChild(n)) walk(child);
      }
    };
    if (tree->GetItemCount() > 0) walk(1);
    EXPECT_EQ(seen, tree->GetItemCount()) << c.what;
  }
}

TEST_F(TreeDataTest, AtMostAThousandTreesAreKept) {
  std::vector<Node> many;
  for (int i = 0; i < 1005; ++i) many.push_back({0, "ب"});
  auto tree = Open(many);
  EXPECT_EQ(tree->GetRootCount(), 1000);
  EXPECT_EQ(tree->GetItemCount(), 1000);
  // Tree 1000 is cut off from the five that follow, and Problem tells of the loss.
  EXPECT_EQ(tree->GetNext(1000), 0);
  EXPECT_FALSE(tree->Problem().empty());
}

TEST_F(TreeDataTest, MissingFilesGiveAnEmptyTree) {
  // Construction itself does not fail; the object answers as an empty tree and keeps the reason in
  // Problem.
  KxFileTreeData tree(folder / "none.txt", folder / "none.idx", foundation::Language::Persian);
  EXPECT_EQ(tree.GetItemCount(), 0);
  EXPECT_EQ(tree.GetRootCount(), 0);
  EXPECT_EQ(tree.GetItemText(1, 0), "");
  EXPECT_FALSE(tree.Problem().empty());
}

}  // namespace
