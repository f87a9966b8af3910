/*
 * Converts marked-up UTF-8 paragraphs into the byte code that the library's text files store.
 * Parse cuts a paragraph into pieces, taking each word from a vocabulary that outlives the call.
 * CountParsedWords must follow the Parse it counts, before the next one replaces the list of
 * words. The totals then go through ChooseCommonWords to SetCommonWords, and Emit, run after that,
 * writes the chosen words as single bytes and the others letter by letter.
 */
#include "tokenencoder.h"

#include <algorithm>
#include <bit>

#include "data/tavlformat.h"
#include "foundation/glyphtable.h"
#include "foundation/glyphtext.h"
#include "languageruns.h"

namespace builder {
using namespace data;  // the builder writes the layouts of data's files
namespace {

// Punctuation of the sources and its token; quotes alternate open/close.
int PunctuationToken(std::string_view ch) {
  if (ch.size() == 1) {
    switch (ch[0]) {
      case '.':
        return kTokFullStop;
      case ':':
        return kTokColon;
      case ';':
        return kTokSemicolon;
      case ',':
        return kTokComma;
      case '?':
        return kTokQuestion;
      case '(':
        return kTokOpenParen;
      case ')':
        return kTokCloseParen;
      case '-':
        return kTokDash;
      case '*':
        return kTokStar;
      case '=':
        return kTokEquals;
      case '"':
        return kTokOpenQuote;
      default:
        return -1;
    }
  }
  if (ch == "؛") return kTokSemicolon;
  if (ch == "،") return kTokComma;
  if (ch == "؟") return kTokQuestion;
  if (ch == "«") return kTokOpenGuillemet;
  if (ch == "»") return kTokCloseGuillemet;
  return -1;
}

std::size_t CharLength(unsigned char b) {
  return b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
}

}  // namespace

bool TokenEncoder::Fail(const SourcePos& pos, const std::string& message) {
  error_ = pos.Where() + ": " + message;
  return false;
}

TokenEncoder::StoredWord* TokenEncoder::FindStored(std::string_view utf8, std::size_t hash) const {
  if (slots_.empty()) return nullptr;
  const std::size_t mask = slots_.size() - 1;
  const auto tag = std::uint32_t(hash >> 32);
  // Linear probing from the hash's low bits; the loop has no bound of its own and ends because
  // AddStored keeps at least half the slots free.
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (!slot.entry) return nullptr;
    if (slot.tag == tag) {
      const StoredWord& w = stored_[slot.entry - 1];
      if (w.utf8 == utf8) return const_cast<StoredWord*>(&w);
    }
  }
}

void TokenEncoder::AddStored(StoredWord word) {
  stored_.push_back(std::move(word));
  // At most half the slots are taken, so a probe soon meets a free one.
  if (2 * stored_.size() > slots_.size()) {
    // The first word makes 1024 slots; the 513th finds 2 * 513 > 1024 and asks for 2052, rounded
    // up to 4096. The mask arithmetic relies on that rounding.
    slots_.assign(std::bit_ceil(std::max<std::size_t>(1024, 4 * stored_.size())), Slot{});  // a power of two
    // Stops before the newest entry, which the code after this block places whether or not the
    // table grew.
    for (std::size_t e = 0; e + 1 < stored_.size(); ++e) {
      const std::size_t mask = slots_.size() - 1, hash = stored_[e].hash;
      std::size_t i = hash & mask;
      while (slots_[i].entry) i = (i + 1) & mask;
      slots_[i] = Slot{std::uint32_t(hash >> 32), std::uint32_t(e + 1)};
    }
  }
  const std::size_t mask = slots_.size() - 1, hash = stored_.back().hash;
  std::size_t i = hash & mask;
  while (slots_[i].entry) i = (i + 1) & mask;
  slots_[i] = Slot{std::uint32_t(hash >> 32), std::uint32_t(stored_.size())};
}

