/*
 * Hands out fonts by number and language from a fixed set of cache slots, and measures text with
 * them. GetFont checks the number, finds or fills a slot and points the caller's record at the
 * slot's widths; filling a slot also adds the font's file to the system and reads its diacritic
 * record. The measuring methods go through GetFont without a lock. Diacritic records are read only
 * while a slot is filled, so OpenErabData has to run before the fonts that need them are made.
 */
#include "foundation/kxfontmanager.h"

#include <algorithm>
#include <cstdio>

#include "foundation/fontglyphs.h"
#include "foundation/devreport.h"
#include "foundation/kxfsm.h"
#include "platform/filename.h"
#include "platform/fileops.h"
#include "platform/fontresources.h"

namespace {

// Both ends of the range count: marks 200 to 209 make 10.
int MarkCount(const foundation::FarsiFontRow& row) { return row.markHigh - row.markLow + 1; }

// An empty folder stays empty, so that a name built on it stays relative instead of starting at
// the root.
std::string WithBackslash(std::string_view folder) {
  std::string s(folder);
  if (!s.empty() && s.back() != '\\' && s.back() != '/') s += '\\';
  return s;
}

std::string HostPath(const std::string& name) { return platform::NativePath(name); }

const char* LanguageWord(foundation::Language language) {
  return language == foundation::Language::English ? "English" : "Farsi";
}

// Prints twice: once without a buffer to learn the length, then into a string one longer for the
// zero that snprintf writes, which is cut off again. The string is passed before the number, so a
// pattern that wants them the other way round has to name them by position (%2$d, %1$s). A failed
// print gives an empty string.
std::string Format(const char* pattern, const std::string& s, int n) {
  const int size = std::snprintf(nullptr, 0, pattern, s.c_str(), n);
  std::string out(static_cast<std::size_t>(std::max(0, size)) + 1, '\0');
  std::snprintf(out.data(), out.size(), pattern, s.c_str(), n);
  out.resize(static_cast<std::size_t>(std::max(0, size)));
  return out;
}

// A string_view may run on past a zero byte; here the text ends at the first one, as a C string
// would.
std::string_view UpToZero(std::string_view text) {
  const std::size_t end = text.find('\0');
  return end == std::string_view::npos ? text : text.substr(0, end);
}

}  // namespace

KxFontManager::KxFontManager(std::string_view fontFolder, std::string_view dataFolder)
    : english_(foundation::EnglishFontTable()),
      complexScript_(DetectComplexScript(foundation::FontSystemVersion(), foundation::FontSystemLanguage())),
      fontFolder_(WithBackslash(fontFolder)),
      dataFolder_(WithBackslash(dataFolder)) {
  // Each row is copied into an entry that also has room for the font's diacritic record, which
  // LoadErabRecord fills later.
  const auto& farsi = foundation::FarsiFontTable();
  for (std::size_t i = 0; i < farsi.size(); ++i) farsi_[i].row = farsi[i];
}

KxFontManager::~KxFontManager() = default;

// Version 8 gives true whatever the language, version 1 only for a listed language id such as
// 0x0429, and other versions false.
bool KxFontManager::DetectComplexScript(int winVersion, int languageId) {
  static constexpr int kRightToLeftLanguages[] = {0x0429, 0x0401, 0x0801, 0x0C01, 0x1001, 0x1401, 0x1801,
                                                  0x1C01, 0x2001, 0x2401, 0x2801, 0x2C01, 0x3001, 0x3401,
                                                  0x3801, 0x3C01, 0x4001, 0x0420, 0x0820, 0x040D};
  if (winVersion == 8) return true;
  if (winVersion != 1) return false;
  return std::find(std::begin(kRightToLeftLanguages), std::end(kRightToLeftLanguages), languageId) !=
         std::end(kRightToLeftLanguages);
}

// Keeps just the latest text: when one call reports twice, the second report is the one that
// stays.
void KxFontManager::ReportError(const std::string& text) {
  lastError_ = text;
  foundation::DevReport(text);
}

