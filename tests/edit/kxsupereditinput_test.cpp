// Typing into real edits: keys of a US keyboard go in one after the other,
// and the edit must hold the expected text, written here in UTF-8, both in
// the order on the screen and in reading order. Words are closed by a
// blank, as the typing rules shape a word's last letter when it ends (the
// blank goes in as well, in Arabic edits too, where the shaper spends it on
// the reshaping). Right-to-left text keeps numbers and Latin words left
// to right: the caret stays right of them, and End (the reading end, at the
// left) takes it on.
#include "edit/editfixture.h"
#include "platform/sysmetrics.h"
#include "support/ground/interfacelanguage.h"

using namespace edittest;
using namespace platform;

namespace {

constexpr int kAny = -1;

struct Typing {
  const char* what;
  int language;
  int mode;
  int layout;
  std::string keys;
  const char* expected;  // reading order
  int caret;             // index in the order on the screen, or kAny
  foundation::Language ui = foundation::Language::Persian;
};

// A row is named by what it types, in the test's name too.
void PrintTo(const Typing& t, std::ostream* os) { *os << t.what; }

// Keys for the letters of a text as the Persian keyboard types them.
std::string K(const char* utf8) { return KeysOf(utf8); }

}  // namespace

class TypingTest : public EditTest, public ::testing::WithParamInterface<Typing> {};

TEST_P(TypingTest, TheEditHoldsTheExpectedText) {
  const Typing& t = GetParam();
  foundation::TheFarsi().SetKeyboard(t.layout);
  const ground::InterfaceLanguage ui(t.ui);
  auto edit = MakeEdit(t.language, t.mode);
  Type(t.keys);
  // A number edit keeps its digits in the order they are typed.
  const std::string expected = t.mode == 0   ? std::string(t.expected)
                               : t.mode == 3 ? Reversed(Glyphs(t.expected, t.language))
                                             : Glyphs(t.expected, t.language);
  const bool reversed = t.mode == 1 || t.mode == 2;
  KxSuperEdit* inner = edit->Inner();
  EXPECT_EQ(Bytes(inner->GetText(true)), Bytes(expected)) << t.what;
  EXPECT_EQ(Bytes(inner->StoredText()), Bytes(reversed ? Reversed(expected) : expected)) << t.what;
  if (t.caret != kAny) {
    EXPECT_EQ(inner->CaretIndex(), t.caret) << t.what;
  }
  EXPECT_EQ(edit->GetText(), inner->GetText(true)) << t.what;
}

