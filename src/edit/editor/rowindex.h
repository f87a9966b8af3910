#pragma once
// The rows of a text, kept from one edit to the next so that a key in a
// long note does not walk the whole text: after an edit the rows are
// measured again from the first row the edit can change, until a row starts
// where an old row did behind the edit; from there on the old rows only
// move. The rows are exactly those of the plain walk (WalkRowStarts).
#include <string_view>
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
  // The last row that starts at or before `offset`.
  int RowOf(int offset) const;

 private:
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
