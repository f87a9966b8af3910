/*
 * Tells, for a glyph that stands for one letter in Persian and another in Arabic, which of the two
 * it was put in as. Tables built on first use name the shared glyphs and the wider family of
 * glyphs with the same letters. The reader goes from a text offset to the origins piece holding
 * it, then to the source part behind that piece, and tries a scan of the part's bytes before
 * reading the part again. It keeps a cursor and its last answers between calls, so asking in text
 * order is cheapest. Find keys are then made from the letters found, with a fallback language
 * where nothing told.
 */
#include "edit/editor/sharedletters.h"

#include <algorithm>

#include "edit/editor/glyphletters.h"
#include "edit/editor/joinedforms.h"
#include "foundation/glyphtable.h"
#include "foundation/glyphtext.h"
#include "platform/codepage.h"

namespace edit {

// A glyph is shared when both languages have a row for it, the Persian row is a letter and the two
// code points differ. The remaining entries stay 0 and 0, which tests as false.
SharedPair SharedLetters(std::uint8_t g) {
  static const auto table = [] {
    std::array<SharedPair, 256> pairs{};
    for (int b = 0; b < 256; ++b) {
      const auto byte = static_cast<std::uint8_t>(b);
      const glyph::GlyphRow* persian = glyph::StorageRow(byte, foundation::Language::Persian);
      const glyph::GlyphRow* arabic = glyph::StorageRow(byte, foundation::Language::Arabic);
      if (persian && arabic && persian->kind == glyph::GlyphKind::Letter && persian->cp != arabic->cp)
        pairs[static_cast<std::size_t>(b)] = {persian->cp, arabic->cp};
    }
    return pairs;
  }();
  return table[g];
}

namespace {

// The pair of the shared glyph a glyph is a form of the letters of; none
// for a glyph of any other letter.
SharedPair FamilyOf(std::uint8_t g) {
  // Wider than SharedLetters: a glyph that is not shared itself still gets a pair here when
  // SameLetters matches it with a shared one. Where two shared glyphs match the same x, the later
  // one's pair stands.
  static const auto table = [] {
    std::array<SharedPair, 256> families{};
    for (int s = 0; s < 256; ++s) {
      const SharedPair pair = SharedLetters(static_cast<std::uint8_t>(s));
      if (!pair) continue;
      for (int x = 0; x < 256; ++x)
        if (SameLetters(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(s)))
          families[static_cast<std::size_t>(x)] = pair;
    }
    return families;
  }();
  return table[g];
}

// The pairs of letters the glyphs share, in turn.
const std::vector<SharedPair>& Pairs() {
  // ShareOf keeps places in this list inside its bytes, so the order must not change once built.
  // Pairs are told apart by their Persian letter alone.
  static const auto pairs = [] {
    std::vector<SharedPair> all;
    for (int g = 0; g < 256; ++g) {
      const SharedPair pair = SharedLetters(static_cast<std::uint8_t>(g));
      if (pair && std::none_of(all.begin(), all.end(), [&](const SharedPair& p) { return p.persian == pair.persian; }))
        all.push_back(pair);
    }
    return all;
  }();
  return pairs;
}

// What a character of a UTF-8 text gives the notes of the letters two
// languages share: a glyph of the family of `family` (the pair's Persian
// letter) standing for `letter`, or for neither letter (0: a glyph of theirs
// read from another character); no family where it gives none of theirs.
struct CharacterShare {
  char32_t family = 0, letter = 0;
};
// Each character's share asked so far (ShareOf), kept as the pair's place
// (from 1) times 4 and the letter's (1 Persian, 2 Arabic, 0 neither); 0xFF
// where not asked yet.
std::vector<std::uint8_t>& KnownShares() {
  static std::vector<std::uint8_t> known(0x10000, 0xFF);
  return known;
}
// Asked once for each character, as a UTF-8 file's reading answers it: the
// character between two letters that join it, and alone.
CharacterShare ShareOf(std::vector<std::uint8_t>& known, char32_t c) {
  if (c >= 0x10000) return {};
  std::uint8_t& kept = known[c];
  if (kept == 0xFF) {
    // Noted before the reading, so a character that fails to read or gives no such glyph is
    // remembered as having none. A real answer is at least 4, as places count from 1.
    kept = 0;
    std::string probe = "\u0628";
    platform::AppendUtf8(probe, c);
    probe += "\u0628 ";
    platform::AppendUtf8(probe, c);
    SharedPair pair;
    // Where several glyphs of the probe belong to a family, the last one decides.
    if (const std::optional<std::string> glyphs = glyph::Utf8ToGlyphsReplacing(probe))
      for (const char g : *glyphs)
        if (const SharedPair family = FamilyOf(static_cast<std::uint8_t>(g))) pair = family;
    const auto& pairs = Pairs();
    const auto place =
        std::find_if(pairs.begin(), pairs.end(), [&](const SharedPair& p) { return p.persian == pair.persian; });
    if (pair && place != pairs.end()) {
      char32_t letter = pair.Holds(c) ? c : 0;
      // A presentation form: the letter it draws.
      for (const glyph::GlyphRow& r : glyph::GlyphRows())
        if (letter == 0 && r.drawn == c && r.cp2 == 0 && pair.Holds(r.cp)) letter = r.cp;
      const int which = letter == 0 ? 0 : letter == pair.persian ? 1 : 2;
      // The Arabic letter of the first pair is kept as 1 * 4 + 2 = 6, and read back below as place
      // 6 / 4 - 1 = 0 and letter 6 % 4 = 2. Up to 63 pairs fit, the highest value being 254, below
      // the 0xFF of a character not asked yet.
      kept = static_cast<std::uint8_t>((place - pairs.begin() + 1) * 4 + which);
    }
  }
  if (kept == 0) return {};
  const SharedPair& pair = Pairs()[kept / 4 - 1];
  return {pair.persian, kept % 4 == 0 ? 0 : kept % 4 == 1 ? pair.persian : pair.arabic};
}

}  // namespace

// A letter noted for the glyph counts only if it is one of the glyph's own pair. Otherwise the
// fallback decides, and a language other than Arabic gives the Persian letter.
char32_t LetteredText::LetterAt(std::size_t k, foundation::Language fallback) const {
  const SharedPair pair = k < glyphs.size() ? SharedLetters(static_cast<std::uint8_t>(glyphs[k])) : SharedPair{};
  if (!pair) return 0;
  if (k < letters.size() && pair.Holds(letters[k])) return letters[k];
  return fallback == foundation::Language::Arabic ? pair.arabic : pair.persian;
}

// 0 means the letter has no isolated glyph; FindKeysOf then uses the fold table instead.
std::uint8_t LetterKey(char32_t letter) { return glyph::StorageByteOf(letter, glyph::GlyphForm::Isol).value_or(0); }

// Gives one key byte per glyph, so an offset in the keys is the same offset in the text.
std::string FindKeysOf(const LetteredText& text, foundation::Language fallback) {
  const auto& fold = FormFoldTable();
  std::string keys(text.glyphs.size(), '\0');
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const auto g = static_cast<std::uint8_t>(text.glyphs[k]);
    const char32_t letter = text.LetterAt(k, fallback);
    const std::uint8_t key = letter ? LetterKey(letter) : 0;
    keys[k] = static_cast<char>(key ? key : fold[g]);
  }
  return keys;
}

