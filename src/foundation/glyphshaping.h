// Lists of the glyph shaper (typing in the right-to-left edits and the text
// editor), derived from the master table.
//
// Storage layout (glyph set 0, the editor):
//   A/B  parallel: a form joining the glyph after it / the same letter unjoined
//   C/G  parallel: glyphs that join the glyph after them / their form with nothing after
//   D/E  parallel: a form joined to the glyph before it / the same letter not joined
// Screen layout (glyph set 1), forms at consecutive bytes b..b+3 =
// isolated, final, medial, initial for dual-joining letters, b, b+1 =
// isolated, final for the others:
//   H  isolated right-joining letters (H2: the mode-2 list, without alef with madda)
//   J  initial and medial forms        K  isolated and final forms of the same letters
//   L  final forms                     M  medial forms and the kashida
//   S  signs that end a word           U  initial forms (what the keys type)
//   V  glyphs typed as they are (lam-alef isolated forms, word ligatures, hamza)
// Every list is zero-terminated, as the shaper's lookups expect.
#pragma once

#include <string>

namespace glyph {

struct StorageShapingLists {
  std::string a, b, c, g, d, e;
  // Connecting glyphs two letters share (keheh and Arabic kaf, Persian and
  // Arabic yeh), parallel to the Arabic letter's own final and isolated
  // glyphs: what a shared glyph ends a word as when the keyboard types the
  // Arabic letters.
  std::string shared, arabicFinal, arabicIsolated;
};
const StorageShapingLists& StorageShaping();

struct ScreenShapingLists {
  std::string h, h2, j, k, l, m, s, u, v;
  // The connecting forms Arabic kaf and yeh share with keheh and Persian
  // yeh, parallel to the Arabic letter's own final and isolated glyphs and
  // to the Persian letter's.
  std::string shared, arabicFinal, arabicIsolated, persianFinal, persianIsolated;
};
const ScreenShapingLists& ScreenShaping();

}  // namespace glyph
