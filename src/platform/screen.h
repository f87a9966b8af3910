#pragma once
// The headless screen: the surfaces of the visible top-level windows
// composited bottom to top over the desktop colour, with the caret on top.
// Tests read its pixels; --screenshot and tests write it as a PNG.
//
// A composition redoes only what changed since the last one: the parts of
// surfaces that were written to, the places of windows that were shown,
// hidden, moved, stacked or reshaped, and the caret's blink. The rest of
// the picture is kept as it was composed.
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/caret.h"
#include "platform/dc.h"
#include "platform/region.h"

namespace platform {

class Window;

class Screen {
 public:
  static Screen& Get();

  // One of 800x600, 1024x768, 1152x864 or 1280x1024, or a desktop's own
  // size narrower than 800 (screensize.h); other sizes are refused (false).
  bool SetSize(int width, int height);
  SIZE Size() const { return size_; }

  // Brings the picture up to date with the windows' surfaces.
  void Composite();
  // What the last Composite changed (screen coordinates): what a display
  // has to send again.
  const Region& Composed() const { return composed_; }
  const Bitmap& Frame() const { return *FrameBitmap(); }
  // Colour at a screen point after compositing.
  COLORREF PixelAt(int x, int y);
  // Composites and writes a PNG file; false when it cannot be written.
  bool WritePng(const std::string& path);
  // A DC on the composed picture; what it draws lasts until the next
  // composition.
  std::unique_ptr<DC> GetDC();

  // Marks all of the screen to be composed again.
  void DamageAll();

  // Composes straight into a display's own picture (the screen's size, 32
  // bits a pixel in the screen's layout, rows without gaps), which its
  // owner keeps until it hands in null: the screen then composes into a
  // picture of its own again.
  void ComposeInto(Pixel* pixels);

 private:
  // A window as the last composition placed it.
  struct Layer {
    const Window* window = nullptr;  // for comparison only: never followed
    const Bitmap* surface = nullptr;
    Region shown;
    int alpha = 255;
    bool layered = false;
    friend bool operator==(const Layer&, const Layer&) = default;
  };
  // The caret as the last composition drew it.
  struct CaretPlace {
    bool on = false;
    RECT rect{};
    CaretShape shape = CaretShape::Solid;
    Region clip;
    friend bool operator==(const CaretPlace&, const CaretPlace&) = default;
  };

  Screen();
  const std::shared_ptr<Bitmap>& FrameBitmap() const;
  CaretPlace CaretNow() const;
  void Compose(Bitmap& f, const Region& area, const std::vector<Layer>& layers,
               const std::vector<const Window*>& windows) const;
  static bool CheckingCompositions();
  void CheckComposition(const std::vector<const Window*>& windows) const;

  SIZE size_{800, 600};
  // Made when first composed: a program that never shows its screen pays
  // no picture of it.
  mutable std::shared_ptr<Bitmap> frame_;
  Region damage_;
  Region composed_;
  std::vector<Layer> layers_;
  CaretPlace caret_;
  Pixel background_ = 0;
};

// Writes a bitmap to a PNG file.
bool WriteBitmapPng(const Bitmap& bmp, const std::string& path);

}  // namespace platform
