#pragma once
// Code page 1256 has an Arabic kaf and a Persian keheh. Storage text holds
// both, joined to the letter after them, as one glyph, which a code page
// export writes as one language's letter; their free forms have glyphs of
// their own. A line of a code page file the notes changed gives each such
// joined kaf the letter the same word had in the file, so that the user's
// «الكتاب» stays Arabic in the Persian interface and «کتاب» Persian in the
// Arabic one.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace edit {

class WordKafs {
 public:
  // `file`: the code page file as read; `reversed`: its lines stand
  // reversed (a visual-order file). The file is looked at only when a
  // changed line needs it.
  WordKafs(std::string_view file, bool reversed) : file_(file), reversed_(reversed) {}

  // `converted`: the code page text an export made of the storage text
  // `storage` (both in reading order); `original`: the file's line it was
  // changed from, as the file holds it, or nothing. Each kaf written for
  // the joined glyph takes the letter its word has in `original`, else the
  // one the word first has in the file; a word neither holds keeps the
  // export's.
  void Keep(std::string& converted, std::string_view storage, std::string_view original);

 private:
  // A word of the file in reading order.
  std::string InReadingOrder(std::string_view word) const;
  // The kafs of the first word of `text` (as the file holds it) that is
  // `folded`, or of the file's first such word.
  std::optional<std::string> KafsIn(std::string_view text, const std::string& folded) const;
  std::optional<std::string> KafsInFile(const std::string& folded);

  std::string_view file_;
  bool reversed_;
  // The kafs of the file's words that hold one, by the word folded.
  std::optional<std::unordered_map<std::string, std::string>> words_;
};

}  // namespace edit