// File indexes count from 0 but the names from 01: index 3 gives a name that ends in XX04.Fon. A
// missing file is reported, yet its name is still returned and the caller goes on with it.
std::string KxFontManager::FontFileName(const char* pattern, int fileIndex, const char* kind) {
  std::string name = Format(pattern, fontFolder_, fileIndex + 1);
  if (!platform::FileExists(name))
    ReportError(std::string("Font Error : This ") + kind + " not found\nFilename : " + platform::ShownPath(name));
  return name;
}

std::string KxFontManager::GetFarsiFontFile(int fileIndex) {
  return FontFileName("%s0100XX%02d.Fon", fileIndex, "font file");
}

std::string KxFontManager::GetEnglishFontFile(int fileIndex) {
  return FontFileName("%s0102XX%02d.Fon", fileIndex, "font file");
}

// Index 0 names Erab1.Dat. As with the font files, the name comes back even when the file is
// missing.
std::string KxFontManager::GetErabFile(int index) {
  std::string name = Format("%sErab%d.Dat", dataFolder_, index + 1);
  if (!platform::FileExists(name))
    ReportError("Font Error : This erab data file not found\nFilename : " + platform::ShownPath(name));
  return name;
}

bool KxFontManager::OpenErabData() {
  // A missing file leaves its fonts without diacritic data; the rest works.
  auto open = [&](int index) {
    auto file =
        std::make_unique<KxFStream>(HostPath(GetErabFile(index)), foundation::kOpenRead | foundation::kOpenAbsolute);
    return file->Failed() ? nullptr : std::move(file);
  };
  erabFile1_ = open(0);
  erabFile2_ = open(1);
  // One of the two files is enough; LoadErabRecord checks for the one that its font needs.
  erabOpen_ = erabFile1_ || erabFile2_;
  return erabOpen_;
}

// The cached fonts go before the files they were made from are removed. The diacritic records stay
// in the Farsi entries, so a font made again later does not read its record a second time.
void KxFontManager::FreeFonts() {
  for (Slot& s : cache_) s.font.reset();
  RemoveFontFiles();
}

bool KxFontManager::CheckFont(int number, foundation::Language language) {
  if (IsValidFont(number, language)) return true;
  // The arguments are numbered because the text shows the font number first, while Format is given
  // the language word first.
  ReportError(
      Format("Font Error : Font is not correct\nFont number : %2$d\nLanguage : %1$s", LanguageWord(language), number));
  return false;
}

// English and Farsi fonts are numbered separately, each from 0, so the same number can be valid in
// one language and not in the other.
bool KxFontManager::IsValidFont(int number, foundation::Language language) {
  return number >= 0 && number < (language == foundation::Language::English ? foundation::kEnglishFontCount
                                                                            : foundation::kFarsiFontCount);
}

// Persian and Arabic text draw with the same fonts.
bool KxFontManager::IsSameLanguage(foundation::Language a, foundation::Language b) {
  return foundation::IsRightToLeft(a) == foundation::IsRightToLeft(b);
}

// Gives the file, counted from 0, that a font number belongs to, or -1 for a number out of range.
// The tests depend on their order, each seeing only what the earlier ones let through: Farsi 65 is
// caught by the first test, so the one for 82 decides only 70 to 82. Farsi numbers above 94 fall
// through to file 4.
int KxFontManager::FileIndexOf(int number, foundation::Language language) {
  if (!IsValidFont(number, language)) return -1;
  if (language == foundation::Language::English) {
    if (number <= 5) return 0;
    if (number <= 11) return 1;
    if (number <= 36) return 2;
    if (number <= 63) return 3;
    return 4;
  }
  if (number <= 8 || (number >= 61 && number <= 69)) return 0;
  if (number <= 23) return 1;
  if (number <= 36) return 2;
  if (number <= 60) return 3;
  if (number <= 82) return 12;
  if (number == 83) return 13;
  if (number <= 89) return 14;
  if (number <= 93) return 15;
  if (number == 94) return 11;
  return 4;
}

