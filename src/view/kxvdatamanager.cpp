#include "view/kxvdatamanager.h"

#include <algorithm>
#include <utility>

#include "foundation/kxfsm.h"
#include "foundation/kxparagraph.h"
#include "view/wordstart.h"

namespace {

bool PosLess(const KxVPos& a, const KxVPos& b) { return a < b; }

// The text of paragraph n, kept while it is read: a source may build a new
// text on every call, and any later call (its length, a reading by someone
// else) may leave the one it gave before behind.
std::string ParagraphText(std::int32_t n, KxParagraph* source) { return std::string(source->GetParagText(n)); }

// The copy of one paragraph as it is written: the line ends and hemistich
// breaks wait until text follows them, and blanks never stand before one.
class CopyWriter {
 public:
  // `atParagraphStart`: the copy begins where the paragraph's text does.
  CopyWriter(bool atParagraphStart, foundation::Language language) : atLineStart_(atParagraphStart) {
    copy_.runs.push_back({0, language});
  }
  // The text from here on is in `language`.
  void SetLanguage(foundation::Language language) {
    if (language == copy_.runs.back().language) return;
    if (copy_.runs.back().from == text_.size())
      copy_.runs.back().language = language;
    else
      copy_.runs.push_back({text_.size(), language});
  }
  void Put(char c) {
    // A line or a hemistich never starts with a blank.
    if (c == ' ' && (pending_ != 0 || (text_.empty() ? atLineStart_ : text_.back() == '\n' || text_.back() == '\t')))
      return;
    if (pending_ != 0) {
      TrimBlanks();
      text_ += pending_;
      pending_ = 0;
    }
    text_ += c;
  }
  void Put(std::string_view text) {
    for (char c : text) Put(c);
  }
  // A blank unless one stands there already.
  void Blank() {
    if (!text_.empty() && pending_ == 0 && text_.back() != ' ') Put(' ');
  }
  // A line end ('\n') or a break between hemistichs ('\t'), once more text
  // comes; a line end outweighs a hemistich break.
  void Break(char separator) {
    if (!text_.empty() && pending_ != '\n') pending_ = separator;
  }
  void TrimBlanks() {
    while (!text_.empty() && text_.back() == ' ') text_.pop_back();
  }
  KxVDataManager::CopyText Take() {
    // A run whose text went with the blanks trimmed is no run.
    std::erase_if(copy_.runs, [&](const auto& run) { return run.from > 0 && run.from >= text_.size(); });
    copy_.text = std::move(text_);
    return std::move(copy_);
  }

 private:
  KxVDataManager::CopyText copy_;
  std::string text_;
  char pending_ = 0;
  bool atLineStart_;
};

bool IsBlock(int code) { return code == 150 || code == 240 || code == 580 || code == 590; }

// Codes that open a group or a block, which code 160 closes: the blocks,
// a link, the colour and font groups (230 to 310) and a poem.
bool OpensGroup(int code) { return IsBlock(code) || code == 220 || code == 550 || (code >= 230 && code <= 310); }

}  // namespace

KxVDataManager::KxVDataManager() = default;
KxVDataManager::~KxVDataManager() = default;

// The lists are sorted, so the first entry not before the position is where
// a walk from the front would stop.
bool KxVDataManager::Insert(std::vector<KxVPosId>& list, const KxVPos& pos, std::int32_t id) {
  const auto at = std::lower_bound(list.begin(), list.end(), pos, PosLess);
  if (at != list.end() && *at == pos) return false;
  list.insert(at, KxVPosId(pos, id));
  return true;
}

int KxVDataManager::Find(const std::vector<KxVPosId>& list, const KxVPos& pos) {
  const auto at = std::lower_bound(list.begin(), list.end(), pos, PosLess);
  return at != list.end() && *at == pos ? static_cast<int>(at - list.begin()) : -1;
}

bool KxVDataManager::PosOf(const std::vector<KxVPosId>& list, std::int32_t id, KxViewCaret& caret) {
  for (const KxVPosId& e : list)
    if (e.id == id) {
      static_cast<KxVPos&>(caret) = e;
      return true;
    }
  return false;
}

bool KxVDataManager::RemoveId(std::vector<KxVPosId>& list, std::int32_t id) {
  const auto at = std::find_if(list.begin(), list.end(), [&](const KxVPosId& e) { return e.id == id; });
  if (at == list.end()) return false;
  list.erase(at);
  return true;
}

