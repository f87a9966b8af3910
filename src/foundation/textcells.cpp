#include "foundation/textcells.h"

#include <algorithm>

namespace foundation {

void CellRecorder::Sync(std::size_t in, std::size_t out) {
  // A step that gave output for no input (a held run let go) is the same
  // place reached again.
  if (haveLast_ && last_.first == in) {
    last_.second = out;
    return;
  }
  if (haveLast_) Close(last_);
  last_ = {in, out};
  haveLast_ = true;
}

void CellRecorder::Close(const Place& place) {
  // The cells begin where the text does.
  if (!haveBefore_) {
    before_ = {0, 0};
    haveBefore_ = true;
    if (place == before_) return;
  }
  const auto [in, out] = before_;
  const auto [inEnd, outEnd] = place;
  // A place out of order tells nothing.
  if (inEnd >= in && outEnd >= out)
    cells_.push_back({static_cast<std::uint32_t>(in), static_cast<std::uint32_t>(inEnd - in),
                      static_cast<std::uint32_t>(outEnd - out), true});
  before_ = place;
}

TextCells CellRecorder::Take(std::size_t inSize, std::size_t outSize) {
  TextCells cells;
  TakeInto(inSize, outSize, cells);
  return cells;
}

void CellRecorder::TakeInto(std::size_t inSize, std::size_t outSize, TextCells& cells) {
  if (!haveLast_) {
    last_ = {0, 0};
    haveLast_ = true;
  }
  if (!haveBefore_) {
    // The last place is the first too: where the text begins, or after it.
    before_ = {0, 0};
    haveBefore_ = true;
    if (last_ == before_) haveLast_ = false;
  }
  if (haveLast_ && last_.first == inSize) {
    last_.second = outSize;
    Close(last_);
  } else {
    if (haveLast_) Close(last_);
    // The text's start moved on, when it is all the text, gives no cell.
    if (before_.first != inSize) Close({inSize, outSize});
  }
  cells.swap(cells_);
  cells_.clear();
  haveBefore_ = haveLast_ = false;
}

void AppendCells(TextCells& cells, const TextCells& more, std::size_t inShift) {
  cells.reserve(cells.size() + more.size());
  for (TextCell c : more) {
    c.in += static_cast<std::uint32_t>(inShift);
    cells.push_back(c);
  }
}

std::vector<std::size_t> OutputStarts(const TextCells& cells) {
  std::vector<std::size_t> starts;
  OutputStarts(cells, starts);
  return starts;
}

void OutputStarts(const TextCells& cells, std::vector<std::size_t>& starts) {
  starts.resize(cells.size() + 1);
  starts[0] = 0;
  for (std::size_t k = 0; k < cells.size(); ++k) starts[k + 1] = starts[k] + cells[k].outLength;
}

void TurnOutput(TextCells& cells, const std::vector<std::pair<std::size_t, std::size_t>>& ranges) {
  if (ranges.empty()) return;
  // Cells cut where a stretch begins or ends, so that each stretch is whole
  // cells; a cut cell's input stays with its first part.
  std::vector<std::size_t> edges;
  edges.reserve(2 * ranges.size());
  for (const auto& [b, e] : ranges) {
    edges.push_back(b);
    edges.push_back(e);
  }
  TextCells cut;
  cut.reserve(cells.size() + edges.size());
  std::size_t at = 0, edge = 0;
  for (const TextCell& c : cells) {
    TextCell rest = c;
    std::size_t start = at;
    while (edge < edges.size() && edges[edge] <= start) ++edge;
    while (edge < edges.size() && edges[edge] < start + rest.outLength) {
      const std::size_t part = edges[edge] - start;
      cut.push_back({rest.in, rest.inLength, static_cast<std::uint32_t>(part), false});
      rest = {rest.in + rest.inLength, 0, static_cast<std::uint32_t>(rest.outLength - part), false};
      start = edges[edge];
      ++edge;
    }
    cut.push_back(rest);
    at += c.outLength;
  }
  // Each stretch's cells in the other order.
  std::size_t k = 0, pos = 0;
  for (const auto& [b, e] : ranges) {
    while (k < cut.size() && pos < b) pos += cut[k++].outLength;
    std::size_t end = k, endPos = pos;
    while (end < cut.size() && endPos < e) endPos += cut[end++].outLength;
    std::reverse(cut.begin() + static_cast<std::ptrdiff_t>(k), cut.begin() + static_cast<std::ptrdiff_t>(end));
    k = end;
    pos = endPos;
  }
  cells = std::move(cut);
}

}  // namespace foundation
