#include "edit/editor/notessource.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "edit/editor/glyphletters.h"
#include "edit/editor/notestext.h"
#include "foundation/latinruns.h"
#include "platform/codepage.h"

namespace edit {

std::uint64_t NotesDigest(std::string_view text) { return std::hash<std::string_view>{}(text); }

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Each glyph position of `positions` (in order) moved on by the paragraph
// marks that go before the CR LF pairs of `glyphs` ahead of it.
void ShiftForMarks(std::string_view glyphs, std::vector<std::pair<std::size_t, std::size_t>>& positions) {
  std::size_t pairs = 0, scanned = 0;
  for (auto& [glyph, byte] : positions) {
    for (; scanned < glyph && scanned < glyphs.size(); ++scanned)
      if (glyphs[scanned] == '\r' && scanned + 1 < glyphs.size() && glyphs[scanned + 1] == '\n') ++pairs;
    glyph += pairs;
  }
}

// The paragraph mark before every CR LF, the cells taking the marks before
// their line ends.
void MarkLineEnds(std::string& glyphs, foundation::TextCells* cells) {
  if (cells) {
    std::size_t at = 0;
    for (foundation::TextCell& c : *cells) {
      std::uint32_t marks = 0;
      for (std::size_t p = at; p < at + c.outLength; ++p)
        if (glyphs[p] == '\r' && p + 1 < glyphs.size() && glyphs[p + 1] == '\n') ++marks;
      at += c.outLength;
      c.outLength += marks;
    }
  }
  MarkEveryLine(glyphs);
}

// Glyphs as the notes hold them: a NUL, which would end them, as a blank;
// a right-to-left note's Latin runs turned.
// With `turnedOut`, the stretches turned.
void IntoStorageOrder(std::string& glyphs, const NotesSource::Reading& reading, foundation::TextCells* cells,
                      std::vector<std::pair<std::size_t, std::size_t>>* turnedOut = nullptr) {
  std::replace(glyphs.begin(), glyphs.end(), '\0', ' ');
  if (!reading.rightToLeft) return;
  std::vector<std::pair<std::size_t, std::size_t>> turned;
  ReorderLatinRuns(glyphs, glyph::LineOrder::Reading, reading.codePageLike, cells ? &turned : turnedOut);
  if (cells) foundation::TurnOutput(*cells, turned);
}

// Whether byte `at` is an alef after a lam, which the code page import
// reads as one glyph with it.
bool JoinsLamBefore(std::string_view bytes, std::size_t at) {
  if (at == 0 || at >= bytes.size() || bytes[at - 1] != '\xE1') return false;
  const char c = bytes[at];
  return c == '\xC7' || c == '\xC2' || c == '\xC3' || c == '\xC5';
}

// Records where the lines of a converted file begin, in its bytes and in
// the glyphs: where the conversion holds nothing back after a line end.
// In a code page file whose lines stand in reading order, where a long
// line's parts begin too: a letter after a blank after a letter
// (PartCut), once a part holds `partBytes` (none where that is 0).
//
// With `plain`, it also records where the reading took another step than
// a glyph for a byte or for a lam and its alef (NotesSource::PartPlain).
class LineStartRecorder final : public foundation::SyncSink {
 public:
  LineStartRecorder(std::string_view input, bool crLfOnly, std::size_t partBytes, bool plain)
      : input_(input), crLfOnly_(crLfOnly), partBytes_(partBytes), plain_(plain) {}
  void Sync(std::size_t in, std::size_t out) override {
    if (plain_) Step(in, out);
    if (in == 0 || in >= input_.size()) return;
    const char before = input_[in - 1];
    const bool start = crLfOnly_ ? before == '\n' && in >= 2 && input_[in - 2] == '\r'
                                 : before == '\n' || (before == '\r' && input_[in] != '\n');
    if (start && (starts_.empty() || starts_.back().second < in)) {
      starts_.emplace_back(out, in);
      partFrom_ = in;
    } else if (partBytes_ > 0 && before == ' ' && in >= partFrom_ + partBytes_ && in >= 2 &&
               PartCut(platform::Cp1256ToUnicode(static_cast<std::uint8_t>(input_[in - 2])),
                       platform::Cp1256ToUnicode(static_cast<std::uint8_t>(input_[in])))) {
      cuts_.emplace_back(out, in);
      partFrom_ = in;
    }
  }
  LineStarts TakeStarts() { return std::move(starts_); }
  LineStarts TakeCuts() { return std::move(cuts_); }
  // Where the reading took other steps, once it gave `glyphs` in all;
  // nothing without `plain`.
  const std::vector<std::size_t>* Unplain(std::size_t glyphs) {
    if (!plain_) return nullptr;
    Step(input_.size(), glyphs);
    return &unplain_;
  }