// Origins of another length cannot belong to this text and are dropped, after which LetterAt
// answers 0 throughout. The text is held as a view and the converter by reference, so both must
// outlive the reader.
SharedLetterReader::SharedLetterReader(std::string_view text, const NotesOrigins* origins, NotesConverter& converter)
    : text_(text), origins_(origins && origins->Length() == text.size() ? origins : nullptr), converter_(converter) {}

// Walks from where the last call stopped, back first and then forward. With pieces of 3 and 5
// glyphs, offset 4 passes the first piece and gives the second with start 3. An offset past the
// last piece gives null.
const NotesOrigins::Piece* SharedLetterReader::PieceAt(std::size_t at, std::size_t& start) {
  const auto& pieces = origins_->Pieces();
  if (piece_ > pieces.size()) piece_ = 0, pieceStart_ = 0;
  while (piece_ > 0 && pieceStart_ > at) pieceStart_ -= pieces[--piece_].length;
  while (piece_ < pieces.size() && pieceStart_ + pieces[piece_].length <= at) pieceStart_ += pieces[piece_++].length;
  start = pieceStart_;
  return piece_ < pieces.size() ? &pieces[piece_] : nullptr;
}

// Answers are kept per source, known by its address, and per byte. The separate known flag is
// needed because 0 is itself an answer: the byte failed to read or gave other than one glyph.
std::uint8_t SharedLetterReader::ByteGlyph(const NotesSource& source, std::uint8_t byte) {
  auto glyphs =
      std::find_if(byteGlyphs_.begin(), byteGlyphs_.end(), [&](const ByteGlyphs& l) { return l.source == &source; });
  if (glyphs == byteGlyphs_.end()) {
    byteGlyphs_.push_back({&source, {}, {}});
    // Adding an entry may move the vector's storage, so the iterator is taken afresh.
    glyphs = byteGlyphs_.end() - 1;
  }
  if (!glyphs->known[byte]) {
    const NotesSource::Reading& how = source.How();
    const std::string one(1, static_cast<char>(byte));
    const std::optional<std::string> read = how.reversed ? converter_.ConvertText(how.importCode, one, how.language)
                                                         : converter_.ImportDocument(how.importCode, one, how.language);
    glyphs->glyph[byte] = read && read->size() == 1 ? static_cast<std::uint8_t>((*read)[0]) : 0;
    glyphs->known[byte] = true;
  }
  return glyphs->glyph[byte];
}

