#include "edit/editor/notesfileform.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace edit {

std::uint64_t NotesDigest(std::string_view text) { return std::hash<std::string_view>{}(text); }

void NotesFileForm::Remember(std::string_view notes) {
  textDigest = NotesDigest(notes);
  textSize = notes.size();
  lineDigests.clear();
  for (const std::string_view line : NotesLines(notes)) lineDigests.push_back(NotesDigest(line));
}

bool NotesFileForm::AsRead(std::string_view notes) const {
  return notes.size() == textSize && NotesDigest(notes) == textDigest;
}

std::vector<FileLine> FileLines(std::string_view file, bool endsAtLf) {
  std::vector<FileLine> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = file.find(endsAtLf ? "\n" : "\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back({file.substr(start), {}});
      return lines;
    }
    const bool crBefore = endsAtLf && end > start && file[end - 1] == '\r';
    const std::size_t textEnd = crBefore ? end - 1 : end;
    const std::size_t next = end + (endsAtLf ? 1 : 2);
    lines.push_back({file.substr(start, textEnd - start), file.substr(textEnd, next - textEnd)});
    start = next;
  }
}

std::vector<std::string_view> NotesLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 2;
  }
}

LinesAsRead MatchLines(const NotesFileForm& form, const std::vector<std::string_view>& notes) {
  LinesAsRead m;
  m.file = FileLines(form.file, form.endsAtLf);
  m.kept.assign(notes.size(), std::nullopt);
  m.original.assign(notes.size(), std::nullopt);
  const std::vector<std::uint64_t>& read = form.lineDigests;
  if (read.size() != m.file.size()) return m;
  m.matched = true;
  // The file's lines by the notes line each reads as, in order, with the
  // first of them that no notes line may have taken.
  struct Candidates {
    std::vector<std::size_t> lines;
    std::size_t free = 0;
  };
  std::unordered_map<std::uint64_t, Candidates> readAt;
  for (std::size_t i = 0; i < read.size(); ++i) readAt[read[i]].lines.push_back(i);
  // Lines of the file that read the same (two spellings of a word with
  // the joined kaf, blank lines): each notes line takes the one where it
  // stands, after the line before it, else the first no line took.
  std::vector<bool> used(m.file.size(), false);
  std::size_t expected = 0;
  for (std::size_t n = 0; n < notes.size(); ++n, ++expected) {
    const auto at = readAt.find(NotesDigest(notes[n]));
    if (at == readAt.end()) continue;
    Candidates& c = at->second;
    std::size_t line = expected;
    if (!std::binary_search(c.lines.begin(), c.lines.end(), line) || used[line]) {
      while (c.free < c.lines.size() && used[c.lines[c.free]]) ++c.free;
      line = c.free < c.lines.size() ? c.lines[c.free] : c.lines.back();
    }
    m.kept[n] = line;
    used[line] = true;
    expected = line;
  }
  // A changed line stands where the line it was changed from stood: after
  // the file line of the notes line before it.
  std::optional<std::size_t> next = 0;
  for (std::size_t n = 0; n < notes.size(); ++n) {
    if (m.kept[n]) {
      next = *m.kept[n] + 1;
    } else if (next && *next < used.size() && !used[*next]) {
      m.original[n] = (*next)++;
    } else {
      next.reset();
    }
  }
  return m;
}

}  // namespace edit
