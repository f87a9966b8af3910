#pragma once
// A text converted in two chunks, as a file conversion that reads in
// windows converts it: the end-of-input flag is set only for the last
// chunk, and a run the first chunk ends in waits in the run buffer.

#include <string>
#include <vector>

#include "convert/convcall.h"
#include "convert/convsite.h"
#include "convert/sharedstate.h"

namespace conv {

// `step` converts one position: (site, output, state word, shared state)
// and returns the bytes consumed. "stuck" when it keeps answering 0.
template <typename Step>
std::string InTwoChunks(const std::string& text, std::size_t split, Step step) {
  const std::vector<std::string> chunks = {text.substr(0, split), text.substr(split)};
  SharedState shared;
  shared.Reset(false);
  int state = 0;
  std::string out;
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    shared.ConvInputEnded = i + 1 == chunks.size();
    std::size_t pos = 0;
    int retries = 0;
    while (pos < chunks[i].size()) {
      const int taken = step(ConvSite(ConvTextInHand(chunks[i]), pos), out, &state, shared);
      if (taken == 0 && ++retries > 2) return "stuck";
      if (taken > 0) retries = 0;
      pos += static_cast<std::size_t>(taken);
    }
  }
  return out;
}

// The same through a character converter, with the option word 0.
inline std::string InTwoChunks(const std::string& text, std::size_t split, ConvRoutine routine) {
  return InTwoChunks(text, split, [routine](const ConvSite& s, std::string& out, int* state, SharedState& shared) {
    ConvCall call{s, out, state, 0, shared};
    return routine(call);
  });
}

// One call of a character converter at `pos` of `text`.
inline int CallAt(ConvRoutine routine, std::string_view text, std::size_t pos, std::string& out, SharedState& shared,
                  int state = 0) {
  const ConvSite site(ConvTextInHand(text), pos);
  ConvCall call{site, out, &state, 0, shared};
  return routine(call);
}

}  // namespace conv
