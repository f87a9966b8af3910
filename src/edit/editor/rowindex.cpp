#include "edit/editor/rowindex.h"

#include <algorithm>

namespace edit {

namespace {

// Room for rows of 32 bytes or more at once: grown a row at a time, a long
// note's rows would be copied again and again into fresh memory, and room
// never reached is never touched.
std::size_t RoomFor(std::string_view text) { return text.size() / 32 + 16; }

// Makes room for `rows` when there is less, with some over: the text grows
// as it is typed, and a layout after that should find the room it had.
void MakeRoom(std::vector<RowSpan>& rows, std::size_t wanted) {
  if (rows.capacity() < wanted) rows.reserve(wanted + wanted / 16);
}

}  // namespace

void RowIndex::Build(std::string_view text, const RowMetrics& given) {
  LongStretch note;
  RowMetrics metrics = given;
  metrics.longStretch = &note;
  // The rows are measured into the larger of the two vectors: after an
  // edit the room the load made is the spare one, and a width change that
  // made room again took megabytes of fresh memory in a long note.
  if (spare_.capacity() > rows_.capacity()) rows_.swap(spare_);
  rows_.clear();
  MakeRoom(rows_, RoomFor(text));
  MeasureFrom(text, metrics, 0, rows_, nullptr, 0, 0, 0);
  CountFarRows();
}

bool RowIndex::SameRun(std::size_t a, std::size_t b) const {
  return rows_[a].run && rows_[b].run && rows_[a].look == rows_[b].look;
}

int RowIndex::RowOf(int offset) const {
  // The rows stand in the text's order but for a run's rows, which stand
  // the other way round and all between the rows around them: the search
  // lands at one end of such rows, and the row is found among them.
  const auto it = std::upper_bound(rows_.begin(), rows_.end(), offset,
                                   [](int value, const RowSpan& row) { return value < row.start; });
  const std::size_t r = static_cast<std::size_t>(std::max(0, static_cast<int>(it - rows_.begin()) - 1));
  std::size_t first = r;
  if (!rows_[r].run) {
    if (r + 1 >= rows_.size() || !rows_[r + 1].run) return static_cast<int>(r);
    first = r + 1;
  }
  while (first > 0 && SameRun(first - 1, first)) --first;
  std::size_t last = first;
  while (last + 1 < rows_.size() && SameRun(last, last + 1)) ++last;
  int best = -1;
  for (std::size_t k = first; k <= last; ++k)
    if (rows_[k].start <= offset && (best < 0 || rows_[k].start > rows_[static_cast<std::size_t>(best)].start))
      best = static_cast<int>(k);
  // The run's first byte in the text is its last in reading order: the
  // boundary before it is the end of the row before the run on its line,
  // where what is typed stands before the run.
  const RowSpan* before = first > 0 ? &rows_[first - 1] : nullptr;
  if (best < 0 || (before && !before->run && before->start + before->length == offset &&
                   rows_[static_cast<std::size_t>(best)].start == offset))
    return std::max(0, static_cast<int>(first) - 1);
  return best;
}

std::pair<int, int> RowIndex::RunBytes(int row) const {
  std::size_t first = static_cast<std::size_t>(row), last = first;
  while (first > 0 && SameRun(first - 1, first)) --first;
  while (last + 1 < rows_.size() && SameRun(last, last + 1)) ++last;
  int begin = rows_[first].start, end = begin;
  for (std::size_t k = first; k <= last; ++k) {
    begin = std::min(begin, rows_[k].start);
    end = std::max(end, rows_[k].start + rows_[k].length);
  }
  return {begin, end};
}

void RowIndex::MeasureFrom(std::string_view text, const RowMetrics& metrics, int start, std::vector<RowSpan>& out,
                           const std::vector<RowSpan>* old, std::size_t oldFrom, int oldLimit, int delta) {
  std::size_t j = oldFrom;
  // The rows of a run are measured in the text's order and put in reading
  // order once the run's last one is measured.
  std::size_t runFrom = out.size();
  auto endRun = [&] {
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(runFrom), out.end());
    runFrom = out.size();
  };
  for (;;) {
    if (old) {
      // An old row behind the edit that starts where this one does: it and
      // every row after it are as they were, moved by the edit's length.
      // Not a run's row, nor one whose rule read a run before it: those
      // read bytes ahead of their start.
      while (j < old->size() && ((*old)[j].start < oldLimit || (*old)[j].start + delta < start)) ++j;
      if (j < old->size() && (*old)[j].start + delta == start && !(*old)[j].run &&
          MeasuresAlone(text, start, metrics)) {
        endRun();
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
    if (!row.run || (runFrom < out.size() && out.back().look != row.look)) endRun();
    out.push_back(row);
    if (!row.run) runFrom = out.size();
    if (!row.breaks) {
      endRun();
      return;
    }
    start = row.next;
  }
}

void RowIndex::Update(std::string_view text, const RowMetrics& given, int at, int removed, int inserted) {
  if (farRows_ > 0) {
    Build(text, given);
    return;
  }
  LongStretch note;
  RowMetrics metrics = given;
  metrics.longStretch = &note;
  // No row looks past the row after next but with the rows between
  // looking as far, so the rows before the edited one are untouched back to
  // the last that looked at no edited byte; a run's rows go again whole.
  auto row = [&](int r) -> const RowSpan& { return rows_[static_cast<std::size_t>(r)]; };
  int first = RowOf(at);
  for (;;) {
    while (first > 0 && row(first - 1).look >= at) --first;
    if (!row(first).run) break;
    while (first > 0 && SameRun(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(first))) --first;
    if (first == 0 || row(first - 1).look < at) break;
  }
  // A run's rows stand from its end back: it is measured from its start.
  int from = row(first).start;
  for (int k = first + 1;
       row(first).run && k < Count() && SameRun(static_cast<std::size_t>(first), static_cast<std::size_t>(k)); ++k)
    from = std::min(from, row(k).start);
  // The rows are measured again into the other vector, which has room
  // from the edit before: a key in a long note makes no fresh memory, each
  // page of which costs up to tens of microseconds at its first touch on
  // some machines (the rows of a 5 MB note are some 2.5 MB).
  spare_.swap(rows_);
  const std::vector<RowSpan>& old = spare_;
  // As much room as a load makes, so that either vector serves the next
  // Build without fresh memory.
  MakeRoom(rows_, std::max(old.size() + 1, RoomFor(text)));
  rows_.assign(old.begin(), old.begin() + first);
  MeasureFrom(text, metrics, from, rows_, &old, static_cast<std::size_t>(first) + 1, at + removed, inserted - removed);
  CountFarRows();
}

void RowIndex::CountFarRows() {
  farRows_ = 0;
  // A row that looked as far as the row after next while the next row
  // looked less far: an edit there may change it though the rows between
  // looked at nothing edited. (A run's rows, and the row before them, all
  // look to the run's end.)
  for (std::size_t r = 0; r + 2 < rows_.size(); ++r)
    if (rows_[r].look >= rows_[r + 2].start && rows_[r + 1].look < rows_[r].look) ++farRows_;
}

}  // namespace edit
