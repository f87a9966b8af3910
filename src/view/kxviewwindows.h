#pragma once
// The view layer's entry in the item bank's window factory table: type 16,
// the text view (KxView) that view items borrow.
void KxRegisterViewWindows();
