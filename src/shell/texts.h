#pragma once
// The interface texts the build made from strings/{fa,ar,en}.txt
// (tools/stringgen): by language (0 Persian, 1 Arabic, 2 English) and
// entry number, null for a number that names no text.
namespace shell::texts {

inline constexpr int kEntryCount = 390;
extern const char* const kTexts[3][kEntryCount];

}  // namespace shell::texts
