#pragma once
// Where two texts differ, unit by unit (a byte, or a character): the
// stretches of a shortest edit script from one to the other (Myers' search
// from both ends, in space linear in the texts). A save of a changed line
// lines up what the notes wrote before with what they write now, and the
// file's bytes with what the notes would write for them, to keep what the
// writer did not touch.
#include <cstddef>
#include <string_view>
#include <vector>

namespace edit {

// [aBegin, aEnd) of the first text stands where [bBegin, bEnd) of the
// second does; between two hunks the texts are the same.
struct DiffHunk {
  std::size_t aBegin = 0, aEnd = 0, bBegin = 0, bEnd = 0;
};

// The hunks from `a` to `b`, in order, none touching the next. A stretch
// whose search would take longer than a few tens of millions of steps (two
// long texts that differ nearly everywhere) is given as one hunk: the texts
// still differ only inside the hunks.
std::vector<DiffHunk> DiffUnits(std::u32string_view a, std::u32string_view b);

}  // namespace edit
