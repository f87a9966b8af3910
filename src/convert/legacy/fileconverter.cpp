/*
 * Converts whole texts and files between the encodings in the converter's code table, and unpacks
 * word-processor documents with their fonts, tags and footnotes. ConvertBytes picks the route from
 * the code's row: plain copy, document export, file driver, string driver, line by line, or
 * WalkBody. In a document, WalkBody offers the bytes at a position to WriteTaggedText first and
 * gives what it does not take to the character converter; Place then sends the result to the body
 * or the footnote in hand. Footnote flags, anchors, counters and fonts live in the object between
 * these steps, so ResetImport must run before a new import.
 */
#include "convert/legacy/fileconverter.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>

#include "convert/convbytes.h"
#include "convert/convfiledriver.h"
#include "convert/codetable.h"
#include "convert/legacy/kxzarrecscanner.h"
#include "convert/legacy/zarexport.h"
#include "convert/legacy/zarfootnotes.h"
#include "convert/legacy/zarimport.h"
#include "convert/legacy/zarrecord.h"
#include "platform/atomicfile.h"
#include "platform/littleendian.h"
#include "platform/readwholefile.h"

namespace conv {

namespace {

constexpr std::size_t kMlsHeader = 400;
constexpr std::size_t kMaxLine = 999;
constexpr int kMaxRecord = 997;
// Bytes of body text between two progress calls in Tick.
constexpr std::size_t kProgressStep = 1000;

// Reads two bytes, low byte first, so 2C 01 gives 300.
int Word(std::string_view s, std::size_t i) { return static_cast<int>(platform::GetLE(s, i, 2)); }

const std::string& MlsHeader() {
  // Built on the first call and kept. The fixed part is 25 + 13 + 3 + 24 = 65 bytes, and the
  // resize pads it with 335 spaces to the 400 bytes of the header.
  static const std::string header = [] {
    std::string h = "MLS 2.00  Languages:  1 0" + std::string(13, ' ') + "\r\n ";
    h += std::string(11, '\x01') + " " + std::string(11, '\x01') + " ";
    h.resize(kMlsHeader, ' ');
    return h;
  }();
  return header;
}

// What an export's file holds before its text.
void WriteFileHeader(FileForm form, std::string& output) {
  if (form == FileForm::MlsText) output += MlsHeader();
  if (form == FileForm::LanguageMarked) output += "/Far/";
}

// Documents are converted in memory; one larger than this is refused.
constexpr std::size_t kMaxDocument = 256u * 1024u * 1024u;

}  // namespace

FileConverter::FileConverter(KxConverter& converter) : conv_(converter) {}

// Puts the import back to its starting point. The two text pointers must be dropped because they
// refer to strings of an earlier run, and the footnote counters start at 1 because
// FootnoteReference writes a counter before raising it.
void FileConverter::ResetImport() {
  conv_.State().Reset(true);
  anchorFlag_ = anchorRecordFlag_ = inFootnote_ = numberPending_ = footnoteEnd_ = false;
  alignStarted_ = alignOpen_ = fontTagWritten_ = fontTagInUnit_ = false;
  dest_ = tagTarget_ = nullptr;
  tagPlace_ = nextTick_ = 0;
  anchors_.clear();
  std::fill(std::begin(counters_), std::end(counters_), 1);
  footnoteNumber_ = 0;
  numberText_.clear();
  footText_.clear();
  footLines_.clear();
  fonts_.clear();
  fontsUsed_.clear();
  currentFont_ = -1;
}

// The destination is written only after the conversion has succeeded, so a read error or an
// unknown code leaves an existing file there as it was.
ConvFileStatus FileConverter::ConvertFile(const std::string& source, const std::string& destination, int code,
                                          ConvLineMode lineMode, int option, int state, ConvTags tags,
                                          FootnoteSection footnotes) {
  std::string input;
  if (platform::ReadWholeFile(source, kMaxDocument, input) != platform::ReadStatus::Ok) {
    return ConvFileStatus::ReadError;
  }
  std::string output;
  const ConvFileStatus status = ConvertBytes(input, output, code, lineMode, option, state, tags, footnotes);
  if (status != ConvFileStatus::Ok) return status;
  return platform::WriteFileAtomically(destination, output) ? ConvFileStatus::Ok : ConvFileStatus::WriteError;
}

ConvFileStatus FileConverter::ConvertToFile(std::string_view source, const std::string& path, int code, int option,
                                            int state) {
  std::string output;
  const ConvFileStatus status = ConvertToBytes(source, output, code, option, state);
  if (status != ConvFileStatus::Ok) return status;
  return platform::WriteFileAtomically(path, output) ? ConvFileStatus::Ok : ConvFileStatus::WriteError;
}

ConvFileStatus FileConverter::ConvertToBytes(std::string_view source, std::string& output, int code, int option,
                                             int state) {
  output.clear();
  // Text ends at the first NUL; with none, find gives npos and substr keeps the whole source. The
  // source must not be a view of output, which has just been cleared.
  source = source.substr(0, source.find('\0'));
  const CodeRow& row = conv_.Codes().Row(code);
  // The document form has its own writer, so it is handled before the Converts test that could
  // turn its code away.
  if (row.file == FileForm::ZarnegarDocument) {
    ConvExpZarFile(source, output, ZarExportMode::Text, conv_.State(), progress_);
    return ConvFileStatus::Ok;
  }
  if (!conv_.Codes().Converts(code)) return ConvFileStatus::UnknownCode;
  WriteFileHeader(row.file, output);
  std::string converted;
  // Converted into a string of its own, so that the file header stays in front whatever
  // ConvertString does with its output. An empty source yields the header alone.
  if (!source.empty()) conv_.ConvertString(source, converted, code, option, state);
  output += converted;
  return ConvFileStatus::Ok;
}

// Fills fonts_ from the table at the head of a document and returns the offset where the text
// begins. The version field decides the layout: 32-byte records from offset 1024, or 22-byte
// records from offset 15. The table ends at the first record whose name does not start with a
// letter and two letters or digits, or that would run past the file.
std::size_t FileConverter::ReadFontTable(std::string_view file) {
  fonts_.clear();
  fontsUsed_.clear();
  currentFont_ = -1;
  const std::string_view version = file.substr(std::min<std::size_t>(8, file.size()), 7);
  const bool wide = version.find("7500") != std::string_view::npos;
  const std::size_t recordSize = wide ? 32 : 22;
  std::size_t pos = wide ? 1024 : 15;
  auto isAlpha = [](unsigned char b) { return std::isalpha(b) != 0; };
  auto isAlnum = [](unsigned char b) { return std::isalnum(b) != 0; };
  while (pos + recordSize <= file.size() && isAlpha(ConvByteAt(file, pos)) && isAlnum(ConvByteAt(file, pos + 1)) &&
         isAlnum(ConvByteAt(file, pos + 2))) {
    KxZarFontData font;
    std::memcpy(font.name, file.data() + pos, 3);
    font.kind = ConvByteAt(file, pos + 3);
    font.style = static_cast<char>(ConvByteAt(file, pos + 4));
    // The size lies beyond the end of the shorter records: it is read only
    // where the record holds it.
    if (recordSize > 24) font.size = Word(file, pos + 23) / 20;
    fonts_.push_back(font);
    pos += recordSize;
  }
  // The text begins 54 bytes after the end of the last run of 153 zeros
  // (looking at most 1500 bytes past the last run found).
  std::size_t mark = 0, zeros = 0, budget = 0;
  for (std::size_t i = std::min(pos, file.size()); i < file.size() && budget < 1500; ++i, ++budget) {
    zeros = ConvByteAt(file, i) == 0 ? zeros + 1 : 0;
    if (zeros == 153) {
      mark = i + 1;
      zeros = 0;
      budget = 0;
    }
  }
  // The scan restarts its count at 153, so a longer run leaves zeros to step over here. With zeros
  // at offsets 800 to 999, mark is 953, this loop moves start to 1000 and the text begins at 1054.
  // Without such a run the search starts at byte 1.
  std::size_t start = mark == 0 ? 1 : mark;
  while (start < file.size() && ConvByteAt(file, start) == 0) ++start;
  // Makes WalkBody read records as well as characters; ConvertBytes clears it when the text is
  // done.
  conv_.State().documentFlag = 1;
  return std::min(start + 54, file.size());
}

// Handles a record that starts at pos. The result is the number of bytes used, kSkip for a stretch
// WalkBody must skip itself, or 0 when the byte is ordinary text for the character converter. The
// scanner is fed the leading bytes one at a time, and the order of the Feed calls matters because
// a compound record needs a third byte.
int FileConverter::WriteTaggedText(std::string& body, std::size_t pos, std::string& out, int* state, ConvTags tags) {
  const unsigned char b0 = ConvByteAt(body, pos);
  KxZarRecScanner scanner;
  scanner.Reset();
  if (scanner.Feed(b0) == 0) return b0 == 0x19 ? FootnoteReference(body, pos, out) : 0;
  const int length = Word(body, pos + 2);
  // The general record length is the length word plus its four leading bytes: 10 gives 14. A word
  // above 997 is not believed, and only the four bytes are passed over.
  Record r{body, pos, out, state, tags == ConvTags::On, length > kMaxRecord ? 4 : length + 4};
  switch (static_cast<ZarRecord>(scanner.Feed(ConvByteAt(body, pos + 1)))) {
    case ZarRecord::None:
      return 0;
    case ZarRecord::LineBreak:
      return LineBreak(r);
    case ZarRecord::Poem:
      return Poem(r);
    case ZarRecord::FootnoteCounters:
      return FootnoteCounters(r);
    case ZarRecord::Block15:
      return 15;
    case ZarRecord::FootnoteEnd:
      return FootnoteEnd(r);
    case ZarRecord::FootnoteNumber:
      return FootnoteNumber(r);
    case ZarRecord::Page:
      if (r.withTags && r.At(4) != 0xFF) WritePageTag(r.Word(6), out);
      return r.generic;
    case ZarRecord::DigitZero:
      // Changing the body in place and returning 0 lets the character converter see the digit in
      // its normal context; this is why body is not const.
      body[pos] = '0';  // converted as the character '0'
      return 0;
    case ZarRecord::Compound:
      return Compound(r, static_cast<ZarSubRecord>(scanner.Feed(r.At(2))));
    case ZarRecord::Block37:
      return 37;
    case ZarRecord::PageMark:
      if (r.withTags && r.At(2) == 3) WritePageTag(r.Word(5), out);
      return r.generic;
    case ZarRecord::Image:
      return Image(r);
  }
  return r.generic;
}

int FileConverter::FootnoteReference(std::string_view body, std::size_t pos, std::string& out) {
  // The number of its series, reversed.
  int series = 0, taken = 1;
  if (ConvByteAt(body, pos + 1) == 0x1C && ConvByteAt(body, pos + 2) == '}' &&
      std::isdigit(ConvByteAt(body, pos + 3))) {
    series = ConvByteAt(body, pos + 3) - '0';
    taken = 4;
  }
  // Writes the counter and then raises it, so a series that starts at 1 gives 1, 2, 3. The digits
  // go out backwards, 12 as "21".
  out += Reversed(std::to_string(counters_[series]++));
  return taken;
}

int FileConverter::LineBreak(const Record& r) {
  conv_.State().kind3Flag = r.At(0) == 2;
  r.out += ' ';
  // Closes an alignment only when both its start record and its tag were seen. Inside a footnote
  // the tag stays open, since it belongs to the body text.
  if (r.withTags && alignStarted_ && alignOpen_ && !inFootnote_) {
    r.out += "</align>";
    alignStarted_ = alignOpen_ = false;
  }
  return 4;
}

int FileConverter::Poem(const Record& r) {
  if (r.withTags && r.At(0) == 0xFC) r.out += r.At(4) != 0 ? "<Pome>\r\n" : "</Pome>\r\n";
  return r.At(3) == 0xD9 ? 7 : r.generic;
}

// The held run is flushed while inFootnote_ is still set, so it lands in the footnote. Place does
// the closing work when it sees footnoteEnd_.
int FileConverter::FootnoteEnd(const Record& r) {
  if (r.At(2) != 0x1D) return r.generic;
  FlushHeldRun(r.state);
  footnoteEnd_ = true;
  return 33;
}

// Sets where numbering goes on: F9 sets every series, other values pick one in steps of eight. So
// 1 to 8 mean series 0, 9 to 16 series 1, and 73 to 80 series 9.
int FileConverter::FootnoteCounters(const Record& r) {
  const int number = r.Word(5);
  const int which = r.At(4);
  if (which == 0xF9) {
    std::fill(std::begin(counters_), std::end(counters_), number);
  } else if (which >= 1 && (which - 1) / 8 < 10) {
    // Series outside the ten counters are ignored.
    counters_[(which - 1) / 8] = number;
  }
  return 9;
}

// Starts a footnote only if an anchor is waiting for it. The held run must be flushed before
// inFootnote_ is set, or body text would end up in the note. The number's text goes out as this
// unit, which Place takes as the number and not as text.
int FileConverter::FootnoteNumber(const Record& r) {
  if (!anchors_.empty()) {
    FlushHeldRun(r.state);
    const std::size_t n = r.At(4);
    r.out += std::string(r.body.substr(std::min(r.pos + 5, r.body.size()), n))
                 .substr(0, std::min<std::size_t>(n, static_cast<std::size_t>(r.generic)));
    inFootnote_ = numberPending_ = true;
  }
  return r.generic;
}

void FileConverter::WritePageTag(int number, std::string& out) {
  out += "\r\n<Page = " + std::to_string(number) + ">\r\n";
}

int FileConverter::Image(const Record& r) {
  if (anchorRecordFlag_) {
    anchorRecordFlag_ = false;
    anchorFlag_ = false;
    if (!anchors_.empty()) anchors_.erase(anchors_.begin());
  }
  if (r.withTags) {
    const std::size_t n = r.At(4);
    const std::string name(r.body.substr(std::min(r.pos + 5, r.body.size()), n));
    // The tag is spelled backwards so that one reversal turns the tag forward and the stored name
    // round: "gpj.1a" comes out as "<Image = a1.jpg >".
    r.out += Reversed("> " + name + " = egamI<");
  }
  return r.generic;
}

int FileConverter::Compound(const Record& r, ZarSubRecord kind) {
  switch (kind) {
    case ZarSubRecord::AlignStart:
      if (r.withTags && (r.At(2) == 0x1A || r.At(2) == 0x13 || r.At(2) == 0x10)) alignStarted_ = true;
      return 2;
    case ZarSubRecord::FootnoteAnchor:
      // Flushed first, so that the anchor, which Place records as the current size of the body,
      // lies after the run.
      FlushHeldRun(r.state);
      anchorFlag_ = anchorRecordFlag_ = true;
      return 11;
    case ZarSubRecord::Skip:
      return kSkip;
    case ZarSubRecord::FontChange:
      FontChange(r);
      return 2;
    case ZarSubRecord::Alignment:
      if (!inFootnote_ && r.withTags) {
        r.out += r.At(2) == 7 ? "<align = Center>" : "<align = left>";
        alignOpen_ = true;
      } else {
        r.out += "   ";
      }
      return 3;
  }
  // For a kind without a case above, the scanner's value is one less than the bytes to pass over.
  return static_cast<int>(kind) + 1;
}

// Font numbers count from 1, while currentFont_ is an index from 0, with -1 for none. A tag is
// written only when name, size or style differs from the current font, and it closes the tag
// before it. A number outside the table keeps the current font.
void FileConverter::FontChange(const Record& r) {
  const int number = r.At(1);
  if (number == 0x7D || number == 0x7F) return;
  if (number >= 1 && number <= static_cast<int>(fonts_.size())) {
    const KxZarFontData& font = fonts_[static_cast<std::size_t>(number - 1)];
    const KxZarFontData* current = currentFont_ >= 0 ? &fonts_[static_cast<std::size_t>(currentFont_)] : nullptr;
    if (r.withTags && (!current || std::strcmp(current->name, font.name) != 0 || current->size != font.size ||
                       current->style != font.style)) {
      std::string name = font.name;
      for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      if (fontTagWritten_) r.out += "</F>";
      r.out += "<F = " + name + std::to_string(font.size) + " St='" + font.style + "'>";
      fontTagWritten_ = fontTagInUnit_ = true;
      if (fontsUsed_.find(static_cast<char>(number)) == std::string::npos) {
        fontsUsed_.push_back(static_cast<char>(number));
      }
    }
    currentFont_ = number - 1;
  }
  if (currentFont_ >= 0) {
    const KxZarFontData& font = fonts_[static_cast<std::size_t>(currentFont_)];
    *r.state = font.kind == 1 ? 0 : 1;
    std::string name = font.name;
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    conv_.State().symbolFontFlag = name == "SMB";
  }
}

// Inserts text and keeps the stored offsets valid. A place exactly at the insertion point moves
// too, so runs inserted one after another at tagPlace_ keep their order: a 5-byte run put in at 20
// moves the place to 25.
void FileConverter::InsertAt(std::string& target, std::size_t at, std::string_view text) {
  at = std::min(at, target.size());
  target.insert(at, text);
  // Places after the insertion move with the text they stand in.
  if (&target == tagTarget_ && tagPlace_ >= at) tagPlace_ += text.size();
  if (&target != dest_) return;
  for (std::size_t& a : anchors_) {
    if (a >= at) a += text.size();
  }
}

void FileConverter::InsertAtFirstAnchor(std::string_view text) {
  if (anchors_.empty()) return;
  const std::size_t at = anchors_.front();
  // The anchor is removed before the insertion, so InsertAt shifts only those that remain.
  anchors_.erase(anchors_.begin());
  InsertAt(*dest_, at, text);
}

// Ordinary text is appended to the footnote or the body. A flushed run goes instead to the place
// noted behind its font tag, if that place is in the same target, because later text may already
// stand after it.
void FileConverter::PlaceText(std::string_view text, bool flushedRun) {
  std::string& target = inFootnote_ ? footText_ : *dest_;
  if (flushedRun && tagTarget_ == &target && tagPlace_ <= target.size()) {
    InsertAt(target, tagPlace_, text);
    return;
  }
  target += text;
}

void FileConverter::FlushHeldRun(const int* state) {
  // The run belongs to the text before the record once its font has ended.
  if (*state != 0 || dest_ == nullptr || conv_.State().runBuffer.Empty()) return;
  std::string run;
  ConvImpZarFlushRun(run, conv_.State());
  PlaceText(run, true);
}

// Settles what a finished unit is. The flags are tested in a fixed order and cleared once used: a
// pending anchor takes the body's current size, a pending number opens the note, an ended note is
// delivered, and anything else is plain text.
void FileConverter::Place(std::string_view unit, FootnoteSection footnotes) {
  if (anchorFlag_) {
    anchors_.push_back(dest_->size());
    anchorFlag_ = false;
    return;
  }
  if (inFootnote_ && numberPending_) {
    numberPending_ = false;
    ++footnoteNumber_;
    // At the end of the document, notes need only a mark in the body, so the anchor is used up
    // now. Otherwise it is kept until the note's text is complete, and the number waits in
    // numberText_.
    if (footnotes == FootnoteSection::AtEnd) {
      InsertAtFirstAnchor(ZarFootnoteNumber(footnoteNumber_, true));
    } else {
      numberText_.assign(unit);
    }
    footText_.clear();
    if (tagTarget_ == &footText_) tagTarget_ = nullptr;
    return;
  }
  if (footnoteEnd_) {
    anchorRecordFlag_ = footnoteEnd_ = inFootnote_ = false;
    std::string text = footText_;
    text += unit;
    footText_.clear();
    // The offset in tagPlace_ refers to the text just emptied, so it must not serve the next
    // footnote.
    if (tagTarget_ == &footText_) tagTarget_ = nullptr;
    if (footnotes == FootnoteSection::AtEnd) {
      if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) text += "\r\n";
      const auto first =
          std::find_if(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) > '/'; });
      // Drops leading bytes up to and including the code of '/', such as spaces and the slash
      // after the number: " / abc" becomes "abc".
      text.erase(text.begin(), first);
      footLines_ += ZarFootnoteNumber(footnoteNumber_, false) + " " + text;
    } else {
      // A note set inside the running text loses its final line end and what precedes its first
      // slash, then goes in at its anchor between asterisks.
      if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
      const std::size_t slash = text.find('/');
      if (slash != std::string::npos) text.erase(0, slash + 1);
      InsertAtFirstAnchor("*** " + numberText_ + " " + text + " ***");
    }
    return;
  }
  PlaceText(unit);
}