bool TokenEncoder::AddWord(std::string_view utf8, const SourcePos& pos, std::vector<Piece>* out) {
  const std::size_t hash = WordHash{}(utf8);
  StoredWord* known = FindStored(utf8, hash);
  if (!known) {
    const glyph::GlyphText glyphs = glyph::Utf8ToGlyphs(utf8);
    const std::string text(utf8);
    if (!glyphs.ok())
      return Fail(pos, "\"" + text + "\" has no place in the glyph encoding: " + glyphs.error + " at byte " +
                           std::to_string(glyphs.errorOffset));
    StoredWord p;
    bool marked = false;
    for (const char c : glyphs.glyphs) {
      const auto b = static_cast<std::uint8_t>(c);
      if (glyph::IsStorageMark(b)) {
        if (p.word.empty() || p.diacritics.back() != char(kDiacriticNone))
          return Fail(pos, "\"" + text + "\": a diacritic must follow a letter, one per letter");
        p.diacritics.back() = c;
        marked = true;
        continue;
      }
      // The token code has no byte for the thousands separator (the letter
      // tokens are all taken): a number keeps its digits without it.
      if (b == *glyph::StorageByteOf(U'\u066C')) continue;
      const bool digit = b >= '0' && b <= '9';
      if (!LetterTokenFor(b) || (!digit && !glyph::IsTokenStorable(b)))
        return Fail(pos, "\"" + text + "\" holds a character the token code cannot store");
      p.word.push_back(c);
      p.diacritics.push_back(char(kDiacriticNone));
    }
    // The field is all or nothing: with one mark on the second of three letters it holds none,
    // mark, none; with no marks it is empty and Emit writes nothing for it.
    if (!marked) p.diacritics.clear();
    std::string why;
    if (!WordLanguage(text, glyphs.glyphs, &p.language, &why)) return Fail(pos, why);
    p.utf8 = text;
    p.hash = hash;
    AddStored(std::move(p));
    known = &stored_.back();
  }
  StoredWord& w = *known;
  // A lone thousands separator leaves no letters; the word is remembered but yields no piece.
  if (!w.word.empty()) {
    // One pointer per occurrence, so that repeats are counted.
    parsedWords_.push_back(&w);
    Piece& p = out->emplace_back();
    p.word = w.word;
    p.diacritics = w.diacritics;
    p.language = w.language;
  }
  return true;
}

