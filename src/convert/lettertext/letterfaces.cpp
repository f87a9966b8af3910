#include "convert/lettertext/letterfaces.h"

#include <string_view>
#include <vector>

#include "convert/findcharindex.h"
#include "convert/lettertext/lettertables.h"

namespace conv {

namespace {

using namespace letters;

enum class Half { Unjoined, Joined, Both };

// One group of ligatures: `letter` before each key, or each letter before
// `key`; every entry in face 10 except those named for face 11.
struct LigatureRow {
  char32_t letter;
  GlyphForm letterForm;
  char32_t key;
  GlyphForm keyForm;
  Half half;
  LetterFace face;
};

constexpr LetterFace k10 = LetterFace::Ten, k11 = LetterFace::Eleven;

// The seven letters of the longer key families; the seventh is in face 11.
constexpr char32_t kSeven[] = {kBeh, kTeh, kTheh, kNoon, kYeh, kPeh, kSeen};
// The letters before a connecting noon; the seventh is in face 11.
constexpr char32_t kBeforeNoon[] = {kBeh, kPeh, kTeh, kTheh, kYeh, kSeen, kMeem};

std::vector<LigatureRow> Rows() {
  std::vector<LigatureRow> rows;
  auto add = [&](char32_t letter, char32_t key, GlyphForm keyForm, Half half, LetterFace face) {
    rows.push_back({letter, kConn, key, keyForm, half, face});
  };
  auto seven = [&](const char32_t(&list)[7], char32_t key, GlyphForm keyForm, Half half) {
    for (int i = 0; i < 7; ++i) add(list[i], key, keyForm, half, i < 6 ? k10 : k11);
  };
  // Lam before jeem, hah, khah, meem and yeh.
  for (const char32_t key : {kJeem, kHah, kKhah}) add(kLam, key, kConn, Half::Joined, k11);
  add(kLam, kJeem, kConn, Half::Unjoined, k10);
  add(kLam, kHah, kConn, Half::Unjoined, k10);
  add(kLam, kKhah, kConn, Half::Unjoined, k11);
  add(kLam, kMeem, kConn, Half::Unjoined, k10);
  add(kLam, kYeh, kConn, Half::Unjoined, k11);
  // Beh, teh, noon (and yeh) before meem, jeem, hah and khah.
  for (const char32_t letter : {kBeh, kTeh, kNoon}) add(letter, kMeem, kConn, Half::Both, k11);
  for (const char32_t letter : {kBeh, kTeh, kNoon, kYeh}) add(letter, kJeem, kConn, Half::Joined, k10);
  add(kBeh, kHah, kConn, Half::Joined, k10);
  add(kTeh, kHah, kConn, Half::Joined, k10);
  add(kNoon, kHah, kConn, Half::Joined, k11);
  for (const char32_t letter : {kBeh, kTeh, kNoon}) add(letter, kHah, kConn, Half::Unjoined, k11);
  for (const char32_t letter : {kBeh, kTeh, kNoon}) add(letter, kKhah, kConn, Half::Joined, k10);
  // The seven letters before a final yeh, alef maksura, reh; before zain.
  seven(kSeven, kYeh, kFree, Half::Both);
  seven(kSeven, kAlefMaksura, kFree, Half::Unjoined);
  seven(kSeven, kReh, kFree, Half::Unjoined);
  add(kBeh, kZain, kFree, Half::Unjoined, k10);
  add(kTeh, kZain, kFree, Half::Unjoined, k10);
  add(kNoon, kZain, kFree, Half::Unjoined, k11);
  // Before a connecting noon, and a connecting noon before them.
  seven(kBeforeNoon, kNoon, kConn, Half::Unjoined);
  for (const char32_t key : kBeforeNoon) add(kNoon, key, kConn, Half::Unjoined, k10);
  // Before a final heh.
  for (const char32_t letter : {kBeh, kTeh, kNoon, kLam}) {
    add(letter, kHeh, kFree, Half::Both, letter == kLam ? k11 : k10);
  }
  return rows;
}

struct Entry {
  unsigned char letter, key;
  bool joined;
  LigatureGlyph glyph;
};

struct Layout {
  std::vector<Entry> entries;
  std::size_t count10 = static_cast<std::size_t>(F10::Count);
  std::size_t count11 = static_cast<std::size_t>(F11::Count);
};

const Layout& Ligatures() {
  static const Layout layout = [] {
    Layout x;
    for (const LigatureRow& r : Rows()) {
      for (const bool joined : {false, true}) {
        if ((joined && r.half == Half::Unjoined) || (!joined && r.half == Half::Joined)) continue;
        std::size_t& next = r.face == k10 ? x.count10 : x.count11;
        const Entry e{
            In(r.letter, r.letterForm), In(r.key, r.keyForm), joined, {r.face, FaceByte(static_cast<int>(next))}};
        ++next;
        x.entries.push_back(e);
      }
    }
    return x;
  }();
  return layout;
}

}  // namespace

unsigned char SignGlyph(unsigned char letter) {
  static constexpr std::string_view kSignLetters = "bcdejklprstv$?&@!\\<";
  static_assert(kSignLetters.size() ==
                static_cast<std::size_t>(F10::SignLess) - static_cast<std::size_t>(F10::SignB) + 1);
  const int i = FindListIndex(kSignLetters, letter);
  return i < 0 ? 0 : Face10(F10::SignB, i);
}

const LigatureGlyph* FindLigature(unsigned char letter, unsigned char key, bool joined) {
  if (letter == 0 || key == 0) return nullptr;
  for (const Entry& e : Ligatures().entries) {
    if (e.letter == letter && e.key == key && e.joined == joined) return &e.glyph;
  }
  return nullptr;
}

std::size_t FaceGlyphCount(LetterFace face) { return face == k10 ? Ligatures().count10 : Ligatures().count11; }

}  // namespace conv
