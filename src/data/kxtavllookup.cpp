// Lookups between paragraphs, books, sections and pages, and the captions.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "data/shellservices.h"
#include "convert/convbytes.h"
#include "data/kxtavlinfo.h"
#include "foundation/printmarkup.h"
#include "foundation/textcut.h"

using conv::Reversed;
using namespace data;

namespace {

// A jump to a caption column: its place as two bytes, the low one first.
std::string JumpCode(int x) {
  char code[16];
  // Two zero-padded bytes give a code of fixed length: a column of 300 is 44 + 1 * 256, so it
  // becomes "\j\044\001". Those ten characters and the terminator fit the buffer. Bits above the
  // low sixteen are dropped.
  std::snprintf(code, sizeof code, "\\j\\%03d\\%03d", x & 0xFF, (x >> 8) & 0xFF);
  return code;
}

// The lookup takes one step, so a `to` must not itself be listed as a `from`.
struct Correction {
  std::int32_t from, to;
};
// Paragraphs whose contents entry is read from another paragraph.
constexpr Correction kCorrections[] = {
    {2519, 2520},     {4176, 4177},     {15133, 15134},   {25676, 25677},   {77744, 77745},   {77943, 77944},
    {111201, 111202}, {211809, 211810}, {216557, 216558}, {256883, 256884}, {277796, 277797}, {360540, 360541},
    {385647, 385648}, {89041, 89043},   {89042, 89043},   {267112, 267114}, {267113, 267114}, {267468, 267470},
    {267469, 267470}, {267535, 267537}, {267536, 267537}};

// Reads a text field of fixed width. A field filled to its last byte has no terminator, so max
// ends the read.
std::string CString(const std::uint8_t* p, std::size_t max) {
  std::size_t n = 0;
  while (n < max && p[n]) ++n;
  return std::string(reinterpret_cast<const char*>(p), n);
}

}  // namespace

// Scans from the start because the table is not sorted: 89041 stands after 385647, and a binary
// search would miss entries. A paragraph without an entry comes back unchanged.
static std::int32_t ParagCorrection(std::int32_t parag) {
  for (const Correction& c : kCorrections)
    if (c.from == parag) return c.to;
  return parag;
}

bool KxTavlInfo::ReadParagRecord(std::int32_t parag, std::uint8_t* record) {
  // The range is tested while the number is still signed; cast first, -1 would become 4294967295.
  if (!usable_ || parag < 0 || parag >= paragCount_) return false;
  return ReadRecord(paragStream_.get(), std::uint32_t(parag), kParagRecordSize, record);
}

// The sections of all books share one stream, so a section is found by its book's first index. The
// book is tested before Book() is read for the count.
bool KxTavlInfo::ReadSectionRecord(int book, int section, std::uint8_t* record) {
  if (!usable_ || book < 0 || book >= kBookCount || section < 0 || section >= GetI16(Book(book) + kBookSectionCount))
    return false;
  // With a first section index of 40, section 3 of the book is record 43 of the stream.
  const std::uint32_t index = GetU32(Book(book) + kBookFirstSection) + std::uint32_t(section);
  return ReadRecord(sectionStream_.get(), index, kSectionRecordSize, record);
}

int KxTavlInfo::ClampBook(int book) const { return std::clamp(book, 0, kBookCount - 1); }

std::int32_t KxTavlInfo::GetBookFirstParag(int book) {
  if (!usable_ || book < 0 || book >= kBookCount) return kNotFound;
  return GetI32(Book(book) + kBookFirstParag);
}

std::int32_t KxTavlInfo::GetBookParagEnd(int book) {
  if (!usable_ || book < 0 || book >= kBookCount) return kNotFound;
  return GetI32(Book(book) + kBookParagEnd);
}

// The view points into bookTitle_, so the next call, for whichever book or form, overwrites the
// text the caller holds.
std::string_view KxTavlInfo::GetBookTitle(int book, int full) {
  if (!usable_ || book < 0 || book >= kBookCount) return "";
  bookTitle_ = full ? CString(Book(book) + kBookFullTitle, kBookFullTitleSize)
                    : CString(Book(book) + kBookShortTitle, kBookShortTitleSize);
  return bookTitle_;
}

// A book out of range gives 0 here, not kNotFound, so the result alone does not tell it from a
// stored 0.
std::int32_t KxTavlInfo::GetBookBase(int book) {
  if (!usable_ || book < 0 || book >= kBookCount) return 0;
  return GetI32(Book(book) + kBookBase);
}

