#pragma once
// The edit layer's entries in the item bank's window factory table: 2 the
// edit box, 13 the label and 18 the edit tree.
namespace edit {

void RegisterEditWindows();

}  // namespace edit
