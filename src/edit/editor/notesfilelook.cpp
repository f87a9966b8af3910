#include "edit/editor/notesfilelook.h"

#include <array>
#include <optional>

#include "convert/convdigitrun.h"
#include "foundation/glyphtable.h"
#include "platform/codepage.h"

namespace edit {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

char16_t UnitAt(std::string_view file, std::size_t at, Utf16Order order) {
  const auto first = static_cast<unsigned char>(file[at]), second = static_cast<unsigned char>(file[at + 1]);
  return order == Utf16Order::LittleEndian ? static_cast<char16_t>(first | second << 8)
                                           : static_cast<char16_t>(second | first << 8);
}

// A character the text of a note holds: ASCII letters, signs and line
// ends, Latin-1, the Arabic script with its presentation forms, and the
// joiners, dashes, quotes and direction marks of the general punctuation.
// Code page or UTF-8 bytes taken two at a time almost never make them.
bool NoteCharacter(char32_t c) {
  return (c >= 0x20 && c < 0x7F) || c == '\t' || c == '\n' || c == '\r' || (c >= 0xA0 && c <= 0xFF) ||
         (c >= 0x0600 && c <= 0x06FF) || (c >= 0x200C && c <= 0x200F) || (c >= 0x2013 && c <= 0x2014) ||
         (c >= 0x2018 && c <= 0x201D) || c == 0x2026 || (c >= 0x202A && c <= 0x202E) || (c >= 0xFB50 && c <= 0xFDFF) ||
         (c >= 0xFE70 && c <= 0xFEFF);
}

// Calls `each` with the characters of UTF-16 bytes in `order` while it
// answers true; false where the bytes are not UTF-16 (a surrogate out of
// its pair, an odd length).
template <typename Each>
bool WalkUtf16(std::string_view file, Utf16Order order, Each each) {
  if (file.size() % 2 != 0) return false;
  for (std::size_t at = 0; at < file.size(); at += 2) {
    char32_t c = UnitAt(file, at, order);
    if (c >= 0xDC00 && c < 0xE000) return false;
    if (c >= 0xD800 && c < 0xDC00) {
      if (at + 4 > file.size()) return false;
      const char16_t low = UnitAt(file, at + 2, order);
      if (low < 0xDC00 || low >= 0xE000) return false;
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      at += 2;
    }
    if (!each(c)) return true;
  }
  return true;
}

// The UTF-8 of UTF-16 bytes; nothing where they are not UTF-16.
std::optional<std::string> Utf16Text(std::string_view file, Utf16Order order) {
  std::string text;
  text.reserve(file.size() + file.size() / 2);
  if (!WalkUtf16(file, order, [&](char32_t c) {
        platform::AppendUtf8(text, c);
        return true;
      }))
    return std::nullopt;
  return text;
}

// The order of UTF-16 without its byte order mark: well formed in it, nine
// in ten of its characters a note's, and more than half of them ASCII or letters of
// the Arabic block, what text is made of (ASCII letters beside NULs, Arabic
// letters beside bytes 6). The presentation forms and the punctuation are
// a note's but no sign of UTF-16: the bytes of glyphs and of code page text
// pair into them now and then (a yeh's joining glyph, 0xFE, makes one of
// nearly any glyph before it), never into ASCII beside a NUL. The look
// stops once a tenth of the file's characters could be no note's.
std::optional<Utf16Order> UnmarkedUtf16(std::string_view file) {
  if (file.size() < 4) return std::nullopt;
  const std::size_t characters = file.size() / 2, most = characters / 10;
  for (const Utf16Order order : {Utf16Order::LittleEndian, Utf16Order::BigEndian}) {
    std::size_t others = 0, text = 0;
    const bool formed = WalkUtf16(file, order, [&](char32_t c) {
      others += NoteCharacter(c) ? 0 : 1;
      text += c < 0x80 || (c >= 0x0600 && c <= 0x06FF) ? 1 : 0;
      return others <= most;
    });
    if (formed && others <= most && 2 * text > characters) return order;
  }
  return std::nullopt;
}

// Bytes no text of the kind holds: the NUL in every kind (the older word
// processors' own bytes are not known here); the control bytes that are no
// glyph and no mark of the glyph bytes; every control byte but the tab, the
// line ends, the form feeds, SUB and ESC in code page text.
bool NoTextByte(unsigned char b, NotesFileKind kind) {
  switch (kind) {
    case NotesFileKind::Glyphs:
      return b == 0 || b == 8 || b == 16 || b == 17;
    case NotesFileKind::CodePage:
      return b < 0x20 && !(b >= '\t' && b <= '\r') && b != 0x1A && b != 0x1B;
    default:
      return b == 0;
  }
}

// Whether a share of the bytes text never has holds them: one in 64, and
// at least four (a NUL or two is a damaged text, which opens with its own
// notice).
bool NotText(std::string_view file, NotesFileKind kind) {
  std::array<bool, 256> noText{};
  for (int b = 0; b < 256; ++b) noText[static_cast<std::size_t>(b)] = NoTextByte(static_cast<unsigned char>(b), kind);
  std::size_t count = 0;
  for (const char c : file) count += noText[static_cast<unsigned char>(c)] ? 1 : 0;
  return count >= 4 && count * 64 > file.size();
}

// The letters of the Arabic script that make well-formed UTF-8 a note's
// text (glyph::IsUtf8ArabicText's).
bool ArabicScript(char32_t c) {
  return (c >= 0x0620 && c <= 0x06FF) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC);
}

