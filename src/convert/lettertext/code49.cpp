/*
 * Turns letter text into print-face glyph codes by ordered rules on a seven-byte window, drawing
 * on faces 9, 10 and 11. Face 9 is the resting state: a rule that needs another face switches to
 * it and back within its own output. The first rule to return a non-zero count ends the step, and
 * a back-up tells how many earlier output bytes its result replaces, including whole face runs.
 * The start flag, the joining flag and the number mode are kept in the shared state between steps.
 */
#include "convert/lettertext/code49.h"

#include "convert/lettertext/code49tables.h"
#include "convert/convbytes.h"
#include "convert/findcharindex.h"
#include "convert/lettertext/letterfaces.h"
#include "convert/lettertext/lettertables.h"

namespace conv {

namespace {

// Lives for one step only. Rules that decline return 0 without output, so the next one starts from
// the same state.
class Step49 : LetterStep {
 public:
  Step49(const LetterContext& ctx, std::string& out, int& backup, SharedState& shared)
      : LetterStep(ctx, out, backup, shared), t_(Tables49()) {}

  // The first step of a conversion selects face 9 and takes nothing; then
  // rules 1 to 26 in their order (docs/converters.md), the constructor
  // having moved the history byte on.
  int Run() {
    // Returning 0 consumes nothing, so the same input byte has to be offered again; the cleared
    // flag then lets it reach the rules.
    if (shared_.letterFaceStart) {
      shared_.letterFaceStart = 0;
      SelectFace(out_, 9);
      return 0;
    }
    if (x_.c == '(') return 1;
    if (int n = Number()) return n;
    if (int n = PlacedMark()) return n;
    if (int n = SeatAfterKeheh()) return n;
    if (int n = WordLigature()) return n;
    if (int n = YehBarree()) return n;
    if (int n = LamBeforeLetter()) return n;
    if (int n = FixedLetter()) return n;
    if (int n = ListLetter()) return n;
    if (x_.c == t_.hehIsol && x_.n1 == ';') {  // rule 15
      Put(t_.hehInitGlyph);
      Run10({Face10(F10::HehLoop)});
      return 2;
    }
    if (int n = LamAndFinal()) return n;
    if (int n = MarkedLetter()) return n;
    if (int n = LamLigaturePart()) return n;
    if (int n = KehehAfterTwo()) return n;
    // KeyFamilies49 can leave a back-up here that must not take effect at once. It is moved to
    // backup_ only after both family parts and KehehAfterOne have declined, and then applies to
    // whichever rule below writes the output, as none of them sets a back-up itself.
    int pending = 0;
    if (int n = KeyFamilies49(FamilyPart::First, x_, out_, backup_, pending, joined_)) return n;
    if (int n = KehehAfterOne()) return n;
    if (int n = KeyFamilies49(FamilyPart::Second, x_, out_, backup_, pending, joined_)) return n;
    backup_ = pending;
    if (int n = SeatedLetter()) return n;
    if (int n = SingleMark()) return n;
    return ConvCharPlain49(x_.p1, x_.c, x_.n1, x_.n2, x_.n3, out_, shared_);
  }

 private:
  bool IsMark(unsigned char b) const { return ConvInList(t_.marks, b); }
  bool Joins(unsigned char b) const { return ConvInList(t_.joiners, b); }
  void Run10(std::initializer_list<unsigned char> glyphs) { PutRun(out_, 10, glyphs); }
  // A glyph a run holds only when `when` (0 is no glyph).
  static unsigned char If(bool when, unsigned char glyph) { return when ? glyph : 0; }

