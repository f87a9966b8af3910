// Runs of digits that a file conversion meets at the end of one chunk must
// come out exactly as when the whole text is converted at once.

#include <gtest/gtest.h>

#include <string>

#include "chunkedrun_test_helpers.h"
#include "convert/kxconvrt.h"
#include "convert/runtimeroutines.h"

namespace conv {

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
      EXPECT_EQ(InTwoChunks(text, split, ConvImpCp1256Char1), whole) << text << " split " << split;
    }
  }
}

TEST(ChunkedRuns, Code38GivesTheSameTextWhereverAChunkEnds) {
  const std::string text =
      "\xA9\xAB\xA9   1234 56\xB1"
      "789   \xA9\xAB";
  const std::string whole = KxConverter::Program().Convert(text, 38);
  for (std::size_t split = 4; split + 4 <= text.size(); ++split) {
    EXPECT_EQ(InTwoChunks(text, split, ConvExpCp1256Char38), whole) << "split " << split;
  }
}

}  // namespace conv
