// The contents trees (data files 20 and 19) through the tree model, as the
// contents page opens them: the first byte picks the damaged file (the node
// file or the text file, the other one the sample library's, or both cut
// from the rest of the input), the language mode or each tree's language,
// and the record size. The model's links stay inside it, every walk ends
// within the node count and every text and record reads.
#include "controls/treefiles.h"
#include "controls/treefiles_fuzz_entry.h"
#include "data/tavlformat.h"
#include "foundation/datafilename.h"
#include "fuzzing.h"

namespace {

enum Form : std::uint8_t { kNodeFile = 0, kTextFile = 1, kBothFiles = 2 };
constexpr std::uint8_t kEnglish = 0x04;
constexpr std::uint8_t kTreeLanguages = 0x08;
constexpr std::uint8_t kOtherRecordSize = 0x80;

std::string SampleFile(int number) { return fuzzing::SampleLibrary() + "DATA/" + foundation::DataFileLeaf(number); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Input input(data, size);
  const std::uint8_t choice = input.TakeByte();
  const int language = (choice & kEnglish) ? 2 : 0;
  const int record = (choice & kOtherRecordSize) ? (choice >> 3) % 16 : 8;
  // Each book's own language, as the book view gives them, in turn.
  std::vector<int> languages;
  if (choice & kTreeLanguages)
    for (int b = 0; b < data::kBookCount; ++b) languages.push_back(b % 3);
  switch (choice % 3) {
    case kNodeFile:
      treefuzz::FuzzTreeModel(SampleFile(data::kFileContentsTexts), fuzzing::WriteScratch("nodes", input.Rest()),
                              language, record, languages);
      break;
    case kTextFile:
      treefuzz::FuzzTreeModel(fuzzing::WriteScratch("texts", input.Rest()), SampleFile(data::kFileContentsNodes),
                              language, record, languages);
      break;
    default:
      treefuzz::FuzzTreeFiles(reinterpret_cast<const std::uint8_t*>(input.Rest().data()), input.Rest().size());
  }
  return 0;
}

void WriteSeeds(fuzzing::Seeds& seeds) {
  const std::string nodes = fuzzing::ReadLibraryFile(data::kFileContentsNodes);
  const std::string texts = fuzzing::ReadLibraryFile(data::kFileContentsTexts);
  for (const std::uint8_t language : {std::uint8_t{0}, kEnglish, kTreeLanguages}) {
    seeds.AddSelected(kNodeFile | language, nodes);
    seeds.AddSelected(kTextFile | language, texts);
  }
  // A small tree of four levels in the pair form.
  std::vector<treefiles::Node> tree;
  for (int i = 0; i < 12; ++i) tree.push_back({i % 4, i % 2 ? "ب" : "پ"});
  const treefiles::Files f = treefiles::Write(tree);
  seeds.AddSelected(kBothFiles, std::string(1, static_cast<char>(f.nodes.size() / 12)) + f.nodes + f.texts);
}