// The blocks of emoji, pictographs and game symbols (U+1F000 to U+1FAFF).
// The planes above hold no sign of desktop text: a lead byte F1 to F4 is a
// lam, a noon, a waw or an ain of glyph bytes as often as not.
bool Emoji(char32_t c) { return c >= 0x1F000 && c <= 0x1FAFF; }

// General punctuation (quotes, dashes, the ellipsis, joiners, direction
// marks) and the emoji: desktop text holds them, code page text never.
bool PlainTextSign(char32_t c) { return (c >= 0x2000 && c <= 0x206F) || Emoji(c); }

// What a stretch of well-formed UTF-8 holds beyond ASCII.
struct Utf8Stretch {
  std::size_t letters = 0;  // of the Arabic script
  std::size_t inWords = 0;  // letters right after another: the letters of words
  std::size_t others = 0;   // characters from U+0080 up
  bool plain = false;       // a sign of desktop text (PlainTextSign)
  bool emoji = false;
};

// Calls `good` with each stretch of well-formed UTF-8 and what it holds,
// and `bad` with each stretch of bytes that are not UTF-8 while it answers
// true. ASCII, and a
// byte not followed by the byte a sequence goes on with (the letters of
// code page text, nearly every one), are passed over without decoding: a
// walk over megabytes is part of every open.
template <typename Good, typename Bad>
void WalkUtf8(std::string_view text, Good good, Bad bad) {
  auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  auto mayStart = [&](std::size_t at) {
    return byte(at) >= 0xC2 && byte(at) <= 0xF4 && at + 1 < text.size() && (byte(at + 1) & 0xC0) == 0x80;
  };
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t from = at;
    Utf8Stretch held;
    bool afterLetter = false;
    while (at < text.size()) {
      if (byte(at) < 0x80) {
        ++at;
        afterLetter = false;
        continue;
      }
      std::size_t length = 0;
      const char32_t c = mayStart(at) ? platform::DecodeUtf8(text.substr(at), length) : 0;
      if (length == 0) break;
      const bool letter = ArabicScript(c);
      held.letters += letter ? 1 : 0;
      held.inWords += letter && afterLetter ? 1 : 0;
      afterLetter = letter;
      held.others += letter ? 0 : 1;
      held.plain = held.plain || PlainTextSign(c);
      held.emoji = held.emoji || Emoji(c);
      at += length;
    }
    if (at > from) good(text.substr(from, at - from), held);
    if (at == text.size()) return;
    const std::size_t badFrom = at;
    for (++at; at < text.size(); ++at) {
      if (byte(at) < 0x80) break;
      std::size_t length = 0;
      if (mayStart(at)) platform::DecodeUtf8(text.substr(at), length);
      if (length > 0) break;
    }
    if (!bad(text.substr(badFrom, at - badFrom))) return;
  }
}

