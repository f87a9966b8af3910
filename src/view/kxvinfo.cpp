/*
 * Keeps small tables of bitmaps, font groups, font-colour pairs and palettes, and hands out
 * entries by number. Adding moves a table's last-index counter forward and answers the new index,
 * which later lookups check against that counter. Font groups and pairs live in two separate sets,
 * English and the rest, so one number can mean different fonts in each. A pair stores only the
 * numbers of its group and palette, so both must be added before it and are looked up afresh on
 * each read.
 */
#include "view/kxvinfo.h"

#include <string>

#include "foundation/devreport.h"
#include "foundation/kxfontmanager.h"

namespace {

void ReportIndex(const char* what, int n) {
  foundation::DevReport(std::string("Format Error : ") + what +
                        " index not found\nIndex number : " + std::to_string(n));
}

}  // namespace

KxVInfo::KxVInfo() = default;
KxVInfo::~KxVInfo() = default;

KxPalette KxVInfo::DefaultPalette() {
  KxPalette p;
  p[0] = KxColor(0, 128, 0);
  p[1] = foundation::kWhite;
  p[2] = foundation::kRed;
  p[3] = foundation::kBlack;
  p[4] = foundation::kWhite;
  p[5] = foundation::kRed;
  p[6] = foundation::kBlack;
  p[7] = foundation::kDarkGrey;
  p[8] = foundation::kGreen;
  p[9] = foundation::kBlack;
  p[10] = foundation::kWhite;
  p[11] = foundation::kWhite;
  return p;
}

KxPalette KxVInfo::PaletteFromArgs(const std::array<KxColor, KxPalette::kSlots>& args) {
  // Entry i names the slot that argument i fills: the first colour goes to slot 6, the last to
  // slot 0. The twelve entries name each slot exactly once, so no slot is left unset.
  static constexpr int kSlotOfArg[KxPalette::kSlots] = {6, 4, 5, 3, 1, 2, 11, 9, 10, 8, 7, 0};
  KxPalette p;
  for (int i = 0; i < KxPalette::kSlots; ++i) p[kSlotOfArg[i]] = args[static_cast<std::size_t>(i)];
  return p;
}

// Expects empty tables: the palette and the groups then land at index 0. A second call would
// append further entries instead of replacing these.
void KxVInfo::SetDefaults(KxFontManager* fontManager) {
  fontManager_ = fontManager;
  AddPalette(DefaultPalette());
  AddFontGroup(3, 3, foundation::Language::Persian);
  AddFontGroup(3, 3, foundation::Language::English);
}

int KxVInfo::AddBitmap(KxImage* image) {
  // The counter is the last used index, so 63 means all 64 places are taken. Only the pointer is
  // stored; the destructor does not delete the image.
  if (bitmapCounter_ >= kBitmapCapacity - 1) {
    foundation::DevReport("Add to table Error : Bitmap table is full");
    return -1;
  }
  bitmaps_[static_cast<std::size_t>(++bitmapCounter_)] = image;
  return bitmapCounter_;
}

int KxVInfo::AddFontGroup(int firstFont, int secondFont, foundation::Language group) {
  int& counter = (group == foundation::Language::English) ? englishGroupCounter_ : farsiGroupCounter_;
  // Fonts of every right-to-left language are checked as Persian ones, the same mapping
  // GetFontGroup uses when it asks for their metrics.
  const foundation::Language language = foundation::IsRightToLeft(group) ? foundation::Language::Persian : group;
  if (counter >= kTableCapacity - 1 || !KxFontManager::IsValidFont(firstFont, language) ||
      !KxFontManager::IsValidFont(secondFont, language)) {
    foundation::DevReport("Add to table Error : Font_Group table is full or one of fonts is not correct");
    return -1;
  }
  auto& table = (group == foundation::Language::English) ? englishGroups_ : farsiGroups_;
  table[static_cast<std::size_t>(++counter)] = {firstFont, secondFont};
  return counter;
}

