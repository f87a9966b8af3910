#pragma once
// A text the notes were read from: a notes file's bytes, or a paste's. The
// notes keep it beside their glyphs, with where each of its lines begins in
// its bytes and in the glyphs it gave, so that any line of it can be read
// again and each stretch of its glyphs be given back as the bytes it came
// from (edit::NotesOrigins). Nothing else of the reading is kept: a line is
// read again when a save or a copy needs the bytes of part of it. A long
// line of characters is read in parts, cut at a blank between two letters
// (where nothing read before changes what comes after), so that an edit in
// it reads again and converts only the part around it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "edit/editor/notesconverter.h"
#include "edit/editor/utf8notes.h"
#include "foundation/language.h"
#include "foundation/textcells.h"

namespace edit {

// What tells two texts of the notes apart, kept in place of a copy.
std::uint64_t NotesDigest(std::string_view text);

class NotesSource {
 public:
  // How the bytes give glyphs: as UTF-8 (a file read as UTF-8 or UTF-16, a
  // paste), or by a file type's import.
  enum class Kind { Utf8, Converted };

  struct Reading {
    Kind kind = Kind::Utf8;
    int importCode = 0;  // Converted: the import
    // Converted: every line stands reversed (a visual-order file), read
    // turned and then converted; such a file's lines end at CR LF alone.
    bool reversed = false;
    bool rightToLeft = true;      // a right-to-left note turns its Latin runs
    bool codePageLike = true;     // the text turns every bracket, as code page text does
    bool paragraphMarks = false;  // each line end gets the paragraph mark before it
    foundation::Language language = foundation::Language::Persian;
    // A line of characters longer than twice this is read in parts of
    // about this many bytes.
    std::size_t partBytes = kPartBytes;
  };

  // A line of the source read again: its glyphs, its line end's among them,
  // and which bytes (from the line's first) gave which glyphs.
  struct Line {
    std::string glyphs;
    foundation::TextCells cells;
  };

  // Reads `bytes` as `reading` says: the glyphs they give the notes, with
  // the source that can give any of their lines back; nothing when they do
  // not read. A UTF-8 source (its byte order mark dropped, remembered in its
  // form) gets `unheld`: the characters the glyphs cannot give back, each
  // once; `interface` decides whose letters two languages share where the
  // text does not.
  struct Read {
    std::string glyphs;
    std::shared_ptr<NotesSource> source;
  };
  static std::optional<Read> ReadUtf8(std::string bytes, const Reading& reading, foundation::Language interface,
                                      std::u32string* unheld = nullptr);
  static std::optional<Read> ReadConverted(std::string bytes, const Reading& reading, NotesConverter& converter);

  const std::string& Bytes() const { return bytes_; }
  const Reading& How() const { return reading_; }

  // The file a source was read from, as its bytes stood before the reading
  // (a UTF-16 file's, its byte order mark with them), and the format it was
  // read in: what a kept copy of the notes names it by (edit/editor/
  // keptcopy.h).
  struct FileRead {
    std::uint64_t digest = 0;  // NotesDigest of its bytes
    std::uint64_t size = 0;
    int code = 0;  // the import of its type
    bool reverseLines = false;
  };
  const std::optional<FileRead>& ReadFrom() const { return readFrom_; }
  void SetReadFrom(const FileRead& from) { readFrom_ = from; }
  // A UTF-8 source: how its text was written (byte order mark, UTF-16,
  // line end, letters, digits).
  const std::optional<Utf8Form>& Utf8() const { return utf8_; }
  std::optional<Utf8Form>& Utf8() { return utf8_; }
  // The line end a line the writer added takes: the file's first.
  const std::string& LineEnd() const { return lineEnd_; }
  // Whether the bytes are characters (UTF-8, or code page 1256), which the
  // notes' letters stand for whatever their joined form; else they are the
  // glyphs of an older word processor, one code a form.
  bool HoldsCharacters() const;

  std::size_t GlyphCount() const { return lines_.empty() ? 0 : lines_.back().glyph; }
  std::size_t LineCount() const { return lines_.empty() ? 0 : lines_.size() - 1; }
  // The line whose glyphs hold the glyph `glyph` (the last line for the end).
  std::size_t LineAt(std::size_t glyph) const { return At(lines_, glyph); }
  std::size_t LineGlyph(std::size_t line) const { return lines_[line].glyph; }
  std::size_t LineByte(std::size_t line) const { return lines_[line].byte; }

