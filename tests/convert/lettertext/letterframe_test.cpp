/*
 * Exercises the letter-text conversion from its smallest part up to whole files. The walk gives a
 * step function the bytes around the current one; the step appends output, sets how many earlier
 * output bytes to take back, and returns how many input bytes it used. The walk tests plug in tiny
 * steps with extreme answers, so the limits that show are the walk's own and not those of the
 * letter rules. The later tests run the real code 48 and 49 converters and check the face tables
 * they draw on.
 */
#include "convert/lettertext/letterframe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <set>
#include <string>

#include "foundation/glyphconvert.h"
#include "letter_test_helpers.h"

namespace conv {

using namespace lettertest;

// The flag is both input and result. A row that expects a change starts from the opposite value,
// and a row that expects none starts at 1, so that a wrongly cleared flag shows.
TEST(LetterFrame, JoiningFlag) {
  const Letters L;
  struct Row {
    const char* what;
    int before;
    std::string consumed;
    int after;
  } rows[] = {
      {"a letter that joins", 0, L.beh, 1},
      {"a letter that does not", 1, L.behFree, 0},
      {"the last flag byte decides", 0, L.behFree + L.beh, 1},
      {"signs that join", 0, ">", 1},
      {"'e' and 'f' join", 0, "e", 1},
      {"';' '.' '#' '<' '^' join", 0, ";.#<^", 1},
      {"a mark leaves the flag", 1, L.fatha, 1},
      {"a mark letter leaves it", 1, "m", 1},
      {"an ASCII letter leaves it", 1, "b", 1},
      {"a blank at the end clears it", 1, L.beh + " ", 0},
      {"'a' at the end clears it", 1, "a", 0},
      {"a blank before the end does not", 0, " " + L.beh, 1},
      {"nothing consumed changes nothing", 1, "", 1},
  };
  for (const Row& r : rows) {
    int flag = r.before;
    UpdateLetterJoining(r.consumed, flag);
    EXPECT_EQ(flag, r.after) << r.what;
  }
}

namespace {

// A step that writes one byte and asks to take back more than was written.
int Greedy(const LetterContext& ctx, std::string& out, int& backup, SharedState&) {
  out.push_back(static_cast<char>(ctx.c));
  // 14 is more than the whole output of each text below, so the cut has to be limited by the walk.
  // The byte just written is not part of what is taken back.
  backup = 14;
  return 1;
}
// A step that never consumes anything.
int Stuck(const LetterContext& ctx, std::string& out, int& backup, SharedState&) {
  out.push_back(static_cast<char>(ctx.c));
  backup = 0;
  return 0;
}

}  // namespace

TEST(LetterFrame, BackUpsStayInsideTheConvertedOutput) {
  const LetterCode greedy{Greedy};
  SharedState state;
  std::string out = "earlier";
  WalkLetterText("ab", out, LetterForm::String, greedy, state);
  EXPECT_EQ(out, "earlierb") << "never before the start of this conversion's output";
  out.clear();
  // Each letter asks for everything before it, yet 'a' survives because the copied \fs12@ stands
  // between it and 'b', and 'b' survives because \Y has become \ac before 'c' is stepped.
  WalkLetterText("a\\fs12@b\\Yc", out, LetterForm::String, greedy, state);
  EXPECT_EQ(out, "a\\fs12@b\\acc") << "never into copied markup or a title's start";
  out.clear();
  // The block's delimiters are dropped and "xy" is copied without a step, which again shields both
  // it and the 'a' before it.
  WalkLetterText("a\\[xy\\]b", out, LetterForm::File, greedy, state);
  EXPECT_EQ(out, "axyb") << "never into a verbatim block";
}

TEST(LetterFrame, BackUpsTakeWholeStepOutputs) {
  // 'A' writes three bytes; the others one, asking to take back as many
  // bytes as their digit says.
  const LetterCode code{[](const LetterContext& x, std::string& out, int& backup, SharedState&) {
    out += x.c == 'A' ? std::string("AAA") : std::string(1, static_cast<char>(x.n1 ? 'y' : 'z'));
    backup = x.c >= '0' && x.c <= '9' ? x.c - '0' : 0;
    // A digit uses up itself and the '.' after it, so the '.' never gets a step of its own and
    // adds no output.
    return x.c >= '0' && x.c <= '9' ? 2 : 1;
  }};
  auto walk = [&](std::string_view text) {
    SharedState state;
    std::string out;
    WalkLetterText(text, out, LetterForm::String, code, state);
    return out;
  };
  EXPECT_EQ(walk("Ab1."), "AAAy") << "the one byte of 'b'";
  // 'A' gives "AAA", 'b' gives "y", and '2' asks for two bytes. The "y" goes, but the one byte
  // left to take is less than the three of 'A', so that output stays whole. With '4' the sizes 1 +
  // 3 fit exactly and both go.
  EXPECT_EQ(walk("Ab2."), "AAAy") << "not into the three bytes of 'A'";
  EXPECT_EQ(walk("Ab4."), "y") << "both outputs";
}

TEST(LetterFrame, AStepThatTakesNothingDoesNotHoldTheWalk) {
  const LetterCode stuck{Stuck};
  SharedState state;
  std::string out;
  WalkLetterText("ab", out, LetterForm::String, stuck, state);
  // Both letters come out twice, and 'b' is reached although no step reports any progress; without
  // that guard the walk would stay on 'a' for ever.
  EXPECT_EQ(out, "aabb");
}

TEST(LetterFrame, ContextBytes) {
  // The string form sees the text itself (markup included, a blank before
  // the start); the file form sees registers that skip markup.
  static std::string seen;
  // The lambda captures nothing, so it records into a static string, which it may name without a
  // capture.
  const LetterCode record{[](const LetterContext& x, std::string&, int&, SharedState&) {
    // One record is the three bytes before, the current byte and the three after, closed by '|'. A
    // zero byte ahead is written as '0'; a zero byte at or before the current place is kept as it
    // is.
    seen += {static_cast<char>(x.p3),
             static_cast<char>(x.p2),
             static_cast<char>(x.p1),
             static_cast<char>(x.c),
             static_cast<char>(x.n1 ? x.n1 : '0'),
             static_cast<char>(x.n2 ? x.n2 : '0'),
             static_cast<char>(x.n3 ? x.n3 : '0'),
             '|'};
    return 1;
  }};
  SharedState state;
  std::string out;
  WalkLetterText("ab\\BEc", out, LetterForm::String, record, state);
  EXPECT_EQ(seen, "   ab\\B|  ab\\BE|\\BEc000|");
  seen.clear();
  // The length 8 keeps the zero byte and the 'd' in the string. For 'c' the bytes before are now
  // "ab", with \BE left out, while 'a' and 'b' still see the markup ahead of them. The zero byte
  // hides 'd' from 'c', but the walk goes on and steps on both.
  WalkLetterText(std::string("ab\\BEc\0d", 8), out, LetterForm::File, record, state);
  const std::string nul(1, '\0');
  EXPECT_EQ(seen, "   ab\\B|  ab\\BE| abc000|abc" + nul + "d00|bc" + nul + "d000|");
}

TEST(LetterFrame, AnyLetterTextConvertsSafely) {
  // Random letter text from the bytes the rules look at: the result is the
  // same on a second run (no state survives a conversion) and no face run
  // is left open.
  const Letters L;
  const std::string pieces[] = {L.lam,        L.beh,        L.behFree,     L.keheh,
                                L.heh,        L.hehIsol,    L.yehFinal,    L.yehHamza,
                                L.alef,       L.alefFinal,  L.hamzaAlef,   L.maddaAlef,
                                L.meem,       L.meemFree,   L.noon,        L.jeem,
                                L.khah,       L.tah,        L.waw,         L.maksura,
                                L.tehMarbuta, L.hamza,      L.kashida,     L.zwnj,
                                L.fatha,      L.damma,      L.kasra,       L.fathatan,
                                L.kasratan,   L.shadda,     L.sup,         L.maddah,
                                L.hamzaAbove, L.hamzaBelow, L.shaddaDamma, L.shaddaDammatan,
                                "",         "",         "±",           std::string(1, '\0'),
                                "1",          "2",          "3",           "(",
                                ")",          "\"",         ";",           "~",
                                "a",          "b",          "d",           "e",
                                "f",          "g",          "h",           "i",
                                "m",          "n",          "o",           "q",
                                "u",          "w",          "x",           "y",
                                "z",          "*",          "#",           "[",
                                "]",          ".",          ">",           "^",
                                "`",          "@",          "\\",          " ",
                                "\\fs12@",    "\\BE",       "\\Y",         "\\E",
                                "\\[",        "\\]",        "\\fs"};
  // A fixed seed with plain remainders instead of a library distribution gives the same texts on
  // every platform, so a failure can be repeated.
  std::mt19937 rng(4849);
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    for (int n = static_cast<int>(rng() % 24); n > 0; --n) text += pieces[rng() % std::size(pieces)];
    for (const int code : {48, 49}) {
      std::string first, second;
      // One state serves both string runs and the file run, so anything left in it by the first
      // would show as a difference in the second.
      SharedState state;
      (code == 48 ? ConvString48 : ConvString49)(text, first, state);
      (code == 48 ? ConvString48 : ConvString49)(text, second, state);
      EXPECT_EQ(first, second) << Visible(text);
      std::string file;
      EXPECT_EQ((code == 48 ? ConvFile48 : ConvFile49)(text, file, {}, state), ConvFileStatus::Ok);
      for (const std::string& out : {first, file}) {
        auto last = [&](std::string_view what) {
          const std::size_t at = out.rfind(what);
          return at == std::string::npos ? -1L : static_cast<long>(at);
        };
        // The later of the two face openings counts, and a return to face 9 must follow it; -1
        // means that the face was not opened.
        const long opened = std::max(last("\\FA10@"), last("\\FA11@"));
        if (opened >= 0) {
          EXPECT_GT(last("\\FA9@"), opened) << code << ": " << Visible(text) << " -> " << Visible(out);
        }
      }
    }
  }
}

