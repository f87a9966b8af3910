#pragma once
// Builds one word index (masks, words, postings and packed-words files) from
// the words of a collection fed unit by unit. The library builder feeds it
// the rendered words of the texts (or of the titles); the benchmark feeds it
// its synthetic library.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace data {

struct WordIndexFiles {
  std::string masks, words, postings, packed;
};

class WordIndexWriter {
 public:
  // bookStarts[b] is the first unit of book b; a unit belongs to the last
  // book whose start is not above it. The collation table (256 bytes, may
  // be null for byte order) gives the words' sort order.
  WordIndexWriter(std::vector<int32_t> bookStarts, const uint8_t* collation);

  // Returns the id of a word (the data encoding) as the index keeps it
  // (wordindex::IndexWord); words that leave nothing or hold byte 0 or
  // 13 cannot be stored and give -1.
  int32_t AddWord(std::string_view word);
  // Records one occurrence; units must not exceed 2^24 - 1.
  bool Add(int32_t wordId, int32_t unit, uint16_t position);
  bool Add(std::string_view word, int32_t unit, uint16_t position);

  int32_t GetWordCount() const { return int32_t(words_.size()); }
  // Writes the four files; false with a reason on failure.
  bool Write(const WordIndexFiles& files, std::string* error);

 private:
  struct Entry {
    std::string word;
    std::vector<uint64_t> postings;  // unit << 16 | position
  };
  int BookOf(int32_t unit) const;

  // Looked up by string_view: feeding a word allocates nothing unless it
  // is new.
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::vector<int32_t> bookStarts_;
  const uint8_t* collation_;
  std::unordered_map<std::string, int32_t, Hash, std::equal_to<>> ids_;
  std::string clean_;
  std::vector<Entry> words_;
};

}  // namespace data
