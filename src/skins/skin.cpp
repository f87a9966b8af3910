/*
 * Turns a table into images for one language and one sheet, and answers lookups by name. The
 * constructor lays the table out for the language, opens the bitmap and cuts the sheet's pieces
 * from it, setting loaded_ last. If it returns early, Bitmap and Piece give null, while places,
 * colors and texts still work because they come from the table alone.
 */
#include "skins/skin.h"

#include <mutex>
#include <set>

#include "foundation/kxanimimage.h"
#include "foundation/kxbmp.h"
#include "foundation/datafilename.h"
#include "foundation/devreport.h"
#include "foundation/kximagepart.h"
#include "platform/filename.h"
#include "skins/skinlayout.h"
#include "skins/skintext.h"

namespace skins {

namespace {

// The corners are copied as they are, so this RECT keeps an inclusive right and bottom, unlike the
// RECT of a place.
platform::RECT Inclusive(const skins::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

Skin::DataFileName Skin::LibraryFiles(std::string folder) {
  // The function owns its copy of the folder name and can outlive the caller's string.
  return [folder = std::move(folder)](int number) { return folder + "/DATA/" + foundation::DataFileLeaf(number); };
}

Skin::Skin(const skins::Table& table, foundation::Language language, const DataFileName& dataFileName, int sheet)
    : table_(skins::ForLanguage(table, language)), language_(language) {
  if (sheet < 0 || sheet >= static_cast<int>(table_.sheets.size())) {
    Report("Skin Error : No such sheet\nTable : " + table_.name + "\nSheet : " + std::to_string(sheet));
    return;
  }
  const int number = table_.sheets[static_cast<std::size_t>(sheet)].dataFile[foundation::LanguageIndex(language_)];
  const std::string file = dataFileName ? dataFileName(number) : std::string();
  // The pixels are read when a piece is first drawn: a screen's sheets
  // for layouts, languages and pages not yet shown cost no memory and no
  // start-up time. The headers are read now, and the start's sheet check
  // has already refused a library whose sheets are damaged.
  auto bitmap = std::make_unique<KxBmp>();
  if (file.empty() || !bitmap->LoadLater(file.c_str())) {
    Report("Skin Error : This skin bitmap cannot be read\nTable : " + table_.name +
           "\nFilename : " + platform::ShownPath(file));
    return;
  }
  // A larger bitmap passes; a smaller one is refused before cutting, as pieces could reach past
  // its edge.
  if (bitmap->GetWidth() < table_.SheetWidth(sheet) || bitmap->GetHeight() < table_.SheetHeight(sheet)) {
    Report("Skin Error : This skin bitmap is smaller than its table\nTable : " + table_.name +
           "\nFilename : " + platform::ShownPath(file) + "\nSize : " + std::to_string(bitmap->GetWidth()) + " x " +
           std::to_string(bitmap->GetHeight()));
    return;
  }
  // The parts keep referring to this bitmap by plain pointer. Moving the owner into the vector
  // does not move the image itself.
  KxImage* source = bitmap.get();
  slots_.push_back(std::move(bitmap));
  for (const skins::Piece& p : table_.pieces) {
    if (!skins::Table::OnSheet(p.sheets, sheet)) continue;
    auto part = std::make_unique<KxImagePart>(source, Inclusive(p.rect), p.origin.x, p.origin.y);
    KxImage* piece = part.get();
    slots_.push_back(std::move(part));
    if (p.role == skins::Role::Strip) {
      // Rounds up so that a partly filled last row counts: 4 frames, 2 in a row, give (4 + 2 - 1)
      // / 2 = 2 rows, and 5 frames give 3. A strip's framesPerRow must not be zero.
      const int rowsOfFrames = (p.frames + p.framesPerRow - 1) / p.framesPerRow;
      auto frames = std::make_unique<KxAnimImage>(piece, p.rect.Width() / p.framesPerRow,
                                                  p.rect.Height() / rowsOfFrames, p.frames, p.framesPerRow);
      piece = frames.get();
      slots_.push_back(std::move(frames));
    }
    pieces_.emplace_back(p.name, piece);
  }
  loaded_ = true;
}

Skin::~Skin() {
  // The plain pointers go first, then the slots from the last to the first, so each part goes
  // before the image it was cut from. The vector's own destructor promises no such order.
  pieces_.clear();
  while (!slots_.empty()) slots_.pop_back();
}

void Skin::Report(const std::string& text) const {
  // Once per text: a screen rebuilt many times over a broken bitmap says so once.
  static std::mutex lock;
  // Shared by all skins, hence the lock; insert reports true only for a text not told before.
  static std::set<std::string> told;
  const std::lock_guard<std::mutex> guard(lock);
  if (told.insert(text).second) foundation::DevReport(text);
}

KxImage* Skin::Bitmap() const { return loaded_ ? slots_.front().get() : nullptr; }

KxImage* Skin::Piece(std::string_view name) const {
  for (const auto& [pieceName, image] : pieces_)
    if (pieceName == name) return image;
  // Silent when the skin is not loaded, since the constructor has already reported why.
  if (loaded_) Report("Skin Error : No such piece\nTable : " + table_.name + "\nPiece : " + std::string(name));
  return nullptr;
}

platform::RECT Skin::Place(std::string_view name, std::string_view container) const {
  const skins::Place* place = table_.FindPlace(name);
  if (!place) {
    Report("Skin Error : No such place\nTable : " + table_.name + "\nPlace : " + std::string(name));
    return {};
  }
  platform::RECT r = place->rect;
  // In the unmirrored toolkit gallery, "progress.up" at (450, 126) within "tab" at (20, 52) gives
  // (430, 74). With an unknown container the place stays in window coordinates.
  if (!container.empty()) {
    if (const skins::Place* outer = table_.FindPlace(container))
      r = r.Offset(-outer->rect.left, -outer->rect.top);
    else
      Report("Skin Error : No such place\nTable : " + table_.name + "\nPlace : " + std::string(container));
  }
  return r;
}

KxColor Skin::Color(std::string_view name, KxColor fallback) const {
  // A missing color is not reported; the caller's fallback covers it.
  const KxColor* color = table_.FindColor(name);
  return color ? *color : fallback;
}

std::string Skin::Text(std::string_view caption) const {
  const skins::Caption* c = table_.FindCaption(caption);
  if (!c) {
    Report("Skin Error : No such caption\nTable : " + table_.name + "\nCaption : " + std::string(caption));
    return {};
  }
  return skins::DrawingGlyphs(c->text[foundation::LanguageIndex(language_)], language_);
}

}  // namespace skins
