#pragma once
// Translation of the library's control sequences while codes 76 (plain text
// for the notes) and 78 (two-letter print markup) walk a text. One object
// serves one conversion, so no group or flag survives into the next.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "convert/kxprnfntclrdata.h"

namespace conv {

class MarkupWalk {
 public:
  enum class Target { PlainText, PrintMarkup };  // code 76, code 78

  explicit MarkupWalk(Target target) : target_(target) {}

  // Translates the control sequence of `length` bytes at `pos` of `text`.
  // Writes into `work`; may insert at the start of `destination` (the text
  // converted so far). Returns the bytes stepped over.
  std::size_t Translate(std::string_view text, std::size_t pos, std::size_t length, std::string& destination,
                        std::string& work);

  // After "\G" with parameter 2 the plain bytes are copied unconverted.
  bool LatinRun() const { return latinRun_; }

 private:
  std::string TopReopen() const;
  void OpenPoem(std::string& destination);
  void EndGroup(std::string_view text, std::size_t pos, std::size_t length, std::string& work, std::size_t& step);

  Target target_;
  std::vector<KxPrnFntClrData> groups_;
  bool pendingBreak_ = false;
  bool skipClose_ = false;
  bool block_ = false;
  bool paragraphPending_ = false;
  bool latinRun_ = false;
};

}  // namespace conv
