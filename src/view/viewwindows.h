#pragma once

namespace view {

// The view layer's entry in the item bank's window factory table: type 16,
// the text view (KxView) that view items borrow; and the message box's
// text pane (MessageTextPane).
void RegisterViewWindows();

}  // namespace view
