// Paragraph texts come from data files: random marked-up text through a
// real text view window (painting, caret moves, selections, extraction) must
// stay inside its texts and tables. Under the sanitizers this is where an
// overrun would show; the same entry is the painting fuzz target.
#include <gtest/gtest.h>

#include "support/reportlog.h"
#include "viewpaint_fuzz_entry.h"
#include "viewtestsupport.h"

TEST(KxViewHostile, RandomMarkupIsPaintedWalkedAndCopied) {
  std::mt19937 rng(1402);
  testing_support::ReportLog quiet;  // format errors are expected here
  for (int round = 0; round < 20; ++round) {
    std::string input;
    for (int p = 0; p < 4; ++p) input += viewtest::RandomMarkup(rng) + "\n";
    viewfuzz::FuzzViewPaint(reinterpret_cast<const std::uint8_t*>(input.data()), input.size(),
                            viewtest::LibraryFonts());
  }
}

TEST(KxViewHostile, EmptyAndEndlessInputs) {
  testing_support::ReportLog quiet;
  const std::string inputs[] = {
      "", "\n\n\n", std::string(5000, 'a'), std::string(3000, ' '), "\\s\\z\\Z\\z\\E\\E\\E", std::string(400, '\\')};
  for (const std::string& input : inputs)
    viewfuzz::FuzzViewPaint(reinterpret_cast<const std::uint8_t*>(input.data()), input.size(),
                            viewtest::LibraryFonts());
}
