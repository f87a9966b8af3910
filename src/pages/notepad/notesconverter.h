// The conversion the notes document needs when it writes a file in another
// format: converter codes of the conversion core, output sized as needed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pages {

class NotesConverter {
 public:
  virtual ~NotesConverter() = default;
  // A string conversion (options 0, 0, 0); nullopt when the code fails.
  virtual std::optional<std::string> ConvertText(int code, std::string_view text) = 0;
  // A whole-file conversion: the bytes of the file, with the format's own
  // header first where the format has one; nullopt when the code fails.
  virtual std::optional<std::string> ConvertDocument(int code, std::string_view text) = 0;
};

}  // namespace pages