std::int32_t KxVDataManager::RemoveMarkAt(KxViewCaret caret) {
  const int at = Find(marks_, caret);
  if (at < 0) return 0;
  const std::int32_t id = marks_[static_cast<std::size_t>(at)].id;
  marks_.erase(marks_.begin() + at);
  NoteChange();
  return id;
}

bool KxVDataManager::StepMark(std::int32_t& id, KxViewCaret& caret, bool forward) const {
  if (marks_.empty()) return false;
  if (forward ? !(caret < marks_.back()) : !(caret > marks_.front())) return false;
  std::size_t at = 0;
  while (at < marks_.size() && caret > marks_[at]) ++at;
  std::size_t target;
  if (forward) {
    if (at < marks_.size() && marks_[at] == caret) ++at;
    target = std::min(at, marks_.size() - 1);
  } else {
    target = at > 0 ? at - 1 : 0;
  }
  id = marks_[target].id;
  caret = KxViewCaret(marks_[target]);
  return true;
}

bool KxVDataManager::FindAnchor(std::int32_t parag, std::int32_t id, KxVPos& pos) const {
  for (const KxVPosId& a : anchors_)
    if (a.parag == parag && a.id == id) {
      pos = a;
      return true;
    }
  return false;
}

void KxVDataManager::AddHilit(KxVPos start, KxVPos end, KxColor colour, std::int32_t id) {
  if (!start.IsValid() || !end.IsValid()) return;
  const auto at = std::lower_bound(hilits_.begin(), hilits_.end(), start,
                                   [](const KxHilit& h, const KxVPos& p) { return h.start < p; });
  hilits_.insert(at, KxHilit(start, end, colour, id));
  NoteChange();
}

bool KxVDataManager::HilitAtPos(KxVPos pos, KxColor& colour) const {
  int covering = 0;
  KxColor found;
  for (const KxHilit& h : hilits_) {
    if (!IsInHilit(pos, h.start, h.end)) continue;
    found = h.colour;
    if (++covering == 2) break;
  }
  if (covering == 0) return false;
  colour = covering == 1 ? found : foundation::kWhite;
  return true;
}

bool KxVDataManager::GetHilitPos(std::int32_t id, KxViewCaret& caret) const {
  for (const KxHilit& h : hilits_)
    if (h.id == id) {
      static_cast<KxVPos&>(caret) = h.start;
      return true;
    }
  return false;
}

bool KxVDataManager::RemoveHilit(std::int32_t id) {
  const auto at = std::find_if(hilits_.begin(), hilits_.end(), [&](const KxHilit& h) { return h.id == id; });
  if (at == hilits_.end()) return false;
  hilits_.erase(at);
  NoteChange();
  return true;
}

void KxVDataManager::RemoveHilitsByColor(KxColor colour) {
  if (std::erase_if(hilits_, [&](const KxHilit& h) { return h.colour == colour; }) > 0) NoteChange();
}

void KxVDataManager::ReplaceHilitColor(KxColor from, KxColor to) {
  for (KxHilit& h : hilits_)
    if (h.colour == from) {
      h.colour = to;
      NoteChange();
    }
}

void KxVDataManager::MergeMarks(std::vector<KxVPosId>& list, std::vector<KxVPosId> added) {
  // One by one, a position already present (in the list, or earlier in
  // `added`) would be refused: the first of equal positions stays.
  std::stable_sort(added.begin(), added.end(), PosLess);
  added.erase(std::unique(added.begin(), added.end()), added.end());
  std::vector<KxVPosId> merged;
  merged.reserve(list.size() + added.size());
  std::size_t i = 0, j = 0;
  while (i < list.size() || j < added.size()) {
    if (j == added.size() || (i < list.size() && list[i] < added[j])) {
      merged.push_back(list[i++]);
    } else if (i == list.size() || added[j] < list[i]) {
      merged.push_back(added[j++]);
    } else {
      merged.push_back(list[i++]);
      ++j;
    }
  }
  list = std::move(merged);
}

void KxVDataManager::MergeHilits(std::vector<KxHilit> added) {
  // One by one, each goes before every highlight with the same start: the
  // latest added comes first, all of them before the ones already there.
  std::erase_if(added, [](const KxHilit& h) { return !h.start.IsValid() || !h.end.IsValid(); });
  std::reverse(added.begin(), added.end());
  added.insert(added.end(), hilits_.begin(), hilits_.end());
  std::stable_sort(added.begin(), added.end(), [](const KxHilit& a, const KxHilit& b) { return a.start < b.start; });
  hilits_ = std::move(added);
  NoteChange();
}

