#pragma once
// Byte lists that several export converters share, taken from the glyph
// encoding's master table (their roles and sizes: docs/legacy-encodings.md).

#include "convert/convlist.h"
#include <string>

#include "foundation/glyphtable.h"

namespace conv {

// The 17 storage marks, in byte order.
const ConvList& ExpMarks();
// The 28 glyphs that join the glyph after them (the shaper's list C: every
// connecting glyph but the kashida), codes 42, 45 and 51.
const ConvList& ExpJoiningGlyphs();
// The 17 marks and those 28 glyphs: the joining set of codes 40 and 43.
const ConvList& ExpJoiningSet();

// The joining list of the code page exports (31): every connecting glyph
// once for each letter it stands for (keheh and Arabic kaf, the Persian and
// the Arabic yeh share theirs), and the kashida.
const ConvList& ExpCpJoining();
// Their mark list (15): the marks without the superscript alef and the
// maddah.
const ConvList& ExpCpMarks();
// Their separator list (21): bytes before which a joining letter needs no
// joiner: space, TAB, CR, LF, the non-joiner, the paragraph mark, the
// punctuation that ends a word, and the final alefs that carry a madda or a
// hamza (a lam before them makes a ligature).
const ConvList& ExpCpSeparators();

// The storage glyph of the lam-alef ligature with `alef` in `form`, also the
// ligatures that text conversion never writes (the madda and hamza ones); 0
// when the layout has none.
int ExpLamAlef(char32_t alef, glyph::GlyphForm form);
// The seven lam-alef glyphs: the plain one, then those with madda, hamza
// above and hamza below, each isolated and final. Code page 1256 writes
// each as two letters.
const ConvList& ExpLamAlefGlyphs();

}  // namespace conv