// The range test comes first, so the -1 that FileIndexOf gives for a bad number reads as not added
// instead of indexing the array.
bool KxFontManager::IsFileAdded(int fileIndex, foundation::Language language) const {
  if (language == foundation::Language::English)
    return fileIndex >= 0 && fileIndex < kEnglishFontFiles && englishFileAdded_[static_cast<std::size_t>(fileIndex)];
  return fileIndex >= 0 && fileIndex < kFarsiFontFiles && farsiFileAdded_[static_cast<std::size_t>(fileIndex)];
}

// Adds a font's file once, however many fonts share it: Farsi 0 to 8 all belong to file 0. The
// name is kept only when the adding worked, which is how RemoveFontFiles knows that there is
// something to remove.
void KxFontManager::RegisterFontFile(int number, foundation::Language language) {
  const int index = FileIndexOf(number, language);
  if (index < 0) return;
  const auto i = static_cast<std::size_t>(index);
  const bool english = language == foundation::Language::English;
  bool& added = english ? englishFileAdded_[i] : farsiFileAdded_[i];
  if (added) return;
  std::string name = english ? GetEnglishFontFile(index) : GetFarsiFontFile(index);
  if (platform::AddFontResource(HostPath(name)) == 0)
    ReportError(std::string(english ? "Font Error : This font file can not added to system\nFilename : "
                                    : "Font Error : This font file can not be added to system\nFilename : ") +
                platform::ShownPath(name));
  else
    (english ? englishFileNames_[i] : farsiFileNames_[i]) = name;
  // Set even on failure, so that a bad file is not tried again.
  added = true;
}

void KxFontManager::RemoveFontFiles() {
  auto remove = [&](bool& added, std::string& name) {
    if (!added) return;
    // An empty name under a set flag means the file could not be added, so nothing is removed.
    // Clearing the flag below lets the next RegisterFontFile try that file again.
    if (!name.empty() && !platform::RemoveFontResource(HostPath(name)))
      ReportError("Font Error : This font file can not remove from system\nFilename : " + platform::ShownPath(name));
    added = false;
    name.clear();
  };
  for (std::size_t i = 0; i < farsiFileAdded_.size(); ++i) remove(farsiFileAdded_[i], farsiFileNames_[i]);
  for (std::size_t i = 0; i < englishFileAdded_.size(); ++i) remove(englishFileAdded_[i], englishFileNames_[i]);
}

// Brings the rows of the two tables into one shape. The number is used as an index unchecked, so
// callers run CheckFont first.
KxFontManager::Row KxFontManager::RowOf(int number, foundation::Language language) const {
  if (language == foundation::Language::English) {
    const foundation::EnglishFontRow& r = english_[static_cast<std::size_t>(number)];
    return {r.faceName, r.ascent, r.height, r.firstCorrection, r.secondCorrection};
  }
  const foundation::FarsiFontRow& r = farsi_[static_cast<std::size_t>(number)].row;
  return {r.faceName, r.ascent, r.height, r.firstCorrection, r.secondCorrection};
}

// The font is asked for by its face name, so the file that brings the face is added first.
foundation::FontObject KxFontManager::MakeFont(int number, foundation::Language language) {
  RegisterFontFile(number, language);
  const Row row = RowOf(number, language);
  platform::LOGFONT lf;
  lf.lfHeight = row.height;
  lf.lfFaceName = row.faceName;
  return platform::FreeTypeFont::Create(lf);
}

// Persian and Arabic requests share a slot: font 5 made for Persian also serves Arabic, while
// English 5 needs its own. A slot whose font was dropped does not match, even though its old
// number is still there.
int KxFontManager::FindSlot(int number, foundation::Language language) const {
  for (int i = 0; i < kFontCacheSlots; ++i) {
    const Slot& s = cache_[static_cast<std::size_t>(i)];
    if (s.font && s.number == number && IsSameLanguage(s.language, language)) return i;
  }
  return -1;
}

// Picks the slot with the greatest age among those with no lock, the lowest index on a tie: with
// ages 4, 9, 9 and the second slot locked, the third is taken. Gives -1 when every slot is locked.
int KxFontManager::ChooseSlot() const {
  int best = -1;
  for (int i = 0; i < kFontCacheSlots; ++i) {
    const Slot& s = cache_[static_cast<std::size_t>(i)];
    if (s.useCount != 0) continue;
    if (best < 0 || s.age > cache_[static_cast<std::size_t>(best)].age) best = i;
  }
  return best;
}

