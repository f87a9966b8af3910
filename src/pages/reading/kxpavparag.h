#pragma once
// The footnote source: the lines of one footnote group of data file 8 as
// paragraphs. One object serves every footnote view of the program and the
// data provider's print text (which inlines a group's lines), so whoever
// selected a group last decides what every view over it shows.
//
// The group number is the byte offset of the group in data file 8, as the
// footnote marks of the texts carry it. The provider reads the group within
// the file's length: a group that lies past the file, or whose offsets run
// past it, has no lines; a missing file gives no lines for every group.
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/footnotesource.h"
#include "foundation/kxparagraph.h"

class KxTavlInfo;

class KxPavParag : public KxParagraph, public data::FootnoteSource {
 public:
  explicit KxPavParag(KxTavlInfo* provider);

  // A negative group is ignored (the selected group stays); any other
  // group replaces the selection, with no lines when the file holds none.
  void SetGroup(std::int32_t group) override;
  std::int32_t GetGroup() const { return group_; }

  std::int32_t GetParagCount() override { return static_cast<std::int32_t>(lines_.size()); }
  // The rendered line; empty for a line outside the group.
  std::string_view GetParagText(std::int32_t line) override;

  // data::FootnoteSource, for the provider's print text.
  int GetLineCount() override { return GetParagCount(); }
  std::string_view GetLine(int line) override { return GetParagText(line); }
  void SetPrintForm(bool print) override { printText_ = print; }
  bool PrintForm() const { return printText_; }

 private:
  KxTavlInfo* provider_;
  std::int32_t group_ = -1;
  std::vector<std::int32_t> lines_;  // text offsets in data file 80
  bool printText_ = false;
};
