// Rule 14 of code 50: a letter and a key mark after it (the key directly,
// or after one mark of the mark list) become one glyph of the second font.

#include "convert/code50/code50step.h"
#include "convert/findcharindex.h"

namespace conv {

namespace {

constexpr unsigned char kPrefix1 = '1', kPrefix2 = '2';

enum class KeyAt { None, Direct, AfterMark };

KeyAt FindKey(const Step50& s, unsigned char key) {
  if (key == 0) return KeyAt::None;
  if (s.n1 == key) return KeyAt::Direct;
  if (s.IsMark(s.n1) && s.n2 == key) return KeyAt::AfterMark;
  return KeyAt::None;
}

// Entry `k` of a list's glyphs, from the joined or the unjoined half.
unsigned char Half(const std::string& glyphs, std::size_t listSize, int k, bool joined) {
  return ConvParallelEntry(glyphs, k + (joined ? 0 : static_cast<int>(listSize)));
}

unsigned char RowGlyph(const Code50KeyRow& row, unsigned char letter, bool joined) {
  using Flag = Code50KeyRow::Flag;
  if (row.flag == Flag::Either || (row.flag == Flag::Set) == joined) {
    const int k = FindListIndex(row.list, letter);
    if (k >= 0) return row.halves ? Half(row.glyphs, row.list.size(), k, joined) : ConvParallelEntry(row.glyphs, k);
  }
  return ConvParallelEntry(row.glyphs2, FindListIndex(row.list2, letter));
}

// The run of a letter with its key: after a mark, the mark follows the
// glyph, with its alternative form after key B's designated letter and the
// lift glyph after the designated mark.
void WriteKeyRun(Step50& s, unsigned char glyph, KeyAt at, bool secondary) {
  const bool marked = at == KeyAt::AfterMark;
  const auto only = [](bool when, unsigned char g) { return when ? g : static_cast<unsigned char>(0); };
  s.Run({glyph, only(marked, s.Form(s.n1)), only(marked && secondary, s.Alt(s.n1)),
         only(marked && s.n1 == s.t.keyMark, s.t.keyMarkGlyph)});
  s.consumed = marked ? 3 : 2;
}

// Rows 1 to 4 and 8 to 12: after the prefix '1'. The back-up is set once the
// key is found, so a letter of no list still replaces the prefix.
bool CommonRow(Step50& s, const Code50KeyRow& row, bool isKeyB) {
  if (s.p1 != kPrefix1) return false;
  const KeyAt at = FindKey(s, row.key);
  if (at == KeyAt::None) return false;
  s.backup = -1;
  const unsigned char glyph = RowGlyph(row, s.c, s.Joined());
  if (glyph == 0) return false;
  WriteKeyRun(s, glyph, at, isKeyB && s.c == s.t.keyBLetter);
  return true;
}

// Rows 5 to 7: the keys C and D after the prefix '2', written as glyphs of
// their own.
bool SpelledKeys(Step50& s) {
  const Code50Tables& t = s.t;
  if (s.p1 != kPrefix2) return false;
  const auto own = [&](unsigned char key) { return t.keyOwn[key == t.keyD ? 1 : 0]; };
  const auto isKey = [&](unsigned char b) { return b != 0 && (b == t.keyC || b == t.keyD); };
  if (isKey(s.n1)) {
    s.backup = -1;
    const int k = FindListIndex(t.list5, s.c);
    if (k >= 0) {
      const unsigned char glyph = Half(t.glyphs5, t.list5.size(), k, s.Joined());
      if (s.c == t.row5Shared) {
        s.Run({glyph, own(s.n1)});
      } else {
        s.Run({glyph});
        s.Run({own(s.n1)});
      }
      s.consumed = 2;
      return true;
    }
  }
  if (isKey(s.c) && ConvInList(t.list5, s.p3)) {
    s.backup = -1;
    s.Run({own(s.c)});
    return true;
  }
  if (isKey(s.n3) && s.n2 == kPrefix2 && s.c == t.row7Letter && s.c != 0) {
    s.backup = -1;
    s.Run({t.row7Glyph});
    return true;
  }
  return false;
}

// Row 13: key I written before its letter, after the prefix '1'.
bool KeyBeforeLetter(Step50& s) {
  const Code50KeyRow& rowI = s.t.keysEtoI.back();
  if (s.p1 != kPrefix1 || s.c != rowI.key || s.c == 0) return false;
  s.backup = -1;
  if (s.Joined()) return false;
  const bool marked = s.IsMark(s.n1);
  const int k = FindListIndex(rowI.list, marked ? s.n2 : s.n1);
  if (k < 0) return false;
  s.Run({ConvParallelEntry(rowI.glyphs, k), marked ? s.Form(s.n1) : static_cast<unsigned char>(0)});
  s.consumed = marked ? 3 : 2;
  return true;
}

// Rows 14 and 15: keys J (after a mark) and K (directly), without prefix.
bool PlainKeys(Step50& s) {
  const Code50Tables& t = s.t;
  if (FindKey(s, t.keyJ) == KeyAt::AfterMark) {
    const int k = FindListIndex(t.listJ, s.c);
    if (k >= 0 && (!s.Joined() || static_cast<std::size_t>(k) < t.jJoinedLimit)) {
      WriteKeyRun(s, Half(t.glyphsJ, t.listJ.size(), k, s.Joined()), KeyAt::AfterMark, false);
      return true;
    }
  }
  if (FindKey(s, t.keyK) == KeyAt::Direct) {
    const int k = FindListIndex(t.listK, s.c);
    if (k >= 0) {
      WriteKeyRun(s, Half(t.glyphsK, t.listK.size(), k, s.Joined()), KeyAt::Direct, false);
      return true;
    }
  }
  return false;
}

}  // namespace

bool KeyMarkRows50(Step50& s) {
  const Code50Tables& t = s.t;
  for (std::size_t i = 0; i < t.keysAtoD.size(); ++i) {
    if (CommonRow(s, t.keysAtoD[i], i == 1)) return true;
  }
  if (SpelledKeys(s)) return true;
  for (const Code50KeyRow& row : t.keysEtoI) {
    if (CommonRow(s, row, false)) return true;
  }
  return KeyBeforeLetter(s) || PlainKeys(s);
}

bool KeyMarkVowelRow50(Step50& s) {
  const Code50Tables& t = s.t;
  if (FindKey(s, t.keyK) != KeyAt::AfterMark) return false;
  const int k = FindListIndex(t.listK, s.c);
  if (k < 0) return false;
  const bool sukun = s.n3 == t.k16Mark && s.n3 != 0;
  const std::string& glyphs = t.glyphsK16[s.Joined() ? 1 : 0][sukun ? 1 : 0];
  s.Run({ConvParallelEntry(glyphs, k), s.Form(s.n1), sukun ? t.k16Fixed : static_cast<unsigned char>(0)});
  s.consumed = sukun ? 4 : 3;
  return true;
}

}  // namespace conv
