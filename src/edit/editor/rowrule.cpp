#include "edit/editor/rowrule.h"

namespace edit {
namespace {

RowSpan MeasureLine(std::string_view text, int start) {
  const int n = static_cast<int>(text.size());
  RowSpan row{start, 0, n, n, false};
  int i = start;
  while (i < n && Byte(text[static_cast<std::size_t>(i)]) != kLF) ++i;
  int end = i;
  // A row stops at its first CR: what follows it on the line is not drawn.
  for (int k = start; k < i; ++k)
    if (Byte(text[static_cast<std::size_t>(k)]) == kCR) {
      end = k;
      break;
    }
  row.length = end - start;
  row.look = i;
  if (i < n) {
    row.next = i + 1;
    row.breaks = true;
  }
  return row;
}

}  // namespace

RowSpan MeasureRow(std::string_view text, int start, const RowMetrics& metrics) {
  if (!metrics.wrap) return MeasureLine(text, start);
  const int n = static_cast<int>(text.size());
  auto at = [&](int k) { return Byte(text[static_cast<std::size_t>(k)]); };
  long long sum = 0;
  int i = start;
  while (i < n && at(i) != kLF) {
    const int w = metrics.Width(at(i));
    if (sum + w > metrics.xSize) break;
    sum += w;
    ++i;
  }
  RowSpan row{start, i - start, n, i, false};
  if (i >= n) return row;
  row.breaks = true;
  if (at(i) == kLF) {
    row.length = i > start && at(i - 1) == kCR ? i - 1 - start : i - start;
    row.next = i + 1;
    return row;
  }
  if (at(i) == kCR) {
    // The line end falls where the row is full: it ends the row.
    const bool pair = i + 1 < n && at(i + 1) == kLF;
    row.next = i + (pair ? 2 : 1);
    // The byte after the CR was looked at, LF or not.
    row.look = i + 1 < n ? i + 1 : i;
    return row;
  }
  int end = i;
  const bool endsWord = IsWordEnd(at(i)) && i > 0 && IsWordByte(at(i - 1));
  if (IsWordByte(at(i)) || endsWord) {
    // Back to the word's start, but never past the row's: a word that began
    // rows ago is cut again here, and walking back to its start for every
    // row made a long word cost its length squared.
    int word = i;
    while (word > start && IsWordByte(at(word - 1))) --word;
    if (word > start) end = word;
  }
  if (end == start) end = start + 1;
  row.length = end - start;
  row.next = end;
  // A byte that fits nowhere, taken alone as the last row, ends the text.
  row.breaks = end < n;
  return row;
}

std::vector<int> WalkRowStarts(std::string_view text, const RowMetrics& metrics) {
  std::vector<int> starts{0};
  for (RowSpan row = MeasureRow(text, 0, metrics); row.breaks; row = MeasureRow(text, row.next, metrics))
    starts.push_back(row.next);
  return starts;
}

}  // namespace edit
