/*
 * Turns letter text into print-face glyph codes one step at a time. For each step the shared frame
 * supplies a seven-byte window, and a short-lived step object tries its rules in a fixed order;
 * the first rule to return a non-zero count has written the output, and that count is the input
 * consumed. Some ligatures are recognised only after their first letters have been written, so a
 * rule may also set a back-up: the number of earlier output bytes that its own output replaces.
 * The joining flag and the number mode outlive a step in the shared state.
 */
#include "convert/lettertext/code48.h"

#include "convert/lettertext/code48tables.h"
#include "convert/convbytes.h"
#include "convert/findcharindex.h"
#include "convert/lettertext/letterfaces.h"
#include "convert/lettertext/lettertables.h"

namespace conv {

namespace {

// One object serves one step and is then dropped, so whatever a later step needs must go into
// shared_ or be readable from the window. A rule that returns 0 must leave the output and backup_
// untouched, because the rules after it run on the same object.
class Step48 : LetterStep {
 public:
  Step48(const LetterContext& ctx, std::string& out, int& backup, SharedState& shared)
      : LetterStep(ctx, out, backup, shared), t_(Tables48()) {}

  // Rules 2 to 26 in their order (docs/converters.md); the constructor
  // did rule 1, moving the history byte on.
  int Run() {
    // '(' is consumed without output. The order below matters where two rules accept the same
    // byte: kasratan is also in singleMarks, so IqlabKasratan has to run before SingleMark or the
    // teh marbuta case would never be reached. MapPlain48 accepts whatever is left and returns 1,
    // so a step cannot stall.
    if (x_.c == '(') return 1;
    if (int n = CarriedMark()) return n;
    if (int n = WordLigature()) return n;
    if (int n = LamBeforeLetter()) return n;
    if (int n = LamLigature()) return n;
    if (int n = MarkSlot()) return n;
    if (int n = MarkAfterLam()) return n;
    if (int n = IqlabKasratan()) return n;
    if (int n = Number()) return n;
    if (int n = YehBarree()) return n;
    if (int n = PlainLetter()) return n;
    if (int n = FaceTenLetter()) return n;
    if (int n = Keheh()) return n;
    if (int n = Family()) return n;
    if (int n = TwoForm()) return n;
    if (int n = SingleMark()) return n;
    return MapPlain48(x_.c, x_.n1, x_.n2, x_.n3, out_, shared_);
  }

 private:
  static int More(unsigned char b) { return MarkIndex48(b) >= 0 ? 1 : 0; }
  bool IsMark(unsigned char b) const { return MarkIndex48(b) >= 0; }
  bool Joins(unsigned char b) const { return ConvInList(t_.joiners, b); }
  void Marks(unsigned char first, unsigned char second) {
    ComposeMarks48(MarkIndex48(first), MarkIndex48(second), out_);
  }

  // Rule 3: a tanween on a kashida.
  int CarriedMark() {
    if (x_.c != t_.kashida || x_.n1 != t_.carriedMark) return 0;
    Put('@');
    Put(t_.carriedGlyph);
    return 2;
  }

  // Rule 4: lam, lam, superscript alef, final heh (the mark 2 or 14 may
  // stand between the lams) become the word ligature.
  int WordLigature() {
    if (x_.c != t_.lam || x_.n1 != t_.superscriptAlef || x_.n2 != t_.hehFinal) return 0;
    const int between = FindListIndex(t_.ligatureMarks, x_.p1);
    // The current byte is the second lam. The first one stands directly before it, with between at
    // -1, or one byte further back with a damma (0) or a madda (1) in the middle.
    if (x_.p1 != t_.lam && !(x_.p2 == t_.lam && between >= 0)) return 0;
    // The flag describes the join into the current lam, but the ligature replaces the first lam
    // too. Its form therefore depends on what stood before that first lam: p2 when the lams touch,
    // the history byte when a mark separates them.
    if ((x_.p2 == t_.lam && !Joins(history_)) || (!Joins(x_.p2) && !IsMark(x_.p2)) || x_.p2 == 'm') {
      shared_.joiningLetters = 0;
      joined_ = false;
    }
    Put(ByFlag(t_.wordLigature));
    Marks(between >= 0 ? x_.p1 : 0, x_.n3);
    // The first lam accounts for one output byte. A damma adds one more, a madda two, since
    // SingleMark puts a filler before it. With a madda, between is 1 and the back-up 1 + 2 = 3.
    backup_ = between < 0 ? 1 : between + 2;
    return 3 + More(x_.n3);
  }