// One call per 1000 bytes passed, even when a long record jumps over several steps: with nextTick_
// at 1000, a move to 2500 calls twice and leaves it at 3000.
void FileConverter::Tick(std::size_t pos) {
  while (progress_ && pos >= nextTick_) {
    progress_();
    nextTick_ += kProgressStep;
  }
}

// Walks the body once, one record or character unit per turn. It takes its own copy of the body
// because WriteTaggedText may change a byte. Without the document flag, units are simply appended
// to out.
void FileConverter::WalkBody(std::string body, std::string& out, int code, int option, int* state, ConvTags tags,
                             FootnoteSection footnotes) {
  SharedState& shared = conv_.State();
  const bool document = shared.documentFlag != 0;
  const bool withTags = document && tags == ConvTags::On;
  dest_ = &out;
  // The text in hand of the character converters ends at the next NUL
  // (a document may hold zeros); found once per stretch, not per byte.
  std::size_t pos = 0, segment = 0, segmentEnd = std::min(body.find('\0'), body.size());
  int retries = 0;
  std::string unit;
  foundation::SyncSink* sync = document ? nullptr : conv_.SyncSinkInUse();
  while (pos < body.size()) {
    Tick(pos);
    // Positions are matched only while no run is held, because held text has been read but is not
    // yet counted in out.
    if (sync && shared.runBuffer.Empty()) sync->Sync(pos, out.size());
    unit.clear();
    fontTagInUnit_ = false;
    std::size_t step = 0;
    int taken = 0;
    bool flushed = false;
    if (document) taken = WriteTaggedText(body, pos, unit, state, tags);
    if (taken == kSkip) {
      // Skip to the next 0x0E; a document without one loses only the record.
      const std::size_t end = body.find('\x0E', pos + 3);
      if (end == std::string::npos) {
        step = 3;
      } else {
        // Goes past the 0E itself: found at 40 from pos 30, it gives a step of 11, or 12 when a 1A
        // follows.
        step = end + 1 - pos;
        if (ConvByteAt(body, end + 1) == 0x1A) ++step;
      }
      unit.clear();
    } else if (taken > 0) {
      step = static_cast<std::size_t>(taken);
    } else if (ConvByteAt(body, pos) == 0) {
      step = 1;
    } else {
      const ConvSite site(std::string_view(body).substr(segment, segmentEnd - segment), pos - segment);
      const int result = conv_.ConvertChar(site, unit, code, state, option);
      flushed = result == 0 && !unit.empty();
      // A result of 0 keeps the position, so that the same byte is tried again after a flush. The
      // third such result in a row forces a step of one byte, without which the loop might not
      // end.
      if (result <= 0 && ++retries > 2) {
        step = 1;
      } else {
        step = result > 0 ? static_cast<std::size_t>(result) : 0;
      }
    }
    if (step > 0) retries = 0;
    if (!document) {
      out += unit;
    } else if (flushed) {
      PlaceText(unit, withTags);
    } else {
      Place(unit, footnotes);
      if (withTags && fontTagInUnit_ && *state == 1) {
        // Latin text that this font's run flushes later belongs here.
        tagTarget_ = inFootnote_ ? &footText_ : dest_;
        tagPlace_ = tagTarget_->size();
      }
    }
    const std::size_t next = std::min(pos + step, body.size());
    if (next > segmentEnd) {
      // Past a NUL: the next stretch begins after the last one passed.
      const std::size_t lastZero = body.rfind('\0', next - 1);
      segment = lastZero + 1;
      segmentEnd = std::min(body.find('\0', segment), body.size());
    }
    pos = next;
  }
  if (document) {
    // A Latin run still held when the document ends is written too.
    unit.clear();
    ConvImpZarFlushRun(unit, shared);
    PlaceText(unit, withTags);
  }
  // The caller owns out, so no pointer to it is kept; FlushHeldRun does nothing while dest_ is
  // null.
  dest_ = nullptr;
}

