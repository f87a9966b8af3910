/*
 * Turns layout results into plain text: DumpLayout goes through the paragraph records, has
 * DumpLine write the lines of each, and puts the anchors last, changing nothing in the data it
 * reads.
 */
#include "view/layoutdump.h"

#include <string>

#include "view/kxvdatamanager.h"

namespace view {

std::string DumpLine(const KxLineInfo& line) {
  std::string out = "line " + std::to_string(line.parag) + " " + std::to_string(line.lineNo) + " top " +
                    std::to_string(line.top) + " height " + std::to_string(line.height) + " ascent " +
                    std::to_string(line.ascent) + " descent " + std::to_string(line.descent) + " end " +
                    std::to_string(line.textEnd) + "\n";
  // The size test keeps the index inside glyphs when a line holds fewer entries than its count.
  for (int k = 0; k < line.count && static_cast<std::size_t>(k) < line.glyphs.size(); ++k) {
    const KxGlyphEntry& g = line.Entry(k);
    out += "  [" + std::to_string(k) + "] " + std::to_string(g.character) + " x=" + std::to_string(g.x) +
           " s=" + std::to_string(g.stretch);
    if (g.flags) out += " f=" + std::to_string(g.flags);
    if (g.diacritic1 || g.diacritic2) {
      out += " d=" + std::to_string(g.diacritic1);
      if (g.diacritic2) out += "," + std::to_string(g.diacritic2);
    }
    out += "\n";
  }
  // The layout engine stores count + 1 entries, the last holding only the x where the line ends; a
  // line of 5 characters prints [0] to [4], then entry 5 here.
  if (static_cast<std::size_t>(line.count) < line.glyphs.size())
    out += "  end x=" + std::to_string(line.Entry(line.count).x) + "\n";
  return out;
}

std::string DumpLayout(const KxVDataManager& data) {
  std::string out;
  for (const KxParagInfo& p : data.ParagInfos()) {
    out += "parag " + std::to_string(p.parag) + " language " + std::to_string(foundation::StoredLanguage(p.language)) +
           " margins " + std::to_string(p.rightMargin) + " " + std::to_string(p.leftMargin) + "\n";
    // Lines are matched by paragraph number, so a line whose paragraph has no record is left out.
    for (int i = 0; i < data.GetLineCount(); ++i)
      if (data.GetLineInfo(i).parag == p.parag) out += DumpLine(data.GetLineInfo(i));
  }
  for (const KxVPosId& a : data.Anchors())
    out += "anchor " + std::to_string(a.parag) + " " + std::to_string(a.line) + " " + std::to_string(a.charInLine) +
           " abs " + std::to_string(a.absChar) + " id " + std::to_string(a.id) + "\n";
  return out;
}

}  // namespace view
