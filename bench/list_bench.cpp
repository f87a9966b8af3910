// Lists and trees of the program's size and beyond, on the headless screen:
// a word index of generated Persian words (120,000 by default) shown in a
// list box, and a generated contents tree of about 50,000 nodes in a tree
// window. Each step is timed on the steady clock:
//
//   list: open, 10,000 one-row moves, paging to the end, 1,000 random
//         jumps, a page paint, filtering to 5 books in slices (total, the
//         number of slices and the longest one);
//   tree: expand all, a paint, going to the last node, a type-ahead miss,
//         1,000 one-row moves.
//
//   list_bench [--rows N] [--nodes N] [--fonts LIBRARY-FOLDER]
//
// Moves and paints include the repaint they cause; a frame is 16 ms.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "benchscreen.h"
#include "controls/controlwindows.h"
#include "controls/kxfiletreedata.h"
#include "controls/kxlistbox.h"
#include "controls/kxtabtree.h"
#include "controls/kxtree.h"
#include "controls/treefiles.h"
#include "data/wordindexwriter.h"
#include "data/kxwordslist.h"
#include "foundation/glyphcollation.h"
#include "foundation/glyphtext.h"
#include "foundation/libraryfontmanager.h"
#include "platform/clock.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/toolkitservices.h"
#include "toolkit/windowfactory.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Each letter is a string of its own because in UTF-8 it takes more than one byte. GeneratedTree
// draws from the table with a literal 32, so that number must follow the table's length if letters
// are added or taken out.
constexpr const char* kLetters[] = {"ا", "ب", "پ", "ت", "ث", "ج", "چ", "ح", "خ", "د", "ذ", "ر", "ز", "ژ", "س", "ش",
                                    "ص", "ض", "ط", "ظ", "ع", "غ", "ف", "ق", "ک", "گ", "ل", "م", "ن", "و", "ه", "ی"};

double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

struct Times {
  std::vector<double> ms;
  void Add(double t) { ms.push_back(t); }
  // Sorts a copy, so the samples keep their order, and rounds the rank down without interpolating.
  // With 1,000 samples p = 0.99 gives 0.99 * 999 = 989.01, index 989; with 50 it gives index 48,
  // the second largest. p must lie within 0 and 1; no samples give 0.
  double At(double p) const {
    std::vector<double> v = ms;
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
  }
};

// The cells match the table header that main prints: runs, median, 99th percentile, worst.
void Row(const char* what, const Times& t) {
  std::printf("| %s | %zu | %.3f ms | %.3f ms | %.3f ms |\n", what, t.ms.size(), t.At(0.5), t.At(0.99), t.At(1.0));
}

// A single timing goes into the median column and the other two stay blank, so the table keeps its
// five columns.
void Once(const char* what, double ms) { std::printf("| %s | 1 | %.3f ms | | |\n", what, ms); }

// A random Persian word in the storage layout.
std::string Word(std::mt19937& rng) {
  std::string utf8;
  // rng() % 6 is 0 to 5, so a word has 3 to 8 letters.
  for (int n = 3 + static_cast<int>(rng() % 6); n > 0; --n) utf8 += kLetters[rng() % std::size(kLetters)];
  return glyph::Utf8ToGlyphs(utf8).glyphs;
}

bool WriteWords(const fs::path& folder, int rows, std::string& error) {
  std::vector<std::int32_t> bookStarts;
  // 75 books of 100 places each, starting at 0, 100, up to 7,400. The postings below are drawn
  // from 0 to 7,499 to stay inside them, so both numbers change together.
  for (int b = 0; b < 75; ++b) bookStarts.push_back(b * 100);
  data::WordIndexWriter writer(bookStarts, glyph::CollationTable().data());
  // A fixed seed gives the same words for the same row count, so runs can be compared.
  std::mt19937 rng(7);
  std::set<std::string> seen;
  for (int added = 0; added < rows;) {
    std::string word = Word(rng);
    // Words that are too long or already seen are drawn again without being counted, so the loop
    // ends only when `rows` different words have been accepted.
    if (word.size() > 16 || !seen.insert(word).second) continue;
    const std::int32_t id = writer.AddWord(word);
    if (id < 0) continue;
    // One to three postings for each word, at random places.
    for (int k = 1 + static_cast<int>(rng() % 3); k > 0; --k)
      writer.Add(id, static_cast<std::int32_t>(rng() % 7500), static_cast<std::uint16_t>(rng() % 200));
    ++added;
  }
  const data::WordIndexFiles files{(folder / "masks").string(), (folder / "words").string(),
                                   (folder / "postings").string(), (folder / "packed").string()};
  return writer.Write(files, &error);
}

