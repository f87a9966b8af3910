/*
 * Folds the joined forms of a stored letter to one byte for comparing, and picks the forms again
 * where two stretches of text meet. Both jobs go through the glyph table: a byte's row gives its
 * letter, and the letter with a wanted form gives a byte back. Reshaping swaps one byte for one in
 * place, so lengths and offsets hold.
 */
#include "edit/editor/joinedforms.h"

#include "foundation/glyphtable.h"

namespace edit {
namespace {

using glyph::Joining;

bool IsLetter(std::uint8_t g) { return glyph::IsStorageLetter(g); }
bool JoinsForward(std::uint8_t g) {
  const Joining j = glyph::StorageJoining(g);
  return IsLetter(g) && (j == Joining::Dual || j == Joining::Causing);
}
// A Right letter joins back but not forward, so whatever follows it starts unjoined.
bool JoinsBack(std::uint8_t g) {
  const Joining j = glyph::StorageJoining(g);
  return IsLetter(g) && (j == Joining::Dual || j == Joining::Right || j == Joining::Causing);
}

std::uint8_t At(const char* text, int i) { return static_cast<std::uint8_t>(text[i]); }

// The nearest byte that is not a mark, before `from` (step -1) or from it on (+1).
int NearestGlyph(const char* text, int length, int from, int step) {
  // A start outside the text gives -1 at once, so a seam at 0 or at `length` needs no check by the
  // caller.
  for (int i = from; i >= 0 && i < length; i += step)
    if (!glyph::IsStorageMark(At(text, i))) return i;
  return -1;
}

void Reform(char* text, int length, int i) {
  if (i < 0) return;
  const std::uint8_t g = At(text, i);
  const glyph::GlyphRow* row = glyph::StorageRow(g);
  if (!row || row->kind != glyph::GlyphKind::Letter || row->form == glyph::GlyphForm::None) return;
  const int before = NearestGlyph(text, length, i - 1, -1), after = NearestGlyph(text, length, i + 1, 1);
  const bool joinedBefore = before >= 0 && JoinsForward(At(text, before)) && JoinsBack(g);
  const bool joinedAfter = after >= 0 && JoinsForward(g) && JoinsBack(At(text, after));
  // Two Dual letters alone: the first has only a neighbour after it and becomes Init, the second
  // only one before it and becomes Fina.
  const glyph::GlyphForm form = joinedBefore ? (joinedAfter ? glyph::GlyphForm::Medi : glyph::GlyphForm::Fina)
                                             : (joinedAfter ? glyph::GlyphForm::Init : glyph::GlyphForm::Isol);
  // Where the table has no byte for the form, the letter keeps the one it has.
  if (const auto formed = glyph::StorageByteOf(row->cp, form, row->cp2)) text[i] = static_cast<char>(*formed);
}

}  // namespace

const std::array<std::uint8_t, 256>& FormFoldTable() {
  static const auto table = [] {
    std::array<std::uint8_t, 256> fold{};
    for (int g = 0; g < 256; ++g) {
      // Set first, so bytes skipped below, or without an isolated form, fold to themselves.
      fold[static_cast<std::size_t>(g)] = static_cast<std::uint8_t>(g);
      const glyph::GlyphRow* row = glyph::StorageRow(static_cast<std::uint8_t>(g));
      if (!row || row->kind != glyph::GlyphKind::Letter || row->form == glyph::GlyphForm::None) continue;
      if (const auto isolated = glyph::StorageByteOf(row->cp, glyph::GlyphForm::Isol, row->cp2))
        fold[static_cast<std::size_t>(g)] = *isolated;
    }
    return fold;
  }();
  return table;
}

void ReshapeSeam(char* text, int length, int pos) {
  const int before = NearestGlyph(text, length, pos - 1, -1), after = NearestGlyph(text, length, pos, 1);
  Reform(text, length, before);
  Reform(text, length, after);
}

}  // namespace edit
