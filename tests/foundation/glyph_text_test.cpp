// UTF-8 <-> storage layout on real sentences, and the rules of the
// conversion (forms, ligatures, reversed runs, mirroring, errors).

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/glyphconvert.h"
#include "foundation/glyphtable.h"
#include "foundation/glyphtext.h"

using namespace glyph;

namespace {

// The round trip compares whole strings, so the language must suit the text: letters with shared
// connecting glyphs, and digits stored as ASCII, take their spelling from it when read back.
struct Sentence {
  foundation::Language language;
  const char* text;
};

// Written for these tests: marks, native digits, punctuation, Latin runs,
// zero-width non-joiners, hamza forms, lam-alef with and without marks.
const Sentence kSentences[] = {
    {foundation::Language::Persian,
     "کتاب‌های قدیمی در کتابخانهٔ ملی نگهداری می‌شوند."},
    {foundation::Language::Persian,
     "در سال ۱۳۹۹ بیش از ۲۵٫۵ درصد دانشجویان، نرم‌افزار Microsoft Word 2019 "
     "را "
     "به‌کار "
     "بردند."},
    {foundation::Language::Persian,
     "آیا او گفت: «فردا به مسئله‌ی آب و برق رسیدگی می‌کنیم»؟"},
    {foundation::Language::Persian, "دانشِ ما اندک است (نگاه کنید به صفحهٔ ۴۵، سطر ۱۲/۳)."},
    {foundation::Language::Persian,
     "لاله‌ها در بهار می‌رویند؛ پاییز برگ‌ها را می‌ریزد! ساعت "
     "۸:۳۰ "
     "است."},
    {foundation::Language::Persian, "این نسخه با نام «Tavelon 2.1 (beta)» در ۱۴۰۲/۰۷/۰۱ منتشر شد."},
    {foundation::Language::Arabic, "قَالَ الْمُعَلّمُ: إِنَّ الْعِلْمَ نُورٌ."},
    {foundation::Language::Arabic, "فِي عَامِ ٢٠٢٤ قَرَأْتُ كِتَابًا عَنْ تَارِيخِ مَكَّةَ."},
    {foundation::Language::Arabic, "هَلْ رَأَيْتَ مَسْؤُولَ الْمَكْتَبَةِ؟ سَأَلَ عَنْ «شَيْءٍ» مَا"},
    {foundation::Language::Arabic, "يَقْرَأُ الطُّلَّابُ كُتُبَ ابْنِ سِينَا (٩٨٠-١٠٣٧) إِلَى اللَّيْلِ."},
    {foundation::Language::Arabic, "ذهب إلى المدرسة ليتعلم اللغة العربية والإنجليزية English، وشرب من بِئْرٍ عند الشَّاطِئ."},
    {foundation::Language::Arabic, "لأن الأمر لا يحتمل التأخير، كتبتُ إليه في الساعة ١٠ صباحًا."},
};

// Taking ints lets a list mix character literals, G() results and values such as 0xF0, which a
// list of char would reject as narrowing.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// cp2 is the second character of a combined glyph: 0x644 with 0x627 is lam-alef, 0x651 with 0x64E
// is shadda with fatha. A failed lookup is recorded without stopping the test, since a fatal gtest
// assertion cannot be used in a function that returns a value; the 0 then stands in the expected
// bytes.
std::uint8_t G(char32_t cp, GlyphForm form = GlyphForm::None, char32_t cp2 = 0) {
  const auto g = StorageByteOf(cp, form, cp2);
  EXPECT_TRUE(g.has_value()) << static_cast<unsigned>(cp);
  return g.value_or(0);
}

// Code 52 the simple way: the form follows from whether the glyph before
// (marks skipped) joins the glyph after it.
std::string ToScreen(std::string_view storage) {
  std::string out;
  // Nothing precedes the first glyph, so it starts unjoined. This is what lets the caller convert
  // a sentence word by word.
  bool joined = false;
  for (const char c : storage) {
    const auto g = static_cast<std::uint8_t>(c);
    const int d = ScreenByteOf(g, joined ? Adjacency::Joined : Adjacency::Unjoined);
    // A negative result means no screen glyph; the storage byte then passes through unchanged.
    out.push_back(static_cast<char>(d >= 0 ? d : g));
    // A mark leaves the state alone. In beh, fatha, beh the second beh must still see the first
    // one; updating on the fatha would ask about the wrong neighbour and pick the wrong form.
    if (!IsStorageMark(g)) joined = JoinsNext(g);
  }
  return out;
}

// One screen byte may give back several storage bytes, so the result can be longer than the input.
// No neighbour is consulted, and an empty result keeps the byte as it is, matching the fallback in
// ToScreen.
std::string ToStorage(std::string_view screen) {
  std::string out;
  for (const char c : screen) {
    const ByteString s = ScreenToStorage(static_cast<std::uint8_t>(c));
    out += s.empty() ? std::string(1, c) : std::string(s.view());
  }
  return out;
}

// Digits are stored as ASCII, so a word such as ۱۳۹۹ is turned away just like a Latin one. Marks
// are tested separately so that a low byte value does not disqualify a vowelled word. An empty
// word passes.
bool IsArabicScriptOnly(std::string_view storage) {
  for (const char c : storage)
    if (static_cast<std::uint8_t>(c) < 0x80 && c != ' ' && !IsStorageMark(static_cast<std::uint8_t>(c))) return false;
  return true;
}

}  // namespace

