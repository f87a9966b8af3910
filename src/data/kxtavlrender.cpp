// Rendering of the token code into view and print markup.
#include <climits>
#include <cstdio>
#include <cstring>

#include "data/shellservices.h"
#include "foundation/glyphconvert.h"
#include "foundation/printmarkup.h"
#include "foundation/viewmarkup.h"
#include "platform/littleendian.h"
#include "data/kxtavlinfo.h"

using namespace data;

// A bounded writer over one of the provider's output buffers: it never writes
// past the buffer; text that would not fit is cut and the result stays
// terminated.
class KxTavlInfo::Out {
 public:
  explicit Out(std::vector<char>& buffer) : buf_(buffer.data()), cap_(buffer.size() - 2) {
    std::memset(buf_, ' ', buffer.size());
  }
  void Put(char c) {
    if (pos_ < cap_) buf_[pos_++] = c;
  }
  void Put(std::string_view s) {
    for (char c : s) Put(c);
  }
  // Ends a marked word's group after the blank that follows the word.
  void PutClose(std::string_view close) {
    closeAt_ = pos_;
    closeLen_ = close.size();
    Put(close);
  }
  // Takes back the blank before a closing or joining mark; `all` of them
  // before a punctuation mark, which stands against a note's signs too
  // (two blanks follow them). Behind a marked word the blank sits inside
  // the word's group, so the group's close moves back over it: the mark
  // stays against its word ("word." not "word .").
  void RemoveBlank(bool all = false) {
    if (pos_ > 0 && buf_[pos_ - 1] == ' ') {
      --pos_;
      while (all && pos_ > 0 && buf_[pos_ - 1] == ' ') --pos_;
    } else if (closeLen_ > 0 && pos_ == closeAt_ + closeLen_ && closeAt_ > 0 && buf_[closeAt_ - 1] == ' ') {
      std::memmove(buf_ + closeAt_ - 1, buf_ + closeAt_, closeLen_);
      --closeAt_;
      buf_[--pos_] = ' ';
      closeLen_ = 0;
    }
  }
  void TrimBlanks() {
    while (pos_ > 0 && buf_[pos_ - 1] == ' ') --pos_;
  }
  std::size_t Size() const { return pos_; }
  // The text written, terminated for callers that still want a C text.
  std::string_view Finish() {
    buf_[pos_] = 0;
    return {buf_, pos_};
  }

 private:
  char* buf_;
  std::size_t cap_;
  std::size_t pos_ = 0;
  std::size_t closeAt_ = 0, closeLen_ = 0;
};

namespace {

std::string Escaped(int value) {
  char s[8];
  std::snprintf(s, sizeof s, "\\%03d", value & 0xFF);
  return s;
}

// The room for a poem's end in a footnote's line.
constexpr const char* kVerseGap = "          ";

// "\p\175" with the two bytes of a width, then a forced break.
std::string FillTo(int width) { return "\\p\\175" + Escaped(width & 0xFF) + Escaped((width >> 8) & 0xFF) + "\\n\\000"; }

const char* PrintPunctuation(std::uint8_t t) {
  switch (t) {
    case kTokFullStop:
      return ".";
    case kTokColon:
      return ":";
    case kTokSemicolon:
      return ";";
    case kTokComma:
      return ",";
    case kTokQuestion:
      return "?";
    case kTokOpenParen:
      return ")";
    case kTokCloseParen:
      return "(";
    case kTokDash:
      return "-";
    case kTokOpenQuote:
    case kTokCloseQuote:
      return "\"";
    case kTokStar:
      return "*";
    case kTokEquals:
      return "=";
    default:
      return nullptr;
  }
}

bool IsLeadingPunctuation(std::uint8_t t) {
  return (t >= kTokFullStop && t <= kTokQuestion) || t == kTokStar || t == kTokEquals;
}

}  // namespace

