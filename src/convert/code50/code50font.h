#pragma once
// The second font of a language group, as code 50 writes it: the glyph
// bytes of a run "\i", 0x01, glyphs, "\E". No font of this project draws
// this layout; it is our own design, recorded in docs/converters.md.
//
// Glyph bytes are handed out in the order the tables of code 50 ask for
// them, from 0x21 up. They skip the backslash, DEL and the paragraph mark,
// and the bytes of the screen marks: inside a run a mark keeps its screen
// byte, so a mark means the same in both fonts.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/glyphtable.h"

namespace conv {

class SecondFont50Layout {
 public:
  SecondFont50Layout();

  // The byte of the glyph `name`, allocated on first use; 0 when the layout
  // is full.
  unsigned char Add(const std::string& name);
  // The byte of a glyph the layout holds, 0 when it holds none of that name.
  unsigned char Byte(std::string_view name) const;
  // The name of a byte inside a run: a glyph of the layout or a screen mark;
  // empty for a byte the layout leaves unused.
  std::string Name(unsigned char byte) const;

 private:
  std::array<std::string, 256> names_;
  std::string free_;
  std::size_t next_ = 0;
};

// The name of a screen glyph as the master table gives it, with its form:
// "heh/f" (final), "/n" isolated, "/m" medial, "/i" initial; empty for an
// unused byte.
std::string ScreenGlyphName(unsigned char d);

// The name of storage letter `g` in the form it takes after a glyph that
// does (or does not) join it, e.g. "heh/f" or "noon/i".
std::string LetterFormName(unsigned char g, glyph::Adjacency before);

}  // namespace conv