// Consumes text from i up to and including `stop`, or to the end when `stop` is 0, and leaves i
// after what it read. `depth` is above 0 inside a footnote.
bool TokenEncoder::ParseRun(std::string_view text, std::size_t& i, const SourcePos& pos, char stop, int depth,
                            std::vector<Piece>* out) {
  // Nested runs (footnote lines, groups) end their word before they start,
  // so they share the one buffer.
  std::string& word = wordBuffer_;
  word.clear();
  auto end_word = [&]() {
    const bool ok = word.empty() || AddWord(word, pos, out);
    word.clear();
    return ok;
  };
  auto token = [&](int t) { out->push_back(Piece{Piece::Kind::kToken, {}, {}, std::uint8_t(t), {}, {}}); };
  while (i < text.size()) {
    const std::size_t n = CharLength(static_cast<unsigned char>(text[i]));
    const std::string_view ch = text.substr(i, n);
    // Must precede the stray-character test below, which would reject the brace that closes a
    // group.
    if (stop && ch[0] == stop) {
      ++i;
      return end_word();
    }
    if (ch == " " || ch == "\n" || ch == "\t") {
      if (!end_word()) return false;
      i += n;
      if (ch == "\n") {
        // Poem lines: the previous line ends a verse.
        token(kTokPoemLineEnd);
      }
      continue;
    }
    if (ch == "/") {
      if (!end_word()) return false;
      token(kTokHemistich);
      ++i;
      continue;
    }
    if (ch == "[" && i + 1 < text.size() && text[i + 1] == '^') {
      if (!end_word()) return false;
      if (depth > 0) return Fail(pos, "footnotes cannot nest");
      i += 2;
      Piece note;
      note.kind = Piece::Kind::kFootnote;
      // The first ] ends the note, so bracketed markup cannot stand inside it: in "[^a [^b] c]"
      // the body is "a [^b", which the nested run rejects.
      const std::size_t from = i;
      while (i < text.size() && text[i] != ']') ++i;
      const std::string_view body = text.substr(from, i - from);
      if (i >= text.size()) return Fail(pos, "footnote without its closing ]");
      ++i;
      std::size_t a = 0;
      // With <= an empty last line is still visited: "ab|" yields "ab" and then, at a = 3, an
      // empty line that is refused. An empty body fails the same way.
      while (a <= body.size()) {
        std::size_t b = body.find('|', a);
        if (b == std::string_view::npos) b = body.size();
        const std::string_view line = body.substr(a, b - a);
        std::size_t k = 0;
        std::vector<Piece> pieces;
        if (!ParseRun(line, k, pos, 0, depth + 1, &pieces)) return false;
        if (pieces.empty()) return Fail(pos, "empty footnote line");
        note.lines.push_back(std::move(pieces));
        a = b + 1;
      }
      out->push_back(std::move(note));
      continue;
    }
    if (ch == "[" && i + 1 < text.size() && text[i + 1] == '#') {
      if (!end_word()) return false;
      const std::size_t close = text.find(']', i);
      int t = -1;
      try {
        t = std::stoi(std::string(text.substr(i + 2, close - i - 2)));
      } catch (...) {}
      // The end token closes a footnote line, and Emit follows the footnote and language tokens
      // with three bytes of data, so bare ones would break the reading of the code.
      if (close == std::string::npos || t < kTokFullStop || t > kTokEquals || t == kTokEnd || t == kTokFootnote ||
          t == kTokCommentary || t == kTokLanguage)
        return Fail(pos, "[#n] takes a punctuation or layout token 179 to 209");
      token(t);
      i = close + 1;
      continue;
    }
    if (ch == "{" && i + 2 < text.size() && (text[i + 1] == 'h' || text[i + 1] == 'q') && text[i + 2] == ' ') {
      if (!end_word()) return false;
      token(text[i + 1] == 'h' ? kTokHeading : kTokGroup2);
      i += 3;
      if (!ParseRun(text, i, pos, '}', depth, out)) return false;
      token(kTokCloseGroup);
      continue;
    }
    if (ch == "\\" || ch == "[" || ch == "]" || ch == "{" || ch == "}" || ch == "|")
      return Fail(pos, "stray '" + std::string(ch) + "' (markup: [^note], [#token], {h text}, {q text})");
    const int t = PunctuationToken(ch);
    if (t >= 0) {
      if (!end_word()) return false;
      // The source has one sign for both quotes; quoteOpen_ lives through nested runs, so a quote
      // opened in a group may close after it.
      if (t == kTokOpenQuote) {
        token(quoteOpen_ ? kTokCloseQuote : kTokOpenQuote);
        quoteOpen_ = !quoteOpen_;
      } else {
        token(t);
      }
      i += n;
      continue;
    }
    word += ch;
    i += n;
  }
  if (stop) return Fail(pos, std::string("missing closing '") + stop + "'");
  return end_word();
}

bool TokenEncoder::Parse(const std::string& text, ParagKind kind, const SourcePos& pos, std::vector<Piece>* out) {
  out->clear();
  parsedWords_.clear();
  quoteOpen_ = false;
  std::size_t i = 0;
  auto token = [&](int t) { out->push_back(Piece{Piece::Kind::kToken, {}, {}, std::uint8_t(t), {}, {}}); };
  if (kind == ParagKind::kPoem) token(kTokPoem);
  if (kind == ParagKind::kCentre) {
    token(kTokBlock);
    token(kTokCentre);
  }
  if (kind == ParagKind::kHeading) token(kTokHeading);
  if (!ParseRun(text, i, pos, 0, 0, out)) return false;
  // The last verse has no newline of its own, so its end is added here: "a\nb" becomes poem, a,
  // line end, b, line end, close group.
  if (kind == ParagKind::kPoem) {
    token(kTokPoemLineEnd);
    token(kTokCloseGroup);
  }
  if (kind == ParagKind::kCentre) token(kTokCloseBlock);
  if (kind == ParagKind::kHeading) token(kTokCloseGroup);
  if (quoteOpen_) return Fail(pos, "unbalanced double quotes");
  return true;
}

void TokenEncoder::CountWords(const std::vector<Piece>& pieces, WordCounts* counts) {
  for (const Piece& p : pieces) {
    if (p.kind == Piece::Kind::kWord) {
      const auto it = counts->find(p.word);
      if (it != counts->end())
        ++it->second;
      else
        counts->emplace(p.word, 1);
    }
    for (const auto& line : p.lines) CountWords(line, counts);
  }
}

