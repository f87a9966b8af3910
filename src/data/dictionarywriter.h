#pragma once
// Writes the dictionary: the headword file (data file 37) sorted under the
// collation table, and the meanings file (data file 36), a paragraph-indexed
// text file with one paragraph per meaning. Also reads the dictionary's
// UTF-8 sources, which the library builder converts to the data encoding.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/language.h"

namespace data {

struct DicEntry {
  std::string headword;               // at most 39 bytes in the data encoding
  std::vector<std::string> meanings;  // one paragraph each
  // The language of the source the entry comes from ("@language"), which
  // the library builder says in each of its meanings.
  foundation::Language language = foundation::Language::Persian;
};

// Sources: "= headword" starts an entry, each following non-empty line is
// one meaning paragraph; lines starting with "#" are comments; "@language
// ar" (or "fa", the default) gives the language of the entries after it.
bool ReadDictionarySource(const std::string& path, std::vector<DicEntry>& out, std::string* error);

// Entries with the same headword become one row with all their meanings.
bool WriteDictionary(std::vector<DicEntry> entries, const uint8_t* collation, const std::string& headwordFile,
                     const std::string& meaningsFile, std::string* error);

}  // namespace data