// Reads a Farsi font's diacritic record the first time it is needed; a record already there is
// kept. Does nothing until OpenErabData has opened a file.
void KxFontManager::LoadErabRecord(int number) {
  FarsiEntry& entry = farsi_[static_cast<std::size_t>(number)];
  if (!erabOpen_ || !entry.erab.empty()) return;
  int record = 0;
  const int file = GetErabIndex(number, foundation::Language::Persian, record);
  // Null both for a font that has no diacritic file and for a file that did not open; the font
  // then simply stays without a record.
  KxFStream* in = file == 1 ? erabFile1_.get() : file == 2 ? erabFile2_.get() : nullptr;
  if (!in) return;
  // The size follows from this font's mark count, and the seek below takes the records before it
  // to be equally long: record 3 of 100 bytes would start at 300. Fonts that share a file
  // therefore need records of one size.
  const auto size = static_cast<std::size_t>(foundation::ErabRecordSize(MarkCount(entry.row)));
  std::vector<std::uint8_t> data(size);
  // A short file gives the font no diacritic data rather than half a record.
  if (in->Seek(static_cast<std::int64_t>(record) * static_cast<std::int64_t>(size), foundation::kSeekBegin) >= 0 &&
      in->Read(data.data(), size) == size)
    entry.erab = std::move(data);
  else
    ReportError("Font Error : Erab data file is too short\nFont number : " + std::to_string(number));
}

// Serves the font from its slot or fills one for it. With a lock the slot's use count rises, which
// keeps ChooseSlot from giving the slot away. Without one, record.widths points into a slot that a
// later GetFont may refill with another font, so the widths have to be used before that. On
// failure the record is left unchanged.
bool KxFontManager::GetFont(int number, KxFontRecord& record, foundation::FontLock lock,
                            foundation::Language language) {
  if (!CheckFont(number, language)) return false;
  int slot = FindSlot(number, language);
  if (slot < 0) {
    slot = ChooseSlot();
    if (slot < 0) {
      ReportError(Format("Font Error : There is not enough font for allocate\nFont number : %2$d\nLanguage : %1$s",
                         LanguageWord(language), number));
      return false;
    }
    Slot& s = cache_[static_cast<std::size_t>(slot)];
    s.font = MakeFont(number, language);
    s.number = number;
    s.language = language;
    s.useCount = 0;
    if (language != foundation::Language::English) LoadErabRecord(number);
    // All 256 widths are measured once here, so that measuring text later is a table lookup.
    for (int c = 0; c < 256; ++c)
      s.widths[static_cast<std::size_t>(c)] = s.font->CharWidth(static_cast<std::uint8_t>(c));
  }
  Slot& s = cache_[static_cast<std::size_t>(slot)];
  if (lock == foundation::FontLock::Yes) ++s.useCount;
  record.font = s.font;
  record.widths = s.widths.data();
  GetFontInfo(number, record, language);
  // All slots age by one and the slot just served goes back to 0, so a greater age means a longer
  // time without use. ChooseSlot relies on this.
  for (Slot& other : cache_) ++other.age;
  s.age = 0;
  return true;
}

bool KxFontManager::GetFontInfo(int number, KxFontRecord& record, foundation::Language language) {
  if (!CheckFont(number, language)) return false;
  record.number = number;
  const Row row = RowOf(number, language);
  record.ascent = row.ascent;
  record.height = row.height;
  record.firstCorrection = row.firstCorrection;
  record.secondCorrection = row.secondCorrection;
  return true;
}

// The use counts drop to 0 in either mode, so a lock taken earlier no longer holds its slot. The
// ages stay, and with them the order in which slots are reused.
void KxFontManager::ResetCache(foundation::CacheReset reset) {
  for (Slot& s : cache_) {
    s.useCount = 0;
    if (reset == foundation::CacheReset::DeleteFonts) s.font.reset();
  }
}

