#include "foundation/kxfarsi.h"

#include "foundation/glyphkeyboard.h"
#include "foundation/glyphshaping.h"

namespace {

bool In(const std::string& list, int code) { return KxFarsi::FindChar(list, code) >= 0; }

// The entry of a parallel list at the index a code has in its partner; 0
// past the end, like the partner's terminator.
int At(const std::string& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size()
             ? static_cast<unsigned char>(list[static_cast<std::size_t>(index)])
             : 0;
}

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
  const glyph::StorageShapingLists& t = glyph::StorageShaping();
  if (Q >= 32) {
    // Keys past the key table type nothing and change nothing.
    if (Q > 126) {
      Nothing(P, Q, R);
      return 0;
    }
    // Layout 3 types the digits on the shifted row here too.
    Q = glyph::EditorKeyTable(keyboard_ == 3 ? 1 : 0)[static_cast<std::size_t>(Q - 32)];
  }
  if (Q == 8 || Q == 46) {
    if (R != 0 && In(t.d, R)) {
      const int j = FindChar(t.d, R);
      if (P == 0 || In(t.b, P) || In(t.d, P) || In(t.e, P)) R = At(t.e, j);
    }
    if (R != 0 && In(t.e, R) && P != 0 && In(t.c, P)) R = At(t.d, FindChar(t.e, R));
    Q = 0;
    return 0;
  }
  if (Q == 32) {
    if (P != 0 && In(t.a, P)) {
      P = At(t.b, FindChar(t.a, P));
      if (R != 0 && In(t.d, R)) R = At(t.e, FindChar(t.d, R));
      if (P == 252 && (O == 0 || !In(t.c, O))) P = 250;
    }
    return 0;
  }
  if (In(t.e, Q) && P != 0 && In(t.c, P)) Q = At(t.d, FindChar(t.e, Q));
  if (R != 0) {
    if (In(t.e, R) && In(t.c, Q))
      R = At(t.d, FindChar(t.e, R));
    else if (In(t.d, R) && !In(t.c, Q))
      R = At(t.e, FindChar(t.d, R));
  }
  if (P != 0 && (!IsFarsiLetter(Q) || Q == 132)) {
    if (P == 254 && (O == 0 || !In(t.c, O))) P = 250;
    if (In(t.a, P)) P = At(t.b, FindChar(t.a, P));
  }
  if (Q == 241 && (R == 130 || R == 131)) Q = 240;
  if (P == 241 && (Q == 130 || Q == 131)) Q = 240;
  if (mode2 && (R == 0 || R == 32) && In(t.c, Q)) Q = At(t.g, FindChar(t.c, Q));
  return 0;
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

int KxFarsi::ShapeTypedAlt(int O, int& P, int& Q, int& R) {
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

int KxFarsi::ShapeTypedAlt2(int O, int& P, int& Q, int& R) {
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