// Reads the word at p (its letters already in `word`), appends it with any
// diacritic run that follows; returns the bytes the run took (0 without one).
std::size_t KxTavlInfo::TakeWord(const std::uint8_t* code, std::size_t len, std::size_t p, std::string_view word,
                                 std::string& out) {
  std::size_t q = p;
  while (q < len && code[q] == ' ') ++q;
  if (q < len && code[q] <= kDiacriticNone && q + word.size() <= len) {
    for (std::size_t k = 0; k < word.size(); ++k) {
      out.push_back(word[k]);
      const std::uint8_t d = code[q + k];
      if (d < kDiacriticNone) out.push_back(static_cast<char>(d));
    }
    return q + word.size() - p;
  }
  out.append(word);
  return 0;
}

KxTavlInfo::Token KxTavlInfo::ReadToken(const std::uint8_t* code, std::size_t len, std::size_t p, bool print,
                                        std::string& work) {
  Token tok;
  work.clear();
  if (p >= len) {
    tok.kind = Kind::kEnd;  // the bytes ran out before the end token
    return tok;
  }
  const std::uint8_t t = code[p];
  if (t >= kTokFirstCommon && t <= kTokLastCommon) {
    const std::size_t row = t - kTokFirstCommon;
    const std::string& w = row < commonWords_.size() ? commonWords_[row] : work;
    std::string word(w);
    tok.consumed = 1 + TakeWord(code, len, p + 1, word, work);
    tok.kind = Kind::kWord;
    tok.text = work;
    return tok;
  }
  if (IsLetterToken(t)) {
    std::string word;
    std::size_t q = p;
    while (q < len && IsLetterToken(code[q])) {
      const std::uint8_t b = code[q++];
      word.push_back(static_cast<char>(IsDigitToken(b) ? b - 163 : static_cast<std::uint8_t>(b + 3)));
    }
    tok.consumed = (q - p) + TakeWord(code, len, q, word, work);
    tok.kind = Kind::kWord;
    tok.text = work;
    return tok;
  }
  if (t == kTokEnd) {
    tok.kind = Kind::kEnd;
    return tok;
  }
  if (t == kTokAddress) {
    // A marker needs its four bytes; a lone 255 is the sentinel behind the
    // bytes read, never a marker.
    tok.kind = p + 5 <= len ? Kind::kAddress : Kind::kEnd;
    tok.consumed = 5;
    return tok;
  }
  if (t == kTokFootnote) {
    if (p + 4 > len) return Token{Kind::kEnd, 1, {}};
    lastGroup_ = DecodeFootnoteGroup(code[p + 1], code[p + 2], code[p + 3]);
    tok.consumed = 4;
    if (print) {
      tok.kind = Kind::kFootnote;
      inFootnote_ = true;
      return tok;
    }
    const std::uint32_t g = static_cast<std::uint32_t>(lastGroup_);
    work = "\\k";
    platform::AppendLE(work, g, 4);
    work += Shell().FootnoteSign();
    work += "\\E";
    tok.kind = Kind::kLink;
    tok.text = work;
    return tok;
  }
  if (t == kTokCommentary) {
    if (p + 5 > len) return Token{Kind::kEnd, 1, {}};
    tok.consumed = 5;
    if (print || !links_) return tok;  // dropped: kind none, nothing written
    work = "\\k";
    for (int k = 1; k <= 4; ++k) work.push_back(static_cast<char>(k == 4 ? (code[p + k] | 64) : code[p + k]));
    work.push_back(static_cast<char>(Shell().LinkSign()));
    work += "\\E";
    tok.kind = Kind::kLink;
    tok.text = work;
    return tok;
  }
  if (t == kTokLanguage) {
    tok.consumed = p + 4 <= len ? 4 : len - p;
    tok.kind = Kind::kLanguage;
    // The language of the words after it: a language code inside a
    // paragraph changes no glyph the screen draws, and in a printout it
    // gives the glyphs that Arabic and Persian share as that language's
    // letters.
    const std::optional<foundation::Language> language = p + 1 < len ? DecodeLanguageRun(code[p + 1]) : std::nullopt;
    if (language) {
      work = print ? foundation::PrintLanguageCode(*language) : foundation::ViewLanguageCode(*language);
      tok.text = work;
      tok.language = *language;
    }
    return tok;
  }
  if (const char* mark = PrintPunctuation(t)) {
    tok.kind = (t == kTokOpenParen || t == kTokOpenQuote) ? Kind::kOpening
               : t == kTokDash                            ? Kind::kWord
                                                          : Kind::kClosing;
    // Marks the script writes its own way print as the screen shows them:
    // the quotation marks (0x22 is a letter in the print layout) and the
    // Arabic comma, semicolon and question mark of the library's texts.
    const bool asShown =
        t == kTokOpenQuote || t == kTokCloseQuote || t == kTokComma || t == kTokSemicolon || t == kTokQuestion;
    const std::uint8_t shown = Shell().PunctuationGlyph(t);
    const int printed = glyph::PrintByteOfScreen(shown);
    if (!print)
      work.push_back(static_cast<char>(shown));
    else if (asShown && printed >= 32)
      work.push_back(static_cast<char>(printed));
    else
      work = mark;
    tok.text = work;
    return tok;
  }
  if (t == kTokOpenGuillemet || t == kTokCloseGuillemet) {
    tok.kind = t == kTokOpenGuillemet ? Kind::kOpening : Kind::kClosing;
    work.push_back(
        static_cast<char>(print ? Shell().PrintGuillemet(t == kTokOpenGuillemet) : Shell().PunctuationGlyph(t)));
    tok.text = work;
    return tok;
  }
  if (t >= kTokHemistich && t <= kTokCloseGroup)
    return print ? ReadLayoutPrint(t, code, len, p, work) : ReadLayoutView(t, code, len, p, work);
  // 178, 188 and the bytes that are not token code outside a diacritic run.
  return tok;
}