  // Rules 2 and 3: ')' draws the ayah sign; the digits after it (up to
  // three, last digit first) become the number ornament of face 11.
  int Number() {
    if (x_.c == ')') {
      // The run closes itself, so face 9 is already back if no digit follows, and no closing hook
      // is needed.
      Run10({Face10(F10::AyahEnd)});
      shared_.letterNumberMode = 1;
      return 1;
    }
    if (!shared_.letterNumberMode || !IsDigit(x_.c)) return 0;
    shared_.letterNumberMode = 0;
    const int count = DigitCount();
    static constexpr F11 kBases[3][3] = {{F11::One0, F11::One0, F11::One0},
                                         {F11::Two0, F11::TwoFirst0, F11::TwoFirst0},
                                         {F11::Three0, F11::ThreeMiddle0, F11::ThreeFirst0}};
    const unsigned char digits[3] = {x_.c, x_.n1, x_.n2};
    SelectFace(out_, 11);
    // Walks from the last digit to the first. For "123" it writes Three0 + 3, ThreeMiddle0 + 2 and
    // ThreeFirst0 + 1. The rows for shorter numbers are padded with entries that are not reached.
    for (int i = count - 1, place = 0; i >= 0; --i, ++place) {
      Put(Face11(kBases[count - 1][place], digits[i] - '0'));
    }
    SelectFace(out_, 9);
    out_.push_back(' ');
    return count;
  }

  // Rules 4 to 7: a mark placed by the letter before it.
  int PlacedMark() {
    const unsigned char m = x_.c, before = x_.p1;
    if (m == t_.shadda && ConvInList(t_.lamAlefs, before)) {
      Run10({Face10(F10::ShaddaLamAlef)});
      return 1;
    }
    const int tanween = FindListIndex(t_.tanweens, m);
    if (tanween >= 0 && ConvInList(t_.tanweenEnds, before)) {
      const unsigned char glyph = Face10(tanween < 2 ? F10::FathatanStaggered : F10::DammatanStaggered);
      // The list pairs its entries: indexes 0 and 1 are fathatan, the later ones dammatan, and an
      // odd index means that a shadda comes with it.
      const bool shadda = tanween % 2 == 1;
      if (shadda && ConvInList(t_.hamzaLetters, before)) {
        Run10({glyph, Face10(F10::ShaddaOverTanween)});
      } else {
        Run10({glyph});
        if (shadda) Put(ConvInList(t_.tanweenTails, before) ? t_.shaddaGlyph : face9::kShaddaRaised);
      }
      return 1;
    }
    // The tanween test above stands before this check, so a tanween at one of its end letters is
    // placed without having to be in markList.
    if (!ConvInList(t_.markList, m)) return 0;
    if (ConvInList(t_.tallLetters, before)) {
      // Stays 0, which is no glyph, unless the mark is a fatha or a damma. The fatha's run
      // therefore holds two glyphs, a length that WordLigature relies on.
      unsigned char extra = 0;
      if (m == t_.fatha) extra = Face10(F10::StemKashida);
      if (m == t_.damma) extra = Face10(before == t_.lam ? F10::StemDammaLam : F10::StemDamma);
      Run10({StemMark49(m), extra});
      return 1;
    }
    if (ConvInList(t_.hamzaLetters, before)) {
      // A tanween on these letters has a glyph of its own, chosen by its index; other marks use
      // the common hamza placement.
      const bool variant = tanween >= 0 && (ConvInList(t_.hamzaCarriers, before) || before == KeyD());
      if (!variant) {
        Run10({HamzaMark49(m)});
      } else {
        Run10({Face10(F10::HamzaTanween0, tanween), If(tanween % 2 == 1, Face10(F10::HamzaShadda))});
      }
      return 1;
    }
    return 0;
  }
  static unsigned char KeyD() { return letters::In(letters::kKhah, letters::kConn); }

  // Rule 8: a mark after '2' and keheh, before yeh with hamza or lam and
  // an alef: the kaf-lam-alef ligature in face 11 and the marks in face 10.
  int SeatAfterKeheh() {
    if (!IsMark(x_.c) || x_.p1 != t_.keheh || x_.p2 != '2' || Joins(history_)) return 0;
    // A byte below 0x80 at n2 is looked past, so the alef may be one place further on.
    const unsigned char seat = x_.n2 < 0x80 ? x_.n3 : x_.n2;
    if (x_.n1 != t_.yehHamza && !(x_.n1 == t_.lam && ConvInList(t_.alefs, seat))) return 0;
    SelectFace(out_, 11);
    // Face 11 is not closed here because the run below switches to face 10 directly and ends in
    // face 9.
    Put(Face11(F11::KehehLigatureStart));
    const bool meem = x_.n3 == 'm';
    Run10({StemMark49(x_.c), If(IsMark(x_.n2), StemMark49(x_.n2)), If(meem, Face10(F10::SmallHighMeem))});
    backup_ = 1;
    return meem ? 4 : 3;
  }

