/*
 * Reads fixed-size headword records from a mapped file and prepares them for a right-to-left list.
 * GetKey copies the raw headword, GetText converts and reverses it, and GetItemText pads that and
 * turns it back. The results live in member buffers that later calls overwrite, so a caller that
 * needs one longer must copy it.
 */
#include "data/kxdiclist.h"

#include <algorithm>
#include <cstring>

#include "convert/kxconvrt.h"
#include "data/sortedsearch.h"
#include "data/tavlformat.h"
#include "foundation/alignpad.h"
#include "foundation/latinorder.h"

// Counts whole records, so a partial one at the end is ignored; a file that does not open leaves
// the list empty.
KxDicList::KxDicList(const std::string& headwordFile, const uint8_t* collation) : table_(collation) {
  if (file_.Open(headwordFile)) count_ = int32_t(std::min<size_t>(file_.Size() / kRecordSize, INT32_MAX));
}

const uint8_t* KxDicList::Record(int32_t i) const {
  return (i >= 0 && i < count_) ? file_.Data() + size_t(i) * kRecordSize : nullptr;
}

const char* KxDicList::GetKey(int32_t i) {
  const uint8_t* r = Record(i);
  if (!r) return nullptr;
  // The search stops at the field's 40 bytes, because a full headword has no zero; text_ has one
  // byte more for the terminator.
  const void* end = std::memchr(r, 0, kHeadwordBytes);
  const size_t n = end ? size_t(static_cast<const uint8_t*>(end) - r) : size_t(kHeadwordBytes);
  std::memcpy(text_, r, n);
  text_[n] = 0;
  return text_;
}

std::string_view KxDicList::GetKey(int32_t n, size_t) {
  const char* key = GetKey(n);
  return key ? std::string_view(key) : std::string_view();
}

std::string_view KxDicList::GetText(int32_t n) {
  const char* key = GetKey(n);
  if (!key) return {};
  // Piece by piece: a Latin letter of the stored glyphs keeps its byte,
  // which the screen glyphs give an Arabic letter, and is marked.
  const std::string_view stored(key);
  const std::vector<bool> latin = glyph::StorageLatinLetters(stored);
  display_.clear();
  displayLatin_.clear();
  for (size_t at = 0; at < stored.size();) {
    size_t end = at + 1;
    while (end < stored.size() && latin[end] == latin[at]) ++end;
    const std::string_view piece = stored.substr(at, end - at);
    display_ += latin[at] ? std::string(piece) : KxConverter::Program().Convert(piece, foundation::kCodeDisplay);
    // Conversion may change the piece's length, so the flags grow to display_'s new length, not by
    // the piece's own.
    displayLatin_.resize(display_.size(), latin[at]);
    at = end;
  }
  std::reverse(display_.begin(), display_.end());
  std::reverse(displayLatin_.begin(), displayLatin_.end());
  return display_;
}

std::vector<bool> KxDicList::LatinLettersOf(int32_t n) {
  // Must come first: GetText fills displayLatin_ for this headword.
  const std::string_view text = GetText(n);
  if (std::find(displayLatin_.begin(), displayLatin_.end(), true) == displayLatin_.end()) return {};
  // As GetItemText lays the line out: the blanks before the text, the
  // whole turned round.
  const size_t blanks = foundation::PadToWidth(listWidth_ - 1, font_, text).size() - text.size();
  std::vector<bool> letters(blanks, false);
  // With 3 blanks and 5 letters, the flags of the letters end up at 0 to 4 after the reversal and
  // those of the blanks at 5 to 7, matching GetItemText.
  letters.insert(letters.end(), displayLatin_.begin(), displayLatin_.end());
  std::reverse(letters.begin(), letters.end());
  return letters;
}

std::string_view KxDicList::GetItemText(int32_t n) {
  line_.clear();
  // Without this test a row outside the records would go on to be padded.
  if (!Record(n)) return line_;
  // The fewest blanks after which one more would reach the right edge.
  line_ = foundation::PadToWidth(listWidth_ - 1, font_, GetText(n));
  std::reverse(line_.begin(), line_.end());
  return line_;
}

int32_t KxDicList::GetFirstMeaning(int32_t i) const {
  const uint8_t* r = Record(i);
  return r ? int32_t(platform::GetU32(r + kHeadwordBytes)) : -1;
}

// The count is read as signed, so 0xFFFF gives -1, which KxDicParag::ShowEntry turns into an empty
// range.
int32_t KxDicList::GetMeaningCount(int32_t i) const {
  const uint8_t* r = Record(i);
  return r ? int32_t(int16_t(platform::GetU16(r + kHeadwordBytes + 4))) : 0;
}

int KxDicList::Compare(std::string_view a, std::string_view b) { return data::CompareMapped(table_, a, b); }

// The blank is removed before n applies, so it uses up none of the n characters: " ab" with n = 2
// is compared as "ab".
int KxDicList::CompareN(std::string_view a, std::string_view b, size_t n) {
  if (!a.empty() && a[0] == ' ') a.remove_prefix(1);
  if (!b.empty() && b[0] == ' ') b.remove_prefix(1);
  return data::CompareMappedPrefix(table_, a, b, n);
}
