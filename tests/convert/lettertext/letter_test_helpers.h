#pragma once
// Letter text and print-face text for the tests of codes 48 and 49: the
// bytes of a letter in a form, face-9 glyphs, face runs, and the two string
// forms with a fresh state, as a conversion starts.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "convert/lettertext/code48.h"
#include "convert/lettertext/code49.h"
#include "convert/lettertext/letterfaces.h"
#include "convert/lettertext/lettertables.h"

namespace conv {

namespace lettertest {

using namespace letters;
using F = glyph::GlyphForm;

inline std::string B(unsigned char b) { return std::string(1, static_cast<char>(b)); }
// A letter-text byte, a face-9 glyph.
inline std::string I(char32_t cp, F form = F::None, char32_t cp2 = 0) { return B(In(cp, form, cp2)); }
inline std::string O(char32_t cp, F form = F::None, char32_t cp2 = 0) { return B(Out(cp, form, cp2)); }
inline std::string T10(F10 g, int plus = 0) { return B(Face10(g, plus)); }
inline std::string T11(F11 g, int plus = 0) { return B(Face11(g, plus)); }
// A face run: "\FAn@", the glyphs, "\FA9@".
inline std::string Run(int face, const std::string& glyphs) {
  return "\\FA" + std::to_string(face) + "@" + glyphs + "\\FA9@";
}
inline std::string Run10(const std::string& glyphs) { return Run(10, glyphs); }
// The glyph of the ligature of two letters (one byte each).
inline std::string Lig(const std::string& letter, const std::string& key, bool joined) {
  const LigatureGlyph* g =
      FindLigature(static_cast<unsigned char>(letter[0]), static_cast<unsigned char>(key[0]), joined);
  EXPECT_NE(g, nullptr);
  return g ? B(g->glyph) : std::string();
}

inline std::string Conv48(std::string_view in) {
  SharedState state;
  std::string out;
  ConvString48(in, out, state);
  return out;
}
// Every conversion of code 49 begins by selecting face 9.
inline constexpr std::string_view kStart49 = "\\FA9@";
inline std::string Conv49(std::string_view in) {
  SharedState state;
  std::string out;
  ConvString49(in, out, state);
  return out;
}

// Bytes as text for the failure messages: glyph bytes in hex.
inline std::string Visible(std::string_view s) {
  std::string out;
  for (const char ch : s) {
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 0x21 && b < 0x7F) {
      out.push_back(ch);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>", b);
      out += hex;
    }
  }
  return out;
}

struct LetterCase {
  const char* what;
  std::string input;
  std::string expected;
};

// Common letters of the tests, as letter text.
struct Letters {
  std::string lam = I(kLam, kConn), lamFree = I(kLam, kFree), alef = I(kAlef, F::Isol), alefFinal = I(kAlef, kFree),
              beh = I(kBeh, kConn), behFree = I(kBeh, kFree), teh = I(kTeh, kConn), noon = I(kNoon, kConn),
              noonFree = I(kNoon, kFree), yeh = I(kYeh, kConn), yehFinal = I(kYeh, kFree), meem = I(kMeem, kConn),
              meemFree = I(kMeem, kFree), jeem = I(kJeem, kConn), hah = I(kHah, kConn), khah = I(kKhah, kConn),
              keheh = I(kKeheh, kConn), heh = I(kHeh, F::Fina), hehIsol = I(kHeh, F::Isol), reh = I(kReh, kFree),
              zain = I(kZain, kFree), dal = I(kDal, kFree), waw = I(kWaw, kFree), maksura = I(kAlefMaksura, kFree),
              maksuraIsol = I(kAlefMaksura, F::Isol), yehHamza = I(kYehHamza, F::Isol),
              yehHamzaFinal = I(kYehHamza, kFree), wawHamza = I(kWawHamza, kFree), tehMarbuta = I(kTehMarbuta, kFree),
              hamza = I(kHamza), kashida = I(kTatweel), zwnj = I(kZwnj), tah = I(kTah, F::Isol), gaf = I(kGaf, kConn),
              maddaAlef = I(kAlefMadda, kFree), hamzaAlef = I(kAlefHamza, kFree),
              hamzaBelowAlef = I(kAlefHamzaBelow, kFree);
  std::string fatha = I(kFatha), damma = I(kDamma), kasra = I(kKasra), fathatan = I(kFathatan), dammatan = I(kDammatan),
              kasratan = I(kKasratan), shadda = I(kShadda), sukun = I(kSukun), sup = I(kSuperscriptAlef),
              maddah = I(kMaddah), hamzaAbove = I(kHamzaAbove), hamzaBelow = I(kHamzaBelow),
              shaddaFatha = I(kShadda, F::None, kFatha), shaddaDamma = I(kShadda, F::None, kDamma),
              shaddaKasra = I(kShadda, F::None, kKasra), shaddaFathatan = I(kShadda, F::None, kFathatan),
              shaddaDammatan = I(kShadda, F::None, kDammatan);
  // Face-9 glyphs.
  std::string k = O(kTatweel), filler = O(kZwnj);
};

}  // namespace lettertest

#define EXPECT_LETTERS(actual, expected, what) \
  EXPECT_EQ(lettertest::Visible(actual), lettertest::Visible(expected)) << (what)

}  // namespace conv