  // Rule 9: lam, lam, superscript alef, final heh; a kasra or a fatha may
  // stand between the lams, written earlier as a run of one or two glyphs.
  int WordLigature() {
    if (x_.c != t_.lam || x_.n1 != t_.superscriptAlef || x_.n2 != t_.hehFinal) return 0;
    const bool direct = x_.p1 == t_.lam;
    const bool withKasra = x_.p2 == t_.lam && x_.p1 == t_.kasra;
    const bool withFatha = x_.p2 == t_.lam && x_.p1 == t_.fatha;
    if (!direct && !withKasra && !withFatha) return 0;
    // The ligature also replaces the first lam, so its form must follow the byte before that lam
    // and not the join between the two. With a mark between them that byte is the history byte.
    if ((x_.p2 == t_.lam && !Joins(history_)) || (!Joins(x_.p2) && x_.p2 >= 24) || x_.p2 == 'm') {
      shared_.joiningLetters = 0;
      joined_ = false;
    }
    if (withFatha) {
      Put(t_.wordLigature[0]);
      Run10({Face10(F10::FathaOverWord), Face10(F10::WordStroke)});
      // The fatha was written as "\FA10@" (6 bytes), two glyphs and "\FA9@" (5), which makes 13,
      // and the first lam adds 1. The kasra's run has one glyph, hence 13 below. A change in the
      // length of either run must be repeated in these numbers.
      backup_ = 14;
      return 3;
    }
    Put(ByFlag(t_.wordLigature));
    if (withKasra) Run10({Face10(F10::KasraUnderWord)});
    backup_ = withKasra ? 13 : 1;
    return 3;
  }

  // Rule 10: '2' before a final yeh asks for yeh barree (face 11).
  int YehBarree() {
    if (x_.c != t_.yehFinal || x_.p1 != '2') return 0;
    PutRun(out_, 11, {Face11(joined_ ? F11::YehBarreeJoined : F11::YehBarree)});
    // Replaces the glyph of the '2'. The mark after the yeh is handled here too, because the step
    // consumes it.
    backup_ = 1;
    if (!IsMark(x_.n1)) return 1;
    const int split = FindListIndex(t_.splitTanweens, x_.n1);
    if (split >= 0) {
      for (const unsigned char g : t_.splitTanweenGlyphs[static_cast<std::size_t>(split)]) Put(g);
    } else {
      Put(t_.face9[x_.n1]);
    }
    return 2;
  }

  // Rules 11 and 12: a lam with a hamza or madda mark before '"' and a final
  // heh, or its final noon before 'a'.
  int LamBeforeLetter() {
    if (x_.p2 != t_.lam || !ConvInList(t_.lamMarks, x_.p1)) return 0;
    if (x_.c == '"' && x_.n1 == t_.hehFinal) {
      Put(ByLookBehind(t_.lamForms, t_.joiners, t_.transparent));
      Run10({StemMark49(x_.p1)});
      Put(t_.hehFinalGlyph);
    } else if (x_.c == t_.noonFree && x_.n1 == 'a') {
      Put(ByLookBehind(t_.lamForms, t_.joiners, t_.transparent));
      // The mark stands between the two noon parts, so all three go into one run; the 'a' is
      // consumed with the noon.
      Run10({Face10(F10::LamNoonJoin), StemMark49(x_.p1), Face10(F10::NoonEnd)});
    } else {
      return 0;
    }
    // Covers two bytes of earlier output, for the lam and its mark, which are both written again
    // above.
    backup_ = 2;
    return 2;
  }

