#include "convert/legacy/cpshaping.h"

#include <string>
#include <vector>

#include "convert/convbytes.h"
#include "convert/convcall.h"
#include "convert/findcharindex.h"
#include "convert/glyphtablesource.h"
#include "convert/codetable.h"
#include "convert/legacy/legacyentry.h"
#include "convert/runtimetables.h"

namespace conv {

namespace {

using convtables::ShapeOnlyStorage;
using convtables::Storage;
using glyph::GlyphForm;

// The code page's own bytes that these rules name.
constexpr unsigned char kRlm = 0xFE, kFatha = 0xF3;

const Code1Tables& Cp() { return Tables1(); }

std::string Byte(int b) { return b > 0 && b < 256 ? std::string(1, static_cast<char>(b)) : std::string(); }

// Form 0 final, 1 medial, 2 initial of a letter of the code page: code 1's
// forms for the letters that join both sides; a letter that joins only the
// one before it is final (also "medial") after a joining letter, isolated
// before one.
std::string FormOf(unsigned char b, int form) {
  const Code1Tables& t = Cp();
  const int dual = FindListIndex(t.fourFormList, b);
  if (dual >= 0) return t.fourForms[static_cast<std::size_t>(3 * dual + form)];
  const int alef = FindListIndex(t.alefList, b);
  if (form == 2 || alef < 0) return Byte(t.main[b]);
  return Byte(ConvParallelEntry(t.finalAlefs, alef));
}

// The letters whose glyph the neighbours choose. The four-form list holds
// those whose storage glyph depends on the letter before them, then the
// letters of one connecting glyph that the two-form list leaves to it, and
// is completed with letters that have one glyph in every form. The
// two-form list holds letters whose glyph depends only on the letter after
// them, with their connecting glyph.
struct FormLists {
  std::string four;
  std::vector<std::string> fourForms;  // final, medial, initial
  std::string two, connecting;
};

FormLists Forms(std::size_t four, std::size_t two) {
  // alefs, teh marbuta, ain, ghain, heh, yeh, alef maksura, kaf, yeh with hamza
  static const std::string before = "\xC2\xC3\xC5\xC7\xC9\xDA\xDB\xE5\xED\xEC\xDF\xC6";
  // beh, peh, teh, theh, jeem, tcheh, hah, khah, seen, sheen, sad, dad,
  // feh, qaf, keheh, gaf, lam, meem, noon
  static const std::string connecting = "\xC8\x81\xCA\xCB\xCC\x8D\xCD\xCE\xD3\xD4\xD5\xD6\xDD\xDE\x98\x90\xE1\xE3\xE4";
  // tah, zah, dal, thal, reh, zain, jeh, waw, waw with hamza
  static const std::string oneGlyph = "\xD8\xD9\xCF\xD0\xD1\xD2\x8E\xE6\xC4";
  FormLists f;
  auto addFour = [&f](char b) {
    f.four += b;
    for (int form = 0; form < 3; ++form) f.fourForms.push_back(FormOf(static_cast<unsigned char>(b), form));
  };
  for (const char b : before) addFour(b);
  const std::size_t split = connecting.size() - two;
  for (std::size_t i = 0; i < connecting.size(); ++i) {
    if (i < split) {
      addFour(connecting[i]);
    } else {
      f.two += connecting[i];
      f.connecting += FormOf(static_cast<unsigned char>(connecting[i]), 1);
    }
  }
  for (std::size_t i = 0; f.four.size() < four; ++i) addFour(oneGlyph[i]);
  return f;
}

struct Lists {
  // Codes 84 and 86: code 1's sets without alef maksura in JB (it ends
  // words) and without alef with madda and alef with hamza below in JA (they
  // begin words, and after lam the ligature takes them).
  std::string jb, ja;
  // Code 80: code 1's sets with the joiner and the code page's Urdu letters
  // (JA without the two alefs, as above); JB is completed with two Latin
  // letters of the code page, which never stand before an Arabic letter.
  std::string jb80, ja80;
  // The letters of one connecting glyph (after which a letter joins), as
  // the rules on P1 test them.
  std::string connecting21 = "\x81\x8D\x90\x98\xC8\xCA\xCB\xCC\xCD\xCE\xD3\xD4\xD5\xD6\xDD\xDE\xDF\xE1\xE3\xE4\xE5";
  // Lam's partners: alef, alef with madda, with hamza above, with hamza below.
  std::string partners = "\xC7\xC2\xC3\xC5";
  std::string ligaturePlain, ligatureJoined;  // codes 80, 86
  std::string partnerMarks;                   // code 84: the mark on the lam-alef
  FormLists forms84 = Forms(27, 7);
  FormLists forms86 = Forms(27, 12);  // also code 80
  // Code 84: teh marbuta and alef maksura take their final glyph after a
  // letter of one connecting glyph; the letters with a final glyph of their
  // own take it after the joining bytes JB leaves out.
  std::string finals2 = "\xC9\xEC", finals6 = "\xC7\xC2\xC3\xC5\xC9\xEC";
  std::string after6 = "\xEC\x9E\x8A\x9F\xAA\xC0";
  // Code 84: signs of the code page that storage text has no glyph for,
  // written as two ASCII characters (Œ œ ™ „ — ±).
  std::string split84 = "\x8C\x9C\x99\x84\x97\xB1", splitFirst84 = "OoT,-+", splitSecond84 = "EeM,--";
  ConvMainTable main84 = Cp().main;
  // Code 80: heh and yeh at the end of a word after a connecting letter;
  // a fatha on a letter that ends a word is the tanween.
  std::string finals80 = "\xE5\xED", wordEnds80 = "\xC7\xEC\xC2\xC5\xC9\xC1";