// The order of the tests matters: copies and document exports return before the Converts check,
// and a row's file driver comes before its kind. The input must not be a view of output, which is
// cleared first.
ConvFileStatus FileConverter::ConvertBytes(std::string_view input, std::string& output, int code, ConvLineMode lineMode,
                                           int option, int state, ConvTags tags, FootnoteSection footnotes) {
  output.clear();
  ResetImport();
  const CodeRow& row = conv_.Codes().Row(code);
  if (row.kind == CodeKind::PlainCopy) {
    output.assign(input);
    return ConvFileStatus::Ok;
  }
  if (row.file == FileForm::ZarnegarDocument) {
    ConvExpZarFile(input, output, tags == ConvTags::On ? ZarExportMode::Document : ZarExportMode::Text, conv_.State(),
                   progress_);
    return ConvFileStatus::Ok;
  }
  if (!conv_.Codes().Converts(code)) return ConvFileStatus::UnknownCode;
  if (row.fileDriver) {
    const ConvFileArgs args{option, state, index_, progress_};
    return row.fileDriver(input, output, args, conv_.State());
  }
  if (row.kind == CodeKind::StringDriver) {
    conv_.ConvertString(input, output, code, option, state, 0);
    return ConvFileStatus::Ok;
  }
  std::size_t bodyStart = 0;
  // Input without the magic, or holding nothing beyond it, has no font table to read and is
  // converted from byte 0 as plain text.
  if (row.file == FileForm::ZarnegarDocumentIn && input.size() > kZarnegarMagic.size() &&
      input.substr(0, kZarnegarMagic.size()) == kZarnegarMagic) {
    bodyStart = ReadFontTable(input);
  }
  WriteFileHeader(row.file, output);
  const std::string_view body = input.substr(bodyStart);
  int stateWord = state;
  if (lineMode == ConvLineMode::Lines) {
    // Each line (in pieces of at most 999 bytes) is reversed, converted and
    // reversed back; the header of a document is not part of its text.
    std::string converted;
    for (std::size_t pos = 0; pos < body.size();) {
      if (progress_) progress_();
      std::size_t end = body.find('\n', pos);
      end = end == std::string_view::npos ? body.size() : end + 1;
      // A line of 1500 bytes is handled as pieces of 999 and 501, each reversed by itself.
      end = std::min(end, pos + kMaxLine);
      std::string_view line = body.substr(pos, end - pos);
      std::string ending;
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        // Line ends are set aside in their original order, so that the reversal does not turn
        // "\r\n" round.
        ending.insert(ending.begin(), line.back());
        line.remove_suffix(1);
      }
      // Every piece starts from the caller's state, not from where the piece before it stopped.
      const int copy = stateWord;
      conv_.ConvertString(Reversed(std::string(line)), converted, code, option, copy, 0);
      output += Reversed(converted) + ending;
      pos = end;
    }
    // ConvertToBytes works on the same shared state without a reset, so the flag must not outlast
    // this document.
    conv_.State().documentFlag = 0;
    return ConvFileStatus::Ok;
  }
  conv_.State().ConvInputEnded = true;
  conv_.State().wholeDocument = true;
  WalkBody(std::string(body), output, code, option, &stateWord, tags, footnotes);
  // Collected notes follow the body under one heading, which is left out when the document had
  // none.
  if (conv_.State().documentFlag && footnotes == FootnoteSection::AtEnd && !footLines_.empty()) {
    output += kZarAnnotates;
    output += footLines_;
  }
  conv_.State().documentFlag = 0;
  return ConvFileStatus::Ok;
}

}  // namespace conv
