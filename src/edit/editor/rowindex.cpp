#include "edit/editor/rowindex.h"

#include <algorithm>

namespace edit {

namespace {

// Room for rows of 32 bytes or more at once: grown a row at a time, a long
// note's rows would be copied again and again into fresh memory, and room
// never reached is never touched.
std::size_t RoomFor(std::string_view text) { return text.size() / 32 + 16; }

}  // namespace

void RowIndex::Build(std::string_view text, const RowMetrics& metrics) {
  // The rows are measured into the larger of the two vectors: after an
  // edit the room the load made is the spare one, and a width change that
  // made room again took megabytes of fresh memory in a long note.
  if (spare_.capacity() > rows_.capacity()) rows_.swap(spare_);
  rows_.clear();
  rows_.reserve(RoomFor(text));
  MeasureFrom(text, metrics, 0, rows_, nullptr, 0, 0, 0);
  CountFarRows();
}

int RowIndex::RowOf(int offset) const {
  const auto it = std::upper_bound(rows_.begin(), rows_.end(), offset,
                                   [](int value, const RowSpan& row) { return value < row.start; });
  return std::max(0, static_cast<int>(it - rows_.begin()) - 1);
}

void RowIndex::MeasureFrom(std::string_view text, const RowMetrics& metrics, int start, std::vector<RowSpan>& out,
                           const std::vector<RowSpan>* old, std::size_t oldFrom, int oldLimit, int delta) {
  std::size_t j = oldFrom;
  for (;;) {
    if (old) {
      // An old row behind the edit that starts where this one does: it and
      // every row after it are as they were, moved by the edit's length.
      while (j < old->size() && ((*old)[j].start < oldLimit || (*old)[j].start + delta < start)) ++j;
      if (j < old->size() && (*old)[j].start + delta == start) {
        for (; j < old->size(); ++j) {
          RowSpan moved = (*old)[j];
          moved.start += delta;
          moved.next += delta;
          moved.look += delta;
          out.push_back(moved);
        }
        return;
      }
    }
    const RowSpan row = MeasureRow(text, start, metrics);
    out.push_back(row);
    if (!row.breaks) return;
    start = row.next;
  }
}

void RowIndex::Update(std::string_view text, const RowMetrics& metrics, int at, int removed, int inserted) {
  if (farRows_ > 0) {
    Build(text, metrics);
    return;
  }
  // No row looks past the row after next, so rows two or more before the
  // edited one are untouched; the one just before it only when it looked
  // at the edited bytes.
  int first = RowOf(at);
  if (first > 0 && rows_[static_cast<std::size_t>(first - 1)].look >= at) --first;
  // The rows are measured again into the other vector, which has room
  // from the edit before: a key in a long note makes no fresh memory, each
  // page of which costs up to tens of microseconds at its first touch on
  // some machines (the rows of a 5 MB note are some 2.5 MB).
  spare_.swap(rows_);
  const std::vector<RowSpan>& old = spare_;
  // As much room as a load makes, so that either vector serves the next
  // Build without fresh memory.
  if (rows_.capacity() < old.size() + 1) rows_.reserve(std::max(old.size() + old.size() / 16 + 16, RoomFor(text)));
  rows_.assign(old.begin(), old.begin() + first);
  MeasureFrom(text, metrics, old[static_cast<std::size_t>(first)].start, rows_, &old,
              static_cast<std::size_t>(first) + 1, at + removed, inserted - removed);
  CountFarRows();
}

void RowIndex::CountFarRows() {
  farRows_ = 0;
  for (std::size_t r = 0; r + 2 < rows_.size(); ++r)
    if (rows_[r].look >= rows_[r + 2].start) ++farRows_;
}

}  // namespace edit