// What a file that is no UTF-16 is read as: UTF-8 with bytes that are not
// UTF-8 as the UTF-8 it could be; the bytes after UTF-8's mark over bytes
// that are not UTF-8 as the type's; and plain UTF-8 as UTF-8: behind its
// mark, or well formed with general punctuation (quotes, dashes) or an
// emoji, which code page bytes never make, or with letters of the Arabic
// script. Gives what its UTF-8 reading holds.
//
// The letters of code page text are bad UTF-8 nearly every one: a code page
// type takes UTF-8 with a letter of the Arabic script (or four characters
// beyond ASCII) as UTF-8, and as damaged UTF-8 a file with more than twice
// as many such letters as stretches of bad bytes. The glyph bytes of the
// other types, a glyph a byte from 0x80 up, make a sequence now and then: a
// word of two glyphs may be a letter of UTF-8. Those types ask for a word
// of UTF-8 (a letter right after another), half the characters beyond
// ASCII letters of the Arabic script, and in a damaged file at most one
// byte in eight beyond ASCII bad.
Utf8Stretch ReadAsUtf8WhereItIs(std::string_view file, NotesFileKind kind, FileReading& reading) {
  const bool marked = file.starts_with(kUtf8Mark);
  const std::string_view text = marked ? file.substr(kUtf8Mark.size()) : file;
  Utf8Stretch held;
  const bool codePage = kind == NotesFileKind::CodePage;
  // The other types' glyph bytes are bad UTF-8 at nearly every word: once
  // more than one byte in eight beyond ASCII is, they read the file as
  // their own whatever the rest holds, and the walk stops (the program's
  // own notes are not walked whole).
  std::size_t badStretches = 0, badBytes = 0, highBytes = 0;
  if (!codePage)
    for (const char c : text) highBytes += static_cast<unsigned char>(c) >= 0x80 ? 1 : 0;
  bool glyphBytes = false;
  WalkUtf8(
      text,
      [&](std::string_view, const Utf8Stretch& stretch) {
        held.letters += stretch.letters;
        held.inWords += stretch.inWords;
        held.others += stretch.others;
        held.plain = held.plain || stretch.plain;
        held.emoji = held.emoji || stretch.emoji;
      },
      [&](std::string_view bad) {
        ++badStretches;
        badBytes += bad.size();
        glyphBytes = !codePage && badBytes * 8 > highBytes;
        return !glyphBytes;
      });
  const bool arabic = codePage ? held.letters > 0 || held.others >= 4 : held.inWords > 0 && held.letters >= held.others;
  if (badStretches == 0) {
    reading.utf8Text = marked || held.plain || arabic;
  } else if (!glyphBytes && held.letters >= 2 * badStretches && (codePage || arabic)) {
    reading.look = FileLook::BadUtf8;
    reading.asUtf8 = true;
    reading.utf8 = marked ? std::string(kUtf8Mark) : std::string();
    reading.utf8.reserve(file.size());
    WalkUtf8(
        text, [&](std::string_view good, const Utf8Stretch&) { reading.utf8 += good; },
        [&](std::string_view) {
          reading.utf8 += '?';
          return true;
        });
  } else if (marked) {
    reading.look = FileLook::MarkOverOtherBytes;
    reading.skip = kUtf8Mark.size();
  }
  return held;
}

// A sign of the Arabic script that stands at a word's edge, never inside
// one: the guillemets, the comma, semicolon and question mark, the percent,
// decimal and thousands signs.
bool EdgeSign(std::uint8_t g) {
  return g >= 0x80 && glyph::StorageKind(g) == glyph::GlyphKind::Punct && !conv::ConvIsTypedFullStop(g);
}