  // Rule 13: the eight letters with fixed output.
  int FixedLetter() {
    const unsigned char k = t_.kashida;
    switch (x_.c) {
      case 'a':
        Put(t_.zwnj);
        return 1;
      case '#':
        Put(k);
        Put(k);
        return 1;
      case 'f':
        Put(ByFlag(t_.fehForms));
        Put(k);
        return 1;
      case 'z': {
        // If the byte before is not a letter, the one before that decides, so a single mark does
        // not hide the joining letter.
        const unsigned char before = x_.p1 >= 0x80 ? x_.p1 : x_.p2;
        Put(Joins(before) ? t_.hamzaSeat : t_.hamzaGlyph);
        return 1;
      }
      case 'm':
        Run10({Face10(F10::SmallHighMeem)});
        return 1;
      case '*':
        Run10({Face10(F10::RubElHizb)});
        return 1;
      case 'g':
        // Joined text gets a kashida on both sides of the sign to keep the line unbroken;
        // otherwise the tail glyph closes the run.
        if (joined_) {
          Put(k);
          Run10({Face10(F10::Sajda)});
          Put(k);
        } else {
          Run10({Face10(F10::Sajda), Face10(F10::SajdaTail)});
        }
        return 1;
      default:
        break;
    }
    if (x_.c == t_.hehIsol && IsMark(x_.n1) && x_.n2 == ';') {
      Put(t_.hehInitGlyph);
      Run10({StemMark49(x_.n1), Face10(F10::HehLoop)});
      return 3;
    }
    return 0;
  }

  // Rule 14: the 31 letters of the signs and small letters.
  int ListLetter() {
    const unsigned char k = t_.kashida;
    const bool afterLetter = ConvInList(t_.letters, x_.p1);
    switch (x_.c) {
      case 'h':
      case 'i':
      case 'n':
      case 'q': {
        static constexpr std::string_view kSmall = "hinq";
        // The case labels are the same four letters, so the search cannot fail. fullLetters has to
        // keep this order.
        const auto i = static_cast<std::size_t>(FindListIndex(kSmall, x_.c));
        Put(afterLetter ? MarkLetterGlyph(x_.c) : t_.fullLetters[i]);
        return 1;
      }
      case 'x':
        Put(MarkLetterGlyph('x'));
        return 1;
      case 'e':
        Run10({Face10(F10::SignE)});
        Put(k);
        return 1;
      case 'o':
        Run10({Face10(afterLetter ? F10::SignOOnLetter : F10::SignO)});
        return 1;
      case 'u': {
        // Moves two glyphs on from the base when the waw is joined on both sides.
        const bool joins = joined_ && ConvInList(LetterText().followers, x_.n1);
        Run10({Face10(F10::SmallWaw, joins ? 2 : 0)});
        return 1;
      }
      case 'w':
        Run10({Face10(F10::SmallHighWaw, ConvInList(LetterText().followers, x_.n1) ? 1 : 0)});
        return 1;
      case 'y':
        Run10({Face10(F10::SignY)});
        if (Joins(x_.p2)) Put(k);
        return 1;
      case '.':
        Run10({Face10(F10::SignDot)});
        Put(k);
        return 1;
      case '`':
        Run10({Face10(F10::SignBacktick)});
        Put(' ');
        return 1;
      case '^':
        Run10({Face10(F10::SignCaret)});
        Put(k);
        return 1;
      case '>':
        Run10({Face10(F10::SignGreater)});
        Put(k);
        Put(k);
        return 1;
      default:
        break;
    }
    static constexpr std::string_view kSigns = "bcdjklprstv$&@?\\<";
    if (!ConvInList(kSigns, x_.c)) return 0;
    Run10({SignGlyph(x_.c)});
    return 1;
  }

  // Rule 16: lam before a final meem, yeh or alef maksura, a mark between or
  // not.
  int LamAndFinal() {
    if (x_.c != t_.lam) return 0;
    const bool marked = IsMark(x_.n1);
    const int f = FindListIndex(t_.lamFinals, marked ? x_.n2 : x_.n1);
    if (f < 0) return 0;
    Put(ByFlag(t_.lamForms));
    // Both letters are written before the mark's run, so the change of face does not come between
    // the lam and its final.
    Put(ConvParallelEntry(t_.lamFinalGlyphs, f));
    if (!marked) return 2;
    Run10({StemMark49(x_.n1), If(x_.n1 == t_.shadda, Face10(F10::StemShaddaKashida))});
    return 3;
  }

