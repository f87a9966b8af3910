/*
 * Generates a random library in memory from a word list. MakeBenchLibrary folds and filters the
 * words, gives them random frequency ranks, then draws paragraphs from them book by book. The
 * result is a chain of indexes: bookStarts points into unitStart, unitStart into tokens, and a
 * token is an index into both utf8 and bytes. BookOf and UnitText walk that chain, so its arrays
 * have to stay in step.
 */
#include "benchlibrary.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "foundation/glyphclasses.h"
#include "foundation/glyphcollation.h"
#include "foundation/glyphtext.h"
#include "platform/codepage.h"
#include <random>
#include <set>
#include <unordered_set>

namespace {

// Folding applied to every word before any engine sees it: alef forms to
// alef, Arabic yeh and alef maksura to Persian yeh, Arabic kaf to Persian
// kaf, teh marbuta to heh; kashida and marks dropped.
char32_t Fold(char32_t c) {
  switch (c) {
    case U'\u0622':
    case U'\u0623':
    case U'\u0625':
    case U'\u0671':
      return U'\u0627';
    case U'\u064A':
    case U'\u0649':
      return U'\u06CC';
    case U'\u0643':
      return U'\u06A9';
    case U'\u0629':
      return U'\u0647';
    default:
      return c;
  }
}

// Runs after Fold, so the forms Fold replaces no longer occur here, though the ranges still
// include them.
bool IsLetter(char32_t c) {
  return (c >= U'\u0621' && c <= U'\u063A') || (c >= U'\u0641' && c <= U'\u0648') || c == U'\u067E' || c == U'\u0686' ||
         c == U'\u0698' || c == U'\u06A9' || c == U'\u06AF' || c == U'\u06CC';
}

// Has to be asked before IsLetter, which would refuse the whole word for a kashida or a mark.
bool IsDropped(char32_t c) { return c == U'\u0640' || (c >= U'\u064B' && c <= U'\u0652'); }

// The lead byte gives the length and the top bits, and each following byte adds six: D8 A7 gives
// 0x18, then 0x18 << 6 | 0x27 = U+0627.
std::u32string Decode(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const uint8_t b = uint8_t(s[i]);
    int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
    for (int k = 1; k < n && i + size_t(k) < s.size(); ++k) c = c << 6 | (uint8_t(s[i + size_t(k)]) & 0x3F);
    out += c;
    i += size_t(n);
  }
  return out;
}

std::string Encode(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) platform::AppendUtf8(out, c);
  return out;
}

}  // namespace

// Finds the first book that starts after the unit and steps back one. With starts 0, 40 and 90,
// unit 39 is in book 0 and unit 40 in book 1.
int BenchLibrary::BookOf(int32_t unit) const {
  return int(std::upper_bound(bookStarts.begin(), bookStarts.end(), unit) - bookStarts.begin()) - 1;
}

std::string BenchLibrary::UnitText(int32_t unit) const {
  std::string text;
  for (uint32_t t = unitStart[size_t(unit)]; t < unitStart[size_t(unit) + 1]; ++t) {
    if (!text.empty()) text += ' ';
    text += utf8[tokens[t]];
  }
  return text;
}

bool MakeBenchLibrary(const std::string& wordList, uint64_t totalWords, uint32_t seed, BenchLibrary& out,
                      std::string& error) {
  std::ifstream in(wordList);
  if (!in) {
    error = "word list not found: " + wordList + " (install myspell-fa)";
    return false;
  }
  // A sorted set merges words that fold alike and makes the word ids independent of the order of
  // the list.
  std::set<std::u32string> words;
  std::string line;
  while (std::getline(in, line)) {
    // Cuts the affix flags after the slash; a line without one stays whole. The count that opens a
    // .dic file drops out below, as digits are not letters.
    line = line.substr(0, line.find('/'));
    std::u32string w;
    bool ok = true;
    for (char32_t c : Decode(line)) {
      if (IsDropped(c)) continue;
      c = Fold(c);
      if (!IsLetter(c)) {
        ok = false;
        break;
      }
      w += c;
    }
    if (ok && w.size() >= 2 && w.size() <= 15) words.insert(w);
  }
  if (words.size() < 1000) {
    error = "word list too small: " + wordList;
    return false;
  }
  std::set<std::string> foldKeys;
  for (const auto& w : words) {
    const std::string utf8 = Encode(w);
    const glyph::GlyphText g = glyph::Utf8ToGlyphs(utf8);
    if (!g.error.empty() || g.glyphs.empty() || g.glyphs.size() > 16) continue;
    if (!std::all_of(g.glyphs.begin(), g.glyphs.end(), [](char c) { return glyph::IsParserWordByte(uint8_t(c)); }))
      continue;
    // Of the words that share a fold key, the first in sorted order stays. The two pushes below go
    // together, so that one id serves both spellings.
    if (!foldKeys.insert(glyph::FoldKey(g.glyphs)).second) continue;
    out.utf8.push_back(utf8);
    out.bytes.push_back(g.glyphs);
  }
  std::mt19937_64 rng(seed);
  out.byRank.resize(out.utf8.size());
  for (size_t i = 0; i < out.byRank.size(); ++i) out.byRank[i] = uint32_t(i);
  // Without the shuffle the words first in sorted order would be the most frequent.
  std::shuffle(out.byRank.begin(), out.byRank.end(), rng);
  // Zipf (s = 1) over the ranks, drawn through the cumulative distribution.
  std::vector<double> cdf(out.byRank.size());
  double sum = 0;
  // Running sums of 1/rank, scaled below to end at 1. Four words give 1, 1.5, 1.83 and 2.08, then
  // 0.48, 0.72, 0.88 and 1; a draw of 0.6 lands on the second rank.
  for (size_t r = 0; r < cdf.size(); ++r) cdf[r] = (sum += 1.0 / double(r + 1));
  for (double& c : cdf) c /= sum;
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  std::uniform_int_distribution<int> paragraphLength(20, 180);
  out.tokens.reserve(totalWords);
  // A book ends with the paragraph that reaches this number, so it runs over by at most 179 words.
  const uint64_t perBook = totalWords / 75;
  for (int book = 0; book < 75; ++book) {
    out.bookStarts.push_back(int32_t(out.unitStart.size()));
    uint64_t written = 0;
    while (written < perBook) {
      out.unitStart.push_back(uint32_t(out.tokens.size()));
      const int n = paragraphLength(rng);
      for (int i = 0; i < n; ++i) {
        const size_t r = size_t(std::lower_bound(cdf.begin(), cdf.end(), uniform(rng)) - cdf.begin());
        out.tokens.push_back(out.byRank[std::min(r, cdf.size() - 1)]);
      }
      written += uint64_t(n);
    }
  }
  // The end mark: UnitCount subtracts it, and UnitText needs it to find where the last unit stops.
  out.unitStart.push_back(uint32_t(out.tokens.size()));
  return true;
}