// What the bytes of a file that has no form of its own seem to be; `signs`
// gets what tells plain text from glyph bytes: a byte order mark and what
// the file's UTF-8 reading holds.
struct TextSigns {
  bool mark = false;
  Utf8Stretch utf8;
};
FileReading LookAtBytes(std::string_view file, NotesFileKind kind, TextSigns& signs) {
  FileReading reading;
  // UTF-16 first: its ASCII letters stand beside NULs. Every type reads it
  // as its text, as it reads UTF-8.
  const bool littleMark = file.starts_with("\xFF\xFE"), bigMark = file.starts_with("\xFE\xFF");
  signs.mark = littleMark || bigMark || file.starts_with(kUtf8Mark);
  if (littleMark || bigMark) {
    const Utf16Order order = littleMark ? Utf16Order::LittleEndian : Utf16Order::BigEndian;
    std::optional<std::string> text = Utf16Text(file, order);
    if (!text) {
      reading.look = FileLook::BadUtf16;
    } else {
      reading.asUtf8 = true;
      reading.utf8 = std::move(*text);
      reading.utf16 = order;
    }
    return reading;
  }
  if (const std::optional<Utf16Order> order = UnmarkedUtf16(file)) {
    reading.asUtf8 = true;
    reading.utf8 = Utf16Text(file, *order).value_or("");
    reading.utf16 = *order;
    return reading;
  }
  signs.utf8 = ReadAsUtf8WhereItIs(file, kind, reading);
  return reading;
}

// Whether storage text holds up as the glyphs this program writes: bytes
// that are glyphs, a mark after a letter, a glyph joined to the one before
// only where that one joins it, a joining glyph followed by one that joins
// back, a comma or a guillemet at a word's edge. Text of another encoding
// read as glyphs breaks that at nearly every pair; the look stops at the
// first break.
bool ShapedAsNotes(std::string_view text) {
  const auto letter = [](int b) { return b >= 0 && glyph::IsStorageLetter(static_cast<std::uint8_t>(b)); };
  // The two glyphs before, past marks; none at the start.
  int before = -1, twoBefore = -1;
  for (const char c : text) {
    const auto g = static_cast<std::uint8_t>(c);
    if (g == 0 || glyph::StorageRow(g) == nullptr) return false;
    if (glyph::IsStorageMark(g)) {
      if (!letter(before)) return false;
      continue;
    }
    if (before >= 0 && glyph::IsConnectingForm(static_cast<std::uint8_t>(before)) && !glyph::AcceptsJoin(g))
      return false;
    if (glyph::IsJoinedForm(g) && (before < 0 || !glyph::JoinsNext(static_cast<std::uint8_t>(before)))) return false;
    if (letter(g) && letter(twoBefore) && EdgeSign(static_cast<std::uint8_t>(before))) return false;
    twoBefore = before;
    before = g;
  }
  return true;
}

// Whether bytes read well as Windows 1256 text: nearly every byte beyond
// ASCII is a letter, mark or sign of the Arabic script there (or one of the
// quotes, dashes and spaces such text holds), and words of them stand
// side by side. The program's own glyph bytes read so only by chance, in a
// word or two: glyphs fall across the whole upper half, where the code page
// holds Latin letters and symbols too.
bool ReadsAsCodePage(std::string_view file) {
  constexpr std::u32string_view kTextSigns =
      U"\u00A0\u00AB\u00BB\u200C\u200D\u200E\u200F\u2013\u2014\u2018\u2019\u201C\u201D\u2026";
  std::size_t high = 0, held = 0, letters = 0, inWords = 0;
  bool afterLetter = false;
  for (std::size_t at = 0; at < file.size(); ++at) {
    const auto byte = static_cast<unsigned char>(file[at]);
    if (byte < 0x80) {
      afterLetter = false;
      continue;
    }
    // Done once the bytes not held outweigh what the rest could make up
    // even if every byte of it were held: the program's own notes, whose
    // glyph bytes are not letters there one in a few, are not walked whole.
    if (19 * high > 20 * held + (file.size() - at)) return false;
    ++high;
    const char32_t c = platform::Cp1256ToUnicode(byte);
    const bool letter = ArabicScript(c);
    held += letter || kTextSigns.find(c) != std::u32string_view::npos ? 1 : 0;
    letters += letter ? 1 : 0;
    inWords += letter && afterLetter ? 1 : 0;
    afterLetter = letter;
  }
  return letters >= 6 && inWords >= 3 && 20 * held >= 19 * high;
}