void TokenEncoder::CountParsedWords() {
  for (StoredWord* w : parsedWords_) ++w->uses;
}

// Spellings that differ only in diacritics are separate entries with the same letters, so their
// uses are summed. The uses are not reset: a second call on the same counts adds them again.
void TokenEncoder::AddWordCounts(WordCounts* counts) const {
  for (const StoredWord& w : stored_)
    if (w.uses) (*counts)[w.word] += w.uses;
}

// Counts are negated so that an ascending sort puts the most frequent first, with ties in the
// word's byte order; the hash table's order does not show in the result. With ab 5, cd 9 and aa 5
// the order is cd, aa, ab.
std::vector<std::string> TokenEncoder::ChooseCommonWords(const WordCounts& counts) {
  std::vector<std::pair<int, std::string>> ranked;
  for (const auto& [word, n] : counts) {
    const bool digits = std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (n >= 3 && word.size() >= 2 && word.size() < kCommonWordSize && !digits) ranked.emplace_back(-n, word);
  }
  std::sort(ranked.begin(), ranked.end());
  std::vector<std::string> rows;
  // A row's index is its token's offset, so an unusable row gets an empty string and the waiting
  // word moves to the next row instead of being dropped. Unusable rows count towards the limit as
  // well.
  for (std::size_t i = 0; i < ranked.size() && rows.size() < std::size_t(kMaxCommonWords);) {
    if (IsUsableCommonRow(int(rows.size())))
      rows.push_back(ranked[i++].second);
    else
      rows.emplace_back();
  }
  return rows;
}

void TokenEncoder::SetCommonWords(const std::vector<std::string>& words) {
  common_.clear();
  for (std::size_t r = 0; r < words.size(); ++r)
    if (!words[r].empty() && IsUsableCommonRow(int(r))) common_.insert_or_assign(words[r], int(r));
}

void TokenEncoder::Emit(const std::vector<Piece>& pieces, foundation::Language language, const FootnoteSink& footnote,
                        std::string* code) const {
  // A word that only the other language reads back as written (an Arabic
  // quotation in a Persian book) opens a run in that language; the next
  // word that only the text's own language reads so ends it.
  foundation::Language reading = language;
  for (const Piece& p : pieces) {
    switch (p.kind) {
      case Piece::Kind::kToken:
        code->push_back(char(p.token));
        break;
      case Piece::Kind::kFootnote: {
        std::vector<std::string> lines;
        for (const auto& line : p.lines) {
          std::string c;
          // The nested call starts again in the text's language, whatever run is open around the
          // footnote, and its own runs leave the outer one unchanged.
          Emit(line, language, footnote, &c);
          c.push_back(char(kTokEnd));
          lines.push_back(c);
        }
        std::uint8_t digits[3];
        EncodeFootnoteGroup(footnote(lines), digits);
        code->push_back(char(kTokFootnote));
        code->append(reinterpret_cast<const char*>(digits), 3);
        break;
      }
      case Piece::Kind::kWord: {
        // Each word brings a space after it, so one is added in front only after something else:
        // word, comma, word gives word, space, comma, space, word, space.
        if (!code->empty() && code->back() != ' ') code->push_back(' ');
        // A word without a language of its own stays in the open run. In a Persian text the
        // sequence Persian-only, Arabic-only, either, Persian-only switches before the second word
        // and back before the fourth.
        if (p.language && *p.language != reading) {
          reading = *p.language;
          std::uint8_t run[3];
          EncodeLanguageRun(reading, run);
          code->push_back(char(kTokLanguage));
          code->append(reinterpret_cast<const char*>(run), 3);
        }
        const auto it = common_.find(p.word);
        // The key is the letters alone, so a vowelled word can use the row of its bare form; the
        // word at row 7 becomes the byte kTokFirstCommon + 7 and its diacritics still follow.
        if (it != common_.end()) {
          code->push_back(char(kTokFirstCommon + it->second));
        } else {
          for (char c : p.word) code->push_back(char(LetterTokenFor(std::uint8_t(c))));
        }
        code->append(p.diacritics);
        code->push_back(' ');
        break;
      }
    }
  }
}

}  // namespace builder
