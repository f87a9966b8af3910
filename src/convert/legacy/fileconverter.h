#pragma once
// Whole-file conversion by converter code: imports of the external
// encodings, MLS files and Zarnegar documents (with their font table,
// control records and footnotes) and the exports of the notes document.
//
// Files are read whole and converted in memory, so no run, line or record
// can be cut by a window; the destination is replaced atomically and only
// when the conversion succeeded. Footnotes of a Zarnegar document are
// gathered in memory, not in a temporary file.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "convert/convfiledriver.h"
#include "convert/convfilestatus.h"
#include "convert/convbytes.h"
#include "convert/kxconvrt.h"
#include "convert/legacy/kxzarfontdata.h"
#include "convert/legacy/zarrecord.h"
#include "platform/littleendian.h"

namespace conv {

enum class ConvLineMode { Whole, Lines };
enum class ConvTags { Off, On };
enum class FootnoteSection { Inline = 0, AtEnd = 1 };

class FileConverter {
 public:
  explicit FileConverter(KxConverter& converter = KxConverter::Program());

  // Converts the file `source` into `destination` (replaced only on
  // success). Code 55 takes `tags` as its document option.
  ConvFileStatus ConvertFile(const std::string& source, const std::string& destination, int code,
                             ConvLineMode lineMode = ConvLineMode::Whole, int option = 0, int state = 0,
                             ConvTags tags = ConvTags::Off, FootnoteSection footnotes = FootnoteSection::AtEnd);
  // Converts a string and writes it to a new file at `path`.
  ConvFileStatus ConvertToFile(std::string_view source, const std::string& path, int code, int option = 0,
                               int state = 0);

  // Options of the file conversions that follow: the paragraph index that
  // codes 50 and 52 can write, and a callback that advances a progress bar
  // (once per window of 1000 bytes, or per line in line mode).
  void SetIndexMode(ParagIndexMode mode) { index_ = mode; }
  void SetProgress(std::function<void()> progress) { progress_ = std::move(progress); }

  // The same conversions in memory.
  ConvFileStatus ConvertBytes(std::string_view input, std::string& output, int code,
                              ConvLineMode lineMode = ConvLineMode::Whole, int option = 0, int state = 0,
                              ConvTags tags = ConvTags::Off, FootnoteSection footnotes = FootnoteSection::AtEnd);
  ConvFileStatus ConvertToBytes(std::string_view source, std::string& output, int code, int option = 0, int state = 0);

  // Reads the font table of a document (`file` is the whole file) and
  // returns the offset where its text begins; sets the document flag.
  std::size_t ReadFontTable(std::string_view file);
  // The control record at `pos` of `body`: the bytes it takes, 0 for no
  // record (a record that stands for the digit zero leaves a '0' at `pos`
  // for the character converter), kSkip for a skip to the next 0x0E.
  static constexpr int kSkip = 302;
  int WriteTaggedText(std::string& body, std::size_t pos, std::string& out, int* state, ConvTags tags);

  const std::vector<KxZarFontData>& Fonts() const { return fonts_; }

 private:
  // A control record at `pos` of `body`, with what its interpretation writes
  // to and the bytes it takes when its length field decides.
  struct Record {
    std::string& body;
    std::size_t pos;
    std::string& out;
    int* state;
    bool withTags;
    int generic;
    unsigned char At(std::size_t k) const { return ConvByteAt(body, pos + k); }
    int Word(std::size_t k) const { return static_cast<int>(platform::GetLE(body, pos + k, 2)); }
  };
  int FootnoteReference(std::string_view body, std::size_t pos, std::string& out);
  int LineBreak(const Record& r);
  int Poem(const Record& r);
  int FootnoteEnd(const Record& r);
  int FootnoteCounters(const Record& r);
  int FootnoteNumber(const Record& r);
  static void WritePageTag(int number, std::string& out);
  int Image(const Record& r);
  int Compound(const Record& r, ZarSubRecord kind);
  void FontChange(const Record& r);

  void ResetImport();
  void Tick(std::size_t pos);
  void WalkBody(std::string body, std::string& out, int code, int option, int* state, ConvTags tags,
                FootnoteSection footnotes);
  void Place(std::string_view unit, FootnoteSection footnotes);
  // Text of the document: into the note being read or the destination; a
  // Latin run flushed while tags are written goes after the last font tag.
  void PlaceText(std::string_view text, bool flushedRun = false);
  // A Latin run still held when a record ends the text it belongs to.
  void FlushHeldRun(const int* state);
  void InsertAt(std::string& target, std::size_t at, std::string_view text);
  void InsertAtFirstAnchor(std::string_view text);

  KxConverter& conv_;
  ParagIndexMode index_ = ParagIndexMode::TextOnly;
  std::function<void()> progress_;
  std::vector<KxZarFontData> fonts_;
  int currentFont_ = -1;
  std::string fontsUsed_;
  bool anchorFlag_ = false, anchorRecordFlag_ = false, inFootnote_ = false;
  bool numberPending_ = false, footnoteEnd_ = false;
  bool alignStarted_ = false, alignOpen_ = false, fontTagWritten_ = false;
  bool fontTagInUnit_ = false;
  std::string* dest_ = nullptr;       // the destination while a body is walked
  std::string* tagTarget_ = nullptr;  // where the last Latin font tag stands
  std::size_t tagPlace_ = 0;          //   and the place right after it
  std::size_t nextTick_ = 0;
  std::vector<std::size_t> anchors_;
  int counters_[10] = {};
  int footnoteNumber_ = 0;
  std::string numberText_;
  std::string footText_;   // the footnote being read
  std::string footLines_;  // the footnotes gathered for the end
};

}  // namespace conv
