#include "edit/editor/wordkafs.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/glyphtable.h"
#include "platform/codepage.h"

namespace edit {

namespace {

constexpr char32_t kArabicKaf = 0x0643, kKeheh = 0x06A9, kKashida = 0x0640;

std::uint8_t Byte(char c) { return static_cast<std::uint8_t>(c); }

std::uint8_t CodePageByte(char32_t letter) { return platform::UnicodeToCp1256(letter).value_or(0); }

bool IsKafByte(char c) {
  static const std::uint8_t kaf = CodePageByte(kArabicKaf), keheh = CodePageByte(kKeheh);
  return Byte(c) != 0 && (Byte(c) == kaf || Byte(c) == keheh);
}

// A byte of a code page word: an Arabic-script letter or mark, the
// kashida, a joiner or non-joiner.
bool IsWordByte(char c) {
  const char32_t u = platform::Cp1256ToUnicode(Byte(c));
  return (u >= 0x0621 && u <= 0x06D3) || u == 0x200C || u == 0x200D;
}

// The word with one kaf for both, without the kashidas an export may write
// at its joins ("Windows 1256 +" does).
std::string Folded(std::string_view word) {
  static const std::uint8_t kashida = CodePageByte(kKashida);
  std::string folded;
  for (const char c : word) {
    if (Byte(c) == kashida) continue;
    folded += IsKafByte(c) ? static_cast<char>(CodePageByte(kKeheh)) : c;
  }
  return folded;
}

// The kaf bytes of a word, in order.
std::string KafsOf(std::string_view word) {
  std::string kafs;
  for (const char c : word)
    if (IsKafByte(c)) kafs += c;
  return kafs;
}

// Calls `word` with each word of code page text that holds a kaf.
template <typename Word>
void ForEachKafWord(std::string_view text, Word word) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i;
    while (end < text.size() && IsWordByte(text[end])) ++end;
    if (end == i) {
      ++i;
      continue;
    }
    const std::string_view w = text.substr(i, end - i);
    if (std::any_of(w.begin(), w.end(), IsKafByte)) word(w);
    i = end;
  }
}

// Whether a storage glyph is a kaf, and whether it is the joined one both
// letters share.
bool IsKafGlyph(char c) {
  const glyph::GlyphRow* row = glyph::StorageRow(Byte(c));
  return row && row->kind == glyph::GlyphKind::Letter && (row->cp == kArabicKaf || row->cp == kKeheh);
}
bool IsSharedKafGlyph(char c) {
  const glyph::GlyphRow* persian = glyph::StorageRow(Byte(c), foundation::Language::Persian);
  const glyph::GlyphRow* arabic = glyph::StorageRow(Byte(c), foundation::Language::Arabic);
  return persian && arabic && persian->cp != arabic->cp;
}

}  // namespace

std::string WordKafs::InReadingOrder(std::string_view word) const {
  std::string reading(word);
  if (reversed_) std::reverse(reading.begin(), reading.end());
  return reading;
}

std::optional<std::string> WordKafs::KafsIn(std::string_view text, const std::string& folded) const {
  std::optional<std::string> found;
  ForEachKafWord(text, [&](std::string_view w) {
    const std::string word = InReadingOrder(w);
    if (!found && Folded(word) == folded) found = KafsOf(word);
  });
  return found;
}

std::optional<std::string> WordKafs::KafsInFile(const std::string& folded) {
  if (!words_) {
    words_.emplace();
    ForEachKafWord(file_, [&](std::string_view w) {
      const std::string word = InReadingOrder(w);
      words_->emplace(Folded(word), KafsOf(word));
    });
  }
  const auto in = words_->find(folded);
  if (in == words_->end()) return std::nullopt;
  return in->second;
}

void WordKafs::Keep(std::string& converted, std::string_view storage, std::string_view original) {
  std::vector<bool> shared;
  for (const char c : storage)
    if (IsKafGlyph(c)) shared.push_back(IsSharedKafGlyph(c));
  if (std::find(shared.begin(), shared.end(), true) == shared.end()) return;
  std::vector<std::size_t> kafs;
  for (std::size_t i = 0; i < converted.size(); ++i)
    if (IsKafByte(converted[i])) kafs.push_back(i);
  // Each kaf glyph gives one kaf byte; where not, which is which is unknown.
  if (kafs.size() != shared.size()) return;
  for (std::size_t k = 0; k < kafs.size(); ++k) {
    if (!shared[k]) continue;
    std::size_t begin = kafs[k], end = kafs[k] + 1;
    while (begin > 0 && IsWordByte(converted[begin - 1])) --begin;
    while (end < converted.size() && IsWordByte(converted[end])) ++end;
    const std::string_view word = std::string_view(converted).substr(begin, end - begin);
    const std::string folded = Folded(word);
    std::optional<std::string> had = KafsIn(original, folded);
    if (!had) had = KafsInFile(folded);
    // Which of the word's kafs this is.
    const std::size_t nth = KafsOf(word.substr(0, kafs[k] - begin)).size();
    if (had && nth < had->size()) converted[kafs[k]] = (*had)[nth];
  }
}

}  // namespace edit