int KxVInfo::AddFontColor(int fontGroup, int palette, foundation::Language group) {
  int& counter = (group == foundation::Language::English) ? englishColorCounter_ : farsiColorCounter_;
  // The pair may only name a group already in the same language set: with group 0 alone, fontGroup
  // 1 is refused. The counter moves only after both checks, so a refusal uses up no index.
  if (counter >= kTableCapacity - 1 || fontGroup > GetFontGroupCounter(group)) {
    foundation::DevReport("Add to table Error : Font_Color table is full");
    return -1;
  }
  if (palette > paletteCounter_) {
    foundation::DevReport("Add to table Error : Palette index of Font_Color is out of range");
    return -1;
  }
  auto& table = (group == foundation::Language::English) ? englishColors_ : farsiColors_;
  table[static_cast<std::size_t>(++counter)] = {fontGroup, palette};
  return counter;
}

int KxVInfo::AddPalette(const KxPalette& palette) {
  if (paletteCounter_ >= kTableCapacity - 1) {
    foundation::DevReport("Add to table Error : Palette table is full");
    return -1;
  }
  palettes_[static_cast<std::size_t>(++paletteCounter_)] = palette;
  return paletteCounter_;
}

bool KxVInfo::SetPalette(int n, const KxPalette& palette) {
  // Only existing entries can be replaced: with palettes 0 to 2 present, n = 3 is refused and has
  // to go through AddPalette.
  if (n < 0 || n > paletteCounter_) return false;
  palettes_[static_cast<std::size_t>(n)] = palette;
  return true;
}

KxImage* KxVInfo::GetBitmap(int n) const {
  if (n < 0 || n > bitmapCounter_) {
    ReportIndex("Bitmap", n);
    return nullptr;
  }
  return bitmaps_[static_cast<std::size_t>(n)];
}

KxImage* KxVInfo::GetIcon(int n, bool pressed) const {
  if (n < 0 || n > iconCounter_) {
    ReportIndex("Icon", n);
    return nullptr;
  }
  const Icon& icon = icons_[static_cast<std::size_t>(n)];
  return pressed ? icon.pressed : icon.normal;
}

bool KxVInfo::GetPalette(int n, KxPalette& out) const {
  if (n < 0 || n > paletteCounter_) {
    ReportIndex("Palette", n);
    return false;
  }
  out = palettes_[static_cast<std::size_t>(n)];
  return true;
}

bool KxVInfo::GetFontGroup(int n, KxFontRecord& first, KxFontRecord& second, foundation::Language group) const {
  if (n < 0 || n > GetFontGroupCounter(group)) {
    ReportIndex("Font_Group", n);
    return false;
  }
  const FontGroup& entry =
      ((group == foundation::Language::English) ? englishGroups_ : farsiGroups_)[static_cast<std::size_t>(n)];
  const foundation::Language language = foundation::IsRightToLeft(group) ? foundation::Language::Persian : group;
  // The numbers are set first so that they are filled in even without a font manager; the other
  // fields then keep what the caller passed in.
  first.number = entry.firstFont;
  second.number = entry.secondFont;
  if (fontManager_) {
    fontManager_->GetFontInfo(entry.firstFont, first, language);
    fontManager_->GetFontInfo(entry.secondFont, second, language);
  }
  return true;
}

bool KxVInfo::GetFontColor(int n, KxFontRecord& first, KxFontRecord& second, KxPalette& colours,
                           foundation::Language group) const {
  // A number outside the table leaves all the outputs untouched. Otherwise the answer is true even
  // if one of the two lookups below fails, and that output keeps the caller's value, so callers
  // should pass in records and colours that are already usable.
  if (n < 0 || n > GetFontColorCounter(group)) {
    ReportIndex("Font_Color", n);
    return false;
  }
  const FontColor& entry =
      ((group == foundation::Language::English) ? englishColors_ : farsiColors_)[static_cast<std::size_t>(n)];
  // A pair whose font group or palette went away since reports that, but
  // the pair itself exists.
  GetFontGroup(entry.fontGroup, first, second, group);
  GetPalette(entry.palette, colours);
  return true;
}

// An empty table stays empty: there is no first entry to keep.
void KxVInfo::ResetFontGroups(foundation::Language group) {
  int& counter = (group == foundation::Language::English) ? englishGroupCounter_ : farsiGroupCounter_;
  // Only the counter moves. From 5 it drops to 0, so the next group added becomes number 1, and
  // pairs that name a group above 0 fail their lookup until that number is filled again.
  if (counter > 0) counter = 0;
}

void KxVInfo::ResetPalettes() {
  if (paletteCounter_ > 0) paletteCounter_ = 0;
}
