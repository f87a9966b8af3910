/*
 * Nodes count from 1 up to the item count; any other number gives empty text.
 */
#include "pages/reading/treecontents.h"

#include "controls/kxfiletreedata.h"

namespace pages {

std::string_view TreeContents::GetNodeText(std::int32_t node) {
  if (node < 1 || node > tree_.GetItemCount()) return {};
  return tree_.GetItemText(node, 0);
}

}  // namespace pages