char32_t SharedLetterReader::ByteLetter(const NotesSource& source, std::uint8_t byte) {
  const std::uint8_t g = ByteGlyph(source, byte);
  const glyph::GlyphRow* row = g ? glyph::StorageRow(g, source.How().language) : nullptr;
  return row && row->kind == glyph::GlyphKind::Letter && row->cp2 == 0 ? row->cp : 0;
}

char32_t SharedLetterReader::OnlyLetter(const NotesSource& source, std::size_t part, const SharedPair& pair) {
  // A kept 0 is returned too, so a part holding both letters is not scanned again for each glyph.
  for (const Only& o : only_)
    if (o.source == &source && o.part == part && o.family == pair.persian) return o.letter;
  const std::string_view bytes =
      std::string_view(source.Bytes()).substr(source.PartByte(part), source.PartByte(part + 1) - source.PartByte(part));
  char32_t only = 0;
  bool mixed = false;
  // Each character (or byte) that gives a glyph of the pair's: its letter.
  auto take = [&](char32_t letter) {
    // A glyph of the family whose letter is unknown (0) spoils the answer just as a second letter
    // does, since the part no longer speaks for one letter.
    if (!pair.Holds(letter) || (only != 0 && only != letter)) mixed = true;
    only = letter;
  };
  if (source.How().kind == NotesSource::Kind::Utf8) {
    std::vector<std::uint8_t>& known = KnownShares();
    for (std::size_t at = 0; at < bytes.size() && !mixed;) {
      const auto b = static_cast<std::uint8_t>(bytes[at]);
      if (b < 0x80) {
        ++at;
        continue;
      }
      // (The Arabic script's characters are two bytes each.)
      std::size_t length = 0;
      char32_t c = U'?';
      // Decodes two-byte characters in place: D9 83 gives 0x19 << 6 | 0x03 = 0x643. Other lengths
      // go to the full decoder.
      if ((b & 0xE0) == 0xC0 && at + 1 < bytes.size() && (static_cast<std::uint8_t>(bytes[at + 1]) & 0xC0) == 0x80) {
        c = static_cast<char32_t>((b & 0x1F) << 6 | (static_cast<std::uint8_t>(bytes[at + 1]) & 0x3F));
        length = 2;
      } else {
        c = platform::DecodeUtf8(bytes.substr(at), length);
      }
      // Moves at least one byte, so a sequence that does not decode cannot hold the loop.
      at += std::max<std::size_t>(length, 1);
      const CharacterShare share = ShareOf(known, length > 0 ? c : U'?');
      if (share.family == pair.persian) take(share.letter);
    }
  } else {
    for (std::size_t at = 0; at < bytes.size() && !mixed; ++at) {
      const auto b = static_cast<std::uint8_t>(bytes[at]);
      const std::uint8_t g = b < 0x80 ? 0 : ByteGlyph(source, b);
      if (g && FamilyOf(g).persian == pair.persian) take(ByteLetter(source, b));
    }
  }
  const char32_t letter = mixed ? 0 : only;
  only_[onlyNext_] = {&source, part, pair.persian, letter};
  onlyNext_ = (onlyNext_ + 1) % only_.size();
  return letter;
}

