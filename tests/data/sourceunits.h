#pragma once
// The sample library's paragraphs as its UTF-8 sources give them: read with
// the builder's source reader, laid out in the order the library numbers
// them, each paragraph as its words in the glyph encoding. What a search
// over the library must find, worked out without the provider, the word
// index or the query engine that a test checks. The words are split,
// converted and folded as docs/library-format.md and
// docs/glyph-encoding.md say.
#include <string>
#include <vector>

namespace data::test {

// The words of one paragraph of the source format, in order; a dash takes
// a word position of its own and is given as "". Footnotes are not part of
// the paragraph's text.
std::vector<std::string> SourceWords(const std::string& text);

// A source word as the index keeps it: its glyphs without the bytes nobody
// types (marks, kashida, zero-width non-joiner), cut to 16 bytes.
std::string IndexForm(const std::string& glyphs);

// Per global paragraph of the library built from the sources in `folder`,
// the glyphs of its source words ("" for a dash); read once a program.
const std::vector<std::vector<std::string>>& SourceUnits(const std::string& folder);

}  // namespace data::test
