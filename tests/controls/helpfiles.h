#pragma once
// Help files written by the tests: a line table, the lines and the topic
// records, as the library builder writes them, or damaged on purpose.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/littleendian.h"

namespace helpfiles {

struct Topic {
  std::int32_t id, prev, next;
  std::int16_t first, count;
};

inline void Append(std::string& s, std::uint32_t v, int width) {
  for (int k = 0; k < width; ++k) s.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
}

inline std::string Record(const Topic& t) {
  std::string r;
  Append(r, static_cast<std::uint32_t>(t.id), 4);
  Append(r, static_cast<std::uint32_t>(t.prev), 4);
  Append(r, static_cast<std::uint32_t>(t.next), 4);
  Append(r, static_cast<std::uint16_t>(t.first), 2);
  Append(r, static_cast<std::uint16_t>(t.count), 2);
  return r;
}

// The line part alone (header, table, texts).
inline std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  std::size_t longest = 0;
  for (const std::string& l : lines) longest = std::max(longest, l.size());
  Append(out, static_cast<std::uint32_t>(lines.size()), 2);
  Append(out, static_cast<std::uint32_t>(std::min<std::size_t>(longest, 0xFFFF)), 2);
  std::uint32_t at = static_cast<std::uint32_t>(4 + 6 * lines.size());
  for (const std::string& l : lines) {
    Append(out, at, 4);
    Append(out, static_cast<std::uint32_t>(l.size()), 2);
    at += static_cast<std::uint32_t>(l.size());
  }
  for (const std::string& l : lines) out += l;
  return out;
}

inline std::string File(const std::vector<std::string>& lines, const std::vector<Topic>& topics) {
  std::string out = Lines(lines);
  for (const Topic& t : topics) out += Record(t);
  return out;
}

// Topics chained in order (previous and next as the builder gives them),
// each its own lines.
inline std::string Chain(const std::vector<std::pair<std::int32_t, std::vector<std::string>>>& topics) {
  std::vector<std::string> lines;
  std::vector<Topic> records;
  for (std::size_t i = 0; i < topics.size(); ++i) {
    const auto& [id, text] = topics[i];
    records.push_back({id, i > 0 ? topics[i - 1].first : id, i + 1 < topics.size() ? topics[i + 1].first : id,
                       static_cast<std::int16_t>(lines.size()), static_cast<std::int16_t>(text.size())});
    lines.insert(lines.end(), text.begin(), text.end());
  }
  return File(lines, records);
}

// A link in the view's markup to `id` (bit 31 set: a popup link).
inline std::string Link(std::uint32_t id, const std::string& text) {
  std::string s = "\\k";
  for (int k = 0; k < 4; ++k) {
    char e[8];
    std::snprintf(e, sizeof e, "\\%03u", (id >> (8 * k)) & 0xFF);
    s += e;
  }
  return s + text + "\\E";
}

}  // namespace helpfiles
