#pragma once
// Turns the UTF-8 text of a paragraph (with the inline markup of the source
// format) into the token code of the library's text files.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/language.h"
#include "librarymodel.h"

namespace builder {

struct Piece {
  enum class Kind { kWord, kToken, kFootnote };
  Kind kind = Kind::kWord;
  // kWord: views into the vocabulary of the encoder that parsed the piece,
  // valid while that encoder lives (a word is kept once, not per use).
  std::string_view word;                  // kWord: letters in the data encoding
  std::string_view diacritics;            // kWord: one byte per letter, 24 = none; empty when none
  std::uint8_t token = 0;                 // kToken
  std::vector<std::vector<Piece>> lines;  // kFootnote: the footnote's lines
  // kWord: the one language that reads its glyphs back as written; none
  // when either does.
  std::optional<foundation::Language> language;
};

// Hashes std::string and std::string_view alike, so a table keyed by
// std::string is searched with a view of the text without building a key.
struct WordHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

class TokenEncoder {
 public:
  // Splits text into pieces; false with Error() naming pos on text the code
  // cannot carry.
  bool Parse(const std::string& text, ParagKind kind, const SourcePos& pos, std::vector<Piece>* out);
  // Counts the words of pieces (footnotes included) for the common-word table.
  // A hash table: one lookup per word of the library, not a tree's walk.
  using WordCounts = std::unordered_map<std::string, int, WordHash, std::equal_to<>>;
  static void CountWords(const std::vector<Piece>& pieces, WordCounts* counts);
  // The same count kept by the encoder itself: CountParsedWords counts the
  // words of the last Parse (one increment in the word's own entry, no second
  // lookup), AddWordCounts adds up what was counted by stored word.
  void CountParsedWords();
  void AddWordCounts(WordCounts* counts) const;
  // Chooses the at most 100 most frequent words that fit a row, most
  // frequent first; a row that cannot be read back stays empty.
  static std::vector<std::string> ChooseCommonWords(const WordCounts& counts);

  void SetCommonWords(const std::vector<std::string>& words);
  // Appends the token code of pieces (without the end token), a text in
  // `language` (its book's). A footnote is handed to `footnote`, which
  // stores its encoded lines and returns its group.
  using FootnoteSink = std::function<std::int32_t(const std::vector<std::string>& lines)>;
  void Emit(const std::vector<Piece>& pieces, foundation::Language language, const FootnoteSink& footnote,
            std::string* code) const;

  const std::string& Error() const { return error_; }

 private:
  bool Fail(const SourcePos& pos, const std::string& message);
  bool ParseRun(std::string_view text, std::size_t& i, const SourcePos& pos, char stop, int depth,
                std::vector<Piece>* out);
  bool AddWord(std::string_view utf8, const SourcePos& pos, std::vector<Piece>* out);

  // A word's letters and diacritics depend on its UTF-8 alone: each word of
  // the vocabulary is converted once, however often the texts repeat it.
  struct StoredWord {
    std::string utf8, word, diacritics;
    std::optional<foundation::Language> language;  // as Piece::language
    std::size_t hash = 0;
    int uses = 0;  // by CountParsedWords
  };
  StoredWord* FindStored(std::string_view utf8, std::size_t hash) const;
  void AddStored(StoredWord word);
  // The vocabulary: entries that never move (pieces view them), found through
  // an open-addressed table of entry numbers, each beside the top half of its
  // word's hash, so a lookup usually touches one slot and its one entry.
  struct Slot {
    std::uint32_t tag = 0;
    std::uint32_t entry = 0;  // entry number + 1; 0 = free
  };
  std::deque<StoredWord> stored_;
  std::vector<Slot> slots_;
  std::vector<StoredWord*> parsedWords_;  // the last Parse's words, footnotes included
  std::string wordBuffer_;
  std::unordered_map<std::string, int, WordHash, std::equal_to<>> common_;
  std::string error_;
  bool quoteOpen_ = false;
};

}  // namespace builder