// Whether a file of glyph bytes is the program's own, whatever else its
// bytes could be: its type reads it as notes as the program shapes them
// (ShapedAsNotes). A byte order mark or an emoji is plain text's whatever
// the shape: a note all but never begins with the glyphs of a mark, or
// holds those of an emoji (a lam-alef, a thal and two more). The plain
// type's bytes are the notes themselves, and UTF-8 or UTF-16 read so breaks
// their shape at nearly every word: a file the plain type reads whole is
// its own. An older word processor's import makes shaped notes of many
// bytes that are no file of its type: there the shape decides only for a
// file whose UTF-8 reading holds a single word of two letters at most, as
// a word or two of glyph bytes makes now and then, never more.
bool ProgramsOwn(std::string_view file, NotesFileKind kind, const FileReading& reading, const TextSigns& signs,
                 const ImportedGlyphs& imported) {
  if (signs.mark || signs.utf8.emoji) return false;
  if (kind == NotesFileKind::Glyphs) return ShapedAsNotes(file);
  if (kind != NotesFileKind::Legacy || reading.utf16 != Utf16Order::None || signs.utf8.inWords > 1 || !imported)
    return false;
  const std::optional<std::string> glyphs = imported(file);
  return glyphs && ShapedAsNotes(*glyphs);
}

}  // namespace

FileReading LookAtNotesFile(std::string_view file, NotesFileKind kind, const ImportedGlyphs& imported) {
  // A file with a form of its own is judged by its own reader, frame and all.
  if (kind == NotesFileKind::Framed) return {};
  TextSigns signs;
  FileReading reading = LookAtBytes(file, kind, signs);
  const bool elsewise = reading.asUtf8 || reading.utf8Text || reading.look != FileLook::Whole;
  if (elsewise && ProgramsOwn(file, kind, reading, signs, imported)) {
    // Read as the type's own; that its bytes are text of UTF-8 as well is
    // said (a word or two of UTF-8 can be a note's glyphs).
    const bool wasUtf8 = reading.utf8Text && reading.look == FileLook::Whole;
    reading = {};
    if (wasUtf8) reading.look = FileLook::Utf8Text;
  } else if (kind == NotesFileKind::Glyphs && !elsewise && !ShapedAsNotes(file) && ReadsAsCodePage(file)) {
    // The program's own text of a file that is Windows 1256 text shows
    // other letters than the file's: said, not read as what it is not.
    reading.look = FileLook::CodePageText;
  }
  // Bytes no text holds are said whatever was made of them; UTF-16 holds
  // NULs of its own.
  if (reading.utf16 == Utf16Order::None && reading.look != FileLook::BadUtf16 && NotText(file, kind))
    reading.look = FileLook::NotText;
  return reading;
}

std::string Utf8AsUtf16(std::string_view utf8, Utf16Order order) {
  std::string out;
  out.reserve(utf8.size() * 2);
  auto unit = [&](char32_t u) {
    const char low = static_cast<char>(u & 0xFF), high = static_cast<char>((u >> 8) & 0xFF);
    out += order == Utf16Order::LittleEndian ? low : high;
    out += order == Utf16Order::LittleEndian ? high : low;
  };
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t length = 0;
    char32_t c = platform::DecodeUtf8(utf8.substr(at), length);
    if (length == 0) {
      c = 0xFFFD;
      length = 1;
    }
    at += length;
    if (c >= 0x10000) {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      unit(c);
    }
  }
  return out;
}

bool ReadInPart(FileLook look) { return look != FileLook::Whole; }

}  // namespace edit