  // Rules 5 and 6: a marked lam before '"' and a final heh, or the marked
  // lam's final meem before 'a'.
  int LamBeforeLetter() {
    if (x_.p2 != t_.lam || !ConvInList(t_.oneGlyphMarks, x_.p1)) return 0;
    unsigned char last = 0;
    if (x_.c == '"' && x_.n1 == t_.hehFinal) last = t_.hehFinalGlyph;
    if (x_.c == t_.meemFree && x_.n1 == 'a') last = t_.meemFinalGlyph;
    if (last == 0) return 0;
    // The lam lies two bytes back, so the current joining flag says nothing about its own
    // left-hand neighbour; the form is worked out from the bytes before it instead.
    Put(ByLookBehind(t_.lamForms, t_.joiners, t_.transparent));
    // oneGlyphMarks is filled from markList, so the index cannot be -1 here and needs no check
    // before the cast.
    Put(t_.markGlyphs[static_cast<std::size_t>(MarkIndex48(x_.p1))]);
    Put(last);
    // Takes back the lam and its mark, one byte each. This is why only oneGlyphMarks are accepted
    // above: a mark that had written two bytes would leave the lam's glyph behind.
    backup_ = 2;
    return 2;
  }

  // Rules 7 to 9: lam with an alef, a mark between or not.
  int LamLigature() {
    if (x_.c != t_.lam) return 0;
    const bool marked = IsMark(x_.n1);
    // A mark on the lam shifts the alef and the mark behind it one place to the right in the
    // window.
    const unsigned char alef = marked ? x_.n2 : x_.n1;
    const unsigned char after = marked ? x_.n3 : x_.n2;
    const int f = FindListIndex(t_.followers, alef);
    if (f >= 0) {
      Put(ByFlag(t_.followerLigatures[static_cast<std::size_t>(f)]));
      Marks(marked ? x_.n1 : 0, after);
      if (f == 0) Put(t_.firstFollowerTail);
      // Lam, fatha, alef with hamza, damma gives 3 + 1 = 4 bytes consumed. Without either mark the
      // count is 2.
      return (marked ? 3 : 2) + More(after);
    }
    // A plain alef is taken here only when the lam carries a mark; the unmarked pair returns 0 and
    // goes on to the later rules.
    if (marked && alef == t_.alefFinal) {
      Put(ByFlag(t_.lamAlef));
      Marks(x_.n1, after);
      return 3 + More(after);
    }
    return 0;
  }

  // Rule 10: yeh with hamza and the mark it carries; the byte after it is
  // its mark slot, whatever it holds.
  int MarkSlot() {
    if (x_.c != t_.d3) return 0;
    Put(ByFlag(t_.d3Forms));
    Marks(x_.n1, x_.n2);
    return 2 + More(x_.n2);
  }

  // Rule 11: a mark after lam before a final noon and 'm'.
  int MarkAfterLam() {
    if (x_.p1 != t_.lam || !ConvInList(t_.oneGlyphMarks, x_.c) || x_.n1 != t_.noonFree || x_.n2 != 'm') return 0;
    Put(ByFlag(t_.lamForms));
    Put(t_.markGlyphs[static_cast<std::size_t>(MarkIndex48(x_.c))]);
    Put(t_.noonFinalGlyph);
    // Only the lam's glyph is taken back, because the mark is the current byte and has not been
    // written yet. The count of 2 covers the mark and the noon; the 'm' stays for the next step.
    backup_ = 1;
    return 2;
  }

  // Rule 12: kasratan on a teh marbuta.
  int IqlabKasratan() {
    if (x_.c != t_.kasratan || !ConvInList(t_.tehMarbutas, x_.p1)) return 0;
    Put(t_.iqlabKasratan[0]);
    Put(t_.iqlabKasratan[1]);
    return 1;
  }

  // Rules 13 and 14: ')' opens the numbered ayah sign in face 10; its
  // digits (up to three) become one number object.
  int Number() {
    if (x_.c == ')') {
      SelectFace(out_, 10);
      // Face 10 is left open here on purpose of the digits that follow: the number object ends
      // with the change back to face 9, and CloseNumber does it when no digit came.
      Put(Face10(F10::AyahEnd));
      shared_.letterNumberMode = 1;
      return 1;
    }
    if (!shared_.letterNumberMode || !IsDigit(x_.c)) return 0;
    shared_.letterNumberMode = 0;
    // Picks the parameter row, so it has to be 1 to 3. For ")12" the count is 2, row 1 supplies
    // {12, 3}, and the glyphs are Digit0 + 1 and Digit0 + 2.
    const int count = DigitCount();
    static constexpr unsigned char kParameters[3][2] = {{178, 2}, {12, 3}, {100, 3}};
    out_ += "\\PP\\LM";
    out_.push_back(static_cast<char>(kParameters[count - 1][0]));
    out_.push_back(static_cast<char>(kParameters[count - 1][1]));
    // These zero bytes are part of the object, so the output has to be handled by its length and
    // not as a C string.
    out_.append(2, '\0');
    const unsigned char digits[3] = {x_.c, x_.n1, x_.n2};
    for (int i = 0; i < count; ++i) Put(Face10(F10::Digit0, digits[i] - '0'));
    out_ += "\\PP\\FA9@";
    return count;
  }

