#pragma once
// A Latin run (a word, a file name, a number) set into a message of the
// interface language. A message line of a right-to-left language is drawn
// from the right as it is stored, so a run that reads from the left is
// stored reversed there, between a switch to the Latin face and one back to
// the language's own; an English line reads as it is stored and takes the
// run as it stands.
#include <string>
#include <string_view>

#include "foundation/language.h"

namespace foundation {

// `run` as a message of `language` stores it: a backslash doubled (it would
// start a format code); in Persian or Arabic, reversed after a switch to
// the Latin face and `codes` (format codes for the run, such as a face of
// its own).
std::string MessageLatinRun(std::string_view run, Language language, std::string_view codes = {});
// The switch back to `language`'s face after such runs; none in English.
std::string MessageFaceAfterLatin(Language language);

}  // namespace foundation
