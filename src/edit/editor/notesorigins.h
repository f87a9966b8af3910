#pragma once
// Where each stretch of the notes' glyphs came from, kept beside them as
// the writer edits (a piece table): a stretch of a text the notes read (the
// file they were opened from, or a paste: edit::NotesSource), or what the
// writer put in with the characters it stood for (the key's letter, the
// replacement's), or glyphs that came with no characters to go by. A save
// writes the file's own bytes for every stretch still from the file and
// converts only what was put in; a copy gives each stretch's characters.
// Every edit of the notes goes through Splice, Move or ReplaceEvery, in the
// text's glyph positions.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "edit/editor/notessource.h"

namespace edit {

// What an edit puts in, glyph for glyph.
struct PutIn {
  // A paste: the source's glyphs from the first on (edit::NotesSource).
  std::shared_ptr<const NotesSource> source;
  // Else the characters each glyph put in stands for, `counts[k]` of them
  // for glyph k in turn; a glyph without (counts shorter than the glyphs, or
  // a count of 0) goes by its glyph alone.
  std::u32string characters;
  std::vector<std::uint8_t> counts;

  // Glyphs with no characters to go by.
  static PutIn Glyphs() { return {}; }
  // Each glyph of `glyphs` as the characters it stands for, the letters
  // two languages share as `letters`', a digit as the digit of the kind
  // whose zero is `digitZero` (the key's: Persian, Arabic-Indic or ASCII),
  // glyph k as `told[k]` where that is one of the letters it stands for.
  // Without a zero a digit goes by its value alone, and is written in the
  // digits of the number it stands in.
  static PutIn Typed(std::string_view glyphs, foundation::Language letters, char32_t digitZero = 0,
                     std::u32string_view told = {});
  static PutIn Pasted(std::shared_ptr<const NotesSource> source) { return {std::move(source), {}, {}}; }
};

class NotesOrigins {
 public:
  // The kinds of stretch.
  static constexpr std::uint32_t kPutIn = 0xFFFFFFFE;   // characters put in, glyph by glyph
  static constexpr std::uint32_t kGlyphs = 0xFFFFFFFF;  // glyphs alone

  // A stretch of the notes from one place: `length` glyphs; from a source
  // (`origin` its index), its glyphs from `at`; put in, the glyphs `at` on of
  // the characters put in.
  struct Piece {
    std::uint32_t length = 0;
    std::uint32_t origin = kGlyphs;
    std::uint64_t at = 0;
  };

  // `length` glyphs with nothing to go by.
  explicit NotesOrigins(std::size_t length = 0);
  // The glyphs a source gave, whole.
  explicit NotesOrigins(std::shared_ptr<const NotesSource> source);

  std::size_t Length() const { return length_; }
  // The source the notes were read from, if any (a file's).
  const NotesSource* File() const { return file_ ? sources_[0].get() : nullptr; }
  std::shared_ptr<const NotesSource> FileShared() const { return file_ ? sources_[0] : nullptr; }
  // Whether the notes are the glyphs their file gave, whole and untouched.
  bool AsRead() const;

  // The glyphs [at, at + removed) become `what` (`inserted` glyphs).
  void Splice(std::size_t at, std::size_t removed, std::size_t inserted, const PutIn& what);
  // The glyphs `before` at `at` became `after` by the editor's own hand (a
  // run turned round, a word's forms redone): each letter that stays keeps
  // where it came from (those the two share from either end, whatever their
  // forms, then the same glyphs in turn); a glyph new to them goes by its
  // glyph.
  void Reshape(std::size_t at, std::string_view before, std::string_view after);
  // The `count` glyphs at `at` became `from.size()` glyphs by the editor's
  // own hand, in an order it knows (a run turned round with a byte typed
  // into it or taken from it): glyph k of them is the one that stood at
  // `at + from[k]` (kNone: a glyph new to them, which goes by its glyph);
  // those no entry names go.
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  void Rearrange(std::size_t at, std::size_t count, const std::vector<std::size_t>& from);
  // The `length` glyphs from `from` move to stand before the glyph `to`
  // (outside them) of the text as it was.
  void Move(std::size_t from, std::size_t length, std::size_t to);
  // Each `removed` glyphs at `at` (in order, apart) become `what`.
  void ReplaceEvery(const std::vector<int>& at, std::size_t removed, std::size_t inserted, const PutIn& what);

  // Characters a save dropped with the writer's word (edit::Unkept): a
  // later save drops them again without telling them anew.
  void AgreeToDrop(std::u32string_view characters);
  const std::u32string& AgreedDrops() const { return agreed_; }
  // Characters of the file that stood where the notes no longer know (notes
  // taken back from a kept copy, which holds their glyphs alone): a save in
  // the file's form cannot keep them, and asks before it drops them.
  void Forget(std::u32string_view characters);
  const std::u32string& Forgotten() const { return forgotten_; }

  // Notes built again stretch by stretch in their order (from a kept copy,
  // edit/editor/keptcopy.h): none at first, `file` the source they were read
  // from, if any. Each stretch follows the one before; the caller has made
  // sure a source's stretch lies within its glyphs.
  static NotesOrigins Building(std::shared_ptr<const NotesSource> file);
  // Another source (a paste) to take stretches from: its index.
  std::uint32_t AddSource(std::shared_ptr<const NotesSource> source);
  // `length` glyphs of source `origin` from its glyph `at`.
  void AppendFrom(std::uint32_t origin, std::uint64_t at, std::size_t length);
  // `length` glyphs put in as `what` says (its characters; not a paste).
  void AppendPutIn(const PutIn& what, std::size_t length);
  // `length` glyphs with nothing to go by.
  void AppendGlyphs(std::size_t length);

  // Calls `visit` with each stretch of [from, to) in turn: where it begins
  // in the notes, and its piece cut to the range.
  void ForEach(std::size_t from, std::size_t to, const std::function<void(std::size_t, const Piece&)>& visit) const;
  const std::vector<Piece>& Pieces() const { return pieces_; }
  const NotesSource& Source(std::uint32_t origin) const { return *sources_[origin]; }
  std::shared_ptr<const NotesSource> SourceShared(std::uint32_t origin) const { return sources_[origin]; }
  std::size_t SourceCount() const { return sources_.size(); }
  // The characters put in as glyph `at` of the characters put in (nothing:
  // it goes by its glyph).
  std::u32string_view PutInAt(std::uint64_t at) const;

 private:
  // The piece holding glyph `at` (or the end), split there so that a piece
  // begins at `at`: its index.
  std::size_t SplitAt(std::size_t at);
  // Pieces of `what` for `inserted` glyphs.
  std::vector<Piece> PiecesOf(const PutIn& what, std::size_t inserted);
  // Joins each piece that goes on from the one before it, in [first, last].
  void JoinAround(std::size_t first, std::size_t last);
  // Sources no piece takes any glyph of are let go.
  void DropUnused();
  // `pieces` after the last piece, the first joined to it where it goes on.
  void Append(const std::vector<Piece>& pieces);
  bool Continues(const Piece& a, const Piece& b) const;

  std::vector<Piece> pieces_;
  std::vector<std::shared_ptr<const NotesSource>> sources_;
  bool file_ = false;  // sources_[0] is the file's
  std::size_t length_ = 0;
  // The characters put in: glyph k's from starts_[k] to starts_[k + 1].
  std::vector<std::uint32_t> starts_;
  std::u32string characters_;
  std::u32string agreed_, forgotten_;
  // Where the last search found a piece: its index and first glyph.
  mutable std::size_t hintIndex_ = 0, hintStart_ = 0;
};

}  // namespace edit
