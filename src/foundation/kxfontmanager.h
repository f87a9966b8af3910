#pragma once
// Gives every screen control its fonts by number and language: registers the
// program's font files on first use, caches 20 fonts with use counts, loads
// the diacritic placement (Erab) records of the Persian and Arabic fonts and
// measures texts. The application derives its font set from it to name the
// files.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/erabrecord.h"
#include "foundation/kxfontrecord.h"
#include "foundation/kxfstream.h"
#include "foundation/fonttable.h"
#include "foundation/language.h"
#include "platform/geometry.h"

constexpr int kFontCacheSlots = 20;
constexpr int kFarsiFontFiles = 16;
constexpr int kEnglishFontFiles = 5;

namespace foundation {

enum class FontLock { No, Yes };
enum class CacheReset { KeepFonts, DeleteFonts };

}  // namespace foundation

class KxFontManager {
 public:
  KxFontManager(std::string_view fontFolder, std::string_view dataFolder);
  virtual ~KxFontManager();
  KxFontManager(const KxFontManager&) = delete;
  KxFontManager& operator=(const KxFontManager&) = delete;

  // File names; each answer is the caller's own copy.
  virtual std::string GetEnglishFontFile(int fileIndex);
  virtual std::string GetFarsiFontFile(int fileIndex);
  virtual std::string GetErabFile(int index);

  bool OpenErabData();
  void FreeFonts();

  bool GetFont(int number, KxFontRecord& record, foundation::FontLock lock, foundation::Language language);
  bool GetFontInfo(int number, KxFontRecord& record, foundation::Language language);
  void ResetCache(foundation::CacheReset reset);
  static bool IsValidFont(int number, foundation::Language language);
  static bool IsSameLanguage(foundation::Language a, foundation::Language b);

  // Measurement, in screen pixels. Texts end at their first zero byte.
  int GetTextWidth(std::string_view text, int number, foundation::Language language);
  // The box a text fills from the origin, as captions are placed with it:
  // (0, 0, GetTextWidth, the font's cell height). A font that cannot be
  // had gives GetTextWidth's -1, and no height for a number out of range.
  platform::RECT GetTextExtent(std::string_view text, int number, foundation::Language language);
  bool GetFitCount(int maxWidth, std::string_view text, int number, foundation::Language language, int& count,
                   int& width);
  // Blanks in front of the text so that it ends at `width` pixels.
  static std::string PadToWidth(int width, const KxFontRecord& record, std::string_view text);

  bool IsNonSpacing(int code, int number, foundation::Language language) const;
  bool IsMarkCode(int code, int number) const;
  static bool IsAttachedMark(int code);
  bool IsStretchable(int code, int number, foundation::Language language) const;

  static int GetErabIndex(int number, foundation::Language language, int& record);
  int GetErabClass(int markCode, int number) const;
  foundation::ErabPlacement GetErabOffsets(int markFont, int baseFont, int markCode, int baseCode,
                                           foundation::ErabPlacement start = {}) const;
  // Where a mark placed by `p` is drawn over a base glyph drawn at x = baseX
  // in a text line whose top is `top`, in a font of `ascent`: the mark
  // cell's top-left corner. False (and nothing set) when the placement puts
  // it nowhere in particular.
  static bool MarkPoint(const foundation::ErabPlacement& p, int baseX, int top, int ascent, int& x, int& y);

  // Which font file holds a font: the file index, or -1.
  static int FileIndexOf(int number, foundation::Language language);
  bool IsFileAdded(int fileIndex, foundation::Language language) const;
  const std::string& LastError() const { return lastError_; }
  bool IsComplexScript() const { return complexScript_; }
  // Whether the system lays out right-to-left scripts itself (a version code
  // and a language identifier in the Windows sense).
  static bool DetectComplexScript(int winVersion, int languageId);

 protected:
  void ReportError(const std::string& text);
  const std::string& FontFolder() const { return fontFolder_; }
  const std::string& DataFolder() const { return dataFolder_; }

 private:
  struct Slot {
    std::array<std::int32_t, 256> widths{};
    std::uint32_t age = 0;
    int number = 0;
    int useCount = 0;
    foundation::Language language = foundation::Language::Persian;
    foundation::FontObject font;
  };
  struct FarsiEntry {
    foundation::FarsiFontRow row;
    std::vector<std::uint8_t> erab;  // empty until loaded
  };

  // The columns both tables share, of a valid font number.
  struct Row {
    const char* faceName;
    int ascent, height, firstCorrection, secondCorrection;
  };
  Row RowOf(int number, foundation::Language language) const;
  bool CheckFont(int number, foundation::Language language);
  int FindSlot(int number, foundation::Language language) const;
  int ChooseSlot() const;
  foundation::FontObject MakeFont(int number, foundation::Language language);
  void RegisterFontFile(int number, foundation::Language language);
  void RemoveFontFiles();
  void LoadErabRecord(int number);
  std::string FontFileName(const char* pattern, int fileIndex, const char* kind);
  int Contribution(const KxFontRecord& record, std::uint8_t code, int number, foundation::Language language) const;

  std::unique_ptr<KxFStream> erabFile1_;
  std::unique_ptr<KxFStream> erabFile2_;
  std::array<bool, kFarsiFontFiles> farsiFileAdded_{};
  std::array<bool, kEnglishFontFiles> englishFileAdded_{};
  std::array<std::string, kFarsiFontFiles> farsiFileNames_;
  std::array<std::string, kEnglishFontFiles> englishFileNames_;
  bool erabOpen_ = false;
  std::array<Slot, kFontCacheSlots> cache_;
  std::array<foundation::EnglishFontRow, foundation::kEnglishFontCount> english_;
  std::array<FarsiEntry, foundation::kFarsiFontCount> farsi_;
  bool complexScript_ = false;
  std::string fontFolder_;
  std::string dataFolder_;
  std::string lastError_;
};
