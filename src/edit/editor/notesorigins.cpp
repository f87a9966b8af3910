/*
 * Keeps a list of runs in text order whose lengths add up to length_, so an edit rewrites a few
 * runs instead of a mark on each glyph. Splice and Rearrange split the runs at both ends of their
 * range, exchange what lies between and join neighbours that go on from each other; ReplaceEvery
 * copies the whole list in one pass. A run holds just an index and an offset into sources_ or
 * starts_, so whoever renumbers sources_ has to renumber the runs as well. The Append calls build
 * the same list from front to back.
 */
#include "edit/editor/notesorigins.h"

#include <algorithm>

#include "edit/editor/glyphletters.h"
#include "edit/editor/sharedletters.h"

namespace edit {

PutIn PutIn::Typed(std::string_view glyphs, foundation::Language letters, char32_t digitZero,
                   std::u32string_view told) {
  PutIn what;
  what.counts.reserve(glyphs.size());
  for (std::size_t k = 0; k < glyphs.size(); ++k) {
    const char g = glyphs[k];
    // The glyph of a digit is its value; the key said which digit it is.
    const bool digit = g >= '0' && g <= '9';
    // A digit without a zero gets no characters, so its count is 0 and PiecesOf makes it a bare
    // glyph. With Persian zero U+06F0, the glyph '5' becomes U+06F5.
    std::u32string chars = !digit      ? GlyphCharacters(static_cast<std::uint8_t>(g), letters)
                           : digitZero ? std::u32string(1, digitZero + static_cast<char32_t>(g - '0'))
                                       : std::u32string();
    // The told character replaces the guess made from the language only where the glyph can stand
    // for it, so a wrong one changes nothing.
    if (k < told.size() && SharedLetters(static_cast<std::uint8_t>(g)).Holds(told[k])) chars.assign(1, told[k]);
    // A count is one byte, and the characters are cut to the same number: the next glyph's
    // characters are found by adding up the counts, so the two must agree.
    what.counts.push_back(static_cast<std::uint8_t>(std::min<std::size_t>(chars.size(), 255)));
    what.characters += chars.substr(0, what.counts.back());
  }
  return what;
}

NotesOrigins::NotesOrigins(std::size_t length) : length_(length) {
  // No run is ever made for an empty text; the searches and joins work on runs that hold at least
  // one glyph.
  if (length > 0) pieces_.push_back({static_cast<std::uint32_t>(length), kGlyphs, 0});
}

NotesOrigins::NotesOrigins(std::shared_ptr<const NotesSource> source) : file_(true) {
  // The count is read before the source is moved into sources_, where index 0 is the file's place.
  length_ = source->GlyphCount();
  if (length_ > 0) pieces_.push_back({static_cast<std::uint32_t>(length_), 0, 0});
  sources_.push_back(std::move(source));
}

bool NotesOrigins::AsRead() const {
  // The length has to be compared too: a 10-glyph file with its last 3 glyphs deleted is still a
  // single run from glyph 0, but 7 long.
  if (!file_ || length_ != sources_[0]->GlyphCount()) return false;
  return pieces_.empty() || (pieces_.size() == 1 && pieces_[0].origin == 0 && pieces_[0].at == 0);
}

void NotesOrigins::AgreeToDrop(std::u32string_view characters) {
  // A character already there is passed over, so the list keeps the order in which they were first
  // met.
  for (const char32_t c : characters)
    if (agreed_.find(c) == std::u32string::npos) agreed_ += c;
}

void NotesOrigins::Forget(std::u32string_view characters) {
  for (const char32_t c : characters)
    if (forgotten_.find(c) == std::u32string::npos) forgotten_ += c;
}

std::u32string_view NotesOrigins::PutInAt(std::uint64_t at) const {
  if (at >= starts_.size()) return {};
  const std::size_t begin = starts_[at];
  // The last glyph put in has no next start, so its characters run to the end of characters_.
  // Deleting glyphs takes nothing out of either list, which keeps the `at` of older runs valid.
  const std::size_t end = at + 1 < starts_.size() ? starts_[at + 1] : characters_.size();
  return std::u32string_view(characters_).substr(begin, end - begin);
}

bool NotesOrigins::Continues(const Piece& a, const Piece& b) const {
  if (a.origin != b.origin) return false;
  // Bare glyphs have no offset to compare. Otherwise the offsets must meet: 3 glyphs from 5 are
  // followed by a run at 8. Letters typed one after another get successive starts_ entries, so
  // they join into one run.
  return a.origin == kGlyphs || b.at == a.at + a.length;
}

std::size_t NotesOrigins::SplitAt(std::size_t at) {
  // From where the last search ended: edits come near each other.
  std::size_t k = hintIndex_, start = hintStart_;
  // The remembered place may lie beyond a list that has since become shorter; then the search
  // begins at the front.
  if (k > pieces_.size() || start > length_) k = 0, start = 0;
  while (k > 0 && start > at) start -= pieces_[--k].length;
  while (k < pieces_.size() && start + pieces_[k].length <= at) start += pieces_[k++].length;
  hintIndex_ = k;
  hintStart_ = start;
  // A position already on a boundary, or at the end of the text, needs no split; at the end the
  // index is pieces_.size().
  if (k == pieces_.size() || start == at) return k;
  Piece& whole = pieces_[k];
  const auto head = static_cast<std::uint32_t>(at - start);
  // Runs of 4 and 6 glyphs split at 7 become 4, 3 and 3, the tail's offset 3 further on, and the
  // index given back is 2. Runs behind the split move up one index, so a caller splits at the
  // lower position first.
  const Piece tail{whole.length - head, whole.origin, whole.origin == kGlyphs ? 0 : whole.at + head};
  whole.length = head;
  pieces_.insert(pieces_.begin() + static_cast<std::ptrdiff_t>(k) + 1, tail);
  hintIndex_ = k + 1;
  hintStart_ = at;
  return k + 1;
}

std::vector<NotesOrigins::Piece> NotesOrigins::PiecesOf(const PutIn& what, std::size_t inserted) {
  std::vector<Piece> pieces;
  if (inserted == 0) return pieces;
  if (what.source) {
    // Done before the new source is added, since no run points to it yet and it would be let go at
    // once. Runs already in pieces_ may get new origin numbers here, so callers copy them after
    // this call, not before.
    if (sources_.size() > 8) DropUnused();
    sources_.push_back(what.source);
    pieces.push_back({static_cast<std::uint32_t>(inserted), static_cast<std::uint32_t>(sources_.size() - 1), 0});
    return pieces;
  }
  std::size_t from = 0;
  for (std::size_t k = 0; k < inserted; ++k) {
    const std::size_t count = k < what.counts.size() ? what.counts[k] : 0;
    Piece piece{1, kGlyphs, 0};
    if (count > 0) {
      piece.origin = kPutIn;
      piece.at = starts_.size();
      starts_.push_back(static_cast<std::uint32_t>(characters_.size()));
      // The start is held within the characters because append throws when it lies past their end;
      // counts that promise too much leave the later glyphs with empty text.
      characters_.append(what.characters, std::min(from, what.characters.size()), count);
    }
    from += count;
    if (!pieces.empty() && Continues(pieces.back(), piece))
      ++pieces.back().length;
    else
      pieces.push_back(piece);
  }
  return pieces;
}

void NotesOrigins::JoinAround(std::size_t first, std::size_t last) {
  last = std::min(last, pieces_.size());
  // Goes from the back so that an erase moves only runs already looked at. Each k is compared with
  // the run before it, hence never below 1.
  for (std::size_t k = last; k-- > std::max<std::size_t>(first, 1);)
    if (k < pieces_.size() && Continues(pieces_[k - 1], pieces_[k])) {
      pieces_[k - 1].length += pieces_[k].length;
      pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(k));
    }
  // Joining changes the indices behind it, so the next search starts from the front.
  hintIndex_ = 0;
  hintStart_ = 0;
}

