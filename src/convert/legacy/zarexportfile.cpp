// The whole-file writer of code 55: language-marked text, or a Zarnegar
// document of one record per line.

#include <algorithm>

#include "convert/legacy/zarexport.h"
#include "convert/legacy/zarfootnotes.h"

namespace conv {

namespace {

constexpr std::size_t kLongLine = 150;
// A record's length byte holds at most 255: lines are cut before that.
constexpr std::size_t kMaxBody = 240;
constexpr std::size_t kProgressStep = 1000;
constexpr std::string_view kBreakBytes = "\x19\x1C\x1D\x1F !\"(,.:Y<[{";
const std::string kFontLatin("\x1C\x17", 2);
const std::string kFontPersian("\x1C\x12", 2);
const std::string kParagraphEnd("\x1C\x7D\x1A", 3);
const std::string kAnchor("\x1C\x7E\0\0\0\0\0\0\0\0\0", 11);
const std::string kTrailer("\xDF\xFF\x05\0\0\0\0\0\0", 9);

// Calls the progress callback once per 1000 bytes of input.
class Progress {
 public:
  explicit Progress(const std::function<void()>& tick) : tick_(tick) {}
  void At(std::size_t pos) {
    while (tick_ && pos >= next_) {
      tick_();
      next_ += kProgressStep;
    }
  }

 private:
  const std::function<void()>& tick_;
  std::size_t next_ = 0;
};

// Walks `text` with a character routine, handing each output and the byte
// it converted to `take`. A routine that answers 0 gets the position again
// once; then the position is passed over.
template <typename Routine, typename Take>
void Walk(std::string_view text, std::size_t offset, Progress& progress, Routine routine, Take take) {
  std::string unit;
  int retries = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    progress.At(offset + pos);
    const ConvSite site(text, pos);
    unit.clear();
    int step = routine(site, unit);
    take(unit, step, site.C());
    if (step <= 0) {
      if (++retries <= 1) continue;
      step = 1;
    }
    retries = 0;
    pos += std::min(static_cast<std::size_t>(step), text.size() - pos);
  }
}

// The records of a document: one per line of the text.
class Records {
 public:
  explicit Records(std::string& out) : out_(out) {}

  // One output of the line routine for the input byte `converted`.
  void Add(const std::string& unit, int step, unsigned char converted) {
    if (step == 3 && !unit.empty() && static_cast<unsigned char>(unit[0]) == 0x26 && !line_.empty()) {
      line_.pop_back();  // the word allah takes the code of the lam before it
    }
    const bool lineEnd = unit.find('\r') != std::string::npos;
    if (lineEnd) {
      Append(kParagraphEnd);
      Write();
      return;
    }
    Append(unit);
    if (line_.size() >= kLongLine && kBreakBytes.find(static_cast<char>(converted)) != std::string_view::npos) {
      Write();
    }
  }
  // Bytes of a record of another kind inside the line (a footnote anchor).
  void Insert(const std::string& bytes) { Append(bytes); }
  void Write() {
    if (line_.empty()) return;
    const std::string body = line_.rfind(kFontLatin, 0) == 0 ? line_ : kFontPersian + line_;
    out_ += std::string("\x01\x00", 2);
    out_.push_back(static_cast<char>(body.size() & 0xFF));
    out_.push_back('\0');
    out_ += body;
    line_.clear();
  }

 private:
  // Cuts the line before the record would outgrow its length byte. A unit
  // longer than a record (a long Latin run) is cut too: its pieces go on in
  // the Latin font, and the font code that closes it stays whole.
  void Append(std::string_view bytes) {
    const bool latin = bytes.substr(0, kFontLatin.size()) == kFontLatin;
    if (!line_.empty() && line_.size() + bytes.size() > kMaxBody) Write();
    while (line_.size() + bytes.size() > kMaxBody) {
      std::size_t part = kMaxBody - line_.size();
      if (bytes.size() - part < kFontPersian.size()) part = bytes.size() - kFontPersian.size();
      line_.append(bytes.substr(0, part));
      bytes.remove_prefix(part);
      Write();
      if (latin) line_ = kFontLatin;
    }
    line_.append(bytes);
  }

  std::string& out_;
  std::string line_;
};

std::string NumberRecord(int n) {
  const std::string digits = std::to_string(n);
  std::string r("\xF8\xFF", 2);
  r.push_back(static_cast<char>(digits.size() + 1));
  r.push_back('\0');
  r.push_back(static_cast<char>(digits.size()));
  return r + digits;
}

std::string FootnoteEndRecord() { return std::string("\xF7\xFF\x1D\x00", 4) + std::string(29, '\0'); }

}  // namespace

void ConvExpZarFile(std::string_view input, std::string& output, ZarExportMode mode, SharedState& shared,
                    const std::function<void()>& progress) {
  shared.Reset(true);
  input = input.substr(0, input.find('\0'));
  Progress ticks(progress);
  if (mode == ZarExportMode::Text) {
    output += "/Far/";
    int state = 0;
    Walk(
        input, 0, ticks,
        [&](const ConvSite& site, std::string& unit) {
          ConvCall call{site, unit, &state, 0, shared};
          return ConvExpZarChar55(call);
        },
        [&](const std::string& unit, int, unsigned char) { output += unit; });
    return;
  }
  output += ZarDocumentHeader();
  Records records(output);
  auto line = [&](const ConvSite& site, std::string& unit) { return ConvExpZarDocLine(site, unit, shared); };
  auto add = [&](const std::string& unit, int step, unsigned char c) { records.Add(unit, step, c); };
  // A text with the footnotes of an imported document keeps them: each
  // anchor becomes an anchor record, each note a numbered footnote.
  ZarFootnotes notes;
  if (!ZarFindFootnotes(input, notes)) {
    Walk(input, 0, ticks, line, add);
    records.Write();
    output += kTrailer;
    return;
  }
  std::size_t from = 0;
  for (std::size_t i = 0; i < notes.anchors.size(); ++i) {
    Walk(notes.body.substr(from, notes.anchors[i] - from), from, ticks, line, add);
    records.Insert(kAnchor);
    from = notes.anchors[i] + notes.anchorSizes[i];
  }
  Walk(notes.body.substr(from), from, ticks, line, add);
  records.Write();
  for (std::size_t i = 0; i < notes.notes.size(); ++i) {
    output += NumberRecord(static_cast<int>(i + 1));
    const std::string_view note = notes.notes[i];
    Walk(note, static_cast<std::size_t>(note.data() - input.data()), ticks, line, add);
    records.Write();
    output += FootnoteEndRecord();
  }
  output += kTrailer;
}

}  // namespace conv
