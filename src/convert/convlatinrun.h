#pragma once
// The Latin run of the export routines that write language-marked text:
// a run of ASCII that holds a letter or a bracket is written as
// "/Lat/" run "/Far/"; a run of digits and punctuation alone goes through
// the routine's main table.

#include <string>

#include "convert/convsite.h"
#include "convert/kxconvstate.h"
#include "convert/runtimetables.h"

// True when the routine at this site takes the Latin run: its byte starts
// one (an ASCII letter or digit or one of "[]{}") or continues a run that
// an earlier chunk left in the run buffer.
bool ConvStartsLatinRun(const ConvSite& s, const KxConvState& shared);

// Takes the run at the site. Returns the bytes consumed (at least 1), or
// 0 after writing a run carried over from an earlier chunk that the
// current byte ends; the caller then converts the byte itself.
int ConvLatinRun(const ConvSite& s, std::string& out, KxConvState& shared,
                 const ConvMainTable& main);

// The Latin run as a step of a routine: the bytes consumed when the site
// takes a run (0 after writing a run an earlier chunk left that the current
// byte ends), -1 when it takes none and the routine goes on.
int ConvLatinRunStep(const ConvSite& s, std::string& out, KxConvState& shared, const ConvMainTable& main);
