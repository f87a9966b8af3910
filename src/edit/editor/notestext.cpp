/*
 * Splits the bytes of a notes text into lines and converts them between their stored order and a
 * file's. FileLines hands out views and copies nothing, while the other conversions rewrite the
 * caller's string. ReverseLines and ReorderLatinRuns move bytes only within a line, so line ends
 * keep their offsets. The four paragraph mark functions build a second string and move it over the
 * first, since they change the length.
 */
#include "edit/editor/notestext.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "edit/editor/byteclasses.h"
#include "foundation/glyphtable.h"
#include "foundation/latinorder.h"

namespace edit {

// Text and end of all lines, joined in order, give the file back byte for byte. An empty file
// yields one empty line, and so does whatever follows a final line end. The views point into the
// buffer of `file`, which must outlive them.
std::vector<FileLine> FileLines(std::string_view file, bool endsAtLf) {
  std::vector<FileLine> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = file.find(endsAtLf ? "\n" : "\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back({file.substr(start), {}});
      return lines;
    }
    // With "a\r\n" the LF is at 2, so the text stops at 1 and the end is "\r\n". The test against
    // `start` keeps the look back inside this line.
    const bool crBefore = endsAtLf && end > start && file[end - 1] == '\r';
    const std::size_t textEnd = crBefore ? end - 1 : end;
    const std::size_t next = end + (endsAtLf ? 1 : 2);
    lines.push_back({file.substr(start, textEnd - start), file.substr(textEnd, next - textEnd)});
    start = next;
  }
}

bool ReverseLines(std::string& s, LineEnds ends) {
  if (s.empty()) return false;
  const std::size_t n = s.size();
  std::size_t start = 0;
  while (start < n) {
    std::size_t end = start;
    while (end < n && !(Byte(s[end]) == kCR && end + 1 < n && Byte(s[end + 1]) == kLF)) ++end;
    std::size_t lineEnd = end;
    // Without a CR LF behind it, a mark closing the last line is reversed along with the text.
    if (ends == LineEnds::ParagraphCrLf && end < n && lineEnd > start && Byte(s[lineEnd - 1]) == kParagraphMark) {
      --lineEnd;
    }
    std::reverse(s.begin() + static_cast<std::ptrdiff_t>(start), s.begin() + static_cast<std::ptrdiff_t>(lineEnd));
    start = end + 2;  // past the CR LF, or past the end
  }
  return true;
}

const std::array<bool, 256>& LatinGlyphs() {
  // Looked up once: a save reads and writes every line it touches through
  // here, and most lines hold no Latin letter.
  static const std::array<bool, 256> kLatin = [] {
    std::array<bool, 256> latin{};
    for (int b = 0; b < 256; ++b)
      latin[b] = glyph::StorageKind(static_cast<std::uint8_t>(b)) == glyph::GlyphKind::Latin;
    return latin;
  }();
  return kLatin;
}

bool ReorderLatinRuns(std::string& s, glyph::LineOrder from, bool partners,
                      std::vector<std::pair<std::size_t, std::size_t>>* turned) {
  // Line by line: a run never goes past a line end, and the rule's work
  // stays the size of a line however long the text.
  const std::array<bool, 256>& isLatin = LatinGlyphs();
  for (std::size_t start = 0; start < s.size();) {
    std::size_t end = start;
    bool latin = false;
    // Stops at a CR or an LF alone; between the two of a pair lies an empty line, which is
    // skipped.
    for (; end < s.size() && s[end] != '\r' && s[end] != '\n'; ++end) latin = latin || isLatin[Byte(s[end])];
    // (A line without a Latin letter has no run to turn.)
    if (latin) {
      std::string line = s.substr(start, end - start);
      std::vector<bool> letters = glyph::StorageLatinLetters(line);
      // Earlier entries already count from the text's start; only those added for this line are
      // shifted.
      const std::size_t before = turned ? turned->size() : 0;
      glyph::TurnLatinRuns(line, letters, true, from, partners, turned);
      if (turned)
        for (std::size_t k = before; k < turned->size(); ++k) {
          (*turned)[k].first += start;
          (*turned)[k].second += start;
        }
      // `end` was found before this, so the turned line must keep its length.
      s.replace(start, end - start, line);
    }
    start = end + 1;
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
    // A mark without the whole pair behind it stays as it is.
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
    // No mark is looked for here: a line that already has one gets a second.
    if (Byte(s[i]) == kCR && i + 1 < s.size() && Byte(s[i + 1]) == kLF) out += static_cast<char>(kParagraphMark);
    out += s[i];
  }
  s = std::move(out);
}

}  // namespace edit