foundation::Language KxTavlInfo::GetBookLanguage(int book) {
  using foundation::Language;
  if (!usable_ || book < 0 || book >= kBookCount) return Language::Persian;
  // The file's number: 1 is Arabic, anything else is read as Persian.
  return GetI32(Book(book) + kBookLanguage) == foundation::StoredLanguage(Language::Arabic) ? Language::Arabic
                                                                                            : Language::Persian;
}

std::vector<foundation::Language> KxTavlInfo::GetBookLanguages() {
  std::vector<foundation::Language> languages(kBookCount);
  for (int book = 0; book < kBookCount; ++book) languages[static_cast<std::size_t>(book)] = GetBookLanguage(book);
  return languages;
}

// A negative book counts as the first one, while a book past the end has no sections.
int KxTavlInfo::GetSectionCount(int book) {
  if (book < 0) book = 0;
  if (!usable_ || book >= kBookCount) return 0;
  return GetI16(Book(book) + kBookSectionCount);
}

// Besides the three outputs, this leaves the whole record in paragRecord_, where GetCaption and
// GetPlainCaption read the contents entry straight afterwards. The numbers are counted from zero.
// On failure they are zero too, which also names the first book, so the return value must be
// tested.
bool KxTavlInfo::GetParagAddress(std::int32_t parag, int* book, int* section, int* page) {
  *book = *section = *page = 0;
  if (!ReadParagRecord(parag, paragRecord_)) return false;
  *book = static_cast<std::int8_t>(paragRecord_[kParagBook]);
  *section = static_cast<std::int8_t>(paragRecord_[kParagSection]);
  *page = GetI16(paragRecord_ + kParagPage);
  return true;
}

// Overwrites paragRecord_, so a field needed from an earlier record must be taken out before this
// call.
std::int32_t KxTavlInfo::GetParagOffset(std::int32_t parag) {
  if (!ReadParagRecord(parag, paragRecord_)) return kNotFound;
  return GetI32(paragRecord_ + kParagOffset);
}