KxTavlInfo::Token KxTavlInfo::ReadLayoutView(std::uint8_t t, const std::uint8_t* code, std::size_t len, std::size_t p,
                                             std::string& work) {
  Token tok;
  tok.kind = Kind::kJoining;
  const bool at_start = p == 1;
  const int w = textWidth_;
  switch (t) {
    case kTokHemistich:
      work = "\\z";
      break;
    case kTokGroup2:
      work = "\\i\x02";
      break;
    case kTokJoin:
      break;
    case kTokGroup4:
      work = "\\i\x04";
      break;
    case kTokCloseBlock:
      if (block_) {
        work = at_start ? "\\E" + FillTo(w) : "\\E\\n\\000" + FillTo(w);
      } else if (pendingEnd_) {
        work = "\\E\\n\\000";
        pendingEnd_ = false;
      } else {
        work = "\\E";
      }
      break;
    case kTokCentre:
    case kTokCentreBreak:
    case kTokHeading: {
      const char* group = t == kTokHeading ? "\\i\x06" : "\\i\x05";
      if (block_) {
        work = (at_start && t == kTokCentre) ? FillTo(w / 2) : "\\n\\000" + FillTo(w / 2);
        if (t == kTokHeading) pendingEnd_ = true;
      }
      work += group;
      if (t == kTokHeading) tok.kind = Kind::kClosing;
      break;
    }
    case kTokPoem:
      work = "\\s";
      break;
    case kTokPoemLineEnd:
      work = "\\Z";
      break;
    case kTokBlock:
      block_ = true;
      break;
    case kTokCloseGroup:
      if (p + 1 < len && code[p + 1] == kTokCloseGroup) break;
      work = "\\E";
      tok.kind = Kind::kClosing;
      break;
    default:
      break;
  }
  if (t >= kTokGroup4 && t <= kTokHeading) block_ = false;
  tok.text = work;
  return tok;
}