TEST(GlyphText, RealSentencesRoundTrip) {
  for (const Sentence& s : kSentences) {
    SCOPED_TRACE(s.text);
    const GlyphText g = Utf8ToGlyphs(s.text);
    // A fatal check, so that a failed conversion reports its own error and offset instead of a
    // confusing text mismatch below.
    ASSERT_TRUE(g.ok()) << g.error << " at " << g.errorOffset;
    EXPECT_EQ(GlyphsToUtf8(g.glyphs, s.language), s.text);
  }
}

TEST(GlyphText, LibraryTextUsesTokenLettersOnly) {
  for (const Sentence& s : kSentences) {
    // The loop binds to a member of the returned temporary, which keeps the whole GlyphText alive
    // until the loop ends. An accessor function in place of the data member would not do so.
    for (const char c : Utf8ToGlyphs(s.text).glyphs) {
      const auto g = static_cast<std::uint8_t>(c);
      // Spaces, digits, punctuation and marks are passed over; the rule under test is about
      // letters.
      if (IsStorageLetter(g)) {
        EXPECT_TRUE(IsTokenStorable(g)) << s.text << " byte " << int{g};
      }
    }
  }
}

TEST(GlyphText, ScreenAndBackGiveTheSameStorage) {
  // Code 77 undoes code 52 on every word of the sentences.
  for (const Sentence& s : kSentences) {
    const std::string storage = Utf8ToGlyphs(s.text).glyphs;
    std::size_t start = 0;
    while (start < storage.size()) {
      std::size_t end = storage.find(' ', start);
      // The last word has no space after it and runs to the end; start then becomes size + 1,
      // which ends the loop. Two spaces in a row give an empty word, which compares equal to
      // itself.
      if (end == std::string::npos) end = storage.size();
      const std::string word = storage.substr(start, end - start);
      if (IsArabicScriptOnly(word)) {
        EXPECT_EQ(ToStorage(ToScreen(word)), word) << s.text;
      }
      start = end + 1;
    }
  }
}

