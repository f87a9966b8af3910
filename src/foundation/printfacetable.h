#pragma once
// The print faces by face number, with the flag the paragraph manager reads
// when it justifies a line (kashidas only in the program's own faces), and
// what the faces that are not the program's own draw for each code: the
// symbol face its ornaments, the others their Latin characters.
#include <array>
#include <cstdint>

namespace foundation {

constexpr int kPrintFaceCount = 16;
constexpr int kSymbolPrintFace = 5;

struct PrintFace {
  bool ownFace;
  const char* name;
};

const std::array<PrintFace, kPrintFaceCount>& PrintFaceTable();

// The character the symbol face draws for a code: an ornament for each
// lower-case letter (the page header's "o", the report header's "j"), the
// code page 1252 character of the code for the rest.
char32_t SymbolFaceCharacter(std::uint8_t code);

}  // namespace foundation