KxTavlInfo::Token KxTavlInfo::ReadLayoutPrint(std::uint8_t t, const std::uint8_t*, std::size_t, std::size_t p,
                                              std::string& work) {
  static const char* const kBox = "\\uc\\uf\\cf15@\\fa3@";
  Token tok;
  tok.kind = Kind::kJoining;
  const bool at_start = p == 1;
  const std::string rule = std::string("\\x1\\lm200@\\x2\\xx") + char(253) + "\r\n";
  std::string close_block;
  if (block_) {
    close_block = at_start ? "\\id" + rule : "\\id\r\n" + rule;
  } else if (pendingEnd_) {
    close_block = "\\id\r\n";
  } else {
    close_block = "\\id";
  }
  switch (t) {
    // A poem in print markup holds the ends the view's holds, for the page
    // layout to read by the screen's rule (view/couplets.h): the poem's
    // begin and end, a paragraph end after each first hemistich and a verse
    // end after each verse, with no blank at a hemistich's edge. Inside a
    // footnote, set in its line, a verse runs on with a gap for each end.
    // A hemistich end outside a poem (a slash in prose) is nothing, as on
    // the screen.
    case kTokHemistich:
      if (inFootnote_ && sectionFlag_) {
        work = kVerseGap;
      } else if (sectionFlag_) {
        work = "\\p}";
        tok.endsParagraph = true;
      }
      break;
    case kTokGroup2:
      work = kBox;
      tok.kind = Kind::kClosing;
      break;
    case kTokJoin:
      break;
    case kTokGroup4:
      work = "\\ie";
      break;
    case kTokCloseBlock:
      if (!block_ && pendingEnd_) pendingEnd_ = false;
      work = close_block;
      break;
    case kTokCentre:
    case kTokCentreBreak:
      work = block_ ? std::string("\r\n\\x1\\lm600@\\x2\\xx") + char(253) + "\r\n" : "\\fs12@";
      break;
    case kTokHeading:
      tok.kind = Kind::kClosing;
      if (block_) {
        work = close_block + kBox;
        pendingEnd_ = true;
      } else {
        work = kBox;
      }
      break;
    case kTokPoem:
      sectionFlag_ = true;
      if (!inFootnote_) {
        work = "\\p}\\pb";
        tok.endsParagraph = true;
      }
      break;
    case kTokPoemLineEnd:
      if (inFootnote_) {
        work = kVerseGap;
      } else {
        work = "\\pl";
        tok.endsParagraph = true;
      }
      break;
    case kTokBlock:
      block_ = true;
      break;
    case kTokCloseGroup:
      tok.kind = Kind::kClosing;
      if (sectionFlag_) {
        tok.kind = Kind::kJoining;  // no blank opens the text after the poem
        sectionFlag_ = false;
        if (!inFootnote_) {
          work = "\\pe";
          tok.endsParagraph = true;
        }
      } else {
        work = "\\oc\\of";
      }
      break;
    default:
      break;
  }
  if (t >= kTokGroup4 && t <= kTokHeading) block_ = false;
  tok.text = work;
  return tok;
}

void KxTavlInfo::PlaceToken(Out& out, const Token& token) {
  if (token.text.empty()) return;
  switch (token.kind) {
    case Kind::kClosing:
      out.RemoveBlank(true);
      out.Put(token.text);
      out.Put(' ');
      break;
    case Kind::kJoining:
      out.RemoveBlank();
      out.Put(token.text);
      break;
    case Kind::kOpening:
      out.Put(token.text[0]);
      break;
    case Kind::kLanguage:
      out.Put(token.text);
      break;
    default:
      break;
  }
}

// Where a paragraph's text begins: after leading blanks and punctuation and,
// in an index-address library, after the address token.
std::size_t KxTavlInfo::TextStart(const std::uint8_t* code, std::size_t len) const {
  std::size_t p = 0;
  while (p < len && (code[p] == ' ' || IsLeadingPunctuation(code[p]))) ++p;
  if (indexAddress_ && p < len && code[p] == kTokAddress && p + 5 <= len) p += 5;
  return p;
}