  // Rule 15: '2' before a final yeh asks for yeh barree.
  int YehBarree() {
    if (x_.c != t_.d2 || x_.p1 != '2') return 0;
    PutRun(out_, 10, {Face10(joined_ ? F10::YehBarreeJoined : F10::YehBarree)});
    // Removes the glyph that the '2' wrote in its own step, when it was not yet known to be a
    // request.
    backup_ = 1;
    return 1;
  }

  // Rule 16: the letters with fixed face-9 output.
  int PlainLetter() {
    const unsigned char k = KashidaGlyph();
    switch (x_.c) {
      case 'a':
        Put(t_.zwnj);
        return 1;
      case 'd':
        Put('.');
        return 1;
      case 'o':
        Put(t_.comma);
        return 1;
      case 'h':
      case 'i':
      case 'm':
      case 'n':
      case 'q':
      case 'x':
        Put(MarkLetterGlyph(x_.c));
        return 1;
      case '*':
        Put('#');
        return 1;
      case '#':
        Put(k);
        Put(k);
        return 1;
      case 'y':
        Put(k);
        Put(MarkLetterGlyph('y'));
        return 1;
      case 'f':
        Put(ByFlag(t_.fehForms));
        Put(k);
        return 1;
      case 'z':
        // In joined text the hamza sits on a kashida. A second one follows only if the next byte
        // is a free meem, noon or yeh, so that the line reaches that letter.
        if (joined_) Put(k);
        Put(t_.hamza);
        if (joined_ && ConvInList(t_.hamzaFollowers, x_.n1)) Put(k);
        return 1;
      default:
        break;
    }
    if (x_.c != t_.hehIsol) return 0;
    // The ';' asks for the initial form and is consumed with the heh, also when a mark stands
    // between them.
    if (x_.n1 == ';') {
      Put(t_.hehInitGlyph);
      return 2;
    }
    if (IsMark(x_.n1) && x_.n2 == ';') {
      Put(t_.hehInitGlyph);
      Put(t_.markGlyphs[static_cast<std::size_t>(MarkIndex48(x_.n1))]);
      return 3;
    }
    return 0;
  }
  static unsigned char KashidaGlyph() { return LetterText().face9[Tables48().kashida]; }

  // Rule 17: the letters always drawn in face 10.
  int FaceTenLetter() {
    const unsigned char k = KashidaGlyph();
    // Each run returns to face 9 at its end, so the Put calls after it write face-9 bytes.
    auto run = [&](F10 g, int plus = 0) { PutRun(out_, 10, {Face10(g, plus)}); };
    switch (x_.c) {
      case '.':
        run(F10::SignDot);
        Put(k);
        return 1;
      case '>':
        run(F10::SignGreater);
        Put(k);
        Put(k);
        return 1;
      case '^':
        run(F10::SignCaret);
        Put(k);
        return 1;
      case '`':
        run(F10::SignBacktick);
        Put(' ');
        return 1;
      case '[':
        run(F10::ParenOpen);
        Put(joined_ ? k : '@');
        return 1;
      case ']':
        run(F10::ParenClose);
        Put(joined_ ? k : '@');
        return 1;
      case 'u': {
        // A '1' or '2' is a request for the letter behind it, so the look-ahead skips it.
        const unsigned char next = x_.n1 == '1' || x_.n1 == '2' ? x_.n2 : x_.n1;
        const bool joins = joined_ && ConvInList(LetterText().followers, next);
        // The two conditions select one of four neighbouring glyphs: a joining waw after a damma
        // is SmallWaw + 2 + 1 = SmallWaw + 3.
        run(F10::SmallWaw, (joins ? 2 : 0) + (x_.p1 == t_.damma ? 1 : 0));
        return 1;
      }
      case 'w':
        run(F10::SmallHighWaw, ConvInList(LetterText().followers, x_.n1) ? 1 : 0);
        return 1;
      default:
        break;
    }
    static constexpr std::string_view kSigns = "bcejklprstv$?&@!\\<";
    if (!ConvInList(kSigns, x_.c)) return 0;
    PutRun(out_, 10, {SignGlyph(x_.c)});
    return 1;
  }

