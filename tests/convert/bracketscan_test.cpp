// A bracket's scan reuses what the scans before it in the same walk found;
// whatever the text and wherever the walk stops, it must answer as a scan
// of its own would.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "convert/convdigitrun.h"
#include "convert/convsite.h"
#include "convert/sharedstate.h"

namespace conv {

namespace {

bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }
bool IsLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

// The scan walked byte by byte from the bracket.
bool Reference(std::string_view text, std::size_t pos, bool forwards, BracketHit hit) {
  for (std::size_t k = 1; forwards ? pos + k < text.size() : k <= pos; ++k) {
    const auto b = static_cast<unsigned char>(text[forwards ? pos + k : pos - k]);
    if (b == '\r' || b == '\n' || b > '~') return false;
    if (IsLetter(b)) return hit != BracketHit::DigitBeforeLetter;
    if (IsDigit(b) && hit != BracketHit::Letter) return true;
  }
  return false;
}

}  // namespace

TEST(BracketScan, AnswersAsAScanOfItsOwnWhereverTheWalkStops) {
  std::mt19937 random(7);
  const std::string alphabet = "(()) [a1\r\xC7.";
  const BracketHit hits[] = {BracketHit::DigitBeforeLetter, BracketHit::Letter, BracketHit::LetterOrDigit};
  for (int round = 0; round < 400; ++round) {
    std::string text(1 + random() % 40, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    for (const bool forwards : {true, false}) {
      for (const BracketHit hit : hits) {
        SharedState shared;
        // A walk visits positions in order and may step over some (a run).
        for (std::size_t pos = 0; pos < text.size(); pos += 1 + random() % 3) {
          const ConvSite site(text, pos);
          EXPECT_EQ(ConvBracketScan(site, forwards, hit, shared), Reference(text, pos, forwards, hit))
              << "text \"" << text << "\" at " << pos << (forwards ? " forwards" : " backwards") << " hit "
              << static_cast<int>(hit);
        }
      }
    }
  }
}

}  // namespace conv
