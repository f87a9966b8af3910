/*
 * Gives collections their shared alignment, add-to-front step and Latin letter flags. The flags
 * are keyed by the text without leading blanks, so an entry is found whether or not alignment has
 * padded it.
 */
#include "foundation/kxsupercollect.h"

#include "foundation/alignpad.h"

#include <algorithm>
#include <string>

KxSuperCollect::KxSuperCollect(int32_t capacity, int16_t alignWidth, const KxFontRecord* font)
    : capacity_(capacity > 0 ? capacity : 0), font_(font), alignWidth_(alignWidth) {}

KxSuperCollect::~KxSuperCollect() = default;

void KxSuperCollect::SetAlignment(int16_t width, const KxFontRecord* font) {
  alignWidth_ = width;
  font_ = font;
}

bool KxSuperCollect::AddRecent(std::string_view text, foundation::CollectFull full) {
  const int32_t index = Add(text, full);
  if (index < 0) return false;
  // An equal text already held is moved too. The result of the move is not checked, so true means
  // only that Add gave an index.
  MoveToFront(index);
  return true;
}

std::string KxSuperCollect::Aligned(std::string_view text) const {
  return alignWidth_ > 0 && font_ ? foundation::PadToWidth(alignWidth_, font_, text) : std::string(text);
}

std::string_view KxSuperCollect::WithoutLeadingBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

void KxSuperCollect::KeepLatin(std::string_view text, std::vector<bool> letters) {
  const std::string_view key = WithoutLeadingBlanks(text);
  // Missing flags count as not Latin. Next, the flags of the leading blanks go: two blanks and
  // "ab" with flags 0,0,1,0 are kept as "ab" with 1,0.
  letters.resize(text.size(), false);
  letters.erase(letters.begin(), letters.begin() + static_cast<std::ptrdiff_t>(text.size() - key.size()));
  const auto kept = latin_.find(key);
  if (std::find(letters.begin(), letters.end(), true) == letters.end()) {
    if (kept != latin_.end()) latin_.erase(kept);
  } else if (kept != latin_.end()) {
    kept->second = std::move(letters);
  } else {
    latin_.emplace(std::string(key), std::move(letters));
  }
}

std::vector<bool> KxSuperCollect::LatinOf(std::string_view text) const {
  const std::string_view key = WithoutLeadingBlanks(text);
  const auto kept = latin_.find(key);
  if (kept == latin_.end()) return {};
  // Puts back one false flag for each leading blank of this text, so the result lines up with its
  // bytes: "ab" kept as 1,0 and asked for with three blanks gives 0,0,0,1,0.
  std::vector<bool> letters(text.size() - key.size(), false);
  letters.insert(letters.end(), kept->second.begin(), kept->second.end());
  return letters;
}
