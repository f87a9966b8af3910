#pragma once
// What the data provider needs of the book view's contents tree for its
// position captions.
#include <cstdint>
#include <string_view>

namespace data {

// Text of a contents node, as the book view's contents tree data hands it
// out (already converted for display).
class ContentsSource {
 public:
  virtual ~ContentsSource() = default;
  virtual std::string_view GetNodeText(std::int32_t node) = 0;
};

}  // namespace data
