#pragma once
// The numbered resources that a text's format codes refer to: bitmaps,
// font groups and font-colour pairs per language group, palettes and icons.
// The owner of a view fills them once; the text then only carries small
// numbers, and the formatting state (kxvstate.h) copies the selected
// entries in. Language group 2 is English; every other number means the
// Persian and Arabic group.
//
// Every table keeps a last-index counter (-1 when empty). Errors are
// development reports with fixed texts; the operation then answers -1,
// false or null and changes nothing.
#include <array>
#include <cstdint>

#include "foundation/kxfontrecord.h"
#include "view/kxpalette.h"
#include "foundation/language.h"

class KxFontManager;
class KxImage;

class KxVInfo {
 public:
  static constexpr int kBitmapCapacity = 64;
  static constexpr int kTableCapacity = 32;

  struct FontGroup {
    std::int32_t firstFont = 0;
    std::int32_t secondFont = 0;
  };
  struct FontColor {
    std::int32_t fontGroup = 0;
    std::int32_t palette = 0;
  };
  struct Icon {
    KxImage* normal = nullptr;
    KxImage* pressed = nullptr;
  };

  KxVInfo();
  KxVInfo(const KxVInfo&) = default;
  KxVInfo& operator=(const KxVInfo&) = default;
  virtual ~KxVInfo();

  // The palette every view starts with.
  static KxPalette DefaultPalette();
  // A palette from twelve colours in the order the adding operations take
  // them: slots 6, 4, 5, 3, 1, 2, 11, 9, 10, 8, 7, 0.
  static KxPalette PaletteFromArgs(const std::array<KxColor, KxPalette::kSlots>& args);

  // Palette 0 and Font_Group 0 {3, 3} in both language groups.
  void SetDefaults(KxFontManager* fontManager);
  KxFontManager* GetFontManager() const { return fontManager_; }

  int AddBitmap(KxImage* image);
  int AddFontGroup(int firstFont, int secondFont, foundation::Language group);
  int AddFontColor(int fontGroup, int palette, foundation::Language group);
  int AddPalette(const KxPalette& palette);
  // Replaces palette n; false (without a report) for an n outside the table.
  bool SetPalette(int n, const KxPalette& palette);

  KxImage* GetBitmap(int n) const;
  KxImage* GetIcon(int n, bool pressed) const;
  bool GetPalette(int n, KxPalette& out) const;
  // The entry's font numbers, with their metrics from the font manager.
  bool GetFontGroup(int n, KxFontRecord& first, KxFontRecord& second, foundation::Language group) const;
  bool GetFontColor(int n, KxFontRecord& first, KxFontRecord& second, KxPalette& colours,
                    foundation::Language group) const;

  // Cut a table back to its first entry.
  void ResetFontGroups(foundation::Language group);
  void ResetPalettes();

  int GetBitmapCounter() const { return bitmapCounter_; }
  int GetPaletteCounter() const { return paletteCounter_; }
  int GetFontGroupCounter(foundation::Language group) const {
    return (group == foundation::Language::English) ? englishGroupCounter_ : farsiGroupCounter_;
  }
  int GetFontColorCounter(foundation::Language group) const {
    return (group == foundation::Language::English) ? englishColorCounter_ : farsiColorCounter_;
  }

 private:
  int bitmapCounter_ = -1;
  std::array<KxImage*, kBitmapCapacity> bitmaps_{};
  int englishColorCounter_ = -1;
  int farsiColorCounter_ = -1;
  std::array<FontColor, kTableCapacity> englishColors_{};
  std::array<FontColor, kTableCapacity> farsiColors_{};
  int englishGroupCounter_ = -1;
  int farsiGroupCounter_ = -1;
  std::array<FontGroup, kTableCapacity> englishGroups_{};
  std::array<FontGroup, kTableCapacity> farsiGroups_{};
  int iconCounter_ = -1;
  std::array<Icon, kTableCapacity> icons_{};
  int paletteCounter_ = -1;
  std::array<KxPalette, kTableCapacity> palettes_{};
  KxFontManager* fontManager_ = nullptr;
};
