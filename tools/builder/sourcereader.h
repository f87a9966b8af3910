#pragma once
// Reads the library's UTF-8 sources (see docs/library-format.md) into a
// Library, composing the paragraphs that the sources ask to be composed.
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
    int count, perPage, headingEvery;
    SourcePos pos;
  };
  bool Fail(const SourcePos& pos, const std::string& message);
  bool ComposeInto(Library* library, const Compose& c);

  std::string error_;
  std::vector<Compose> composes_;
};

}  // namespace builder