int KxVDataManager::InsertLineInfo(KxLineInfo line) {
  const auto at = std::lower_bound(lines_.begin(), lines_.end(), line, [](const KxLineInfo& e, const KxLineInfo& n) {
    return e.parag < n.parag || (e.parag == n.parag && e.lineNo < n.lineNo);
  });
  const auto index = at - lines_.begin();
  lines_.insert(at, std::move(line));
  return static_cast<int>(index);
}

int KxVDataManager::InsertParagInfo(const KxParagInfo& info) {
  const auto at = std::lower_bound(parags_.begin(), parags_.end(), info,
                                   [](const KxParagInfo& e, const KxParagInfo& n) { return e.parag < n.parag; });
  const auto index = at - parags_.begin();
  parags_.insert(at, info);
  return static_cast<int>(index);
}

int KxVDataManager::FindParagLine(std::int32_t parag, bool first) const {
  const auto at = std::lower_bound(lines_.begin(), lines_.end(), parag,
                                   [](const KxLineInfo& e, std::int32_t p) { return e.parag < p; });
  if (at == lines_.end() || at->parag != parag) return -1;
  auto index = at - lines_.begin();
  if (!first)
    while (static_cast<std::size_t>(index + 1) < lines_.size() &&
           lines_[static_cast<std::size_t>(index + 1)].parag == parag)
      ++index;
  return static_cast<int>(index);
}

int KxVDataManager::FindLineInfo(std::int32_t parag, std::int32_t line) const {
  int index = FindParagLine(parag, true);
  if (index < 0) return -1;
  for (; static_cast<std::size_t>(index) < lines_.size() && lines_[static_cast<std::size_t>(index)].parag == parag;
       ++index)
    if (lines_[static_cast<std::size_t>(index)].lineNo == line) return index;
  return -1;
}

int KxVDataManager::FindParagInfo(const KxVPos& pos) const {
  for (std::size_t i = 0; i < parags_.size(); ++i)
    if (parags_[i].parag == pos.parag) return static_cast<int>(i);
  return -1;
}

// A paragraph that was never laid out reads as Persian without margins.
foundation::Language KxVDataManager::GetParagLanguage(const KxVPos& pos) const {
  const int i = FindParagInfo(pos);
  return i < 0 ? foundation::Language::Persian : parags_[static_cast<std::size_t>(i)].language;
}

int KxVDataManager::GetParagLeftMargin(const KxVPos& pos) const {
  const int i = FindParagInfo(pos);
  return i < 0 ? 0 : parags_[static_cast<std::size_t>(i)].leftMargin;
}

int KxVDataManager::GetParagRightMargin(const KxVPos& pos) const {
  const int i = FindParagInfo(pos);
  return i < 0 ? 0 : parags_[static_cast<std::size_t>(i)].rightMargin;
}

void KxVDataManager::SetLineFromAbsolute(KxVPos& pos) const {
  if (pos.absChar == 0) {
    pos.line = pos.charInLine = 0;
    return;
  }
  const int first = FindParagLine(pos.parag, true);
  if (first < 0 || pos.absChar < 0) return;
  const int last = FindParagLine(pos.parag, false);
  pos.line = -1;
  int remainder = pos.absChar;
  int index = first;
  while (remainder > 0 && index <= last) {
    pos.charInLine = remainder;
    remainder -= lines_[static_cast<std::size_t>(index)].count;
    ++pos.line;
    ++index;
  }
  const int reached = std::min(first + std::max(pos.line, 0), last);
  const KxLineInfo& line = lines_[static_cast<std::size_t>(reached)];
  if (pos.charInLine == line.count && reached < last) {
    pos.line = lines_[static_cast<std::size_t>(reached + 1)].lineNo;
    pos.charInLine = 0;
  }
}

void KxVDataManager::SetAbsoluteFromLine(KxVPos& pos) const {
  int abs = pos.charInLine;
  const int first = FindParagLine(pos.parag, true);
  if (first >= 0)
    for (std::size_t i = static_cast<std::size_t>(first);
         i < lines_.size() && lines_[i].parag == pos.parag && lines_[i].lineNo < pos.line; ++i)
      abs += lines_[i].count;
  pos.absChar = abs;
}

