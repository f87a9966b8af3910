#include "edit/editor/notestext.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "edit/editor/byteclasses.h"

namespace edit {

bool ReverseLines(std::string& s, LineEnds ends) {
  if (s.empty()) return false;
  const std::size_t n = s.size();
  std::size_t start = 0;
  while (start < n) {
    std::size_t end = start;
    while (end < n && !(Byte(s[end]) == kCR && end + 1 < n && Byte(s[end + 1]) == kLF)) ++end;
    std::size_t lineEnd = end;
    if (ends == LineEnds::ParagraphCrLf && end < n && lineEnd > start && Byte(s[lineEnd - 1]) == kParagraphMark) {
      --lineEnd;
    }
    std::reverse(s.begin() + static_cast<std::ptrdiff_t>(start), s.begin() + static_cast<std::ptrdiff_t>(lineEnd));
    start = end + 2;  // past the CR LF, or past the end
  }
  return true;
}

bool ReorderLatinRuns(std::string& s) {
  // A run is a stretch of letters, digits, Latin punctuation and blanks
  // that holds a Latin letter, without the blanks at its ends (they stand
  // between the run and its neighbours in both orders). Turning a run round
  // gives a run of the same extent, so the same call turns it back. The
  // signs of right-to-left text beside a word (guillemets, the Arabic comma,
  // the typed full stop) are glyphs and no part of it, and neither are the
  // bytes below the blank that the editor counts as punctuation: they are
  // the caption separator, the wildcard and the word ligatures.
  auto inRun = [](std::uint8_t b) {
    return IsLatinLetter(b) || (IsLatinPunct(b) && b > kBlank) || IsDigit(b) || b == kBlank;
  };
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    if (!inRun(Byte(s[i]))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    bool letter = false;
    while (end < n && inRun(Byte(s[end]))) letter |= IsLatinLetter(Byte(s[end++]));
    std::size_t first = i, last = end;
    while (first < last && Byte(s[first]) == kBlank) ++first;
    while (last > first && Byte(s[last - 1]) == kBlank) --last;
    if (letter)
      std::reverse(s.begin() + static_cast<std::ptrdiff_t>(first), s.begin() + static_cast<std::ptrdiff_t>(last));
    i = end;
  }
  return true;
}

void AddParagraphBreaks(std::string& s) {
  const std::size_t marks = static_cast<std::size_t>(std::count(s.begin(), s.end(), static_cast<char>(kParagraphMark)));
  if (!marks) return;
  std::string out;
  out.reserve(s.size() + 2 * marks);
  for (const char c : s) {
    out += c;
    if (Byte(c) == kParagraphMark) out += "\r\n";
  }
  s = std::move(out);
}

void StripParagraphBreaks(std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    out += s[i];
    if (Byte(s[i]) == kParagraphMark && i + 2 < s.size() && Byte(s[i + 1]) == kCR && Byte(s[i + 2]) == kLF) i += 2;
  }
  s = std::move(out);
}

void DropParagraphMarks(std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i)
    if (!(Byte(s[i]) == kParagraphMark && i + 2 < s.size() && Byte(s[i + 1]) == kCR && Byte(s[i + 2]) == kLF))
      out += s[i];
  s = std::move(out);
}

void MarkEveryLine(std::string& s) {
  std::string out;
  out.reserve(s.size() + s.size() / 16);
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (Byte(s[i]) == kCR && i + 1 < s.size() && Byte(s[i + 1]) == kLF) out += static_cast<char>(kParagraphMark);
    out += s[i];
  }
  s = std::move(out);
}

}  // namespace edit
