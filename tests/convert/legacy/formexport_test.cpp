// Code 41: glyph text into its visual layout, each rule reached by a case
// of real text.

#include <gtest/gtest.h>

#include <string>

#include "convert/glyphtablesource.h"
#include "convert/legacy/extencodings.h"
#include "convert/legacy/legacy_test_helpers.h"
#include "foundation/glyphtable.h"

namespace conv {

namespace {

using glyph::GlyphForm;

const ExtEncoding& E() { return ExtTables(41); }

// Glyph text in the layout.
std::string Layout(std::string_view glyphs) {
  std::string out;
  for (const char g : glyphs) out.push_back(static_cast<char>(E().out[static_cast<unsigned char>(g)]));
  return out;
}

std::string Code(unsigned char b) { return std::string(1, static_cast<char>(b)); }

std::string LigatureCode(char32_t alef, GlyphForm form) {
  return Code(E().out[convtables::ShapeOnlyStorage(U'\u0644', form, alef)]);
}

TEST(FormExport, Code41) {
  LegacyConverter legacy;
  const std::string behJoining = Storage("با").substr(0, 1), ain = Storage("ع"), heh = Storage("ه");
  const std::string fatha = Storage("\u064E");
  // Two and three marks on a letter: fatha, shadda, sukun.
  const std::string marks2 = fatha + Storage("\u0651"), marks3 = marks2 + Storage("\u0652");
  ExpectCases(legacy, 41,
              {
                  {"\xB1", "\r\n"},  // the paragraph mark
                  {"ok!", "ok!"},    // ASCII as it stands
                  {Storage("سلام"), Layout(Storage("سلام"))},
                  // A kashida after seen is the layout's stroke; after beh it is itself.
                  {Storage("سـ"), Layout(Storage("سـ").substr(0, 1)) + Code(E().stroke)},
                  {Storage("بـ"), Layout(Storage("بـ"))},
                  // The final alef and alef with madda after a connecting glyph: the
                  // alternate codes; after lam the plain ones.
                  {Storage("با"), Layout(behJoining) + Code(E().alternates[0])},
                  {Storage("بآ"), Layout(behJoining) + Code(E().alternates[1])},
                  {B({0xF1, 0x83}), Layout(B({0xF1, 0x83}))},
                  // The allah glyph after the alef of the word.
                  {B({0x1E}), Layout(Storage("ا")) + Layout(B({0x1E}))},
                  // Lam and a final alef with hamza or madda: the ligatures.
                  {Storage("لأن"), LigatureCode(U'\u0623', GlyphForm::Isol) + Layout(Storage("ن"))},
                  {Storage("ملآ"), Layout(Storage("مل").substr(0, 1)) + LigatureCode(U'\u0622', GlyphForm::Fina)},
                  // An isolated ain takes its form from both neighbours, past a mark;
                  // alone, or at the end without a joining glyph before it, it stays.
                  {behJoining + ain, Layout(behJoining + Storage("بع").substr(1))},
                  {ain + Storage("ب"), Layout(Storage("عب").substr(0, 1) + Storage("ب"))},
                  {behJoining + ain + fatha + Storage("ب"),
                   Layout(behJoining + Storage("بعب").substr(1, 1) + fatha + Storage("ب"))},
                  // However many marks it carries.
                  {behJoining + ain + marks2 + Storage("ب"),
                   Layout(behJoining + Storage("بعب").substr(1, 1) + marks2 + Storage("ب"))},
                  {behJoining + ain + marks3 + Storage("ب"),
                   Layout(behJoining + Storage("بعب").substr(1, 1) + marks3 + Storage("ب"))},
                  {ain, Layout(ain)},
                  // An isolated heh after a joining glyph, past a mark: its final form.
                  {behJoining + fatha + heh, Layout(behJoining + fatha + Storage("به").substr(1))},
                  {behJoining + marks3 + heh, Layout(behJoining + marks3 + Storage("به").substr(1))},
                  {heh, Layout(heh)},
              });
}

}  // namespace

}  // namespace conv
