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
  auto inRun = [](std::uint8_t b) { return IsLatinLetter(b) || IsLatinPunct(b) || IsDigit(b) || b == kBlank; };
  std::string out;
  out.reserve(s.size());
  const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(s.size());
  auto at = [&](std::ptrdiff_t k) { return Byte(s[static_cast<std::size_t>(k)]); };
  std::ptrdiff_t w = 0, run = -1, pending = -1;
  // Blanks at either end of a run stand between it and its neighbours, in
  // both orders: they stay where they are.
  auto writeRunReversed = [&](std::ptrdiff_t endExclusive) {
    while (endExclusive > run && at(endExclusive - 1) == kBlank) --endExclusive;
    for (std::ptrdiff_t k = endExclusive - 1; k >= run; --k) out += s[static_cast<std::size_t>(k)];
    w = endExclusive;
    run = -1;
  };
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    const std::uint8_t b = at(i);
    if (run == -1) {
      if (pending == -1 && (IsLatinPunct(b) || IsDigit(b) || b == kBlank)) pending = i;
      if (IsLatinLetter(b)) {
        run = pending != -1 ? pending : i;
        while (at(run) == kBlank) ++run;
        pending = -1;
        if (run > w) out.append(s, static_cast<std::size_t>(w), static_cast<std::size_t>(run - w));
        w = run;
      }
      if (IsRtlChar(b) || b == kCR || b == kLF || b == kParagraphMark) pending = -1;
    } else if (!inRun(b)) {
      writeRunReversed(i);
    }
  }
  if (run != -1) writeRunReversed(n);
  out.append(s, static_cast<std::size_t>(w), std::string::npos);
  s = std::move(out);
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