// The room a glyph takes in a line: its width less both corrections, so 12 with corrections 1 and
// 2 gives 9. A mark shares its letter's room and adds 0. The record needs its widths, so it has to
// come from GetFont.
int KxFontManager::Contribution(const KxFontRecord& record, std::uint8_t code, int number,
                                foundation::Language language) const {
  if (IsNonSpacing(code, number, language)) return 0;
  return record.widths[code] - record.firstCorrection - record.secondCorrection;
}

// Takes the text through the format reader, so that format codes are passed over and only glyphs
// are summed. Gives -1 when the font cannot be had, which tells a failure from an empty text's 0.
int KxFontManager::GetTextWidth(std::string_view text, int number, foundation::Language language) {
  KxFontRecord record;
  if (!GetFont(number, record, foundation::FontLock::No, language)) return -1;
  int width = 0;
  KxFSM reader;
  reader.SetText(text);
  for (;;) {
    KxFormatCode code;
    reader.ReadCode(code);
    if (code.code != 0) continue;  // format codes take no room
    // With code 0, p1 holds the glyph, and a p1 of 0 marks the end of the text.
    if (code.p1 == 0) break;
    width += Contribution(record, static_cast<std::uint8_t>(code.p1), number, language);
  }
  return width;
}

// A failed measurement is passed on as a width of -1.
platform::RECT KxFontManager::GetTextExtent(std::string_view text, int number, foundation::Language language) {
  const int width = GetTextWidth(text, number, language);
  KxFontRecord info;
  // A number out of range was reported by the measuring already.
  if (IsValidFont(number, language)) GetFontInfo(number, info, language);
  return {0, 0, width, info.height};
}

// Finds how many glyphs fit in maxWidth and how wide they are together. Marks take no room and are
// left out of count, so count is a number of spacing glyphs and not a byte offset. The text is
// read as plain glyph bytes up to the first zero, with no format codes looked for.
bool KxFontManager::GetFitCount(int maxWidth, std::string_view text, int number, foundation::Language language,
                                int& count, int& width) {
  KxFontRecord record;
  if (!GetFont(number, record, foundation::FontLock::No, language)) return false;
  count = 0;
  width = 0;
  int last = 0;
  for (char ch : UpToZero(text)) {
    if (width >= maxWidth) break;
    const auto c = static_cast<std::uint8_t>(ch);
    if (IsNonSpacing(c, number, language)) continue;
    last = Contribution(record, c, number, language);
    width += last;
    ++count;
  }
  // The loop stops only once the width has reached the limit, so the last glyph may stand over it
  // and is taken back. With glyphs 10 wide and a limit of 25 the loop ends at 30 with 3, and the
  // result is 20 with 2; a limit of 20 is met exactly and takes nothing back.
  if (width > maxWidth && count > 0) {
    width -= last;
    --count;
  }
  if (maxWidth < 0) count = width = 0;
  return true;
}

// Puts blanks before the text to move it towards the far end of the width. The division rounds
// down: width 100, text 63 and a blank of 5 give 7 blanks. Text that is already too wide gets none
// and is not cut.
std::string KxFontManager::PadToWidth(int width, const KxFontRecord& record, std::string_view text) {
  text = UpToZero(text);
  int sum = 0;
  if (record.widths)
    for (char ch : text) {
      const auto c = static_cast<std::uint8_t>(ch);
      // Codes in the record's uncounted range add nothing to the sum but stay in the returned
      // text.
      if (c >= record.uncountedLow && c <= record.uncountedHigh) continue;
      sum += record.widths[c] - record.firstCorrection - record.secondCorrection;
    }
  // A font whose blank has no width cannot pad: no blanks rather than a division by zero.
  const int blank = record.widths ? record.widths[32] : 0;
  const int blanks = blank > 0 ? std::max(0, (width - sum) / blank) : 0;
  return std::string(static_cast<std::size_t>(blanks), ' ') + std::string(text);
}

bool KxFontManager::IsNonSpacing(int code, int number, foundation::Language language) const {
  if (language == foundation::Language::English || number < 0 || number >= foundation::kFarsiFontCount) return false;
  return foundation::IsFaceMark(farsi_[static_cast<std::size_t>(number)].row, code);
}

