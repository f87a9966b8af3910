#pragma once
// The Latin run of the export routines that write language-marked text:
// a run of ASCII that holds a letter or a bracket is written as
// "/Lat/" run "/Far/"; a run of digits and punctuation alone goes through
// the routine's main table.

#include <string>
#include <string_view>

#include "convert/convsite.h"
#include "convert/sharedstate.h"
#include "convert/runtimetables.h"

namespace conv {

// True when the routine at this site takes the Latin run: its byte starts
// one (an ASCII letter or digit or one of "[]{}") or continues a run that
// an earlier chunk left in the run buffer.
bool ConvStartsLatinRun(const ConvSite& s, const SharedState& shared);

// A run taken from the site into the run buffer: the bytes taken in this
// call and whether a letter or bracket is in the run. When the text in
// hand ends before the run and more input follows, the run waits in the
// buffer (`waiting`). Otherwise the bytes of `giveBack` at the end of a run
// with a letter are given back (never more than this call took) and the
// buffer holds the whole run, carried part included.
struct ConvLatinTake {
  std::size_t taken = 0;
  bool marked = false;
  bool waiting = false;
};
ConvLatinTake ConvTakeLatinRun(const ConvSite& s, SharedState& shared, std::string_view giveBack);

// Takes the run at the site. Returns the bytes consumed (at least 1), or
// 0 after writing a run carried over from an earlier chunk that the
// current byte ends; the caller then converts the byte itself.
int ConvLatinRun(const ConvSite& s, std::string& out, SharedState& shared, const ConvMainTable& main);

// The Latin run as a step of a routine: the bytes consumed when the site
// takes a run (0 after writing a run an earlier chunk left that the current
// byte ends), -1 when it takes none and the routine goes on.
int ConvLatinRunStep(const ConvSite& s, std::string& out, SharedState& shared, const ConvMainTable& main);

}  // namespace conv