INSTANTIATE_TEST_SUITE_P(
    Persian, TypingTest,
    ::testing::Values(
        // Joining: initial, medial and final forms; letters that join only
        // the glyph before them; a word of such letters alone.
        Typing{"dual-joining letters", 0, 1, 0, K("بسمت "), "بسمت ", 0},
        Typing{"right-joining letters inside words", 0, 1, 0, K("کتاب دور و آب "), "کتاب دور و آب ", 0},
        Typing{"heh, ain and ghain in every form", 0, 1, 0, K("عهد معه بغل تیغ ه "), "عهد معه بغل تیغ ه ", 0},
        Typing{"a zero-width non-joiner keeps a word apart", 0, 1, 0, K("می‌روم "), "می‌روم ", 0},
        Typing{"the Persian letters of their own", 0, 1, 0, K("پژوهش چگونه "), "پژوهش چگونه ", 0},
        Typing{"lam and alef typed one after the other", 0, 1, 0, K("سلام لا "), "سلام لا ", 0},
        Typing{"vowel marks leave the letters joined", 0, 1, 0, K("بِسْمِ "), "بِسْمِ ", 0},
        // A mark on a word's last letter: the blank reshapes the letter
        // under it by the letters before, as the notes editor does.
        Typing{"a vowel mark on a yeh after a letter that joins no further", 0, 1, 0, K("دیِ بیِ "), "دیِ بیِ ", 0},
        // However many marks a letter carries, the letters around it join
        // and end their words as with one (with two, the alef stayed free
        // after the joined teh, and a copy wrote a tatweel between them).
        Typing{"two marks on a letter before alef", 0, 1, 0, K("تَٰا "), "تَٰا ", 0},
        Typing{"two marks on a word's last letter", 0, 1, 0, K("تٍّ "), "تٍّ ", 0},
        Typing{"two marks on a letter before ain", 0, 1, 0, K("تٍّع "), "تٍّع ", 0},
        // Digits run left to right; End takes the caret to the reading end.
        Typing{"a number inside a sentence", 0, 1, 0, K("سال ") + "1385{End}" + K(" آمد "), "سال ۱۳۸۵ آمد ", 0},
        Typing{"two digits after three letters", 0, 1, 0, K("سبد") + "12", "سبد۱۲", 2},
        Typing{"a Latin word with Caps Lock", 0, 1, 0, K("نام ") + "{Caps}tAVELON{Caps}{End}" + K(" است "),
               "نام Tavelon است ", 0},
        // What follows a number or a Latin word in reading order goes in
        // after the whole of it, without a caret key.
        Typing{"a blank and a word after a number", 0, 1, 0, K("سال ") + "1385" + K(" آمد "), "سال ۱۳۸۵ آمد ", 0},
        Typing{"a number first", 0, 1, 0, "12" + K(" سال "), "۱۲ سال ", 0},
        Typing{"a number between words", 0, 1, 0, K("علم ") + "1" + K(" عمل "), "علم ۱ عمل ", 0},
        Typing{"a distance between words", 0, 1, 0, K("علم") + " -5- " + K("عمل "), "علم -۵- عمل ", 0},
        Typing{"a number with its separators", 0, 1, 0, K("تاریخ ") + "1402/05/12" + K(" است "),
               "تاریخ ۱۴۰۲/۰۵/۱۲ است ", 0},
        Typing{"a Latin word then a word", 0, 1, 0, K("نام ") + "{Caps}tAVELON{Caps}" + K(" است "), "نام Tavelon است ",
               0},
        Typing{"two Latin words then a word", 0, 1, 0, K("نام ") + "{Caps}tAVELON bOOK{Caps}" + K(" است "),
               "نام Tavelon Book است ", 0},
        Typing{"a Latin word with a sign inside", 0, 1, 0, K("نام ") + "{Caps}draft-two{Caps}" + K(" است "),
               "نام DRAFT-TWO است ", 0},
        // A number and a Latin word with a blank or a sign between are one
        // run, which reads left to right as it was typed.
        Typing{"a number, a blank and a Latin word", 0, 1, 0, K("نام ") + "12 {Caps}doc{Caps}" + K(" است "),
               "نام 12 DOC است ", 0},
        Typing{"a Latin word, a blank and a number", 0, 1, 0, K("نام ") + "{Caps}doc{Caps} 12" + K(" است "),
               "نام DOC 12 است ", 0},
        Typing{"a Latin word, a sign and a number", 0, 1, 0, K("نام ") + "{Caps}doc{Caps}-12" + K(" است "),
               "نام DOC-12 است ", 0},
        Typing{"a Latin word after a number, the caret right of both", 0, 1, 0, "12 {Caps}doc{Caps}", "12 DOC", 6},
        // Deleting.
        Typing{"Backspace takes the last letter typed", 0, 1, 0, K("کتاب") + "{BS} ", "کتا ", 0},
        Typing{"Backspace takes the last digit typed", 0, 1, 0, K("سال ") + "12{BS}3" + K(" آمد "), "سال ۱۳ آمد ", 0},
        Typing{"Backspace takes the last Latin letter typed", 0, 1, 0, K("نام ") + "{Caps}dox{BS}c{Caps}" + K(" است "),
               "نام DOC است ", 0},
        Typing{"Delete takes the glyph left of the caret", 0, 1, 0, K("کتاب ") + "{Right}{Del}", "کتاب", 0},
        // Mode 2: every glyph goes right of the one before, so a word is
        // typed from its end.
        Typing{"mode 2 types from the left", 0, 2, 0, K("باتک"), "کتاب", 4},
        Typing{"mode 2: alef, then lam gives lam-alef", 0, 2, 0, "hg", "لا", 1},
        Typing{"mode 2: a Latin word", 0, 2, 0, "{Caps}word{Caps}", "WORD", 4},
        // Keyboard layout 3 types digits on the shifted row.
        Typing{"layout 3: shifted keys type digits", 0, 1, 3, K("سال ") + "!#*%", "سال ۱۳۸۵", 4},
        Typing{"layout 3: the digit row types signs", 0, 1, 3, K("سال ") + "1", "سال !", kAny},
        // The national Persian standard: peh on m, a non-joiner on Shift+B.
        Typing{"layout 1: the national Persian standard", 0, 1, 1, "mnv ldBv,l ", "پدر می‌روم ", 0},
        Typing{"layout 4: its digits on the shifted row", 0, 1, 4, "shg !#*%", "سال ۱۳۸۵", 4},
        Typing{"layout 2: the Arabic arrangement in a Persian edit", 0, 1, 2, ";jf l]vsm ", "كتب مدرسة ", 0},
        // Number entry: digits only.
        Typing{"a number", 0, 3, 0, "1385", "1385", 4},
        Typing{"letters, '.' and '%' are not numbers", 0, 3, 0, "12a.%b3", "123", 3},
        Typing{"layout 3 numbers", 0, 3, 3, "!@#", "123", 3},
        Typing{"Backspace in a number", 0, 3, 0, "1234{BS}{BS}5", "125", 3},
        // Latin text, left to right.
        Typing{"Latin text", 0, 0, 0, "Hello, World!", "Hello, World!", 13},
        Typing{"Latin text edited", 0, 0, 0, "Helo{Left}l{End}!{Home}{Del}h", "hello!", 1}));

