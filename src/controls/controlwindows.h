#pragma once
// The list, tree, key-pad and help layer's entries in the item bank's
// window factory table: 5 hypertext view, 7 key pad, 8 list box (made anew
// for every item) and 15 tree.
namespace controls {

void RegisterControlWindows();

}  // namespace controls
