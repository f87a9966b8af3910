#include "foundation/kxfarsi.h"

#include "foundation/glyphkeyboard.h"
#include "foundation/glyphshaping.h"
#include "foundation/glyphtable.h"

namespace {

bool In(const std::string& list, int code) { return KxFarsi::FindChar(list, code) >= 0; }

bool IsOneOf(int v, std::initializer_list<int> values) {
  for (int x : values)
    if (v == x) return true;
  return false;
}

// Shaping arithmetic never leaves the byte range: a result outside it means
// "nothing", never a wrapped-around glyph.
int Byte(int v) { return v > 0 && v <= 255 ? v : 0; }

void Nothing(int& right, int& typed, int& left) { right = typed = left = 0; }

}  // namespace

KxFarsi& foundation::TheFarsi() {
  static KxFarsi farsi;
  return farsi;
}

bool KxFarsi::IsFarsiLetter(int c) {
  return (c >= 129 && c <= 137) || (c >= 142 && c <= 175) || (c >= 180 && c <= 185) || c == 189 ||
         (c >= 224 && c <= 254) || (c >= '0' && c <= '9');
}

int KxFarsi::FindChar(const std::string& list, int code) {
  if (code == 0) return static_cast<int>(list.size());
  if (code < 0 || code > 255) return -1;
  const std::size_t at = list.find(static_cast<char>(code));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int KxFarsi::ShapeTyped(int outer, int& right, int& typed, int& left) {
  return ShapeSet0(outer, right, typed, left, false);
}
int KxFarsi::ShapeTyped2(int outer, int& right, int& typed, int& left) {
  return ShapeSet0(outer, right, typed, left, true);
}

int KxFarsi::ShapeSet0(int O, int& P, int& Q, int& R, bool mode2) {
  StorageTyping c;
  c.b2 = static_cast<std::uint8_t>(Byte(O));
  c.b1 = static_cast<std::uint8_t>(Byte(P));
  c.n = static_cast<std::uint8_t>(Byte(R));
  TypeStorage(Q, c, mode2);
  P = c.b1;
  Q = c.t;
  R = c.n;
  return 0;
}

bool KxFarsi::TypeStorage(int key, StorageTyping& c, bool wordStartForm) const {
  if (key >= 32) {
    // Keys past the key table type nothing and change nothing.
    if (key > 126) {
      c.b1 = c.t = c.n = 0;
      return false;
    }
    key = glyph::StorageKeyTable(keyboard_)[static_cast<std::size_t>(key - 32)];
  }
  const StorageStep step = key == 8 || key == 46 ? StorageStep::Erase
                           : key == 32           ? StorageStep::EndWord
                                                 : StorageStep::Glyph;
  c.t = static_cast<std::uint8_t>(Byte(key));
  ShapeStorage(c, step, wordStartForm, glyph::LayoutLetters(keyboard_));
  if (step == StorageStep::Erase) c.t = 0;
  return true;
}

bool KxFarsi::IsZeroWidthMark(std::uint8_t b) {
  return (b >= 1 && b <= 7) || b == 11 || b == 12 || b == 14 || b == 15 || (b >= 18 && b <= 23) || b == 126;
}

bool KxFarsi::IsRightToLeftGlyph(std::uint8_t b) {
  return (b >= 128 && b <= 175) || (b >= 226 && b <= 254) || IsZeroWidthMark(b);
}

// The lists of the storage layout (glyphshaping.h): A -> B a form that
// joins the glyph after it becomes the one that does not; D <-> E a form
// joined to the glyph before it and the one that is not; C holds the
// glyphs that join the glyph after them, G their forms with nothing after.
void KxFarsi::ShapeStorage(StorageTyping& c, StorageStep step, bool wordStartForm, foundation::Language letters) {
  constexpr std::uint8_t kLF = 0x0A, kBlank = 0x20, kHamza = 0x84;
  constexpr std::uint8_t kYehJoining = 0xFE, kYehIsolated = 0xFA;
  const glyph::StorageShapingLists& lists = glyph::StorageShaping();
  const std::string &a = lists.a, &b = lists.b, &ec = lists.d, &ed = lists.e, &nj = lists.c;
  auto in = [](const std::string& list, std::uint8_t g) {
    return g != 0 && list.find(static_cast<char>(g)) != std::string::npos;
  };
  auto swap = [](const std::string& from, const std::string& to, std::uint8_t g) {
    if (g == 0) return g;
    const std::size_t i = from.find(static_cast<char>(g));
    return i != std::string::npos && i < to.size() ? static_cast<std::uint8_t>(to[i]) : g;
  };
  auto mark = [](std::uint8_t g) { return IsZeroWidthMark(g); };
  // The form a glyph that joins the next takes when its word ends there:
  // its free form, final or isolated as the glyph before joins it or not.
  // The connecting glyphs that keheh and Arabic kaf, Persian and Arabic yeh
  // share end as the letter the keyboard types; the stored glyph alone
  // cannot tell which it was.
  const bool arabic = letters == foundation::Language::Arabic;
  auto unjoin = [&](std::uint8_t g, bool joinedBefore) -> std::uint8_t {
    if (arabic && in(lists.shared, g)) {
      const std::size_t i = lists.shared.find(static_cast<char>(g));
      return static_cast<std::uint8_t>(joinedBefore ? lists.arabicFinal[i] : lists.arabicIsolated[i]);
    }
    return g == kYehJoining && !joinedBefore ? kYehIsolated : swap(a, b, g);
  };
  if (step == StorageStep::Erase) {
    // The letter before n, under the marks there, which do not part it from
    // n, takes the form it has with n typed after it: it joins a letter that
    // joins it (the blank or the sign between them erased), and its word
    // ends before anything else. With nothing after it the word stays open,
    // as typing leaves it.
    const bool underMarks = mark(c.b1);
    std::uint8_t& letter = underMarks ? c.b2 : c.b1;
    if (c.n != 0 && !mark(c.n) && c.n != kLF) {
      const glyph::Joining n = glyph::StorageJoining(c.n);
      const bool joinsBack = glyph::IsStorageLetter(c.n) &&
                             (n == glyph::Joining::Dual || n == glyph::Joining::Right || n == glyph::Joining::Causing);
      if (!joinsBack) {
        const bool joined =
            underMarks ? in(nj, c.b3) : (in(nj, c.b2) && !mark(c.b2)) || (mark(c.b2) && (c.b3 == 0 || in(nj, c.b3)));
        if (in(a, letter)) letter = unjoin(letter, joined);
      } else if (in(a, letter)) {
        // Joined already.
      } else if (letter == kYehIsolated) {
        letter = kYehJoining;
      } else if (arabic && (in(lists.arabicFinal, letter) || in(lists.arabicIsolated, letter))) {
        const std::size_t i = in(lists.arabicFinal, letter) ? lists.arabicFinal.find(static_cast<char>(letter))
                                                            : lists.arabicIsolated.find(static_cast<char>(letter));
        if (i < lists.shared.size()) letter = static_cast<std::uint8_t>(lists.shared[i]);
      } else if (in(b, letter)) {
        letter = swap(b, a, letter);
      }
    }
    // Then n joins that letter in its new form, or stands free of it.
    if (c.n) {
      if (in(ec, c.n) && (letter == 0 || letter == kLF || in(b, letter) || in(ec, letter) || in(ed, letter)))
        c.n = swap(ec, ed, c.n);
      if (in(ed, c.n) && in(nj, letter)) c.n = swap(ed, ec, c.n);
    }
    return;
  }
  if (step == StorageStep::EndWord) {
    if (mark(c.b1) && in(a, c.b2)) {
      c.b2 = unjoin(c.b2, in(nj, c.b3));
      if (c.n) c.n = swap(ec, ed, c.n);
    } else if (in(a, c.b1)) {
      const bool joined = (in(nj, c.b2) && !mark(c.b2)) || (mark(c.b2) && (c.b3 == 0 || in(nj, c.b3)));
      c.b1 = unjoin(c.b1, joined);
      if (c.n) c.n = swap(ec, ed, c.n);
    }
    return;
  }
  if (in(ed, c.t) && (in(nj, c.b1) || (mark(c.b1) && in(nj, c.b2)))) c.t = swap(ed, ec, c.t);
  if (c.n) {
    if (in(ed, c.n) && in(nj, c.t))
      c.n = swap(ed, ec, c.n);
    else if (in(ec, c.n) && !in(nj, c.t) && !mark(c.t))
      c.n = swap(ec, ed, c.n);
  }
  const bool endsGroup = (!IsRightToLeftGlyph(c.t) && c.t != kBlank) || c.t == kHamza;
  if (c.b1 && endsGroup) {
    if (mark(c.b1))
      c.b2 = unjoin(c.b2, in(nj, c.b3));
    else
      c.b1 = unjoin(c.b1, in(nj, c.b2));
  }
  // Lam and alef side by side are one glyph; a mark typed on the lam keeps
  // them two (the mark stays the lam's, where the text has it).
  if (c.t == kLamJoining && IsAlef(c.n)) c.t = kLamAlef;
  if (IsAlef(c.t) && c.b1 == kLamJoining) c.t = kLamAlef;
  if (wordStartForm && (c.n == 0 || c.n == kBlank) && in(nj, c.t)) {
    if (arabic && in(lists.shared, c.t))
      c.t = unjoin(c.t, true);
    else
      c.t = swap(nj, lists.g, c.t);
  }
}

int KxFarsi::KeyRow(int key, bool mode2) const {
  if (key < 32 || key > 127) return 0;
  const int layout = keyboard_ >= 0 && keyboard_ < glyph::kKeyboardLayouts ? keyboard_ : 0;
  return glyph::ScreenKeyRow(
      layout, mode2 ? glyph::TypingMode::Mode2 : glyph::TypingMode::Mode1)[static_cast<std::size_t>(key - 32)];
}

// A blank ends the word: the letters on both sides take their unjoined
// forms; the blank state says whether nothing was reshaped.
void KxFarsi::BlankReshapes(int& P, int& R) {
  const glyph::ScreenShapingLists& t = glyph::ScreenShaping();
  blank_ = 1;
  if (P != 0 && In(t.j, P)) {
    P = In(t.m, P) ? (P == 248 ? 91 : P - 1) : P - 3;
    blank_ = 0;
  }
  if (R != 0 && In(t.j, R) && In(t.m, R)) {
    R = R == 248 ? 93 : R + 1;
    blank_ = 0;
  }
  if (R != 0 && In(t.l, R)) {
    R = R - 1;
    blank_ = 0;
  }
}

int KxFarsi::ShapeTypedAlt(int O, int& P, int& Q, int& R) { return ShapeScreenLetters(O, P, Q, R, false); }
int KxFarsi::ShapeTypedAlt2(int O, int& P, int& Q, int& R) { return ShapeScreenLetters(O, P, Q, R, true); }

// The screen layout's letters take their forms at consecutive codes, and a
// connecting form that Arabic kaf or yeh shares with keheh or Persian yeh
// ends a word in the Persian letter's free form. On a keyboard that types
// the Arabic letters, the Arabic letter's own free forms go through the
// rules as the Persian letter's, and a free form of the shared letter that
// comes out of them (a word ended after the shared form, or one of the
// Arabic letter's own forms the rules left free) is the Arabic letter's.
int KxFarsi::ShapeScreenLetters(int O, int& P, int& Q, int& R, bool mode2) {
  auto shape = [&] { return mode2 ? ShapeScreen2(O, P, Q, R) : ShapeScreen(O, P, Q, R); };
  if (glyph::LayoutLetters(keyboard_) != foundation::Language::Arabic) return shape();
  const glyph::ScreenShapingLists& t = glyph::ScreenShaping();
  auto find = [](const std::string& list, int g) {
    return g > 0 && g <= 255 ? list.find(static_cast<char>(g)) : std::string::npos;
  };
  auto at = [](const std::string& list, std::size_t i) {
    return static_cast<int>(static_cast<unsigned char>(list[i]));
  };
  auto asPersian = [&](int g) {
    if (const std::size_t i = find(t.arabicFinal, g); i != std::string::npos) return at(t.persianFinal, i);
    if (const std::size_t i = find(t.arabicIsolated, g); i != std::string::npos) return at(t.persianIsolated, i);
    return g;
  };
  auto asArabic = [&](int before, int after) {
    if (find(t.shared, before) == std::string::npos && asPersian(before) == before) return after;
    if (const std::size_t i = find(t.persianFinal, after); i != std::string::npos) return at(t.arabicFinal, i);
    if (const std::size_t i = find(t.persianIsolated, after); i != std::string::npos) return at(t.arabicIsolated, i);
    return after;
  };
  const int right = P, left = R;
  O = asPersian(O);
  P = asPersian(P);
  R = asPersian(R);
  const int result = shape();
  P = asArabic(right, P);
  R = asArabic(left, R);
  return result;
}

int KxFarsi::ShapeScreen(int O, int& P, int& Q, int& R) {
  const glyph::ScreenShapingLists& t = glyph::ScreenShaping();
  const std::string& H = t.h;
  // Keys 29 to 31 would index before the key row: like the other control
  // keys they change nothing.
  if (Q == 251 || (Q < 32 && Q != 8) || Q < 0) {
    Nothing(P, Q, R);
    return 0;
  }
  if (Q == 8) {
    Q = 0;
    if (P != 0 && In(t.l, P) && In(t.j, R) && !In(t.m, R) && !In(H, P - 1)) {
      R = R == 93 ? 248 : R - 1;
      P = P == 91 ? 248 : P + 1;
    } else if (P != 0 && In(t.k, P) && !In(t.l, P) && !In(H, P) && In(t.j, P + 3) && In(t.j, R) && !In(t.m, R)) {
      // A dual-joining letter alone (the erase took the blank or the sign
      // after it) starts the word the letter after it goes on.
      R = R == 93 ? 248 : R - 1;
      P = P + 3;
    }
    if (R != 0 && (P == 0 || P == 32 || In(H, P) || In(H, P - 1) || In(t.s, P)) && In(t.m, R))
      R = R == 248 ? 93 : R + 1;
    if (R != 0 && (P == 0 || P == 32 || In(H, P) || In(H, P - 1)) && In(t.l, R)) R = R - 1;
    P = Byte(P);
    R = Byte(R);
    return 0;
  }
  Q = KeyRow(Q, false);
  if (Q == 32) {
    BlankReshapes(P, R);
    Q = blank_ == 1 ? 32 : 0;
  } else if (In(t.v, Q)) {
    if (P != 0 && In(t.j, P) && IsOneOf(Q, {136, 138, 140, 142})) Q = Q + 1;
  } else if (Q == 29) {
    if (P != 0 && In(t.j, P)) Q = 33;
  } else if (O != 0 && In(t.j, O) && IsOneOf(Q, {30, 34, 36}) && IsOneOf(P, {133, 134, 135})) {
    P = Q == 30 ? 137 : Q == 34 ? 141 : 143;
    Q = 0;
    if (R != 0 && In(t.m, R)) R = R + 1;
  } else if (IsOneOf(Q, {30, 34, 36}) && P == 135) {
    P = Q == 30 ? 136 : Q == 34 ? 140 : 142;
    Q = 0;
    if (R != 0 && In(t.m, R)) R = R + 1;
  } else if (In(t.s, Q)) {
    // A sign ends the word before it and starts none: the letters on both
    // sides take their unjoined forms, as after a blank. (Tested after the
    // letters' own rules, a sign would stop before it, leaving «دان*» with
    // the joined noon of «دانش».)
    if (P != 0 && In(t.j, P)) P = In(t.m, P) ? (P == 248 ? 91 : P - 1) : P - 3;
    if (R != 0 && In(t.j, R) && In(t.m, R)) R = R == 248 ? 93 : R + 1;
    if (R != 0 && In(t.l, R)) R = R - 1;
  } else {
    if (In(t.u, Q))
      Q = Q - 3;
    else if (!In(H, Q))
      return 0;
    if (P != 0 && In(H, Q)) {
      if (In(t.j, P)) Q = Q + 1;
      if (R != 0 && In(t.m, R)) R = R + 1;
      if (R != 0 && In(t.l, R)) R = R - 1;
    } else if (R != 0 && In(t.j, R) && !In(t.m, R) && !In(H, Q)) {
      Q = Q + 3;
      R = R == 93 ? 248 : R - 1;
    } else if (R != 0 && In(t.k, R) && !In(t.l, R)) {
      Q = Q + 3;
      R = R + 1;
    } else if (P != 0 && In(t.j, P) && (In(t.j, R) || In(t.l, R))) {
      Q = Q == 90 ? 248 : Q + 2;
    } else if ((P == 0 || P == 32) && In(H, Q)) {
    } else if (P != 0 && In(t.j, P)) {
      Q = Q == 90 ? 248 : Q + 2;
    } else {
      Q = Q + 3;
    }
  }
  P = Byte(P);
  Q = Byte(Q);
  R = Byte(R);
  return 0;
}

int KxFarsi::ShapeScreen2(int O, int& P, int& Q, int& R) {
  (void)O;
  const glyph::ScreenShapingLists& t = glyph::ScreenShaping();
  const std::string& H = t.h2;
  if (Q == 251 || (Q < 32 && Q != 8) || Q < 0) {
    Nothing(P, Q, R);
    return 0;
  }
  int result = 0;
  if (Q == 8) {
    Q = 0;
    if (P != 0 && In(t.l, P)) {
      if (In(t.j, R) && !In(t.m, R) && !In(H, P - 1)) {
        R = R == 93 ? 248 : R - 1;
        P = P == 91 ? 248 : P + 1;
      }
      if (In(t.k, R) && !In(t.l, R)) {
        R = R + 1;
        P = P == 91 ? 248 : P + 1;
      }
    }
    if (R != 0 && (P == 0 || P == 32 || In(H, P) || In(H, P - 1) || In(t.s, P)) && In(t.m, R))
      R = R == 248 ? 93 : R + 1;
    if (R != 0 && (P == 0 || P == 32 || In(H, P) || In(H, P - 1)) && In(t.l, R)) R = R - 1;
    if (P != 0 && (R == 0 || R == 32) && In(t.j, P)) P = In(t.m, P) ? (P == 248 ? 91 : P - 1) : P - 3;
    P = Byte(P);
    R = Byte(R);
    return 0;
  }
  Q = KeyRow(Q, true);
  if (Q == 32) {
    BlankReshapes(P, R);
    Q = 0;
    result = blank_ == 1 ? 32 : 0;
  } else if (In(t.v, Q)) {
    if (P != 0 && In(t.j, P) && IsOneOf(Q, {136, 138, 140, 142})) Q = Q + 1;
  } else if (R != 0 && IsOneOf(R, {30, 34, 36, 29}) && IsOneOf(Q, {133, 134, 135})) {
    R = R == 30 ? 136 : R == 34 ? 140 : R == 36 ? 142 : 138;
    Q = 0;
  } else if (IsOneOf(R, {136, 138, 140, 142})) {
    if (!In(H, Q)) R = R + 1;
  } else if (In(t.s, Q)) {
    if (P != 0 && In(t.j, P)) P = In(t.m, P) ? P - 1 : P - 3;
    if (R != 0 && In(t.j, R) && In(t.m, R)) R = R + 1;
    if (R != 0 && In(t.l, R)) R = R - 1;
  } else {
    if (In(t.u, Q))
      Q = Q - 3;
    else if (!In(H, Q))
      return 0;
    if (R != 0 && In(H, Q)) {
      if (P != 0 && In(t.j, P)) Q = Q + 1;
      if (P != 0 && In(t.l, P) && In(t.k, P)) {
        P = P == 91 ? 248 : P + 1;
        Q = Q + 1;
      }
      if (P != 0 && In(t.k, P)) {
        P = P + 3;
        Q = Q + 1;
      }
      if (R != 0 && In(t.m, R)) R = R + 1;
      if (R != 0 && In(t.l, R)) R = R - 1;
    } else if (R != 0 && In(t.j, R) && !In(t.m, R) && !In(H, Q)) {
      Q = Q + 3;
      R = R == 93 ? 248 : R - 1;
      P = 0;
    } else if (P != 0 && In(t.j, P) && (In(t.j, R) || In(t.l, R))) {
      Q = Q == 90 ? 248 : Q + 2;
      P = 0;
    } else if (R != 0 && In(H, Q) && In(H, R)) {
    } else if (R != 0 && In(t.k, R)) {
      if (!In(H, Q)) {
        Q = Q + 3;
        R = R + 1;
      }
    } else if (R != 0 && In(H, R)) {
      Q = Q + 3;
      R = R + 1;
    } else if (R == 29) {
      Q = Q + 3;
      R = 33;
    }
  }
  P = Byte(P);
  Q = Byte(Q);
  R = Byte(R);
  return result;
}
