#pragma once
// The builder steps of the search files: the word index of the texts (data
// files 23 to 26), the word index of the titles (27 to 30) and the
// dictionary (36, 37). They run after the standard steps, reading the texts
// back through the data provider so that word positions are those the hit
// marks use.
#include <string>
#include <vector>

#include "librarylayout.h"

namespace builder {

// dictionary_folder holds the dictionary sources (*.dict); missing, the
// dictionary is written empty.
std::vector<WriterStep> SearchWriterSteps(const std::string& dictionary_folder);

// A word as the index keeps it: the glyph bytes without marks, kashida and
// zero-width non-joiner (nothing a reader types to find the word).
std::string IndexWord(std::string_view word);

}  // namespace builder