// Looks only at the mark range in the font's row, while IsNonSpacing leaves the decision to
// IsFaceMark. A row with a negative markLow has no marks.
bool KxFontManager::IsMarkCode(int code, int number) const {
  if (number < 0 || number >= foundation::kFarsiFontCount) return false;
  const foundation::FarsiFontRow& row = farsi_[static_cast<std::size_t>(number)].row;
  return row.markLow >= 0 && code >= row.markLow && code <= row.markHigh;
}

bool KxFontManager::IsAttachedMark(int code) { return code >= 239 && code <= 248; }

// Only Farsi fonts 0 to 60 and 84 to 92 can stretch. The code's range is tested before the cast,
// which would otherwise turn 256 into 0.
bool KxFontManager::IsStretchable(int code, int number, foundation::Language language) const {
  if (language == foundation::Language::English) return false;
  if (!((number >= 0 && number <= 60) || (number >= 84 && number <= 92))) return false;
  return code >= 0 && code <= 255 && foundation::IsStretchableGlyph(static_cast<std::uint8_t>(code));
}

// Tells which diacritic file holds a font's record, and its place there: fonts 0 to 60 are in file
// 1 under their own number, and 61 to 69 in file 2 counted from 0, so font 65 is record 4. Other
// fonts give file 0 and record -1.
int KxFontManager::GetErabIndex(int number, foundation::Language language, int& record) {
  if (language != foundation::Language::English && number >= 0 && number <= 60) {
    record = number;
    return 1;
  }
  if (language != foundation::Language::English && number >= 61 && number <= 69) {
    record = number - 61;
    return 2;
  }
  record = -1;
  return 0;
}

// Marks come from the Farsi table, so the language is fixed here. A font without a diacritic file
// gives class 0, for which MarkPoint places nothing.
int KxFontManager::GetErabClass(int markCode, int number) const {
  int record = 0;
  const int file = GetErabIndex(number, foundation::Language::Persian, record);
  if (file == 0) return 0;
  return foundation::ErabClassOfMark(file, markCode);
}

// Turns a placement into the mark's top left corner, with y growing downwards and top + ascent as
// the baseline. A mark above is raised by its own height too, so that its lower edge meets the
// anchor: top 10, ascent 20, anchorY 15 and height 4 give y 11. A mark below with anchorY 3 starts
// at 33. With any other class the result is false and x and y are unchanged.
bool KxFontManager::MarkPoint(const foundation::ErabPlacement& p, int baseX, int top, int ascent, int& x, int& y) {
  // Classes 1 and 3 sit above the base, 2 and 4 below it.
  if (p.markClass == 1 || p.markClass == 3)
    y = top + ascent - p.anchorY - p.markHeight;
  else if (p.markClass == 2 || p.markClass == 4)
    y = top + ascent + p.anchorY;
  else
    return false;
  // Centres the mark on the anchor: baseX 100, anchorX 8 and a mark 5 wide give 106, as the half
  // is rounded down.
  x = baseX + p.anchorX - p.markWidth / 2;
  return true;
}

// The mark and its base may come from different fonts, so each side brings its own record and mark
// range. The records are those GetFont loaded; a font not fetched yet still has an empty one. A
// font number outside the Farsi table returns start as it was given.
foundation::ErabPlacement KxFontManager::GetErabOffsets(int markFont, int baseFont, int markCode, int baseCode,
                                                        foundation::ErabPlacement start) const {
  if (markFont < 0 || markFont >= foundation::kFarsiFontCount || baseFont < 0 ||
      baseFont >= foundation::kFarsiFontCount)
    return start;
  const FarsiEntry& mark = farsi_[static_cast<std::size_t>(markFont)];
  const FarsiEntry& base = farsi_[static_cast<std::size_t>(baseFont)];
  return foundation::ReadErabPlacement(mark.erab, mark.row.markLow, mark.row.markHigh, base.erab, MarkCount(base.row),
                                       GetErabClass(markCode, markFont), markCode, baseCode, start);
}