  // Rules 18 to 22: keheh after the prefixes, lam before keheh, keheh after
  // a letter that does not join.
  int Keheh() {
    const bool d1 = x_.c == t_.d1;
    if (d1 && x_.p1 == '1') {
      PutRun(out_, 10, {Face10(joined_ ? F10::KehehSwashJoined : F10::KehehSwash)});
      if (IsMark(x_.n1)) Marks(x_.n1, 0);
      backup_ = 1;
      return 1 + More(x_.n1);
    }
    if (x_.p1 == t_.d1 && x_.p2 == '2' && !Joins(history_)) {
      // The first letter byte after n1, looking past one mark: bytes of 0x80 and above are letters
      // here.
      const unsigned char high = x_.n2 >= 0x80 ? x_.n2 : x_.n3;
      if (x_.n1 == t_.d3 || (x_.n1 == t_.lam && ConvInList(t_.followers, high))) {
        PutRun(out_, 10, {Face10(F10::KehehLigatureStart), LetterText().face9[x_.c]});
        Marks(IsMark(x_.n2) ? x_.n2 : x_.n3, IsMark(x_.n2) ? x_.n3 : 0);
        // Both the '2' and the keheh were written by earlier steps, one byte each.
        backup_ = 2;
        // A mark between lam and its alef is taken in with them.
        const bool more = IsMark(x_.n3) || (x_.n1 == t_.lam && IsMark(x_.n2));
        return 3 + (more ? 1 : 0);
      }
    }
    if (d1 && x_.p1 == '2') {
      const bool marked = IsMark(x_.n1);
      // The position in d1Keys is added to the base glyph. A free meem is entry 3 and gives
      // KehehWith0 + 3. If the key is unknown nothing is written and the tests below still apply.
      const int key = FindListIndex(t_.d1Keys, marked ? x_.n2 : x_.n1);
      if (key >= 0) {
        const unsigned char after = marked ? x_.n3 : x_.n2;
        PutRun(out_, 10, {Face10(joined_ ? F10::KehehJoinedWith0 : F10::KehehWith0, key)});
        Marks(marked ? x_.n1 : 0, after);
        backup_ = 1;
        return (marked ? 3 : 2) + More(after);
      }
    }
    if (x_.c == t_.lam) {
      const bool marked = IsMark(x_.n1);
      const unsigned char a = marked ? x_.n2 : x_.n1, b = marked ? x_.n3 : x_.n2;
      if (a == t_.d1 || (a == '2' && b == t_.d1)) {
        Put(ByFlag(t_.lamForms));
        if (marked) Marks(x_.n1, 0);
        Put(KashidaGlyph());
        // Only the lam and its mark are consumed. The '2' and the keheh remain, so that their own
        // steps can still choose a keheh form.
        return 1 + (marked ? 1 : 0);
      }
    }
    if (d1 || (x_.c == '2' && x_.n1 == t_.d1)) {
      const bool after =
          ConvInList(t_.nonJoiners, x_.p1) || ((IsMark(x_.p1) || x_.p1 == 'a') && ConvInList(t_.nonJoiners, x_.p2));
      // Looks back past one mark or 'a'. When this branch writes '@' and then the glyph of a '2',
      // a back-up of 1 in the keheh's step removes the glyph and keeps the '@'.
      if (after) {
        Put('@');
        Put(LetterText().face9[x_.c]);
        return 1;
      }
    }
    return 0;
  }

  // Rule 23: '1' before a letter and its key letter (a mark may stand
  // between) asks for their ligature.
  int Family() {
    if (x_.p1 != '1') return 0;
    const bool marked = IsMark(x_.n1);
    const unsigned char key = marked ? x_.n2 : x_.n1;
    const unsigned char after = marked ? x_.n3 : x_.n2;
    const LigatureGlyph* lig = nullptr;
    if (x_.c == t_.lam) {
      // Lam's own: before jeem, hah or meem, or a mark and meem; unjoined.
      const bool own = marked ? key == t_.meem : ConvInList(t_.lamKeys, key);
      // Lam accepts fewer keys than the other letters and only while unjoined; with a mark
      // between, meem alone is left. Otherwise lig stays null and the rule declines.
      if (own && !joined_) lig = FindLigature(x_.c, key, false);
    } else if (x_.c == t_.meem && !marked && key == t_.jeem) {
      PutRun(out_, 10, {Face10(F10::MeemJeem)});
      Marks(0, after);
      backup_ = 1;
      return 2 + More(after);
    } else if (ConvInList(t_.familyKeys, key)) {
      lig = FindLigature(x_.c, key, joined_);
    }
    // Ligatures of another face are declined before anything is written, so the '1' keeps its
    // glyph and the letter goes to the later rules.
    if (lig == nullptr || lig->face != LetterFace::Ten) return 0;
    PutRun(out_, 10, {lig->glyph});
    Marks(marked ? x_.n1 : 0, after);
    backup_ = 1;
    return (marked ? 3 : 2) + More(after);
  }