  // Rule 17: yeh with hamza and its mark ('m' after it: the iqlab meem).
  int MarkedLetter() {
    if (x_.c != t_.yehHamza || !IsMark(x_.n1)) return 0;
    Put(ByFlag(t_.yehHamzaForms));
    // The 'm' is taken into the same run and consumed, which makes 3 bytes instead of 2.
    const bool meem = x_.n2 == 'm';
    Run10({HamzaMark49(x_.n1), If(meem, Face10(F10::SmallHighMeem))});
    return meem ? 3 : 2;
  }

  // Rule 18: lam with jeem, hah or khah ('~' and 'm' after it), or with meem
  // and '~': the letter's part of the ligature in face 10.
  int LamLigaturePart() {
    const int under = FindListIndex(t_.underLam, x_.c);
    if (under >= 0 && x_.p1 == t_.lam && x_.n1 == '~' && x_.n2 == 'm') {
      Put(ByFlag(t_.lamForms));
      Run10({Face10(F10::JeemUnderLam, under)});
      // Here the lam was written by an earlier step and is replaced together with this letter.
      // Only the letter and the '~' are consumed; the 'm' is left for the next step. In the branch
      // below the lam is the current byte, so no back-up is needed.
      backup_ = 1;
      return 2;
    }
    if (x_.c == t_.lam && ConvInList(t_.afterLam, x_.n1) && x_.n2 == '~') {
      Put(ByFlag(t_.lamForms));
      Run10({Face10(F10::MeemAfterLam)});
      return 3;
    }
    return 0;
  }

  // Rule 19: '2' before keheh and alef, free lam, meem, yeh or heh.
  int KehehAfterTwo() {
    if (x_.c != t_.keheh || x_.p1 != '2') return 0;
    const bool marked = IsMark(x_.n1);
    const int key = FindListIndex(t_.kehehKeys, marked ? x_.n2 : x_.n1);
    if (key < 0) return 0;
    backup_ = 1;
    SelectFace(out_, 11);
    // The position of the key in kehehKeys is added to the base glyph, so the list must follow the
    // order of the glyphs in face 11.
    Put(Face11(joined_ ? F11::KehehJoinedWith0 : F11::KehehWith0, key));
    if (!marked) {
      SelectFace(out_, 9);
      return 2;
    }
    // The shadda is a face-9 glyph and the other marks are face-10 glyphs, so the way back from
    // face 11 differs.
    if (x_.n1 == t_.shadda) {
      SelectFace(out_, 9);
      Put(t_.shaddaGlyph);
    } else {
      SelectFace(out_, 10);
      Put(StemMark49(x_.n1));
      SelectFace(out_, 9);
    }
    // A second mark is taken only on this path. '2', keheh, fatha, alef, damma consumes 4 bytes
    // from the keheh on; without the fatha the step ends after 2.
    if (!IsMark(x_.n3)) return 3;
    Put(t_.face9[x_.n3]);
    return 4;
  }

  // Rule 21: '1' before keheh asks for its swash.
  int KehehAfterOne() {
    if (x_.c != t_.keheh || x_.p1 != '1') return 0;
    backup_ = 1;
    const unsigned char swash = Face10(joined_ ? F10::KehehSwashJoined : F10::KehehSwash);
    if (!IsMark(x_.n1)) {
      Run10({swash});
      return 1;
    }
    // The mark shares the run of the swash and is consumed with it; a shadda brings one more
    // glyph.
    Run10({swash, StemMark49(x_.n1), If(x_.n1 == t_.shadda, Face10(F10::KehehMarkKashida))});
    return 2;
  }