int KxVDataManager::CountWordsBefore(const KxVPos& pos) const {
  const int first = FindParagLine(pos.parag, true);
  if (first < 0) return -1;
  int blanks = 0;
  for (std::size_t i = static_cast<std::size_t>(first); i < lines_.size() && lines_[i].parag == pos.parag; ++i) {
    const KxLineInfo& line = lines_[i];
    for (int k = 0; k <= line.count && static_cast<std::size_t>(k) < line.glyphs.size(); ++k) {
      if (line.lineNo == pos.line && k == pos.charInLine) return blanks;
      if (line.Entry(k).character == 32) ++blanks;
    }
  }
  return blanks;
}

KxVPos KxVDataManager::FindWordPos(std::int32_t parag, int n) const {
  KxVPos pos(parag, 0, 0);
  const int first = FindParagLine(parag, true);
  if (first < 0) return pos;
  pos.line = lines_[static_cast<std::size_t>(first)].lineNo;
  int blanks = 0;
  bool found = n <= 0;
  for (std::size_t i = static_cast<std::size_t>(first); !found && i < lines_.size() && lines_[i].parag == parag; ++i) {
    const KxLineInfo& line = lines_[i];
    pos.line = line.lineNo;
    pos.charInLine = 0;
    for (int k = 0; k < line.count && !found; ++k) {
      pos.charInLine = k + 1;
      if (line.Entry(k).character == 32 && ++blanks == n) found = true;
    }
  }
  if (!found) {
    // Fewer blanks than asked: past the paragraph's last line.
    ++pos.line;
    pos.charInLine = 0;
  }
  SetAbsoluteFromLine(pos);
  return pos;
}

void KxVDataManager::ClearLines() {
  lines_.clear();
  anchors_.clear();
  parags_.clear();
}

void KxVDataManager::RemoveParag(std::int32_t parag) {
  std::erase_if(lines_, [&](const KxLineInfo& l) { return l.parag == parag; });
  std::erase_if(anchors_, [&](const KxVPosId& a) { return a.parag == parag; });
  std::erase_if(parags_, [&](const KxParagInfo& p) { return p.parag == parag; });
}

bool KxVDataManager::HitTestSense(int x, int y, std::int32_t& kind, std::int32_t& id) const {
  for (const KxRectSense& s : senses_)
    if (s.rect.Contains({x, y})) {
      kind = s.kind;
      id = s.id;
      return true;
    }
  kind = KxRectSense::kNone;
  return false;
}

bool KxVDataManager::IsLineBreakCode(int code) {
  return code == 150 || code == 170 || code == 240 || code == 550 || code == 580 || code == 590;
}

int KxVDataManager::GetPlainText(std::int32_t n, char* buffer, int capacity, KxParagraph* source, KxVPos start,
                                 KxVPos end, bool keepDiacritics, bool keepCodes) const {
  if (n < start.parag || n > end.parag || !source || !buffer || capacity <= 0) return 0;
  // Everything written leaves room for the terminating NUL.
  int written = 0;
  auto put = [&](std::string_view bytes) {
    const int room = capacity - 1 - written;
    const int count = std::min(room, static_cast<int>(bytes.size()));
    if (count > 0) std::copy_n(bytes.data(), count, buffer + written);
    written += std::max(count, 0);
  };
  buffer[0] = 0;
  const std::string text = ParagraphText(n, source);
  const int length = std::min(source->GetParagLength(n), static_cast<int>(text.size()) + 1);
  // Positions restored from a file carry no text offset: the whole paragraph.
  const int from = n == start.parag ? std::clamp(start.textOffset, 0, length) : 0;
  const int to = n == end.parag && end.textOffset >= 0 ? std::min(end.textOffset, length) : length;
  KxFSM reader;
  reader.SetText(std::string_view(text).substr(std::min(static_cast<std::size_t>(from), text.size())));
  while (capacity - written > 20) {
    const int at = from + static_cast<int>(reader.GetTextPos());
    KxFormatCode code;
    const std::string_view raw = reader.ReadCode(code);
    const bool character = code.code == 0 && code.codeClass == foundation::kClassCharacter;
    if (character && code.p1 == 0) break;  // the end of the text
    if (at >= to && code.code != 160 && code.code != 560 && code.code != 610) break;
    if (!keepCodes && !character && code.code != 170) continue;
    if (!keepDiacritics && character && isNonSpacing_ && isNonSpacing_(code.p1)) continue;
    if (written > 0 && IsLineBreakCode(code.code)) put("\r\n");
    if (code.code == 170 && !keepCodes) continue;
    // A code's parameters may hold zero bytes (an anchor's or a link's
    // number); written as escaped bytes, they read back the same and end
    // no text for a reader that stops at the first zero.
    for (std::size_t k = 0, run = 0; k <= raw.size(); ++k) {
      if (k < raw.size() && raw[k] != 0) continue;
      put(raw.substr(run, k - run));
      if (k < raw.size()) put("\\000");
      run = k + 1;
    }
  }
  if (written == 0 || buffer[written - 1] != '\n') put("\r\n");
  buffer[written] = 0;
  return written;
}

