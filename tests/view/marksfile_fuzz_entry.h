#pragma once
// One fuzz input as a per-book marks file: loaded under a few keys and
// masks, into empty lists and onto lists already holding marks, and what
// was loaded saved and loaded again, which must give the same marks.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "view/kxvdatamanager.h"

namespace marksfuzz {

// type, parag, absChar, end parag, end absChar, id, colour
using Entries = std::vector<std::tuple<int, int, int, int, int, int, std::uint32_t>>;

inline Entries Contents(const KxVDataManager& d) {
  Entries all;
  auto add = [&](const std::vector<KxVPosId>& list, int type) {
    for (const KxVPosId& m : list) all.emplace_back(type, m.parag, m.absChar, 0, 0, m.id, 0u);
  };
  add(d.Marks(), view::kMarkPlain);
  add(d.Bookmarks(), view::kMarkBookmark);
  add(d.AnnotMarks(), view::kMarkAnnot);
  // Highlights with equal starts change places when saved and loaded again:
  // compared in any order.
  Entries hilits;
  for (const KxHilit& h : d.Hilits())
    hilits.emplace_back(view::kMarkHilit, h.start.parag, h.start.absChar, h.end.parag, h.end.absChar, h.id,
                        h.colour.Value());
  std::sort(hilits.begin(), hilits.end());
  all.insert(all.end(), hilits.begin(), hilits.end());
  return all;
}

inline void FuzzMarksFile(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto key = static_cast<std::int16_t>(size > 32 ? data[32] | (data[33 % size] << 8) : 0);
  for (int mask : {view::kAllMarkTypes, view::kMarkPlain | view::kMarkHilit, size > 0 ? data[0] : 0}) {
    KxVDataManager loaded;
    view::MarkCounters header{};
    loaded.LoadBytes(bytes, header, key, mask, false);
    // Saved and loaded again, the marks come back as they were.
    const std::string saved = loaded.SaveBytes(header, key, view::kAllMarkTypes, "", false);
    KxVDataManager again;
    view::MarkCounters headerAgain{};
    // What the view writes is never taken for a damaged file.
    if (!again.LoadBytes(saved, headerAgain, key, view::kAllMarkTypes, false)) std::abort();
    if (Contents(again) != Contents(loaded) || (size >= 32 && headerAgain != header)) std::abort();
    // Onto marks already there, and appended to the file as it is.
    KxVDataManager onto;
    onto.InsertMark(KxVPos(0, 1), 1);
    onto.AddHilit(KxVPos(0, 0), KxVPos(0, 5), foundation::kRed, 2);
    onto.LoadBytes(bytes, header, key, mask, true);
    const std::string appended = onto.SaveBytes(header, key, mask, bytes, true);
    if (appended.size() < 32) std::abort();
    onto.LoadBytes(appended, header, static_cast<std::int16_t>(key + 1), mask, true);
  }
}

// A marks file with marks of every kind, as the view saves it.
inline std::string SeedMarksFile() {
  KxVDataManager d;
  for (int i = 0; i < 6; ++i) {
    d.InsertMark(KxVPos(i, i * 3), i + 1);
    d.InsertBookmark(KxVPos(i, 1), i + 10);
    d.InsertAnnotMark(KxVPos(2 * i, 0), i + 20);
    d.AddHilit(KxVPos(i, 0), KxVPos(i, 9), KxColor(static_cast<std::uint32_t>(i * 4099)), i + 30);
  }
  view::MarkCounters header{7, 7, 7, 7, 1, 1, 1, 1};
  return d.SaveBytes(header, 0, view::kAllMarkTypes, "", false);
}

}  // namespace marksfuzz
