// The editor's fuzz entry over generated inputs, so that every build, the
// sanitizer build too, reads hostile notes files and profile values.
#include <gtest/gtest.h>

#include <random>

#include "convert/glyphtext_test_helpers.h"
#include "edit/notes_fuzz_entry.h"

namespace {

void Feed(std::uint8_t flags, const std::string& file) {
  std::string input(1, static_cast<char>(flags));
  input += file;
  editfuzz::FuzzNotes(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

}  // namespace

TEST(NotesFuzz, RandomAndMutatedNotes) {
  editfuzz::Prepare();
  std::mt19937 rng(25);
  const std::string seed = conv::Storage("کتاب Tavelon را در سال 1385 خواندم.\r\nخط دوم ") + "\xB1\r\n";
  for (int flags = 0; flags < 128; ++flags) Feed(static_cast<std::uint8_t>(flags), seed);
  for (int i = 0; i < 300; ++i) {
    std::string random(rng() % 300, '\0');
    for (char& c : random) c = static_cast<char>(rng());
    Feed(static_cast<std::uint8_t>(rng()), random);
    std::string mutated = seed;
    for (int e = 1 + static_cast<int>(rng() % 6); e > 0; --e)
      mutated[rng() % mutated.size()] = static_cast<char>(rng());
    Feed(static_cast<std::uint8_t>(rng()), mutated);
  }
  platform::ResetWindowSystem();
}
