#pragma once
// Code page 1256 files as the C library's iconv reads and writes them, so
// that the notes' files are judged by a tool the program did not write.
#include <string>
#include <string_view>

#include "platform/codepage.h"
#include "platform/iconvjudge.h"
#include "support/ground/persiantyping.h"

namespace edit::test {

inline std::size_t OneCodePageByte(std::string_view) { return 1; }

// A code page 1256 file as UTF-8.
inline std::string ReadCp1256(const std::string& bytes) {
  return iconvjudge::Convert("UTF-8", "CP1256", bytes, '?', OneCodePageByte).value_or("(iconv has no CP1256)");
}

// UTF-8 text as a code page 1256 file.
inline std::string WriteCp1256(const std::string& utf8) {
  return iconvjudge::Convert("CP1256", "UTF-8", utf8, '?', iconvjudge::Utf8Skip).value_or("");
}

// The tatweels the "Windows 1256 +" format writes at the joins of the letters
// of a word, between two Arabic letters; any other stays.
inline std::string WithoutJoinTatweels(const std::string& utf8) {
  const std::u32string cps = ground::Codepoints(utf8);
  auto arabicLetter = [](char32_t c) { return c >= 0x0620 && c <= 0x06FF && c != 0x0640; };
  std::string out;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    if (cps[i] == 0x0640 && i > 0 && i + 1 < cps.size() && arabicLetter(cps[i - 1]) && arabicLetter(cps[i + 1]))
      continue;
    platform::AppendUtf8(out, cps[i]);
  }
  return out;
}

}  // namespace edit::test