// An English edit (a folder path in the options) types what the keyboard
// gives, as a Persian edit does in its left-to-right mode.
INSTANTIATE_TEST_SUITE_P(
    English, TypingTest,
    ::testing::Values(Typing{"a path", 2, 0, 0, "/home/Reader/notes 2.txt", "/home/Reader/notes 2.txt", 24},
                      Typing{"a path edited", 2, 0, 0, "/tmp/ab{Left}x{End}{BS}c", "/tmp/axc", 8},
                      Typing{"in the English interface", 2, 0, 0, "abc", "abc", 3, foundation::Language::English}));

INSTANTIATE_TEST_SUITE_P(
    Arabic, TypingTest,
    ::testing::Values(
        Typing{"a blank after a joined letter goes in, and a second one", 1, 1, 0, K("كتب  خانه "), "كتب  خانه ", 0},
        Typing{"two words and one blank", 1, 1, 0, K("علم نافع "), "علم نافع ", 0},
        Typing{"dual-joining letters", 1, 1, 0, K("بسمت "), "بسمت ", 0},
        Typing{"teh marbuta", 1, 1, 0, K("مدرسة "), "مدرسة ", 0},
        Typing{"yeh, alef maksura and kaf", 1, 1, 0, K("في على ملك بيت "), "في على ملك بيت ", 0},
        Typing{"alef with hamza above and below", 1, 1, 0, K("أحمد إلى "), "أحمد إلى ", 0},
        Typing{"waw with hamza", 1, 1, 0, K("مؤمن سؤال "), "مؤمن سؤال ", 0},
        Typing{"yeh with hamza inside a word and at its end", 1, 1, 0, K("بئر شاطئ قارئ "), "بئر شاطئ قارئ ", 0},
        Typing{"lam and alef typed one after the other", 1, 1, 0, K("لا سلام "), "لا سلام ", 0},
        Typing{"lam and alef with hamza", 1, 1, 0, K("لأن "), "لأن ", 0},
        Typing{"vowel marks", 1, 1, 0, K("بِسْمِ "), "بِسْمِ ", 0},
        Typing{"a number inside a sentence", 1, 1, 0, K("عام ") + "1425{End}" + K(" مضى "), "عام ۱۴۲۵ مضى ", 0},
        Typing{"two digits after three letters", 1, 1, 0, K("سبد") + "12", "سبد۱۲", 2},
        Typing{"a blank and a word after a number", 1, 1, 0, K("عام ") + "1425" + K(" مضى "), "عام ۱۴۲۵ مضى ", 0},
        Typing{"a number first", 1, 1, 0, "12" + K(" عام "), "۱۲ عام ", 0},
        Typing{"a number between words", 1, 1, 0, K("علم ") + "1" + K(" عمل "), "علم ۱ عمل ", 0},
        Typing{"a distance between words", 1, 1, 0, K("علم") + " -5- " + K("عمل "), "علم -۵- عمل ", 0},
        Typing{"a Latin word then a word", 1, 1, 0, K("اسم ") + "{Caps}tAVELON{Caps}" + K(" جيد "), "اسم Tavelon جيد ",
               0},
        Typing{"a Latin word with a sign inside", 1, 1, 0, K("اسم ") + "{Caps}draft-two{Caps}" + K(" جيد "),
               "اسم DRAFT-TWO جيد ", 0},
        Typing{"a number, a blank and a Latin word", 1, 1, 0, K("اسم ") + "12 {Caps}doc{Caps}" + K(" جيد "),
               "اسم 12 DOC جيد ", 0},
        Typing{"a Latin word, a blank and a number", 1, 1, 0, K("اسم ") + "{Caps}doc{Caps} 12" + K(" جيد "),
               "اسم DOC 12 جيد ", 0},
        Typing{"a Latin word, a sign and a number", 1, 1, 0, K("اسم ") + "{Caps}doc{Caps}-12" + K(" جيد "),
               "اسم DOC-12 جيد ", 0},
        Typing{"a Latin word after a number, the caret right of both", 1, 1, 0, "12 {Caps}doc{Caps}", "12 DOC", 6},
        Typing{"Backspace joins the letters again", 1, 1, 0, K("كتب") + "{BS} ", "كت ", 0},
        Typing{"Backspace takes the last digit typed", 1, 1, 0, K("عام ") + "14{BS}5" + K(" مضى "), "عام ۱۵ مضى ", 0},
        Typing{"Backspace takes the last Latin letter typed", 1, 1, 0, K("اسم ") + "{Caps}dox{BS}c{Caps}" + K(" جيد "),
               "اسم DOC جيد ", 0},
        Typing{"Delete joins the letters again", 1, 1, 0, K("بتن") + "{Right}{Del} ", "بت ", 0},
        Typing{"mode 2 types from the left", 1, 2, 0, K("باتک"), "كتاب", 4},
        Typing{"mode 2: alef, then lam gives lam-alef", 1, 2, 0, "hg", "لا", 1},
        Typing{"mode 2: lam, then alef stays apart", 1, 2, 0, "gh", "ال", 2},
        Typing{"layout 3: shifted keys type digits", 1, 1, 3, K("عام ") + "!$@%", "عام ۱۴۲۵", 4},
        // The Arabic arrangement: kaf on ';', dal on ']', teh marbuta on m,
        // alef maksura on n, lam-alef on b.
        Typing{"layout 2: the Arabic arrangement", 1, 1, 2, ";jf l]vsm ugn b ", "كتب مدرسة على لا ", 0},
        Typing{"layout 5: its digits on the shifted row", 1, 1, 5, "uhl !$@%", "عام ۱۴۲۵", 4},
        Typing{"layout 6 types the Arabic arrangement", 1, 1, 6, ";jf ", "كتب ", 0},
        Typing{"layout 1: the national Persian standard in an Arabic edit", 1, 1, 1, ";jf lhg ", "كتب مال ", 0},
        // The digits are the interface's: Arabic shapes in the Arabic
        // interface, in a number as in text.
        Typing{"a number", 1, 3, 0, "1425", "1425", 4}, Typing{"layout 3 numbers", 1, 3, 3, "!$@%)", "14250", 5},
        Typing{"letters are not numbers", 1, 3, 0, "1a2.%", "12", 2},
        Typing{"a number, Arabic interface", 1, 3, 0, "1425", "١٤٢٥", 4, foundation::Language::Arabic},
        Typing{"layout 3 numbers, Arabic interface", 1, 3, 3, "!$@%)", "١٤٢٥٠", 5, foundation::Language::Arabic},
        Typing{"letters are not numbers, Arabic interface", 1, 3, 0, "1a2.%", "١٢", 2, foundation::Language::Arabic},
        Typing{"a number inside a sentence, Arabic interface", 1, 1, 0, K("عام ") + "1425{End}" + K(" مضى "),
               "عام ١٤٢٥ مضى ", 0, foundation::Language::Arabic},
        Typing{"layout 3: shifted keys type digits, Arabic interface", 1, 1, 3, K("عام ") + "!$@%", "عام ١٤٢٥", 4,
               foundation::Language::Arabic}));

