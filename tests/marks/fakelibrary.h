// A small library for the store tests and the fuzz targets.
#pragma once

#include <string>
#include <string_view>

#include "marks/marklibrary.h"

namespace marktest {

// Books have three sections each, except book 1 with one; the odd books are
// Arabic, the even ones Persian, and numbers are written in `numbers`.
// Conversions are made visible by a prefix naming the option.
class FakeLibrary final : public marks::MarkLibrary {
 public:
  int GetBookCount() const override { return 75; }
  int GetSectionCount(int book) const override { return book == 1 ? 1 : 3; }
  std::string GetBookTitle(int book, bool full) const override {
    return (full ? "Book " : "bk") + std::to_string(book);
  }
  std::string GetSectionName(int book, int section) const override {
    return "s" + std::to_string(book) + "." + std::to_string(section);
  }
  foundation::Language GetBookLanguage(int book) const override {
    return book % 2 ? foundation::Language::Arabic : foundation::Language::Persian;
  }
  foundation::Language GetNumberLanguage() const override { return numbers; }
  std::string ConvertForDisplay(std::string_view text, int option) const override {
    return "<" + std::to_string(option) + std::string(text) + ">";
  }
  int GetFontHeight(int) const override { return 22; }

  foundation::Language numbers = foundation::Language::Persian;
};

}  // namespace marktest
