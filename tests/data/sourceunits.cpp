/*
 * Works out, from the UTF-8 sources alone, the words each paragraph of the library should hold.
 * SourceUnits reads and lays out a folder, splits each paragraph's text with SourceWords and
 * converts every word to glyphs. IndexForm is a separate step for callers that compare such a word
 * with an index key.
 */
#include "sourceunits.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "foundation/glyphcollation.h"
#include "foundation/glyphtext.h"
#include "layoutbuilder.h"
#include "sourcereader.h"

namespace data::test {

std::vector<std::string> SourceWords(const std::string& text) {
  // Whole UTF-8 characters, not bytes, so the loop must cut the text by character before looking
  // one up.
  static const std::set<std::string> kSeparators = {" ", "\n", "\t", "/", ".", ":", ";", ",", "?", "(", ")",
                                                    "«", "»",  "\"", "*", "=", "،", "؛", "؟", "{", "}"};
  std::vector<std::string> words;
  std::string word;
  auto end = [&] {
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  for (size_t i = 0; i < text.size();) {
    // A footnote or character code ends the word before it and is skipped through its bracket; one
    // left unclosed swallows the rest of the text.
    if (text.compare(i, 2, "[^") == 0 || text.compare(i, 2, "[#") == 0) {
      end();
      const size_t close = text.find(']', i);
      if (text[i + 1] == '#' && std::atoi(text.c_str() + i + 2) == 189) words.emplace_back();  // a raw dash
      i = close == std::string::npos ? text.size() : close + 1;
      continue;
    }
    // Skips the letter with the brace, or h and q would be taken for words; the closing brace is a
    // separator.
    if (text.compare(i, 3, "{h ") == 0 || text.compare(i, 3, "{q ") == 0) {
      end();
      i += 3;
      continue;
    }
    const auto b = static_cast<unsigned char>(text[i]);
    // The first byte gives the length: 0xD8, which begins the Arabic question mark, masks to 0xC0
    // and so takes 2 bytes.
    const size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
    const std::string ch = text.substr(i, n);
    i += n;
    if (ch == "-") {
      end();
      // The empty word holds the dash's position: a-b gives a, an empty word and b.
      words.emplace_back();
    } else if (kSeparators.count(ch)) {
      end();
    } else {
      word += ch;
    }
  }
  end();
  return words;
}

// The limit counts only kept bytes, so ignorable ones do not use up the 16.
std::string IndexForm(const std::string& glyphs) {
  std::string out;
  for (char c : glyphs)
    if (!glyph::IsFoldIgnorable(static_cast<std::uint8_t>(c)) && out.size() < 16) out += c;
  return out;
}

const std::vector<std::vector<std::string>>& SourceUnits(const std::string& folder) {
  // Filled on the first call, whose folder decides the result for all later calls.
  static const std::vector<std::vector<std::string>> units = [&folder] {
    std::vector<std::vector<std::string>> all;
    builder::Library library;
    builder::SourceReader reader;
    EXPECT_TRUE(reader.ReadFolder(folder, &library)) << reader.Error();
    builder::Layout layout;
    std::string error;
    EXPECT_TRUE(builder::LayOut(library, false, &layout, &error)) << error;
    for (const builder::LaidParagraph& p : layout.paragraphs) {
      std::vector<std::string> unit;
      // A paragraph without a source still adds an empty unit, which keeps the index equal to the
      // paragraph's place in the layout.
      if (p.source)
        for (const std::string& w : SourceWords(p.source->text)) {
          const glyph::GlyphText g = glyph::Utf8ToGlyphs(w);
          EXPECT_TRUE(g.ok()) << w;
          unit.push_back(g.glyphs);
        }
      all.push_back(std::move(unit));
    }
    return all;
  }();
  return units;
}

}  // namespace data::test
