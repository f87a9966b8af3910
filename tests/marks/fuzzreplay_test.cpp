// Feeds random and mutated files through the fuzz entry points so that every
// build, under the sanitizers too, reads hostile store files.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "marks/fuzz/marksfuzz.h"
#include "marks/kxanotdata.h"
#include "marks/kxbookmarkdata.h"
#include "marks/kxclradrdata.h"
#include "marks/kxclrtitledata.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Entry = int (*)(const std::uint8_t*, std::size_t);

template <class Rec>
Bytes Seed(bool flagByte, int records, std::mt19937& rng) {
  Bytes b;
  if (flagByte) b.push_back(1);
  for (int i = 0; i < records; ++i) {
    Rec r{};
    std::uint8_t p[Rec::Size];
    r.Pack(p);
    for (auto& x : p) x = static_cast<std::uint8_t>(x ^ (rng() % 4 == 0 ? rng() : 0));
    b.insert(b.end(), p, p + Rec::Size);
  }
  return b;
}

Bytes Mutate(Bytes b, std::mt19937& rng) {
  const int edits = 1 + static_cast<int>(rng() % 8);
  for (int e = 0; e < edits; ++e) {
    switch (rng() % 5) {
      case 0:
        if (!b.empty()) b[rng() % b.size()] = static_cast<std::uint8_t>(rng());
        break;
      case 1:
        if (!b.empty()) b.resize(rng() % b.size());
        break;
      case 2:
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(b.empty() ? 0 : rng() % b.size()),
                 static_cast<std::uint8_t>(rng()));
        break;
      case 3:  // extreme values where sizes and offsets live
        for (int k = 0; k < 4 && !b.empty(); ++k) b[rng() % b.size()] = (rng() % 2) ? 0xFF : 0x80;
        break;
      default:
        b.push_back(static_cast<std::uint8_t>(rng()));
    }
  }
  return b;
}

void Replay(Entry entry, const Bytes& seed, unsigned rngSeed) {
  std::mt19937 rng(rngSeed);
  EXPECT_EQ(entry(nullptr, 0), 0);
  EXPECT_EQ(entry(seed.data(), seed.size()), 0);
  for (int i = 0; i < 150; ++i) {
    const Bytes input = i % 3 == 0 ? Bytes(rng() % 300, static_cast<std::uint8_t>(rng())) : Mutate(seed, rng);
    Bytes random(rng() % 200);
    for (auto& x : random) x = static_cast<std::uint8_t>(rng());
    EXPECT_EQ(entry(input.data(), input.size()), 0);
    EXPECT_EQ(entry(random.data(), random.size()), 0);
  }
}

}  // namespace

// Every store reads hostile files of its own kind: records cut, mutated,
// random bytes. The entry points abort when a store keeps a record it
// cannot name (marksfuzz.cpp), so a run that returns kept its promise.
TEST(FuzzReplay, StoresReadHostileFiles) {
  std::mt19937 rng(1);
  const struct {
    const char* store;
    Entry entry;
    Bytes seed;
  } stores[] = {
      {"annotations", marksfuzz::AnnotationFiles, Seed<KxAnotData>(true, 6, rng)},
      {"bookmarks", marksfuzz::BookmarkFile, Seed<KxBookMarkData>(false, 6, rng)},
      {"categories", marksfuzz::CategoryFile, Seed<KxClrTitleData>(false, 6, rng)},
      {"addresses", marksfuzz::AddressFile, Seed<KxClrAdrData>(true, 6, rng)},
  };
  unsigned rngSeed = 11;
  for (const auto& s : stores) {
    SCOPED_TRACE(s.store);
    Replay(s.entry, s.seed, rngSeed++);
  }
}
