// Paragraphs held as strings in memory (the message box's text, the
// options dialog's lists).
#pragma once

#include "foundation/kxparagraph.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class KxStrParag : public KxParagraph {
 public:
  KxStrParag() = default;
  ~KxStrParag() override;

  // Appends a copy; false (with a development report) when it cannot.
  bool AddParag(std::string_view text) override;
  int32_t GetParagCount() override { return static_cast<int32_t>(parags_.size()); }
  // The empty text for n outside the source.
  std::string_view GetParagText(int32_t n) override;
  void RemoveAll() override;

  // Both refuse (false) an n outside the source.
  virtual bool SetParag(int32_t n, std::string_view text);
  // The following paragraphs move down by one.
  virtual bool DeleteParag(int32_t n);
  // A copy before paragraph n (n may be the count: appends); refused for
  // an n outside 0..count.
  bool InsertParag(int32_t n, std::string_view text);

 private:
  bool IsIndex(int32_t n) const { return n >= 0 && static_cast<size_t>(n) < parags_.size(); }

  std::vector<std::string> parags_;
};
