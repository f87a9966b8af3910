#pragma once
#include <cstdint>

// Whole-text match of a zero-terminated text against a pattern in which "*"
// stands for any run of characters and byte 29 for exactly one. Unless exact,
// each text byte is folded through the table first (the caller folds the
// pattern).
bool KxMatchWildCard(const char* text, const char* pattern, bool exact, const uint8_t* folding);
