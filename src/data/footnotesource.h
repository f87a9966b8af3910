#pragma once
// What the data provider needs of the footnote paragraph source of the book
// view: select a group of data file 8, count and fetch its lines, and switch
// the lines between view and print form while a group is inlined.
#include <cstdint>
#include <string_view>

namespace data {

class FootnoteSource {
 public:
  virtual ~FootnoteSource() = default;
  virtual void SetGroup(std::int32_t group) = 0;
  virtual int GetLineCount() = 0;
  virtual std::string_view GetLine(int i) = 0;
  virtual void SetPrintForm(bool print) = 0;
};

// Text of a contents node, as the book view's contents tree data hands it
// out (already converted for display).
class ContentsSource {
 public:
  virtual ~ContentsSource() = default;
  virtual std::string_view GetNodeText(std::int32_t node) = 0;
};

}  // namespace data
