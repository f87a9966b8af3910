#pragma once
// The editor's rows. With wrapping a row takes bytes while their widths fit
// the text width and breaks before the word that does not fit (a word
// wider than the whole row is cut at the width); without wrapping rows are
// the lines. Rows always break after LF; CR LF and a CR where a row breaks
// belong to no row.
#include <array>
#include <string_view>
#include <vector>

#include "edit/editor/byteclasses.h"

namespace edit {

using CharWidths = std::array<int, 256>;

// A stretch of signs, letters and digits too long to hold a run the row
// rule looks at, found while rows are measured (see RowMetrics).
struct LongStretch {
  int from = -1, to = -1;
};

struct RowMetrics {
  const CharWidths* widths = nullptr;
  int xSize = 0;
  bool wrap = true;
  // A right-to-left note, which keeps its Latin runs and numbers turned
  // round (glyph::RunsOf in the right-to-left order): a wrapped row never
  // cuts one. A run that does not fit where it stands starts a row; a run
  // wider than a row is measured into rows in its reading order, which
  // stand in the text from its last row to its first (its bytes are
  // turned), each drawn on its own (see RowSpan::run).
  bool turnedRuns = false;
  // Where the rows of one text, measured one after the other, note the
  // last such stretch found: a row inside it need not look along it again.
  // Only for one text as it stands; none is as good.
  LongStretch* longStretch = nullptr;

  // Zero-width marks take no width, whatever the font says.
  int Width(std::uint8_t b) const { return IsZeroWidthMark(b) ? 0 : (*widths)[b]; }
};

struct RowSpan {
  int start = 0;
  int length = 0;  // bytes before its CR, its LF or its wrap point
  int next = 0;    // where the next row starts; the text's length for the last row
  // The last byte the rule looked at: nothing after it decides this row.
  int look = 0;
  bool breaks = false;  // another row follows
  // A row of a run laid out on rows of its own; the rows of one run share
  // their `look` (the end of the stretch the run rule read).
  bool run = false;
};

// The row that starts at `start`. Every row holds at least one byte unless
// it ends at a line end or at the end of the text, so a byte wider than the
// whole row (a width of 0, before the first size) still makes progress.
RowSpan MeasureRow(std::string_view text, int start, const RowMetrics& metrics);

// Whether rows measured from `start` on are measured as they were before
// an edit ahead of it: the rule reads a stretch of signs, letters and
// digits that reaches back past a row's start only with turned runs.
bool MeasuresAlone(std::string_view text, int start, const RowMetrics& metrics);

// Every row start from offset 0 to the end, by walking the rule (in the
// text's order; a run's rows stand in reading order in the row index): the
// reference the row index is checked against.
std::vector<int> WalkRowStarts(std::string_view text, const RowMetrics& metrics);

}  // namespace edit
