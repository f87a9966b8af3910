#pragma once
// The contents tree's node texts as the data provider reads them for its
// position captions.
#include <cstdint>
#include <string_view>

#include "data/contentssource.h"

class KxFileTreeData;

namespace pages {

class TreeContents : public data::ContentsSource {
 public:
  explicit TreeContents(KxFileTreeData& tree) : tree_(tree) {}
  std::string_view GetNodeText(std::int32_t node) override;

 private:
  KxFileTreeData& tree_;
};

}  // namespace pages
