#include "displayglyphs.h"

#include "foundation/glyphclasses.h"
#include "foundation/glyphconvert.h"
#include "foundation/glyphquranic.h"
#include "foundation/glyphtable.h"
#include "foundation/fontglyphs.h"

namespace fontgen {
namespace {

// Shadda with a vowel above it has a presentation form of its own, but for
// fathatan: the two are stacked, shadda first. With a vowel below it
// (kasra, kasratan) the vowel is written under the shadda, both over the
// letter: the two are stacked, the vowel first.
std::u32string MarkChars(char32_t first, char32_t second) {
  if (first == 0x0651) {
    switch (second) {
      case 0x064C:
        return U"\uFC5E";
      case 0x064E:
        return U"\uFC60";
      case 0x064F:
        return U"\uFC61";
      case 0x0670:
        return U"\uFC63";
      case 0x0650:
      case 0x064D:
        return std::u32string{second, first};
      default:
        break;
    }
  }
  return second ? std::u32string{first, second} : std::u32string(1, first);
}

CodeGlyph FromRow(const glyph::GlyphRow& row) {
  CodeGlyph g;
  if (row.drawn == 0) return g;
  using K = glyph::GlyphKind;
  switch (row.kind) {
    case K::Control:
    case K::Zwnj:
      return g;
    case K::Mark:
      g.mark = true;
      g.chars = MarkChars(row.cp, row.cp2);
      return g;
    case K::Digit:
      // Digits of the Persian fonts are drawn in their Persian shapes;
      // the Arabic shapes that differ have codes of their own.
      g.chars = std::u32string(1, row.drawn >= U'0' && row.drawn <= U'9' ? 0x06F0 + (row.drawn - U'0') : row.drawn);
      return g;
    case K::Letter:
      g.chars = std::u32string(1, row.drawn);
      g.letter = true;
      g.unwritten = row.role == glyph::GlyphRole::ShapeOnly && row.cp2 == 0;
      g.joinsLeft = row.form == glyph::GlyphForm::Init || row.form == glyph::GlyphForm::Medi;
      g.joinsRight = row.form == glyph::GlyphForm::Fina || row.form == glyph::GlyphForm::Medi;
      return g;
    case K::Kashida:
      g.chars = std::u32string(1, row.drawn);
      g.kashida = true;
      g.joinsLeft = g.joinsRight = true;
      return g;
    default:
      g.chars = std::u32string(1, row.drawn);
      // The tick that marks a chosen row of a list stands in a column ten
      // pixels wide before the row's text: full size it would cover the
      // text's first letter.
      if (row.drawn == U'\u2713') g.scale = 0.45;
      return g;
  }
}

}  // namespace

CodeGlyphs ScreenGlyphs() {
  CodeGlyphs out{};
  for (int d = 0; d < 256; ++d)
    if (const glyph::GlyphRow* row = glyph::ScreenRow(static_cast<std::uint8_t>(d)))
      out[static_cast<std::size_t>(d)] = FromRow(*row);
  return out;
}

CodeGlyphs StorageGlyphs() {
  CodeGlyphs out{};
  for (int g = 1; g < 256; ++g) {
    const glyph::GlyphRow* row = glyph::StorageRow(static_cast<std::uint8_t>(g));
    if (!row) continue;
    const glyph::GlyphRow* drawn = row;
    if (row->kind == glyph::GlyphKind::Letter) {
      // A storage byte serves two forms: draw the one that fits both uses.
      const bool connecting = row->form == glyph::GlyphForm::Init || row->form == glyph::GlyphForm::Medi;
      const glyph::GlyphForm want = connecting ? glyph::GlyphForm::Medi : glyph::GlyphForm::Isol;
      for (const glyph::GlyphRow& r : glyph::GlyphRows())
        if (r.g == g && r.cp == row->cp && r.cp2 == row->cp2 && r.form == want && r.drawn != 0) drawn = &r;
    }
    out[static_cast<std::size_t>(g)] = FromRow(*drawn);
  }
  return out;
}

char32_t QueryOperatorSign(char op) {
  // The signs the operator buttons show, so that what a button typed reads
  // as its face; the phrase operator, a blank to the parser, is the undertie
  // that ties the words either side of it.
  return op == ' ' ? U'\u203F' : static_cast<char32_t>(op);
}

CodeGlyphs QueryEditGlyphs() {
  CodeGlyphs out = ScreenGlyphs();
  for (const glyph::QueryOperatorGlyph& op : glyph::QueryOperatorGlyphs()) {
    CodeGlyph& g = out[op.glyph];
    g = CodeGlyph{};
    g.chars = std::u32string(1, QueryOperatorSign(op.op));
  }
  return out;
}

CodeGlyphs QuranicGlyphs() {
  const CodeGlyphs screen = ScreenGlyphs();
  CodeGlyphs out{};
  for (int q = 0; q < 256; ++q) {
    CodeGlyph& g = out[static_cast<std::size_t>(q)];
    if (const glyph::QuranicMark* m = glyph::QuranicMarkAt(static_cast<std::uint8_t>(q))) {
      g.mark = true;
      g.chars = MarkChars(m->cp, m->cp2);
    } else if (const int d = glyph::ScreenByteOfQuranic(static_cast<std::uint8_t>(q)); d >= 0) {
      g = screen[static_cast<std::size_t>(d)];
    }
  }
  return out;
}

CodeGlyphs PrintGlyphs() {
  CodeGlyphs out{};
  // The row each print byte is drawn from is the one whose characters the
  // printout's text layer gives: the glyph the byte stands for, not the
  // image of a storage byte that shares it.
  for (int p = 32; p < 256; ++p)
    if (const glyph::GlyphRow* row = glyph::PrintRow(static_cast<std::uint8_t>(p)))
      out[static_cast<std::size_t>(p)] = FromRow(*row);
  return out;
}

std::vector<int> PrintEmptyCodes() {
  std::vector<int> codes;
  for (const glyph::GlyphRow& row : glyph::GlyphRows()) {
    const bool empty = row.kind == glyph::GlyphKind::Zwnj || (row.kind == glyph::GlyphKind::Sign && row.drawn == 0);
    if (empty && row.printByte() > 0 && row.printByte() <= 255) codes.push_back(row.printByte());
  }
  return codes;
}

std::array<int, 256> ScreenMarkClasses(int erabFile) {
  std::array<int, 256> classes{};
  for (int d = 0; d < 256; ++d) classes[static_cast<std::size_t>(d)] = foundation::ErabClassOfMark(erabFile, d);
  return classes;
}

}  // namespace fontgen
