#include "edit/editor/keptline.h"

#include <algorithm>
#include <vector>

#include "edit/editor/unitdiff.h"

namespace edit {

namespace {

// A stretch of `before` that the file holds otherwise (`own`) or that the
// writer changed (`edit`), and the stretch of the other text in its place.
struct Change {
  std::size_t begin, end;  // in `before`
  std::size_t otherBegin, otherEnd;
  bool edit;
  bool Empty() const { return begin == end; }
};

// The file's stretches that differ from the notes' conversion, one unit or
// less apart, are one: a vowel and a shadda the file holds the other way
// round are two hunks around the mark they share, and only whole may they
// stand for the two marks. A stretch that holds as many units as the
// conversion's and none of them (the digits of another kind, '?' for what
// the notes have no glyph for) is unit for unit, so that a change of one
// keeps the others.
std::vector<Change> OwnStretches(std::u32string_view before, std::u32string_view file) {
  std::vector<Change> joined;
  for (const DiffHunk& h : DiffUnits(before, file)) {
    if (!joined.empty() && h.aBegin <= joined.back().end + 1) {
      joined.back().end = h.aEnd;
      joined.back().otherEnd = h.bEnd;
      continue;
    }
    joined.push_back({h.aBegin, h.aEnd, h.bBegin, h.bEnd, false});
  }
  std::vector<Change> own;
  for (const Change& c : joined) {
    const std::u32string_view notes = before.substr(c.begin, c.end - c.begin),
                              kept = file.substr(c.otherBegin, c.otherEnd - c.otherBegin);
    const bool unitForUnit =
        notes.size() == kept.size() && notes.size() > 1 &&
        std::none_of(notes.begin(), notes.end(), [&](char32_t u) { return kept.find(u) != std::u32string_view::npos; });
    if (!unitForUnit) {
      own.push_back(c);
      continue;
    }
    for (std::size_t k = 0; k < notes.size(); ++k)
      own.push_back({c.begin + k, c.begin + k + 1, c.otherBegin + k, c.otherBegin + k + 1, false});
  }
  return own;
}

// Whether an edit took the whole of a stretch of the file away: it covers
// every unit of it, or, for what the file holds between two units, both
// sides of it.
bool TakenAway(const Change& own, const Change& edit) {
  if (edit.Empty()) return false;
  if (own.Empty()) return edit.begin < own.begin && own.begin < edit.end;
  return edit.begin <= own.begin && own.end <= edit.end;
}

}  // namespace

KeptLine KeepUntouched(std::u32string_view file, std::u32string_view before, std::u32string_view after) {
  std::vector<Change> changes = OwnStretches(before, file);
  for (const DiffHunk& h : DiffUnits(before, after)) changes.push_back({h.aBegin, h.aEnd, h.bBegin, h.bEnd, true});
  // In the order of `before`; at one place what stands between two units
  // first, and the file's before the writer's.
  std::stable_sort(changes.begin(), changes.end(), [](const Change& x, const Change& y) {
    if (x.begin != y.begin) return x.begin < y.begin;
    if (x.Empty() != y.Empty()) return x.Empty();
    return !x.edit && y.edit;
  });
  KeptLine kept;
  std::size_t done = 0;
  // How far the file and `after` stand from `before` after the changes
  // passed.
  std::ptrdiff_t fileShift = 0, afterShift = 0;
  for (std::size_t i = 0; i < changes.size();) {
    // A group: the changes that overlap one another (what stands between
    // two units overlaps a change only strictly inside it).
    std::size_t begin = changes[i].begin, end = changes[i].end, j = i + 1;
    while (j < changes.size() && end > begin &&
           (changes[j].Empty() ? changes[j].begin > begin && changes[j].begin < end : changes[j].begin < end)) {
      end = std::max(end, changes[j].end);
      ++j;
    }
    kept.units.append(before.substr(done, begin - done));
    const auto fileBegin = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(begin) + fileShift);
    const auto afterBegin = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(begin) + afterShift);
    bool owns = false, edits = false;
    for (std::size_t k = i; k < j; ++k) {
      const Change& c = changes[k];
      const std::ptrdiff_t grown =
          static_cast<std::ptrdiff_t>(c.otherEnd - c.otherBegin) - static_cast<std::ptrdiff_t>(c.end - c.begin);
      (c.edit ? afterShift : fileShift) += grown;
      (c.edit ? edits : owns) = true;
    }
    const auto fileEnd = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(end) + fileShift);
    const auto afterEnd = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(end) + afterShift);
    if (!edits) {
      kept.units.append(file.substr(fileBegin, fileEnd - fileBegin));
    } else {
      kept.units.append(after.substr(afterBegin, afterEnd - afterBegin));
      // The file's stretches the writer changed only in part go with it.
      for (std::size_t k = i; owns && k < j; ++k) {
        if (changes[k].edit) continue;
        const bool taken = std::any_of(changes.begin() + static_cast<std::ptrdiff_t>(i),
                                       changes.begin() + static_cast<std::ptrdiff_t>(j),
                                       [&](const Change& e) { return e.edit && TakenAway(changes[k], e); });
        if (!taken)
          kept.dropped.append(file.substr(changes[k].otherBegin, changes[k].otherEnd - changes[k].otherBegin));
      }
    }
    done = end;
    i = j;
  }
  kept.units.append(before.substr(done));
  return kept;
}

}  // namespace edit