 private:
  // (A glyph for a byte, nearly every step, costs a compare.)
  void Step(std::size_t in, std::size_t out) {
    if (in == lastIn_ + 1 && out == lastOut_ + 1) [[likely]] {
      lastIn_ = in;
      lastOut_ = out;
      return;
    }
    OtherStep(in, out);
  }
  void OtherStep(std::size_t in, std::size_t out) {
    const std::size_t took = in - lastIn_, gave = out - lastOut_;
    const bool plain = in >= lastIn_ && out >= lastOut_ &&
                       (took == gave ? took <= 1 : took == 2 && gave == 1 && JoinsLamBefore(input_, lastIn_ + 1));
    if (!plain && (unplain_.empty() || unplain_.back() != std::min(lastIn_, in)))
      unplain_.push_back(std::min(lastIn_, in));
    lastIn_ = in;
    lastOut_ = out;
  }

  std::string_view input_;
  bool crLfOnly_;
  std::size_t partBytes_, partFrom_ = 0;
  LineStarts starts_, cuts_;
  bool plain_;
  std::size_t lastIn_ = 0, lastOut_ = 0;
  std::vector<std::size_t> unplain_;
};

// A converted file's bytes through its import, in reading order: a
// visual-order file's lines turned first and converted as one text.
std::optional<std::string> Import(std::string_view bytes, const NotesSource::Reading& reading,
                                  NotesConverter& converter, foundation::SyncSink* sink) {
  if (!reading.reversed) return converter.ImportDocument(reading.importCode, bytes, reading.language, sink);
  std::string lines(bytes);
  ReverseLines(lines);
  return converter.ConvertText(reading.importCode, lines, reading.language, sink);
}

}  // namespace

std::optional<NotesSource::Read> NotesSource::ReadUtf8(std::string bytes, const Reading& reading,
                                                       foundation::Language interface, std::u32string* unheld) {
  const bool marked = bytes.starts_with(kByteOrderMark);
  if (marked) bytes.erase(0, kByteOrderMark.size());
  std::shared_ptr<NotesSource> source(new NotesSource(std::move(bytes), reading));
  source->characters_ = true;
  Utf8Form form;
  LineStarts starts, cuts;
  std::optional<std::string> glyphs =
      ReadUtf8Lines(source->bytes_, interface, form, unheld, &starts, &cuts, reading.partBytes);
  if (!glyphs) return std::nullopt;
  form.byteOrderMark = marked;
  source->lineEnd_ = form.lineEnd;
  source->utf8_ = std::move(form);
  return Finished(std::move(source), std::move(*glyphs), std::move(starts), std::move(cuts));
}

std::optional<NotesSource::Read> NotesSource::ReadConverted(std::string bytes, const Reading& reading,
                                                            NotesConverter& converter) {
  std::shared_ptr<NotesSource> source(new NotesSource(std::move(bytes), reading));
  source->characters_ = converter.CodePageText(reading.importCode);
  const bool parts = source->characters_ && !reading.reversed && !reading.paragraphMarks;
  LineStartRecorder recorder(source->bytes_, reading.reversed, parts ? reading.partBytes : 0, parts);
  std::optional<std::string> glyphs = Import(source->bytes_, reading, converter, &recorder);
  if (!glyphs) return std::nullopt;
  const std::vector<std::size_t>* unplain = recorder.Unplain(glyphs->size());
  LineStarts starts = recorder.TakeStarts();
  starts.insert(starts.begin(), {0, 0});
  // The file's own line end, for the lines the writer adds (a visual-order
  // file's lines end at CR LF alone).
  const std::string_view b = source->bytes_;
  const std::size_t end = b.find_first_of("\r\n");
  if (end != std::string_view::npos && !reading.reversed)
    source->lineEnd_ = b.substr(end, b[end] == '\r' && end + 1 < b.size() && b[end + 1] == '\n' ? 2 : 1);
  return Finished(std::move(source), std::move(*glyphs), std::move(starts), recorder.TakeCuts(), unplain);
}

