#pragma once
// Properties a layout case states of its layout, one per "expect:" line,
// checked against the laid-out lines whatever its dump says: the dump may
// be rewritten by TAVELON_UPDATE_LAYOUT_CASES=1, the properties are not.
//   lines N                      the layout has N lines
//   line P L reads TEXT          line L of paragraph P holds TEXT (markup:
//                                {...} is Persian or Arabic), the blanks at
//                                its end aside
//   line P L ends with TEXT      its last characters, blanks aside, are TEXT
//   line P L starts with TEXT    its first characters are TEXT
//   line P L kashida K ...       exactly its entries K ... are stretched
//                                (none: no entry is)
//   line P L FIELD N ...         top, height, ascent, descent, start (x of
//                                its first entry), end (x of its end),
//                                entries (how many)
//   entry P L K FIELD N ...      x, stretch, char, flags, marks (its first
//                                and second mark: "marks 214 211")
//   parag P FIELD N ...          language, right, left (its margins)
//   window first F last L full B   the window after a fill
//   reports N                    development reports made
//   anchor ID at P L C           the anchor stands at character C of line L
#include <string>
#include <string_view>
#include <vector>

class KxVDataManager;

namespace viewtest {

struct LaidOut {
  const KxVDataManager* data = nullptr;
  bool filled = false;  // a window was filled
  int firstVisible = 0, lastVisible = 0;
  bool full = false;
  std::vector<std::string> reports;
};

// "" when `property` holds, else what is there instead.
std::string CheckLayoutProperty(std::string_view property, const LaidOut& layout);

}  // namespace viewtest