  // The parts the lines were read in: a line, or a stretch of a long line
  // that begins with a letter after a blank.
  std::size_t PartCount() const { return Parts().size() - 1; }
  std::size_t PartAt(std::size_t glyph) const { return At(Parts(), glyph); }
  std::size_t PartGlyph(std::size_t part) const { return Parts()[part].glyph; }
  std::size_t PartByte(std::size_t part) const { return Parts()[part].byte; }
  // Whether part `part` begins inside a line.
  bool PartWithinLine(std::size_t part) const { return Parts()[part].within; }
  // Whether part `part` is plain: a code page file's part whose reading
  // gave one glyph for each byte, or for a lam and the alef after it, in
  // their order, each the glyph its byte (or lam and alef) gave wherever
  // else in the file it stood, as far as its letters tell (SameLetters). Of
  // such a part a save needs no second reading to know which bytes gave
  // which glyph (PlainBytes). (A flag where the part table had room.)
  bool PartPlain(std::size_t part) const { return Parts()[part].plain; }
  // Of plain part `part`, the bytes (from its first) of its glyphs [from,
  // to): their first and their end; `was` from `at` on gets the glyphs they
  // gave, as far as their letters tell. `walked` keeps where the last call
  // ended, from where the next in the same part goes on when it can (a
  // line of many edits is walked once).
  struct PlainWalk {
    std::size_t part = static_cast<std::size_t>(-1), glyph = 0, byte = 0;
  };
  std::pair<std::size_t, std::size_t> PlainBytes(std::size_t part, std::size_t from, std::size_t to, std::string& was,
                                                 std::size_t at, PlainWalk& walked) const;
  // Reads part `part` again. A part that does not read as it did (the
  // conversion saw what stood around it) is one cell, not whole.
  Line ReadPart(std::size_t part, NotesConverter& converter) const;

 private:
  struct LineStart {
    std::uint32_t glyph, byte;
    bool within = false;  // a part's start inside a line
    bool plain = false;   // the part from here is plain (PartPlain)
  };
  NotesSource(std::string bytes, const Reading& reading) : bytes_(std::move(bytes)), reading_(reading) {}
  // The glyphs of `bytes` (a whole line, its end with it) and their cells.
  Line ReadBytes(std::string_view bytes, NotesConverter& converter) const;
  // The line index from where each line begins (in the glyphs, in the
  // bytes), and the parts' from where a long line's parts begin, for
  // `glyphs` glyphs in all.
  void SetLines(const LineStarts& starts, const LineStarts& cuts, std::size_t glyphs);
  // The glyphs a reading of `source` gave, as the notes hold them, its
  // lines and parts set from `starts` and `cuts`. `unplain`, where the parts
  // may be plain: the bytes (in order) where the reading took other steps
  // than a glyph for a byte or for a lam and its alef.
  static Read Finished(std::shared_ptr<NotesSource> source, std::string glyphs, LineStarts starts, LineStarts cuts,
                       const std::vector<std::size_t>* unplain = nullptr);
  // Which parts are plain, from the reading's `glyphs` and its `unplain`
  // bytes and `turned` stretches.
  void SetPlain(std::string_view glyphs, const std::vector<std::size_t>& unplain,
                const std::vector<std::pair<std::size_t, std::size_t>>& turned);
  const std::vector<LineStart>& Parts() const { return parts_.empty() ? lines_ : parts_; }
  // The entry of `index` (with a last one for the end) that holds `glyph`.
  static std::size_t At(const std::vector<LineStart>& index, std::size_t glyph);

  std::string bytes_;
  Reading reading_;
  std::optional<FileRead> readFrom_;
  std::optional<Utf8Form> utf8_;
  bool characters_ = true;
  // The glyph each byte gave in the plain parts, and each alef after a lam
  // with it (PlainBytes).
  std::array<char, 256> plainGlyph_{}, lamAlefGlyph_{};
  std::string lineEnd_ = "\r\n";
  // Where each line begins; a last entry for the end.
  std::vector<LineStart> lines_;
  // Where each part begins, a last entry for the end; empty where every
  // line is read whole.
  std::vector<LineStart> parts_;
};

// The parts of notes sources read again last, with where each cell's
// glyphs begin: a walk along notes asks the same part glyph after glyph,
// and a file's part is read through its conversion once for them all.
class PartsReadAgain {
 public:
  struct Part {
    const NotesSource* source = nullptr;
    std::size_t part = 0;
    NotesSource::Line line;
    std::vector<std::size_t> starts;
  };
  const Part& Read(const NotesSource& source, std::size_t part, NotesConverter& converter);

 private:
  std::array<Part, 2> parts_;
  std::size_t next_ = 0;
};

}  // namespace edit
