#pragma once
// A screen's skin array, built from its table for one language (its
// layout mirrored for Persian and Arabic when the table asks): the bitmap
// read from the sheet's data file, then every piece of that sheet cut from
// it (a rectangle, or a grid of frames for strips), each in a slot above what it
// is cut from, released from the top down. A bitmap that is missing or
// smaller than the table says is reported once; the skin then has no
// pieces and the screen draws its plain fallback faces.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/kxcolor.h"
#include "foundation/kximage.h"
#include "foundation/language.h"
#include "platform/geometry.h"
#include "skins/skintable.h"

namespace skins {

class Skin {
 public:
  // The full name of numbered data file n.
  using DataFileName = std::function<std::string(int number)>;

  Skin(const skins::Table& table, foundation::Language language, const DataFileName& dataFileName, int sheet = 0);
  ~Skin();
  Skin(const Skin&) = delete;
  Skin& operator=(const Skin&) = delete;

  // "<folder>/DATA/Tvl%05d.cdf" for a library folder.
  static DataFileName LibraryFiles(std::string folder);

  bool IsLoaded() const { return loaded_; }
  // The table as this language lays it out (mirrored for Persian and
  // Arabic when the table says so).
  const skins::Table& Table() const { return table_; }
  foundation::Language Language() const { return language_; }
  // Null when the bitmap could not be used.
  KxImage* Bitmap() const;
  // The piece of that name; null when the skin is not loaded or the table
  // has no such piece.
  KxImage* Piece(std::string_view name) const;
  // A control's place, relative to the top-left corner of `container`'s
  // place when one is named; empty (and reported) when the table lacks it.
  platform::RECT Place(std::string_view name, std::string_view container = {}) const;
  KxColor Color(std::string_view name, KxColor fallback) const;
  // A caption's text in this language, as glyphs in drawing order.
  std::string Text(std::string_view caption) const;

 private:
  void Report(const std::string& text) const;

  skins::Table table_;
  foundation::Language language_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<KxImage>> slots_;  // slot 0: the bitmap
  std::vector<std::pair<std::string, KxImage*>> pieces_;
};

}  // namespace skins