TEST(LetterFaces, Layouts) {
  // Face 9's own glyphs sit where the print layout has none.
  for (const char b : face9::kAll) {
    EXPECT_EQ(glyph::PrintDrawCodePoint(static_cast<std::uint8_t>(b)), 0U) << Visible(std::string(1, b));
  }
  // Faces 10 and 11 hold every glyph below 256; only the heh's tail is 0x5C.
  EXPECT_EQ(Face10(F10::AyahEnd), 0x21);
  for (const LetterFace face : {LetterFace::Ten, LetterFace::Eleven}) {
    const std::size_t count = FaceGlyphCount(face);
    EXPECT_LE(count, 222u);
    std::set<unsigned char> bytes;
    for (std::size_t i = 0; i < count; ++i) bytes.insert(FaceByte(static_cast<int>(i)));
    // As many different bytes as glyphs means that no two glyphs of a face share a byte.
    EXPECT_EQ(bytes.size(), count);
    EXPECT_EQ(bytes.count(kHehTail), 0u);
  }
  // Ligature glyphs follow the fixed glyphs of their face.
  const Letters L;
  const LigatureGlyph* first = FindLigature(L.lam[0], L.jeem[0], true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->face, LetterFace::Eleven);
  // Count is one past the last fixed glyph, so the first ligature takes exactly that number.
  EXPECT_EQ(first->glyph, Face11(F11::Count));
  EXPECT_EQ(FindLigature(L.lam[0], L.beh[0], false), nullptr);
  EXPECT_EQ(FindLigature(0, L.beh[0], false), nullptr);
}

TEST(LetterFile, Code48FileForm) {
  int windows = 0;
  ConvFileArgs args;
  args.progress = [&] { ++windows; };
  SharedState state;
  std::string out;
  // The 'b' inside the verbatim block stays a plain letter, while the 'b' after \Y becomes a sign
  // of face 10.
  ASSERT_EQ(ConvFile48("a\\[\\fs12@b\\]\\Yb\\E" + std::string(2500, ' '), out, args, state), ConvFileStatus::Ok);
  const Letters L;
  EXPECT_LETTERS(out, "\\FA0@" + L.filler + "\\fs12@b" + "\\ac" + Run10(T10(F10::SignB)) + std::string(2500, ' '),
                 "face 0, a verbatim block, a title without a line break");
  // The text is 17 + 2500 = 2517 bytes, read as 1000, 1000 and 517, and the short last part counts
  // too.
  EXPECT_EQ(windows, 3) << "the progress callback once per 1000 bytes read";
}

}  // namespace conv
