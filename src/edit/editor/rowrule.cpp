#include "edit/editor/rowrule.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "foundation/latinorder.h"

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

// A stretch of signs, letters and digits longer than this is cut into rows
// as any word is: no run is looked for in it.
constexpr int kLongestStretch = 1024;

// What the run rule makes of each byte, looked up: the rule's own reading
// of a byte through the glyph table cost a long word's rows most of their
// layout.
struct StretchBytes {
  std::array<bool, 256> stretch{}, run{};
  StretchBytes() {
    for (int b = 0; b < 256; ++b) {
      const auto byte = static_cast<std::uint8_t>(b);
      stretch[static_cast<std::size_t>(b)] = glyph::InRunStretch(byte, IsLatinLetter(byte), true);
      run[static_cast<std::size_t>(b)] = IsLatinLetter(byte) || IsDigit(byte);
    }
  }
};
const StretchBytes& Bytes() {
  static const StretchBytes bytes;
  return bytes;
}
bool InStretch(std::uint8_t b) { return Bytes().stretch[b]; }
bool RunByte(std::uint8_t b) { return Bytes().run[b]; }

struct TurnedRun {
  int begin = 0, end = 0;  // the run's bytes
  int stretchEnd = 0;      // where the stretch the rule read ends
};

// The stretch of signs, letters and digits around the byte at `at`, when
// it holds a letter or a digit and is not too long to look at. A stretch
// found too long is kept in the metrics' note for the rows after it: in a
// file of one long word every row would look along it again.
std::optional<std::pair<int, int>> StretchAround(std::string_view text, int at, const RowMetrics& metrics) {
  const int n = static_cast<int>(text.size());
  auto byte = [&](int k) { return Byte(text[static_cast<std::size_t>(k)]); };
  if (at < 0 || at >= n || !InStretch(byte(at))) return std::nullopt;
  LongStretch* note = metrics.longStretch;
  if (note && note->from <= at && at < note->to) return std::nullopt;
  bool any = false;
  int to = at, from = at;
  for (; to < n && to - from <= kLongestStretch && InStretch(byte(to)); ++to) any = any || RunByte(byte(to));
  for (; from > 0 && to - from <= kLongestStretch && InStretch(byte(from - 1)); --from)
    any = any || RunByte(byte(from - 1));
  if (to - from > kLongestStretch) {
    // Every byte between is of the one stretch, too long.
    if (note) *note = {from, to};
    return std::nullopt;
  }
  if (!any) return std::nullopt;
  return std::pair{from, to};
}

// The turned run (a Latin run or a number, by the run rule) that holds the
// byte at `at`.
std::optional<TurnedRun> RunHolding(std::string_view text, int at, const RowMetrics& metrics) {
  const auto stretch = StretchAround(text, at, metrics);
  if (!stretch) return std::nullopt;
  const auto [from, to] = *stretch;
  const std::string_view segment = text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  for (const glyph::TextRun& run :
       glyph::RunsOf(segment, glyph::StorageLatinLetters(segment), true, glyph::LineOrder::RightToLeft)) {
    const int begin = from + static_cast<int>(run.begin), end = from + static_cast<int>(run.end);
    if (begin <= at && at < end) return TurnedRun{begin, end, to};
  }
  return std::nullopt;
}

// The row from `start` of a run wider than a row: the run is measured into
// rows in its reading order, and its rows stand in the text from its end
// back. Nothing when the run fits one row or `start` begins none of them.
std::optional<RowSpan> RunRow(std::string_view text, int start, const TurnedRun& run, const RowMetrics& metrics) {
  std::string reading(text.substr(static_cast<std::size_t>(run.begin), static_cast<std::size_t>(run.end - run.begin)));
  std::reverse(reading.begin(), reading.end());
  RowMetrics plain = metrics;
  plain.turnedRuns = false;
  const int n = static_cast<int>(text.size());
  // A row's blanks at its end in reading order go to the start of the
  // next: a line's blanks at its end stand at the paragraph's side, the
  // left, and these rows are drawn from the right as their bytes stand.
  auto measure = [&](int from) {
    RowSpan piece = MeasureRow(reading, from, plain);
    int cut = piece.next;
    while (piece.breaks && cut - 1 > from && Byte(reading[static_cast<std::size_t>(cut - 1)]) == kBlank) --cut;
    piece.next = cut;
    return piece;
  };
  int end = run.end;
  for (RowSpan piece = measure(0);; piece = measure(piece.next)) {
    if (piece.next - piece.start == static_cast<int>(reading.size())) return std::nullopt;  // one row holds it
    const int from = end - (piece.next - piece.start);
    if (from == start) {
      RowSpan row{start, end - start, end, run.stretchEnd, end < n, true};
      // The run's first row in reading order ends its line when the line
      // ends there.
      if (end == run.end && end < n) {
        const std::uint8_t b = Byte(text[static_cast<std::size_t>(end)]);
        if (b == kLF) row.next = end + 1;
        if (b == kCR && end + 1 < n && Byte(text[static_cast<std::size_t>(end + 1)]) == kLF) row.next = end + 2;
        row.look = std::max(row.look, row.next - 1);
      }
      return row;
    }
    if (from < start || !piece.breaks) return std::nullopt;
    end = from;
  }
}

RowSpan MeasurePlainRow(std::string_view text, int start, const RowMetrics& metrics) {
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

}  // namespace

RowSpan MeasureRow(std::string_view text, int start, const RowMetrics& metrics) {
  if (!metrics.wrap) return MeasureLine(text, start);
  if (!metrics.turnedRuns) return MeasurePlainRow(text, start, metrics);
  // A row of a run laid out on rows of its own.
  if (const auto run = RunHolding(text, start, metrics); run && run->begin < start)
    if (const auto row = RunRow(text, start, *run, metrics)) return *row;
  RowSpan row = MeasurePlainRow(text, start, metrics);
  const int end = row.next;
  // Only a row that wraps can cut a run.
  if (!row.breaks || end != start + row.length) return row;
  const auto stretch = StretchAround(text, end, metrics);
  if (!stretch) return row;
  // Whether a run crosses the wrap point rests on the whole stretch.
  row.look = std::max(row.look, stretch->second);
  const auto run = RunHolding(text, end, metrics);
  if (!run || run->begin >= end) return row;
  if (run->begin > start) {
    // The run starts the next row.
    row.length = run->begin - start;
    row.next = run->begin;
    return row;
  }
  if (const auto first = RunRow(text, start, *run, metrics)) return *first;
  return row;
}

bool MeasuresAlone(std::string_view text, int start, const RowMetrics& metrics) {
  if (!metrics.turnedRuns || !metrics.wrap || start <= 0) return true;
  // Back over the stretch before `start`: a letter or a digit in it may
  // make a run that reaches this row.
  const int stop = std::max(0, start - kLongestStretch);
  for (int k = start - 1; k >= stop; --k) {
    const std::uint8_t b = Byte(text[static_cast<std::size_t>(k)]);
    if (!InStretch(b)) return true;
    if (RunByte(b)) return false;
  }
  // The text's start, or a stretch too long to hold a run the rule reads.
  return true;
}

std::vector<int> WalkRowStarts(std::string_view text, const RowMetrics& metrics) {
  std::vector<int> starts{0};
  for (RowSpan row = MeasureRow(text, 0, metrics); row.breaks; row = MeasureRow(text, row.next, metrics))
    starts.push_back(row.next);
  return starts;
}

}  // namespace edit
