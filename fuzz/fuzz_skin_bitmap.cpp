// A screen's skin bitmap (a data file of the library) damaged: the first two
// bytes pick the table, its sheet and the language (every one of them,
// however many tables there are); the skin is built from the table over
// the input, as a screen builds it, and its pieces drawn. The program's
// start-up check reads the same damaged library: it must refuse it whenever
// a screen's skin would not load.
#include <map>
#include <vector>

#include "fuzzing.h"
#include "platform/dc.h"
#include "skins/sheetcheck.h"
#include "skins/skin.h"
#include "skins/skinregistry.h"

namespace {

struct Choice {
  const skins::Table* table;
  int sheet;
  int language;
};

// Every sheet of every table, in each language.
const std::vector<Choice>& Choices() {
  static const std::vector<Choice> choices = [] {
    std::vector<Choice> all;
    for (const skins::Table* table : skins::AllTables())
      for (int sheet = 0; sheet < static_cast<int>(table->sheets.size()); ++sheet)
        for (int language = 0; language < skins::kLanguages; ++language) all.push_back({table, sheet, language});
    return all;
  }();
  return choices;
}

int DataFileOf(const Choice& c) { return c.table->sheets[static_cast<std::size_t>(c.sheet)].dataFile[c.language]; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzzing::LibraryCopy library;
  if (Choices().empty()) return 0;
  fuzzing::Input input(data, size);
  // The first byte's top bit says whether the input is the whole file or
  // the damaged start of the real sheet (its headers and first rows), which
  // keeps the bitmap large enough for its table; its other bits and the
  // second byte pick the sheet.
  const std::uint8_t selector = input.TakeByte();
  const std::size_t pick = (static_cast<std::size_t>(selector & 0x7F) << 8) | input.TakeByte();
  const Choice& choice = Choices()[pick % Choices().size()];
  const int file = DataFileOf(choice);
  std::string bitmap(input.Rest());
  if (!(selector & 0x80)) {
    static std::map<int, std::string> sheets;
    auto [at, added] = sheets.try_emplace(file);
    if (added) at->second = fuzzing::ReadLibraryFile(file);
    if (bitmap.size() < at->second.size()) bitmap += at->second.substr(bitmap.size());
  }
  library.Put(file, bitmap);
  {
    skins::Skin skin(*choice.table, foundation::kAllLanguages[choice.language],
                     skins::Skin::LibraryFiles(library.Folder()), choice.sheet);
    auto canvas = platform::Bitmap::Create(64, 48);
    platform::DC dc;
    dc.SelectBitmap(canvas);
    if (skin.IsLoaded()) {
      FUZZ_CHECK(skin.Bitmap() != nullptr);
      const int w = skin.Table().SheetWidth(choice.sheet), h = skin.Table().SheetHeight(choice.sheet);
      FUZZ_CHECK(skin.Bitmap()->GetWidth() >= w && skin.Bitmap()->GetHeight() >= h);
      for (const skins::Piece& p : skin.Table().pieces) {
        if (!skins::Table::OnSheet(p.sheets, choice.sheet)) continue;
        KxImage* piece = skin.Piece(p.name);
        FUZZ_CHECK(piece != nullptr);
        piece->Draw(&dc, -2, -2, 60, 40);
      }
    } else {
      FUZZ_CHECK(skin.Bitmap() == nullptr);
    }
    for (const skins::Caption& c : skin.Table().captions) skin.Text(c.name);
    for (const skins::Place& p : skin.Table().places) skin.Place(p.name);
    // A library the start-up check lets through never gives a screen an
    // unloaded skin.
    if (skins::IsProgramScreen(*choice.table) && !skin.IsLoaded())
      FUZZ_CHECK(!skins::CheckProgramSheets(skins::Skin::LibraryFiles(library.Folder())).empty());
  }
  library.Restore(file);
  return 0;
}

// The start of each sheet as the skin generator draws it (headers, colour
// table, first rows), and the smaller sheets whole.
void WriteSeeds(fuzzing::Seeds& seeds) {
  for (std::size_t i = 0; i < Choices().size(); ++i) {
    const std::string bitmap = fuzzing::ReadLibraryFile(DataFileOf(Choices()[i]));
    if (bitmap.empty()) continue;
    const std::string pick{static_cast<char>(i & 0xFF)};
    seeds.AddSelected(static_cast<std::uint8_t>(i >> 8), pick + bitmap.substr(0, 512));
    if (bitmap.size() <= 1000000) seeds.AddSelected(static_cast<std::uint8_t>((i >> 8) | 0x80), pick + bitmap);
  }
}