template <class Visit>
void KxTavlInfo::WalkTokens(const std::uint8_t* code, std::size_t len, std::size_t p, bool print, Visit&& visit) {
  std::string work;
  while (true) {
    while (p < len && code[p] == ' ') ++p;
    const Token tok = ReadToken(code, len, p, print, work);
    if (tok.kind == Kind::kEnd) break;
    visit(tok, p);
    p += tok.consumed;
  }
}

std::string_view KxTavlInfo::RenderViewText(std::int32_t offset, const KxBitSet* marks) {
  Out out(viewOut_);
  sectionFlag_ = false;
  viewTextStart_ = 0;
  const std::size_t len = ReadParagBytes(offset);
  const std::uint8_t* code = parag_.data();
  int word_index = 0;
  WalkTokens(code, len, TextStart(code, len), false, [&](const Token& tok, std::size_t p) {
    if (tok.kind == Kind::kAddress) {
      if (!indexAddress_) {
        out.Put("\\Y\\i\x01");
        out.Put(MakeAddressCaption(code[p + 1], code[p + 2], GetU16(code + p + 3)));
        out.Put("\\E\\E");
        viewTextStart_ = out.Size();
      }
    } else if (tok.kind == Kind::kLink) {
      if (marks && !keepLinks_) {
        // The link's sign is left out; the text reads on as the book reads
        // around it, one blank where the sign stood (the word before it
        // ended in one), none before a full stop or comma.
        out.RemoveBlank();
        out.Put(' ');
      } else {
        out.RemoveBlank();
        out.Put(tok.text);
      }
    } else if (tok.kind == Kind::kWord) {
      const bool hit = marks && marks->IsSet(std::uint32_t(word_index));
      if (hit) {
        out.Put("\\x");
        std::string id;
        platform::AppendLE(id, std::uint32_t(hitId_), 4);
        out.Put(id);
        out.Put("\\P\x05");
      }
      if (marks) ++word_index;
      out.Put(ConvertText(tok.text, foundation::kCodeDisplay, textLanguage_));
      out.Put(' ');
      if (hit) out.PutClose("\\E");
    } else {
      PlaceToken(out, tok);
    }
  });
  if (hitTrailer_) out.Put("\\Y\\P\x06\\m\\014\\010\\000\\E\\E");
  return out.Finish();
}