  Lists() {
    const Code1Tables& t = Cp();
    for (const char b : t.joinBefore) {
      if (b != '\xEC') jb += b;
    }
    for (const char b : t.joinAfter) {
      if (b != '\xC2' && b != '\xC5') ja += b;
    }
    jb80 = t.joinBefore + "\x9E\x8A\x9F\xAA\xC0\xE0\xE2";
    ja80 = ja + "\x9E\x8A\x9F\xAA\xC0\x8F\x9A\xFF";
    for (const char32_t alef : {U'\u0627', U'\u0622', U'\u0623', U'\u0625'}) {
      // The lam-alef glyph; with madda and hamza, the ligatures conversion
      // otherwise never writes.
      const bool plain = alef == U'\u0627';
      ligaturePlain +=
          Byte(plain ? Storage(U'\u0644', GlyphForm::Isol, alef) : ShapeOnlyStorage(U'\u0644', GlyphForm::Isol, alef));
      ligatureJoined +=
          Byte(plain ? Storage(U'\u0644', GlyphForm::Fina, alef) : ShapeOnlyStorage(U'\u0644', GlyphForm::Fina, alef));
    }
    partnerMarks = std::string(1, '\0');
    for (const char32_t mark : {U'\u0653', U'\u0654', U'\u0655'}) partnerMarks += Byte(Storage(mark, GlyphForm::None));
    for (std::size_t i = 0; i < split84.size(); ++i) {
      main84[static_cast<unsigned char>(split84[i])] = static_cast<unsigned char>(splitFirst84[i]);
    }
  }
};

const Lists& L() {
  static const Lists l;
  return l;
}

int Put(std::string& out, std::string_view glyphs, int result = 1) {
  out += glyphs;
  return result;
}

// The last steps of every routine here: the four-form list, the two-form
// list (joined after) and the main table.
int Shape(const FormLists& f, const ConvMainTable& main, unsigned char c, bool after, bool before, std::string& out) {
  const int four = FindListIndex(f.four, c);
  if (four >= 0 && (after || before)) {
    const int form = after ? (before ? 1 : 2) : 0;
    return Put(out, f.fourForms[static_cast<std::size_t>(3 * four + form)]);
  }
  const int two = FindListIndex(f.two, c);
  if (two >= 0 && after) return Put(out, Byte(ConvParallelEntry(f.connecting, two)));
  return Put(out, Byte(main[c]));
}

bool LineEnd(unsigned char c, unsigned char n1, std::string& out) {
  if (c != '\r' || n1 == '\n') return false;
  out += "\r\n";
  return true;
}

// Lam and an alef: the index of the alef in the partner list, -1 otherwise.
int LamPartner(const ConvSite& s) { return s.C() == Cp().lam ? FindListIndex(L().partners, s.N(1)) : -1; }

int Code84(ConvCall& call) {
  const Lists& l = L();
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), p1 = s.P(1);
  std::string& out = call.out;
  if (c == kRlm) return 1;
  const bool after = ConvJoinsPastMarks(l.ja, Cp().transparent, [&](int k) { return s.N(k); });
  const bool before = ConvJoinsPastMarks(l.jb, Cp().transparent, [&](int k) { return s.P(k); });
  if (LineEnd(c, s.N(1), out)) return 1;
  int k = FindListIndex(l.finals2, c);
  if (k >= 0 && ConvInList(l.connecting21, p1)) return Put(out, FormOf(c, 0));
  k = FindListIndex(l.finals6, c);
  if (k >= 0 && ConvInList(l.after6, p1)) return Put(out, FormOf(c, 0));
  k = FindListIndex(l.split84, c);
  if (k >= 0) {
    // The signs have one first character whether or not a letter joins them.
    ConvPut(out, ConvInList(l.jb, p1) ? ConvParallelEntry(l.splitFirst84, k) : l.main84[c]);
    return Put(out, Byte(ConvParallelEntry(l.splitSecond84, k)));
  }
  k = LamPartner(s);
  if (k >= 0) {
    // Storage text has one lam-alef glyph, joined or not; the alef's mark
    // follows it.
    ConvPut(out, ConvParallelEntry(ConvInList(l.jb, p1) ? l.ligatureJoined : l.ligaturePlain, 0));
    return Put(out, Byte(ConvParallelEntry(l.partnerMarks, k)), 2);
  }
  return Shape(l.forms84, l.main84, c, after, before, out);
}

// The lam-alef of codes 80 and 86: its joined glyph after a joining byte.
int Ligature(const ConvSite& s, std::string_view jb, std::string& out) {
  const int k = LamPartner(s);
  if (k < 0) return 0;
  const Lists& l = L();
  return Put(out, Byte(ConvParallelEntry(ConvInList(jb, s.P(1)) ? l.ligatureJoined : l.ligaturePlain, k)), 2);
}

int Code86(ConvCall& call) {
  const Lists& l = L();
  const ConvSite& s = call.site;
  const unsigned char c = s.C();
  if (c == kRlm) return 1;
  const bool after = ConvJoinsPastMarks(l.ja, Cp().transparent, [&](int k) { return s.N(k); });
  const bool before = ConvJoinsPastMarks(l.jb, Cp().transparent, [&](int k) { return s.P(k); });
  if (LineEnd(c, s.N(1), call.out)) return 1;
  if (const int r = Ligature(s, l.jb, call.out)) return r;
  return Shape(l.forms86, Cp().main, c, after, before, call.out);
}

int Code80(ConvCall& call) {
  const Lists& l = L();
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), p1 = s.P(1), n1 = s.N(1);
  std::string& out = call.out;
  if (c == kRlm) return 1;
  if (ConvInList(l.finals80, c) && ConvInList(l.connecting21, p1) && !ConvInList(l.ja80, n1)) {
    return Put(out, FormOf(c, 0));
  }
  if (LineEnd(c, n1, out)) return 1;
  if (c == kFatha && ConvInList(l.wordEnds80, p1)) return Put(out, Byte(Storage(U'\u064B', GlyphForm::None)));
  if (const int r = Ligature(s, l.jb80, out)) return r;
  const bool after = ConvJoinsPastMarks(l.ja80, Cp().transparent, [&](int k) { return s.N(k); });
  const bool before = ConvJoinsPastMarks(l.jb80, Cp().transparent, [&](int k) { return s.P(k); });
  return Shape(l.forms86, Cp().main, c, after, before, out);
}

}  // namespace

void RegisterCpShaping(CodeTable& table) {
  static constexpr LegacyEntry kEntries[] = {{80, Code80}, {84, Code84}, {86, Code86}};
  RegisterEntries(table, kEntries);
}

}  // namespace conv