// Filtering slices, timed one by one.
class TimedWords : public KxWordsList {
 public:
  using KxWordsList::KxWordsList;
  // Calls the base class's step unchanged and hands its result back, so filtering goes on as it
  // would without the timing. Each call adds one sample, which makes the sample count the number
  // of slices.
  int FilterStep(const foundation::TimeUp& timeUp) override {
    const auto start = Clock::now();
    const int more = KxWordsList::FilterStep(timeUp);
    slices.Add(Ms(start));
    return more;
  }
  Times slices;
};

// Runs `step` and the repaint it causes.
template <class Step>
double Timed(Step step) {
  const auto start = Clock::now();
  step();
  platform::PumpUntilIdle();
  return Ms(start);
}

std::vector<treefiles::Node> GeneratedTree(int nodes) {
  std::mt19937 rng(11);
  std::vector<treefiles::Node> tree;
  // About a hundredth of the nodes under each root: 50,000 nodes give 500 per root and so 100
  // roots. The floor of 3 leaves small trees with some children.
  const int perRoot = std::max(3, nodes / 100);
  while (static_cast<int>(tree.size()) < nodes) {
    // The number is the node's index in the flat list, so with 500 nodes per root the roots are
    // numbered 0, 500, 1000 and so on.
    tree.push_back({0, "کتاب " + std::to_string(tree.size())});
    for (int i = 1; i < perRoot && static_cast<int>(tree.size()) < nodes; ++i) {
      // Every 55th child, from the first one on, opens a section at depth 1. The others are at
      // depth 2, or by an even draw at depth 3 when the node before is already at 2 or deeper.
      const int depth = i % 55 == 1 ? 1 : 2 + static_cast<int>(rng() % 2 == 0 && tree.back().depth >= 2);
      std::string heading;
      for (int w = 2 + static_cast<int>(rng() % 4); w > 0; --w) heading += std::string(kLetters[rng() % 32]) + "ا ";
      // Nodes are stored in reading order with only their depth, so a node may lie at most one
      // level below the one before it.
      tree.push_back({std::min(depth, tree.back().depth + 1), heading});
    }
  }
  return tree;
}

}  // namespace