  // Rules 22 and 23: waw and alef maksura with a superscript alef.
  int SeatedLetter() {
    if (x_.n1 != t_.superscriptAlef) return 0;
    if (x_.c == t_.waw) {
      Run10({Face10(F10::WawSalat)});
      Put(t_.superscriptAlefGlyph);
      return 2;
    }
    if (x_.c == t_.maksura) {
      Put(ByFlag(t_.maksuraForms));
      Run10({Face10(F10::DaggerAlefOnMaksura)});
      Put(t_.zwnj);
      return 2;
    }
    return 0;
  }

  // Rules 24 and 25: marks written in face 10 whatever comes before them.
  int SingleMark() {
    const int seated = FindListIndex(t_.seatedMarks, x_.c);
    if (seated >= 0) {
      // Between two connected letters the mark needs a kashida to stand on; elsewhere a zero-width
      // non-joiner takes that place.
      const bool between = Joins(x_.p1) && ConvInList(LetterText().followers, x_.n1);
      Put(between ? t_.kashida : t_.zwnj);
      Run10({Face10(seated == 0 ? F10::DaggerAlefMark : F10::SukunMark)});
      return 1;
    }
    const int placed = FindListIndex(t_.placedMarks, x_.c);
    if (placed < 0) return 0;
    // Two glyphs for each mark, the second for use after a descender: list entry 1 after such a
    // letter gives 2 * 1 + 1 = 3.
    Run10({Face10(F10::Tanween0, 2 * placed + (ConvInList(t_.descenders, x_.p1) ? 1 : 0))});
    return 1;
  }

  const Code49Tables& t_;
};

// No opening text is given, since the first step itself selects face 9.
const LetterCode kCode49{ConvChar49, false, true};

}  // namespace

int ConvChar49(const LetterContext& ctx, std::string& out, int& backup, SharedState& shared) {
  return Step49(ctx, out, backup, shared).Run();
}

int ConvCharPlain49(unsigned char p1, unsigned char c, unsigned char n1, unsigned char n2, unsigned char n3,
                    std::string& out, const SharedState& shared) {
  const Code49Tables& t = Tables49();
  const bool joined = shared.joiningLetters != 0;
  if (c == 0xB1) return 1;
  // The special cases that depend on the byte before come first; further down the same mark would
  // get its ordinary glyph.
  if (c == t.fatha && ConvInList(t.maksuras, p1)) {
    ConvPut(out, t.superscriptAlefGlyph);
    return 1;
  }
  const int setBack = FindListIndex(t.setBackMarks, c);
  if (setBack >= 0 && ConvInList(t.bareAlefs, p1)) {
    ConvPut(out, ConvParallelEntry(t.setBackGlyphs, setBack));
    return 1;
  }
  if (ConvInList(t.maddaAlefs, c)) {
    ConvPut(out, t.maddaAlefForms[joined ? 1 : 0]);
    ConvPut(out, t.maddahGlyph);
    return 1;
  }
  const int seat = FindListIndex(t.hamzaAlefs, c);
  if (seat >= 0) {
    // The alef and its hamza are written as two glyphs: the base follows the joining flag, the
    // mark does not.
    ConvPut(out, PlainFace9(ConvParallelEntry(t.hamzaBases, seat), joined));
    ConvPut(out, ConvParallelEntry(t.hamzaMarkGlyphs, seat));
    return 1;
  }
  if (const unsigned char g = ThreeFormGlyph(c, n1, n2, n3, joined)) {
    ConvPut(out, g);
    return 1;
  }
  // Reached when no context-dependent glyph exists. The joined list is consulted only while the
  // flag is set; otherwise code 49's own face-9 table decides.
  const int j = FindListIndex(LetterText().joinedList, c);
  ConvPut(out, joined && j >= 0 ? ConvParallelEntry(LetterText().joinedForms, j) : t.face9[c]);
  return 1;
}

int ConvString49(std::string_view source, std::string& destination, SharedState& shared) {
  return ConvertLetterString(source, destination, kCode49, shared);
}

ConvFileStatus ConvFile49(std::string_view input, std::string& output, const ConvFileArgs&, SharedState& shared) {
  // The arguments are left unnamed, so progress is not reported for this code.
  ConvertLetterFile(input, output, kCode49, shared);
  return ConvFileStatus::Ok;
}

}  // namespace conv
