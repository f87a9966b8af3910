#pragma once
// How a notes file was written, kept from its reading so that a save in
// its type (Ctrl+S) gives back what the notes did not change as the file
// had it: the code page's Arabic kaf and Persian keheh, which storage text
// holds as one joined glyph, a UTF-8 file's characters without a glyph,
// its direction marks and digits, bytes of an older word processor's file
// that its import passes over. A line the notes changed keeps every stretch
// the writer did not touch (edit::KeepUntouched).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/editor/utf8notes.h"
#include "foundation/language.h"

namespace edit {

// What tells two texts of the notes apart, kept in place of a copy.
std::uint64_t NotesDigest(std::string_view text);

struct NotesFileForm {
  // The file's bytes as read (after a byte order mark; a NUL as the blank
  // it was read as). The notes they gave are not kept, a second copy of
  // the text: only the digest of the whole and of each line.
  std::string file;
  std::uint64_t textDigest = 0;
  std::size_t textSize = 0;
  std::vector<std::uint64_t> lineDigests;
  // Its lines end at LF, with a CR before it or without, as UTF-8 text's
  // do; else at CR LF, where the imports end the notes' lines.
  bool endsAtLf = false;
  // The file held UTF-8: how it was written.
  std::optional<Utf8Form> utf8;
  // How it was read, to read a line of it again: the import, whether its
  // lines stand reversed, whether a right-to-left note turns its Latin
  // runs, and whose the letters two languages share are.
  int importCode = 0;
  bool reversed = false;
  bool rightToLeft = true;
  foundation::Language language = foundation::Language::Persian;

  // Takes the notes the file gave: their digests.
  void Remember(std::string_view notes);
  // Whether `notes` are those the file gave.
  bool AsRead(std::string_view notes) const;
};

// A line of a file, with its line end ("" for the last).
struct FileLine {
  std::string_view text, end;
};
std::vector<FileLine> FileLines(std::string_view file, bool endsAtLf);
// The lines of notes text, without their CR LF.
std::vector<std::string_view> NotesLines(std::string_view text);

// For each line of the notes: `kept`, the line of the file it still reads
// as (of lines that read the same, the one where it stands, after the line
// of the notes line before it, else the first no notes line took; a line
// the notes hold more often than the file, its last); for a changed line
// `original`, the file's line it was most likely changed from: the one
// after the file line of the notes line before it, when no unchanged line
// is that one. Neither for any line, and `matched` false, when the file's
// lines and the notes it gave differ in number (a lone CR the import
// ended).
struct LinesAsRead {
  std::vector<FileLine> file;
  std::vector<std::optional<std::size_t>> kept, original;
  bool matched = false;
};
LinesAsRead MatchLines(const NotesFileForm& form, const std::vector<std::string_view>& notes);

}  // namespace edit
