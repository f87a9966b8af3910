// Rule 20 of code 49: the key-mark families. A letter followed by a key
// letter (directly or after one mark) becomes their ligature in face 10
// or 11; most families need the prefix '1' before the letter and replace
// it. Which letters a key takes, and in which face, is the ligature table
// of letterfaces.cpp.

#include <vector>

#include "convert/lettertext/code49.h"
#include "convert/lettertext/code49tables.h"
#include "convert/findcharindex.h"
#include "convert/lettertext/letterfaces.h"
#include "convert/lettertext/lettertables.h"

namespace conv {

namespace {

enum class Shape {
  LetterKey,  // the current letter, then the key
  LamLetter,  // lam, then a letter of its list
  KeyLetter,  // the key, then a letter of its list
};
enum class At { Direct, Marked, Either };
enum class Flag {
  Either,           // the joined or the unjoined ligature, by the flag
  Set,              // only while the flag is set
  Clear,            // only while it is clear
  SetThenUnjoined,  // joined while set, unless there is none; else unjoined
};
enum class Extra {
  None,
  MarkTableByLetter,  // the mark in a face-10 run of its own, by the letter
  MarkAfterRun,       // the mark and a kashida in face 9 after the run
  YehShadda,          // yeh and jeem with a shadda between: one glyph
  NoonSukun,          // noon and khah with a sukun between: one glyph
  HehTail,            // noon before heh: the heh's tail after the ligature
};

struct FamilyRow {
  Shape shape;
  unsigned char key;
  unsigned char otherKey;  // row 18: a second key, with a mark only
  At at;
  Flag flag;
  bool prefix;
  bool markAfterKey;  // rows 6 and 7: a mark after the key is taken in
  Extra extra;
};

struct Families {
  std::vector<FamilyRow> first, second;  // rows 1-12, 13-18
};

const Families& Rows() {
  static const Families f = [] {
    using namespace letters;
    const unsigned char meem = In(kMeem, kConn), jeem = In(kJeem, kConn), hah = In(kHah, kConn),
                        khah = In(kKhah, kConn), yeh = In(kYeh, kFree), maksura = In(kAlefMaksura, kFree),
                        reh = In(kReh, kFree), zain = In(kZain, kFree), noon = In(kNoon, kConn),
                        heh = In(kHeh, GlyphForm::Fina), hehMedial = In(kHeh, GlyphForm::Medi);
    using S = Shape;
    Families x;
    x.first = {
        {S::LetterKey, meem, 0, At::Direct, Flag::Either, true, false, Extra::None},
        {S::LetterKey, meem, 0, At::Marked, Flag::Either, true, false, Extra::MarkTableByLetter},
        {S::LamLetter, 0, 0, At::Direct, Flag::SetThenUnjoined, true, false, Extra::None},
        {S::LamLetter, 0, 0, At::Marked, Flag::Clear, true, false, Extra::MarkAfterRun},
        {S::LamLetter, 0, 0, At::Marked, Flag::SetThenUnjoined, true, false, Extra::None},
        {S::LetterKey, jeem, 0, At::Direct, Flag::Set, true, true, Extra::None},
        {S::LetterKey, jeem, 0, At::Marked, Flag::Set, true, true, Extra::YehShadda},
        {S::LetterKey, hah, 0, At::Direct, Flag::Either, true, false, Extra::None},
        {S::LetterKey, hah, 0, At::Marked, Flag::Either, true, false, Extra::None},
        {S::LetterKey, khah, 0, At::Either, Flag::Set, true, false, Extra::NoonSukun},
        {S::LetterKey, yeh, 0, At::Direct, Flag::Either, true, false, Extra::None},
        {S::LetterKey, yeh, 0, At::Marked, Flag::Either, true, false, Extra::None},
    };
    x.second = {
        {S::LetterKey, maksura, 0, At::Either, Flag::Clear, true, false, Extra::None},
        {S::LetterKey, reh, 0, At::Either, Flag::Clear, true, false, Extra::None},
        {S::LetterKey, zain, 0, At::Either, Flag::Clear, true, false, Extra::None},
        {S::LetterKey, noon, 0, At::Either, Flag::Clear, true, false, Extra::None},
        {S::KeyLetter, noon, 0, At::Either, Flag::Clear, true, false, Extra::None},
        {S::LetterKey, heh, hehMedial, At::Either, Flag::Either, false, false, Extra::HehTail},
    };
    return x;
  }();
  return f;
}

class FamilyStep {
 public:
  FamilyStep(const LetterContext& ctx, std::string& out, int& backup, int& pending, bool joined)
      : t_(Tables49()), x_(ctx), out_(out), backup_(backup), pending_(pending), joined_(joined) {}