TEST_F(EditTest, AFullEditTakesNothingMoreButAReplacedSelection) {
  auto edit = MakeEdit(0, 0, 4);
  Type("abcdef");
  EXPECT_EQ(edit->Inner()->GetText(false), "abc");
  Type("{Left}");
  edit->Inner()->SetSelRange(0, 1, false);
  Type("x");
  EXPECT_EQ(edit->Inner()->GetText(false), "xbc");
  // Right to left: the glyph that would not fit is dropped, the word stays.
  auto rtl = MakeEdit(1, 1, 4);
  Type(K("بسمت"));
  EXPECT_EQ(rtl->Inner()->GetTextLength(), 3);
  // A digit or a Latin letter that would not fit leaves the run it would
  // have joined as it stands.
  for (int language : {0, 1}) {
    auto full = MakeEdit(language, 1, 6);
    Type("{Caps}doc{Caps} 12{Caps}x{Caps}");
    EXPECT_EQ(Bytes(full->Inner()->GetText(true)), Bytes(Glyphs("DOC 1", language))) << language;
  }
}

TEST_F(EditTest, UndoTwiceRestoresAndTakesTheRestorationBack) {
  auto edit = MakeEdit(0, 0);
  Type("abc");
  InjectKey(VK_MENU, true);
  InjectKeyPress(VK_BACK);
  InjectKey(VK_MENU, false);
  PumpUntilIdle();
  EXPECT_EQ(edit->Inner()->GetText(false), "");
  InjectKey(VK_MENU, true);
  InjectKeyPress(VK_BACK);
  InjectKey(VK_MENU, false);
  PumpUntilIdle();
  EXPECT_EQ(edit->Inner()->GetText(false), "abc");
  int start = 0, end = 0;
  edit->Inner()->GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 3);
}

