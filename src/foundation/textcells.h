#pragma once
// What a conversion made of each stretch of its input. A text read from a
// file and written back keeps the bytes of every stretch the writer did not
// touch only if it knows which bytes gave which stretch of the text: the
// conversions report it as they go (SyncSink), and the turns that follow
// them (a Latin run read the other way round, a visual line reversed) move
// the cells with the text.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace foundation {

// `inLength` bytes of the input from `in` became the next `outLength` bytes
// of the output. Cells follow the output; their inputs never overlap, but
// may stand in another order (a run turned round). A cell of no output (a
// byte the conversion left out) stands where its input did, and goes with
// the output after it when a turn takes that round. A cell that is not
// `whole` lost its tie to its input when a turn cut it: its output is not
// what its input alone gives (its input, if any, is kept for what it held).
struct TextCell {
  std::uint32_t in = 0, inLength = 0, outLength = 0;
  bool whole = true;
  friend bool operator==(const TextCell&, const TextCell&) = default;
};
using TextCells = std::vector<TextCell>;

// Told by a conversion, as it goes, each place where all of its input
// before `in` has become all of its output before `out`: nothing is held
// back for what follows (a number or a Latin run collected to be written
// turned round). Places come in the order of the input.
class SyncSink {
 public:
  virtual ~SyncSink() = default;
  virtual void Sync(std::size_t in, std::size_t out) = 0;
};

// Collects the places into cells. Output without input (a step that only
// flushed) is the same place reached again and joins the cell before it;
// input without output (a byte the conversion drops) is a cell of no
// output where it stood.
class CellRecorder : public SyncSink {
 public:
  // `expected`: how many cells to make room for at once.
  explicit CellRecorder(std::size_t expected = 0) { cells_.reserve(expected); }
  void Sync(std::size_t in, std::size_t out) override;
  // The cells of a conversion of `inSize` bytes into `outSize`; the
  // recorder starts afresh.
  TextCells Take(std::size_t inSize, std::size_t outSize);
  // The same into `cells`, whose room the recorder keeps for the next
  // conversion: a writer of many lines allocates no cells for each.
  void TakeInto(std::size_t inSize, std::size_t outSize, TextCells& cells);

 private:
  using Place = std::pair<std::size_t, std::size_t>;
  // The place before `last_` becomes a cell with it; the last place is
  // held, as a place reached again moves its output on. The cells are
  // made as the places come: a long line's places are never all kept.
  void Close(const Place& place);

  TextCells cells_;
  Place before_{0, 0}, last_{0, 0};
  bool haveBefore_ = false, haveLast_ = false;
};

// The cells of a text made of consecutive conversions: `more` follows
// `cells`, its input from `inShift` and its output after theirs.
void AppendCells(TextCells& cells, const TextCells& more, std::size_t inShift);

// The cells after the output stretches [begin, end) of `ranges` (in order,
// none overlapping) were turned round: a cell of no output at a stretch's
// beginning turns with it. A cell a stretch's edge cuts is cut too, and its
// parts are no longer whole.
void TurnOutput(TextCells& cells, const std::vector<std::pair<std::size_t, std::size_t>>& ranges);

// Where each cell's output begins, and the output's end last.
std::vector<std::size_t> OutputStarts(const TextCells& cells);
// The same into `starts`, in the room it has.
void OutputStarts(const TextCells& cells, std::vector<std::size_t>& starts);

}  // namespace foundation
