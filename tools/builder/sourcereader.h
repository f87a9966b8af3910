#pragma once
// Reads the library's UTF-8 sources (see docs/library-format.md) into a
// Library, composing the paragraphs that the sources ask to be composed.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "librarymodel.h"

namespace builder {

class SourceReader {
 public:
  // Reads every *.txt file under `folder`, in name order. False on the first
  // error, which names the file and line.
  bool ReadFolder(const std::string& folder, Library* library);
  // Reads one file's text (`name` names it in messages; its stem picks the
  // language of help and material files).
  bool ReadText(const std::string& name, const std::string& text, Library* library);
  // Expands the compose requests and checks the whole; call after reading.
  bool Finish(Library* library);
  const std::string& Error() const { return error_; }

 private:
  struct Compose {
    int book, volume;
    std::size_t at;
    int count, perPage, headingEvery, poem_every;
    SourcePos pos;
  };
  // The entries of one material list in a shuffled order, drawn in turn and
  // shuffled again when all are used, so that every entry recurs as seldom
  // as the list's length allows.
  struct Deck {
    std::vector<std::size_t> order;
    std::size_t next = 0;
    std::uint32_t round = 0;
  };
  // A poem every this many composed paragraphs unless @compose says otherwise.
  static constexpr int kPoemEvery = 11;
  bool Fail(const SourcePos& pos, const std::string& message);
  bool ComposeInto(Library* library, const Compose& c);
  static const std::string& Draw(const std::vector<std::string>& list, Deck* deck);

  std::string error_;
  std::vector<Compose> composes_;
  std::map<const std::vector<std::string>*, Deck> decks_;  // by material list
};

}  // namespace builder