KxVDataManager::CopyText KxVDataManager::GetCopyText(std::int32_t n, KxParagraph* source, KxVPos start, KxVPos end,
                                                     foundation::Language textLanguage) const {
  if (n < start.parag || n > end.parag || !source) return {};
  const int measured = source->GetParagLength(n);
  const std::string text = ParagraphText(n, source);
  const int length = std::min(measured, static_cast<int>(text.size()) + 1);
  const int textStart = std::clamp(source->GetParagTextStart(n), 0, length);
  const int from = std::max(n == start.parag ? std::clamp(start.textOffset, 0, length) : 0, textStart);
  const int to = n == end.parag && end.textOffset >= 0 ? std::min(end.textOffset, length) : length;
  const foundation::Language language = GetParagLanguage(KxVPos(n, 0));
  // Where the layout left a blank's room before a word: the text has no
  // blank there (a link or a quotation took it), the reader sees one. An
  // entry's text offset is that of its first item, which may be a code
  // before the character.
  std::vector<std::int32_t> gaps;
  const int first = FindParagLine(n, true);
  for (std::size_t i = static_cast<std::size_t>(std::max(first, 0));
       first >= 0 && i < lines_.size() && lines_[i].parag == n; ++i)
    for (int k = 0; k < lines_[i].count; ++k)
      if (lines_[i].Entry(k).flags & KxGlyphEntry::kWordGap) gaps.push_back(lines_[i].Entry(k).textOffset);
  std::sort(gaps.begin(), gaps.end());

  CopyWriter out(from == textStart, textLanguage);
  std::vector<int> open;  // the groups and blocks open, innermost last
  std::string link;       // what the link being read shows
  bool inLink = false;
  // A link that shows words or a number keeps them; a footnote's or a
  // commentary's sign is no text of the book.
  const auto putLink = [&] {
    inLink = false;
    if (std::any_of(link.begin(), link.end(),
                    [&](char c) { return view::StartsAWord(static_cast<std::uint8_t>(c), language); }))
      out.Put(link);
  };
  bool atEnd = true;  // nothing but blanks follows the copied part
  bool gap = false;   // a word's room before the next character
  KxFSM reader;
  reader.SetText(text);
  for (;;) {
    const int at = static_cast<int>(reader.GetTextPos());
    KxFormatCode code;
    reader.ReadCode(code);
    const bool character = code.code == 0 && code.codeClass == foundation::kClassCharacter;
    if (character && code.p1 == 0) break;  // the end of the text
    if (at >= to) {
      if (character && code.p1 != ' ') {
        atEnd = false;
        break;
      }
      continue;
    }
    if (std::binary_search(gaps.begin(), gaps.end(), at)) gap = true;
    if (character) {
      const bool blank = std::exchange(gap, false);
      if (at < from) continue;
      if (inLink) {
        link += static_cast<char>(code.p1);
        continue;
      }
      if (blank) out.Blank();
      out.Put(static_cast<char>(code.p1));
      continue;
    }
    if (code.code == 110) out.SetLanguage(foundation::LanguageFromStored(code.p1).value_or(textLanguage));
    if (IsLineBreakCode(code.code)) out.Break('\n');
    if (OpensGroup(code.code)) {
      open.push_back(code.code);
      if (code.code == 220) {
        inLink = true;
        link.clear();
      }
    } else if (code.code == 160 && !open.empty()) {
      const int closed = open.back();
      open.pop_back();
      if (closed == 220)
        putLink();
      else if (IsBlock(closed) || closed == 550)
        out.Break('\n');
    } else if (code.code == 560 || code.code == 210) {
      // A hemistich's end, or a jump to a list row's next column: the
      // copy keeps the parts apart as the row shows them.
      out.Break('\t');
    } else if (code.code == 610) {
      out.Break('\n');
    }
  }
  if (inLink) putLink();  // the copy ends inside a link
  // The paragraph's own end shows no blank.
  if (atEnd) out.TrimBlanks();
  return out.Take();
}
