#pragma once
// The editor layer's entries in the item bank's window factory table: the
// editor window for the types 3 (KxTabEditWin) and 17 (KxTabEditor).
namespace edit {

void RegisterEditorWindows();

}  // namespace edit
