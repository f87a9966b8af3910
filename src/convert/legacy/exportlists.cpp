/*
 * Builds byte lists by filtering the glyph encoding's tables, each in a function-local static on
 * the first call of its accessor, and returns references that stay valid until the program ends.
 * The joining set and the code page mark list are derived from the base mark list, so a change to
 * that one reaches both.
 */
#include "convert/legacy/exportlists.h"

#include <set>
#include <utility>

#include "convert/glyphtablesource.h"
#include "foundation/glyphshaping.h"
#include "foundation/glyphtable.h"

namespace conv {

namespace {

using convtables::Add;
using convtables::Storage;
using glyph::GlyphForm;

bool Reading(glyph::GlyphRole role) {
  return role == glyph::GlyphRole::Primary || role == glyph::GlyphRole::PersianReading ||
         role == glyph::GlyphRole::ArabicReading;
}

}  // namespace

const ConvList& ExpMarks() {
  static const ConvList marks = [] {
    std::string m;
    // Starts at 1, so a zero byte never counts as a mark.
    for (int g = 1; g < 0x20; ++g) {
      if (glyph::IsStorageMark(static_cast<std::uint8_t>(g))) Add(m, g);
    }
    return m;
  }();
  return marks;
}

const ConvList& ExpJoiningGlyphs() {
  static const ConvList glyphs = glyph::StorageShaping().c;
  return glyphs;
}

const ConvList& ExpJoiningSet() {
  // Marks come first: indexes 0 to 16 are marks, 17 to 44 glyphs.
  static const ConvList set = ExpMarks() + ExpJoiningGlyphs();
  return set;
}

const ConvList& ExpCpJoining() {
  static const ConvList list = [] {
    std::string l;
    std::set<std::pair<char32_t, int>> seen;
    for (const glyph::GlyphRow& r : glyph::GlyphRows()) {
      const bool joins = r.g >= 0x80 && glyph::JoinsNext(static_cast<std::uint8_t>(r.g));
      const bool letter = r.kind == glyph::GlyphKind::Letter || r.kind == glyph::GlyphKind::Kashida;
      // The emplace must stay last: run earlier, a row with a rejected role would block a later
      // accepted row of the same letter and glyph. The key is the pair, so a glyph that stands for
      // two letters is added twice.
      if (joins && letter && Reading(r.role) && seen.emplace(r.cp, r.g).second) Add(l, r.g);
    }
    return l;
  }();
  return list;
}

const ConvList& ExpCpMarks() {
  static const ConvList marks = [] {
    std::string m;
    const int superscriptAlef = Storage(U'\u0670', GlyphForm::None);
    const int maddah = Storage(U'\u0653', GlyphForm::None);
    for (const char g : ExpMarks()) {
      const int b = static_cast<unsigned char>(g);
      if (b != superscriptAlef && b != maddah) Add(m, b);
    }
    return m;
  }();
  return marks;
}

const ConvList& ExpCpSeparators() {
  static const ConvList list = [] {
    std::string l = " \t\r\n";
    Add(l, Storage(U'\u200C', GlyphForm::None));
    Add(l, 0xB1);  // the paragraph mark
    l += ".,;:!?";
    Add(l, 0xDD);  // the full stop the '.' key types
    for (const char32_t cp : {U'\u060C', U'\u061B', U'\u061F', U'\u00AB', U'\u00BB'}) {
      Add(l, Storage(cp, GlyphForm::None));
    }
    // These three complete the 21: 4 + 1 + 1 + 6 + 1 + 5 + 3.
    for (const char32_t alef : {U'\u0622', U'\u0623', U'\u0625'}) Add(l, Storage(alef, GlyphForm::Fina));
    return l;
  }();
  return list;
}

int ExpLamAlef(char32_t alef, GlyphForm form) { return convtables::StorageRowByte(U'\u0644', form, alef); }

const ConvList& ExpLamAlefGlyphs() {
  static const ConvList list = [] {
    std::string l;
    Add(l, ExpLamAlef(U'\u0627', GlyphForm::Isol));
    for (const char32_t alef : {U'\u0622', U'\u0623', U'\u0625'}) {
      // Isolated precedes final, so hamza above in final form has index 4.
      for (const GlyphForm form : {GlyphForm::Isol, GlyphForm::Fina}) Add(l, ExpLamAlef(alef, form));
    }
    return l;
  }();
  return list;
}

}  // namespace conv