std::string_view KxTavlInfo::RenderPrintText(std::int32_t offset, int inline_footnotes, const KxBitSet* marks) {
  Out out(printOut_);
  // The language goes before the paragraph's first word and again after
  // every paragraph end inside it, where the printout reads the language
  // of the job again.
  bool languageSaid = false;
  // The book's language, or a run's inside the paragraph (an Arabic
  // quotation in a Persian book).
  foundation::Language reading = textLanguage_;
  const auto sayLanguage = [&] {
    if (!languageSaid) out.Put(foundation::PrintLanguageCode(reading));
    languageSaid = true;
  };
  inFootnote_ = false;
  sectionFlag_ = false;  // a poem ends with its paragraph
  const std::size_t len = ReadParagBytes(offset);
  // The paragraph's bytes are copied: inlined footnote lines reuse the reader.
  std::vector<std::uint8_t> code(parag_.begin(), parag_.begin() + static_cast<long>(len));
  // A note set in its line, small, between its two signs; only the signs
  // without its lines (-1).
  const auto putNote = [&](std::int32_t group) {
    sayLanguage();
    out.Put(" \\uf\\fs8@");
    out.Put(static_cast<char>(252));
    if (group >= 0) {
      inFootnote_ = true;
      std::optional<foundation::Language> inEffect = reading;
      RenderFootnoteGroupInline(out, group, &inEffect);
      // The paragraph reads on in its own language.
      if (inEffect != reading) languageSaid = false;
    }
    out.Put(static_cast<char>(251));
    out.Put("\\of  ");
    inFootnote_ = false;
  };
  // The lines of a verse's note would widen its hemistich past its column:
  // the verse keeps the note's signs, and the lines follow the poem.
  std::vector<std::int32_t> poemNotes;
  bool inPoem = false;
  int word_index = 0;
  WalkTokens(code.data(), len, TextStart(code.data(), len), true, [&](const Token& tok, std::size_t p) {
    if (tok.kind == Kind::kAddress) {
      if (!indexAddress_) {
        out.Put("\\ac\\cf7@\\fa3@");
        out.Put(MakePrintAddressCaption(code[p + 1], code[p + 2], GetU16(&code[p + 3])));
        languageSaid = false;
      }
    } else if (tok.kind == Kind::kFootnote) {
      if (inline_footnotes && sectionFlag_) poemNotes.push_back(lastGroup_);
      putNote(inline_footnotes && !sectionFlag_ ? lastGroup_ : -1);
    } else if (tok.kind == Kind::kWord) {
      const bool hit = marks && marks->IsSet(std::uint32_t(word_index));
      if (marks) ++word_index;
      sayLanguage();
      if (hit) out.Put("\\ue");
      out.Put(ConvertText(tok.text, foundation::kCodePrint, textLanguage_));
      out.Put(' ');
      if (hit) out.PutClose("\\ud");
    } else if (tok.kind == Kind::kLanguage) {
      if (tok.text.empty()) return;
      reading = tok.language;
      languageSaid = true;
      PlaceToken(out, tok);
    } else {
      PlaceToken(out, tok);
      if (tok.endsParagraph) languageSaid = false;
    }
    if (inPoem && !sectionFlag_) {
      for (const std::int32_t group : poemNotes) putNote(group);
      poemNotes.clear();
    }
    inPoem = sectionFlag_;
  });
  for (const std::int32_t group : poemNotes) putNote(group);  // a poem the paragraph left open
  out.TrimBlanks();
  return out.Finish();
}

// The group's lines are read and rendered here, never through a footnote
// pane's source: printing leaves every pane on the group it shows.
void KxTavlInfo::RenderFootnoteGroupInline(Out& out, std::int32_t group,
                                           std::optional<foundation::Language>* inEffect) {
  std::vector<std::int32_t> lines;
  if (!ReadFootnoteGroup(group, &lines)) return;
  for (std::int32_t line : lines) {
    // Each line starts in the book's language; one that says a run's
    // leaves it behind.
    if (*inEffect != textLanguage_) out.Put(foundation::PrintLanguageCode(textLanguage_));
    const std::string_view text = RenderFootnoteLine(line, 1);
    *inEffect = text.find("\\la") == std::string_view::npos ? std::optional(textLanguage_) : std::nullopt;
    out.Put(text);
    out.Put(". ");
  }
}

bool KxTavlInfo::ReadFootnoteGroup(std::int32_t group, std::vector<std::int32_t>* line_offsets) {
  line_offsets->clear();
  if (!usable_ || group < 0) return false;
  if (!footnoteIndexTried_) {
    footnoteIndexTried_ = true;
    footnoteIndex_ = std::make_unique<KxFStream>(GetDataFileName(kFileFootnoteIndex),
                                                 foundation::kOpenRead | foundation::kOpenAbsolute);
    footnoteIndexLength_ = footnoteIndex_->Failed() ? 0 : footnoteIndex_->GetLength();
  }
  std::uint8_t head[kFootnoteGroupHeader];
  if (ReadAt(footnoteIndex_.get(), footnoteIndexLength_, group, head, sizeof head) != sizeof head) return false;
  const std::int32_t base = GetI32(head);
  const std::uint16_t count = GetU16(head + 4);
  std::vector<std::uint8_t> offsets(std::size_t(count) * 2);
  if (count && ReadAt(footnoteIndex_.get(), footnoteIndexLength_, std::int64_t(group) + 6, offsets.data(),
                      offsets.size()) != offsets.size())
    return false;
  // The base comes from the file too: a line beyond the largest offset is
  // no line (kNotFound, which renders as nothing).
  for (std::size_t i = 0; i < count; ++i) {
    const std::int64_t at = std::int64_t(base) + GetU16(&offsets[i * 2]);
    line_offsets->push_back(at > INT32_MAX ? kNotFound : static_cast<std::int32_t>(at));
  }
  return true;
}

