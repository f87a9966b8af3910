// Code 3: glyph text into its visual layout, forms chosen anew; each step
// reached by a case of real text, with the option word 0 and 1.

#include <gtest/gtest.h>

#include <string>

#include "convert/glyphtablesource.h"
#include "convert/legacy/extencodings.h"
#include "convert/legacy/legacy_test_helpers.h"
#include "foundation/glyphtable.h"

namespace conv {

namespace {

using glyph::GlyphForm;

const ExtEncoding& E() { return ExtTables(3); }

// Glyph text in the layout, which keeps the bytes up to 0x81.
std::string Layout(std::string_view glyphs) {
  std::string out;
  for (const char g : glyphs) {
    const auto b = static_cast<unsigned char>(g);
    out.push_back(static_cast<char>(b <= 0x81 ? b : E().out[b]));
  }
  return out;
}

std::string Code(unsigned char b) { return std::string(1, static_cast<char>(b)); }

std::string Form(char32_t cp, GlyphForm form) {
  return Layout(Code(static_cast<unsigned char>(convtables::Storage(cp, form))));
}

struct Case {
  std::string input, option0, option1;
};

TEST(ReshapeCode, Code3) {
  LegacyConverter legacy;
  const std::string seen = Storage("سب").substr(0, 1), behJoining = Storage("با").substr(0, 1);
  const std::string beh = Storage("ب"), kashida = Storage("ـ"), lam = Storage("لب").substr(0, 1);
  const std::string hamzaAlef = Storage("لأ").substr(1), heh = Storage("ه"), yeh = Storage("ی");
  const std::string stretchedSeen = Code(E().alternates[0]);
  const std::string both = Layout(Storage("سلام در کتاب"));
  // One, two and three marks on a letter: fatha, shadda, sukun.
  const std::string mark1 = Storage("\u064E"), mark2 = mark1 + Storage("\u0651"), mark3 = mark2 + Storage("\u0652");
  const std::string finalAlef = Storage("با").substr(1);
  const Case cases[] = {
      // Nothing for TAB, backspace, the invisible bytes and the non-joiner.
      {B({'\t', 0x08, 0x18, 0xC4}) + Storage("\u200C"), "", ""},
      // Text the option steps do not touch is the same in both.
      {Storage("سلام در کتاب"), both, both},
      // The kashida, and seen or sheen before it: the stretched letters
      // with the option 0 only; seen before a tilde in both.
      {kashida, "", Layout(kashida)},
      {seen + kashida, stretchedSeen, Layout(seen + kashida)},
      {Storage("شـ"), Code(E().alternates[1]), Layout(Storage("شـ"))},
      {seen + "~", stretchedSeen, stretchedSeen},
      // Keheh and the Persian yeh as the Arabic letters (option 0), their
      // forms from the neighbours (option 1).
      {Storage("ک"), Form(U'\u0643', GlyphForm::Isol), Layout(Storage("ک"))},
      {behJoining + Storage("ک"), Layout(behJoining) + Form(U'\u0643', GlyphForm::Fina),
       Layout(behJoining + Storage("ک"))},
      {yeh, Form(U'\u064A', GlyphForm::Isol), Layout(yeh)},
      {yeh + behJoining, Layout(Storage("یب").substr(0, 1) + behJoining),
       Layout(Storage("یب").substr(0, 1) + behJoining)},
      {behJoining + Storage("بی").substr(1), Layout(behJoining) + Form(U'\u064A', GlyphForm::Fina),
       Layout(Storage("بی"))},
      {Storage("ى"), Layout(Storage("ى")), Layout(Storage("ى"))},
      // With the option 0 the wildcard joins the letter before it and the
      // backspace the one after it.
      {beh + B({0x1D}), Layout(behJoining) + "...", Layout(beh) + "..."},
      {B({0x08}) + Storage("ا"), Layout(Storage("با").substr(1)), Layout(Storage("ا"))},
      // The word glyphs written out away from Latin text, kept beside it.
      {B({0x1E}), Layout(Storage("الله")), Layout(Storage("الله"))},
      {"ab " + B({0x1E}), "ab " + B({0x1E}), "ab " + B({0x1E})},
      {B({0x1F}) + "     1384", B({0x1F}) + "     1384", B({0x1F}) + "     1384"},
      {B({0x1F}) + "\r\n1384", Layout(Storage("صلی الله علیه و آله")) + "\r\n1384",
       Layout(Storage("صلی الله علیه و آله")) + "\r\n1384"},
      // A CR without LF ends the line.
      {"\ra", "\r\na", "\r\na"},
      {"\r\n", "\r\n", "\r\n"},
      // Lam and alef with hamza: the layout's ligature (option 0), or lam
      // and the alef (option 1, also across a TAB).
      {lam + hamzaAlef, Code(E().out[convtables::ShapeOnlyStorage(U'\u0644', GlyphForm::Isol, U'\u0623')]),
       Layout(lam + hamzaAlef)},
      {behJoining + lam + hamzaAlef,
       Layout(behJoining) + Code(E().out[convtables::ShapeOnlyStorage(U'\u0644', GlyphForm::Fina, U'\u0623')]),
       Layout(behJoining + lam + hamzaAlef)},
      {lam + "\t" + hamzaAlef, Layout(lam) + Layout(hamzaAlef), Layout(lam + hamzaAlef)},
      // Lam and final heh: the layout's pair code.
      {Storage("له"), Code(E().pairCodes[0]), Code(E().pairCodes[0])},
      // Signs written out: the paragraph mark, the wildcard, the caption
      // separator; final heh with the stroke leading in.
      {B({0xB1}), "\r\n\t", "\r\n\t"},
      {B({0x1D}), "...", "..."},
      {B({0x19}), "--", "--"},
      {Storage("به"), Layout(behJoining) + Code(E().stroke) + Layout(Storage("به").substr(1)),
       Layout(behJoining) + Code(E().stroke) + Layout(Storage("به").substr(1))},
      // Letters written isolated take the form the neighbours call for.
      {behJoining + Storage("ا"), Layout(Storage("با")), Layout(Storage("با"))},
      {behJoining + heh, Layout(behJoining) + Form(U'\u0647', GlyphForm::Fina),
       Layout(behJoining) + Form(U'\u0647', GlyphForm::Fina)},
      {heh + behJoining, Layout(Storage("هب").substr(0, 1) + behJoining),
       Layout(Storage("هب").substr(0, 1) + behJoining)},
      {behJoining + heh + behJoining, Layout(Storage("بهب").substr(0, 2) + behJoining),
       Layout(Storage("بهب").substr(0, 2) + behJoining)},
      // The glyph after is read as it stands: a free beh is no joining one.
      {heh + beh, Layout(heh + beh), Layout(heh + beh)},
      {beh + Storage("ا"), Layout(behJoining + Storage("ا")), Layout(behJoining + Storage("ا"))},
      {beh + Storage("\u064E") + Storage("ا"), Layout(behJoining + Storage("\u064E") + Storage("ا")),
       Layout(behJoining + Storage("\u064E") + Storage("ا"))},
      // However many marks stand between, the letters on both sides join.
      {behJoining + mark1 + Storage("ا"), Layout(behJoining + mark1 + finalAlef),
       Layout(behJoining + mark1 + finalAlef)},
      {behJoining + mark2 + Storage("ا"), Layout(behJoining + mark2 + finalAlef),
       Layout(behJoining + mark2 + finalAlef)},
      {behJoining + mark3 + Storage("ا"), Layout(behJoining + mark3 + finalAlef),
       Layout(behJoining + mark3 + finalAlef)},
      {behJoining + heh + mark3 + behJoining, Layout(Storage("بهب").substr(0, 2) + mark3 + behJoining),
       Layout(Storage("بهب").substr(0, 2) + mark3 + behJoining)},
      // With the option 0 the wildcard joins past them too.
      {beh + mark3 + B({0x1D}), Layout(behJoining + mark3) + "...", Layout(beh + mark3) + "..."},
      // ASCII and the bytes up to 0x81 as they stand.
      {"x1" + B({0x81, ' ', 0x80}), "x1" + B({0x81, ' ', 0x80}), "x1" + B({0x81, ' ', 0x80})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(legacy.converter.Convert(c.input, 3, 0), c.option0) << c.input;
    EXPECT_EQ(legacy.converter.Convert(c.input, 3, 1), c.option1) << c.input;
  }
}

}  // namespace

}  // namespace conv
