#pragma once
// Layout results as text, for tests and for looking at a layout by hand:
//   parag P language L margins RIGHT LEFT
//   line P L top T height H ascent A descent D end E
//     [k] CHAR x=X s=STRETCH [f=FLAGS] [d=D1[,D2]]
//     end x=X
//   anchor P L CHAR-IN-LINE abs ABS id ID
// Characters and diacritics are byte values; flags and diacritics are
// written only when set.
#include <string>

class KxLineInfo;
class KxVDataManager;

namespace view {

std::string DumpLine(const KxLineInfo& line);
// Every paragraph record with its lines, then the anchors.
std::string DumpLayout(const KxVDataManager& data);

}  // namespace view
