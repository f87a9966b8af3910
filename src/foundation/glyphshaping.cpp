/*
 * Builds the shaper's byte lists for the storage and the screen layout from the glyph rows, once
 * per layout on first use. The rows are first grouped into one entry per letter with its byte in
 * each form. The list builders pick pairs of forms from these entries, then go back to the rows
 * for signs, the kashida and the bytes two letters share. Parallel lists are matched by position,
 * so a byte goes into all of them or none, and the earliest entry for a byte wins.
 */
#include "foundation/glyphshaping.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/glyphtable.h"

namespace glyph {
namespace {

using R = GlyphRole;

// Arabic readings and aliases are left out, so Arabic yeh keeps only its isolated 0x8C and final
// 0xF9, and the connecting 0xFE belongs to the Persian yeh alone.
bool StorageReading(const GlyphRow& r) { return r.role == R::Primary || r.role == R::PersianReading; }

bool ScreenReading(const GlyphRow& r) {
  return r.d >= 0 && (r.role == R::Primary || r.role == R::PersianReading || r.role == R::ShapeOnly);
}

// The storage or screen bytes of one letter by form (index = GlyphForm).
struct Forms {
  char32_t cp = 0, cp2 = 0;
  Joining join = Joining::None;
  std::array<int, 5> g{-1, -1, -1, -1, -1};
  std::array<int, 5> d{-1, -1, -1, -1, -1};
  bool shapeOnly = false;
};

std::vector<Forms> Letters() {
  std::vector<Forms> letters;
  for (const GlyphRow& r : GlyphRows()) {
    if (r.kind != GlyphKind::Letter) continue;
    auto it =
        std::find_if(letters.begin(), letters.end(), [&](const Forms& f) { return f.cp == r.cp && f.cp2 == r.cp2; });
    if (it == letters.end()) {
      letters.push_back({r.cp, r.cp2, r.join, {}, {}, false});
      it = letters.end() - 1;
      // The empty braces above set zeros in place of the -1 defaults, and a zero would pass for a
      // byte already found.
      it->g.fill(-1);
      it->d.fill(-1);
    }
    const auto f = static_cast<std::size_t>(r.form);
    if (StorageReading(r) && r.g >= 0 && it->g[f] < 0) it->g[f] = r.g;
    if (ScreenReading(r) && it->d[f] < 0) it->d[f] = r.d;
    it->shapeOnly = it->shapeOnly || r.role == R::ShapeOnly;
  }
  return letters;
}

constexpr auto kIsol = static_cast<std::size_t>(GlyphForm::Isol);
constexpr auto kFina = static_cast<std::size_t>(GlyphForm::Fina);
constexpr auto kMedi = static_cast<std::size_t>(GlyphForm::Medi);
constexpr auto kInit = static_cast<std::size_t>(GlyphForm::Init);

void Add(std::string& list, int byte) {
  if (byte > 0 && list.find(static_cast<char>(byte)) == std::string::npos) list.push_back(static_cast<char>(byte));
}

// Refuses equal bytes, where nothing would change, and a byte already in the first list; the
// second list may hold repeats. Zero is refused because it would end the list early for a reader
// that stops at the terminator.
void AddPair(std::string& first, std::string& second, int a, int b) {
  if (a > 0 && b > 0 && a != b && first.find(static_cast<char>(a)) == std::string::npos) {
    first.push_back(static_cast<char>(a));
    second.push_back(static_cast<char>(b));
  }
}

}  // namespace

const StorageShapingLists& StorageShaping() {
  static const StorageShapingLists lists = [] {
    StorageShapingLists x;
    const auto letters = Letters();
    for (const Forms& f : letters) {
      if (f.join != Joining::Dual) continue;
      // Beh gives the single pair 0x8E to 0x8F; ain, with four storage bytes, gives 0xF4 to 0xB4
      // and 0x8A to 0xB2.
      AddPair(x.a, x.b, f.g[kMedi], f.g[kFina]);
      if (f.g[kInit] != f.g[kMedi]) AddPair(x.a, x.b, f.g[kInit], f.g[kIsol]);
    }
    x.c = x.a;
    x.g = x.b;
    // Letters with one storage form (tah, zah) join the next glyph and stay as they are.
    for (const Forms& f : letters)
      if (f.join == Joining::Dual && f.g[kMedi] > 0 && f.g[kMedi] == f.g[kFina] &&
          x.c.find(static_cast<char>(f.g[kMedi])) == std::string::npos) {
        // Added directly because AddPair refuses equal bytes.
        x.c.push_back(static_cast<char>(f.g[kMedi]));
        x.g.push_back(static_cast<char>(f.g[kMedi]));
      }
    for (const Forms& f : letters) {
      if (f.shapeOnly) continue;
      // E is searched for doubles here: it holds the unjoined form and D the joined one at the
      // same index, as alef's 0x82 and 0x83.
      AddPair(x.e, x.d, f.g[kIsol], f.g[kFina]);
      AddPair(x.e, x.d, f.g[kInit], f.g[kMedi]);
    }
    for (const GlyphRow& r : GlyphRows()) {
      // Arabic kaf has two rows for 0xE6, medial and initial; the first adds 0xE6 with final 0xE8
      // and isolated 0xE9, and the second is skipped.
      if (r.role != R::ArabicReading || r.g <= 0 || x.shared.find(static_cast<char>(r.g)) != std::string::npos)
        continue;
      const auto final = StorageByteOf(r.cp, GlyphForm::Fina);
      const auto isolated = StorageByteOf(r.cp, GlyphForm::Isol);
      if (!final || !isolated || *final == r.g || *isolated == r.g) continue;
      x.shared.push_back(static_cast<char>(r.g));
      x.arabicFinal.push_back(static_cast<char>(*final));
      x.arabicIsolated.push_back(static_cast<char>(*isolated));
    }
    return x;
  }();
  return lists;
}

const ScreenShapingLists& ScreenShaping() {
  static const ScreenShapingLists lists = [] {
    ScreenShapingLists x;
    const auto letters = Letters();
    for (const Forms& f : letters) {
      // Arabic kaf, Arabic yeh and alef maksura are dual-joining, but their connecting rows are
      // not screen readings, so they have no medial byte here and go to H with the right-joining
      // letters.
      const bool group = f.join == Joining::Dual && f.d[kMedi] >= 0;
      if (group) {
        Add(x.j, f.d[kInit]);
        Add(x.j, f.d[kMedi]);
        Add(x.k, f.d[kIsol]);
        Add(x.k, f.d[kFina]);
        Add(x.m, f.d[kMedi]);
        Add(x.u, f.d[kInit]);
      } else if (f.cp2 == 0 && f.join != Joining::None && f.d[kIsol] >= 0) {
        Add(x.h, f.d[kIsol]);
        if (f.cp != 0x622) Add(x.h2, f.d[kIsol]);
      }
      Add(x.l, f.d[kFina]);
      if (f.cp2 != 0 && f.cp == 0x644) Add(x.v, f.d[kIsol]);
    }
    for (const GlyphRow& r : GlyphRows()) {
      if (!ScreenReading(r)) continue;
      if (r.kind == GlyphKind::Kashida) Add(x.m, r.d);
      if (r.kind == GlyphKind::Letter && r.join == Joining::None) Add(x.v, r.d);
      if (r.kind == GlyphKind::Punct || r.kind == GlyphKind::Digit) Add(x.s, r.d);
    }
    for (const GlyphRow& r : GlyphRows()) {
      if (r.role != R::ArabicReading || r.d <= 0 || x.shared.find(static_cast<char>(r.d)) != std::string::npos)
        continue;
      const GlyphRow* persian = StorageRow(static_cast<std::uint8_t>(r.g), foundation::Language::Persian);
      if (!persian) continue;
      // The free screen forms of a letter: final and isolated.
      auto free = [](char32_t cp) -> std::pair<int, int> {
        const auto final = StorageByteOf(cp, GlyphForm::Fina);
        const auto isolated = StorageByteOf(cp, GlyphForm::Isol);
        if (!final || !isolated) return {-1, -1};
        // Keheh's final and isolated forms share storage byte 0xE7, and only the adjacency tells
        // 0x9D from 0x9C.
        return {ScreenByteOf(*final, Adjacency::Joined), ScreenByteOf(*isolated, Adjacency::Unjoined)};
      };
      const auto [arabicFinal, arabicIsolated] = free(r.cp);
      const auto [persianFinal, persianIsolated] = free(persian->cp);
      if (arabicFinal <= 0 || arabicIsolated <= 0 || persianFinal <= 0 || persianIsolated <= 0) continue;
      x.shared.push_back(static_cast<char>(r.d));
      x.arabicFinal.push_back(static_cast<char>(arabicFinal));
      x.arabicIsolated.push_back(static_cast<char>(arabicIsolated));
      x.persianFinal.push_back(static_cast<char>(persianFinal));
      x.persianIsolated.push_back(static_cast<char>(persianIsolated));
    }
    return x;
  }();
  return lists;
}

}  // namespace glyph
