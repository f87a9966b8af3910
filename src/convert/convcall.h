#pragma once
// Everything a character converter may use at one position: every routine
// of every code takes this one form.

#include <string>
#include <string_view>

#include "convert/convsite.h"
#include "convert/sharedstate.h"

namespace conv {

struct ConvCall {
  const ConvSite& site;
  std::string& out;              // the routine appends its output; it grows as needed
  int* state;                    // the caller's state word
  int option;                    // the caller's option word
  SharedState& shared;           // run buffer, end-of-input flag, flags of the object
  int extra = 0;                 // the string conversion's third argument (code 78: the font switch)
  const void* tables = nullptr;  // what the code's table entry gave its routine

  // The tables of the routine's code, of the type its family built them in.
  template <typename Tables>
  const Tables& TablesAs() const {
    return *static_cast<const Tables*>(tables);
  }
};

// Ends a lone CR with LF, as the imports end every line of a text in LF:
// true where the byte in hand is one, written so. (A CR that ends a chunk of
// a longer input may have its LF in the next.) Only in a document read
// whole: a text converted as it stands is a visual-order file's, whose lines
// are turned whole between CR LF, and there a lone CR is no line end.
inline bool ConvEndLoneCr(ConvCall& call) {
  const ConvSite& s = call.site;
  if (!call.shared.wholeDocument) return false;
  if (s.C() != '\r' || s.N(1) == '\n' || (s.N(1) == 0 && !call.shared.ConvInputEnded)) return false;
  call.out += "\r\n";
  return true;
}

// A character converter in the family's uniform form: the bytes consumed,
// 0 when it abandoned a run and wants the same position again.
using ConvRoutine = int (*)(ConvCall& call);

// A whole-string converter (codes 28, 46..50, 52): converts `source` into
// `destination` with the three extra arguments of the string conversion and
// returns the length of the result.
using ConvStringDriver = int (*)(std::string_view source, std::string& destination, int a4, int a5, int a6,
                                 SharedState& shared);

}  // namespace conv