  int Try(const FamilyRow& row) {
    if (row.prefix && x_.p1 != '1') return 0;
    const bool marked = ConvInList(t_.marks, x_.n1);
    if ((row.at == At::Direct && marked) || (row.at == At::Marked && !marked)) return 0;
    const unsigned char second = marked ? x_.n2 : x_.n1;
    unsigned char first = x_.c, key = second;
    switch (row.shape) {
      case Shape::LetterKey: {
        const bool other = marked && row.otherKey != 0 && second == row.otherKey;
        if ((second != row.key && !other) || (row.prefix && x_.c == t_.lam)) return 0;
        key = row.key;
        break;
      }
      case Shape::LamLetter:
        if (x_.c != t_.lam) return 0;
        break;
      case Shape::KeyLetter:
        if (x_.c != row.key) return 0;
        break;
    }
    if (row.prefix) pending_ = 1;
    const LigatureGlyph* lig = Find(row.flag, first, key);
    if (lig == nullptr) return 0;
    const int face = static_cast<int>(lig->face);
    const unsigned char mark = marked ? x_.n1 : 0;
    const unsigned char after = marked ? x_.n3 : x_.n2;
    const bool takeAfter = row.markAfterKey && ConvInList(t_.marks, after);
    SelectFace(out_, face);
    if ((row.extra == Extra::YehShadda && x_.c == Letter(letters::kYeh) && mark == t_.shadda) ||
        (row.extra == Extra::NoonSukun && x_.c == Letter(letters::kNoon) && mark == letters::In(letters::kSukun))) {
      Put(Face10(row.extra == Extra::YehShadda ? F10::YehJeemShadda : F10::NoonKhahSukun));
    } else {
      Put(lig->glyph);
      if (row.extra == Extra::HehTail && x_.c == Letter(letters::kNoon)) out_ += "\\\\";
      if (mark != 0) Mark(row.extra, face, mark);
    }
    if (takeAfter) Put(face == 10 ? StemMark49(after) : LigatureMark49(after));
    SelectFace(out_, 9);
    if (mark != 0 && row.extra == Extra::MarkAfterRun) {
      Put(t_.face9[mark]);
      Put(t_.kashida);
    }
    backup_ = row.prefix ? 1 : 0;
    return (marked ? 3 : 2) + (takeAfter ? 1 : 0);
  }

 private:
  static unsigned char Letter(char32_t cp) { return letters::In(cp, letters::kConn); }
  void Put(unsigned char g) { out_.push_back(static_cast<char>(g)); }

  const LigatureGlyph* Find(Flag flag, unsigned char first, unsigned char key) const {
    switch (flag) {
      case Flag::Either:
        return FindLigature(first, key, joined_);
      case Flag::Set:
        return joined_ ? FindLigature(first, key, true) : nullptr;
      case Flag::Clear:
        return joined_ ? nullptr : FindLigature(first, key, false);
      case Flag::SetThenUnjoined: {
        const LigatureGlyph* g = joined_ ? FindLigature(first, key, true) : nullptr;
        return g != nullptr ? g : FindLigature(first, key, false);
      }
    }
    return nullptr;
  }

  // The mark between the letter and its key, in the run or after it.
  void Mark(Extra extra, int face, unsigned char mark) {
    switch (extra) {
      case Extra::MarkAfterRun:
        return;
      case Extra::MarkTableByLetter:
        SelectFace(out_, 10);
        Put(x_.c == Letter(letters::kNoon) ? HamzaMark49(mark) : StemMark49(mark));
        return;
      default:
        Put(face == 10 ? StemMark49(mark) : LigatureMark49(mark));
    }
  }

  const Code49Tables& t_;
  const LetterContext& x_;
  std::string& out_;
  int& backup_;
  int& pending_;
  bool joined_;
};

}  // namespace

int KeyFamilies49(FamilyPart part, const LetterContext& ctx, std::string& out, int& backup, int& pending, bool joined) {
  FamilyStep step(ctx, out, backup, pending, joined);
  const Families& rows = Rows();
  for (const FamilyRow& row : part == FamilyPart::First ? rows.first : rows.second) {
    if (int n = step.Try(row)) return n;
  }
  return 0;
}

}  // namespace conv
