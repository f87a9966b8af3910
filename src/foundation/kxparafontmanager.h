#pragma once
// Fonts for laying out and printing marked-up text on a device context of
// its own (above all the printer): a face of the print face table, a size in
// points and style flags, scaled by the zoom percentage. Keeps the ten most
// recently used fonts with their widths, in tenths of a millimetre, and two
// stacks to save and restore the current font around nested formatting.
#include <array>
#include <cstdint>
#include <memory>

#include "foundation/kxfontrecord.h"
#include "foundation/printfacetable.h"

namespace platform {
class DC;
}

constexpr int kParaFontSlots = 10;
constexpr int kFontStackDepth = 20;

namespace foundation {

enum ParaFontFlag : int {
  kParaItalic = 0x0001,
  kParaBold = 0x0010,
  kParaUnderline = 0x0100,
  kParaStrikeOut = 0x1000,
};

struct FontKey {
  int face = -1;
  int size = -1;
  int flags = -1;
  friend bool operator==(const FontKey&, const FontKey&) = default;
};

}  // namespace foundation

class KxFontStack {
 public:
  // False (and nothing changes) when the stack is full.
  bool Push(int face, int size, int flags);
  foundation::FontKey Pop();  // (-1, -1, -1) when empty
  void Clear() { top_ = -1; }
  bool IsEmpty() const { return top_ < 0; }

 private:
  std::array<foundation::FontKey, kFontStackDepth> keys_{};
  int top_ = -1;
};

namespace foundation {

enum class SelectInto { No, Yes };

}  // namespace foundation

class KxParaFontManager {
 public:
  KxParaFontManager() = default;
  ~KxParaFontManager() = default;

  // Binds the context; false (nothing changes) for none.
  bool Begin(platform::DC* dc);
  void SetSelectIntoDC(foundation::SelectInto select) { select_ = select; }
  bool SelectFont(int face, int size, int flags);
  foundation::FontKey GetCurFont() const;
  // Width of a code 32..255 in the current font, tenths of a millimetre; 0
  // for other codes and while no font is current.
  int GetCharWidth(int code) const;
  void PushFont(int stack);
  void PopFont(int stack);
  void SetZoom(int percent) { requestedZoom_ = percent; }
  void ApplyZoom() { zoom_ = requestedZoom_; }
  void ResetZoom() { zoom_ = 100; }
  int GetZoom() const { return zoom_; }
  bool IsOwnFace() const;
  // The current font object (for drawing through another renderer).
  foundation::FontObject GetCurFontObject() const;
  // Number of fonts made since the last Begin (what the cache saved).
  int FontsMade() const { return made_; }

 private:
  struct Slot {
    std::array<std::int32_t, 224> widths{};
    int zoom = 100;
    std::uint32_t age = 0;
    foundation::FontKey key;
    foundation::FontObject font;
  };

  platform::DC* dc_ = nullptr;
  foundation::SelectInto select_ = foundation::SelectInto::No;
  KxFontStack stack1_;
  KxFontStack stack2_;
  int slotCount_ = 0;
  int current_ = -1;
  int requestedZoom_ = 100;
  int zoom_ = 100;
  int made_ = 0;
  std::array<Slot, kParaFontSlots> cache_{};
};

namespace foundation {

// The single paragraph font manager of the program.
KxParaFontManager& TheParaFontManager();

}  // namespace foundation