  // Rule 24: waw before a damma.
  int TwoForm() {
    const int w = FindListIndex(t_.twoForm, x_.c);
    if (w < 0 || x_.n1 != t_.damma) return 0;
    // Two entries for each letter: a joined waw with hamza has w = 1 and reads entry 2 * 1 + 1 =
    // 3.
    Put(ConvParallelEntry(t_.twoForms, 2 * w + (joined_ ? 1 : 0)));
    Put(t_.dammaGlyph);
    return 2;
  }

  // Rule 25: marks written by themselves.
  int SingleMark() {
    if (ConvInList(t_.stackSecond, x_.c)) {
      // These marks belong in the second place of a stack, so a filler takes the first. The step
      // writes two bytes, which WordLigature counts in its back-up.
      Put(t_.filler);
      Put(LetterText().face9[x_.c]);
      return 1;
    }
    if (!ConvInList(t_.singleMarks, x_.c)) return 0;
    Put(LetterText().face9[x_.c]);
    return 1;
  }

  const Code48Tables& t_;
};

// After the last digit of a numbered sign face 9 comes back; a ')' whose
// digits never come must not leave the rest of the print text in face 10.
void CloseNumber(std::string& out, SharedState& shared) {
  if (!shared.letterNumberMode) return;
  SelectFace(out, 9);
  shared.letterNumberMode = 0;
}

// The closing hook is needed because this code can end a text with face 10 still selected.
const LetterCode kCode48{ConvChar48, true, false, "\\FA0@", CloseNumber};

}  // namespace

int MarkIndex48(unsigned char b) { return FindListIndex(Tables48().markList, b); }

void ComposeMarks48(int first, int second, std::string& out) {
  const Code48Tables& t = Tables48();
  auto put = [&](int m) {
    ConvPut(out, ConvParallelEntry(t.markGlyphs, m));
    ConvPut(out, ConvParallelEntry(t.markExtras, m));
  };
  // A second mark without a first still needs the first place filled. Two marks give up to four
  // bytes, as each may bring an extra glyph.
  if (first >= 0) {
    put(first);
  } else if (second >= 0) {
    ConvPut(out, t.filler);
  }
  if (second >= 0) put(second);
}

int ConvChar48(const LetterContext& ctx, std::string& out, int& backup, SharedState& shared) {
  return Step48(ctx, out, backup, shared).Run();
}

int MapPlain48(unsigned char c, unsigned char n1, unsigned char n2, unsigned char n3, std::string& out,
               const SharedState& shared) {
  const Code48Tables& t = Tables48();
  const bool joined = shared.joiningLetters != 0;
  // This byte is consumed without output.
  if (c == 0xB1) return 1;
  if (c == t.hamzaBelow) {
    ConvPut(out, t.filler);
    ConvPut(out, t.hamzaBelowGlyph);
    return 1;
  }
  if (c == t.hehInit || c == t.alefMaddaIsol) {
    const auto& two = c == t.hehInit ? t.hehInitGlyphs : t.alefMaddaGlyphs;
    ConvPut(out, two[0]);
    ConvPut(out, two[1]);
    return 1;
  }
  // A lam is followed by a break here, so it takes its isolated or final form instead of one that
  // reaches forward.
  if (c == t.lam && ConvInList(t.lamBreakers, n1)) {
    ConvPut(out, t.lamFreeForms[joined ? 1 : 0]);
    return 1;
  }
  // A result of 0 means that the byte has no context-dependent glyph and falls through to the
  // plain table.
  if (const unsigned char g = ThreeFormGlyph(c, n1, n2, n3, joined)) {
    ConvPut(out, g);
    return 1;
  }
  ConvPut(out, PlainFace9(c, joined));
  return 1;
}

int ConvString48(std::string_view source, std::string& destination, SharedState& shared) {
  return ConvertLetterString(source, destination, kCode48, shared);
}

ConvFileStatus ConvFile48(std::string_view input, std::string& output, const ConvFileArgs& args, SharedState& shared) {
  ConvertLetterFile(input, output, kCode48, shared, args.progress);
  return ConvFileStatus::Ok;
}

}  // namespace conv