std::string_view KxTavlInfo::RenderFootnoteLine(std::int32_t offset, int print) {
  Out out(footnoteOut_);
  std::size_t len = 0;
  if (usable_ && offset >= 0)
    len = ReadAt(footnoteTexts_.get(), footnoteTextsLength_, offset, footnoteCode_.data(), kMaxFootnoteLineBytes);
  WalkTokens(footnoteCode_.data(), len, 0, print != 0, [&](const Token& tok, std::size_t) {
    if (tok.kind == Kind::kWord) {
      out.Put(ConvertText(tok.text, print ? foundation::kCodePrint : foundation::kCodeDisplay, textLanguage_));
      out.Put(' ');
    } else if (tok.kind != Kind::kLink && tok.kind != Kind::kAddress && tok.kind != Kind::kFootnote) {
      PlaceToken(out, tok);
    }
  });
  out.TrimBlanks();
  return out.Finish();
}

foundation::Language KxTavlInfo::GetParagLanguage(std::int32_t parag) {
  int book = 0, section = 0, page = 0;
  return GetParagAddress(parag, &book, &section, &page) ? GetBookLanguage(book) : foundation::Language::Arabic;
}

std::string_view KxTavlInfo::GetParagText(std::int32_t parag) {
  UseLanguageOf(parag);
  return RenderViewText(GetParagOffset(parag), nullptr);
}

std::int32_t KxTavlInfo::GetParagTextStart(std::int32_t parag) {
  GetParagText(parag);
  return static_cast<std::int32_t>(viewTextStart_);
}

std::string_view KxTavlInfo::GetParagHitText(std::int32_t unit, const KxBitSet& marks) {
  UseLanguageOf(unit);
  hitId_ = unit;
  hitTrailer_ = true;
  indexAddress_ = true;
  const std::string_view text = RenderViewText(GetParagOffset(unit), &marks);
  hitTrailer_ = indexAddress_ = false;
  hitId_ = 0;
  return text;
}

std::string_view KxTavlInfo::GetMarkedParagText(std::int32_t parag, const KxBitSet& marks) {
  UseLanguageOf(parag);
  hitId_ = parag;
  keepLinks_ = true;
  const std::string_view text = RenderViewText(GetParagOffset(parag), &marks);
  keepLinks_ = false;
  hitId_ = 0;
  return text;
}

std::string_view KxTavlInfo::GetMarkedPrintText(std::int32_t unit, const KxBitSet& marks) {
  UseLanguageOf(unit);
  indexAddress_ = true;
  const std::string_view text = RenderPrintText(GetParagOffset(unit), 0, &marks);
  indexAddress_ = false;
  return text;
}

std::string_view KxTavlInfo::GetPrintText(std::int32_t parag, int inline_footnotes, const KxBitSet* marks) {
  UseLanguageOf(parag);
  return RenderPrintText(GetParagOffset(parag), inline_footnotes, marks);
}

void KxTavlInfo::ForEachWord(std::int32_t parag,
                             const std::function<void(std::string_view word, int position)>& visit) {
  const std::size_t len = ReadParagBytes(GetParagOffset(parag));
  const std::uint8_t* code = parag_.data();
  int word_index = 0;
  WalkTokens(code, len, TextStart(code, len), false, [&](const Token& tok, std::size_t) {
    if (tok.kind == Kind::kWord) visit(tok.text, word_index++);
  });
}
