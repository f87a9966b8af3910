#pragma once
// A line of a file that the notes changed, written back with every stretch
// the writer did not touch as the file has it. The notes' own conversion of
// the line as it was read (`before`) stands between the file (`file`,
// which may hold what the notes cannot: a character without a glyph, a
// direction mark, the other kaf, the digits it used, marks in another
// order) and the conversion of the line as it is now (`after`): where
// `after` still holds a stretch of `before`, the file's bytes for that
// stretch are written; what the writer typed, pasted, deleted or replaced
// is `after`'s. Units are the file's characters (UTF-8) or bytes.
#include <string>
#include <string_view>

namespace edit {

struct KeptLine {
  std::u32string units;
  // Units of the file's line left out of `units` although the writer did
  // not take away the stretch that held them (they stood beside, or inside,
  // a stretch the writer changed only in part).
  std::u32string dropped;
};

KeptLine KeepUntouched(std::u32string_view file, std::u32string_view before, std::u32string_view after);

}  // namespace edit
