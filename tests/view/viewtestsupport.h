#pragma once
// What the view tests share: the library's own fonts, marked-up text with
// Persian and Arabic written readably, and a view core over a text.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "data/shellservices.h"
#include "foundation/glyphtext.h"
#include "foundation/libraryfontmanager.h"
#include "support/ground/libraryfonts.h"
#include "foundation/kxstrparag.h"
#include "view/viewcore.h"

namespace viewtest {

// The screen fonts and Erab data the build generated, opened once.
inline KxFontManager& LibraryFonts() { return ground::LibraryFonts(); }

// Screen glyphs of a UTF-8 Persian or Arabic text, as the data provider
// renders library text.
inline std::string ScreenText(std::string_view utf8) {
  const glyph::GlyphText stored = glyph::Utf8ToGlyphs(utf8);
  EXPECT_TRUE(stored.ok()) << stored.error << " in " << utf8;
  return data::ConvertText(stored.glyphs, foundation::kCodeDisplay);
}

// Marked-up text as docs/format-codes.md writes it, where {...} holds UTF-8
// Persian or Arabic text that becomes screen glyphs (a literal brace is
// written \123 or \125).
inline std::string Markup(std::string_view source) {
  std::string out;
  for (std::size_t i = 0; i < source.size(); ++i) {
    if (source[i] != '{') {
      out.push_back(source[i]);
      continue;
    }
    const std::size_t close = source.find('}', i);
    EXPECT_NE(close, std::string_view::npos) << "unclosed { in " << source;
    if (close == std::string_view::npos) break;
    for (char c : ScreenText(source.substr(i + 1, close - i - 1))) {
      if (c == '\\')
        out += "\\\\";  // a glyph byte that is the code sign stays a character
      else
        out.push_back(c);
    }
    i = close;
  }
  return out;
}

// Codes with every letter the reader knows, parameters random.
inline std::string RandomMarkup(std::mt19937& rng) {
  static const std::string letters = "LRCFMIDSKAGOJEntmpjkiYfedghPQTHbclaXNBWyszqrwxZ";
  std::string text;
  const int items = static_cast<int>(rng() % 120);
  for (int i = 0; i < items; ++i) {
    switch (rng() % 6) {
      case 0: {
        text += '\\';
        text += letters[rng() % letters.size()];
        for (int p = static_cast<int>(rng() % 12); p > 0; --p) {
          char escaped[8];
          // Now and then a value no byte has: the reader passes it on as it stands.
          std::snprintf(escaped, sizeof escaped, "\\%03u", static_cast<unsigned>(rng() % (p == 1 ? 1000 : 256)));
          text += escaped;
        }
        break;
      }
      case 1:
        text += ' ';
        break;
      case 2:
        text += static_cast<char>(190 + rng() % 29);  // marks
        break;
      case 3:
        text += "\\" + std::to_string(100 + rng() % 900);
        break;
      default:
        text += static_cast<char>(33 + rng() % 220);
        if (text.back() == '\\') text.back() = 'a';
        break;
    }
  }
  return text;
}

// A view without a window over paragraphs held in memory.
struct TextView {
  KxStrParag source;
  view::ViewCore core{&LibraryFonts()};

  explicit TextView(const std::vector<std::string>& parags = {}, int width = 300, int height = 600) {
    for (const std::string& p : parags) source.AddParag(p);
    core.SetSource(&source, true, true);
    core.State().SetSize(width, height);
  }
  view::LayoutEngine& Engine() { return core.Engine(); }
  KxVDataManager& Data() { return core.Data(); }
  void LayoutAll() {
    Data().ClearLines();
    for (int p = 0; p < source.GetParagCount(); ++p) Engine().MeasureParagraph(p);
  }
};

}  // namespace viewtest