// A digit that joined a Latin word's run laid the run out again; Undo
// takes the digit back and leaves the word and the blank as they read.
TEST_F(EditTest, UndoTakesBackADigitThatJoinedALatinRun) {
  for (int language : {0, 1}) {
    auto edit = MakeEdit(language, 1);
    Type("{Caps}doc{Caps} 1");
    ASSERT_EQ(Bytes(edit->Inner()->GetText(true)), Bytes(Glyphs("DOC 1", language)));
    InjectKey(VK_MENU, true);
    InjectKeyPress(VK_BACK);
    InjectKey(VK_MENU, false);
    PumpUntilIdle();
    EXPECT_EQ(Bytes(edit->Inner()->GetText(true)), Bytes(Glyphs("DOC ", language))) << language;
  }
}

TEST_F(EditTest, EndAndHomeGoToTheReadingEndsOfRightToLeftText) {
  auto edit = MakeEdit(1, 1);
  Type(K("بسم "));
  KxSuperEdit* inner = edit->Inner();
  Type("{Home}");
  EXPECT_EQ(inner->CaretIndex(), inner->GetTextLength());
  Type("{End}");
  EXPECT_EQ(inner->CaretIndex(), 0);
  // In Delete at the left end does nothing.
  Type("{Del}");
  EXPECT_EQ(inner->GetTextLength(), 4);
}

TEST_F(EditTest, OneChangeNoticeFollowsEachKey) {
  auto edit = MakeEdit(1, 1);
  toolkittest::Recorder listener;
  listener.Make();
  edit->AddInform(&listener, 0xFFFF);
  Type(K("بس"));
  EXPECT_EQ(listener.Events(WM_EDIT_NOTIFY), (std::vector<int>{KxEdit::kChanged, KxEdit::kChanged}));
  // Keys that change nothing say nothing.
  listener.log.clear();
  Type("{Left}{Right}");
  EXPECT_TRUE(listener.Events(WM_EDIT_NOTIFY).empty());
}

TEST_F(EditTest, AReadOnlyEngineTakesNoKeysAndSendsNoChange) {
  auto edit = MakeEdit(0, 0);
  edit->Inner()->SetReadOnly(true);
  toolkittest::Recorder listener;
  listener.Make();
  edit->AddInform(&listener, KxEdit::kChanged);
  Type("abc{BS}");
  EXPECT_EQ(edit->Inner()->GetTextLength(), 0);
  EXPECT_TRUE(listener.log.empty());
}

// Undo after typing into a run: the Latin letters of the stretch it laid
// out again come back as Latin letters (an Arabic edit's glyphs cannot tell
// them from Arabic ones), and the digits typed one after the other into a
// Persian edit go back together.
TEST_F(EditTest, UndoAfterARunKeepsItsLatinLettersAndTakesTheTypingBackWhole) {
  auto edit = MakeEdit(1, 1);
  Type("{Caps}doc{Caps} 1");
  InjectKey(VK_MENU, true);
  InjectKeyPress(VK_BACK);
  InjectKey(VK_MENU, false);
  PumpUntilIdle();
  ASSERT_EQ(Bytes(edit->Inner()->GetText(true)), Bytes(Glyphs("DOC ", 1)));
  EXPECT_EQ(edit->Inner()->LatinLetters(true), (std::vector<bool>{true, true, true, false}));
  {
    const int language = 0;
    auto digits = MakeEdit(language, 1);
    Type(K("سال ") + "12");
    InjectKey(VK_MENU, true);
    InjectKeyPress(VK_BACK);
    InjectKey(VK_MENU, false);
    PumpUntilIdle();
    EXPECT_EQ(Bytes(digits->Inner()->GetText(true)), Bytes(Glyphs("سال ", language))) << language;
  }
}