TEST(GlyphText, ConversionRules) {
  struct Case {
    const char* utf8;
    std::string glyphs;
    const char* rule;
  };
  // An isolated beh is expected as the byte looked up here with Fina, as in "(ب)": what counts in
  // storage is whether the letter connects onward. Alef is looked up under both forms below.
  const std::uint8_t beh = G(0x628, GlyphForm::Init), behFree = G(0x628, GlyphForm::Fina);
  const std::uint8_t seen = G(0x633, GlyphForm::Init), meem = G(0x645, GlyphForm::Fina);
  const std::uint8_t alefFina = G(0x627, GlyphForm::Fina), alefIsol = G(0x627, GlyphForm::Isol);
  const std::uint8_t lam = G(0x644, GlyphForm::Init);
  // To trace one row, "سلام ABC": seen connects onward, lam and alef merge into the joined
  // ligature, meem ends the word in its free shape, and the Latin run follows as C, B, A. In "ا
  // (a) ب" the run is just "a", so each bracket stays in its place and is mirrored there. A lone
  // LF gains a CR, while an existing CR LF is not doubled.
  const Case cases[] = {
      {"لا", Bytes({0xF0}), "lam + alef is one glyph"},
      {"بلا", Bytes({beh, G(0x644, GlyphForm::Fina, 0x627)}), "joined lam-alef"},
      {"لَا", Bytes({lam, G(0x64E), alefFina}), "a mark between lam and alef keeps them apart"},
      {"لأ", Bytes({lam, G(0x623, GlyphForm::Fina)}), "lam + hamza alef: lam then final alef"},
      {"\xEF\xBB\xBB", Bytes({0xF0}), "presentation-form lam-alef"},
      {"سلام ABC", Bytes({seen, G(0x644, GlyphForm::Fina, 0x627), meem, ' ', 'C', 'B', 'A'}), "Latin run reversed"},
      {"ب ۱۲۳", Bytes({behFree, ' ', '3', '2', '1'}), "digit run reversed, stored ASCII"},
      {"ب ١٢.٥", Bytes({behFree, ' ', '5', '.', '2', '1'}), "separator inside a number"},
      {"(ب)", Bytes({')', behFree, '('}), "brackets mirrored in right-to-left text"},
      {"ا (a) ب", Bytes({alefIsol, ' ', ')', 'a', '(', ' ', behFree}),
       "brackets around a Latin word are outside its run"},
      {"ب\nب\r\nب", Bytes({behFree, 13, 10, behFree, 13, 10, behFree}), "line ends become CR LF"},
      {"ب\u200Dب", Bytes({beh, behFree}), "zero-width joiner dropped: the letters join"},
      {"بَّ", Bytes({behFree, G(0x651, GlyphForm::None, 0x64E)}), "vowel then shadda: the combined mark"},
      {"ـ", Bytes({G(0x640)}), "kashida"},
      {"ئ بئر",
       Bytes({G(0x626, GlyphForm::Isol), ' ', beh, G(0x6CC, GlyphForm::Medi), G(0x654), G(0x631, GlyphForm::Fina)}),
       "yeh with hamza inside a word: yeh connecting + hamza above"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    const GlyphText g = Utf8ToGlyphs(c.utf8);
    ASSERT_TRUE(g.ok()) << g.error;
    EXPECT_EQ(g.glyphs, c.glyphs);
  }
}

// The characters of a storage text in stored order, read glyph by glyph
// without undoing runs or mirroring: the order the screen shows them from
// the right.
std::string StoredOrder(std::string_view glyphs) {
  std::string out;
  // Converting a single byte at a time leaves no run to reverse, and the left-to-right base leaves
  // brackets unmirrored and digits ASCII. Passing the whole string would undo the very order being
  // tested.
  for (const char c : glyphs)
    out += GlyphsToUtf8(std::string(1, c), foundation::Language::Persian, BaseDirection::LeftToRight);
  return out;
}

TEST(GlyphText, MixedLinesAreStoredInTheOrderTheyAreRead) {
  // Expected orders are the visual order of a right-to-left paragraph by the
  // Unicode bidirectional algorithm (fribidi), read from the right, digits as
  // ASCII; "ours" marks the lines where the Latin run rule decides instead.
  struct Line {
    const char* utf8;
    const char* stored;
    const char* source;
  };
  // Brackets inside a run are reversed with it, character by character: f(x) becomes )x(f.
  // Separators between digits belong to the number, so ۸:۳۰ is one run and is stored as 03:8, not
  // as two numbers in swapped places.
  const Line lines[] = {
      {"نسخه Tavelon (beta) منتشر شد", "نسخه )ateb( nolevaT منتشر شد", "bidi"},
      {"تابع f(x) است", "تابع )x(f است", "bidi"},
      {"نسخه (beta) Tavelon است", "نسخه nolevaT )ateb( است", "ours: one run for the phrase"},
      {"این نسخه با نام «Tavelon 2.1 (beta)» منتشر شد", "این نسخه با نام »)ateb( 1.2 nolevaT« منتشر شد", "bidi"},
      {"[Tavelon] نام برنامه است", "]nolevaT[ نام برنامه است", "bidi"},
      {"تابع print(a, b) را ببینید", "تابع )b ,a(tnirp را ببینید", "bidi"},
      {"مقدار g(h(x)) چیست", "مقدار ))x(h(g چیست", "bidi"},
      {"نسخهٔ 2.0.1 آمد", "نسخهٔ 1.0.2 آمد", "bidi"},
      {"جمعیت ۱٬۲۵۰٬۰۰۰ نفر", "جمعیت 000٬052٬1 نفر", "bidi"},
      {"بیش از ۲۵٫۵ درصد", "بیش از 5٫52 درصد", "bidi"},
      {"ساعت ۸:۳۰ است", "ساعت 03:8 است", "bidi"},
      {"تاریخ ۱۴۰۲/۰۵/۱۲ است", "تاریخ 21/50/2041 است", "bidi"},
      {"عدد 3.14 و 1,000", "عدد 41.3 و 000,1", "bidi"},
      {"سال ۱۳۰۰ ه‍.ش بود", "سال 0031 ه.ش بود", "bidi, joiner dropped"},
      {"سال ۵۰۰ ق‍.م بود", "سال 005 ق.م بود", "bidi, joiner dropped"},
      {"خانۀ ما", "خانهٔ ما", "bidi, heh with yeh above as heh and hamza"},
  };
  for (const Line& l : lines) {
    SCOPED_TRACE(l.utf8);
    const GlyphText g = Utf8ToGlyphs(l.utf8);
    ASSERT_TRUE(g.ok()) << g.error << " at " << g.errorOffset;
    EXPECT_EQ(StoredOrder(g.glyphs), l.stored) << l.source;
  }
}

// The opposite direction to the test above: the whole text is read at once, so the reader has to
// find the runs again, turn them round and restore the native digits, for example 5٫52 to ۲۵٫۵.
TEST(GlyphText, MixedLinesReadBackAsWritten) {
  const char* const lines[] = {
      "نسخه Tavelon (beta) منتشر شد",
      "نسخه (beta) Tavelon است",
      "مقدار g(h(x)) چیست",
      "این نسخه با نام «Tavelon 2.1 (beta)» منتشر شد",
      "جمعیت ۱٬۲۵۰٬۰۰۰ نفر و ۲۵٫۵ درصد",
  };
  for (const char* line : lines) {
    const GlyphText g = Utf8ToGlyphs(line);
    ASSERT_TRUE(g.ok()) << line;
    EXPECT_EQ(GlyphsToUtf8(g.glyphs, foundation::Language::Persian), line);
  }
}

TEST(GlyphText, JoinerAndHehWithYehAboveJoinAsTheyShould) {
  // Heh with yeh above has no byte of its own in these cases: it is stored as a heh followed by
  // this mark.
  const std::uint8_t hamza = G(0x654);
  struct Case {
    const char* utf8;
    std::string glyphs;
    const char* rule;
  };
  // The joiner leaves no byte; it shows only in the form of its neighbour. In "بۀب" the first beh
  // connects, so the heh is final, but the last beh is isolated because this heh, unlike a plain
  // one, does not connect onward.
  const Case cases[] = {
      {"ه‍", Bytes({G(0x647, GlyphForm::Init)}), "a joiner after heh asks for its initial form"},
      {"‍ه", Bytes({G(0x647, GlyphForm::Fina)}), "a joiner before heh asks for its final form"},
      {"‍ع‍", Bytes({G(0x639, GlyphForm::Medi)}), "joiners on both sides: medial"},
      {"ب‍", Bytes({G(0x628, GlyphForm::Init)}), "a joiner after beh: its connecting form"},
      {"ۀ", Bytes({G(0x647, GlyphForm::Isol), hamza}), "alone"},
      {"بۀ", Bytes({G(0x628, GlyphForm::Init), G(0x647, GlyphForm::Fina), hamza}), "after a joining letter"},
      {"ۀب", Bytes({G(0x647, GlyphForm::Isol), hamza, G(0x628, GlyphForm::Isol)}), "it does not join the next letter"},
      {"بۀب", Bytes({G(0x628, GlyphForm::Init), G(0x647, GlyphForm::Fina), hamza, G(0x628, GlyphForm::Isol)}),
       "between letters: final, and the next letter starts anew"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    const GlyphText g = Utf8ToGlyphs(c.utf8);
    ASSERT_TRUE(g.ok()) << g.error;
    EXPECT_EQ(g.glyphs, c.glyphs);
  }
}

TEST(GlyphText, LeftToRightTextIsStoredAsItIs) {
  const GlyphText g = Utf8ToGlyphs("Tavelon (1.0) reads 75 books.", BaseDirection::LeftToRight);
  ASSERT_TRUE(g.ok());
  EXPECT_EQ(g.glyphs, "Tavelon (1.0) reads 75 books.");
  // The stored bytes equal the text and say nothing of direction, so the reader must be given the
  // same base direction as the writer.
  EXPECT_EQ(GlyphsToUtf8(g.glyphs, foundation::Language::Persian, BaseDirection::LeftToRight),
            "Tavelon (1.0) reads 75 books.");
}

TEST(GlyphText, SharedConnectingFormsReadByLanguage) {
  // Yeh and kaf both connect onward here, and in that form the Persian and Arabic letters share a
  // byte, so the language decides the spelling.
  const std::string g = Utf8ToGlyphs("بیکم").glyphs;
  EXPECT_EQ(GlyphsToUtf8(g, foundation::Language::Persian), "بیکم");
  EXPECT_EQ(GlyphsToUtf8(g, foundation::Language::Arabic), "بيكم");
  // Standing alone, each of these letters has its own glyph, so the Arabic ones survive even a
  // Persian reading.
  EXPECT_EQ(GlyphsToUtf8(Utf8ToGlyphs("ي ی ى ك ک").glyphs, foundation::Language::Persian), "ي ی ى ك ک");
}

TEST(GlyphText, BadInputIsReportedWithItsOffset) {
  struct Case {
    std::string utf8;
    // Counted in bytes, to the start of the offending character: in "سلام café" four letters of
    // two bytes, a space and "caf" put é at 12. A bad continuation byte is reported at its lead
    // byte, hence 2 and not 3.
    std::size_t offset;
  };
  const Case cases[] = {
      {"ab\xC3", 2},         // truncated sequence
      {"ب\xE2\x28\xA1", 2},  // bad continuation byte
      {"\xC0\xAF", 0},       // overlong
      {"\xED\xA0\x80", 0},   // surrogate
      {"سلام café", 12},     // no glyph for é
      {"ب\x01", 2},          // control character
      {"ب 中", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    const GlyphText g = Utf8ToGlyphs(c.utf8);
    EXPECT_FALSE(g.ok());
    EXPECT_EQ(g.errorOffset, c.offset);
  }
}

// UTF-8 text is taken with '?' for what has no glyph, however many such
// characters it holds (a character that converts alone is tried in its
// line only, the delete control among them); only bytes that are not UTF-8
// are refused.
TEST(GlyphText, ReplacingTakesAnyValidTextAndRefusesOnlyWhatIsNotUtf8) {
  const std::string del(20, '\x7F'), asked(20, '?');
  struct Case {
    std::string utf8;
    std::optional<std::string> replaced;  // as UTF-8 text to convert; none: refused
  };
  // One '?' stands for each character, not each byte: the ten pairs of é and 中 take fifty bytes
  // and give twenty. In the last row the cut-off sequence refuses the whole text, with no partial
  // result for the valid part before it.
  const Case cases[] = {
      {"کتاب" + del + "خوب", "کتاب" + asked + "خوب"},
      {"a" + del, "a" + asked},
      {"é中é中é中é中é中é中é中é中é中é中ب", asked + "ب"},
      {"ب" + del + "\xC3", std::nullopt},
  };
  for (const BaseDirection direction : {BaseDirection::RightToLeft, BaseDirection::LeftToRight}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.utf8);
      const std::optional<std::string> got = Utf8ToGlyphsReplacing(c.utf8, direction);
      // Fatal, because the comparison below dereferences the result.
      ASSERT_EQ(got.has_value(), c.replaced.has_value());
      if (c.replaced) {
        // The expected value goes through the strict conversion with the question marks already
        // typed in, so they take part in runs and joining just as in the replaced text.
        EXPECT_EQ(*got, Utf8ToGlyphs(*c.replaced, direction).glyphs);
      }
    }
  }
}

// What the replacing conversion cannot give back is told: each character
// written as '?' and each direction mark left out, not the byte order mark.
TEST(GlyphText, ReplacingTellsWhatTheGlyphsCannotGiveBack) {
  std::u32string unheld;
  const std::optional<std::string> got =
      Utf8ToGlyphsReplacing("\uFEFF\u200Fکتاب é\u200E\x7F", BaseDirection::RightToLeft, &unheld);
  ASSERT_TRUE(got);
  // Two question marks, for é and the delete control; the direction marks leave nothing behind.
  EXPECT_EQ(*got, Utf8ToGlyphs("کتاب ??").glyphs);
  // Listed in the order of the source text, with replaced characters and dropped marks
  // interleaved.
  EXPECT_EQ(unheld, U"\u200F\u00E9\u200E\u007F");
}

TEST(GlyphText, StorageOnlyBytesReadBackSafely) {
  // Every byte value reads back without crashing; the paragraph mark is a line end.
  std::string all;
  // Starts at 1, leaving out the zero byte. The check below asks for some output and does not
  // judge the characters.
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string utf8 = GlyphsToUtf8(all, foundation::Language::Arabic);
  EXPECT_FALSE(utf8.empty());
  // This does not round trip: a line end converted from UTF-8 is stored as CR LF, not as this
  // byte.
  EXPECT_EQ(GlyphsToUtf8(Bytes({0xB1}), foundation::Language::Persian), "\n");
}