void NotesOrigins::Splice(std::size_t at, std::size_t removed, std::size_t inserted, const PutIn& what) {
  at = std::min(at, length_);
  removed = std::min(removed, length_ - at);
  if (removed == 0 && inserted == 0) return;
  // The second split lies at or behind the first, so `first` still holds after it.
  const std::size_t first = SplitAt(at);
  const std::size_t last = SplitAt(at + removed);
  pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(first),
                pieces_.begin() + static_cast<std::ptrdiff_t>(last));
  // Called once the removed runs are gone, so a source used by them alone can be let go, and
  // before the insert, so the new runs carry the final numbering.
  const std::vector<Piece> added = PiecesOf(what, inserted);
  pieces_.insert(pieces_.begin() + static_cast<std::ptrdiff_t>(first), added.begin(), added.end());
  length_ = length_ - removed + inserted;
  // The range takes in the seam before the first new run and the one behind the last. Replacing
  // glyphs 4 and 5 of a 10-glyph file with a typed letter leaves file 0-3, the letter and file
  // 6-9.
  JoinAround(first, first + added.size() + 1);
}

void NotesOrigins::Reshape(std::size_t at, std::string_view before, std::string_view after) {
  std::size_t head = 0, tail = 0;
  while (head < before.size() && head < after.size() &&
         SameLetters(static_cast<std::uint8_t>(before[head]), static_cast<std::uint8_t>(after[head])))
    ++head;
  // The tail stops where the head ended, so no glyph is counted in both when the text repeats.
  while (tail < before.size() - head && tail < after.size() - head &&
         SameLetters(static_cast<std::uint8_t>(before[before.size() - 1 - tail]),
                     static_cast<std::uint8_t>(after[after.size() - 1 - tail])))
    ++tail;
  const std::string_view was = before.substr(head, before.size() - head - tail);
  // Head and tail keep their runs untouched even where the forms changed, because SameLetters and
  // not the byte decides; the middle below asks for the same byte.
  const std::string_view now = after.substr(head, after.size() - head - tail);
  // (A middle too long to match glyph by glyph is new glyphs.)
  if (was.empty() || now.empty() || was.size() * now.size() > (std::size_t{1} << 22)) {
    Splice(at + head, was.size(), now.size(), PutIn::Glyphs());
    return;
  }
  // The middle glyph by glyph: each new one takes the origin of the first
  // old one of the same byte not yet taken.
  std::vector<bool> taken(was.size(), false);
  // For a middle of bytes a b a that became b a a this ends as 1, 0, 2: equal bytes are taken in
  // order, each old one once. What finds no partner stays kNone.
  std::vector<std::size_t> from(now.size(), kNone);
  for (std::size_t n = 0; n < now.size(); ++n)
    for (std::size_t k = 0; k < was.size(); ++k)
      if (!taken[k] && was[k] == now[n]) {
        taken[k] = true;
        from[n] = k;
        break;
      }
  Rearrange(at + head, was.size(), from);
}

