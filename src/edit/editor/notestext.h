#pragma once
// The orders of a notes text. In memory a right-to-left note stores its
// Latin runs reversed (they read left to right on screen); in its file they
// stand in reading order. Files of visual-order word processors keep every
// line reversed. With paragraph line ends a line ends with the paragraph
// mark before CR LF in memory and with the mark alone in the file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/latinruns.h"

namespace edit {

enum class LineEnds { CrLf, ParagraphCrLf };

// A line of a file, with its line end ("" for the last).
struct FileLine {
  std::string_view text, end;
};
// A file's lines: ending at LF, with a CR before it or without, as UTF-8
// text's do (`endsAtLf`); else at CR LF.
std::vector<FileLine> FileLines(std::string_view file, bool endsAtLf);

// Reverses the bytes of every line; the line ends (CR LF, or the paragraph
// mark before CR LF with LineEnds::ParagraphCrLf) stay in place, and a last
// line without an end is reversed too. False, `s` unchanged, when empty.
bool ReverseLines(std::string& s, LineEnds ends = LineEnds::CrLf);

// Turns every Latin run around, by the run rule of the glyph text (from a
// run's first to its last letter or digit, with the signs between and the
// brackets that belong to it): from the stored order (`from` RightToLeft)
// into reading order, and from reading order back. Numbers outside a run
// keep their order. With `partners` a run's brackets become their partners
// too, for a conversion that turns every bracket of the text (the code
// page's).
// `turned`, when given, gets the stretches turned, in order.
// Which glyphs are Latin letters, which a run needs: a line without one has
// no run to turn (a table, for the reading and writing of every line).
const std::array<bool, 256>& LatinGlyphs();
bool ReorderLatinRuns(std::string& s, glyph::LineOrder from, bool partners = false,
                      std::vector<std::pair<std::size_t, std::size_t>>* turned = nullptr);

// CR LF after every paragraph mark (a file of marks into lines), and the CR
// LF that directly follows a paragraph mark removed (lines into marks).
void AddParagraphBreaks(std::string& s);
void StripParagraphBreaks(std::string& s);
// Formats of other programs have no paragraph mark: there a paragraph is a
// line. The mark before every CR LF goes (lines into those files), and comes
// back before every CR LF (those files into lines of marks).
void DropParagraphMarks(std::string& s);
void MarkEveryLine(std::string& s);

}  // namespace edit
