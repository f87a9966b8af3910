#pragma once
#include <string>

#include "librarylayout.h"

namespace builder {

// Encodes every text, chooses the common words and numbers books, sections,
// pages, paragraphs, contents nodes and commentary links. Books missing from
// the library are filled with a one-paragraph placeholder when fill_missing.
bool LayOut(const Library& library, bool fill_missing, Layout* layout, std::string* error);

// Encodes a UTF-8 title into the data encoding, cut to max_bytes.
bool EncodeTitle(const std::string& utf8, std::size_t max_bytes, const SourcePos& pos, std::string* out,
                 std::string* error);

}  // namespace builder
