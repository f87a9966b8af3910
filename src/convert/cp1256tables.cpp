#include "convert/runtimetables.h"

#include <optional>

#include "convert/findcharindex.h"
#include "convert/glyphtablesource.h"
#include "foundation/glyphconvert.h"
#include "foundation/glyphtable.h"
#include "platform/codepage.h"

namespace conv {

// The tables of the clipboard codes 1 and 38, computed from the glyph
// encoding's master table and its code page 1256 column.
using convtables::Add;
using convtables::Bytes;
using convtables::Storage;
using glyph::GlyphForm;

namespace {

constexpr char32_t kLam = 0x0644;
constexpr char32_t kAlef = 0x0627;

// The storage glyphs of a letter in a form. A letter with a hamza above
// that has no connecting glyph of its own is written as its base letter's
// connecting glyph followed by the hamza mark.
std::string StorageForm(char32_t cp, GlyphForm form, foundation::Language language) {
  std::string out;
  if (const int g = Storage(cp, form)) {
    Add(out, g);
  } else if (cp == 0x0626) {
    Add(out, Storage(language == foundation::Language::Persian ? 0x06CC : 0x064A, form));
    Add(out, Storage(0x0654, GlyphForm::None));
  } else {
    Add(out, Storage(cp, GlyphForm::Isol));
  }
  return out;
}

// The joining class of a character, from any of its rows.
std::optional<glyph::Joining> JoiningOf(char32_t cp) {
  for (const glyph::GlyphRow& r : glyph::GlyphRows()) {
    if (r.cp == cp && r.cp2 == 0 && r.g >= 0) return r.join;
  }
  return std::nullopt;
}

}  // namespace

namespace {

// Code page 1256 has only the Arabic yeh; Persian text means its own.
char32_t LetterOf(char32_t cp, foundation::Language language) {
  return language == foundation::Language::Persian && cp == 0x064A ? 0x06CC : cp;
}

Code1Tables MakeTables1(foundation::Language language) {
  Code1Tables x;
  for (int b = 0; b < 256; ++b) {
    const char32_t cp = LetterOf(platform::Cp1256ToUnicode(static_cast<std::uint8_t>(b)), language);
    const std::optional<glyph::Joining> join = JoiningOf(cp);
    if (cp == 0) continue;
    int g = Storage(cp, GlyphForm::Isol);
    if (g == 0) g = Storage(cp, GlyphForm::None);
    x.main[static_cast<std::size_t>(b)] = static_cast<unsigned char>(g);
    if (!join) continue;
    if (*join == glyph::Joining::Transparent && b >= 0x80) Add(x.transparent, b);
    const bool dual = *join == glyph::Joining::Dual || *join == glyph::Joining::Causing;
    if (dual) Add(x.joinBefore, b);
    if (dual || *join == glyph::Joining::Right) Add(x.joinAfter, b);
    const int fina = Storage(cp, GlyphForm::Fina);
    if (*join == glyph::Joining::Dual) {
      const std::string forms[] = {StorageForm(cp, GlyphForm::Fina, language),
                                   StorageForm(cp, GlyphForm::Medi, language),
                                   StorageForm(cp, GlyphForm::Init, language)};
      Add(x.fourFormList, b);
      for (const std::string& f : forms) x.fourForms.push_back(f);
      // A letter whose storage glyphs differ by the letter before it takes
      // its form from both neighbours; the others have a connecting glyph
      // and a free one (tah and zah have one glyph).
      const std::string isol = StorageForm(cp, GlyphForm::Isol, language);
      if (forms[0] != isol || forms[1] != forms[2]) {
        Add(x.bothNeighbours, b);
      } else if (forms[1] != isol) {
        Add(x.twoFormList, b);
        x.connectingForms += forms[1];
      }
    } else if (*join == glyph::Joining::Right && fina != 0 && fina != g) {
      Add(x.alefList, b);
      Add(x.finalAlefs, fina);
    }
  }
  // The right-to-left mark only shapes. The non-joiner stays when storage
  // text has a glyph for it: Persian words need it; so does the kashida, a
  // letter of the text (the notes type one: «هـ», the year of the hijra),
  // which joins its neighbours as it stays.
  Add(x.drop, convtables::Cp(0x200F));
  if (Storage(0x200C, GlyphForm::None) == 0) Add(x.drop, convtables::Cp(0x200C));
  x.lam = static_cast<unsigned char>(convtables::Cp(kLam));
  x.alef = static_cast<unsigned char>(convtables::Cp(kAlef));
  x.lamAlef = static_cast<unsigned char>(Storage(kLam, GlyphForm::Isol, kAlef));
  x.shadda = static_cast<unsigned char>(convtables::Cp(0x0651));
  for (const char m : x.transparent) {
    const char32_t mark = platform::Cp1256ToUnicode(static_cast<std::uint8_t>(m));
    x.shaddaCombined.push_back(static_cast<char>(Storage(0x0651, GlyphForm::None, mark)));
  }
  // Storage text keeps brackets as they are drawn in right-to-left text,
  // which code 38 turns round again.
  const std::string_view pairs = "\xAB\xBB()<>[]{}";
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const auto b = static_cast<unsigned char>(pairs[i]);
    const unsigned char mirror = static_cast<unsigned char>(pairs[i ^ 1]);
    Add(x.brackets, b);
    const unsigned char stored = b < 0x80 ? mirror : x.main[mirror];
    Add(x.mirrored, stored);
    Add(x.plain, stored);
  }
  return x;
}

}  // namespace