NotesSource::Read NotesSource::Finished(std::shared_ptr<NotesSource> source, std::string glyphs, LineStarts starts,
                                        LineStarts cuts, const std::vector<std::size_t>* unplain) {
  if (source->reading_.paragraphMarks) {
    ShiftForMarks(glyphs, starts);
    ShiftForMarks(glyphs, cuts);
    MarkLineEnds(glyphs, nullptr);
  }
  std::vector<std::pair<std::size_t, std::size_t>> turned;
  IntoStorageOrder(glyphs, source->reading_, nullptr, unplain ? &turned : nullptr);
  source->SetLines(starts, cuts, glyphs.size());
  if (unplain) source->SetPlain(glyphs, *unplain, turned);
  return Read{std::move(glyphs), std::move(source)};
}

void NotesSource::SetPlain(std::string_view glyphs, const std::vector<std::size_t>& unplain,
                           const std::vector<std::pair<std::size_t, std::size_t>>& turned) {
  std::vector<LineStart>& index = parts_.empty() ? lines_ : parts_;
  const std::string_view bytes(bytes_);
  std::array<bool, 256> seen{}, seenLamAlef{};
  auto bad = unplain.begin();
  auto turn = turned.begin();
  for (std::size_t k = 0; k + 1 < index.size(); ++k) {
    const LineStart &first = index[k], &after = index[k + 1];
    while (bad != unplain.end() && *bad < first.byte) ++bad;
    // (Only a turn of two glyphs or more changes which byte gave which.)
    while (turn != turned.end() && (turn->second <= first.glyph || turn->second - turn->first < 2)) ++turn;
    if ((bad != unplain.end() && *bad < after.byte) || (turn != turned.end() && turn->first < after.glyph)) continue;
    // Each glyph the one its byte gave elsewhere, and one glyph for each.
    std::size_t g = first.glyph, at = first.byte;
    bool plain = true;
    for (; at < after.byte && g < after.glyph && plain; ++g) {
      const bool pair = JoinsLamBefore(bytes, at + 1) && at + 1 < after.byte;
      const auto b = static_cast<std::uint8_t>(bytes[pair ? at + 1 : at]);
      char& known = pair ? lamAlefGlyph_[b] : plainGlyph_[b];
      bool& met = pair ? seenLamAlef[b] : seen[b];
      if (!met) known = glyphs[g], met = true;
      plain = known == glyphs[g] || SameLetters(static_cast<std::uint8_t>(known), static_cast<std::uint8_t>(glyphs[g]));
      at += pair ? 2 : 1;
    }
    index[k].plain = plain && at == after.byte && g == after.glyph;
  }
}

std::pair<std::size_t, std::size_t> NotesSource::PlainBytes(std::size_t part, std::size_t from, std::size_t to,
                                                            std::string& was, std::size_t at, PlainWalk& walked) const {
  const std::string_view bytes(bytes_);
  const std::size_t firstByte = Parts()[part].byte, end = Parts()[part + 1].byte;
  std::size_t b = firstByte, begin = firstByte, g = 0;
  if (walked.part == part && walked.glyph <= from) g = walked.glyph, b = firstByte + walked.byte;
  for (; b < end && g < to; ++g) {
    const bool pair = JoinsLamBefore(bytes, b + 1) && b + 1 < end;
    if (g == from) begin = b;
    if (g >= from) {
      const auto byte = static_cast<std::uint8_t>(bytes[pair ? b + 1 : b]);
      was[at + (g - from)] = pair ? lamAlefGlyph_[byte] : plainGlyph_[byte];
    }
    b += pair ? 2 : 1;
  }
  if (g == from) begin = b;
  walked = {part, g, b - firstByte};
  return {begin - firstByte, b - firstByte};
}

void NotesSource::SetLines(const LineStarts& starts, const LineStarts& cuts, std::size_t glyphs) {
  auto add = [&](std::vector<LineStart>& index, std::size_t glyph, std::size_t byte, bool within) {
    if (index.empty() || (byte > index.back().byte && glyph >= index.back().glyph && byte < bytes_.size()))
      index.push_back({static_cast<std::uint32_t>(glyph), static_cast<std::uint32_t>(byte), within});
  };
  const LineStart end{static_cast<std::uint32_t>(glyphs), static_cast<std::uint32_t>(bytes_.size()), false};
  lines_.clear();
  lines_.reserve(starts.size() + 1);
  for (const auto& [glyph, byte] : starts) add(lines_, glyph, byte, false);
  if (lines_.empty()) lines_.push_back({0, 0, false});
  lines_.push_back(end);
  parts_.clear();
  if (cuts.empty()) return;
  // The lines and the cuts inside them, in order.
  parts_.reserve(lines_.size() + cuts.size());
  auto cut = cuts.begin();
  for (std::size_t line = 0; line + 1 < lines_.size(); ++line) {
    add(parts_, lines_[line].glyph, lines_[line].byte, false);
    for (; cut != cuts.end() && cut->second < lines_[line + 1].byte; ++cut)
      if (cut->second > lines_[line].byte && cut->first > parts_.back().glyph && cut->first < lines_[line + 1].glyph)
        add(parts_, cut->first, cut->second, true);
  }
  parts_.push_back(end);
}

