#include "convert/legacy/zarfootnotes.h"

#include "convert/convbytes.h"

namespace conv {

std::string ZarFootnoteNumber(int n, bool closed) { return Reversed("(" + std::to_string(n) + (closed ? ")" : "")); }

bool ZarFindFootnotes(std::string_view text, ZarFootnotes& found) {
  found = ZarFootnotes{};
  const std::size_t section = text.rfind(kZarAnnotates);
  if (section == std::string_view::npos) return false;
  ZarFootnotes f;
  f.body = text.substr(0, section);
  // The notes: "1( text\r\n2( text\r\n...", a note running on to the line
  // that begins with the next number.
  std::string_view rest = text.substr(section + kZarAnnotates.size());
  for (int n = 1; !rest.empty(); ++n) {
    const std::string head = ZarFootnoteNumber(n, false) + " ";
    if (rest.substr(0, head.size()) != head) return false;
    rest.remove_prefix(head.size());
    const std::string next = "\r\n" + ZarFootnoteNumber(n + 1, false) + " ";
    const std::size_t end = rest.find(next);
    if (end == std::string_view::npos) {
      std::string_view note = rest;
      if (note.size() >= 2 && note.substr(note.size() - 2) == "\r\n") note.remove_suffix(2);
      f.notes.push_back(note);
      rest = {};
    } else {
      f.notes.push_back(rest.substr(0, end));
      rest.remove_prefix(end + 2);  // the next note begins after the line end
    }
  }
  if (f.notes.empty()) return false;
  // The anchors, in the order of the notes.
  std::size_t from = 0;
  for (std::size_t i = 0; i < f.notes.size(); ++i) {
    const std::string anchor = ZarFootnoteNumber(static_cast<int>(i + 1), true);
    const std::size_t at = f.body.find(anchor, from);
    if (at == std::string_view::npos) return false;
    f.anchors.push_back(at);
    f.anchorSizes.push_back(anchor.size());
    from = at + anchor.size();
  }
  found = f;
  return true;
}

}  // namespace conv
