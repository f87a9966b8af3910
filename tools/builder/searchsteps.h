#pragma once
// The builder steps of the search files: the word index of the texts (data
// files 23 to 26), the word index of the titles (27 to 30) and the
// dictionary (36, 37). They run after the standard steps, reading the texts
// back through the data provider so that word positions are those the hit
// marks use.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "librarylayout.h"

namespace builder {

// dictionary_folder holds the dictionary sources (*.dict); missing, the
// dictionary is written empty.
std::vector<WriterStep> SearchWriterSteps(const std::string& dictionary_folder);

// The words of a title (data encoding) with their positions from 0: blanks
// and punctuation end a word, a dash is a word of its own, as in the texts.
void ForEachTitleWord(std::string_view title, const std::function<void(std::string_view word, int position)>& visit);

}  // namespace builder