bool NotesSource::HoldsCharacters() const { return characters_; }

std::size_t NotesSource::At(const std::vector<LineStart>& index, std::size_t glyph) {
  if (index.size() < 2) return 0;
  const auto after = std::upper_bound(index.begin(), index.end() - 1, glyph,
                                      [](std::size_t g, const LineStart& s) { return g < s.glyph; });
  const std::size_t entry = static_cast<std::size_t>(after - index.begin());
  return std::min(entry == 0 ? 0 : entry - 1, index.size() - 2);
}

NotesSource::Line NotesSource::ReadPart(std::size_t part, NotesConverter& converter) const {
  const LineStart& from = Parts()[part];
  const LineStart& to = Parts()[part + 1];
  const std::string_view bytes = std::string_view(bytes_).substr(from.byte, to.byte - from.byte);
  Line read = ReadBytes(bytes, converter);
  const std::size_t glyphs = to.glyph - from.glyph;
  if (read.glyphs.size() != glyphs) {
    // The part alone reads otherwise than in its file: one cell that keeps
    // nothing.
    read.glyphs.assign(glyphs, '\0');
    read.cells = {{0, static_cast<std::uint32_t>(bytes.size()), static_cast<std::uint32_t>(glyphs), false}};
  }
  return read;
}

NotesSource::Line NotesSource::ReadBytes(std::string_view bytes, NotesConverter& converter) const {
  Line read;
  if (reading_.kind == Kind::Utf8) {
    const std::size_t end = bytes.ends_with("\r\n") ? 2 : bytes.ends_with("\n") ? 1 : 0;
    const std::string_view text = bytes.substr(0, bytes.size() - end);
    std::optional<std::string> glyphs = Utf8AsImported(text, nullptr, &read.cells);
    if (!glyphs) return {};
    read.glyphs = std::move(*glyphs);
    if (end > 0) {
      read.glyphs += "\r\n";
      read.cells.push_back({static_cast<std::uint32_t>(text.size()), static_cast<std::uint32_t>(end), 2, true});
    }
  } else {
    // (Only a visual-order line is copied, to be turned.)
    std::string turnedLine;
    std::string_view input = bytes;
    std::size_t body = input.size();
    if (reading_.reversed) {
      // Read as the whole file was: the line turned, its CR LF in place.
      turnedLine.assign(bytes);
      if (turnedLine.ends_with("\r\n")) body -= 2;
      std::reverse(turnedLine.begin(), turnedLine.begin() + static_cast<std::ptrdiff_t>(body));
      input = turnedLine;
    }
    // About a cell a byte: room for a line's at once (a line of a whole
    // long file grows its room as it goes).
    foundation::CellRecorder recorder(std::min<std::size_t>(input.size(), std::size_t{1} << 16));
    std::optional<std::string> glyphs =
        reading_.reversed ? converter.ConvertText(reading_.importCode, input, reading_.language, &recorder)
                          : converter.ImportDocument(reading_.importCode, input, reading_.language, &recorder);
    if (!glyphs) return {};
    read.glyphs = std::move(*glyphs);
    read.cells = recorder.Take(input.size(), read.glyphs.size());
    if (reading_.reversed)
      for (foundation::TextCell& c : read.cells) {
        if (c.in + c.inLength <= body)
          c.in = static_cast<std::uint32_t>(body - c.in - c.inLength);
        else if (c.in < body)
          c.whole = false;  // the line's last byte read with its CR LF
      }
  }
  if (reading_.paragraphMarks) MarkLineEnds(read.glyphs, &read.cells);
  IntoStorageOrder(read.glyphs, reading_, &read.cells);
  return read;
}

const PartsReadAgain::Part& PartsReadAgain::Read(const NotesSource& source, std::size_t part,
                                                 NotesConverter& converter) {
  for (const Part& p : parts_)
    if (p.source == &source && p.part == part) return p;
  Part& p = parts_[next_];
  next_ = (next_ + 1) % parts_.size();
  p.source = &source;
  p.part = part;
  p.line = source.ReadPart(part, converter);
  foundation::OutputStarts(p.line.cells, p.starts);
  return p;
}

}  // namespace edit
