#pragma once
// The rows of a text, kept from one edit to the next so that a key in a
// long note does not walk the whole text: after an edit the rows are
// measured again from the first row the edit can change, until a row starts
// where an old row did behind the edit; from there on the old rows only
// move. The rows are exactly those of the plain walk (WalkRowStarts), but
// that the rows of a run laid out on rows of its own stand in its reading
// order, the order they are shown in, the other way round from the text.
#include <string_view>
#include <utility>
#include <vector>

#include "edit/editor/rowrule.h"

namespace edit {

class RowIndex {
 public:
  // Measures every row of `text`.
  void Build(std::string_view text, const RowMetrics& metrics);
  // `text` is the text after `removed` bytes at `at` became `inserted`
  // bytes; the metrics are those of the last Build.
  void Update(std::string_view text, const RowMetrics& metrics, int at, int removed, int inserted);

  int Count() const { return static_cast<int>(rows_.size()); }
  int Start(int row) const { return rows_[static_cast<std::size_t>(row)].start; }
  int Length(int row) const { return rows_[static_cast<std::size_t>(row)].length; }
  const RowSpan& Row(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  // The row that holds `offset`: the last that starts at or before it (of
  // a run's rows, the one whose bytes hold it or end at it).
  int RowOf(int offset) const;
  // The bytes [first, end) of the run whose row `row` is (RowSpan::run).
  std::pair<int, int> RunBytes(int row) const;

 private:
  bool SameRun(std::size_t a, std::size_t b) const;
  void MeasureFrom(std::string_view text, const RowMetrics& metrics, int start, std::vector<RowSpan>& out,
                   const std::vector<RowSpan>* old, std::size_t oldFrom, int oldLimit, int delta);
  void CountFarRows();

  std::vector<RowSpan> rows_{RowSpan{}};
  // The rows before the last edit, kept for their room (Update).
  std::vector<RowSpan> spare_;
  // Rows whose rule looked past the start of the row after next: with one
  // of them an edit may change rows further back than the one before it.
  int farRows_ = 0;
};

}  // namespace edit