// Binary search over the records, which needs text offsets that never fall as paragraph numbers
// rise. The last paragraph's offset bounds the search, and each probe reads one record into
// paragRecord_.
std::int32_t KxTavlInfo::FindParagByOffset(std::int32_t offset) {
  if (!usable_ || offset < 0 || offset > GetParagOffset(paragCount_ - 1)) return kNotFound;
  std::int32_t lo = 0, hi = paragCount_ - 1;
  while (lo <= hi) {
    const std::int32_t mid = lo + (hi - lo) / 2;
    const std::int32_t at = GetParagOffset(mid);
    // Where paragraphs share an offset, the first one probed wins, not necessarily the lowest.
    // With offsets 0, 10, 20, 20, 30, a search for 20 probes paragraph 2 first and returns it.
    if (at == offset) return mid;
    if (at < offset)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return kNotFound;
}

// The search sees only the offset, so paragraphs with the same text get the same answer. With
// offsets 0, 10, 20, 20, 30, both 2 and 3 give 2, while 4 gives itself.
std::int32_t KxTavlInfo::GetSameTextParag(std::int32_t parag) {
  const std::int32_t offset = GetParagOffset(parag);
  return offset < 0 ? kNotFound : FindParagByOffset(offset);
}

// The paragraph's own record is read first, so an invalid number fails before the correction table
// is consulted. For 2519 the entry then comes from the record of 2520.
std::int32_t KxTavlInfo::GetParagNumber(std::int32_t parag) {
  if (!ReadParagRecord(parag, paragRecord_)) return kNotFound;
  const std::int32_t from = ParagCorrection(parag);
  // A failed read of the other record may have disturbed paragRecord_, so the paragraph's own
  // record is read again as the fallback.
  if (from != parag && !ReadParagRecord(from, paragRecord_)) ReadParagRecord(parag, paragRecord_);
  return GetI32(paragRecord_ + kParagContents);
}

// Returns the shared sectionRecord_, which the next call overwrites. The book is clamped but a
// section past the end is not: its read is refused and the caller gets the zeroed record, whose
// name is empty.
const std::uint8_t* KxTavlInfo::GetSection(int book, int section) {
  std::memset(sectionRecord_, 0, sizeof sectionRecord_);
  book = ClampBook(book);
  if (section < 0) section = 0;
  ReadSectionRecord(book, section, sectionRecord_);
  sectionRecord_[kSectionShownName] = 0;
  return sectionRecord_;
}

int KxTavlInfo::GetSectionLastPage(int book, int section, std::int16_t* last_page) {
  *last_page = 0;
  if (section < 0) section = 0;
  if (book < 0) book = 0;
  // A local buffer keeps this call from overwriting a record that GetSection handed out.
  std::uint8_t rec[kSectionRecordSize];
  if (!ReadSectionRecord(book, section, rec)) return 0;
  *last_page = GetI16(rec + kSectionLastPageNo);
  return *last_page;
}

bool KxTavlInfo::ReadClampedSection(int book, int section, std::uint8_t* rec) {
  book = ClampBook(book);
  // A book without sections would give an upper bound of -1, below the lower one, which std::clamp
  // does not allow. Raised to 0, the section is then refused by ReadSectionRecord.
  section = std::clamp(section, 0, std::max(GetSectionCount(book) - 1, 0));
  return ReadSectionRecord(book, section, rec);
}

// The page is counted from zero, while the section record holds page numbers. With first page 1
// and last page 10, pages 0 to 9 are valid, and a page outside them moves to the nearer end.
std::int32_t KxTavlInfo::GetPageFirstParag(int book, int section, int page) {
  std::uint8_t rec[kSectionRecordSize];
  if (!ReadClampedSection(book, section, rec)) return kNotFound;
  const int m = GetI16(rec + kSectionFirstPageNo), e = GetI16(rec + kSectionLastPageNo);
  if (page < m) page = m - 1;
  if (page >= e) page = e - 1;
  std::uint8_t pg[kPageRecordSize];
  // The section's page records start at page m - 1. With m = 1 and a first record of 100, page 0
  // reads record 100 and page 9 reads 109. The sum is made in 64 bits so that a negative result
  // shows before the cast.
  const std::int64_t index = std::int64_t(GetU32(rec + kSectionFirstPage)) + (page - m + 1);
  if (index < 0 || !ReadRecord(pageStream_.get(), std::uint32_t(index), kPageRecordSize, pg)) return kNotFound;
  return GetI32(pg + kPageFirstParag);
}

// A page record holds only the page's first paragraph, so the last one is found as the paragraph
// before the next page's first. The section's final page has no next page within the section and
// takes the section's last paragraph.
std::int32_t KxTavlInfo::GetPageLastParag(int book, int section, int page) {
  std::uint8_t rec[kSectionRecordSize];
  if (!ReadClampedSection(book, section, rec)) return kNotFound;
  const int m = GetI16(rec + kSectionFirstPageNo), e = GetI16(rec + kSectionLastPageNo);
  if (page < m) page = m - 1;
  if (page < e - 1) {
    std::uint8_t pg[kPageRecordSize];
    // One record further than GetPageFirstParag reads: with m = 1 and a first record of 100, page
    // 3 reads 104. If that page starts at paragraph 560, the answer is 559.
    const std::int64_t index = std::int64_t(GetU32(rec + kSectionFirstPage)) + (page - m + 2);
    if (index < 0 || !ReadRecord(pageStream_.get(), std::uint32_t(index), kPageRecordSize, pg)) return kNotFound;
    return GetI32(pg + kPageFirstParag) - 1;
  }
  return GetI32(rec + kSectionLastParag);
}

// Book, section and page count from 1 here, and a section or page of 0 is left out. The name and
// the page are converted separately because the book's language and the interface's may differ; in
// print each part starts with its own language code.
std::string KxTavlInfo::BuildAddressCaption(int book, int section, int page, foundation::ConverterCode code) {
  // The renderers pass the bytes of an address token straight in, so the book is checked before
  // Book(book - 1) is read.
  if (!usable_ || book < 1 || book > kBookCount) return {};
  std::string text = CString(Book(book - 1) + kBookShortTitle, kBookShortTitleSize);
  if (section != 0 && GetSectionCount(book - 1) > 1) {
    text += "\x19 ";
    text += CString(GetSection(book - 1, section - 1), kSectionNameSize);
  }
  const bool print = code == foundation::kCodePrint;
  std::string caption = print ? foundation::PrintLanguageCode(GetBookLanguage(book - 1)) : std::string();
  caption += ConvertText(text, code, GetBookLanguage(book - 1));
  if (page != 0) {
    // The page word is the interface's: its number follows it, so that an
    // Arabic book under the Persian interface reads «صفحه ۵», not «صفحه ٥».
    std::string pageText = "\x19 ";
    pageText += Shell().PageWord();
    pageText += ' ';
    // The digits go in last first: page 125 is passed on as "521".
    pageText += Reversed(std::to_string(page));
    if (print) caption += foundation::PrintLanguageCode(Shell().PageWordLanguage());
    caption += ConvertText(pageText, code, Shell().PageWordLanguage());
  }
  return caption;
}

// The view points into caption_, which the print, list and plain captions also write. It must be
// used or copied before the next of them is made.
std::string_view KxTavlInfo::MakeAddressCaption(int book, int section, int page) {
  caption_ = BuildAddressCaption(book, section, page, foundation::kCodeDisplay);
  return caption_;
}

std::string_view KxTavlInfo::MakePrintAddressCaption(int book, int section, int page) {
  // The caption closes with a paragraph end, after which RenderPrintText has to state the language
  // again. A book out of range still yields the marks, with nothing between them.
  caption_ = "\\ac\\be" + BuildAddressCaption(book, section, page, foundation::kCodePrint) + "\\bd\\p}";
  return caption_;
}

std::string KxTavlInfo::ContentsText(std::int32_t entry, std::size_t length) {
  // Entries come from the paragraph records; the contents tree numbers its
  // nodes from 1, and no node follows the largest entry.
  if (!contents_ || entry == INT32_MAX || length == 0) return {};
  // The node keeps its heading right to left: a cut of its first bytes
  // would take the heading's start («الباب» read «باب»).
  const std::string_view node = contents_->GetNodeText(entry + 1);
  // The measure is the byte count, so the length given is a limit in bytes and not a drawn width.
  return foundation::CutToFit(std::string(node.rbegin(), node.rend()), static_cast<int>(length),
                              foundation::Language::Persian,
                              [](std::string_view text) { return static_cast<int>(text.size()); });
}

// Builds one list row: title, jump to the address column, section and page, jump to the contents
// column, heading. The second parameter is ignored, and a paragraph that cannot be read gives an
// empty caption.
std::string_view KxTavlInfo::GetCaption(std::int32_t unit, std::int32_t) {
  caption_.clear();
  int b = 0, s = 0, p = 0;
  if (!GetParagAddress(unit, &b, &s, &p)) return caption_;
  const std::int32_t entry = GetI32(paragRecord_ + kParagContents);
  // Stored numbers count from zero and shown ones from one: 2, 0, 14 become 3, 1, 15. A stored -1
  // becomes 0, which leaves the section or page out.
  ++b, ++s, ++p;
  if (b < 1 || b > kBookCount) return caption_;
  const foundation::Language language = GetBookLanguage(b - 1);
  // The page is a number the program writes: the interface's digits, as
  // the page word's, whatever the book's.
  const std::string page =
      p ? Reversed(ConvertText(std::to_string(p), foundation::kCodeDisplay, Shell().PageWordLanguage())) : "";
  std::string section;
  if (s != 0 && GetSectionCount(b - 1) > 1)
    section = ConvertText(CString(GetSection(b - 1, s - 1), kSectionNameSize), foundation::kCodeDisplay, language);
  std::string title =
      ConvertText(CString(Book(b - 1) + kBookShortTitle, kBookShortTitleSize), foundation::kCodeDisplay, language);
  std::string contents = ContentsText(entry, shortCaption_ ? 27 : 82);
  // Until FitCaptionColumns has supplied a measure, nothing is cut by width and the byte limit on
  // the heading is the only one.
  if (captionWidth_) {
    const auto width = [&](std::string_view text) { return captionWidth_(text, language); };
    // A title that reached the page's column read as one word with its
    // number («منزل‌ها۲»): it keeps a gap before the column, its end giving
    // way to the continuation mark.
    title = foundation::CutToFit(title, kAddressColumn - kColumnGap, language, width);
    // The heading gets what is left right of its column: a room of 900 with the column at 400
    // leaves 500.
    if (captionRoom_ > 0) contents = foundation::CutToFit(contents, captionRoom_ - contentsColumn_, language, width);
  }
  caption_ = title + JumpCode(kAddressColumn);
  if (!section.empty()) caption_ += section + "  ";
  caption_ += page + JumpCode(contentsColumn_) + contents + "\\E";
  return caption_;
}

// Measures the address of each section's last page and places the contents column behind the
// widest. The measure is stored before the usable_ test, because GetCaption needs it too. Call
// this again when the font behind the measure changes, or the column stays where the old widths
// put it.
void KxTavlInfo::FitCaptionColumns(const CaptionWidth& width) {
  captionWidth_ = width;
  if (!usable_) return;
  int address = 0;
  for (int b = 0; b < kBookCount; ++b) {
    const foundation::Language language = GetBookLanguage(b);
    const int sections = GetSectionCount(b);
    for (int s = 0; s < sections && s < kMaxSections; ++s) {
      std::int16_t last = 0;
      GetSectionLastPage(b, s, &last);
      // One is added as in the captions, so a last page of 99 is measured as "100". A negative
      // number is measured as "1".
      std::string text = ConvertText(std::to_string(std::max<int>(last, 0) + 1), foundation::kCodeDisplay, language);
      if (sections > 1)
        text =
            ConvertText(CString(GetSection(b, s), kSectionNameSize), foundation::kCodeDisplay, language) + "  " + text;
      address = std::max(address, width(text, language));
    }
  }
  // A damaged record could ask for any width: past this the view cuts it.
  contentsColumn_ = kAddressColumn + std::clamp(address + kColumnGap, kAddressWidth, 3 * kAddressWidth);
}

// The parts are joined in the order heading, page, section, book, and then the whole line is
// reversed. Heading and book were reversed beforehand, so the second turn restores their converted
// order, while page 12 ends up as "21". The language code is added after the turn, which would
// otherwise scramble it.
std::string_view KxTavlInfo::GetPlainCaption(std::int32_t parag) {
  caption_.clear();
  int b = 0, s = 0, p = 0;
  if (!GetParagAddress(parag, &b, &s, &p)) return caption_;
  const std::int32_t entry = GetI32(paragRecord_ + kParagContents);
  ++b, ++s, ++p;
  if (b < 1 || b > kBookCount) return caption_;
  const foundation::Language language = GetBookLanguage(b - 1);
  // A negative titleLength_ would become a huge unsigned length; as 0 it makes ContentsText return
  // nothing.
  std::string contents = ContentsText(entry, std::size_t(std::max<int>(titleLength_, 0)));
  if (!contents.empty()) contents = Reversed(ConvertText(contents, foundation::kCodeDisplayToPrint));
  const std::string book = Reversed(
      ConvertText(CString(Book(b - 1) + kBookFullTitle, kBookFullTitleSize), foundation::kCodePrint, language));
  caption_ = contents + "     " + std::to_string(p) + "     " + std::to_string(s) + "     " + book + "     ";
  // The glyphs that the Arabic kaf and yeh share with the Persian letters
  // read back, in a printout's text, as the letters of the book's
  // language, which its title and heading are written in.
  caption_ = foundation::PrintLanguageCode(language) + Reversed(caption_);
  return caption_;
}

void KxTavlInfo::SetFullSearchRange() { range_->SetAll(); }

// Replaces the earlier range. A volume is searched only if both its own bit and its book's bit are
// set.
void KxTavlInfo::SetSearchRange(const KxBitSet& books, const KxBitSet& volumes) {
  range_->ClearAll();
  for (int b = 0; b < kBookCount; ++b) {
    if (!books.IsSet(std::uint32_t(b))) continue;
    // Each book owns kMaxSections bits in volumes. Without the second limit, a book with more
    // sections would read the bits of the next book.
    for (int v = 0; v < GetSectionCount(b) && v < kMaxSections; ++v) {
      std::uint8_t rec[kSectionRecordSize];
      if (!volumes.IsSet(std::uint32_t(b * kMaxSections + v)) || !ReadSectionRecord(b, v, rec)) continue;
      // The limits come from the file and are held to existing paragraphs; a negative start would
      // turn into a huge number in the unsigned cast below.
      const std::int32_t first = std::max(GetI32(rec + kSectionFirstParag), 0);
      const std::int32_t last = std::min(GetI32(rec + kSectionLastParag), paragCount_ - 1);
      // The end passed is one past the last paragraph: 40 to 59 becomes 40 and 60. A section left
      // empty by the limits adds nothing.
      if (first <= last) range_->SetRange(std::uint32_t(first), std::uint32_t(last) + 1);
    }
  }
}
