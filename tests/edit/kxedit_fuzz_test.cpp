// The edit fuzz entry over generated inputs, so that every build, the
// sanitizer build too, types hostile text into edits.
#include <gtest/gtest.h>

#include <random>

#include "edit/editfuzz_entry.h"

TEST(EditFuzz, RandomInputs) {
  std::mt19937 rng(22);
  for (int round = 0; round < 300; ++round) {
    std::string input(5 + rng() % 300, '\0');
    for (char& c : input) c = static_cast<char>(rng());
    // Some parts stored and pasted as text with line breaks and separators.
    for (int i = 0; i < 4; ++i) input[4 + rng() % (input.size() - 4)] = "\x01\n\r "[rng() % 4];
    editfuzz::FuzzEdit(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  }
}

TEST(EditFuzz, LatinAndArabicPastedAndCopied) {
  // Clipboard texts whose Latin runs turn round on the way in and out:
  // brackets paired and not, numbers, signs, runs beside Arabic words.
  const char* const clips[] = {"كتاب notes", "f(x) [a] {b}", "Tavelon v2.5 (beta) ١٢", "))((a", "a.b,c:d/e 12 34 و x"};
  std::mt19937 rng(7);
  for (const char* clip : clips)
    for (int round = 0; round < 8; ++round) {
      std::string input{static_cast<char>(rng()), static_cast<char>(rng()), static_cast<char>(rng())};
      input += std::string("x\x01") + clip + "\x01\x01";
      for (int i = 0; i < 20; ++i) input += static_cast<char>(rng());
      editfuzz::FuzzEdit(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    }
}