void NotesOrigins::Rearrange(std::size_t at, std::size_t count, const std::vector<std::size_t>& from) {
  at = std::min(at, length_);
  count = std::min(count, length_ - at);
  const std::size_t first = SplitAt(at);
  const std::size_t last = SplitAt(at + count);
  std::vector<Piece> old;
  // The range is spread into runs of one glyph so that `from` can pick by position.
  old.reserve(count);
  for (std::size_t k = first; k < last; ++k)
    for (std::uint32_t g = 0; g < pieces_[k].length; ++g)
      old.push_back({1, pieces_[k].origin, pieces_[k].origin == kGlyphs ? 0 : pieces_[k].at + g});
  std::vector<Piece> pieces;
  for (const std::size_t k : from) {
    // kNone is larger than any index and so falls to the bare glyph. A file run turned round stays
    // in runs of one glyph, as its offsets fall; turned back, they join again.
    const Piece piece = k < old.size() ? old[k] : Piece{1, kGlyphs, 0};
    if (!pieces.empty() && Continues(pieces.back(), piece))
      ++pieces.back().length;
    else
      pieces.push_back(piece);
  }
  pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(first),
                pieces_.begin() + static_cast<std::ptrdiff_t>(last));
  pieces_.insert(pieces_.begin() + static_cast<std::ptrdiff_t>(first), pieces.begin(), pieces.end());
  length_ = length_ - count + from.size();
  JoinAround(first, first + pieces.size() + 1);
}

void NotesOrigins::Move(std::size_t from, std::size_t length, std::size_t to) {
  if (from >= length_) return;
  length = std::min(length, length_ - from);
  // A target inside the range or at either edge of it would leave the text as it is.
  if (length == 0 || (to >= from && to <= from + length)) return;
  to = std::min(to, length_);
  const std::size_t first = SplitAt(from);
  const std::size_t last = SplitAt(from + length);
  const std::vector<Piece> moved(pieces_.begin() + static_cast<std::ptrdiff_t>(first),
                                 pieces_.begin() + static_cast<std::ptrdiff_t>(last));
  pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(first),
                pieces_.begin() + static_cast<std::ptrdiff_t>(last));
  length_ -= length;
  // `to` counts in the text before the cut, so a target behind the range is lowered by its length:
  // 3 glyphs from 2 put before 8 go in at 5.
  const std::size_t place = SplitAt(to > from ? to - length : to);
  pieces_.insert(pieces_.begin() + static_cast<std::ptrdiff_t>(place), moved.begin(), moved.end());
  length_ += length;
  JoinAround(0, pieces_.size());
}

