#include "foundation/glyphkeyboard.h"

#include <algorithm>

#include "foundation/glyphshaping.h"
#include "foundation/glyphtable.h"
#include "foundation/glyphtext.h"

namespace glyph {
namespace {

// The 47 character keys in the on-screen keyboard's order, unshifted and
// shifted; every printable key is one of them.
constexpr std::string_view kUsPlain = "`1234567890-=qwertyuiop[]\\asdfghjkl;'zxcvbnm,./";
constexpr std::string_view kUsShifted = "~!@#$%^&*()_+QWERTYUIOP{}|ASDFGHJKL:\"ZXCVBNM<>?";
constexpr std::size_t kKeys = 47;

// What a layout's keys type, as characters in the order of kUsPlain and
// kUsShifted. ASCII stays ASCII; brackets and guillemets are typed
// mirrored, as right-to-left text stores them; U+FEFB is the lam-alef
// ligature. Characters the encoding has no glyph for (÷ × ﷼ ‘ ’, the
// zero-width joiner) leave their keys with the US sign.
struct Arrangement {
  std::u32string_view plain, shifted;
};

// The national Persian standard:
//   ` 1 2 3 4 5 6 7 8 9 0 - = ض ص ث ق ف غ ع ه خ ح ج چ \ ش س ی ب ل ا ت ن م ک گ ظ ط ز ر ذ د پ و . /
//   ~ ! ٬ ٫ $ ٪ ^ ، * ( ) ـ + ْ ٌ ٍ ً ُ ِ َ ّ ] [ } { | ؤ ئ ي إ أ آ ة « » : ؛ ك ٓ ژ ٰ ZWNJ ٔ ء > < ؟
constexpr Arrangement kPersianStandard{
    U"`1234567890-=\u0636\u0635\u062B\u0642\u0641\u063A\u0639\u0647\u062E\u062D\u062C\u0686\\\u0634\u0633\u06CC\u0628"
    U"\u0644\u0627\u062A\u0646\u0645\u06A9\u06AF\u0638\u0637\u0632\u0631\u0630\u062F\u067E\u0648./",
    U"~!\u066C\u066B$\u066A^\u060C*()\u0640+\u0652\u064C\u064D\u064B\u064F\u0650\u064E\u0651][}{|\u0624\u0626\u064A"
    U"\u0625\u0623\u0622\u0629\u00AB\u00BB:\u061B\u0643\u0653\u0698\u0670\u200C\u0654\u0621><\u061F"};

// The common Arabic arrangement (the lam-alef keys with hamza or madda type
// the alef: lam and alef are typed apart and joined by the shaper):
//   ذ 1 2 3 4 5 6 7 8 9 0 - = ض ص ث ق ف غ ع ه خ ح ج د \ ش س ي ب ل ا ت ن م ك ط ئ ء ؤ ر لا ى ة و ز ظ
//   ّ ! @ # $ % ^ & * ( ) _ + َ ً ُ ٌ إ إ ' / * ؛ < > | ِ ٍ ] [ أ أ ـ ، / : " ~ ْ } { آ آ ' , . ؟
constexpr Arrangement kArabic{
    U"\u06301234567890-=\u0636\u0635\u062B\u0642\u0641\u063A\u0639\u0647\u062E\u062D\u062C\u062F\\\u0634\u0633\uFEF3"
    U"\u0628\u0644\u0627\u062A\u0646\u0645\uFEDB\u0637\u0626\u0621\u0624\u0631\uFEFB\u0649\u0629\u0648\u0632\u0638",
    U"\u0651!@#$%^&*()_+\u064E\u064B\u064F\u064C\u0625\u0625'/*\u061B<>|\u0650\u064D][\u0623\u0623\u0640\u060C/:\"~"
    U"\u0652}{\u0622\u0622',.\u061F"};

static_assert(kPersianStandard.plain.size() == kKeys && kPersianStandard.shifted.size() == kKeys);
static_assert(kArabic.plain.size() == kKeys && kArabic.shifted.size() == kKeys);

constexpr bool IsAscii(char32_t c) { return c < 128; }

char Mirror(char c) { return static_cast<char>(MirroredInRightToLeft(static_cast<unsigned char>(c))); }

// The row a key types on layout 0, or nullptr when the key types its own
// character.
const GlyphRow* KeyRow(char key) {
  for (const GlyphRow& r : GlyphRows())
    if (r.key == key && r.role != GlyphRole::Alias && r.role != GlyphRole::ArabicReading) return &r;
  return nullptr;
}

// The row that types a character: the form layout 0's key types it in,
// else its word-start form, else its free form. A presentation form names
// the row that draws it (the Arabic layouts' kaf and yeh keys type the
// joining forms, which Arabic text reads back as those letters).
const GlyphRow* TypingRow(char32_t c) {
  if (c >= 0xFB50) {
    for (const GlyphRow& r : GlyphRows())
      if (r.drawn == c && r.role != GlyphRole::Alias) return &r;
    return nullptr;
  }
  const GlyphRow* best = nullptr;
  auto rank = [](const GlyphRow& r) {
    return r.key                       ? 0
           : r.form == GlyphForm::Init ? 1
           : r.form == GlyphForm::Isol ? 2
           : r.form == GlyphForm::None ? 3
                                       : 4;
  };
  for (const GlyphRow& r : GlyphRows()) {
    if (r.cp != c || r.cp2 != 0 || r.role == GlyphRole::Alias || r.role == GlyphRole::ArabicReading) continue;
    if (!best || rank(r) < rank(*best)) best = &r;
  }
  return best;
}

// The screen glyph a key's caption shows: the character's own free form.
std::uint8_t CaptionGlyphOf(char32_t c);

// Layout 0 as characters: the key column of the master table.
Arrangement LayoutZero() {
  static const auto rows = [] {
    std::array<std::u32string, 2> r;
    for (int layer = 0; layer < 2; ++layer)
      for (const char key : layer ? kUsShifted : kUsPlain) {
        const GlyphRow* row = KeyRow(key);
        r[static_cast<std::size_t>(layer)] += row ? row->cp : char32_t(key);
      }
    return r;
  }();
  return {rows[0], rows[1]};
}

// The digit row and its shifted signs change places, as on typewriters.
Arrangement DigitsShifted(Arrangement a, std::array<std::u32string, 2>& store) {
  store = {std::u32string(a.plain), std::u32string(a.shifted)};
  for (std::size_t i = 1; i <= 10; ++i) std::swap(store[0][i], store[1][i]);
  return {store[0], store[1]};
}

// The character key `key` (33..126) types on a layout; 0 for other keys.
char32_t LayoutCharOf(int layout, int key) {
  static const auto layouts = [] {
    static std::array<std::array<std::u32string, 2>, 3> shifted;
    std::array<Arrangement, kKeyboardLayouts> a{};
    a[0] = LayoutZero();
    a[1] = kPersianStandard;
    a[2] = kArabic;
    a[3] = DigitsShifted(a[0], shifted[0]);
    a[4] = DigitsShifted(a[1], shifted[1]);
    a[5] = DigitsShifted(a[2], shifted[2]);
    a[6] = kArabic;
    return a;
  }();
  const Arrangement& a = layouts[static_cast<std::size_t>(std::clamp(layout, 0, kKeyboardLayouts - 1))];
  if (const auto i = kUsPlain.find(static_cast<char>(key)); i != std::string_view::npos) return a.plain[i];
  if (const auto i = kUsShifted.find(static_cast<char>(key)); i != std::string_view::npos) return a.shifted[i];
  return 0;
}

// A sign whose key types a glyph of its own on every layout (the full stop,
// which may not give 46: the shaper takes that for deletion).
const GlyphRow* TypedSign(char32_t c) {
  for (const GlyphRow& r : GlyphRows())
    if (r.role == GlyphRole::Typed && r.cp == c) return &r;
  return nullptr;
}

std::uint8_t StorageGlyphOf(char32_t c) {
  if (const GlyphRow* r = TypedSign(c); r && r->g >= 0) return static_cast<std::uint8_t>(r->g);
  if (IsAscii(c)) {
    const auto own = static_cast<std::uint8_t>(Mirror(static_cast<char>(c)));
    return StorageRow(own) ? own : 0;
  }
  // A guillemet too is kept as right-to-left text draws it.
  const GlyphRow* r = TypingRow(MirroredInRightToLeft(c));
  if (!r) return 0;
  if (r->g >= 0) return static_cast<std::uint8_t>(r->g);
  // A screen form that storage has no glyph for (yeh with hamza inside a
  // word): the letter's free storage glyph.
  return StorageByteOf(r->cp, GlyphForm::Isol).value_or(0);
}

// The screen glyph that shows an ASCII sign on a key when the screen layout
// has none of its own for the sign (a row of the master table kept for the
// captions), or 0.
std::uint8_t CaptionSignOf(char c) {
  for (const GlyphRow& r : GlyphRows())
    if (r.role == GlyphRole::ScreenOnly && r.kind == GlyphKind::Punct && r.g == static_cast<unsigned char>(c) &&
        r.d > 0)
      return static_cast<std::uint8_t>(r.d);
  return 0;
}

// What a key types in screen glyphs. An ASCII sign whose byte a letter took
// types its caption glyph, which the conversions read back as the sign: a
// typed '|' or '^' is the query's OR or XOR, as the operator buttons put in.
std::uint8_t ScreenGlyphOf(char32_t c) {
  if (const GlyphRow* r = TypedSign(c); r && r->d >= 0) return static_cast<std::uint8_t>(r->d);
  if (IsAscii(c)) {
    const auto own = static_cast<std::uint8_t>(Mirror(static_cast<char>(c)));
    const int d = StorageRow(own) ? ScreenByteOf(own, Adjacency::Unjoined) : kNoByte;
    return d > 0 ? static_cast<std::uint8_t>(d) : CaptionSignOf(static_cast<char>(own));
  }
  const GlyphRow* r = TypingRow(MirroredInRightToLeft(c));
  return r && r->d >= 0 ? static_cast<std::uint8_t>(r->d) : 0;
}

std::uint8_t CaptionGlyphOf(char32_t c) {
  const GlyphRow* t = c < 128 ? nullptr : TypingRow(MirroredInRightToLeft(c));
  if (!t) {
    return c == U' ' ? 0 : ScreenGlyphOf(c);
  }
  for (const GlyphRow& r : GlyphRows())
    if (r.cp == t->cp && r.cp2 == t->cp2 && r.d >= 0 && r.role != GlyphRole::Alias &&
        (r.form == GlyphForm::Isol || r.form == GlyphForm::None))
      return static_cast<std::uint8_t>(r.d);
  return t->d >= 0 ? static_cast<std::uint8_t>(t->d) : 0;
}

std::array<std::uint8_t, 95> StorageTable(int layout) {
  std::array<std::uint8_t, 95> t{};
  t[0] = StorageGlyphOf(U' ');
  for (int k = 33; k <= 126; ++k) t[static_cast<std::size_t>(k - 32)] = StorageGlyphOf(LayoutCharOf(layout, k));
  return t;
}

KeyLabelTable Captions(auto glyphOfChar) {
  KeyLabelTable t{};
  for (std::size_t n = 0; n < kKeys; ++n) {
    t[n][0] = glyphOfChar(kOnScreenKeyChars[n]);
    t[55 + n][0] = glyphOfChar(kOnScreenKeyChars[53 + n]);
    t[110 + n][0] = t[55 + n][0];
  }
  return t;
}

}  // namespace

const std::array<std::uint8_t, 95>& StorageKeyTable(int layout) {
  static const auto tables = [] {
    std::array<std::array<std::uint8_t, 95>, kKeyboardLayouts> all{};
    for (int l = 0; l < kKeyboardLayouts; ++l) all[static_cast<std::size_t>(l)] = StorageTable(l);
    return all;
  }();
  return tables[static_cast<std::size_t>(std::clamp(layout, 0, kKeyboardLayouts - 1))];
}

const std::array<std::uint8_t, 95>& EditorKeyTable(int keyboardType) {
  return StorageKeyTable(keyboardType == 1 ? 3 : 0);
}

int DigitsShiftedLayout(int layout) {
  switch (layout) {
    case 0:
      return 3;
    case 1:
      return 4;
    case 2:
    case 6:
      return 5;
    default:
      return std::clamp(layout, 0, kKeyboardLayouts - 1);
  }
}

char32_t LayoutCharacter(int layout, int key) { return LayoutCharOf(layout, key); }

foundation::Language LayoutLetters(int layout) {
  static const auto letters = [] {
    std::array<foundation::Language, kKeyboardLayouts> all{};
    for (int l = 0; l < kKeyboardLayouts; ++l) {
      all[static_cast<std::size_t>(l)] = foundation::Language::Persian;
      for (int k = 33; k <= 126; ++k) {
        const char32_t c = LayoutCharOf(l, k);
        const GlyphRow* r = c >= 0xFB50 ? TypingRow(c) : nullptr;
        if (r && r->role == GlyphRole::ArabicReading) all[static_cast<std::size_t>(l)] = foundation::Language::Arabic;
      }
    }
    return all;
  }();
  return letters[static_cast<std::size_t>(std::clamp(layout, 0, kKeyboardLayouts - 1))];
}

char32_t LayoutDigitZero(int layout) {
  return LayoutLetters(layout) == foundation::Language::Arabic ? char32_t{0x0660} : char32_t{0x06F0};
}

const std::array<std::uint8_t, 224>& TreeKeyTable() {
  static const auto t = [] {
    std::array<std::uint8_t, 224> a{};
    std::copy(StorageKeyTable().begin(), StorageKeyTable().end(), a.begin());
    return a;
  }();
  return t;
}

const std::array<std::uint8_t, 96>& ScreenKeyRow(int layout, TypingMode) {
  static const auto rows = [] {
    std::array<std::array<std::uint8_t, 96>, kKeyboardLayouts> all{};
    for (int l = 0; l < kKeyboardLayouts; ++l) {
      auto& row = all[static_cast<std::size_t>(l)];
      row[0] = ScreenGlyphOf(U' ');
      for (int k = 33; k <= 126; ++k) row[static_cast<std::size_t>(k - 32)] = ScreenGlyphOf(LayoutCharOf(l, k));
    }
    // Layout 6 types the Arabic shapes of the digits that have them.
    constexpr std::string_view kArabicShaped = "2456";
    for (std::size_t i = 0; i < kArabicShaped.size(); ++i)
      all[6][static_cast<std::size_t>(kArabicShaped[i] - 32)] = static_cast<std::uint8_t>(kArabicDigitShapes + i);
    return all;
  }();
  return rows[static_cast<std::size_t>(std::clamp(layout, 0, kKeyboardLayouts - 1))];
}

const KeyLabelTable& KeyLabels(int layout) {
  static const auto tables = [] {
    std::array<KeyLabelTable, 6> all{};
    for (int l = 0; l < 6; ++l)
      all[static_cast<std::size_t>(l)] = Captions([&](char c) -> std::uint8_t {
        const auto k = static_cast<unsigned char>(c);
        if (k <= 32 || k > 126) return 0;
        return CaptionGlyphOf(LayoutCharOf(l, k));
      });
    return all;
  }();
  const int l = layout == 6 ? 2 : std::clamp(layout, 0, 5);
  return tables[static_cast<std::size_t>(l)];
}

const KeyLabelTable& NotepadGlyphCaptions(int layout) {
  static const auto tables = [] {
    std::array<KeyLabelTable, kKeyboardLayouts> all{};
    for (int l = 0; l < kKeyboardLayouts; ++l) {
      const auto& keys = StorageKeyTable(l);
      all[static_cast<std::size_t>(l)] = Captions([&](char c) -> std::uint8_t {
        const auto k = static_cast<unsigned char>(c);
        return k > 32 && k <= 126 ? keys[k - 32] : 0;
      });
    }
    return all;
  }();
  return tables[static_cast<std::size_t>(std::clamp(layout, 0, kKeyboardLayouts - 1))];
}

const KeyLabelTable& NotepadLatinCaptions() {
  static const auto t = Captions([](char c) -> std::uint8_t {
    const auto k = static_cast<unsigned char>(c);
    return k > 32 && k <= 126 ? k : 0;
  });
  return t;
}

}  // namespace glyph
