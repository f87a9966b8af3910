#pragma once
// The dictionary's headword list over the headword file (data file 37):
// 46-byte records {headword (40 bytes, zero-terminated unless full), first
// meaning paragraph (32-bit), meaning count (16-bit)}, sorted under the
// collation table.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/mappedfile.h"
#include "foundation/kxsuperlist.h"

struct KxFontRecord;

class KxDicList : public KxSuperList {
 public:
  static constexpr int kRecordSize = 46;
  static constexpr int kHeadwordBytes = 40;

  KxDicList(const std::string& headwordFile, const uint8_t* collation);

  bool IsOk() const { return file_.IsOpen(); }
  // The raw headword of record i; none outside the records.
  const char* GetKey(int32_t i);
  std::string_view GetKey(int32_t n, size_t length) override;
  // The headword converted to screen glyphs and reversed for a
  // right-to-left row; empty outside the records.
  std::string_view GetText(int32_t n) override;
  // The list line: the headword (in reading order) and the blanks after it
  // that make it end at the list's right edge, one blank's width short of
  // it at most.
  std::string_view GetItemText(int32_t n) override;
  // The Latin letters of the list line: those of the stored headword, whose
  // bytes in the screen glyphs are Arabic letters'.
  std::vector<bool> LatinLettersOf(int32_t n) override;
  // The font the lines are measured in (not owned; none pads nothing) and
  // the list width in pixels.
  void SetFont(const KxFontRecord* font, int listWidth) {
    font_ = font;
    listWidth_ = listWidth;
  }
  int32_t GetFirstMeaning(int32_t i) const;
  int32_t GetMeaningCount(int32_t i) const;

  // Headwords order under the collation table, which may map bytes to
  // zero and so is kept here rather than as the base's folding table.
  int Compare(std::string_view a, std::string_view b) override;
  // Prefix order over at most n characters, one leading blank skipped on
  // each side; a text that ends first compares equal.
  int CompareN(std::string_view a, std::string_view b, size_t n) override;

 private:
  const uint8_t* Record(int32_t i) const;

  platform::MappedFile file_;
  const uint8_t* table_;
  const KxFontRecord* font_ = nullptr;
  int listWidth_ = 0;
  char text_[kHeadwordBytes + 1] = {};
  std::string display_;
  std::vector<bool> displayLatin_;  // display_'s Latin letters
  std::string line_;
};