namespace {

// Keys that take glyphs out of a right-to-left edit, and the keys that type
// what is left straight away: the letters around what went take the forms
// they have when typed so. {Right} moves the caret towards the reading
// start; Backspace takes the glyph right of the caret, Delete the one left
// of it.
struct Erasing {
  const char* what;
  std::string keys;
  std::string typedSo;
};

std::string Rights(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "{Right}";
  return keys;
}

const Erasing kErasings[] = {
    {"Backspace at the end", K("بتن") + "{BS}", K("بت")},
    {"Backspace at the end, then a blank", K("بتن") + "{BS} ", K("بت ")},
    {"Backspace inside a word", K("بتن") + Rights(1) + "{BS}", K("بن")},
    {"Backspace before a blank ends the word", K("بتن سبد") + Rights(4) + "{BS}", K("بت سبد")},
    {"Backspace of a blank joins the words", K("بتن سبد") + Rights(3) + "{BS}", K("بتنسبد")},
    // The letter after the blank joins the letter before in its new form:
    // ain, heh and ghain have initial and medial forms of their own.
    {"Backspace of a blank before an ain", K("بتن عبد") + Rights(3) + "{BS}", K("بتنعبد")},
    {"Backspace of a blank before a heh", K("بتن هبد") + Rights(3) + "{BS}", K("بتنهبد")},
    {"Backspace of a blank before a ghain", K("بتن غبد") + Rights(3) + "{BS}", K("بتنغبد")},
    {"Backspace after a letter that joins no further", K("بدن سبد") + Rights(4) + "{BS}", K("بد سبد")},
    {"Backspace before a blank, a mark on the letter left", K("بتِن سبد") + Rights(4) + "{BS}", K("بتِ سبد")},
    {"Backspace before a blank, two marks on the letter left", K("بتَّن سبد") + Rights(4) + "{BS}", K("بتَّ سبد")},
    {"Backspace of a blank after a yeh", K("بی سبد") + Rights(3) + "{BS}", K("بیسبد")},
    {"Backspace of a blank after a yeh alone", K("ی سبد") + Rights(3) + "{BS}", K("یسبد")},
    {"Backspace after a lam-alef", K("بلاد سبد") + Rights(4) + "{BS}", K("بلا سبد")},
    {"Backspace of the letter before a lam-alef", K("بسلا") + Rights(1) + "{BS}", K("بلا")},
    {"Delete inside a word", K("بتن") + Rights(2) + "{Del}", K("بن")},
    {"Delete before a blank ends the word", K("بتن سبد") + Rights(5) + "{Del}", K("بت سبد")},
    {"Delete of a blank joins the words", K("بتن سبد") + Rights(4) + "{Del}", K("بتنسبد")},
    {"Delete of a blank before an ain", K("بتن عبد") + Rights(4) + "{Del}", K("بتنعبد")},
    {"Delete of a blank before a heh", K("بتن هبد") + Rights(4) + "{Del}", K("بتنهبد")},
    {"Delete of a blank before a ghain, a mark on the letter before", K("بتنِ غبد") + Rights(4) + "{Del}", K("بتنِغبد")},
    {"Delete before a blank, a mark on the letter left", K("بتِن سبد") + Rights(5) + "{Del}", K("بتِ سبد")},
    {"Delete of the letter after a mark", K("بتِنس") + Rights(2) + "{Del}", K("بتِس")},
};

}  // namespace

TEST_F(EditTest, AfterBackspaceAndDeleteTheLettersAroundTakeTheFormsTypingGivesThem) {
  for (const int language : {0, 1}) {
    for (const Erasing& e : kErasings) {
      SCOPED_TRACE(std::string(e.what) + (language == 0 ? ", Persian edit" : ", Arabic edit"));
      auto typedSo = MakeEdit(language, 1);
      Type(e.typedSo);
      const std::string expected = typedSo->Inner()->GetText(true);
      typedSo.reset();
      auto edit = MakeEdit(language, 1);
      Type(e.keys);
      EXPECT_EQ(Bytes(edit->Inner()->GetText(true)), Bytes(expected));
    }
  }
}