// Writes the generated files first, then measures the list and after it the tree in one host
// window. The steps build on each other: each starts from the row, filter or expansion the one
// before left, so moving a step changes what later ones measure.
int main(int argc, char** argv) {
  int rows = 120000, nodes = 50000;
  std::string fonts = TAVELON_LIBRARY_DIR;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--rows") && i + 1 < argc) {
      // atoi gives 0 for text that is no number, which the floor turns into 100.
      rows = std::max(100, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--nodes") && i + 1 < argc) {
      nodes = std::max(100, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--fonts") && i + 1 < argc) {
      fonts = argv[++i];
    } else {
      // An option given last without its value ends up here too.
      std::fprintf(stderr, "usage: list_bench [--rows N] [--nodes N] [--fonts LIBRARY-FOLDER]\n");
      return 2;
    }
  }
  // The process id keeps runs at the same time out of each other's folder; a folder left under the
  // same id is emptied first.
  const fs::path folder = fs::temp_directory_path() / ("tavelon-list-bench-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::string error;
  if (!WriteWords(folder, rows, error)) {
    std::fprintf(stderr, "list_bench: the word index could not be written: %s\n", error.c_str());
    fs::remove_all(folder);
    return 1;
  }
  const treefiles::Files treeFiles = treefiles::Write(GeneratedTree(nodes));
  std::FILE* f = std::fopen((folder / "nodes").c_str(), "wb");
  std::fwrite(treeFiles.nodes.data(), 1, treeFiles.nodes.size(), f);
  std::fclose(f);
  f = std::fopen((folder / "texts").c_str(), "wb");
  std::fwrite(treeFiles.texts.data(), 1, treeFiles.texts.size(), f);
  std::fclose(f);

  foundation::LibraryFontManager fontManager(fonts);
  if (!SetUpBenchScreen(fontManager, "list_bench", fonts)) {
    fs::remove_all(folder);
    return 1;
  }
  platform::Window host;
  host.Create("", "host", platform::WS_POPUP | platform::WS_VISIBLE, {0, 0, 1024, 768}, nullptr);

  // The packed file comes last here, after the collation table, and that table is the one the
  // writer was given.
  TimedWords words((folder / "masks").string(), (folder / "words").string(), (folder / "postings").string(), nullptr,
                   data::CompareMode::Forward, glyph::CollationTable().data(), (folder / "packed").string());
  KxFontRecord font;
  fontManager.GetFont(1, font, foundation::FontLock::Yes, foundation::Language::Persian);
  words.SetRightToLeft(true);
  words.SetFont(&font, 380);
  std::printf("list of %d words, tree of %d nodes\n\n", words.GetRecordCount(), nodes);
  std::printf("| step | runs | median | 99th percentile | worst |\n|---|---:|---:|---:|---:|\n");

  // The clock starts before the list box is constructed, so the figure covers construction,
  // window, focus and first paint.
  auto openStart = Clock::now();
  auto list = std::make_unique<KxListBox>(&words, 1, nullptr, false, foundation::Language::Persian, 0, 1);
  list->Create(0, {20, 20, 420, 460}, &host, 300);
  list->SetOptions(0, 1, 0, 0, 0, 0, 1);
  list->SetCurRow(0);
  list->SetFocus();
  platform::PumpUntilIdle();
  Once("list: open and first paint", Ms(openStart));
  Times moves, pages, jumps, paints;
  // Two rows down, then one up: 10,000 moves end 3,334 rows further down if the list is that long.
  for (int i = 0; i < 10000; ++i)
    moves.Add(Timed([&] { list->Move(i % 3 == 2 ? KxListBox::kPreviousRow : KxListBox::kNextRow, 0); }));
  Row("list: one-row moves", moves);
  // Back to the top, so that paging crosses the whole list.
  list->SetCurRow(0);
  while (list->TopRow() + list->VisibleRows() < list->RecordCount())
    pages.Add(Timed([&] { list->Move(KxListBox::kPageDown, 0); }));
  Row("list: paging to the end", pages);
  std::mt19937 rng(3);
  for (int i = 0; i < 1000; ++i)
    jumps.Add(Timed([&] { list->SetCurRow(static_cast<int>(rng() % static_cast<unsigned>(list->RecordCount()))); }));
  Row("list: random jumps", jumps);
  for (int i = 0; i < 100; ++i) paints.Add(Timed([&] { list->Invalidate(true); }));
  Row("list: a page paint", paints);
  // Filtering on the steady clock, slices of the list's length.
  platform::Clock::SetSource([start = Clock::now()] {
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
  });
  std::string mask(10, '\0');
  // Book b is bit b % 8 of byte b / 8: book 30 is bit 6 of byte 3, book 61 bit 5 of byte 7. Ten
  // bytes hold 80 bits, enough for the 75 books.
  for (int b : {3, 17, 30, 44, 61}) mask[static_cast<std::size_t>(b / 8)] |= static_cast<char>(1 << (b % 8));
  const auto filterStart = Clock::now();
  list->SetMask(mask);
  while (list->IsFiltering()) platform::PumpUntilIdle();
  const double filterMs = Ms(filterStart);
  // The source was wanted for the filtering alone; it is taken away before the tree is measured.
  platform::Clock::SetSource({});
  std::printf("| list: filtering to 5 books (%d of %d words kept): %zu slices, longest %.3f ms | 1 | %.3f ms | | |\n",
              words.GetCount(), words.GetRecordCount(), words.slices.ms.size(), words.slices.At(1.0), filterMs);
  // The list box was given pointers to the words and the host, so it goes while both exist.
  list.reset();

  KxItemBank bank;
  KxFileTreeData data((folder / "texts").string(), (folder / "nodes").string(), foundation::Language::Persian);
  KxTabScrollBar hbar(&bank, nullptr, 20, 560, 420, 576, 0, nullptr, nullptr, true, 0, 0, 10, 2, nullptr);
  KxTabScrollBar vbar(&bank, nullptr, 420, 20, 436, 560, 0, nullptr, nullptr, false, 0, 0, 10, 3, nullptr);
  auto item = std::make_unique<KxTabTree>(&bank, nullptr, 20, 20, 420, 560, &data, nullptr, &hbar, &vbar, 1,
                                          foundation::Language::Persian, 4);
  hbar.Create(&host);
  vbar.Create(&host);
  const auto treeStart = Clock::now();
  item->Create(&host);
  platform::PumpUntilIdle();
  Once("tree: open and first paint", Ms(treeStart));
  auto* tree = dynamic_cast<KxTree*>(item->GetWindow());
  tree->SetFocus();
  // The steps after this one run over the fully expanded tree.
  Once("tree: expand all", Timed([&] { tree->ExpandAll(); }));
  Times treePaints, treeMoves;
  for (int i = 0; i < 50; ++i) treePaints.Add(Timed([&] { tree->Invalidate(true); }));
  Row("tree: a page paint", treePaints);
  Once("tree: go to the last node", Timed([&] { tree->SetCurRec(data.GetItemCount()); }));
  for (int i = 0; i < 1000; ++i)
    treeMoves.Add(Timed([&] {
      // Down and up take turns, so the moves stay around the node the previous step went to.
      tree->SendMessage(platform::WM_KEYDOWN, i % 2 ? 0x26 : 0x28, 0);  // up and down
    }));
  Row("tree: one-row moves", treeMoves);
  // The generated texts hold Persian letters, digits and spaces, so no node can match a 'z'.
  Once("tree: a type-ahead miss", Timed([&] { tree->SendMessage(platform::WM_CHAR, 'z', 0); }));
  // The item goes before the host window it was created in, and the fonts are freed once the
  // window system has been reset.
  item.reset();
  host.DestroyWindow();
  toolkit::Services::Get() = {};
  platform::ResetWindowSystem();
  fontManager.FreeFonts();
  fs::remove_all(folder);
  return 0;
}