const Code1Tables& Tables1(foundation::Language language) {
  static const Code1Tables persian = MakeTables1(foundation::Language::Persian);
  static const Code1Tables arabic = MakeTables1(foundation::Language::Arabic);
  return language == foundation::Language::Arabic ? arabic : persian;
}

namespace {

Code38Tables MakeTables38(foundation::Language language) {
  const foundation::Language reading = foundation::TextLanguageOf(language);
  const std::string yeh(1, static_cast<char>(convtables::Cp(0x064A)));
  Code38Tables x;
  for (int g = 1; g < 256; ++g) {
    const auto b = static_cast<std::uint8_t>(g);
    std::string& entry = x.main[static_cast<std::size_t>(g)];
    entry = Bytes(glyph::StorageToCp1256(b, reading));
    const glyph::GlyphRow* row = glyph::StorageRow(b, reading);
    if (entry.empty() && row && row->cp == 0x06CC) entry = yeh;  // written as code 1 reads it
    // The joiner goes after a glyph whose shape joins the next one: not
    // after tah and zah, whose one glyph stands for every form (a word
    // ending in them has no tatweel), nor after the kashida itself.
    if (g >= 0x80 && glyph::IsConnectingForm(b)) Add(x.joining, g);
    if (g < 0x20 && glyph::IsStorageMark(b)) Add(x.marks, g);
    // No joiner is needed before a glyph that joins by itself.
    if (glyph::AcceptsJoin(b)) Add(x.separators, g);
  }
  // Storage text holds brackets and guillemets as drawn in right-to-left
  // text: the logical text has the other one of each pair.
  const std::string_view pairs = "()<>[]{}\xAB\xBB";
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const auto logical = static_cast<unsigned char>(pairs[i ^ 1]);
    const int stored = i < 8 ? static_cast<int>(pairs[i])
                             : Storage(platform::Cp1256ToUnicode(static_cast<std::uint8_t>(pairs[i])), GlyphForm::None);
    if (stored > 0) x.main[static_cast<std::size_t>(stored)] = std::string(1, static_cast<char>(logical));
  }
  x.joiner = convtables::Cp(0x0640);
  // Storage writes yeh with hamza inside a word as the connecting yeh and
  // the hamza above (StorageForm); the code page has the letter.
  for (const foundation::Language spelling : {foundation::Language::Persian, foundation::Language::Arabic}) {
    for (const GlyphForm form : {GlyphForm::Init, GlyphForm::Medi}) {
      const std::string pair = StorageForm(0x0626, form, spelling);
      if (pair.size() != 2 || ConvInList(x.composedBases, static_cast<unsigned char>(pair[0]))) continue;
      x.composedBases += pair[0];
      x.composedMarks += pair[1];
      Add(x.composed, convtables::Cp(0x0626));
      x.composedText.emplace_back(1, x.composed.back());
    }
  }
  x.joinerText = std::string(1, static_cast<char>(x.joiner));
  return x;
}

// Code page bytes as UTF-8 (every byte code 38 writes has a character;
// one without would be dropped, never written as a NUL).
std::string Widened(std::string_view bytes) {
  std::string out;
  for (const char b : bytes) {
    const auto u = static_cast<std::uint8_t>(b);
    const char32_t cp = u < 0x80 ? char32_t{u} : platform::Cp1256ToUnicode(u);
    if (cp != 0) platform::AppendUtf8(out, cp);
  }
  return out;
}

Code38Tables MakeTables38Utf8(foundation::Language language) {
  const foundation::Language reading = foundation::TextLanguageOf(language);
  Code38Tables x = MakeTables38(language);
  for (int g = 1; g < 256; ++g) {
    std::string& entry = x.main[static_cast<std::size_t>(g)];
    const glyph::GlyphRow* row = glyph::StorageRow(static_cast<std::uint8_t>(g), reading);
    // The code page writes the Persian yeh as its one yeh; the clipboard
    // holds the letter itself.
    if (!entry.empty() && row && row->cp == 0x06CC && row->cp2 == 0) {
      entry.clear();
      platform::AppendUtf8(entry, row->cp);
    } else if (row && row->cp != 0 && glyph::IsStorageMark(static_cast<std::uint8_t>(g))) {
      // The clipboard holds every mark, those the code page lacks too (the
      // hamza over the heh of «رسالهٔ»), and a shadda with its vowel in the
      // text's order, where a search in another program finds the word.
      entry.clear();
      for (const char32_t c : glyph::TextCharacters(*row)) platform::AppendUtf8(entry, c);
    } else {
      entry = Widened(entry);
    }
  }
  x.joinerText = Widened(x.joinerText);
  for (std::string& letter : x.composedText) letter = Widened(letter);
  return x;
}

}  // namespace

const Code38Tables& Tables38(foundation::Language language) {
  static const Code38Tables persian = MakeTables38(foundation::Language::Persian);
  static const Code38Tables arabic = MakeTables38(foundation::Language::Arabic);
  return language == foundation::Language::Arabic ? arabic : persian;
}

const Code38Tables& Tables38Utf8(foundation::Language language) {
  static const Code38Tables persian = MakeTables38Utf8(foundation::Language::Persian);
  static const Code38Tables arabic = MakeTables38Utf8(foundation::Language::Arabic);
  return language == foundation::Language::Arabic ? arabic : persian;
}

}  // namespace conv