void NotesOrigins::ReplaceEvery(const std::vector<int>& at, std::size_t removed, std::size_t inserted,
                                const PutIn& what) {
  if (at.empty()) return;
  // One piece list for every match: what each puts in is the same.
  const std::vector<Piece> added = PiecesOf(what, inserted);
  std::vector<Piece> pieces;
  pieces.reserve(pieces_.size() + at.size() * (added.size() + 1));
  auto append = [&](const Piece& piece) {
    if (!pieces.empty() && Continues(pieces.back(), piece))
      pieces.back().length += piece.length;
    else
      pieces.push_back(piece);
  };
  // The old piece `k` begins at `start`; the old text is taken up to `pos`.
  std::size_t k = 0, start = 0, pos = 0;
  auto keep = [&](std::size_t to) {
    while (pos < to && k < pieces_.size()) {
      const Piece& p = pieces_[k];
      const std::size_t end = start + p.length, take = std::min(end, to) - pos;
      // `pos` may stand inside a run after a skip, so the offset moves on by the part already
      // passed.
      append({static_cast<std::uint32_t>(take), p.origin, p.origin == kGlyphs ? 0 : p.at + (pos - start)});
      pos += take;
      if (pos == end) start = end, ++k;
    }
  };
  auto skip = [&](std::size_t to) {
    while (k < pieces_.size() && start + pieces_[k].length <= to) start += pieces_[k++].length;
    pos = to;
  };
  std::size_t length = length_;
  for (const int match : at) {
    const auto m = static_cast<std::size_t>(match);
    // A match that is negative, overlaps the one before or runs past the end is left out. The test
    // uses the old length_, as the matches are positions in the old text; `length` counts the new
    // one.
    if (match < 0 || m < pos || m + removed > length_) continue;
    keep(m);
    skip(m + removed);
    for (const Piece& p : added) append(p);
    length = length - removed + inserted;
  }
  // Takes over the rest behind the last match. Ten file glyphs with 2 replaced by 1 at 2 and at 6
  // keep 0-1, 4-5 and 8-9, 8 glyphs in all.
  keep(length_);
  pieces_ = std::move(pieces);
  length_ = length;
  hintIndex_ = 0;
  hintStart_ = 0;
}

NotesOrigins NotesOrigins::Building(std::shared_ptr<const NotesSource> file) {
  NotesOrigins origins;
  if (file) {
    origins.sources_.push_back(std::move(file));
    origins.file_ = true;
  }
  return origins;
}

std::uint32_t NotesOrigins::AddSource(std::shared_ptr<const NotesSource> source) {
  // Nothing is let go here, so indices given out earlier stay good while the notes are being
  // built.
  sources_.push_back(std::move(source));
  return static_cast<std::uint32_t>(sources_.size() - 1);
}

void NotesOrigins::Append(const std::vector<Piece>& pieces) {
  for (const Piece& piece : pieces) {
    // An empty stretch is dropped so that the list holds no run without glyphs.
    if (piece.length == 0) continue;
    if (!pieces_.empty() && Continues(pieces_.back(), piece))
      pieces_.back().length += piece.length;
    else
      pieces_.push_back(piece);
    length_ += piece.length;
  }
}

void NotesOrigins::AppendFrom(std::uint32_t origin, std::uint64_t at, std::size_t length) {
  Append({{static_cast<std::uint32_t>(length), origin, at}});
}

void NotesOrigins::AppendPutIn(const PutIn& what, std::size_t length) { Append(PiecesOf(what, length)); }

void NotesOrigins::AppendGlyphs(std::size_t length) { Append({{static_cast<std::uint32_t>(length), kGlyphs, 0}}); }

void NotesOrigins::ForEach(std::size_t from, std::size_t to,
                           const std::function<void(std::size_t, const Piece&)>& visit) const {
  std::size_t start = 0;
  for (const Piece& p : pieces_) {
    const std::size_t end = start + p.length;
    if (end > from && start < to) {
      const std::size_t a = std::max(start, from), b = std::min(end, to);
      // The offset moves with the cut: a source run at 20 that begins at glyph 5, asked for from
      // 8, is shown at 23.
      visit(a, {static_cast<std::uint32_t>(b - a), p.origin, p.origin == kGlyphs ? 0 : p.at + (a - start)});
    }
    if (end >= to) break;
    start = end;
  }
}

void NotesOrigins::DropUnused() {
  std::vector<bool> used(sources_.size(), false);
  // The file's source stays even when no run uses it any more, because File() and AsRead() read
  // sources_[0].
  if (file_ && !used.empty()) used[0] = true;
  for (const Piece& p : pieces_)
    if (p.origin < sources_.size()) used[p.origin] = true;
  std::vector<std::uint32_t> into(sources_.size(), 0);
  std::vector<std::shared_ptr<const NotesSource>> kept;
  for (std::size_t s = 0; s < sources_.size(); ++s) {
    if (!used[s]) continue;
    // The order is kept, so the file stays at 0. With source 2 of four unused, 0, 1 and 3 become
    // 0, 1 and 2.
    into[s] = static_cast<std::uint32_t>(kept.size());
    kept.push_back(std::move(sources_[s]));
  }
  for (Piece& p : pieces_)
    if (p.origin < into.size()) p.origin = into[p.origin];
  sources_ = std::move(kept);
}

}  // namespace edit