// When the whole part holds one letter of the pair, the glyph's exact place does not matter and
// that letter is the answer. Otherwise the part is read again, the cell that gave the glyph is
// found, and the glyph is matched to a character by its turn within the cell.
char32_t SharedLetterReader::SourceLetter(const NotesSource& source, std::size_t glyph, std::uint8_t g) {
  if (!source.HoldsCharacters() || glyph >= source.GlyphCount()) return 0;
  const std::size_t part = source.PartAt(glyph);
  if (const char32_t only = OnlyLetter(source, part, SharedLetters(g))) return only;
  const PartsReadAgain::Part& read = read_.Read(source, part, converter_);
  const std::size_t local = glyph - source.PartGlyph(part);
  const std::string& glyphs = read.line.glyphs;
  // (A part that reads otherwise alone keeps nothing.)
  if (local >= glyphs.size() || !SameLetters(static_cast<std::uint8_t>(glyphs[local]), g)) return 0;
  const std::vector<std::size_t>& starts = read.starts;
  // Finds the last cell starting at or before the glyph; the final entry of starts is left out of
  // the search. With starts 0, 2, 3, 5 and glyph 2, the first greater start is at index 2, so the
  // cell is 1. Cells that gave no glyphs are then passed over.
  std::size_t k = static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end() - 1, local) - starts.begin());
  k = k == 0 ? 0 : k - 1;
  while (k < read.line.cells.size() && read.line.cells[k].outLength == 0) ++k;
  if (k >= read.line.cells.size() || starts[k] > local || !read.line.cells[k].whole) return 0;
  const foundation::TextCell& cell = read.line.cells[k];
  // The cell's glyphs of the letter (in any form, of either language) and
  // its characters of it, in turn: where there are as many of each, the
  // glyph's place among the glyphs is its character's among the characters.
  const SharedPair pair = SharedLetters(g);
  // If the cell has three such glyphs and ours is the second, place is 1 and shared is 3, and the
  // second of three matching characters is taken.
  std::size_t place = 0, shared = 0;
  for (std::size_t x = starts[k]; x < starts[k] + cell.outLength; ++x)
    if (SameLetters(static_cast<std::uint8_t>(glyphs[x]), g)) {
      if (x < local) ++place;
      ++shared;
    }
  const std::string_view bytes =
      std::string_view(source.Bytes()).substr(source.PartByte(part) + cell.in, cell.inLength);
  std::u32string letters;
  if (source.How().kind == NotesSource::Kind::Utf8) {
    for (std::size_t at = 0; at < bytes.size();) {
      std::size_t length = 0;
      const char32_t c = platform::DecodeUtf8(bytes.substr(at), length);
      // Compared folded, so a character that is neither letter of the pair may still count here
      // and keep the turns aligned. If the glyph's turn falls on it, the last check gives 0.
      if (length > 0 && FoldedCharacter(c) == FoldedCharacter(pair.persian)) letters += c;
      at += std::max<std::size_t>(length, 1);
    }
  } else {
    for (const char b : bytes) {
      const char32_t c = ByteLetter(source, static_cast<std::uint8_t>(b));
      if (c != 0 && FoldedCharacter(c) == FoldedCharacter(pair.persian)) letters += c;
    }
  }
  // With unequal counts the turns do not correspond, so no letter is told.
  if (letters.size() != shared || place >= letters.size()) return 0;
  return pair.Holds(letters[place]) ? letters[place] : 0;
}

char32_t SharedLetterReader::LetterAt(std::size_t at) {
  if (!origins_ || at >= text_.size()) return 0;
  const auto g = static_cast<std::uint8_t>(text_[at]);
  const SharedPair pair = SharedLetters(g);
  if (!pair) return 0;
  std::size_t start = 0;
  const NotesOrigins::Piece* piece = PieceAt(at, start);
  if (!piece || piece->origin == NotesOrigins::kGlyphs) return 0;
  // For a piece that begins at offset 10 and whose own place is 40, the glyph at offset 12 is
  // number 42 of its origin.
  const std::uint64_t glyph = piece->at + (at - start);
  if (piece->origin == NotesOrigins::kPutIn) {
    for (const char32_t c : origins_->PutInAt(glyph))
      if (pair.Holds(c)) return c;
    return 0;
  }
  return SourceLetter(origins_->Source(piece->origin), static_cast<std::size_t>(glyph), g);
}

// Letters get one entry per glyph, 0 where nothing told, which is the equal length Told asks for.
LetteredText SharedLetterReader::Lettered() {
  LetteredText text{std::string(text_), std::u32string(text_.size(), U'\0')};
  for (std::size_t k = 0; k < text_.size(); ++k) text.letters[k] = LetterAt(k);
  return text;
}

}  // namespace edit
