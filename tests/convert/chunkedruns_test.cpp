// Runs of digits that a file conversion meets at the end of one chunk must
// come out exactly as when the whole text is converted at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/kxconvrt.h"
#include "convert/runtimeroutines.h"

namespace {

using Routine = int (*)(const ConvSite&, std::string&, int*, KxConvState&, int);

// Converts `text` in two chunks split at `split`, as the file conversion
// does: the end-of-input flag is set only for the last chunk.
std::string InTwoChunks(Routine routine, const std::string& text, std::size_t split) {
  const std::vector<std::string> chunks = {text.substr(0, split), text.substr(split)};
  KxConvState shared;
  shared.Reset(false);
  int state = 0;
  std::string out;
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    shared.ConvInputEnded = i + 1 == chunks.size();
    std::size_t pos = 0;
    int retries = 0;
    while (pos < chunks[i].size()) {
      const int step = routine(ConvSite(chunks[i], pos), out, &state, shared, 0);
      if (step == 0 && ++retries > 2) return "stuck";
      if (step > 0) retries = 0;
      pos += static_cast<std::size_t>(step);
    }
  }
  return out;
}

}  // namespace

TEST(ChunkedRuns, Code1GivesTheSameTextWhereverAChunkEnds) {
  // Letters stay three bytes away from every split point, so that only the
  // runs (not the shaping context) cross the boundary.
  const std::string texts[] = {
      "\xC7\xE1\xC8   123 45   \xC8\xC7\xE1",
      "\xC7\xE1\xC8   2nd ed   \xC8\xC7\xE1",
      "\xC7\xE1\xC8   1234\r\n56   \xC8\xC7\xE1",
      "\xC7\xE1\xC8   12/3 \xC8\xC7\xE1",
  };
  for (const std::string& text : texts) {
    const std::string whole = KxConverter::Program().Convert(text, 1);
    for (std::size_t split = 4; split + 4 <= text.size(); ++split) {
      EXPECT_EQ(InTwoChunks(ConvImpCp1256Char1, text, split), whole) << text << " split " << split;
    }
  }
}

TEST(ChunkedRuns, Code38GivesTheSameTextWhereverAChunkEnds) {
  const std::string text = "\xA9\xAB\xA9   1234 56\xB1" "789   \xA9\xAB";
  const std::string whole = KxConverter::Program().Convert(text, 38);
  for (std::size_t split = 4; split + 4 <= text.size(); ++split) {
    EXPECT_EQ(InTwoChunks(ConvExpCp1256Char38, text, split), whole) << "split " << split;
  }
}
