#pragma once
// The footnote source: the lines of one footnote group of data file 8 as
// paragraphs. One object serves every footnote view of the program, so
// whoever selected a group last decides what every view over it shows; the
// data provider's print text inlines a group's lines without it.
//
// The group number is the byte offset of the group in data file 8, as the
// footnote marks of the texts carry it. The provider reads the group within
// the file's length: a group that lies past the file, or whose offsets run
// past it, has no lines; a missing file gives no lines for every group.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/kxparagraph.h"

class KxTavlInfo;

class KxPavParag : public KxParagraph {
 public:
  explicit KxPavParag(KxTavlInfo* provider);

  // A negative group is ignored (the selected group stays); any other
  // group replaces the selection, with no lines when the file holds none.
  void SetGroup(std::int32_t group);
  // No group selected: no lines.
  void Clear();
  std::int32_t GetGroup() const { return group_; }

  std::int32_t GetParagCount() override { return static_cast<std::int32_t>(lines_.size()); }
  // The rendered line; empty for a line outside the group.
  std::string_view GetParagText(std::int32_t line) override;
  // The language the provider renders the lines in.
  std::optional<foundation::Language> GetParagLanguage(std::int32_t line) override;

 private:
  KxTavlInfo* provider_;
  std::int32_t group_ = -1;
  std::vector<std::int32_t> lines_;  // text offsets in data file 80
};
